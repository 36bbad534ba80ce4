// Valid documents that between them use every feature of the format.
#pragma once

#include <map>
#include <string>

#include "testbed/jbig2_encoder/document.h"

namespace test {

// By name.
const std::map<std::string, jbig2_encoder::Document>& Jbig2Samples();

}  // namespace test
