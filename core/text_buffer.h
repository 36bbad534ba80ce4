#pragma once

#include "core/allocator_string.h"
#include "core/binary_buffer.h"

// Builds byte text piece by piece; ask HasFailed at the end.
class CKW_ByteTextBuffer : public CKW_BinaryBuffer {
 public:
  using CKW_BinaryBuffer::CKW_BinaryBuffer;

  CKW_ByteTextBuffer& operator<<(CKW_ByteStringView text);
  CKW_ByteTextBuffer& operator<<(char c);
  CKW_ByteTextBuffer& operator<<(int value);
  // Appends the KW_FloatToText text of the value as a float.
  CKW_ByteTextBuffer& operator<<(double value);

  // Copies through the buffer's allocator; false when memory runs out.
  bool CopyTo(CKW_AllocatorString& target) const;
};

// Builds UTF-16 text. GetSize still counts bytes.
class CKW_WideTextBuffer : public CKW_BinaryBuffer {
 public:
  using CKW_BinaryBuffer::CKW_BinaryBuffer;

  bool AppendChar(KW_WChar unit) { return AppendBlock(&unit, sizeof unit); }
  CKW_WideTextBuffer& operator<<(CKW_WideStringView text);

  CKW_WideStringView GetWideString() const {
    return {reinterpret_cast<const KW_WChar*>(GetBuffer()), GetSize() / 2};
  }
  bool CopyTo(CKW_AllocatorString& target) const;
};
