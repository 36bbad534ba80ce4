// The engine keeps names and caches in standard containers, whose failures must stay inside it.
#include <cstdlib>
#include <new>

#include "graphics/postscript/ps_generator.h"
#include "tests/devices/engine.h"

namespace {

constexpr int kUnlimited = -1;

// Kept per thread, so a limit set by the test does not starve other threads.
thread_local int g_allocations_left = kUnlimited;

// Lets the standard heap grant a number of requests and no more, for as long as it lives.
struct HeapLimit {
  explicit HeapLimit(int allocations) { g_allocations_left = allocations; }
  ~HeapLimit() { g_allocations_left = kUnlimited; }

  // Also true when the last permitted request was exactly enough; the caller then just tries again
  // with one more.
  bool IsReached() const { return g_allocations_left == 0; }
};

struct NoOutput final : IKW_PSOutput {
  void WriteText(std::string_view) override {}
};

using ExhaustedHeap = EngineTest;

TEST_F(ExhaustedHeap, MakesOperationsFailWithoutThrowing) {
  const std::string file = test::ReadBytes(TestFont("plain.ttf"));
  const FontRequest request{"AFamilyWithALongName-BoldItalic"};
  const CKW_StrokeState dashed{.dashes = {3, 2}};
  const Path line{Move(0, 0), Line(9, 9)};
  const GlyphPosition glyphs[] = {{40}, {41}};
  const CKW_FontInstance font{BuiltinFace(kTimesFont)};

  // Each round grants one allocation more than the last, so every request in turn becomes the
  // first to fail. The loop ends with the first round that has some left over.
  for (int granted = 0;; ++granted) {
    CKW_FontManager manager(KW_GetGraphicsModule()->engine_lock());
    FontData data;
    ASSERT_TRUE(data.Assign(AsBytes(file)));
    CKW_SubstituteFont substitute;
    CKW_FaceCacheMap caches;
    NoOutput output;
    CKW_PSGenerator generator;
    generator.Init(output, 3, 100, 100, false);

    // Set only after the objects above are built, so their allocations are not counted.
    const HeapLimit limit(granted);
    // Braced initialisers run in order, so the face is added before it is looked up.
    const bool succeeded[] = {
        manager.AddNamedFace(request.name, 400, false, std::move(data), 0) != nullptr,
        manager.FindNamedFace(request.name, 400, false) != nullptr,
        manager.mapper().ChooseSubstituteFont(request, substitute) != nullptr,
        generator.FillAndStrokePath(line, nullptr, &dashed, 0, kPureRed, kFillNone, {}),
        generator.DrawGlyphs(glyphs, font, &caches, nullptr, 12, kPureRed, {})};
    // Results are not judged in a starved round; getting here without an exception is the test.
    if (limit.IsReached()) continue;
    EXPECT_GT(granted, 10);
    EXPECT_EQ(std::ranges::count(succeeded, false), 0);
    break;
  }
}

}  // namespace

// Replaces the global operator for the whole program. The unlimited value is not 0, so it passes
// the test below and is never counted down.
[[gnu::noinline]] void* operator new(size_t size) {
  void* const block = g_allocations_left != 0 ? std::malloc(size) : nullptr;
  if (!block) throw std::bad_alloc();
  if (g_allocations_left != kUnlimited) --g_allocations_left;
  return block;
}

// The replaced operator new takes its memory from malloc, so both forms of delete must return it
// with free.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }
