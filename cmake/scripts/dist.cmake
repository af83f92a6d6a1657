# SPDX-License-Identifier: MIT
# cmake -DSOURCE=DIR -DOUTPUT=FILE -DPREFIX=NAME -DVERSION=V -DTIME=T
#       -P dist.cmake
# Makes the source release: every file that git tracks at HEAD, under one
# folder NAME, and dist-info.cmake, which holds what a build takes from git
# (the version V and the commit's time T), for a tree that has no .git. git
# archive gives each file the commit's time, owner 0 and the mode git keeps
# (0644, or 0755 where executable), in the order of the tree, and
# compresses with gzip -n: the same bytes every time. Its SHA-256 sum goes
# beside it, in FILE.sha256, as sha256sum -c reads it.
cmake_policy(VERSION 3.25)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(info ${folder}/dist-info.cmake)
file(WRITE ${info} "# Made by cmake/scripts/dist.cmake: what the build took from git.
set(SUBSET_VERSION ${VERSION})
set(SUBSET_COMMIT_TIME ${TIME})
")
execute_process(
  COMMAND git -C ${SOURCE} -c tar.umask=022 archive --format=tar.gz --prefix=${PREFIX}/
          --add-file=${info} --output=${OUTPUT} HEAD
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${info})
file(SHA256 ${OUTPUT} sum)
get_filename_component(name ${OUTPUT} NAME)
file(WRITE ${OUTPUT}.sha256 "${sum}  ${name}\n")
