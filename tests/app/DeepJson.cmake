# Each JSON file the game reads, nested 150,000 deep: the game says so in one line that names the
# file and goes on with its defaults (a file given by --services is a refused flag value).
#   cmake -DAPP=<tamsel> -DSRC=<content folder> -DWORK=<scratch folder> -P DeepJson.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPEAT "[" 150000 open)
string(REPEAT "]" 150000 close)
set(deep "{\"x\":${open}${close}}")

# deep_case(NAME FILE EXIT SAYS ARGS...): FILE (under the content folder, or "flag") is deep.
function(deep_case name target exit says)
  set(content ${WORK}/${name}/content)
  file(COPY ${SRC}/ DESTINATION ${content})
  if(target STREQUAL "flag")
    set(path ${WORK}/${name}/services.json)
    list(APPEND ARGN --services ${path})
  else()
    set(path ${content}/${target})
  endif()
  file(WRITE ${path} "${deep}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TAMSEL_CONTENT=${content}
                          ${APP} --headless --data-dir ${WORK}/${name}/data ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  # A ';' would split the matched line into two list items.
  string(REPLACE ";" "," lines_only "${all}")
  if(NOT rc STREQUAL exit)
    message(FATAL_ERROR "${name}: exit ${rc}, wanted ${exit}:\n${all}")
  endif()
  string(REGEX MATCHALL "[^\n]*nested more than 64 levels deep[^\n]*" lines "${lines_only}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name}: wanted one line about the nesting, got ${count}:\n${all}")
  endif()
  string(FIND "${lines}" "${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the line does not name '${says}': ${lines}")
  endif()
endfunction()

deep_case(ServicesFlag flag 2 "services.json")
deep_case(ContentServices data/services.json 0 "data/services.json" --frames 600)
deep_case(RemoteConfig data/remote_config.json 0 "data/remote_config.json" --frames 1800)
deep_case(Skeleton fx/tutorial_hand.json 0 "tutorial_hand" --frames 120 --scene TutorialDemo1)
