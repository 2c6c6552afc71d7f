# Builds one probe target of the build tree and checks the outcome:
#   cmake -DBUILD_DIR=... -DTARGET=... -DEXPECT=fail|pass -P CompileInLayer.cmake
# A wrong-way include must fail because the header is not found, not for another reason.
# The probe's object is removed first, so every run compiles it again.
file(GLOB_RECURSE objects ${BUILD_DIR}/tests/install/CMakeFiles/${TARGET}.dir/*.o)
if(objects)
  file(REMOVE ${objects})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "pass")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "expected to compile, failed:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "a header of a higher layer was found from a lower layer's source")
elseif(NOT out MATCHES "nq/render/GraphicsEngine.h: No such file or directory")
  message(FATAL_ERROR "failed, but not for the missing header:\n${out}")
endif()
