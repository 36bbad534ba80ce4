/*
 * The operators add their piece as raw bytes to the inherited binary buffer and return it, so a
 * chain runs on after a failed append and is checked once.
 */
#include "core/text_buffer.h"

#include "core/number_text.h"

CKW_ByteTextBuffer& CKW_ByteTextBuffer::operator<<(CKW_ByteStringView text) {
  Append(text.Bytes());
  return *this;
}

CKW_ByteTextBuffer& CKW_ByteTextBuffer::operator<<(char c) {
  AppendByte(static_cast<uint8_t>(c));
  return *this;
}

CKW_ByteTextBuffer& CKW_ByteTextBuffer::operator<<(int value) {
  char text[kNumberTextCapacity];
  // The returned length, not a terminator, decides how much of the array is appended.
  AppendBlock(text, KW_IntegerToText(kIntegerSigned, value, text));
  return *this;
}

CKW_ByteTextBuffer& CKW_ByteTextBuffer::operator<<(double value) {
  char text[kNumberTextCapacity];
  AppendBlock(text, KW_FloatToText(static_cast<float>(value), text));
  return *this;
}

bool CKW_ByteTextBuffer::CopyTo(CKW_AllocatorString& target) const {
  return target.AssignBytes(GetByteString(), GetAllocator()) == GetSize();
}

CKW_WideTextBuffer& CKW_WideTextBuffer::operator<<(CKW_WideStringView text) {
  Append(text.Bytes());
  return *this;
}

// The assignment is counted in units, so 6 bytes of text must give 3.
bool CKW_WideTextBuffer::CopyTo(CKW_AllocatorString& target) const {
  return target.AssignWide(GetWideString(), GetAllocator()) == GetWideString().GetLength();
}
