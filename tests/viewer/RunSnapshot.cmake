# ctest driver: nqview INPUT --snapshot PICTURE, then the picture's pixel facts.
#   cmake -DVIEWER=... -DINPUT=... -DPICTURE=... -DFACTS=... -DCHECKER=... -P RunSnapshot.cmake
file(REMOVE ${PICTURE})
execute_process(COMMAND ${VIEWER} ${INPUT} --snapshot ${PICTURE} RESULT_VARIABLE result
                ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nqview ${INPUT} --snapshot ended with ${result}: ${errors}")
endif()
if(NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "nqview wrote no ${PICTURE}")
endif()
execute_process(COMMAND ${CHECKER} ${PICTURE} ${FACTS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pixel facts of ${PICTURE} do not hold")
endif()
