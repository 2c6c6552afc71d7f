# `make install`: libraries, headers and a CMake package so that find_package(nq) works.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

get_property(nq_libs GLOBAL PROPERTY NQ_LIBRARIES)
foreach(lib IN LISTS nq_libs)
  get_property(dirs GLOBAL PROPERTY NQ_LIBRARY_DIRS_${lib})
  foreach(dir IN LISTS dirs)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/nq
            FILES_MATCHING PATTERN "*.h")
  endforeach()
endforeach()

install(TARGETS ${nq_libs} EXPORT nqTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT nqTargets NAMESPACE nq:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/nq)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/nqConfig.cmake.in
  ${PROJECT_BINARY_DIR}/nqConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/nq)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/nqConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/nqConfig.cmake ${PROJECT_BINARY_DIR}/nqConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/nq)
