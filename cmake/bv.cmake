# Every library and test names its includes from src/ (and tests/ for the test support), so
# `#include "persistence/bvDAO.h"` shows the layer it reaches.
#
# Build speed: one precompiled header per kind of target, built once and reused by every target of the
# kind (a precompiled header is only usable with the flags it was made with, and libraries are compiled
# -fPIC while executables are -fPIE):
#   CORE  libraries without widgets            src/bv_pch.h
#   GUI   libraries and programs with widgets  cmake/pch/bv_pch_gui.h
#   TEST  test binaries                        cmake/pch/bv_pch_test.h
#   BENCH benchmarks                           src/bv_pch.h
# moc runs only for targets whose sources declare Q_OBJECT, Q_GADGET or Q_NAMESPACE.

set(BV_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

option(BV_PCH "Precompiled headers shared per kind of target" ON)
# Unity builds compile the sources of a library in batches of 8, which saves CPU time in every full
# build (scripts/build.sh turns them on), so file-local names of a library's sources must not clash.
# Every library is built so except these. bv_xml and the NF-e libraries stay
# out: a batch is one object, so the program would link libxml2 at start (tests/app checks it does not)
# as soon as anything calls one of their text helpers or code tables.
option(BV_UNITY "Unity builds of the libraries" OFF)
set(BV_NO_UNITY_LIBS bv_xml bv_nfe_model bv_nfe_signing bv_nfe_webservices bv_nfe_xml)
# The record libraries: each file names its record `T` (`using T = TVenda;`), so a record's description
# and controllers (DTO.Venda.cpp, Controller.Venda*.cpp) make one batch, and the folder's other sources
# another.
set(BV_UNITY_RECORDS bv_entities_config bv_entities_company bv_entities_product bv_entities_production
  bv_entities_order bv_entities_sale bv_entities_till bv_entities_nfce)

# The test binaries' own code is compiled without optimisation in sanitizer builds: it takes a quarter
# of the time of -O2, and the libraries under test keep their optimisation.
function(_bv_test_code_options target)
  if(BV_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# The holders of the shared precompiled headers: tiny targets that every other target reuses from.
if(BV_PCH)
  add_library(bv_pch_core STATIC ${BV_PCH_DIR}/bv_pch.cpp)
  target_link_libraries(bv_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(bv_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/src/bv_pch.h)

  add_library(bv_pch_gui STATIC ${BV_PCH_DIR}/bv_pch.cpp)
  target_link_libraries(bv_pch_gui PRIVATE Qt6::Widgets)
  target_precompile_headers(bv_pch_gui PRIVATE ${BV_PCH_DIR}/bv_pch_gui.h)

  if(BV_BUILD_BENCH)
    add_executable(bv_pch_bench ${BV_PCH_DIR}/bv_pch_main.cpp)
    target_link_libraries(bv_pch_bench PRIVATE Qt6::Core)
    target_precompile_headers(bv_pch_bench PRIVATE ${PROJECT_SOURCE_DIR}/src/bv_pch.h)
    _bv_test_code_options(bv_pch_bench) # the benchmarks' own code is compiled as the tests' is
  endif()
  if(BV_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_executable(bv_pch_test ${BV_PCH_DIR}/bv_pch_main.cpp)
    target_link_libraries(bv_pch_test PRIVATE Qt6::Core GTest::gtest)
    target_precompile_headers(bv_pch_test PRIVATE ${BV_PCH_DIR}/bv_pch_test.h)
    _bv_test_code_options(bv_pch_test)
  endif()
endif()

# True when one of the target's own sources declares a meta-object.
function(_bv_needs_moc target out)
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_found OFF)
  foreach(_s ${_srcs})
    if(NOT IS_ABSOLUTE "${_s}")
      set(_s "${_dir}/${_s}")
    endif()
    if(_s MATCHES "\\.(h|hpp|cpp)$" AND EXISTS "${_s}")
      file(STRINGS "${_s}" _hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(_hits)
        set(_found ON)
        break()
      endif()
    endif()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# bv_target_hygiene(<target> CORE|GUI|TEST|BENCH): the shared precompiled header of the kind, moc only when the
# sources need it, unity build of libraries when BV_UNITY is on.
function(bv_target_hygiene target kind)
  _bv_needs_moc(${target} _moc)
  set_target_properties(${target} PROPERTIES AUTOMOC ${_moc})
  if(kind STREQUAL "TEST")
    _bv_test_code_options(${target})
  endif()
  if(BV_PCH)
    string(TOLOWER ${kind} _k)
    target_precompile_headers(${target} REUSE_FROM bv_pch_${_k})
  endif()
  get_target_property(_type ${target} TYPE)
  if(BV_UNITY AND kind STREQUAL "TEST" AND _type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  elseif(BV_UNITY AND _type STREQUAL "STATIC_LIBRARY" AND target IN_LIST BV_UNITY_RECORDS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    get_target_property(_srcs ${target} SOURCES)
    foreach(_s ${_srcs})
      get_filename_component(_n ${_s} NAME)
      if(_n MATCHES "^(DTO|Controller)\\.([^.]+)\\..*cpp$")
        set_source_files_properties(${_s} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "r_${CMAKE_MATCH_2}")
      elseif(_n MATCHES "\\.cpp$")
        set_source_files_properties(${_s} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "outros")
      endif()
    endforeach()
  elseif(BV_UNITY AND _type STREQUAL "STATIC_LIBRARY" AND NOT target IN_LIST BV_NO_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# The kind of a library: GUI when it or one of its dependencies links widgets.
function(_bv_kind_of_deps out)
  set(_kind CORE)
  foreach(_d ${ARGN})
    if(_d STREQUAL "Qt6::Widgets")
      set(_kind GUI)
    elseif(TARGET ${_d})
      get_target_property(_dk ${_d} BV_KIND)
      if(_dk STREQUAL "GUI")
        set(_kind GUI)
      endif()
    endif()
  endforeach()
  set(${out} ${_kind} PARENT_SCOPE)
endfunction()

# Declared dependencies: a CMake file names the folders below src/ that its targets may include with
# USES (scripts/check-includes.sh holds every include to that list); the targets link those folders'
# libraries. A folder's library is the first one built in it, or its GUI one for a GUI user
# (platform/ui: the presenter header for every library, the shared widgets for the windows).
function(_bv_register target kind)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(_rel MATCHES "^\\.\\.")
    return()
  endif()
  get_property(_t GLOBAL PROPERTY BV_PASTA_${_rel})
  if(NOT _t)
    set_property(GLOBAL PROPERTY BV_PASTA_${_rel} ${target})
  endif()
  if(kind STREQUAL "GUI")
    get_property(_g GLOBAL PROPERTY BV_PASTA_GUI_${_rel})
    if(NOT _g)
      set_property(GLOBAL PROPERTY BV_PASTA_GUI_${_rel} ${target})
    endif()
  endif()
endfunction()

# _bv_targets_of(<out> <kind> <folder>...): the libraries of the folders; a folder without one built
# before this one is an error (so the declared graph has no cycle), named by what the folder is in
# src/CMakeLists.txt's list of layers.
function(_bv_targets_of out kind)
  set(_r)
  foreach(_f ${ARGN})
    get_property(_t GLOBAL PROPERTY BV_PASTA_${_f})
    if(NOT _t)
      file(RELATIVE_PATH _eu ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
      get_property(_feitas GLOBAL PROPERTY BV_CAMADAS_ADICIONADAS)
      get_property(_camadas GLOBAL PROPERTY BV_CAMADAS)
      if(_f IN_LIST _feitas)
        message(FATAL_ERROR "${_eu}: USES ${_f}, but src/${_f} builds no library")
      elseif(_f IN_LIST _camadas)
        string(REGEX REPLACE "^src/" "" _eu_camada "${_eu}")
        message(FATAL_ERROR "${_eu}: USES ${_f}, which src/CMakeLists.txt lists after ${_eu_camada}; a folder "
          "uses only the folders listed before it: move ${_f} above ${_eu_camada}")
      else()
        message(FATAL_ERROR "${_eu}: USES ${_f}, which is no folder of src/CMakeLists.txt's list")
      endif()
    endif()
    if(kind STREQUAL "GUI")
      get_property(_g GLOBAL PROPERTY BV_PASTA_GUI_${_f})
      if(_g)
        set(_t ${_g})
      endif()
    endif()
    list(APPEND _r ${_t})
  endforeach()
  set(${out} ${_r} PARENT_SCOPE)
endfunction()

# bv_uses(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...): for targets made without bv_add_*; the target
# becomes its folder's library when the folder has none yet.
function(bv_uses target scope)
  _bv_targets_of(_core CORE ${ARGN})
  _bv_kind_of_deps(_kind ${_core})
  get_target_property(_own ${target} BV_KIND)
  if(_own STREQUAL "GUI")
    set(_kind GUI)
  endif()
  _bv_targets_of(_libs ${_kind} ${ARGN})
  target_link_libraries(${target} ${scope} ${_libs})
  set_target_properties(${target} PROPERTIES BV_KIND ${_kind})
  _bv_register(${target} ${_kind})
endfunction()

# The kind and libraries of USES folders plus DEPS targets.
function(_bv_resolve kind_out libs_out)
  cmake_parse_arguments(ARG "" "" "USES;DEPS" ${ARGN})
  _bv_targets_of(_core CORE ${ARG_USES})
  _bv_kind_of_deps(_kind ${_core} ${ARG_DEPS})
  _bv_targets_of(_libs ${_kind} ${ARG_USES})
  set(${kind_out} ${_kind} PARENT_SCOPE)
  set(${libs_out} ${_libs} ${ARG_DEPS} PARENT_SCOPE)
endfunction()

# bv_add_library(<name> [USES <folders>...] [DEPS <targets>...])
# One static library per source folder: every .cpp of the folder. USES: the folders below src/ it
# includes; DEPS: outside libraries.
function(bv_add_library name)
  cmake_parse_arguments(ARG "" "" "USES;DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src} ${_hdr})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  _bv_resolve(_kind _libs USES ${ARG_USES} DEPS ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC Qt6::Core ${_libs})
  set_target_properties(${name} PROPERTIES BV_KIND ${_kind})
  _bv_register(${name} ${_kind})
  bv_target_hygiene(${name} ${_kind})
endfunction()

# bv_add_interface(<name> [USES <folders>...] [DEPS <targets>...]): a folder of headers only.
function(bv_add_interface name)
  cmake_parse_arguments(ARG "" "" "USES;DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  _bv_resolve(_kind _libs USES ${ARG_USES} DEPS ${ARG_DEPS})
  target_link_libraries(${name} INTERFACE Qt6::Core ${_libs})
  set_target_properties(${name} PROPERTIES BV_KIND ${_kind})
  _bv_register(${name} ${_kind})
endfunction()

# bv_add_test(<name> [USES <folders>...] [LIBS <targets>...]): one test binary of every .cpp in the
# folder, run by CTest. USES: the folders below src/ it includes; LIBS: test support and outside libraries.
function(bv_add_test name)
  cmake_parse_arguments(ARG "" "" "USES;LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  _bv_resolve(_kind _libs USES ${ARG_USES} DEPS ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${_libs} bv_testsupport GTest::gtest GTest::gmock)
  bv_target_hygiene(${name} TEST)
  # Through scripts/test-binary.sh: a run whose only fault is LeakSanitizer's tracer crashing at exit is
  # made once more.
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-binary.sh $<TARGET_FILE:${name}>)
  set_property(GLOBAL APPEND PROPERTY BV_TESTES ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(name IN_LIST BV_TESTES_LONGOS)
    set_tests_properties(${name} PROPERTIES COST 1000)
  endif()
endfunction()

# bv_add_xvfb_test(<name> <test target> [ARGS <arg>...] [ENVIRONMENT <VAR=value>...]): the test binary
# again on a real window system, under Xvfb with the xcb platform. Without xvfb-run (package xvfb, brought
# by scripts/install-deps.sh) the test is registered all the same and fails with the reason. It never runs
# beside the binary's own test.
function(bv_add_xvfb_test name target)
  cmake_parse_arguments(ARG "" "" "ARGS;ENVIRONMENT" ${ARGN})
  find_program(BV_XVFB_RUN xvfb-run)
  if(BV_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${BV_XVFB_RUN} -a -s "-screen 0 1366x768x24" $<TARGET_FILE:${target}> ${ARG_ARGS})
  else()
    set(_motivo "${name}: xvfb-run was not found when the build was configured; install the package xvfb \
(scripts/install-deps.sh) and configure again")
    message(WARNING "${_motivo}")
    add_test(NAME ${name} COMMAND sh -c "echo \"$1\" >&2; exit 1" sh "${_motivo}")
  endif()
  # No session bus: without one Qt's accessibility bridge would start one through the X server and may
  # wait on it for ever; a bus that is not there is refused at once.
  set(_ambiente QT_QPA_PLATFORM=xcb "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/sem-barramento"
      ${ARG_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_ambiente}")
  # The two runs of one binary write the same files beside it (the error log): never at the same time.
  set_property(TEST ${name} ${target} APPEND PROPERTY RESOURCE_LOCK ${target})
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

# bv_add_layers(<folder>...): the folders of src/, lower layers first. Every folder of src/ with a
# CMakeLists.txt is listed, once; a folder uses only folders listed before it (_bv_targets_of stops the
# configure at the first USES of a later one).
function(bv_add_layers)
  file(GLOB_RECURSE _cm CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(_faltam)
  foreach(_c ${_cm})
    get_filename_component(_d ${_c} DIRECTORY)
    if(NOT _d IN_LIST ARGN)
      list(APPEND _faltam src/${_d})
    endif()
  endforeach()
  if(_faltam)
    list(JOIN _faltam ", " _faltam)
    message(FATAL_ERROR "src/CMakeLists.txt does not list ${_faltam}: add each line after the folders its "
      "CMakeLists.txt USES")
  endif()
  set(_vistas)
  foreach(_dir ${ARGN})
    if(_dir IN_LIST _vistas)
      message(FATAL_ERROR "src/CMakeLists.txt lists ${_dir} twice")
    endif()
    list(APPEND _vistas ${_dir})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      message(FATAL_ERROR "src/CMakeLists.txt lists ${_dir}, which has no CMakeLists.txt")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY BV_CAMADAS ${ARGN})
  foreach(_dir ${ARGN})
    add_subdirectory(${_dir})
    set_property(GLOBAL APPEND PROPERTY BV_CAMADAS_ADICIONADAS ${_dir})
  endforeach()
endfunction()

# bv_wiring_folders(<out>): the folders of src/ with a wiring routine (bvLigacao<Folder>.h, or a records
# folder's Registro<Area>.h), sorted. scripts/check-includes.sh reads ${BV_PASTAS_LIGADAS} in a USES list
# as the same folders.
function(bv_wiring_folders out)
  file(GLOB_RECURSE _h CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
       ${PROJECT_SOURCE_DIR}/src/bvLigacao*.h ${PROJECT_SOURCE_DIR}/src/Registro*.h)
  set(_r)
  foreach(_f ${_h})
    get_filename_component(_d ${_f} DIRECTORY)
    if(_d)
      list(APPEND _r ${_d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _r)
  list(SORT _r)
  set(${out} ${_r} PARENT_SCOPE)
endfunction()

# bv_add_test_folders(): every folder below this one whose CMakeLists.txt calls bv_add_test, each after
# the layers it USES: by the last of src/CMakeLists.txt's folders it uses, then by name. A name of
# BV_TESTES_LONGOS (the binaries that start first) that no folder builds stops the configure.
function(bv_add_test_folders)
  get_property(_camadas GLOBAL PROPERTY BV_CAMADAS)
  file(GLOB_RECURSE _cm CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(_ordem)
  foreach(_c ${_cm})
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${_c} _texto)
    string(REGEX REPLACE "#[^\n]*" "" _texto "${_texto}")
    if(NOT _texto MATCHES "bv_add_test\\(([^)]*)\\)")
      continue()
    endif()
    string(REGEX REPLACE "[ \t\r\n]+" ";" _toks "${CMAKE_MATCH_1}")
    set(_nivel 0)
    set(_em OFF)
    foreach(_t ${_toks})
      if(_t MATCHES "^[A-Z_]+$")
        set(_em OFF)
        if(_t STREQUAL "USES")
          set(_em ON)
        endif()
      elseif(_em)
        list(FIND _camadas ${_t} _i)
        if(_i GREATER_EQUAL _nivel)
          math(EXPR _nivel "${_i} + 1")
        endif()
      endif()
    endforeach()
    math(EXPR _nivel "${_nivel} + 1000")
    get_filename_component(_d ${_c} DIRECTORY)
    list(APPEND _ordem "${_nivel}|${_d}")
  endforeach()
  list(SORT _ordem)
  foreach(_o ${_ordem})
    string(REGEX REPLACE "^[0-9]+\\|" "" _d "${_o}")
    add_subdirectory(${_d})
  endforeach()
  get_property(_testes GLOBAL PROPERTY BV_TESTES)
  foreach(_t ${BV_TESTES_LONGOS})
    if(NOT _t IN_LIST _testes)
      message(FATAL_ERROR "BV_TESTES_LONGOS names ${_t}, which no folder of tests/ builds")
    endif()
  endforeach()
endfunction()
