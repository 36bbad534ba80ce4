#pragma once

#include <cstdint>
#include <memory>

// The stream interfaces. Positions and sizes are 32-bit on every build. A stream belongs to one
// thread at a time and is let go with Release, which KW_StreamPtr does for its owner.

struct KW_StreamReleaser {
  void operator()(auto* stream) const { stream->Release(); }
};

template <class Stream>
using KW_StreamPtr = std::unique_ptr<Stream, KW_StreamReleaser>;

class IKW_StreamRead {
 public:
  virtual void Release() = 0;
  virtual bool IsAtEnd() = 0;
  virtual int32_t GetReadPosition() = 0;
  // Reads at the read position and returns the number of bytes; 0 where that is not supported.
  virtual int32_t ReadNext(void* buffer, int32_t size) = 0;

 protected:
  ~IKW_StreamRead() = default;
};

// Lends its data block by block. A block is valid until the next is fetched.
class IKW_BufferRead : public IKW_StreamRead {
 public:
  // False when no block is left.
  virtual bool FetchNextBlock(bool restart) = 0;
  virtual const uint8_t* GetBlockData() = 0;
  virtual int32_t GetBlockLength() = 0;
  // The position of the current block in the whole stream.
  virtual int32_t GetBlockStart() = 0;

 protected:
  ~IKW_BufferRead() = default;
};

class IKW_FileRead : public IKW_StreamRead {
 public:
  virtual int32_t GetLength() = 0;
  // True only when `size` is positive and every byte was read.
  virtual bool ReadAt(void* buffer, int32_t offset, int32_t size) = 0;

 protected:
  ~IKW_FileRead() = default;
};

class IKW_StreamWrite {
 public:
  virtual void Release() = 0;
  // Writes at the end.
  virtual bool Append(const void* data, int32_t size) = 0;

 protected:
  ~IKW_StreamWrite() = default;
};

class IKW_FileWrite : public IKW_StreamWrite {
 public:
  bool Append(const void* data, int32_t size) override { return WriteAt(data, GetLength(), size); }
  virtual int32_t GetLength() = 0;
  virtual bool Flush() = 0;
  // True only when `size` is positive and every byte was written. A gap before `offset` is zeroed.
  virtual bool WriteAt(const void* data, int32_t offset, int32_t size) = 0;

 protected:
  ~IKW_FileWrite() = default;
};

// Reads and writes share one position, which every access moves.
class IKW_FileStream : public IKW_FileRead, public IKW_FileWrite {
 public:
  void Release() override = 0;
  int32_t GetLength() override = 0;
  // Adds a reference, to be dropped with Release.
  virtual IKW_FileStream* AddRef() = 0;

 protected:
  ~IKW_FileStream() = default;
};

// Keeps its data in a single block or in chunks of one grow step each.
class IKW_MemoryStream : public IKW_FileStream {
 public:
  virtual bool IsSingleBlock() = 0;
  // Allocates ahead (single block) and sets the grow step; both are at least 4096.
  virtual void Reserve(int32_t initial_size, int32_t grow_step) = 0;
  // The first block, null when there is none.
  virtual uint8_t* GetData() = 0;
  // Single block only: `buffer` becomes the contents and, with `take_over`, the stream's to free.
  // The previous block is not freed: take it with GetData first.
  virtual void AttachData(uint8_t* buffer, int32_t size, bool take_over) = 0;
  // Single block only: the block becomes the caller's and the stream an empty chunked one.
  virtual void DetachData() = 0;

 protected:
  ~IKW_MemoryStream() = default;
};
