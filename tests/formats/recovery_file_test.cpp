// The recovery file's bytes: every field back as written, the first version still read, and
// whatever is not a whole good record refused.
#include "formats/recovery_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quilbo {
namespace {

// Sets its fields to values the reader accepts, several right at the limit, so that a case below
// can spoil one field and know that it alone causes the refusal.
RecoveryRecord fullRecord() {
  RecoveryRecord r;
  r.workingDirectory = "/home/ana/sprites";
  r.spriteWidth = 20;
  r.spriteHeight = 7;
  // Pixels beyond the sprite's 20 x 7 too, and palette bytes over 63.
  for (size_t i = 0; i < kRecoveryAreaBytes; ++i) r.spriteArea.push_back(uint8_t(i * 7));
  for (size_t i = 0; i < r.palette.size(); ++i) r.palette[i] = uint8_t(i * 3);
  r.currentColour = 200;
  r.currentTool = '2';
  r.toolSize = 12;
  r.zoomType = 3;
  r.spriteName = "SHIP";
  r.mergeName = "ROCK_1";
  r.paletteName = "WARM";
  r.animationName = "BOUNCE";
  r.lastPcxName = "SUNSET";
  r.pcxBaseName = "SUNSET";
  r.animationOpen = true;
  r.animation.paletteName = "PAL1";
  for (int k = 0; k < kRecoveryFrames; ++k) {
    r.animation.frameNames[k] = k % 2 ? "" : "BALL" + std::to_string(k);
    // Times must stay under 1000: the eleventh frame gets 10 * 99 = 990.
    r.animation.frameTimes[k] = uint16_t(k * 99);
    if (k % 2 == 0) r.animation.frameSlots[k] = {1, 0, 0, 0, 9, 9};  // a 2x1 sprite
  }
  // The last frame the reader takes; frames count from 1 here, while the arrays start at 0.
  r.animation.currentFrame = 11;
  r.animation.playDirection = -1;
  r.picture.assign(kRecoveryPictureBytes, 0);
  // The period of 251 makes a picture read back a few bytes out of place compare unequal.
  for (size_t i = 0; i < r.picture.size(); ++i) r.picture[i] = uint8_t(i % 251);
  r.pictureEditPending = true;
  // The largest x accepted: 259 is refused below.
  r.editBoxX = 258;
  r.editBoxY = 161;
  return r;
}

// The header made right again for a changed body, so that only the body's own checks can tell.
std::vector<uint8_t> resealed(std::vector<uint8_t> bytes) {
  // The body starts at byte 18. Its length stands at bytes 10 to 13 and its CRC at 14 to 17, both
  // low byte first, so a length of 0x1234 is written 34 12 00 00. The input must hold at least 18
  // bytes, or the subtraction wraps round.
  const uint32_t length = uint32_t(bytes.size() - 18);
  const uint32_t crc = crc32Of(std::span(bytes).subspan(18));
  for (int i = 0; i < 4; ++i) {
    bytes[10 + size_t(i)] = uint8_t(length >> (8 * i));
    bytes[14 + size_t(i)] = uint8_t(crc >> (8 * i));
  }
  return bytes;
}

// Runs once with a full record and once with a default one, so the default values must pass the
// reader's checks too.
TEST(RecoveryFile, EveryFieldComesBackAsWritten) {
  for (const RecoveryRecord& written : {fullRecord(), RecoveryRecord{}}) {
    RecoveryRecord plain = written;
    // The file holds an area of fixed size, so an empty one could not come back as empty; zeros
    // are put in first to make the comparison fair.
    if (plain.spriteArea.empty()) plain.spriteArea.assign(kRecoveryAreaBytes, 0);
    const std::vector<uint8_t> bytes = recoveryFileBytes(plain);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "QUILBOWK");
    RecoveryRecord read;
    ASSERT_EQ(readRecoveryBytes(bytes, read), RecoveryReadResult::Ok);
    EXPECT_EQ(read, plain);
  }
  // The well-known check value of CRC-32 for "123456789". It ties the sum to the standard, where a
  // round trip alone would only show that writer and reader agree.
  EXPECT_EQ(crc32Of(std::vector<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}),
            0xCBF43926u);
}

// Builds the older layout out of a current file: the area is swapped for the sprite's own pixels,
// the version byte set to 1 and the header sealed again.
TEST(RecoveryFile, AFileOfTheFirstVersionGivesItsSpriteInAnEmptyArea) {
  // The first version kept the sprite's own width x height pixels where the area stands now.
  const RecoveryRecord r = fullRecord();
  std::vector<uint8_t> bytes = recoveryFileBytes(r);
  // 18 header bytes, 2 for the path's count, 17 for the path and 2 for width and height put the
  // area at byte 39.
  const size_t areaAt = 18 + 2 + r.workingDirectory.size() + 2;
  std::vector<uint8_t> own;
  // Rows in the area are 62 apart, in the older layout only 20: the pixel at (3,2) moves from 2 *
  // 62 + 3 = 127 to 2 * 20 + 3 = 43.
  for (size_t y = 0; y < r.spriteHeight; ++y)
    for (size_t x = 0; x < r.spriteWidth; ++x) own.push_back(r.spriteArea[y * 62 + x]);
  bytes.erase(bytes.begin() + long(areaAt), bytes.begin() + long(areaAt + kRecoveryAreaBytes));
  bytes.insert(bytes.begin() + long(areaAt), own.begin(), own.end());
  bytes[8] = 1;
  RecoveryRecord read;
  // The body is now shorter, so without new sums the reader would refuse the file as damaged
  // before it came to the pixels.
  ASSERT_EQ(readRecoveryBytes(resealed(bytes), read), RecoveryReadResult::Ok);
  RecoveryRecord expected = r;
  // Index 20 is column 20 of row 0, outside the sprite, and becomes 0; index 62 is column 0 of row
  // 1 and keeps its value.
  for (size_t i = 0; i < kRecoveryAreaBytes; ++i)
    if (i % 62 >= r.spriteWidth || i / 62 >= r.spriteHeight) expected.spriteArea[i] = 0;
  EXPECT_EQ(read, expected);
}

// One bad name must not cost the whole record: the writer empties a name with a slash and cuts a
// long one to eight characters.
TEST(RecoveryFile, ANameTheReaderWouldRefuseIsWrittenAsNoName) {
  RecoveryRecord r = fullRecord();
  r.spriteName = "A/B";
  r.mergeName = "TOOLONGNAME";
  RecoveryRecord read;
  ASSERT_EQ(readRecoveryBytes(recoveryFileBytes(r), read), RecoveryReadResult::Ok);
  EXPECT_EQ(read.spriteName, "");
  EXPECT_EQ(read.mergeName, "TOOLONGN");
}

TEST(RecoveryFile, ReaderRefusesWhatIsNotAWholeGoodRecord) {
  const std::vector<uint8_t> good = recoveryFileBytes(fullRecord());
  using Bytes = std::vector<uint8_t>;
  // Numbers out of range go through the writer, which seals them with matching sums, so the
  // reader's own range checks have to catch them. Names cannot go this way, as the writer mends
  // them; those cases patch the bytes instead.
  auto fromRecord = [](const std::function<void(RecoveryRecord&)>& change) {
    RecoveryRecord r = fullRecord();
    change(r);
    return recoveryFileBytes(r);
  };
  // 18 header bytes, the path's count and 17 characters, the sprite's size and its 62 x 39 area,
  // the palette and four bytes of colour, tool, size and zoom: the sprite name's length byte.
  const size_t spriteNameAt = 18 + 2 + 17 + 2 + kRecoveryAreaBytes + 768 + 4;
  // These two checks stop the test if the layout moves, before the cases below patch some other
  // byte.
  ASSERT_EQ(good[spriteNameAt], 4);
  ASSERT_EQ(good[spriteNameAt + 1], 'S');
  struct Case {
    const char* what;
    Bytes bytes;
    RecoveryReadResult expected;
  };
  const std::vector<Case> cases = {
      {"empty", {}, RecoveryReadResult::NotRecovery},
      {"another magic",
       [&] {
         Bytes b = good;
         b[0] = 'X';
         return b;
       }(),
       RecoveryReadResult::NotRecovery},
      {"another version",
       [&] {
         Bytes b = good;
         // The version lies ahead of the summed body, so length and CRC still match and only the
         // version can be the reason.
         b[8] = 3;
         return b;
       }(),
       RecoveryReadResult::OtherVersion},
      {"cut short", Bytes(good.begin(), good.end() - 1), RecoveryReadResult::Damaged},
      {"a byte more",
       [&] {
         Bytes b = good;
         // Here the header still gives the old length. The later case with a byte after the record
         // has its sums made right, so there the reader must notice that the fields end before the
         // body does.
         b.push_back(0);
         return b;
       }(),
       RecoveryReadResult::Damaged},
      {"a flipped bit",
       [&] {
         Bytes b = good;
         // Byte 900 is a pixel of the sprite area, where any value is allowed, so only the CRC can
         // tell.
         b[900] ^= 4;
         return b;
       }(),
       RecoveryReadResult::Damaged},
      {"a byte after the record",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return resealed(b);
       }(),
       RecoveryReadResult::Damaged},
      {"a name of nine characters",
       [&] {
         Bytes b = good;
         b[spriteNameAt] = 9;
         return resealed(b);
       }(),
       RecoveryReadResult::Damaged},
      {"a name with a slash",
       [&] {
         Bytes b = good;
         b[spriteNameAt + 1] = '/';
         return resealed(b);
       }(),
       RecoveryReadResult::Damaged},
      {"a sprite too wide", fromRecord([](RecoveryRecord& r) { r.spriteWidth = 63; }),
       RecoveryReadResult::Damaged},
      {"a sprite of no width", fromRecord([](RecoveryRecord& r) { r.spriteWidth = 0; }),
       RecoveryReadResult::Damaged},
      {"no such tool", fromRecord([](RecoveryRecord& r) { r.currentTool = '0'; }),
       RecoveryReadResult::Damaged},
      {"no such zoom", fromRecord([](RecoveryRecord& r) { r.zoomType = 4; }),
       RecoveryReadResult::Damaged},
      {"a tool size too big", fromRecord([](RecoveryRecord& r) { r.toolSize = 13; }),
       RecoveryReadResult::Damaged},
      {"a frame time of 1000",
       fromRecord([](RecoveryRecord& r) { r.animation.frameTimes[3] = 1000; }),
       RecoveryReadResult::Damaged},
      {"frame 12", fromRecord([](RecoveryRecord& r) { r.animation.currentFrame = 12; }),
       RecoveryReadResult::Damaged},
      {"no direction", fromRecord([](RecoveryRecord& r) { r.animation.playDirection = 0; }),
       RecoveryReadResult::Damaged},
      {"a frame slot too big",
       fromRecord([](RecoveryRecord& r) { r.animation.frameSlots[0].assign(2506, 0); }),
       RecoveryReadResult::Damaged},
      {"an edit box off the picture", fromRecord([](RecoveryRecord& r) { r.editBoxX = 259; }),
       RecoveryReadResult::Damaged},
      {"an edit pending without a picture",
       fromRecord([](RecoveryRecord& r) { r.picture.clear(); }), RecoveryReadResult::Damaged},
  };
  for (const Case& c : cases) {
    RecoveryRecord read;
    EXPECT_EQ(readRecoveryBytes(c.bytes, read), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace quilbo
