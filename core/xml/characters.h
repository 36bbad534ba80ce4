/*
 * Classifies input bytes through a table built at compile time, so that a predicate is one lookup
 * and a bit test. Classes overlap: '5' is a digit and a name character but cannot start a name.
 */
#pragma once

#include <array>
#include <cstdint>

// The classes of input bytes. Bytes of UTF-8 sequences count as letters, and 0xFE and 0xFF, which
// never occur in UTF-8, as white space.
enum XML_ByteClass : uint8_t {
  kXmlSpace = 0x01,
  kXmlLetter = 0x02,
  kXmlDigit = 0x04,
  kXmlNameStart = 0x08,
  kXmlNameChar = 0x10,
};

// ':' starts a name but does not continue one, so that a run of name characters stops there and
// the reader can split the name.
inline constexpr std::array<uint8_t, 256> kXmlByteClasses = [] {
  constexpr uint8_t kAnyLetter = kXmlLetter | kXmlNameStart | kXmlNameChar;
  constexpr struct {
    int first, last;
    uint8_t classes;
  } kRanges[] = {
      {0x00, 0x20, kXmlSpace},   {'-', '.', kXmlNameChar}, {'0', '9', kXmlDigit | kXmlNameChar},
      {':', ':', kXmlNameStart}, {'A', 'Z', kAnyLetter},   {'_', '_', kXmlNameStart | kXmlNameChar},
      {'a', 'z', kAnyLetter},    {0x80, 0xFD, kAnyLetter}, {0xFE, 0xFF, kXmlSpace},
  };
  std::array<uint8_t, 256> table{};
  for (const auto& range : kRanges) {
    // An int counter can pass 0xFF; a uint8_t would wrap to 0 and loop forever.
    for (int byte = range.first; byte <= range.last; ++byte) table[byte] = range.classes;
  }
  return table;
}();

constexpr bool XML_IsSpace(uint8_t byte) { return kXmlByteClasses[byte] & kXmlSpace; }
constexpr bool XML_IsLetter(uint8_t byte) { return kXmlByteClasses[byte] & kXmlLetter; }
constexpr bool XML_IsDigit(uint8_t byte) { return kXmlByteClasses[byte] & kXmlDigit; }
constexpr bool XML_IsNameStart(uint8_t byte) { return kXmlByteClasses[byte] & kXmlNameStart; }
constexpr bool XML_IsNameChar(uint8_t byte) { return kXmlByteClasses[byte] & kXmlNameChar; }
