#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "core/object.h"
#include "core/owned_memory.h"

// Encoders for PostScript's RunLengthDecode and ASCII85Decode filters. A result is a whole stream
// with its end-of-data marker; there is none when memory runs out.
class ICodec_BasicModule : public CKW_Object {
 public:
  virtual ~ICodec_BasicModule() = default;

  virtual std::optional<KW_Buffer<uint8_t>> EncodeRunLength(std::span<const uint8_t> source) = 0;
  virtual std::optional<KW_Buffer<uint8_t>> EncodeAscii85(std::span<const uint8_t> source) = 0;
};

std::unique_ptr<ICodec_BasicModule> NewBasicModule();
