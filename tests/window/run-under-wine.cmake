# Runs a window test program under Wine and prints the results its test
# class wrote to a file, since Wine loses a Windows program's redirected
# standard output.
# cmake -DWINE=... -DPROGRAM=... -DRESULTS=... [-DARGS=a;b] -P run-under-wine.cmake
file(REMOVE_RECURSE ${RESULTS})
file(MAKE_DIRECTORY ${RESULTS})
set(ENV{DENTAKU_TEST_RESULTS} "Z:${RESULTS}")
execute_process(COMMAND ${WINE} ${PROGRAM} ${ARGS} RESULT_VARIABLE status)
file(GLOB outputs ${RESULTS}/*.txt)
foreach(output IN LISTS outputs)
  file(READ ${output} text)
  message("${text}")
endforeach()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
