# Writes OUTPUT, a source file defining kickvale::BuildVersion(), from VERSION and the source
# tree's git commit ("0.1+g1a2b3c4d5e6f", "-dirty" with changes not committed; VERSION alone
# without git). Rewritten only when the text changes, so a build with nothing new compiles
# nothing.
#   cmake -DSOURCE_DIR=dir -DVERSION=x.y -DOUTPUT=file -P BuildVersion.cmake
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --match=NONE
  OUTPUT_VARIABLE commit
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(full "${VERSION}")
else()
  set(full "${VERSION}+g${commit}")
endif()
set(text "// Written by cmake/BuildVersion.cmake at build time.\n#include \"app/BuildVersion.h\"\n\nconst char* kickvale::BuildVersion() {\n    return \"${full}\";\n}\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
