# Installs the game into a fresh prefix and runs it from elsewhere: it must find its content in
# the prefix. Taking one sprite's art out of the prefix then shows up as a placeholder, which
# proves the art is read from there and not from the source tree.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${err}")
endif()
foreach(file bin/tamsel share/tamsel/art/init_star.png share/tamsel/fx/tutorial_hand.json)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install holds no ${file}")
  endif()
endforeach()
file(GLOB_RECURSE sources ${prefix}/*.cpp ${prefix}/*.h)
if(sources)
  message(FATAL_ERROR "sources were installed: ${sources}")
endif()

function(run_installed out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TAMSEL_CONTENT
                          ${prefix}/bin/tamsel --headless --frames 2 --screenshot ${WORK}/shot.png
                          --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed tamsel exited with ${rc}:\n${o}${e}")
  endif()
  set(${out} "${o}${e}" PARENT_SCOPE)
endfunction()

run_installed(log)
file(READ ${WORK}/shot.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the installed game wrote no PNG screenshot:\n${log}")
endif()
string(FIND "${log}" "No art for sprite 'init_star'" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed game did not find its art:\n${log}")
endif()

file(REMOVE ${prefix}/share/tamsel/art/init_star.png)
run_installed(log)
string(FIND "${log}" "No art for sprite 'init_star'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game read art from somewhere other than its prefix:\n${log}")
endif()
