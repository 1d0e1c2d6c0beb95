# Runs the game headless for a few frames, asks for a screenshot and checks that a PNG came out.
file(REMOVE ${OUT})
execute_process(COMMAND ${APP} --headless --frames 5 --screenshot ${OUT} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tamsel exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot was written")
endif()
file(READ ${OUT} head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the screenshot is not a PNG: ${head}")
endif()
