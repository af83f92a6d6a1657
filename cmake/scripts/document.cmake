# SPDX-License-Identifier: MIT
# cmake -DINPUT=FILE -DFORMAT=F -DOUTPUT=FILE -DVERSION=V -P document.cmake
# Makes a document that a package installs, of one of these forms (a manual
# page gets VERSION in its footer on the way):
#   gz        INPUT compressed, as Debian keeps its manual pages, with no
#             name or time in the header, so that two builds agree
#   man-text  the manual page INPUT rendered as plain text
#   man-html  the manual page INPUT rendered as HTML
#   text      INPUT as it is
#   crlf      INPUT as it is, for a program to read: without a byte order
#             mark
# All but gz are for Windows: each line ends in CRLF, and text for people
# starts with a byte order mark, so that Notepad shows it right.
cmake_policy(VERSION 3.25)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})

file(READ ${INPUT} source)

# A manual page holds what differs between the platforms in blocks between
# the comment lines '.\" unix {' or '.\" windows {' and '.\" }'; a Windows
# block's lines are comments too, '.\" ' and the line. gz is the Unix form,
# the others the Windows ones: the other platform's blocks go, and the
# platform's own lose their markers, and for Windows their comment marks.
if(FORMAT STREQUAL "gz")
  set(kept unix)
  set(dropped windows)
else()
  set(kept windows)
  set(dropped unix)
endif()
set(close "\n.\\\" }\n")
foreach(platform IN ITEMS ${dropped} ${kept})
  set(open "\n.\\\" ${platform} {\n")
  while(TRUE)
    string(FIND "${source}" "${open}" start)
    if(start EQUAL -1)
      break()
    endif()
    string(LENGTH "${open}" open_length)
    math(EXPR inside "${start} + ${open_length}")
    string(SUBSTRING "${source}" ${inside} -1 after)
    string(FIND "${after}" "${close}" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "${INPUT}: a ${platform} block with no end")
    endif()
    string(SUBSTRING "${after}" 0 ${end} block)
    string(LENGTH "${close}" close_length)
    math(EXPR rest "${end} + ${close_length} - 1")
    string(SUBSTRING "${after}" ${rest} -1 after)
    string(SUBSTRING "${source}" 0 ${start} before)
    if(platform STREQUAL "${dropped}")
      set(source "${before}${after}")
    else()
      if(platform STREQUAL "windows")
        string(REGEX REPLACE "(^|\n)\\.\\\\\" " "\\1" block "${block}")
      endif()
      set(source "${before}\n${block}${after}")
    endif()
  endwhile()
endforeach()

# The footers: mdoc(7)'s .Os line, and the source field of man(7)'s .TH,
# the name and the version. The date is centred on the last line, at 80
# columns too: where the name and a snapshot's long version would not fit
# before it, the version stands alone, the name being in the header.
set(date "")
set(name "")
if(source MATCHES "\n\\.Dd ([^\n]+)\n.*\n\\.Os ([^\n ]+)\n")
  set(date ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
elseif(source MATCHES "\n\\.TH [^ ]+ [^ ]+ ([^ ]+) ([^ \"]+) ")
  set(date ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
endif()
string(LENGTH "${date}" date_length)
string(LENGTH "${name} ${VERSION}" footer_length)
math(EXPR room "(80 - ${date_length}) / 2 - 2")
set(footer "${name} ${VERSION}")
if(footer_length GREATER room)
  set(footer "${VERSION}")
endif()
string(REGEX REPLACE "\n\\.Os [^\n ]+\n" "\n.Os ${footer}\n"
  source "${source}")
string(REGEX REPLACE "\n(\\.TH [^ ]+ [^ ]+ [^ ]+) [^ \"]+ "
  "\n\\1 \"${footer}\" " source "${source}")
# groff's mdoc(7) calls every page a "BSD" manual in its header, and breaks
# words across lines with hyphens that a search in Notepad does not see
# through.
if(FORMAT STREQUAL "man-text")
  string(REPLACE "\n.Dt " "\n.ds doc-volume-operating-system\n.nr doc-hyphen-flags 0\n.Dt "
    source "${source}")
endif()
set(page ${OUTPUT}.source)
file(WRITE ${page} "${source}")

if(FORMAT STREQUAL "gz")
  execute_process(COMMAND gzip -9 -n -c ${page} OUTPUT_FILE ${OUTPUT}
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${page})
  return()
endif()

if(FORMAT STREQUAL "man-text")
  # -P-cbou: letters as they are, with neither bold nor underline.
  execute_process(COMMAND groff -mandoc -Tutf8 -P-cbou ${page}
    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
elseif(FORMAT STREQUAL "man-html")
  execute_process(COMMAND mandoc -T html ${page}
    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  # The language, for browsers and screen readers: a page in a folder of
  # its language, else English.
  set(language en)
  if(INPUT MATCHES "/([a-z][a-z])_([A-Z][A-Z])/[^/]+$")
    set(language ${CMAKE_MATCH_1}-${CMAKE_MATCH_2})
  endif()
  string(REPLACE "<html>" "<html lang=\"${language}\">" text "${text}")
elseif(FORMAT STREQUAL "text" OR FORMAT STREQUAL "crlf")
  set(text "${source}")
else()
  message(FATAL_ERROR "FORMAT must be gz, man-text, man-html, text or crlf")
endif()
file(REMOVE ${page})

string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(FORMAT STREQUAL "man-text" OR FORMAT STREQUAL "text")
  string(ASCII 239 187 191 byte_order_mark)
  string(PREPEND text "${byte_order_mark}")
endif()
file(WRITE ${OUTPUT} "${text}")
