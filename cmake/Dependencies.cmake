# The third-party libraries that scripts/dependencies has built, as the targets deps::NAME.
set(TESSELO_CACHE "$ENV{TESSELO_CACHE}" CACHE PATH "Where scripts/dependencies keeps its work")
set(TESSELO_DEPENDENCIES ${TESSELO_CACHE}/${TESSELO_PRESET})
if(NOT EXISTS ${TESSELO_DEPENDENCIES}/built)
  message(FATAL_ERROR "The third-party libraries are missing: run scripts/build ${TESSELO_PRESET}.")
endif()

function(tesselo_dependency name archive)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "HEADERS" "LINK;DEFINITIONS")
  add_library(deps::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(deps::${name} PROPERTIES
    IMPORTED_LOCATION ${TESSELO_DEPENDENCIES}/lib/lib${archive}.a
    INTERFACE_INCLUDE_DIRECTORIES ${TESSELO_DEPENDENCIES}/include/${arg_HEADERS}
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINITIONS}"
    INTERFACE_LINK_LIBRARIES "${arg_LINK}")
endfunction()

tesselo_dependency(zlib z)
tesselo_dependency(png png16 LINK deps::zlib)
tesselo_dependency(jpeg jpeg)
tesselo_dependency(tiff tiff LINK deps::jpeg deps::zlib)
tesselo_dependency(lcms lcms2 DEFINITIONS CMS_NO_REGISTER_KEYWORD)
tesselo_dependency(freetype freetype HEADERS freetype2 LINK deps::zlib)
tesselo_dependency(openjpeg openjp2 HEADERS openjpeg-2.5 DEFINITIONS OPJ_STATIC)
tesselo_dependency(lzma lzmasdk)

# For tests and stand-ins only.
tesselo_dependency(gtest gtest)
tesselo_dependency(gmock gmock LINK deps::gtest)
tesselo_dependency(gtest_main gmock_main LINK deps::gmock)
tesselo_dependency(qpdf qpdf LINK deps::jpeg deps::zlib DEFINITIONS POINTERHOLDER_TRANSITION=4)
