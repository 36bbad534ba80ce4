/*
 * Checks the byte and wide core strings both at random and by fixed cases. Mirrored applies one
 * edit to a core string and to a std::basic_string, and the random test then compares all its
 * strings after each step, so an edit that leaks into a copy sharing the same block shows at once.
 * The fixed cases pin down block sharing, lent buffers, searching and behaviour when allocation
 * fails. Where live blocks are counted, the probe is made first and the strings sit in an inner
 * scope, so that they are gone before the count is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/allocator_string.h"
#include "core/wide_string.h"
#include "tests/core/private_heap.h"

namespace {

using namespace std::string_view_literals;

static_assert(sizeof(CKW_ByteString) == sizeof(void*) && sizeof(CKW_WideString) == sizeof(void*));

// Does each edit to a core string and, plainly, to a standard one.
template <class String>
struct Mirrored {
  using Char = typename String::StdView::value_type;

  // Brings a position into 0 to the model's current length, so -2 becomes 0 and INT32_MAX becomes
  // the length. It reads the model, so it has to run before the model is changed.
  int Clamp(int index) const { return std::clamp(index, 0, static_cast<int>(model.size())); }

  // The other string may be this very object, because the caller draws both at random;
  // self-assignment and self-append are therefore covered too.
  void Edit(int operation, int index, int count, Char c, const Mirrored& other) {
    const int size = static_cast<int>(model.size());
    // If c is 0 the set reads as empty, and both sides then trim nothing.
    const Char set[] = {c, 'a', 0};
    switch (operation) {
      case 0:
        *this = other;
        break;
      case 1:
        text += other.text;
        model += other.model;
        break;
      case 2:
        model.insert(Clamp(index), 1, c);
        EXPECT_EQ(text.Insert(index, c), size + 1);
        break;
      case 3:
        // A negative count deletes nothing. Without the max it would turn into a huge unsigned
        // length and erase the rest of the model.
        model.erase(Clamp(index), std::max(count, 0));
        EXPECT_EQ(text.Delete(index, count), static_cast<int>(model.size()));
        break;
      case 4:
        EXPECT_EQ(text.Remove(c), static_cast<int>(std::erase(model, c)));
        break;
      case 5:
        text.SetAt(index, c);
        if (index >= 0 && index < size) model[index] = c;
        break;
      case 6:
        text = text.Mid(index, count);
        model = model.substr(Clamp(index), std::max(count, 0));
        break;
      case 7:
        text = text.Right(count);
        model = model.substr(size - Clamp(count));
        break;
      case 8:
        text = text.Left(count);
        model.resize(Clamp(count));
        break;
      case 9:
        text.MakeLower();
        // B is the only capital the random test feeds in, so replacing it lowers the whole model.
        std::ranges::replace(model, 'B', 'b');
        break;
      case 10:
        text.TrimLeft(set);
        model.erase(0, model.find_first_not_of(set));
        break;
      case 11:
        text.TrimRight(set);
        // If every unit is in the set, npos + 1 wraps to 0 and the whole model is erased.
        model.erase(model.find_last_not_of(set) + 1);
        break;
      case 12:
        // The view points into the string's own block, so the assignment must not give up that
        // block before it has copied from it.
        text = text.View().substr(Clamp(index));
        model.erase(0, Clamp(index));
        break;
      case 13:
        // The buffer keeps the old content. The new length is passed explicitly because the text
        // or c may hold a 0, at which a measured length would stop short.
        text.GetBuffer(size + 9)[size] = c;
        text.ReleaseBuffer(size + 1);
        model += c;
        break;
      // Operations 14 to 19 land here, so 6 of 20 edits append and make up for those that shorten.
      default:
        text += c;
        model += c;
    }
  }

  String text;
  std::basic_string<Char> model;
};

template <class String>
class AnyString : public testing::Test {};
using StringKinds = testing::Types<CKW_ByteString, CKW_WideString>;
TYPED_TEST_SUITE(AnyString, StringKinds);

TYPED_TEST(AnyString, EditsLikeAStandardStringAndNeverDisturbsACopy) {
  const test::AllocationProbe probe;
  std::mt19937 random(1);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const auto position = [&] {
    // In 19 of 20 draws the position is from -2 to 13, just around the ends of short strings;
    // otherwise it is one of the two extremes, where careless index arithmetic would overflow.
    return below(20) ? below(16) - 2 : below(2) ? INT32_MAX : INT32_MIN;
  };
  {
    Mirrored<TypeParam> strings[3];
    for (int step = 0; step < 20000; ++step) {
      const int operation = below(20);
      const char c = "aBc\0"[below(4)];
      strings[below(3)].Edit(operation, position(), position(), c, strings[below(3)]);
      for (const auto& [text, model] : strings) {
        ASSERT_TRUE(text == model) << "operation " << operation << " at step " << step;
        ASSERT_EQ(text.c_str()[model.size()], 0);
        ASSERT_EQ(text.GetStringData() == nullptr, model.empty());
        // A failed search gives npos, which becomes -1 as an int, the value the core string
        // reports.
        ASSERT_EQ(text.ReverseFind(c), static_cast<int>(model.rfind(c)));
        ASSERT_EQ(text.Find(c, 2), static_cast<int>(model.find(c, 2)));
      }
    }
  }
  EXPECT_EQ(probe.LiveBlocks(), 0u);
}

TEST(String, SharesItsBlockUnlessTheCountIsNegative) {
  const test::AllocationProbe probe;
  {
    CKW_ByteString text("abc");
    CKW_ByteString copy = text.Right(10);
    copy = text;
    EXPECT_EQ(copy.GetStringData(), text.GetStringData());
    // Two holders, even if Right had already handed back this block: assignment has to drop the
    // old reference as it takes the new one.
    EXPECT_EQ(text.GetStringData()->references, 2);

    copy.Empty();
    KW_StringData* const unshared = text.GetStringData();
    // A negative count marks a block that must not be shared. The copy was emptied first, so text
    // is its only holder when the count is overwritten by hand.
    unshared->references = -1;
    copy = text;
    EXPECT_NE(copy.GetStringData(), unshared);
    EXPECT_NE(CKW_ByteString(text).GetStringData(), unshared);
    text = CKW_ByteString("xyz").View();
    text.SetAt(0, 'X');
    EXPECT_EQ(text.View(), "Xyz");
    text = copy;
    EXPECT_EQ(text.View(), "abc");
    // Each new value had three characters and fitted, so all were written into the same block and
    // none replaced it.
    EXPECT_EQ(text.GetStringData(), unshared);
  }
  EXPECT_EQ(probe.LiveBlocks(), 0u);
}

TEST(String, TakesNoMoreThanItIsToldTo) {
  constexpr KW_WChar kUnterminated[] = {'a', 'b', 'c'};
  constexpr uint8_t kBytes[] = {'a', 0, 'b'};
  EXPECT_TRUE(CKW_WideString::FromText(kUnterminated, 3) == KW_TEXT("abc"));
  EXPECT_TRUE(CKW_WideString::FromText(KW_TEXT("ab"), 9) == KW_TEXT("ab"));
  EXPECT_TRUE(CKW_WideString::FromText(KW_TEXT("ab"), -1) == KW_TEXT("ab"));
  EXPECT_EQ(CKW_ByteString(kBytes, 3).View(), "a\0b"sv);
  for (const CKW_ByteString& empty : {CKW_ByteString(kBytes, -1), CKW_ByteString(nullptr, -1),
                                      CKW_ByteString("a", 0), CKW_ByteString("", "")}) {
    EXPECT_EQ(empty.GetStringData(), nullptr);
  }
}

TEST(String, LendsABufferThatCannotBeOverrun) {
  CKW_ByteString text;
  EXPECT_EQ(text.GetBuffer(0), nullptr);
  EXPECT_EQ(text.GetBuffer(kMaxSize), nullptr);
  std::fill_n(text.GetBuffer(3), 3, 'x');
  // The claimed length is cut to what the block can hold, here 3.
  text.ReleaseBuffer(99);
  EXPECT_EQ(text.View(), "xxx");

  const CKW_ByteString copy = text;
  // The block is shared with copy, so text gets its own with the old characters in it; the release
  // then measures up to the first 0.
  text.GetBuffer(1)[1] = '\0';
  text.ReleaseBuffer();
  EXPECT_EQ(text.View(), "x");
  EXPECT_EQ(copy.View(), "xxx");
}

TEST(String, ReusesAPrivateBlockThatHasRoom) {
  const CKW_ByteString source("abcd");
  CKW_ByteString text;
  // Two units from index 3 would pass the end of the four. From index 1 they give "bc", and the
  // last argument adds room for three more, just enough for "xyz".
  EXPECT_FALSE(source.AllocCopy(text, 2, 3, 0));
  ASSERT_TRUE(source.AllocCopy(text, 2, 1, 3));
  const KW_StringData* block = text.GetStringData();
  EXPECT_EQ((text += "xyz").View(), "bcxyz");
  EXPECT_TRUE(text.AllocBeforeWrite(5));
  EXPECT_EQ(text.GetStringData(), block);

  const CKW_ByteString copy = text;
  EXPECT_TRUE(text.AllocBeforeWrite(5));
  EXPECT_NE(text.GetStringData(), block);
  EXPECT_EQ(copy.View(), "bcxyz");
}

TEST(String, SearchesAndCompares) {
  const CKW_ByteString bytes("aaab");
  EXPECT_EQ(bytes.Find("aab"), 1);
  for (const int start : {-1, 2, 4, 5}) EXPECT_EQ(bytes.Find("aab", start), -1);
  EXPECT_EQ(bytes.Find(""), -1);
  EXPECT_EQ(bytes.Compare("aaabc"), -1);
  // Bytes compare as unsigned, so 0xE9 ranks above 'a'.
  EXPECT_EQ(bytes.Compare("\xE9"), -1);
  EXPECT_EQ(bytes.Compare("Z"), 1);
  EXPECT_EQ(CKW_ByteString().Compare(""), 0);
  EXPECT_TRUE(bytes.EqualNoCase("aAAB"));
  EXPECT_FALSE(CKW_ByteString("\xC9").EqualNoCase("\xE9"));

  const CKW_WideString wide = CKW_WideString(KW_TEXT("a")) + KW_TEXT("Bc");
  EXPECT_EQ(wide.Find(KW_TEXT("Bc")), 1);
  EXPECT_EQ(wide.Find(KW_TEXT(""), 2), 2);
  for (const int start : {-1, 4}) EXPECT_EQ(wide.Find(KW_TEXT(""), start), -1);
  EXPECT_EQ(CKW_WideString().Find(KW_TEXT("")), -1);
  EXPECT_EQ(wide.CompareNoCase(KW_TEXT("AbC")), 0);
  // Letters are folded to lower case: 'b' is above '_', while 'B' would be below it.
  EXPECT_EQ(wide.CompareNoCase(KW_TEXT("a_")), 1);
  EXPECT_EQ(wide.CompareNoCase(KW_TEXT("abcd")), -1);
  EXPECT_EQ(CKW_WideString().CompareNoCase(nullptr), 0);
}

TEST(String, IsEmptiedByAFailedAssignmentAndUnchangedByAFailedEdit) {
  const CKW_ByteString original("aBc");
  CKW_ByteString text = original;
  test::AllocationProbe probe;
  probe.FailAt(0, test::AllocationProbe::Failure::kFromThenOn);
  text += "d";
  // The block is shared with original, so even a change of one character needs an allocation,
  // which fails.
  text.SetAt(0, 'x');
  text.MakeLower();
  EXPECT_EQ(text.Insert(0, 'x'), 0);
  EXPECT_EQ(text.Delete(0, 1), 3);
  EXPECT_EQ(text.Remove('a'), 0);
  EXPECT_EQ(text.GetBuffer(1), nullptr);
  EXPECT_EQ(text.View(), "aBc");
  text = "x";
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(original.GetStringData()->references, 1);
}

TEST(AllocatorString, LivesInItsAllocator) {
  test::PrivateHeap heap;
  CKW_AllocatorString text;
  EXPECT_EQ(text.AssignWide(KW_TEXT("xa b \t"), &heap), 6);
  EXPECT_EQ(text.AssignWide(text.AsWide().View().substr(1), &heap), 5);
  text.TrimRight(KW_TEXT("\t "));
  // Built from a bare pointer, this view ends at the terminator, so it also shows that trimming
  // wrote a new one.
  EXPECT_TRUE(CKW_WideStringView(text.AsWide().data()) == KW_TEXT("a b"));
  text.Release(&heap);
}

}  // namespace
