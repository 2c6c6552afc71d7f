# Installs the build tree into a scratch prefix (MODE install), or makes the Debian package and
# unpacks it into a scratch root with dpkg -x (MODE deb), then builds and runs the outside
# program in consumer/ against it twice: with CMake (find_package, CMAKE_PREFIX_PATH) and with
# pkg-config. Also checks what the package holds: no absolute path of this machine in the
# CMake package, no internal or game headers, every header compiling on its own.
#   cmake -DMODE=install|deb -DBUILD_DIR=... [-DCPACK=...] -DWORK_DIR=... -DCONSUMER_DIR=... -DCXX=...
#         -DGENERATOR=... [-DEXTRA_FLAGS=...] -P InstallAndBuild.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "${line} failed (${rc}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "deb")
  # gzip keeps the test quick; the package made by `make package` uses CPack's default.
  run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/deb
      -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip)
  file(GLOB debs ${WORK_DIR}/deb/libnq-dev_*.deb)
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one libnq-dev package, found: ${debs}")
  endif()
  run(dpkg-deb --field ${debs} Package)
  if(NOT run_output MATCHES "^libnq-dev")
    message(FATAL_ERROR "the package is named ${run_output}")
  endif()
  run(dpkg-deb -x ${debs} ${WORK_DIR}/root)
  set(prefix ${WORK_DIR}/root/usr)
else()
  set(prefix ${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
endif()

# What the package must not hold.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
foreach(file IN LISTS installed)
  if(file MATCHES "(/game/|nqgame|/ImageSource\\.h$|/MeshArrays\\.h$|/XDisplay\\.h$|/X11Keyboard\\.h$)")
    message(FATAL_ERROR "the package holds ${file}, which is not part of the interface")
  endif()
endforeach()
file(GLOB package_files ${prefix}/lib*/cmake/nq/*.cmake ${prefix}/lib*/pkgconfig/*.pc
     ${prefix}/lib*/*/cmake/nq/*.cmake ${prefix}/lib*/*/pkgconfig/*.pc)
if(NOT package_files)
  message(FATAL_ERROR "no CMake package or pkg-config file installed under ${prefix}")
endif()
get_filename_component(source_dir ${CONSUMER_DIR}/../../.. ABSOLUTE)
foreach(file IN LISTS package_files)
  file(READ ${file} text)
  foreach(path IN ITEMS "${prefix}" "${BUILD_DIR}" "${source_dir}" "/usr/")
    string(FIND "${text}" "${path}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} holds the absolute path ${path}: the package is not relocatable")
    endif()
  endforeach()
endforeach()

# With CMake, from the prefix alone.
set(flags "")
if(EXTRA_FLAGS)
  set(flags "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
    -DNQ_CHECK_HEADERS=ON -DNQ_INCLUDE_ROOT=${prefix}/include ${flags})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
run(${WORK_DIR}/cmake/consumer)
if(NOT run_output MATCHES "^ok")
  message(FATAL_ERROR "the program built with CMake printed: ${run_output}")
endif()

# With pkg-config.
file(GLOB pc_dir LIST_DIRECTORIES true ${prefix}/lib*/pkgconfig ${prefix}/lib*/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run(pkg-config --cflags --libs nqut)
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra UNIX_COMMAND "${EXTRA_FLAGS}")
run(${CXX} -std=c++17 ${extra} ${CONSUMER_DIR}/main.cpp -o ${WORK_DIR}/pkgconfig_consumer
    ${pc_flags})
set(ENV{LD_LIBRARY_PATH} "${pc_dir}/..")
run(${WORK_DIR}/pkgconfig_consumer)
if(NOT run_output MATCHES "^ok")
  message(FATAL_ERROR "the program built with pkg-config printed: ${run_output}")
endif()
message(STATUS "${MODE}: built with CMake and pkg-config, ran: ok")
