// PCX pictures decoded and encoded, from files written byte by byte.
#include "formats/pcx_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dos_files.h"

namespace quilbo {
namespace {

// PCX files written by hand, byte by byte, so that the decoder is not checked against the
// program's own encoder.
struct PcxFixture {
  uint8_t manufacturer = 10, encoding = 1, bitsPerPixel = 8, planes = 1;
  uint16_t xmin = 0, ymin = 0, xmax = 319, ymax = 199, bytesPerLine = 320;
  std::vector<uint8_t> data;
  bool withPalette = true;

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> file;
    file.reserve(128 + data.size() + 769);
    file.resize(128);
    file[0] = manufacturer;
    file[1] = 5;
    file[2] = encoding;
    file[3] = bitsPerPixel;
    auto put16 = [&](size_t at, uint16_t v) {
      file[at] = uint8_t(v & 0xFF);
      file[at + 1] = uint8_t(v >> 8);
    };
    put16(4, xmin);
    put16(6, ymin);
    put16(8, xmax);
    put16(10, ymax);
    file[65] = planes;
    put16(66, bytesPerLine);
    file.insert(file.end(), data.begin(), data.end());
    if (withPalette) {
      file.push_back(0x0C);
      for (int i = 0; i < 768; ++i) file.push_back(uint8_t(255 - i % 256));
    }
    return file;
  }

  // Appends `lines` lines of one colour, each as runs that end at the line's end.
  void addPlainLines(int lines, uint8_t colour) {
    for (int line = 0; line < lines; ++line) {
      for (int left = bytesPerLine; left > 0; left -= 63) {
        data.push_back(uint8_t(192 + std::min(left, 63)));
        data.push_back(colour);
      }
    }
  }
};

uint8_t at(const PcxPicture& picture, int x, int y) {
  return picture.pixels[y * 320 + x];
}

TEST(PcxPictureTest, RunsCrossLineEndsAndByte192IsOnePixel) {
  PcxFixture fixture;
  fixture.data.assign(2 * 315, 5);  // 315 single pixels of colour 5
  fixture.data.resize(315);
  fixture.data.insert(fixture.data.end(),
                      {192 + 10, 7});                   // a run from x 315 of row 0 to x 4 of row 1
  fixture.data.push_back(192);                          // one pixel of colour 192 at (5,1)
  fixture.data.insert(fixture.data.end(), {193, 192});  // and another through a run of one
  PcxPicture picture;
  ASSERT_EQ(decodePcxPicture(fixture.bytes(), picture), dos::kOk);
  ASSERT_EQ(picture.pixels.size(), 64000u);
  EXPECT_EQ(picture.decodedPixels, 327u);
  EXPECT_EQ(at(picture, 314, 0), 5);
  for (int x = 315; x < 320; ++x) EXPECT_EQ(at(picture, x, 0), 7);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(at(picture, x, 1), 7);
  EXPECT_EQ(at(picture, 5, 1), 192);
  EXPECT_EQ(at(picture, 6, 1), 192);
  EXPECT_EQ(at(picture, 7, 1), 0);  // never reached
  ASSERT_TRUE(picture.hasPalette);
  EXPECT_EQ(picture.palette[0], 255);
  EXPECT_EQ(picture.palette[767], 0);
}

TEST(PcxPictureTest, PaddingBytesOfEachLineAreDropped) {
  PcxFixture fixture;
  fixture.bytesPerLine = 324;
  // Row 0: 318 pixels of 1, then a run of 8 of colour 2: two pixels, four padding bytes, two
  // pixels of row 1. Then single bytes up to row 1's end and its padding, and a plain row 2.
  for (int i = 0; i < 318; ++i) fixture.data.push_back(1);
  fixture.data.insert(fixture.data.end(), {192 + 8, 2});
  for (int i = 2; i < 320; ++i) fixture.data.push_back(3);
  fixture.data.insert(fixture.data.end(), {9, 9, 9, 9});
  fixture.addPlainLines(1, 4);
  PcxPicture picture;
  ASSERT_EQ(decodePcxPicture(fixture.bytes(), picture), dos::kOk);
  EXPECT_EQ(picture.decodedPixels, 3u * 320);
  EXPECT_EQ(at(picture, 317, 0), 1);
  EXPECT_EQ(at(picture, 318, 0), 2);
  EXPECT_EQ(at(picture, 319, 0), 2);
  EXPECT_EQ(at(picture, 0, 1), 2);
  EXPECT_EQ(at(picture, 1, 1), 2);
  EXPECT_EQ(at(picture, 2, 1), 3);
  EXPECT_EQ(at(picture, 319, 1), 3);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(at(picture, x, 2), 4) << x;
  EXPECT_EQ(at(picture, 0, 3), 0);
}

TEST(PcxPictureTest, WholePictureStopsAtTheLastPixel) {
  for (uint16_t bytesPerLine : {320, 322}) {
    SCOPED_TRACE(bytesPerLine);
    PcxFixture fixture;
    fixture.bytesPerLine = bytesPerLine;
    fixture.xmin = 8;  // a 320-wide picture that does not start at 0
    fixture.xmax = 327;
    fixture.ymin = 100;
    fixture.ymax = 299;
    fixture.addPlainLines(199, 6);
    fixture.addPlainLines(1, 250);
    fixture.addPlainLines(3, 1);  // more lines than the picture has
    PcxPicture picture;
    ASSERT_EQ(decodePcxPicture(fixture.bytes(), picture), dos::kOk);
    EXPECT_EQ(picture.decodedPixels, 64000u);
    EXPECT_EQ(picture.pixels.size(), 64000u);
    EXPECT_EQ(at(picture, 319, 198), 6);
    EXPECT_EQ(at(picture, 0, 199), 250);
    EXPECT_EQ(at(picture, 319, 199), 250);
  }
}

TEST(PcxPictureTest, HeadersThatAreNotAn8Bit320x200PictureAreRefused) {
  struct Case {
    const char* what;
    void (*change)(PcxFixture&);
    uint8_t code;
  };
  const Case cases[] = {
      {"manufacturer", [](PcxFixture& f) { f.manufacturer = 0; }, pcx::kNotEightBit},
      {"encoding", [](PcxFixture& f) { f.encoding = 0; }, pcx::kNotEightBit},
      {"16 colours", [](PcxFixture& f) { f.bitsPerPixel = 4; }, pcx::kNotEightBit},
      {"24 bits", [](PcxFixture& f) { f.planes = 3; }, pcx::kNotEightBit},
      {"576 wide", [](PcxFixture& f) { f.xmax = 575; }, pcx::kNot320x200},
      {"Xmin past Xmax", [](PcxFixture& f) { f.xmin = 1; }, pcx::kNot320x200},
      {"240 high", [](PcxFixture& f) { f.ymax = 239; }, pcx::kNot320x200},
      {"Ymax high byte", [](PcxFixture& f) { f.ymax = 199 + 256; }, pcx::kNot320x200},
      {"lines too short", [](PcxFixture& f) { f.bytesPerLine = 319; }, pcx::kNot320x200},
      {"no data or palette", [](PcxFixture& f) { f.withPalette = false; }, dos::kReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PcxFixture fixture;
    fixture.addPlainLines(200, 3);
    c.change(fixture);
    if (!fixture.withPalette) fixture.data.resize(768);  // 896 bytes in all
    PcxPicture picture;
    picture.decodedPixels = 77;
    EXPECT_EQ(decodePcxPicture(fixture.bytes(), picture), c.code);
    EXPECT_TRUE(picture.pixels.empty());  // nothing decoded
    EXPECT_EQ(picture.decodedPixels, 77u);
  }
  PcxPicture picture;
  const std::vector<uint8_t> headerOnly(127, 10);
  EXPECT_EQ(decodePcxPicture(headerOnly, picture), dos::kReadError);
  EXPECT_EQ(decodePcxPicture({}, picture), dos::kReadError);
}

TEST(PcxPictureTest, TruncatedFileGivesThePixelsItHolds) {
  PcxFixture fixture;
  fixture.withPalette = false;
  fixture.addPlainLines(70, 8);
  fixture.data.push_back(192 + 20);  // a run whose value byte is missing
  PcxPicture picture;
  ASSERT_EQ(decodePcxPicture(fixture.bytes(), picture), dos::kOk);
  EXPECT_FALSE(picture.hasPalette);
  EXPECT_EQ(picture.decodedPixels, 70u * 320);
  EXPECT_EQ(at(picture, 319, 69), 8);
  EXPECT_EQ(at(picture, 0, 70), 0);
}

TEST(PcxPictureTest, DecodingStopsAtThePaletteMarker) {
  PcxFixture fixture;
  fixture.addPlainLines(2, 8);
  PcxPicture picture;
  ASSERT_EQ(decodePcxPicture(fixture.bytes(), picture), dos::kOk);
  EXPECT_TRUE(picture.hasPalette);
  EXPECT_EQ(picture.decodedPixels, 2u * 320);  // the marker and the palette are not pixels
  EXPECT_EQ(at(picture, 0, 2), 0);
}

TEST(PcxPictureTest, EncodedPictureDecodesToTheSamePixelsWithRunsEndingAtLineEnds) {
  std::vector<uint8_t> pixels(64000);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Long runs across line ends, values 192..255, and rows of changing pixels.
      pixels[y * 320 + x] = y < 50    ? uint8_t(y / 3)
                            : y < 100 ? uint8_t(192 + (x / 5) % 64)
                                      : uint8_t(x * 7 + y * 13);
    }
  }
  std::array<uint8_t, 768> palette;
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 3);

  const std::vector<uint8_t> file = encodePcxPicture(pixels, palette);
  EXPECT_EQ(file[1], 5);  // version 5: with a 256-colour palette
  PcxPicture picture;
  ASSERT_EQ(decodePcxPicture(file, picture), dos::kOk);
  EXPECT_EQ(picture.pixels, pixels);
  EXPECT_EQ(picture.decodedPixels, 64000u);
  ASSERT_TRUE(picture.hasPalette);
  EXPECT_EQ(picture.palette, palette);

  // Walk the stream the way a strict reader does: every byte from 192 up starts a run, and no
  // run may reach into the next line.
  size_t position = 128, decoded = 0;
  while (decoded < 64000) {
    ASSERT_LT(position, file.size() - 769);
    const uint8_t byte = file[position++];
    size_t count = 1;
    if (byte >= 192) {
      count = byte - 192;
      ASSERT_GE(count, 1u);
      ++position;
    }
    ASSERT_LE(decoded % 320 + count, 320u) << "run crosses the end of line " << decoded / 320;
    decoded += count;
  }
  EXPECT_EQ(position, file.size() - 769);
}

TEST(PcxPictureTest, WorstCaseFileDecodes) {
  std::vector<uint8_t> pixels(64000);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(192 + i % 2);
  const std::vector<uint8_t> file = encodePcxPicture(pixels, {});
  EXPECT_EQ(file.size(), 128u + 2 * 64000 + 769);
  PcxPicture picture;
  ASSERT_EQ(decodePcxPicture(file, picture), dos::kOk);
  EXPECT_EQ(picture.pixels, pixels);
}

}  // namespace
}  // namespace quilbo
