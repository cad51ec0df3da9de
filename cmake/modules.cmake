# Game modules: a folder of sources becomes one library, and its types and world services
# join every world of the command, the tests and the benchmarks.
#
#   mechshift_module(gameplay DEPENDS platform ads)
#
# The folder defines `void NAME::registerModule(engine::Modules&)`; DEPENDS names the
# modules (or libraries) it uses.
function(mechshift_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC engine ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY MECHSHIFT_MODULES ${name})
endfunction()

# After the last module: the `modules` library, whose engine::linkedModules() registers
# every module in the order they were declared.
function(mechshift_link_modules)
  get_property(modules GLOBAL PROPERTY MECHSHIFT_MODULES)
  set(MODULE_DECLARATIONS "")
  set(MODULE_CALLS "")
  foreach(module ${modules})
    string(APPEND MODULE_DECLARATIONS
      "namespace ${module} {\nvoid registerModule(engine::Modules& modules);\n}\n")
    string(APPEND MODULE_CALLS "    ${module}::registerModule(*modules);\n")
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated/linked_modules.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/linked_modules.cpp.in ${generated} @ONLY)
  add_library(modules STATIC ${generated})
  target_link_libraries(modules PUBLIC ${modules})
endfunction()
