// The scene redraw's working memory belongs to the surface: a frame after a huge one gives the
// huge one's memory back, and destroying the surface gives back the rest. Measured as the bytes
// the allocator has handed out (mallinfo2), so this runs only without a sanitizer's allocator.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelSprite.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// mallinfo2 is glibc's; elsewhere (Windows) the test skips.
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
#define KEL_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KEL_OWN_ALLOCATOR 0
#endif
#endif
#ifndef KEL_OWN_ALLOCATOR
#define KEL_OWN_ALLOCATOR 1
#endif

namespace {

// Bytes the allocator has handed out, from its arenas and as mapped blocks.
std::size_t BytesInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

// Bytes handed out beyond `base`, negative when fewer.
long long BytesBeyond(std::size_t base) { return static_cast<long long>(BytesInUse()) - static_cast<long long>(base); }

TEST(SceneMemory, AHugeFrameLeavesNothingBehind) {
  if (!KEL_OWN_ALLOCATOR) GTEST_SKIP() << "needs glibc's own allocator (not a sanitizer's)";
  CKelSprite many, few;  // kindless: listed and walked like any sprite, never drawn
  many.SetNewRect(1, 1, 4, 4, 0, 0);
  few.SetNewRect(2, 2, 4, 4, 0, 0);
  const std::size_t before = BytesInUse();
  long long huge = 0;
  {
    CKelGraphics surface;
    ASSERT_TRUE(surface.Init(16, 16));
    // A host-written list of 100,000 entries: the redraw's arrays grow to its size.
    surface.spriteList.assign(100000, &many);
    surface.InitSprite();
    for (int i = 0; i < 4; ++i) surface.AddSprite(&many);
    surface.DrawSprite();
    huge = BytesBeyond(before);
    ASSERT_GT(huge, 100000LL * 40);
    surface.InitSprite();
    surface.AddSprite(&few);  // `many` is not added again: all 100,000 entries leave
    surface.DrawSprite();
    ASSERT_EQ(std::vector<CKelSprite*>{&few}, surface.spriteList);
    EXPECT_LT(BytesBeyond(before), huge / 20) << "after a small frame";
  }
  EXPECT_LT(BytesBeyond(before), huge / 100) << "after the surface is gone";
}

}  // namespace
