#pragma once
// Where the workshop's pieces lie on the screen: the art is drawn from these rectangles and the
// hit tests use them, so a button's look and its hit region cannot drift apart.
#include "assets/panel_picture.h"
#include "text/directory_panel_art.h"

namespace quilbo::workshop_layout {

// The top bar: three pieces laid over the picture.
constexpr ScreenRect kFilesPiece{14, 1, 48, 9};       // 35x9, the word FILES
constexpr ScreenRect kReadoutPiece{223, 0, 305, 10};  // 83x11, X= and Y= with their fields
constexpr ScreenRect kHelpPiece{307, 1, 318, 9};      // 12x9, the letter I
constexpr int16_t kReadoutX = 239, kReadoutY = 279, kReadoutRow = 1;
constexpr int16_t kBarTop = 2, kBarBottom = 8;  // pointer rows of a top bar click
constexpr int16_t kFilesHitX1 = 15, kFilesHitX2 = 47;
constexpr int16_t kHelpHitX1 = 308, kHelpHitX2 = 317;

// The workshop panel, 199x89.
constexpr ScreenRect kPanel{1, 10, 199, 98};

struct PanelButton {
  ScreenRect hit;
  ScreenRect bevel;  // the pressed frame and the raised look
  int16_t lampX = -1, lampY = -1;
};

constexpr PanelButton kLoadPcx{{11, 29, 42, 41}, {9, 27, 44, 43}, 35, 34};
constexpr PanelButton kPcxDir{{52, 29, 72, 41}, {50, 27, 74, 43}};
constexpr PanelButton kSavePal{{85, 29, 116, 41}, {83, 27, 118, 43}, 109, 34};
constexpr PanelButton kPalDir{{126, 29, 146, 41}, {124, 27, 148, 43}};
constexpr PanelButton kSaveSprite{{11, 60, 42, 72}, {9, 58, 44, 74}, 35, 65};
constexpr PanelButton kMerge{{52, 60, 83, 72}, {50, 58, 85, 74}, 76, 65};
constexpr PanelButton kCls{{94, 60, 114, 72}, {92, 58, 116, 74}};
constexpr PanelButton kSpriteDir{{123, 60, 143, 72}, {121, 58, 145, 74}};
constexpr PanelButton kEsc{{161, 18, 183, 32}, {160, 17, 184, 33}};
constexpr PanelButton kEdit{{156, 38, 189, 52}, {155, 37, 190, 53}, 181, 44};
constexpr PanelButton kBack{{156, 56, 189, 70}, {155, 55, 190, 71}, 181, 62};
constexpr PanelButton kQuit{{156, 74, 189, 88}, {155, 73, 190, 89}, 181, 80};

// The three groups, their titles and their lamps.
constexpr ScreenRect kPcxGroup{5, 14, 78, 46};
constexpr ScreenRect kPalGroup{79, 14, 152, 46};
constexpr ScreenRect kSpritesGroup{5, 47, 150, 77};
constexpr int16_t kPcxLampX = 55, kPcxLampY = 21;
constexpr int16_t kPalLampX = 128, kPalLampY = 21;
constexpr int16_t kSpritesLampX = 105, kSpritesLampY = 52;

// The name field along the bottom.
constexpr ScreenRect kNameField{7, 80, 151, 91};
constexpr int16_t kLabelX = 10, kNameX = 50, kNameY = 82;

// The EDIT box, 62x39, and the range of its top-left pixel.
constexpr int16_t kEditBoxWidth = 62, kEditBoxHeight = 39;
constexpr int16_t kEditBoxMaxX = 258, kEditBoxMaxY = 161;

// The workshop directory panel: the directory panel's picture at (200,12), at the right of the
// picture; its buttons move with it.
constexpr int16_t kDirDx = 200 - directory_panel::kLeft, kDirDy = 12 - directory_panel::kTop;
constexpr ScreenRect moved(const ScreenRect& r) {
  return {int16_t(r.x1 + kDirDx), int16_t(r.y1 + kDirDy), int16_t(r.x2 + kDirDx),
          int16_t(r.y2 + kDirDy)};
}
constexpr ScreenRect kDirectoryPanel = moved(directory_panel::kArea);
constexpr int16_t kListTextX = directory_panel::kRowX + kDirDx;
constexpr int16_t kListTextY = directory_panel::kRowY + kDirDy;
// The rows' click bands leave no gaps between them.
constexpr ScreenRect kListHit{208, 23, 276, 109};
constexpr ScreenRect kDirEscHit = moved(directory_panel::kEscape);
constexpr ScreenRect kUpHit{284, 43, 296, 60};
constexpr ScreenRect kUpFrame = moved(directory_panel::kUpArrow);
constexpr ScreenRect kDownHit{284, 91, 296, 110};
constexpr ScreenRect kDownFrame = moved(directory_panel::kDownArrow);
constexpr ScreenRect kTopBarHelpHit{308, 0, 318, 8};

// The EDIT box and a merged sprite move one pixel per mouse count; under a pen or a finger, one
// count per pixel the place moves, so they follow it.
constexpr int kPixelsPerPlaceCount = 1;

}  // namespace quilbo::workshop_layout
