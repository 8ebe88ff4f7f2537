// The SDL device's failures and the lifetime of its images: a picture that cannot be made
// is reported (no image), and images outliving the device are detached, not left dangling.
#include <gtest/gtest.h>

#include "platform/sdl_device.h"

namespace {

std::unique_ptr<SdlDevice> headless_device() {
  DeviceOptions o;
  o.headless = true;
  o.width = 16;
  o.height = 16;
  std::string err;
  auto d = SdlDevice::create(o, &err);
  EXPECT_TRUE(d) << err;
  return d;
}

}  // namespace

TEST(SdlDeviceFailures, APictureThatCannotBeMadeIsNoImage) {
  auto d = headless_device();
  ASSERT_TRUE(d);
  struct Case {
    int w, h;
  };
  // Empty, and far larger than any texture the game makes (refused before any memory is
  // taken for it).
  for (const Case c : {Case{0, 8}, Case{8, 0}, Case{-3, 4}, Case{1 << 30, 1}, Case{4, kMaxImageSide + 1}}) {
    auto img = d->create_image(c.w, c.h, nullptr, 0, 0);
    EXPECT_FALSE(img) << c.w << " x " << c.h;
    EXPECT_NE(d->error().find("texture"), std::string::npos) << d->error();
  }
  const uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  auto ok = d->create_image(2, 2, px, 1, 1);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->pattern_count(), 4);
}

TEST(SdlDeviceFailures, ImagesOutlivingTheDeviceAreDetached) {
  auto d = headless_device();
  ASSERT_TRUE(d);
  const uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  auto img = d->create_image(2, 2, px, 0, 0);
  ASSERT_TRUE(img);
  auto* sdl = static_cast<SdlImage*>(img.get());
  EXPECT_TRUE(sdl->attached());
  EXPECT_TRUE(sdl->ok());
  d.reset();  // the device goes first
  EXPECT_FALSE(sdl->attached());
  EXPECT_FALSE(sdl->ok());
  // The pixels stay usable; uploading them reaches no device.
  uint32_t* p = img->lock();
  p[0] = 0xFF123456u;
  img->unlock();
  EXPECT_EQ(img->pixels()[0], 0xFF123456u);
  img.reset();  // and the image goes without touching the freed device
}
