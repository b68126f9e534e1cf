# What a build takes from the commit it builds: the package's version and
# the commit's time (cmake/package-version.sh). Every build runs the first
# step, which rewrites its files only when the commit changed, so that what
# is made from them (the program's version, the language resource's time
# stamps, the changelog, the software centre's release) is made again then,
# and only then: every build of one commit, fresh or not, gives the same
# bytes.
#
#   cmake -DSTEP=read -DSOURCE_DIR=... -DBASE=3.0 -DSTAMP_DIR=... -P SourceStamp.cmake
#       writes STAMP_DIR/source-version.txt ("VERSION SECONDS") and
#       STAMP_DIR/SourceVersion.cpp (the program's version)
#   cmake -DSTEP=configure -DSTAMP=.../source-version.txt -DINPUT=... -DOUTPUT=... -P SourceStamp.cmake
#       configures INPUT into OUTPUT with @SORVANTA_PACKAGE_VERSION@ and
#       @SORVANTA_RELEASE_DATE@ (YYYY-MM-DD) of the commit
#   cmake -DSTEP=changelog -DSTAMP=... -DINPUT=debian/changelog -DOUTPUT=... -P SourceStamp.cmake
#       the changelog with its newest entry given the package's version and
#       the commit's time
#   cmake -DSTEP=run -DSTAMP=... -P SourceStamp.cmake -- COMMAND ARGS...
#       runs the command with SOURCE_DATE_EPOCH at the commit's time (the
#       resource compiler writes it as the time of every file)
cmake_minimum_required(VERSION 3.25)

# Writes the file only when its content changes, so that its time stamp
# tells the build what to make again.
function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

if(STEP STREQUAL "read")
  execute_process(COMMAND bash ${SOURCE_DIR}/cmake/package-version.sh ${BASE} ${SOURCE_DIR}
    OUTPUT_VARIABLE line OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The version of the sources in ${SOURCE_DIR} cannot be told (see above)")
  endif()
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 version)
  write_if_changed(${STAMP_DIR}/source-version.txt "${line}\n")
  write_if_changed(${STAMP_DIR}/SourceVersion.cpp
    "// Made by the build from the commit it builds (cmake/SourceStamp.cmake).\n#include \"main/SourceVersion.h\"\n\nconst char SourceVersion[] = \"${version}\";\n")
  return()
endif()

file(STRINGS ${STAMP} line LIMIT_COUNT 1)
string(REPLACE " " ";" fields "${line}")
list(GET fields 0 SORVANTA_PACKAGE_VERSION)
list(GET fields 1 seconds)
# string(TIMESTAMP) takes the time from here.
set(ENV{SOURCE_DATE_EPOCH} ${seconds})

if(STEP STREQUAL "configure")
  string(TIMESTAMP SORVANTA_RELEASE_DATE "%Y-%m-%d" UTC)
  configure_file(${INPUT} ${OUTPUT} @ONLY)
elseif(STEP STREQUAL "changelog")
  file(READ ${INPUT} text)
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  # The first line's version and the first trailer line's date.
  string(REGEX REPLACE "^([a-z0-9.+-]+) \\([^)]*\\)" "\\1 (${SORVANTA_PACKAGE_VERSION})" text "${text}")
  string(REGEX REPLACE "\n( -- [^\n]*>  )[^\n]*" "\n\\1${date}" text "${text}")
  write_if_changed(${OUTPUT} "${text}")
elseif(STEP STREQUAL "run")
  set(command "")
  set(after_dashes FALSE)
  math(EXPR last "${CMAKE_ARGC} - 1")
  foreach(i RANGE ${last})
    if(after_dashes)
      list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
      set(after_dashes TRUE)
    endif()
  endforeach()
  execute_process(COMMAND ${command} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command} failed: ${status}")
  endif()
else()
  message(FATAL_ERROR "SourceStamp.cmake: unknown STEP '${STEP}'")
endif()
