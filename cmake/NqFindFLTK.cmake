# Imported targets FLTK::fltk and FLTK::fltk_gl, made the same way for the build and for the
# installed package. Debian's own FLTK CMake package insists on the fluid tool, which neither
# needs, so the libraries and headers are found directly.
if(NOT TARGET FLTK::fltk)
  find_path(NQ_FLTK_INCLUDE_DIR FL/Fl.H)
  find_library(NQ_FLTK_LIBRARY fltk)
  find_library(NQ_FLTK_GL_LIBRARY fltk_gl)
  if(NOT NQ_FLTK_INCLUDE_DIR OR NOT NQ_FLTK_LIBRARY OR NOT NQ_FLTK_GL_LIBRARY)
    message(FATAL_ERROR "FLTK 1.3 not found (Debian: libfltk1.3-dev)")
  endif()
  add_library(FLTK::fltk UNKNOWN IMPORTED)
  set_target_properties(FLTK::fltk PROPERTIES
    IMPORTED_LOCATION ${NQ_FLTK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${NQ_FLTK_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES X11::X11)
  add_library(FLTK::fltk_gl UNKNOWN IMPORTED)
  set_target_properties(FLTK::fltk_gl PROPERTIES
    IMPORTED_LOCATION ${NQ_FLTK_GL_LIBRARY}
    INTERFACE_LINK_LIBRARIES "FLTK::fltk;OpenGL::GL")
endif()
