# Fails when a ctest test carries no label, and names each such test.
# usage: cmake -DCTEST=ctest -DTESTS=FOLDER -P check-labels.cmake
# FOLDER holds a CTestTestfile.cmake that takes in the tests to check. It is
# not the build folder itself: ctest writes its log into the folder it reads,
# and the build's log is being written by the ctest that runs this check.
function(list_tests out)
  execute_process(COMMAND ${CTEST} --test-dir ${TESTS} --show-only=json-v1 ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 ${ARGN}: status ${status}\n${errors}")
  endif()
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

list_tests(all)
string(JSON total LENGTH "${all}" tests)
if(total EQUAL 0)
  message(FATAL_ERROR "no tests found in ${TESTS}")
endif()

# -LE . leaves out every test with a label, so that those without remain.
list_tests(unlabelled -LE .)
string(JSON count LENGTH "${unlabelled}" tests)
if(count EQUAL 0)
  message("all ${total} tests carry a label")
  return()
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${unlabelled}" tests ${i} name)
  message(NOTICE "no label: ${name}")
endforeach()
message(FATAL_ERROR "${count} of ${total} tests carry no label (tests/README.md lists the labels)")
