# One library per layer. Each layer sees the headers of the layers it depends on and nothing
# else: its include root is a folder of the build tree holding only nq/<layer>, and the roots of
# its dependencies come through the link interface. A wrong-way include therefore fails to
# compile, and a wrong-way call fails to link in the lower layer's test program.
#
# nq_add_layer(NAME FOLDER EXPORT_NAME name [DEPENDS target...] [PUBLIC_LIBS lib...]
#              [PRIVATE_LIBS lib...] [EXCLUDE file...] [INTERNAL header...] [NO_PREFIX]
#              [NOT_INSTALLED])
#   FOLDER        the folder under src/ that holds the layer's sources and headers
#   NO_PREFIX     headers are included as <folder/X.h>, not <nq/folder/X.h>
#   DEPENDS       layer targets directly below
#   PUBLIC_LIBS   third-party imported targets the layer's headers expose
#   PRIVATE_LIBS  third-party imported targets only its sources use
#   INTERNAL      headers of the layer that are not part of the installed interface
function(nq_add_layer name folder)
  cmake_parse_arguments(ARG "NOT_INSTALLED;NO_PREFIX" "EXPORT_NAME"
                        "DEPENDS;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE;INTERNAL" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "Layer ${name}: folder src/${folder} does not exist")
  endif()
  foreach(dep IN LISTS ARG_DEPENDS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "Layer ${name} depends on ${dep}, which is not built; "
                          "add it to NQ_ONLY or leave NQ_ONLY empty")
    endif()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${skip}$")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "Layer ${name}: src/${folder} holds no source file")
  endif()

  # The layer's include root: <build>/include/<folder>/nq/<folder> -> src/<folder>.
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(ARG_NO_PREFIX)
    set(link ${root}/${folder})
  else()
    set(link ${root}/nq/${folder})
  endif()
  if(NOT EXISTS ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dir} ${link} SYMBOLIC)
  endif()

  add_library(${name} ${sources})
  add_library(nq::${ARG_EXPORT_NAME} ALIAS ${name})
  set_target_properties(${name} PROPERTIES
    EXPORT_NAME ${ARG_EXPORT_NAME}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    # Shared layers find the layers they use beside themselves, wherever the prefix is.
    INSTALL_RPATH "$ORIGIN")
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${root}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})

  if(NOT ARG_NOT_INSTALLED)
    set_property(GLOBAL APPEND PROPERTY NQ_INSTALLED_LAYERS ${name})
    set_property(TARGET ${name} PROPERTY NQ_FOLDER ${folder})
    set_property(TARGET ${name} PROPERTY NQ_INTERNAL_HEADERS ${ARG_INTERNAL})
  endif()
  set_property(GLOBAL APPEND PROPERTY NQ_LAYERS ${name})
endfunction()

# True when NQ_ONLY is empty or names the folder.
function(nq_layer_wanted folder out)
  if(NOT NQ_ONLY OR folder IN_LIST NQ_ONLY)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
