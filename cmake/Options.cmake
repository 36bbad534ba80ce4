# Compiler and linker options for all of our own code.
if(NOT DEFINED TESSELO_PRESET)
  message(FATAL_ERROR "Configure with one of the presets, or simply run scripts/build.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_COMPILER_LAUNCHER ccache)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Debian's modules belong to Debian's interpreter, which need not be the first on the path.
set(TESSELO_PYTHON /usr/bin/python3)
set(TESSELO_GENERATED ${PROJECT_BINARY_DIR}/generated)

include_directories(${PROJECT_SOURCE_DIR} ${TESSELO_GENERATED})
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wshadow;-Werror;-Wno-missing-field-initializers>"
  "$<$<COMPILE_LANGUAGE:CXX>:-ffp-contract=off>")

if(TESSELO_PRESET STREQUAL "asan")
  add_compile_options(-O1 -fsanitize=undefined -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=undefined)
else()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-O2>)
endif()

# The kernel runs i686 programs directly where it can, as most x86-64 kernels do; QEMU elsewhere.
if(TESSELO_PRESET STREQUAL "native32")
  execute_process(COMMAND bash -c "source scripts/lib/common.sh && runs_x86"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(CMAKE_CROSSCOMPILING_EMULATOR "")
  endif()
endif()

if(WIN32)
  enable_language(RC)
  string(APPEND CMAKE_RC_FLAGS " -c 65001")
  # The resource compiler's preprocessor lists what a script includes, so that Ninja rebuilds the
  # script when a string table or header that it includes changes.
  string(JOIN " " CMAKE_DEPFILE_FLAGS_RC --preprocessor-arg=-MD --preprocessor-arg=-MT
    "--preprocessor-arg=<DEP_TARGET>" --preprocessor-arg=-MF "--preprocessor-arg=<DEP_FILE>")
  set(CMAKE_SHARED_MODULE_PREFIX "")
  add_compile_definitions(UNICODE _UNICODE NOMINMAX WINVER=0x0601 _WIN32_WINNT=0x0601)
  add_link_options(LINKER:--dynamicbase,--nxcompat,--no-insert-timestamp)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TESSELO_ARCHITECTURE x64)
    add_link_options(LINKER:--high-entropy-va)
  else()
    set(TESSELO_ARCHITECTURE x86)
    # Windows keeps the stack aligned to four bytes only, which is too little for SSE2 spills.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-mincoming-stack-boundary=2>)
    add_link_options(LINKER:--kill-at,--enable-stdcall-fixup)
  endif()
  set(TESSELO_DIST ${PROJECT_SOURCE_DIR}/dist)
  set(TESSELO_NOTICES ${TESSELO_DIST}/${TESSELO_ARCHITECTURE}/ThirdPartyNotices.txt)
else()
  add_link_options(-pthread)
endif()
