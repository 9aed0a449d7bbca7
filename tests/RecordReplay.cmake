# Records a script's run, replays the recording twice, and checks that the three runs end with
# the same frame count, game state and store, that the data folder was left alone, and that a
# recording made by another version is refused:
#   cmake -DKICKVALE=prog -DSCRIPT=file -DSCENES=dir -DWORK=dir -P RecordReplay.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(recording "${WORK}/walk.rec")
set(summary "[0-9]+ frame\\(s\\), state [0-9a-f]+, store [0-9a-f]+")

function(run_kickvale name)
  execute_process(COMMAND "${KICKVALE}" ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if("${err}" MATCHES "Sanitizer|runtime error:")
    message(FATAL_ERROR "${name}: a sanitizer reported a fault\n${err}")
  endif()
  set(${name}_code "${code}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
  string(REGEX MATCH "${summary}" found "${out}")
  set(${name} "${found}" PARENT_SCOPE)
endfunction()

run_kickvale(recorded --headless --script "${SCRIPT}" --record "${recording}"
             --data-dir "${WORK}/data" --scenes "${SCENES}")
if(NOT recorded_code EQUAL 0 OR recorded STREQUAL "")
  message(FATAL_ERROR "recording failed (${recorded_code}):\n${recorded_err}")
endif()
message("recorded: ${recorded}")
if(EXISTS "${WORK}/data")
  message(FATAL_ERROR "recording created or changed the data folder")
endif()

foreach(pass first second)
  run_kickvale(replayed --replay "${recording}" --headless --scenes "${SCENES}")
  message("replayed (${pass}): ${replayed}")
  if(NOT replayed_code EQUAL 0 OR NOT replayed STREQUAL recorded)
    message(FATAL_ERROR "the ${pass} replay ended elsewhere (${replayed_code}):\n${replayed_err}")
  endif()
endforeach()

file(READ "${recording}" text)
string(REGEX REPLACE "\nversion \"[^\"]*\"" "\nversion \"0.0+gother\"" other "${text}")
file(WRITE "${WORK}/other.rec" "${other}")
run_kickvale(refused --replay "${WORK}/other.rec" --headless --scenes "${SCENES}")
if(NOT refused_code EQUAL 1 OR NOT refused_err MATCHES "recorded by kickvale 0\\.0\\+gother; this is kickvale ")
  message(FATAL_ERROR "a recording of another version was not refused (${refused_code}):\n${refused_err}")
endif()
