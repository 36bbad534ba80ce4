# The kinds of thing that are built. Checks.cmake has the kinds of thing that are run.

# Adds the folders that match the patterns and have build files.
function(tesselo_add_folders)
  foreach(pattern IN LISTS ARGN)
    file(GLOB build_files CONFIGURE_DEPENDS ${pattern}/CMakeLists.txt)
    foreach(build_file IN LISTS build_files)
      cmake_path(GET build_file PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# Every kind of target takes these lists. The WINDOWS_ and POSIX_ ones count on that side only.
set(TESSELO_TARGET_LISTS SOURCES WINDOWS_SOURCES POSIX_SOURCES LINK WINDOWS_LINK DEPENDS)

# Gives `target` the lists that the calling function has parsed with the prefix "arg".
function(_tesselo_fill target)
  if(WIN32)
    list(APPEND arg_SOURCES ${arg_WINDOWS_SOURCES})
    list(APPEND arg_LINK ${arg_WINDOWS_LINK})
  else()
    list(APPEND arg_SOURCES ${arg_POSIX_SOURCES})
  endif()
  target_sources(${target} PRIVATE ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC ${arg_LINK})
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
endfunction()

# tesselo_library(NAME <lists>): a static library.
function(tesselo_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "${TESSELO_TARGET_LISTS}")
  add_library(${name} STATIC)
  _tesselo_fill(${name})
endfunction()

# Adds a program, or with arg_DLL a library that exports arg_EXPORTS and nothing else.
function(_tesselo_binary name)
  if(arg_DLL)
    list(JOIN arg_EXPORTS " PRIVATE\n" exports)
    file(CONFIGURE OUTPUT ${name}.def CONTENT "EXPORTS\n${exports} PRIVATE\n")
    add_library(${name} MODULE ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
  elseif(arg_WINDOWED)
    add_executable(${name} WIN32)
  else()
    add_executable(${name})
  endif()
  if(WIN32 AND (arg_WINDOWED OR arg_WMAIN))
    target_link_options(${name} PRIVATE -municode)
  endif()
  _tesselo_fill(${name})
endfunction()

# Embeds arg_MANIFEST, or one that asks for themed controls and arg_EXECUTION_LEVEL.
function(_tesselo_manifest name)
  if(arg_MANIFEST)
    cmake_path(ABSOLUTE_PATH arg_MANIFEST OUTPUT_VARIABLE manifest)
  else()
    if(NOT arg_EXECUTION_LEVEL)
      set(arg_EXECUTION_LEVEL asInvoker)
    endif()
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/templates/manifest.xml.in ${manifest})
  endif()
  set(id CREATEPROCESS_MANIFEST_RESOURCE_ID)
  if(arg_DLL)
    set(id ISOLATIONAWARE_MANIFEST_RESOURCE_ID)
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_manifest.rc)
  file(CONFIGURE OUTPUT ${script} CONTENT "#include <winresrc.h>\n${id} RT_MANIFEST \"${manifest}\"\n")
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${name} PRIVATE ${script})
endfunction()

# tesselo_tool(NAME [WINDOWED | WMAIN | DLL EXPORTS name...] <lists>)
# A program or library that is never shipped. It starts at main(), with WMAIN at wmain() on Windows,
# and with WINDOWED at wWinMain().
function(tesselo_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWED;WMAIN;DLL" "" "EXPORTS;${TESSELO_TARGET_LISTS}")
  _tesselo_binary(${name})
  if(WIN32 AND NOT arg_DLL)
    _tesselo_manifest(${name})
  endif()
endfunction()

# tesselo_deliverable(NAME AREA area DESCRIPTION text (WINDOWED | DLL EXPORTS name...)
#                     [SHIPS_AS architecture...] [EXECUTION_LEVEL level | MANIFEST file]
#                     [RUNS_ELEVATED] <lists>)
# A shipped file. It gets a version resource and a manifest, and has its architecture, protections,
# imports and exports checked with the tests of its area. It is built for both architectures; those
# that it ships as (x86 unless said otherwise) are copied to dist/. A program that runs as
# administrator, as RUNS_ELEVATED or its execution level says, may import known DLLs only.
function(tesselo_deliverable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWED;DLL;RUNS_ELEVATED"
                        "AREA;DESCRIPTION;EXECUTION_LEVEL;MANIFEST"
                        "EXPORTS;SHIPS_AS;${TESSELO_TARGET_LISTS}")
  _tesselo_binary(${name})
  _tesselo_manifest(${name})
  target_link_options(${name} PRIVATE -s LINKER:--gc-sections)
  set_property(GLOBAL APPEND PROPERTY TESSELO_DELIVERABLES ${name})

  set(file_name ${name}.exe)
  set(file_type VFT_APP)
  if(arg_DLL)
    set(file_name ${name}.dll)
    set(file_type VFT_DLL)
  endif()
  string(REPLACE "." "," version_numbers ${TESSELO_PRODUCT_VERSION})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/templates/version.rc.in ${name}_version.rc)
  target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)

  if(NOT arg_SHIPS_AS)
    set(arg_SHIPS_AS x86)
  endif()
  if(TESSELO_ARCHITECTURE IN_LIST arg_SHIPS_AS)
    set(shipped ${TESSELO_DIST}/${TESSELO_ARCHITECTURE}/${file_name})
    add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${shipped}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${name}> ${shipped})
    add_dependencies(${name} notices)
  endif()
  set(elevated)
  if(arg_RUNS_ELEVATED OR arg_EXECUTION_LEVEL MATCHES "^(requireAdministrator|highestAvailable)$")
    set(elevated --elevated)
  endif()
  _tesselo_check(${name}_binary ${arg_AREA} DEPENDS ${name}
    COMMAND ${TESSELO_PYTHON} ${PROJECT_SOURCE_DIR}/tests/binaries/check_binary.py
            $<TARGET_FILE:${name}> ${TESSELO_ARCHITECTURE} ${elevated} ${arg_EXPORTS})
endfunction()

# tesselo_artwork(NAME SCRIPT file.py OUTPUTS file... USED_BY file.rc...)
# Runs `file.py FOLDER` to draw the outputs. The resource scripts name them "NAME/file".
function(tesselo_artwork name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT" "OUTPUTS;USED_BY")
  cmake_path(ABSOLUTE_PATH arg_SCRIPT)
  list(TRANSFORM arg_OUTPUTS PREPEND ${TESSELO_GENERATED}/${name}/)
  file(GLOB shared_code ${PROJECT_SOURCE_DIR}/art/*.py)
  file(MAKE_DIRECTORY ${TESSELO_GENERATED}/${name})
  add_custom_command(OUTPUT ${arg_OUTPUTS} DEPENDS ${arg_SCRIPT} ${shared_code}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}
            ${TESSELO_PYTHON} -B ${arg_SCRIPT} ${TESSELO_GENERATED}/${name}
    COMMENT "Drawing ${name}")
  set_property(SOURCE ${arg_USED_BY} APPEND PROPERTY OBJECT_DEPENDS ${arg_OUTPUTS})
endfunction()
