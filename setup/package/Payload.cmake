# Sets `package`, `transforms` (their folder) and `payload_files` to what Polyforge carries: the files
# that the product settings name, or else a small package of the deliverables and transforms for it.
set(package ${TESSELO_SETUP_PACKAGE})
set(transforms ${TESSELO_SETUP_TRANSFORMS})
set(identity ${TESSELO_PRODUCT_CODE} ${TESSELO_PRODUCT_VERSION} ${TESSELO_UPGRADE_CODE})

# The 64-bit file manager loads no 32-bit extension, so the x86 package needs the other preset's.
set(x64_extension ${TESSELO_DIST}/x64/ZerbinaShellExtension.dll)
if(TESSELO_ARCHITECTURE STREQUAL "x86")
  add_custom_target(x64_deliverables BYPRODUCTS ${x64_extension}
    COMMAND ${CMAKE_COMMAND} -E env TESSELO_CACHE=${TESSELO_CACHE}
            ${PROJECT_SOURCE_DIR}/scripts/build win64 ZerbinaShellExtension Sieveset
    COMMENT "Building what ships as x64" VERBATIM)
endif()

if(NOT package)
  set(package ${TESSELO_GENERATED}/payload/Setup.msi)
  get_property(deliverables GLOBAL PROPERTY TESSELO_DELIVERABLES)
  list(REMOVE_ITEM deliverables ZerbinaShellExtension)
  list(TRANSFORM deliverables REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE files)
  list(APPEND files ${x64_extension} ${TESSELO_NOTICES})
  add_custom_command(OUTPUT ${package}
    DEPENDS ${files} ${CMAKE_CURRENT_LIST_DIR}/make_package.py
    COMMAND ${TESSELO_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/make_package.py ${package}
            ${TESSELO_PRODUCT_NAME} ${TESSELO_MAKER} ${identity} ${files}
    COMMENT "Making the installer package" VERBATIM)
endif()

if(NOT transforms)
  set(transforms ${TESSELO_GENERATED}/payload/Transforms)
endif()
set(transform_files de es fr zh-hk it ja ko nl pt ru zh-tw zh)
list(TRANSFORM transform_files REPLACE "(.+)" "${transforms}/\\1.mst")

if(NOT TESSELO_SETUP_TRANSFORMS)
  add_custom_command(OUTPUT ${transform_files}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_transforms.py ${CMAKE_CURRENT_LIST_DIR}/compound_file.py
    COMMAND ${TESSELO_PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/make_transforms.py ${transforms} ${identity}
    COMMENT "Making the language transforms" VERBATIM)
endif()

set(payload_files ${package} ${transform_files})
