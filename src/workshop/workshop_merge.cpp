// The workshop's MERGE: a sprite floated over the picture and stamped on it.
#include "workshop/workshop_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/sprite_file.h"
#include "platform/file_blocks.h"
#include "platform/image_block.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/message_strip.h"
#include "text/prompts.h"
#include "text/remembered_name.h"
#include "workshop/workshop_layout.h"
#include "workshop/workshop_prompts.h"
#include "workshop/workshop_screen.h"

namespace quilbo {

namespace {

using namespace workshop_layout;

constexpr Bilingual kSpriteTooBig{"      SPRITE DEMASIADO GRANDE       ",
                                  "           SPRITE TOO BIG           "};
constexpr Bilingual kOutOfMemory{"        MEMORIA INSUFICIENTE        ",
                                 "           OUT OF MEMORY            "};
constexpr Bilingual kFixWithoutMerge{"  FIJAR SPRITE SIN MEZCLAR S:N      ",
                                     " TO FIX SPRITE WITHOUT MERGE Y:N    "};

constexpr uint32_t kLargestSpriteFile = 65535;
constexpr uint32_t kPictureBufferData = 65000;

void tone(Program& p, uint16_t hz) {
  p.m.sound(hz);
  p.m.delay(100);
  p.m.noSound();
}

// Not enough memory to float the sprite: offers to put it opaque at the top-left corner instead,
// where it replaces the saved picture.
void placeWithoutMerge(Program& p, WorkshopState& w, const std::vector<uint8_t>& file) {
  showMessage(p, inLanguage(p, kOutOfMemory));
  errorBeep(p);
  askYesNo(p);
  // The button that answered the first message must be up, or it could answer the next question
  // too.
  waitForButtonsUp(p);
  showMessage(p, inLanguage(p, kFixWithoutMerge));
  const bool place = askYesNo(p);
  closeMessageStrip(p);
  if (place) {
    uint8_t* buffer = p.editor.pictureBuffer;
    const uint32_t count = std::min<uint32_t>(uint32_t(file.size()), kPictureBufferData);
    // The count goes low byte first: 1000 bytes give 232, then 3.
    buffer[0] = uint8_t(count);
    buffer[1] = uint8_t(count >> 8);
    std::copy(file.begin(), file.begin() + count, buffer + 2);
    // hideTopBar draws the pointer again, so the pointer is erased after it.
    if (w.topBarShown) hideTopBar(p, w);
    eraseWorkshopPointer(p, w);
    invertMark(p, w);
    // The sprite was checked to fit the screen, so it is drawn whole.
    blitImage(p, 0, 0, buffer + 2);
    // The mark goes back before the save-under is taken, so that the save-under holds it too.
    invertMark(p, w);
    // showTopBar starts by erasing the pointer, so the save-under must already hold the new
    // picture.
    saveUnderWorkshopPointer(p, w);
    showTopBar(p, w);
  }
  // Also frees `under` when only the second block did not fit.
  p.m.arena.release(w.mark);
}

// `under` holds the picture beneath the sprite at (mx, my) throughout; a stamp is made by copying
// the screen into it, so later moves put the stamped pixels back.
void floatSprite(Program& p, const uint8_t* sprite, uint8_t* under) {
  Graphics& g = p.m.graphics;
  const int16_t w1 = int16_t(imageWidth(sprite) - 1), h1 = int16_t(imageHeight(sprite) - 1);
  int16_t mx = 0, my = 0;
  g.getImage(0, 0, w1, h1, under);
  g.putImage(0, 0, sprite, PutMode::Transparent);

  for (;;) {
    int16_t dx = 0, dy = 0;
    p.m.mouseMotion(dx, dy, kPixelsPerPlaceCount);
    const uint8_t buttons = readButtons(p);
    if (dx == 0 && dy == 0 && buttons == 0) continue;

    const int nx = mx + dx, ny = my + dy;
    // A step over an edge is refused on both axes. A sprite 20 wide has w1 = 19, so x runs from 0
    // to 300 and its last column reaches 319.
    if (nx < 0 || nx > 319 - w1) {
      tone(p, 1220);
    } else if (ny < 0 || ny > 199 - h1) {
      tone(p, 220);
    } else {
      // The old place is restored before the new one is copied; otherwise, where the two overlap,
      // `under` would pick up the sprite.
      blitImage(p, mx, my, under);
      mx = int16_t(nx);
      my = int16_t(ny);
      g.getImage(mx, my, int16_t(mx + w1), int16_t(my + h1), under);
      g.putImage(mx, my, sprite, PutMode::Transparent);
    }

    // Buttons count even after a refused step, and a held left or middle button stamps again on
    // each pass.
    if (buttons == kLeftButton) {
      // What is on the screen now, the sprite over the picture, becomes the picture.
      g.getImage(mx, my, int16_t(mx + w1), int16_t(my + h1), under);
    } else if (buttons == kMiddleButton) {
      blitImage(p, mx, my, sprite);
      g.getImage(mx, my, int16_t(mx + w1), int16_t(my + h1), under);
    } else if (buttons == kRightButton) {
      blitImage(p, mx, my, under);
      return;
    }
  }
}

}  // namespace

void runWorkshopMerge(Program& p, WorkshopState& w, const uint8_t* panelBackground) {
  MemoryArena& arena = p.m.arena;
  lightCommandLamps(p, w, kMerge.lampX, kMerge.lampY, kSpritesLampX, kSpritesLampY);
  workshopPressedFrame(p, w, kMerge.bevel.x1, kMerge.bevel.y1, kMerge.bevel.x2, kMerge.bevel.y2);
  p.modalExit = true;
  const std::string name = askWorkshopName(p, w, p.spriteName);
  blitImage(p, kPanel.x1, kPanel.y1, panelBackground);
  saveUnderWorkshopPointer(p, w);
  // The panel's background has been drawn for the last time, so its memory can go to the sprite.
  arena.release(w.mark);
  if (name.empty()) {
    closeMessageStrip(p);
    return;
  }

  p.mergeName = rememberedName(name);
  std::vector<uint8_t> file;
  uint32_t fileSize = 0;
  // The limit is one byte above the largest size accepted, so that a file over 65535 bytes can be
  // told from one that just fits.
  uint8_t code = readFileBlock(p.m.files, name + ".spr", file, kLargestSpriteFile + 1, &fileSize);
  if (code != dos::kOk) {
    reportIoError(p, code);
    askYesNo(p);
    closeMessageStrip(p);
    return;
  }
  // Nothing is drawn from bytes the file does not hold, and nothing that would not fit the
  // screen is floated over it.
  SpriteHeader header;
  const bool tooBig = fileSize > kLargestSpriteFile;
  if (!tooBig) code = readSpriteHeader(file, header);
  if (tooBig || (code == dos::kOk && (header.width() > 320 || header.height() > 200))) {
    acknowledgeMessage(p, inLanguage(p, kSpriteTooBig));
    closeMessageStrip(p);
    return;
  }
  if (code != dos::kOk) {
    reportIoError(p, code);
    askYesNo(p);
    closeMessageStrip(p);
    return;
  }

  if (fileSize > arena.maxAvail()) {
    placeWithoutMerge(p, w, file);
    return;
  }
  uint8_t* under = arena.allocate(fileSize);
  // Checked again because `under` has used up space: with 15000 bytes free, a 10000 byte file
  // passes the first check and fails here.
  if (fileSize > arena.maxAvail()) {
    placeWithoutMerge(p, w, file);
    return;
  }
  uint8_t* sprite = arena.allocate(fileSize);
  std::copy(file.begin(), file.end(), sprite);
  closeMessageStrip(p);

  if (w.topBarShown) hideTopBar(p, w);
  eraseWorkshopPointer(p, w);
  invertMark(p, w);
  // Taken before any stamp, so BACK can return to the picture as it was before the merge.
  capturePicture(p);
  floatSprite(p, sprite, under);

  arena.release(w.mark);
  invertMark(p, w);
  saveUnderWorkshopPointer(p, w);
  showTopBar(p, w);
  // The right button that ended the float may still be down and must not count as a new press.
  waitForButtonsUp(p);
}

}  // namespace quilbo
