// The editor's interface under its short names, which already say where they belong.
#pragma once

#include "plugins/host/language.h"
#include "plugins/host/operations.h"
#include "plugins/host/owned.h"
#include "plugins/host/pdf_objects.h"
#include "plugins/host/strings.h"

namespace summary {

using namespace host;

}  // namespace summary
