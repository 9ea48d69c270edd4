// The .spr file's header and pixels checked against the bytes given.
#include "formats/sprite_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dos_files.h"

namespace quilbo {
namespace {

// Checks sprite bytes in both directions: a block built here goes through spriteFileBytes and back
// through readSpriteHeader, then hand-written byte lists probe when the reader refuses. Both tests
// rest on one layout, four header bytes followed by one byte a pixel.
std::vector<uint8_t> imageBlock(uint16_t width, uint16_t height) {
  // Each dimension is stored less one, low byte first, so a width of 62 becomes 61, 0.
  std::vector<uint8_t> block{uint8_t((width - 1) & 0xFF), uint8_t((width - 1) >> 8),
                             uint8_t((height - 1) & 0xFF), uint8_t((height - 1) >> 8)};
  // Steps of 7 pass through all 256 byte values before repeating, so a shifted or dropped pixel
  // shows.
  for (uint32_t i = 0; i < uint32_t(width) * height; ++i) block.push_back(uint8_t(i * 7 + 1));
  return block;
}

TEST(SpriteFileTest, SavedBytesAreHeaderPixelsAndZeroFillerToTheImageSize) {
  struct Case {
    uint16_t width, height;
    size_t fileSize;
  };
  // Each size is 6 plus the height times the width rounded up to a multiple of 8: 13x1 gives 6 +
  // 16 = 22.
  for (Case c : {Case{13, 1, 22}, Case{62, 39, 2502}, Case{1, 1, 14}, Case{8, 2, 22}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(spriteFileSize(c.width, c.height), c.fileSize);
    const std::vector<uint8_t> block = imageBlock(c.width, c.height);
    const std::vector<uint8_t> file = spriteFileBytes(block.data());
    // Must stop the test on a mismatch, since std::equal below reads block.size() bytes from the
    // file.
    ASSERT_EQ(file.size(), c.fileSize);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), file.begin()));
    for (size_t i = block.size(); i < file.size(); ++i) EXPECT_EQ(file[i], 0) << i;

    SpriteHeader header;
    ASSERT_EQ(readSpriteHeader(file, header), dos::kOk);
    EXPECT_EQ(header.width(), c.width);
    EXPECT_EQ(header.height(), c.height);
  }
}

TEST(SpriteFileTest, BytesThatDoNotHoldEveryClaimedPixelAreRefused) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint8_t code;
    uint32_t width, height;
  };
  const Case cases[] = {
      {{}, dos::kReadError, 0, 0},
      {{0, 0, 0}, dos::kReadError, 0, 0},
      {{1, 0, 1, 0, 9, 9, 9}, dos::kReadError, 0, 0},  // 2x2 claims 4 pixels, 3 present
      {{1, 0, 1, 0, 9, 9, 9, 9}, dos::kOk, 2, 2},
      {{0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, dos::kOk, 1, 1},  // filler is ignored
      {{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4},
       dos::kReadError,
       0,
       0},  // 65536x65536 wraps in 32 bits
      {{0xFF, 0xFF, 0, 0, 1}, dos::kReadError, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.bytes.size());
    // No accepted case stores 7, so a header left unfilled shows too.
    SpriteHeader header{7, 7};
    ASSERT_EQ(readSpriteHeader(c.bytes, header), c.code);
    if (c.code == dos::kOk) {
      EXPECT_EQ(header.width(), c.width);
      EXPECT_EQ(header.height(), c.height);
    } else {
      EXPECT_EQ(header.widthM1, 7);  // a refusal leaves the caller's header alone
      EXPECT_EQ(header.heightM1, 7);
    }
  }
}

}  // namespace
}  // namespace quilbo
