# The layers, lowest first, and what each one uses directly. This table is the one place the
# layering is written down (docs/layers.md explains it); the build enforces it.
set(NQ_LAYER_ORDER platform base math appearance shape model image scene solid fileio render window
    framework game)

set(NQ_USES_platform "")
set(NQ_USES_base "")
set(NQ_USES_math base)
set(NQ_USES_appearance math)
set(NQ_USES_shape appearance)
set(NQ_USES_model shape)
set(NQ_USES_image shape)
set(NQ_USES_scene model)
set(NQ_USES_solid shape)
set(NQ_USES_fileio scene image solid)
set(NQ_USES_render scene image solid)
set(NQ_USES_window render platform)
set(NQ_USES_framework window fileio)
set(NQ_USES_game framework)

# Third-party libraries of a layer: what its public headers expose, then what only its sources use.
set(NQ_PUBLIC_LIBS_platform FLTK::fltk X11::X11)
set(NQ_PRIVATE_LIBS_platform X11::Xrandr)
set(NQ_PRIVATE_LIBS_image PNG::PNG JPEG::JPEG ZLIB::ZLIB Freetype::Freetype)
set(NQ_PUBLIC_LIBS_render OpenGL::GL OpenGL::GLU)
set(NQ_PUBLIC_LIBS_window FLTK::fltk_gl)

# Headers that stay inside the build: helpers of a layer's own sources.
set(NQ_INTERNAL_platform XDisplay.h X11Keyboard.h)
set(NQ_INTERNAL_image ImageSource.h CodeTables.h CodeModules.h CodeDecoders.h JisDecoder.h FontStore.h)
set(NQ_INTERNAL_render MeshArrays.h)
set(NQ_INTERNAL_window FrameCounter.h)
set(NQ_INTERNAL_fileio D3DXText.h D3DXParserState.h MQOText.h)

function(nq_layer_target folder out)
  if(folder STREQUAL "framework")
    set(${out} nqut PARENT_SCOPE)
  elseif(folder STREQUAL "game")
    set(${out} nqgame PARENT_SCOPE)
  else()
    set(${out} nq_${folder} PARENT_SCOPE)
  endif()
endfunction()

# NQ_ONLY names layers to build; the layers they use come along.
set(wanted ${NQ_ONLY})
if(NOT wanted)
  set(wanted ${NQ_LAYER_ORDER})
endif()
foreach(folder IN LISTS wanted)
  if(NOT folder IN_LIST NQ_LAYER_ORDER)
    message(FATAL_ERROR "NQ_ONLY names '${folder}', which is not a layer (${NQ_LAYER_ORDER})")
  endif()
endforeach()
set(reversed ${NQ_LAYER_ORDER})
list(REVERSE reversed)
foreach(folder IN LISTS reversed)
  if(folder IN_LIST wanted)
    list(APPEND wanted ${NQ_USES_${folder}})
  endif()
endforeach()
set(NQ_BUILT_LAYERS "")
foreach(folder IN LISTS NQ_LAYER_ORDER)
  if(folder IN_LIST wanted)
    list(APPEND NQ_BUILT_LAYERS ${folder})
  endif()
endforeach()

foreach(folder IN LISTS NQ_BUILT_LAYERS)
  nq_layer_target(${folder} target)
  set(deps "")
  foreach(used IN LISTS NQ_USES_${folder})
    nq_layer_target(${used} used_target)
    list(APPEND deps ${used_target})
  endforeach()
  set(options "")
  set(export_name ${folder})
  if(folder STREQUAL "game")
    set(options NOT_INSTALLED NO_PREFIX EXCLUDE main.cpp)
  endif()
  if(folder STREQUAL "framework")
    set(export_name nqut)
  endif()
  nq_add_layer(${target} ${folder} EXPORT_NAME ${export_name}
    DEPENDS ${deps}
    PUBLIC_LIBS ${NQ_PUBLIC_LIBS_${folder}}
    PRIVATE_LIBS ${NQ_PRIVATE_LIBS_${folder}}
    INTERNAL ${NQ_INTERNAL_${folder}}
    ${options})
endforeach()

# The window layer puts its alert box and error window into the reporter from a static
# initialiser; this keeps that object in every program linking the layer statically.
if(TARGET nq_window)
  target_link_options(nq_window INTERFACE "LINKER:--undefined=nq_ErrorWindowOutputsAnchor")
endif()

# The file-format layer installs its readers and writers into the shapes' file operations from
# a static initialiser, kept the same way.
if(TARGET nq_fileio)
  target_link_options(nq_fileio INTERFACE "LINKER:--undefined=nq_FileFormatsAnchor")
  target_link_options(nq_fileio INTERFACE "LINKER:--undefined=nq_D3DXFormatsAnchor")
  target_link_options(nq_fileio INTERFACE "LINKER:--undefined=nq_MQOFormatsAnchor")
endif()

# nq::nq, the toolkit as users link it: every toolkit layer that is built.
add_library(nq INTERFACE)
add_library(nq::nq ALIAS nq)
foreach(folder IN LISTS NQ_BUILT_LAYERS)
  if(NOT folder MATCHES "^(framework|game)$")
    nq_layer_target(${folder} target)
    target_link_libraries(nq INTERFACE ${target})
  endif()
endforeach()
set_property(GLOBAL APPEND PROPERTY NQ_INSTALLED_LAYERS nq)
