# Runs the game headless twice on one data folder: each run reaches the game screen, and the save
# counts one session after the first run and two after the second.
file(REMOVE_RECURSE ${DATA})
foreach(run 1 2)
  execute_process(COMMAND ${APP} --headless --frames 1800 --data-dir ${DATA}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: tamsel exited with ${rc}:\n${out}\n${err}")
  endif()
  string(FIND "${out}${err}" "GamePlay is up." at)
  if(at EQUAL -1)
    message(FATAL_ERROR "run ${run} did not reach the game screen:\n${out}\n${err}")
  endif()
  file(STRINGS ${DATA}/data.tolvo count REGEX "\"sessionCount\": *[0-9]+")
  if(NOT count MATCHES "\"sessionCount\": *${run},?$")
    message(FATAL_ERROR "after run ${run} the save holds '${count}', not a session count of ${run}")
  endif()
endforeach()
