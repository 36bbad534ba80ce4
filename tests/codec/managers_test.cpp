/*
 * Checks that the module managers and the JBIG2 allocator give back all they take, with an
 * allocation probe counting live blocks, and that one failure does not spread.
 */
#include "codec/jbig2/jbig2_allocator.h"
#include "codec/pdf_module_manager.h"
#include "tests/codec/codec_test.h"
#include "tests/support/allocation_probe.h"

namespace test {
namespace {

TEST(ModuleManager, AFailedModuleLeavesTheOthers) {
  AllocationProbe probe;
  // The failed allocation costs the fax module alone, and Destroy must cope with the gap it
  // leaves.
  probe.FailAt(2);
  auto modules = CCodec_ModuleManager::Create();
  ASSERT_TRUE(modules);
  EXPECT_FALSE(modules->fax_module());
  EXPECT_TRUE(modules->basic_module() && modules->flate_module());
  CCodec_ModuleManager::Destroy(std::move(modules));
  CCodec_ModuleManager::Destroy(nullptr);
  EXPECT_EQ(probe.LiveBlocks(), 0u);
}

TEST(PdfModuleManager, LivesFromCreateToDestroyAndFreesWhatIsAttached) {
  AllocationProbe probe;
  EXPECT_FALSE(CPDF_ModuleManager::Get());
  CPDF_ModuleManager::Create();
  ASSERT_TRUE(CPDF_ModuleManager::Get());
  // The probe's address serves merely as a key. The callback has to free the block during Destroy,
  // or it would count as live below.
  CPDF_ModuleManager::Get()->attached_data.AddData(&probe, KW_Alloc(1, 1),
                                                   [](void* data) { KW_Free(data); });
  CPDF_ModuleManager::Destroy();
  CPDF_ModuleManager::Destroy();
  EXPECT_FALSE(CPDF_ModuleManager::Get());
  EXPECT_EQ(probe.LiveBlocks(), 0u);
}

TEST(Jbig2Allocator, RefusesProductsThatWouldWrap) {
  CPDF_Jbig2Interface module;
  // The product is 0x100010000, which 32 bits would wrap to 0x10000, a far smaller block than the
  // caller counts on. In the AllocArray3 calls the first product still fits and the second one
  // wraps.
  EXPECT_FALSE(module.AllocArray(0x10001, 0x10000));
  EXPECT_FALSE(module.AllocArray(5, 0));
  EXPECT_FALSE(module.AllocArray3(2, 0x8001, 0x10000));
  EXPECT_FALSE(module.AllocArray3(1, 0x10001, 0x10000));

  AllocationProbe probe;
  void* block = module.AllocArray3(2, 3, 5);
  EXPECT_EQ(probe.LiveBytes(), 30u);
  module.Free(module.Realloc(block, 100));
  EXPECT_EQ(probe.LiveBlocks(), 0u);
}

}  // namespace
}  // namespace test
