# Runs one driver script through the program, in a fresh data folder:
#   cmake -DKICKVALE=prog -DSCRIPT=file -DSCENES=dir -DDATA=dir [-DEXIT=n] [-DOUTPUT=regex] -P RunScript.cmake
# Passes when the exit code is EXIT (default 0), the output matches OUTPUT (if given) and no
# sanitizer complained.
if(NOT DEFINED EXIT OR EXIT STREQUAL "")
  set(EXIT 0)
endif()
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${KICKVALE}" --headless --script "${SCRIPT}" --data-dir "${DATA}" --scenes "${SCENES}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "${EXIT}")
  message(FATAL_ERROR "kickvale exited with ${code}, expected ${EXIT}")
endif()
if(DEFINED OUTPUT AND NOT OUTPUT STREQUAL "" AND NOT "${out}${err}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${OUTPUT}")
endif()
if("${err}" MATCHES "Sanitizer|runtime error:")
  message(FATAL_ERROR "a sanitizer reported a fault")
endif()
