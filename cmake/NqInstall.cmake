# `make install PREFIX=DIR`: the layer libraries, their public headers under include/nq/<layer>,
# a relocatable CMake package (find_package(nq)) and pkg-config files (nq.pc, nqut.pc).
include(CMakePackageConfigHelpers)

get_property(installed GLOBAL PROPERTY NQ_INSTALLED_LAYERS)
foreach(target IN LISTS installed)
  get_target_property(folder ${target} NQ_FOLDER)
  if(NOT folder)
    continue()
  endif()
  get_target_property(internal ${target} NQ_INTERNAL_HEADERS)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  foreach(header IN LISTS internal)
    list(FILTER headers EXCLUDE REGEX "/${header}$")
  endforeach()
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/nq/${folder})
endforeach()

install(TARGETS ${installed} EXPORT nqTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT nqTargets NAMESPACE nq:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/nq)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/nqConfig.cmake.in
  ${PROJECT_BINARY_DIR}/nqConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/nq)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/nqConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/nqConfig.cmake ${PROJECT_BINARY_DIR}/nqConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/NqFindFLTK.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/nq)

# pkg-config: the toolkit's layers highest first, then what they need. Static layers need their
# private libraries at the user's link too, so those are listed in both library kinds.
set(nq_pc_libs "")
set(reversed ${NQ_BUILT_LAYERS})
list(REVERSE reversed)
foreach(folder IN LISTS reversed)
  if(NOT folder MATCHES "^(framework|game)$")
    string(APPEND nq_pc_libs " -lnq_${folder}")
  endif()
endforeach()
set(NQ_PC_LIBS "${nq_pc_libs}")
# Libraries only the layers' sources use: a static library needs them at the user's link, a
# shared one brings them itself.
if(BUILD_SHARED_LIBS)
  set(NQ_PC_REQUIRES "")
  set(NQ_PC_REQUIRES_PRIVATE " xrandr libpng libjpeg zlib freetype2")
else()
  set(NQ_PC_REQUIRES " xrandr libpng libjpeg zlib freetype2")
  set(NQ_PC_REQUIRES_PRIVATE "")
endif()
# The prefix relative to the pkg-config folder, so that the files work wherever the prefix is.
file(RELATIVE_PATH NQ_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" NQ_PC_TO_PREFIX "${NQ_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/nq.pc.in ${PROJECT_BINARY_DIR}/nq.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/nqut.pc.in ${PROJECT_BINARY_DIR}/nqut.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/nq.pc ${PROJECT_BINARY_DIR}/nqut.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
