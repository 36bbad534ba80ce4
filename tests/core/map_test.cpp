#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "core/compact_string_map.h"
#include "core/hash_map.h"
#include "tests/core/private_heap.h"

namespace {

using testing::ElementsAre;

void* Pointer(uintptr_t value) { return reinterpret_cast<void*>(value); }

// Empty, short and long keys, with zeros in them.
std::string KeyNumber(int n) { return std::string(n, '\0') + (n > 0 ? std::to_string(n) : ""); }

std::vector<void*> Values(const CKW_CompactStringMap& map) {
  std::vector<void*> values;
  for (KW_Position at = map.GetStartPosition(); at;) values.push_back(map.GetNextValue(at));
  return values;
}

TEST(PtrMap, IteratesInBucketOrderWithTheNewestOfABucketFirst) {
  test::PrivateHeap heap;
  CKW_PtrMap map(2, &heap);
  void* key = nullptr;
  void* value = nullptr;
  KW_Position at = kBeforeFirstPosition;
  map.GetNextAssoc(at, key, value);
  EXPECT_EQ(at, 0);
  EXPECT_FALSE(map.Lookup(nullptr, value));

  for (const uintptr_t n : {0x100, 0x10, 0x120, 0x0, 0x10}) *map[Pointer(n)] = Pointer(n + 1);
  EXPECT_EQ(map.GetCount(), 4);
  EXPECT_EQ(heap.LiveBlocks(), 3u) << "the table and two pool blocks";
  std::vector<void*> values;
  for (at = map.GetStartPosition(); at; values.push_back(value)) map.GetNextAssoc(at, key, value);
  EXPECT_THAT(values, ElementsAre(Pointer(0x1), Pointer(0x121), Pointer(0x11), Pointer(0x101)));

  map.RemoveAll();
  EXPECT_EQ(heap.LiveBlocks(), 0u);
  EXPECT_EQ(*map[Pointer(0x10)], nullptr);
}

TEST(ByteStringMap, HashesBytesAsUnsigned) {
  uint32_t bucket = 0;
  CKW_ByteStringMap map;
  map.GetAssocAt("ab", bucket);
  EXPECT_EQ(bucket, 3299u % 17);
  map.InitHashTable(1000, false);
  map.GetAssocAt("\xFF", bucket);
  EXPECT_EQ(bucket, 255u);
}

TEST(ByteStringMap, HoldsExactlyTheKeysThatItAccepted) {
  test::ForEachAllocationFailure([](const test::AllocationProbe& probe) {
    CKW_ByteStringMap map(4);
    std::map<std::string, void*> model;
    for (int n = 0; n < 30; ++n) {
      if (n == 20) map.InitHashTable(5);
      if (void** slot = map[KeyNumber(n)]) *slot = model[KeyNumber(n)] = Pointer(n);
    }
    EXPECT_TRUE(probe.HasFailed() || model.size() == 30);

    std::map<std::string, void*> seen;
    CKW_ByteString key;
    void* value = nullptr;
    for (KW_Position at = map.GetStartPosition(); at;) {
      map.GetNextAssoc(at, key, value);
      EXPECT_TRUE(map.Lookup(key, seen[key.ToStdString()]));
    }
    EXPECT_EQ(seen, model);
    EXPECT_EQ(map.GetCount(), static_cast<int32_t>(model.size()));
  });
}

TEST(CompactStringMap, SkipsAndReusesFreeEntries) {
  test::PrivateHeap heap;
  CKW_CompactStringMap map(&heap);
  EXPECT_EQ(map.GetStartPosition(), 0);
  for (const int n : {1, 2, 30, 40}) map.SetAt(KeyNumber(n), Pointer(n));
  map.RemoveKey(KeyNumber(1));
  map.RemoveKey(KeyNumber(30));
  EXPECT_EQ(map.GetStartPosition(), 2);
  EXPECT_THAT(Values(map), ElementsAre(Pointer(2), Pointer(40)));

  map.SetAt(KeyNumber(50), Pointer(50));
  map.SetAt(KeyNumber(40), Pointer(41));
  EXPECT_THAT(Values(map), ElementsAre(Pointer(50), Pointer(2), Pointer(41)));
}

TEST(CompactStringMap, HoldsExactlyTheKeysThatItAccepted) {
  test::ForEachAllocationFailure([](const test::AllocationProbe&) {
    CKW_CompactStringMap map;
    std::vector<void*> accepted;
    for (int n = 0; n < 30; ++n) {
      if (map.SetAt(KeyNumber(n), Pointer(n))) accepted.push_back(Pointer(n));
    }
    std::vector<void*> found;
    for (int n = 0; n < 30; ++n) {
      if (void* value; map.Lookup(KeyNumber(n), value)) found.push_back(value);
    }
    EXPECT_EQ(found, accepted);
    EXPECT_EQ(Values(map), accepted);
  });
}

}  // namespace
