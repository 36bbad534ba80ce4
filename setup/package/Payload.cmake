# Sets `package`, `transforms` (their folder) and `payload_files` to what Polyforge carries: the files
# that the product settings name, or else a small package of the deliverables and transforms for it.
set(package ${TESSELO_SETUP_PACKAGE})
set(transforms ${TESSELO_SETUP_TRANSFORMS})
set(identity ${TESSELO_PRODUCT_CODE} ${TESSELO_PRODUCT_VERSION} ${TESSELO_UPGRADE_CODE})

if(NOT package)
  set(package ${TESSELO_GENERATED}/payload/Setup.msi)
  get_property(deliverables GLOBAL PROPERTY TESSELO_DELIVERABLES)
  list(TRANSFORM deliverables REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE files)
  add_custom_command(OUTPUT ${package}
    DEPENDS ${deliverables} ${CMAKE_CURRENT_LIST_DIR}/make_package.py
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
