#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/file_stream.h"
#include "core/memory_stream.h"
#include "tests/core/private_heap.h"
#include "tests/support/places.h"

namespace {

std::string Contents(IKW_FileRead& stream) {
  std::string bytes(stream.GetLength(), '?');
  EXPECT_TRUE(bytes.empty() || stream.ReadAt(bytes.data(), 0, stream.GetLength()));
  return bytes;
}

// Writes at random places, also past the end, and mirrors what the stream accepts.
std::string WriteAtRandom(IKW_FileStream& stream) {
  std::mt19937 random(2);
  std::string model;
  for (char filler = 'a'; filler <= 'z'; ++filler) {
    const auto offset = static_cast<int32_t>(random() % (model.size() + 6000));
    std::string data(random() % 9000 + 1, filler);
    for (size_t i = 0; i < data.size(); i += 7) data[i] = static_cast<char>(i);
    const auto size = static_cast<int32_t>(data.size());
    if (!stream.WriteAt(data.data(), offset, size)) continue;
    EXPECT_EQ(stream.GetReadPosition(), offset + size);
    model.resize(std::max<size_t>(model.size(), offset + size));
    model.replace(offset, size, data);
  }
  return model;
}

// What every kind of stream does, starting empty.
void ExpectStreamBehaviour(IKW_FileStream& stream) {
  EXPECT_TRUE(stream.IsAtEnd());
  const std::string model = WriteAtRandom(stream) + "tail";
  ASSERT_TRUE(stream.Append("tail", 4));
  ASSERT_GT(model.size(), 20000u);
  const auto length = static_cast<int32_t>(model.size());

  char buffer[9] = "unread";
  for (const auto& [offset, size] : {std::pair{-1, 2}, {0, 0}, {2, -1}, {kMaxSize, 2}}) {
    EXPECT_FALSE(stream.ReadAt(buffer, offset, size));
    EXPECT_FALSE(stream.WriteAt(buffer, offset, size));
  }
  EXPECT_FALSE(stream.ReadAt(buffer, length - 2, 5));
  EXPECT_STREQ(buffer, "unread");
  EXPECT_TRUE(Contents(stream) == model);

  ASSERT_TRUE(stream.ReadAt(buffer, length - 4, 1));
  EXPECT_FALSE(stream.IsAtEnd());
  EXPECT_EQ(std::string_view(buffer, stream.ReadNext(buffer, 8)), "ail");
  EXPECT_EQ(stream.ReadNext(buffer, 8), 0);
  EXPECT_TRUE(stream.IsAtEnd());
  EXPECT_TRUE(stream.Flush());
}

TEST(MemoryStream, BehavesAlikeInOneBlockAndInChunks) {
  for (const bool single_block : {true, false}) {
    test::PrivateHeap heap;
    auto stream = NewMemoryStream(single_block, &heap);
    stream->Reserve(100, 10);
    EXPECT_EQ(stream->IsSingleBlock(), single_block);
    EXPECT_EQ(stream->GetData() != nullptr, single_block);
    const KW_StreamPtr<IKW_FileStream> second(stream->AddRef());
    stream.reset();
    ExpectStreamBehaviour(*second);
  }
}

TEST(MemoryStream, WritesAllOrNothing) {
  for (const bool single_block : {true, false}) {
    test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
      const auto stream = NewMemoryStream(single_block);
      if (!stream) return;
      stream->Reserve(0, 4096);
      const std::string model = WriteAtRandom(*stream);
      stream->Reserve(0, 5000);
      EXPECT_TRUE(Contents(*stream) == model);
    });
  }
}

TEST(MemoryStream, LeavesABorrowedBufferWhenItOutgrowsIt) {
  test::ForEachAllocationFailure([](const test::AllocationProbe&) {
    uint8_t borrowed[] = {'a', 'b'};
    const auto stream = NewMemoryStream(borrowed, 2, false);
    if (!stream) return;
    EXPECT_TRUE(stream->WriteAt("A", 0, 1));
    const bool grew = stream->WriteAt("BC", 1, 2);
    EXPECT_EQ(Contents(*stream), grew ? "ABC" : "Ab");
    EXPECT_EQ(std::string(borrowed, borrowed + 2), "Ab");
  });
}

TEST(MemoryStream, WritesFromItsOwnMemory) {
  const auto stream = NewMemoryStream(true);
  stream->Reserve(4096, 4096);
  std::string model(4096, '\0');
  for (size_t i = 0; i < model.size(); ++i) model[i] = static_cast<char>('a' + i % 23);
  ASSERT_TRUE(stream->WriteAt(model.data(), 0, 4096));

  // The block must grow, and moves.
  ASSERT_TRUE(stream->WriteAt(stream->GetData(), 4096, 4096));
  model += model;
  EXPECT_TRUE(Contents(*stream) == model);

  // Overlapping on either side.
  ASSERT_TRUE(stream->WriteAt(stream->GetData(), 3, 100));
  model.replace(3, 100, model.substr(0, 100));
  ASSERT_TRUE(stream->WriteAt(stream->GetData() + 50, 10, 100));
  model.replace(10, 100, model.substr(50, 100));
  EXPECT_TRUE(Contents(*stream) == model);

  // In chunks, overlapping into the next chunk.
  const auto chunked = NewMemoryStream(false);
  chunked->Reserve(0, 4096);
  ASSERT_TRUE(chunked->WriteAt(model.data(), 0, 4096));
  ASSERT_TRUE(chunked->WriteAt(chunked->GetData(), 100, 4000));
  model.replace(100, 4000, model.substr(0, 4000));
  EXPECT_TRUE(Contents(*chunked) == model.substr(0, 4100));
}

TEST(MemoryStream, PassesItsBlockOn) {
  test::AllocationProbe probe;
  auto first = NewMemoryStream(true);
  ASSERT_TRUE(first->WriteAt("x", 70000, 1));
  EXPECT_EQ(probe.LiveBytes(), sizeof(CKW_MemoryStream) + 131072);
  uint8_t* const block = first->GetData();
  first->DetachData();
  EXPECT_FALSE(first->IsSingleBlock());
  first->AttachData(block, 70001, true);
  EXPECT_EQ(first->GetData(), nullptr);
  EXPECT_TRUE(first->Append("new", 3));
  EXPECT_EQ(Contents(*first), "new");
  first.reset();

  EXPECT_EQ(Contents(*NewMemoryStream(block, 70001, true)).back(), 'x');
  EXPECT_EQ(probe.LiveBlocks(), 0u);
}

class FileStream : public testing::Test {
 protected:
  const test::ScratchFolder folder_;
  const std::filesystem::path file_ = folder_ / "file.bin";
  const std::string path_ = file_.string();
};

TEST_F(FileStream, BehavesLikeTheOthersUnderAWideName) {
  const std::filesystem::path file = folder_ / u"日本.bin";
  const std::u16string name = file.u16string();
  const auto stream = OpenFileStream(KW_StdWString(name.begin(), name.end()), kFileOpenOrCreate);
  ASSERT_TRUE(stream);
  ExpectStreamBehaviour(*stream);
  EXPECT_TRUE(test::ReadBytes(file) == Contents(*stream));
}

TEST_F(FileStream, OpensAsItsModeSays) {
  EXPECT_FALSE(OpenFileForReading(path_));
  EXPECT_FALSE(OpenFileForReading(folder_.path().string()));
  test::WriteBytes(file_, "old");
  EXPECT_FALSE(OpenFileForWriting(path_ + '\0' + ".txt"));

  const auto reader = OpenFileStream(path_, kFileReadOnly | kFileTruncate);
  ASSERT_TRUE(reader);
  EXPECT_FALSE(reader->Append("x", 1));
  EXPECT_TRUE(OpenFileStream(path_, kFileOpenOrCreate)->Append("er", 2));
  EXPECT_EQ(Contents(*reader), "older");
  EXPECT_TRUE(OpenFileForWriting(path_)->Append("n", 1));
  EXPECT_EQ(Contents(*reader), "n");
}

TEST_F(FileStream, RefusesAFileThatItsPositionsCannotReach) {
  const auto file = NewPlatformFileAccess();
  ASSERT_TRUE(file->Open(path_, kFileOpenOrCreate));
  EXPECT_FALSE(file->Open(path_, kFileOpenOrCreate));
  ASSERT_TRUE(file->SetLength(kMaxSize));
  file->Close();
  EXPECT_EQ(file->GetPointer(), -1);
  EXPECT_EQ(file->GetLength(), 0);
  EXPECT_FALSE(file->Flush());
  EXPECT_FALSE(OpenFileStream(path_, kFileOpenOrCreate)->Append("x", 1));

  constexpr std::streamoff kOversized = std::streamoff{kMaxSize} + 1;
  std::ofstream(file_, std::ios::app | std::ios::binary) << 'x';
  for (const uint32_t mode : {kFileOpenOrCreate, kFileReadOnly, kFileTruncate}) {
    EXPECT_FALSE(OpenFileStream(path_, mode));
  }
  EXPECT_EQ(std::ifstream(file_, std::ios::ate | std::ios::binary).tellg(), kOversized);
}

TEST_F(FileStream, TruncatesNothingWhenMemoryRunsOut) {
  test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
    test::WriteBytes(file_, "old");
    const bool opened = OpenFileForWriting(path_) != nullptr;
    EXPECT_EQ(test::ReadBytes(file_), opened ? "" : "old");
  });
}

}  // namespace
