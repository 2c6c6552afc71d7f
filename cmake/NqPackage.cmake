# `make package`: a Debian package of the toolkit for development (libnq-dev) holding what
# `make install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libnq-dev)
set(CPACK_PACKAGE_VENDOR "nq")
set(CPACK_PACKAGE_CONTACT "nq maintainers <maintainers@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Real-time 3D toolkit and game framework on OpenGL 1.x and FLTK (development files)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# What a program built against the package needs: the libraries' headers and link files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libfltk1.3-dev, libgl-dev, libglu1-mesa-dev, libx11-dev, libxrandr-dev, libpng-dev, libjpeg-dev, zlib1g-dev, pkg-config")
include(CPack)
