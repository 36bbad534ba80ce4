#include "graphics/codec_access.h"

#include "codec/module_manager.h"

namespace {

CodecAccess* current_access = nullptr;

}  // namespace

CodecAccess::CodecAccess() { current_access = this; }

CodecAccess::~CodecAccess() {
  if (current_access == this) current_access = nullptr;
}

ICodec_IccModule* CurrentIccModule() {
  if (!current_access || !current_access->codec_modules) return nullptr;
  return current_access->codec_modules->icc_module();
}
