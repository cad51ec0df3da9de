# Game modules: a folder of sources becomes one library, and its types and world services
# join the worlds of every program that links it.
#
#   mechshift_module(gameplay DEPENDS platform ads shared)
#
# The folder defines `void NAME::registerModule(engine::Modules&)`; DEPENDS names the
# modules (or libraries) it includes. The lines are the layers, lowest first: a module names
# only modules declared above it, and scripts/check-layers holds its includes to that.
function(mechshift_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC engine ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY MECHSHIFT_MODULES ${name})
  set_property(GLOBAL PROPERTY MECHSHIFT_DEPENDS_${name} ${arg_DEPENDS})
endfunction()

# OUT: the module NAME and every module it stands on, through DEPENDS of DEPENDS.
function(mechshift_module_closure out name)
  set(reached ${name})
  get_property(depends GLOBAL PROPERTY MECHSHIFT_DEPENDS_${name})
  get_property(modules GLOBAL PROPERTY MECHSHIFT_MODULES)
  foreach(dependency ${depends})
    if(dependency IN_LIST modules)
      mechshift_module_closure(below ${dependency})
      list(APPEND reached ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# A library TARGET whose engine::linkedModules() registers the modules given (in the order
# they were declared), and links them: a program links one such list.
function(mechshift_module_list target)
  get_property(declared GLOBAL PROPERTY MECHSHIFT_MODULES)
  set(linked "")
  set(MODULE_DECLARATIONS "")
  set(MODULE_CALLS "")
  foreach(module ${declared})
    if(module IN_LIST ARGN)
      list(APPEND linked ${module})
      string(APPEND MODULE_DECLARATIONS
        "namespace ${module} {\nvoid registerModule(engine::Modules& modules);\n}\n")
      string(APPEND MODULE_CALLS "    ${module}::registerModule(*modules);\n")
    endif()
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated/${target}.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/linked_modules.cpp.in ${generated} @ONLY)
  add_library(${target} STATIC ${generated})
  target_link_libraries(${target} PUBLIC ${linked})
endfunction()

# After the last module: the `modules` library, every module of the game for the command,
# the benchmarks and the fuzz targets.
function(mechshift_link_modules)
  get_property(modules GLOBAL PROPERTY MECHSHIFT_MODULES)
  mechshift_module_list(modules ${modules})
endfunction()
