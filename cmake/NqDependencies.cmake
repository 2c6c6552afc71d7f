# Third-party libraries, all as imported targets. cmake/nqConfig.cmake.in finds the same ones
# for programs that use the installed package.
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xrandr OR NOT TARGET X11::Xtst)
  message(FATAL_ERROR "X11 Xrandr and XTest libraries not found (Debian: libxrandr-dev libxtst-dev)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/NqFindFLTK.cmake)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
