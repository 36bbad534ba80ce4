/*
 * Holds the process's manager in a file-local pointer, which these functions use without a lock.
 */
#include "codec/pdf_module_manager.h"

namespace {

std::unique_ptr<CPDF_ModuleManager> instance;

}  // namespace

// The new manager is built before the old one is deleted.
void CPDF_ModuleManager::Create() { instance.reset(new CPDF_ModuleManager); }

CPDF_ModuleManager* CPDF_ModuleManager::Get() { return instance.get(); }

void CPDF_ModuleManager::Destroy() { instance.reset(); }
