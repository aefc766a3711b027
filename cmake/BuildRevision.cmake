# cmake -DSOURCE_DIR=... -DOUT=... [-DREVISION=...] -P BuildRevision.cmake
# Writes OUT, a header defining JOVANTA_BUILD_REVISION, when its text changes: REVISION when given,
# else `git describe` of SOURCE_DIR, else "unknown" (a tree that is no git checkout).
if(NOT REVISION)
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} describe --always --dirty
      OUTPUT_VARIABLE REVISION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      set(REVISION "")
    endif()
  endif()
endif()
if(NOT REVISION)
  set(REVISION "unknown")
endif()
string(REPLACE "\\" "\\\\" REVISION "${REVISION}")
string(REPLACE "\"" "\\\"" REVISION "${REVISION}")
set(text "#pragma once\n#define JOVANTA_BUILD_REVISION \"${REVISION}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
