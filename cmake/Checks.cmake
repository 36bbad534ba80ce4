# The kinds of thing that are run: tests, fuzzers, benchmarks and demonstrations.
# In the win64 preset each gets a Wine prefix and an X server of its own.

cmake_path(SET TESSELO_CORPUS NORMALIZE ${PROJECT_SOURCE_DIR}/../shared/corpus)

# How the programs find things; tests/support/places.h and places.py read these.
set(TESSELO_ENVIRONMENT
  TESSELO_ROOT=${PROJECT_SOURCE_DIR}
  TESSELO_BIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  TESSELO_CORPUS=${TESSELO_CORPUS}
  TESSELO_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}
  TESSELO_CACHE=${TESSELO_CACHE}
  PYTHONPATH=${PROJECT_SOURCE_DIR}
  PYTHONDONTWRITEBYTECODE=1
  ASAN_OPTIONS=allocator_may_return_null=1
  ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
  UBSAN_OPTIONS=print_stacktrace=1)

if(WIN32)
  set(TESSELO_SANDBOX ${PROJECT_SOURCE_DIR}/scripts/in-wine)
  # In-wine starts the tests of x86 programs with the 32-bit loader, so that Wine's own programs
  # that they start by name are 32-bit too. The x64 programs that they need are the other preset's.
  set(x64_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  if(TESSELO_ARCHITECTURE STREQUAL "x86")
    set(x64_bin ${PROJECT_SOURCE_DIR}/build/win64/bin)
  endif()
  list(APPEND TESSELO_ENVIRONMENT TESSELO_ARCHITECTURE=${TESSELO_ARCHITECTURE}
       TESSELO_X64_BIN=${x64_bin})
endif()

# Makes the target `group` build the other targets.
function(_tesselo_group group)
  if(NOT TARGET ${group})
    add_custom_target(${group})
  endif()
  if(ARGN)
    add_dependencies(${group} ${ARGN})
  endif()
endfunction()

function(_tesselo_check name area)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "COMMAND;DEPENDS;ENVIRONMENT")
  _tesselo_group(area-${area} ${arg_DEPENDS})
  add_test(NAME ${name} COMMAND env ${TESSELO_ENVIRONMENT} ${arg_ENVIRONMENT} ${arg_COMMAND})
  set(labels ${area})
  list(GET arg_COMMAND 0 program)
  if(TESSELO_SANDBOX AND program STREQUAL TESSELO_SANDBOX)
    list(APPEND labels wine)  # It runs Windows programs.
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 600)
endfunction()

# Writes a script that runs the command in the tests' environment. The script's own arguments go
# at the end, or in place of an argument "@".
function(_tesselo_launcher path)
  if(NOT "@" IN_LIST ARGN)
    list(APPEND ARGN @)
  endif()
  string(JOIN "' '" command env ${TESSELO_ENVIRONMENT} ${ARGN})
  string(REPLACE "'@'" "\"$@\"" command "'${command}'")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/${path} CONTENT "#!/bin/sh\nexec ${command}\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# tesselo_test(NAME AREA area [SHARDS n] [WRAPPER file.py] <lists>)
# A GoogleTest program. SHARDS spreads its cases over n processes that run side by side.
# A WRAPPER sets up what the tests need; it is given the program's path, and runs it.
function(tesselo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "AREA;SHARDS;WRAPPER" "${TESSELO_TARGET_LISTS}")
  list(APPEND arg_LINK test_support deps::gtest_main)
  _tesselo_binary(${name})
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O1>)
  if(WIN32)
    _tesselo_manifest(${name})
  endif()

  set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(arg_WRAPPER)
    cmake_path(ABSOLUTE_PATH arg_WRAPPER)
    set(runner ${TESSELO_PYTHON} ${arg_WRAPPER})
  endif()
  set(check ${arg_AREA} DEPENDS ${name} COMMAND ${TESSELO_SANDBOX} ${runner} $<TARGET_FILE:${name}>)
  if(NOT arg_SHARDS)
    _tesselo_check(${name} ${check})
    return()
  endif()
  math(EXPR last "${arg_SHARDS} - 1")
  foreach(shard RANGE ${last})
    _tesselo_check(${name}.${shard} ${check}
      ENVIRONMENT GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${shard})
  endforeach()
endfunction()

# tesselo_script_test(NAME AREA area SCRIPT file.py [NO_WINE] [ARGUMENTS ...] [DEPENDS target...])
# A Python unittest script, for where another program's verdict is wanted. With NO_WINE it only
# inspects files, and runs where Windows programs cannot.
function(tesselo_script_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_WINE" "AREA;SCRIPT" "ARGUMENTS;DEPENDS")
  cmake_path(ABSOLUTE_PATH arg_SCRIPT)
  set(sandbox ${TESSELO_SANDBOX})
  if(arg_NO_WINE)
    set(sandbox "")
  endif()
  _tesselo_check(${name} ${arg_AREA} DEPENDS ${arg_DEPENDS}
    COMMAND ${sandbox} ${TESSELO_PYTHON} ${arg_SCRIPT} ${arg_ARGUMENTS})
endfunction()

# tesselo_fuzzer(NAME AREA area SEEDS folder... [CORPUS folder...] [OPTIONS -flag...] <lists>)
# A libFuzzer target of the asan preset, whose seeds are replayed with the tests. CORPUS names
# folders of the reference files, which are further seeds where they are present.
function(tesselo_fuzzer name)
  if(NOT TESSELO_PRESET STREQUAL "asan")
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "AREA" "SEEDS;CORPUS;OPTIONS;${TESSELO_TARGET_LISTS}")
  _tesselo_binary(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)

  foreach(folder IN LISTS arg_SEEDS)
    cmake_path(ABSOLUTE_PATH folder)
    list(APPEND seeds ${folder})
  endforeach()
  foreach(folder IN LISTS arg_CORPUS)
    if(EXISTS ${TESSELO_CORPUS}/${folder})
      list(APPEND seeds ${TESSELO_CORPUS}/${folder})
    endif()
  endforeach()
  set(fuzzer $<TARGET_FILE:${name}> -timeout=10 ${arg_OPTIONS})
  _tesselo_launcher(fuzz/run/${name} ${fuzzer} @ ${seeds})
  _tesselo_check(${name} ${arg_AREA} DEPENDS ${name} COMMAND ${fuzzer} -timeout=60 -runs=0 ${seeds})
endfunction()

# tesselo_benchmark(NAME AREA area (SCRIPT file.py [DEPENDS target...] | <lists>))
# A script or program for scripts/bench. The caller chooses its preset, native or win64.
function(tesselo_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "AREA;SCRIPT" "${TESSELO_TARGET_LISTS}")
  if(arg_SCRIPT)
    cmake_path(ABSOLUTE_PATH arg_SCRIPT)
    set(command ${TESSELO_PYTHON} ${arg_SCRIPT})
    _tesselo_group(bench-${arg_AREA} ${arg_DEPENDS})
  else()
    _tesselo_binary(${name})
    set(command $<TARGET_FILE:${name}>)
    _tesselo_group(bench-${arg_AREA} ${name})
  endif()
  _tesselo_launcher(bench/run/${arg_AREA}/${name} ${TESSELO_SANDBOX} ${command})
endfunction()

# tesselo_demo(NAME SCRIPT file.py [KEEP_PREFIX] DEPENDS target...)
# What `scripts/run NAME` runs. With KEEP_PREFIX, what one run installs is there for the next.
function(tesselo_demo name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "KEEP_PREFIX" "SCRIPT" "DEPENDS")
  cmake_path(ABSOLUTE_PATH arg_SCRIPT)
  if(arg_KEEP_PREFIX)
    set(prefix --prefix ${TESSELO_CACHE}/wine/demonstration)
  endif()
  _tesselo_group(demo-${name} ${arg_DEPENDS})
  _tesselo_launcher(demos/${name} ${TESSELO_SANDBOX} --show ${prefix} ${TESSELO_PYTHON} ${arg_SCRIPT})
endfunction()
