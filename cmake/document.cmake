# cmake -DINPUT=FILE -DFORMAT=F -DOUTPUT=FILE -P document.cmake
# Makes a document that a package installs, of one of these forms:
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
if(FORMAT STREQUAL "gz")
  execute_process(COMMAND gzip -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${INPUT} failed: ${status}")
  endif()
  return()
endif()

set(status 0)
if(FORMAT STREQUAL "man-text")
  # -P-cbou: letters as they are, with neither bold nor underline.
  execute_process(COMMAND groff -mandoc -Tutf8 -P-cbou ${INPUT}
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
elseif(FORMAT STREQUAL "man-html")
  execute_process(COMMAND mandoc -T html ${INPUT}
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
elseif(FORMAT STREQUAL "text" OR FORMAT STREQUAL "crlf")
  file(READ ${INPUT} text)
else()
  message(FATAL_ERROR "FORMAT must be gz, man-text, man-html, text or crlf")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rendering ${INPUT} failed: ${status}")
endif()

string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(FORMAT STREQUAL "man-text" OR FORMAT STREQUAL "text")
  string(ASCII 239 187 191 byte_order_mark)
  string(PREPEND text "${byte_order_mark}")
endif()
file(WRITE ${OUTPUT} "${text}")
