# Every library and test names its includes from src/ (and tests/ for the test support), so
# `#include "persistence/bvDAO.h"` shows the layer it reaches.

# bv_add_library(<name> [DEPS <targets>...])
# One static library per source folder: every .cpp of the folder, Qt precompiled.
function(bv_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src} ${_hdr})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/bv_pch.h)
endfunction()

# bv_add_interface(<name> [DEPS <targets>...]): a folder of headers only.
function(bv_add_interface name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
endfunction()

# bv_add_test(<name> [LIBS <targets>...]): one test binary of every .cpp in the folder, run by CTest.
function(bv_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} bv_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/bv_pch.h)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# bv_add_folders(<dir>...): add_subdirectory for each listed folder; a listed folder that is missing is
# an error.
macro(bv_add_folders)
  foreach(_dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      message(FATAL_ERROR "bv_add_folders: ${CMAKE_CURRENT_SOURCE_DIR}/${_dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${_dir})
  endforeach()
endmacro()
