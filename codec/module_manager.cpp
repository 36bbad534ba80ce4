/*
 * Creates the manager with `new`, since std::make_unique cannot reach its private constructor.
 */
#include "codec/module_manager.h"

std::unique_ptr<CCodec_ModuleManager> CCodec_ModuleManager::Create() {
  return std::unique_ptr<CCodec_ModuleManager>(new CCodec_ModuleManager);
}
