// What the updater and its elevated step say to each other. A message is its kind followed by
// fields: 32-bit numbers, and counted runs of bytes or UTF-16 units, all little-endian. The step
// takes everything that it reads as coming from someone who may lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace updater {

// No message is longer, so that a reader never holds more than this for one.
inline constexpr uint32_t kLongestStepMessage = 1 << 20;
// The package travels in pieces of at most this size.
inline constexpr uint32_t kLongestPackagePiece = 256 << 10;

enum class StepMessage : uint32_t {
  // To the step. Install, with no fields (what the administrator approved is on the step's command
  // line, see step_protocol.h), then the package as kPackagePiece messages of at most
  // kLongestPackagePiece bytes, the last of them
  // empty.
  kInstall = 1,
  kPackagePiece = 2,
  // Asks for the partner's offer check, with no fields.
  kOfferCheck = 3,
  // Answers kMayStart: 1 to go on, 0 to abandon the installation.
  kAnswer = 4,

  // From the step.
  // The package was unpacked: the unpacker's result (ExtractResult).
  kUnpacked = 10,
  // The package is refused: the name of the file that broke the rule, or empty for the package.
  kRefused = 11,
  // Before each entry: 1 when the editor must be closed first, else 0. Waits for kAnswer.
  kMayStart = 12,
  // An entry has ended: 1 when it was started, its exit code, and the installation result that
  // the exit code stands for.
  kEntryEnded = 13,
  // Everything has run and the step's folder is cleaned up: 1 when the job was done.
  kFinished = 14,
};

class MessageWriter {
 public:
  explicit MessageWriter(StepMessage kind) { Add(static_cast<uint32_t>(kind)); }

  MessageWriter& Add(uint32_t number);
  MessageWriter& Add(bool flag) { return Add(uint32_t{flag}); }
  MessageWriter& Add(std::wstring_view text);
  MessageWriter& AddBytes(std::span<const std::byte> bytes);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads the fields in the order they were written. A field that is missing or cut off gives
// nothing, and so does every field after it.
class MessageReader {
 public:
  explicit MessageReader(std::string_view message);
  // The reader keeps a view of the message, which must outlive it.
  explicit MessageReader(const std::string&&) = delete;

  // Nothing for a message too short to have a kind.
  std::optional<StepMessage> kind() const { return kind_; }
  std::optional<uint32_t> Number();
  std::optional<bool> Flag();
  // Nothing for a text of more than `longest` units.
  std::optional<std::wstring> Text(size_t longest);
  std::optional<std::string_view> Bytes();
  // True when every field has been read, and read whole.
  bool AtEnd() const { return !failed_ && rest_.empty(); }

 private:
  std::optional<std::string_view> Take(size_t size);

  std::string_view rest_;
  bool failed_ = false;
  std::optional<StepMessage> kind_;
};

}  // namespace updater
