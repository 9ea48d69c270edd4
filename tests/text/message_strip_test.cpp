// The message strip: opened over a busy picture and closed with every pixel put back.
#include "text/message_strip.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_text.h"
#include "support/session.h"
#include "text/font.h"

namespace quilbo {
namespace {

using testing::firstDifference;
using testing::Picture;
using testing::ProgramSession;

// A busy picture, so that every pixel the strip touches is worth restoring; the hidden rows
// below the screen get one too.
void paintPicture(Machine& m) {
  for (int i = 0; i < VideoMemory::kSize; ++i) m.video.write(uint16_t(i), uint8_t(i * 7 + i / 320));
}

// The band at its height n: rows 196 - n .. 196 + n of x 58..314, framed in 224 and filled with
// 235, cut at the bottom of the screen.
Picture band(Picture picture, int n) {
  for (int y = 196 - n; y <= 196 + n && y <= 199; ++y) {
    for (int x = 58; x <= 314; ++x) {
      bool edge = x == 58 || x == 314 || y == 196 - n || y == 196 + n;
      picture.at(x, y) = edge ? 224 : 235;
    }
  }
  return picture;
}

Picture stroke(Picture picture, int x1, int x2) {
  for (int x = x1; x <= x2; ++x) picture.at(x, 196) = 224;
  return picture;
}

TEST(MessageStrip, OpensFromTheMiddleRowAndClosesToThePictureAsItWas) {
  Picture before;
  std::array<uint8_t, VideoMemory::kSize> hiddenBefore{};
  size_t reserved = 0;
  ProgramSession s({}, [&](Program& p) {
    paintPicture(p.m);
    before = Picture::of(p.m);
    hiddenBefore = p.m.video.bytes();
    size_t used = p.m.arena.used();
    reserveMessageStrip(p);
    reserved = p.m.arena.used() - used;
    openMessageStrip(p);  // 0 .. 420 ms
    showMessage(p, "HELLO");
    p.m.delay(500);
    closeMessageStrip(p);  // 920 .. 1090 ms
    p.m.delay(600'000);
  });
  EXPECT_EQ(reserved, 6 + 264u * 9);  // a capture of 257 x 9 pixels

  struct Moment {
    uint32_t ms;
    Picture expected;
  } moments[] = {
      {30, stroke(before, 166, 206)},  {90, band(before, 0)},  // the full-width line
      {150, band(before, 1)},          {390, band(before, 5)},
      {930, band(before, 5)},  // closing: the message goes with the first frame
      {950, band(before, 4)},          {1030, band(before, 0)},
      {1060, stroke(before, 58, 314)}, {1100, before},
  };
  uint32_t now = 0;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.ms);
    s.run(moment.ms - now);
    now = moment.ms;
    EXPECT_EQ(firstDifference(s.machine(), moment.expected), "");
  }
  // Every byte of video memory is back, the hidden rows included.
  EXPECT_TRUE(s.machine().video.bytes() == hiddenBefore);
}

TEST(MessageStrip, AMessageOnTheBandKeepsTheFrameAroundIt) {
  Picture before;
  ProgramSession s({}, [&](Program& p) {
    paintPicture(p.m);
    before = Picture::of(p.m);
    reserveMessageStrip(p);
    openMessageStrip(p);
    showMessage(p, "USE THE MOUSE OR THE KEYBOARD       ");
    p.m.delay(600'000);
  });
  s.run(1000);
  Picture expected = band(before, 5);
  expected.text(60, 193, "USE THE MOUSE OR THE KEYBOARD       ");
  EXPECT_EQ(firstDifference(s.machine(), expected), "");
}

}  // namespace
}  // namespace quilbo
