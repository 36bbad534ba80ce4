#include "updater/step_messages.h"

#include <cstring>

#include "core/byte_order.h"

namespace updater {

MessageWriter& MessageWriter::Add(uint32_t number) {
  for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(number >> shift);
  return *this;
}

MessageWriter& MessageWriter::Add(std::wstring_view text) {
  Add(static_cast<uint32_t>(text.size()));
  for (const wchar_t unit : text) {
    bytes_ += static_cast<char>(unit & 0xFF);
    bytes_ += static_cast<char>((unit >> 8) & 0xFF);
  }
  return *this;
}

MessageWriter& MessageWriter::AddBytes(std::span<const std::byte> bytes) {
  Add(static_cast<uint32_t>(bytes.size()));
  bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return *this;
}

MessageReader::MessageReader(std::string_view message) : rest_(message) {
  if (const std::optional<uint32_t> kind = Number()) kind_ = static_cast<StepMessage>(*kind);
}

std::optional<std::string_view> MessageReader::Take(size_t size) {
  if (failed_ || size > rest_.size()) {
    failed_ = true;
    return std::nullopt;
  }
  const std::string_view taken = rest_.substr(0, size);
  rest_.remove_prefix(size);
  return taken;
}

std::optional<uint32_t> MessageReader::Number() {
  const std::optional<std::string_view> bytes = Take(sizeof(uint32_t));
  if (!bytes) return std::nullopt;
  return LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(bytes->data()));
}

std::optional<bool> MessageReader::Flag() {
  const std::optional<uint32_t> number = Number();
  if (!number || *number > 1) {
    failed_ = true;
    return std::nullopt;
  }
  return *number == 1;
}

std::optional<std::wstring> MessageReader::Text(size_t longest) {
  const std::optional<uint32_t> length = Number();
  if (!length || *length > longest) {
    failed_ = true;
    return std::nullopt;
  }
  const std::optional<std::string_view> bytes = Take(size_t{*length} * 2);
  if (!bytes) return std::nullopt;
  std::wstring text(*length, L'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<wchar_t>(
        LoadLittleEndian<uint16_t>(reinterpret_cast<const uint8_t*>(bytes->data() + 2 * i)));
  }
  return text;
}

std::optional<std::string_view> MessageReader::Bytes() {
  const std::optional<uint32_t> length = Number();
  return length ? Take(*length) : std::nullopt;
}

}  // namespace updater
