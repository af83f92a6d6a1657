# SPDX-License-Identifier: MIT
# cmake -DFOLDER=DIR -DACTION=mount|unmount -P direct_io_folder.cmake
# Mounts at FOLDER a small ext4 file system on a loop device of 4096-byte
# sectors, where a direct read must start at a multiple of 4096 bytes, as on
# many disks, for the end-to-end cases of direct I/O; or unmounts it. Where
# that cannot be done (not as root, no loop devices), it says why, and the
# cases take a folder on the file system of the build instead.
set(image ${FOLDER}.img)
if(IS_DIRECTORY ${FOLDER})
  execute_process(COMMAND umount ${FOLDER} OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE_RECURSE ${FOLDER})
endif()
file(REMOVE ${image})
if(ACTION STREQUAL "unmount")
  return()
elseif(NOT ACTION STREQUAL "mount")
  message(FATAL_ERROR "ACTION must be mount or unmount")
endif()

# Runs one command of the mount, its output in the variable output; where it
# fails, says why and ends the script, which has not failed.
macro(mount_step output)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
    OUTPUT_VARIABLE ${output} ERROR_VARIABLE error
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(STATUS "No file system of 4096-byte sectors for direct I/O "
      "(${ARGV1}: ${status} ${error}); the cases use the build's own.")
    file(REMOVE_RECURSE ${FOLDER})
    file(REMOVE ${image})
    return()
  endif()
endmacro()

file(MAKE_DIRECTORY ${FOLDER})
mount_step(ignored truncate -s 16M ${image})
mount_step(ignored mkfs.ext4 -q -F -b 4096 ${image})
mount_step(device losetup --find --show --sector-size 4096 ${image})
mount_step(ignored mount ${device} ${FOLDER})
# Detached now, the device goes with the unmount.
mount_step(ignored losetup --detach ${device})
