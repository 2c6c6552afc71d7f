# ctest driver for one example: runs it with --snapshot, then checks the picture's pixel facts.
#   cmake -DPROGRAM=... -DPICTURE=... -DFACTS=... -DCHECKER=... -P RunExampleSnapshot.cmake
file(REMOVE ${PICTURE})
execute_process(COMMAND ${PROGRAM} --snapshot ${PICTURE} RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --snapshot ended with ${result}")
endif()
if(NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "${PROGRAM} wrote no ${PICTURE}")
endif()
execute_process(COMMAND ${CHECKER} ${PICTURE} ${FACTS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pixel facts of ${PICTURE} do not hold")
endif()
