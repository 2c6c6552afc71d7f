# ctest driver: unreadable inputs and unwritable outputs end nqview with a non-zero exit and a
# message naming the file and what is wrong.
#   cmake -DVIEWER=... -DWORK=... -P RunUnreadable.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/broken.stl "this is not an STL file\n")
file(WRITE ${WORK}/cube.obj "v 0 0 0\n")
file(WRITE ${WORK}/good.stl "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid a\n")
function(expect_failure pattern)
  execute_process(COMMAND ${VIEWER} ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE err
                  OUTPUT_VARIABLE out TIMEOUT 60)
  if(result EQUAL 0)
    message(FATAL_ERROR "nqview ${ARGN} succeeded")
  endif()
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "nqview ${ARGN} said \"${err}\", not \"${pattern}\"")
  endif()
endfunction()
expect_failure("cannot read .*broken.stl: nq_STLParser::read: Format Error."
               --convert ${WORK}/broken.stl ${WORK}/out.stl)
expect_failure("cannot read .*missing.stl: nq_STLParser::read: File Open Error."
               --convert ${WORK}/missing.stl ${WORK}/out.stl)
expect_failure("cannot read .*cube.obj: unknown file kind"
               --convert ${WORK}/cube.obj ${WORK}/out.stl)
expect_failure("cannot write .*out.obj: writable are native text [(][.]nqd[)], native binary [(][.]nqb[)], STL"
               --convert ${WORK}/good.stl ${WORK}/out.obj)
expect_failure("cannot write .*out.stl"
               --convert ${WORK}/good.stl ${WORK}/no/such/folder/out.stl)
expect_failure("cannot read .*broken.stl" ${WORK}/broken.stl --snapshot ${WORK}/never.png)
if(EXISTS ${WORK}/never.png)
  message(FATAL_ERROR "a failed read still saved a picture")
endif()
expect_failure("unknown option --bogus" --bogus ${WORK}/good.stl)
