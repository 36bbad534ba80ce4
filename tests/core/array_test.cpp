/*
 * Checks the growth, zeroing and refusals of the array containers, the cleanup done by the
 * attached data list, and the addressing of the chunked array. Private heaps are declared before
 * the containers that use them and so outlive them, while probes count or fail requests. Refused
 * calls are followed by a look at the contents, which must be as they were.
 */
#include "core/array.h"

#include <gmock/gmock.h>

#include <vector>

#include "core/attached_data.h"
#include "core/checked_math.h"
#include "core/chunked_array.h"
#include "tests/core/private_heap.h"

namespace {

using testing::ElementsAre;

std::vector<int> Contents(const CKW_Array<int>& array) { return {array.begin(), array.end()}; }

TEST(Array, GrowsByAnEighthWithinLimits) {
  constexpr struct {
    int32_t size, grow_by, capacity;
  } kCases[] = {{40, 0, 45}, {10, 0, 14}, {20000, 0, 21024}, {10, 100, 110}};
  for (const auto& [size, grow_by, capacity] : kCases) {
    CKW_PtrArray array;
    ASSERT_TRUE(array.SetSize(size, grow_by));
    ASSERT_TRUE(array.Add(&array));
    EXPECT_EQ(array.GetCapacity(), capacity);
    EXPECT_EQ(array[size], &array);
  }
}

TEST(Array, ZeroesWhatItOpens) {
  test::PrivateHeap heap;
  CKW_Array<int> array(&heap);
  for (const int value : {1, 2, 3, 4}) array.Add(value);
  EXPECT_TRUE(array.RemoveAt(1, 2));
  // Index 3 lies past the two elements left, so slot 2 is opened as well and the size becomes 5.
  // Slots 2 and 3 held 3 and 4 earlier, so the zeros there had to be written.
  void* const opened = array.InsertSpaceAt(3, 2);
  EXPECT_EQ(opened, array.GetDataPtr(3));
  EXPECT_THAT(Contents(array), ElementsAre(1, 4, 0, 0, 0));
  array.InsertSpaceAt(0, 1);
  array.InsertAt(2, 9);
  EXPECT_THAT(Contents(array), ElementsAre(0, 1, 9, 4, 0, 0, 0));
}

TEST(Array, RefusesImpossibleRequestsAndChangesNothing) {
  CKW_Array<int> array;
  for (const int value : {1, 2, 3, 4}) array.Add(value);
  for (const auto& [index, count] : {std::pair{-1, 1}, {0, 0}, {2, kMaxSize}, {kMaxSize, 1}}) {
    EXPECT_FALSE(array.RemoveAt(index, count));
    EXPECT_EQ(array.InsertSpaceAt(index, count), nullptr);
  }
  // Elements 2 to 4 would reach one past the end. An insertion of this shape would be valid, so
  // the case stands outside the loop.
  EXPECT_FALSE(array.RemoveAt(2, 3));
  EXPECT_EQ(array.GetDataPtr(-1), nullptr);
  EXPECT_EQ(array.GetDataPtr(4), nullptr);
  EXPECT_FALSE(CKW_ArrayBase(0).SetSize(1));

  test::AllocationProbe probe;
  probe.FailAt(0);
  EXPECT_FALSE(array.SetSize(-1));
  // At 4 bytes each this is 4 bytes over 0x10000000 and is refused before memory is requested. One
  // element fewer is allowed, makes one request and fails there.
  EXPECT_FALSE(array.SetSize(0x04000001));
  EXPECT_EQ(probe.Requests(), 0u);
  EXPECT_FALSE(array.SetSize(0x04000000));
  EXPECT_EQ(probe.Requests(), 1u);
  EXPECT_THAT(Contents(array), ElementsAre(1, 2, 3, 4));
}

TEST(AttachedDataList, FreesEachEntryInItsOwnWayAndInOrder) {
  struct Object : CKW_AttachedObject {
    explicit Object(std::string& target) : log(target) {}
    ~Object() override { log += "object "; }
    std::string& log;
  };
  // Writes through its argument, so calling it for the entry with null data would crash. That
  // entry and the one without a callback must add nothing to the log.
  const auto note = [](void* log) { *static_cast<std::string*>(log) += "data "; };
  std::string log;
  {
    CKW_AttachedDataList list;
    list.AddData(&list, &log, note);
    list.AddData(&list, &log, nullptr);
    list.AddData(&list, nullptr, note);
    // The list owns the object and deletes it when the block ends; log is declared outside the
    // block and is still there to be written.
    list.AddObject(&list, new Object(log));
  }
  EXPECT_EQ(log, "data object ");
}

TEST(ChunkedArray, FindsUnitsThroughItsIndexTree) {
  test::PrivateHeap heap;
  // With 8 units to a chunk, 5000 units need 625 chunks, more than the 512 that three index levels
  // of 8 can reach.
  CKW_ChunkedArray array(sizeof(int), 8, 8, &heap);
  std::vector<void*> units;
  while (units.size() < 5000) units.push_back(array.Add());
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(array.GetAt(i), units[i]);
    // Writing 1 and expecting the old value 0 catches memory that was not cleared and units that
    // overlap.
    ASSERT_EQ(std::exchange(*static_cast<int*>(units[i]), 1), 0) << "dirty or shared";
  }
  // Unit 96 is the first of chunk 12, as 12 * 8 = 96, and its address sits in slot 12 % 8 = 4.
  EXPECT_EQ(array.GetChunk(12)[4], units[96]);
  EXPECT_EQ(array.GetAt(-1), nullptr);
  EXPECT_EQ(array.GetAt(5000), nullptr);
}

TEST(ChunkedArray, CarriesOnAfterAFailure) {
  test::ForEachAllocationFailure([](const test::AllocationProbe&) {
    CKW_ChunkedArray array(sizeof(int), 2, 2);
    for (int attempt = 0; attempt < 40; ++attempt) {
      // The size already counts the new unit, so unit i holds i + 1. A failed call must not take
      // up an index, or the values checked below would shift.
      if (void* unit = array.Add()) *static_cast<int*>(unit) = array.GetSize();
    }
    for (int i = 0; i < array.GetSize(); ++i) ASSERT_EQ(*static_cast<int*>(array.GetAt(i)), i + 1);
  });
}

}  // namespace
