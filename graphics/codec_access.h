#pragma once

class CCodec_ModuleManager;
class ICodec_IccModule;

// The part of the graphics module through which pixel code reaches the application's codecs. The
// process has at most one at a time, in force from its construction to its destruction.
class CodecAccess {
 public:
  CodecAccess();
  CodecAccess(const CodecAccess&) = delete;
  CodecAccess& operator=(const CodecAccess&) = delete;
  ~CodecAccess();

  // Set and owned by the application; null means that the engine has no codecs.
  CCodec_ModuleManager* codec_modules = nullptr;
};

// Null without a graphics module, without codecs, or when those lack the ICC module.
ICodec_IccModule* CurrentIccModule();
