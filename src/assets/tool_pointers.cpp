// The pixels of the nine tool pointers.
#include "assets/tool_pointers.h"

#include <array>

#include "assets/arrow_pointer.h"

namespace quilbo {

namespace {

using PointerImage = std::array<uint8_t, 4 + 49>;

// Rows from the top: '.' transparent, 'o' the outline colour 229, 'X' the fill colour 255.
constexpr PointerImage makePointer(const char* const (&rows)[7]) {
  // The four header bytes come first, so the pixels start at index 4. The initialiser leaves the
  // other 49 bytes zero.
  PointerImage image{6, 0, 6, 0};
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      char c = rows[y][x];
      // Pixels are stored row by row: x = 3, y = 2 lands at 4 + 14 + 3 = 21. A character other
      // than 'o' and 'X' becomes 0, not just '.'.
      image[4 + 7 * y + x] = c == 'o' ? 229 : c == 'X' ? 255 : 0;
    }
  }
  return image;
}

// Each picture needs seven rows of seven characters, and its first character must stay '.' because
// that pixel is the hot spot.
constexpr const char* kSpray[7] = {".......", ".X.....", "..XXXX.", "..XoooX",
                                   "..XoooX", "..XoooX", "...XXX."};
constexpr const char* kCircle[7] = {".o.....", "oX.ooo.", "..oXXXo", ".oX...X",
                                    ".oX...X", ".oX...X", "..oXXX."};
constexpr const char* kSquare[7] = {".o.....", "oXooooo", ".oXXXXX", ".oX...X",
                                    ".oX...X", ".oX...X", ".oXXXXX"};
constexpr const char* kLine[7] = {".o.....", "oXo....", ".oXo...", "..oXo..",
                                  "...oXo.", "....oXo", ".....oX"};
constexpr const char* kContinualLine[7] = {".o..o..", "oXooXo.", ".oXooXo", "..oX.oX",
                                           ".oX..oX", "oXoooXo", ".oXXXo."};
constexpr const char* kCut[7] = {".o...oX", "oXo.oXo", ".oXoXo.", "..oXo..",
                                 ".XX.XX.", "XoX.XoX", "XX...XX"};
constexpr const char* kFill[7] = {".XXXX..", "XooX...", "XoooX..", "XXoooX.",
                                  "X.XoooX", "...XoX.", "....X.."};
constexpr const char* kEraser[7] = {".XXX...", "XXooX..", "XoXooX.", "XooXooX",
                                    ".XooXoX", "..XooX.", "...XX.."};

// The images are built at compile time and last as long as the program, so toolPointer can hand
// out their addresses without copying or allocating.
constexpr PointerImage kSprayImage = makePointer(kSpray);
constexpr PointerImage kCircleImage = makePointer(kCircle);
constexpr PointerImage kSquareImage = makePointer(kSquare);
constexpr PointerImage kLineImage = makePointer(kLine);
constexpr PointerImage kContinualLineImage = makePointer(kContinualLine);
constexpr PointerImage kCutImage = makePointer(kCut);
constexpr PointerImage kFillImage = makePointer(kFill);
constexpr PointerImage kEraserImage = makePointer(kEraser);

}  // namespace

// The caller gets a pointer to constant data that it must not free. Tool numbers follow the cases
// here, not the order in which the pictures are declared: '2' is the cut image, although kCut
// comes sixth.
const uint8_t* toolPointer(char tool) {
  switch (tool) {
    case '1':
      return kSprayImage.data();
    case '2':
      return kCutImage.data();
    case '3':
      return kCircleImage.data();
    case '4':
      return kFillImage.data();
    case '5':
      return kSquareImage.data();
    case '6':
      return kEraserImage.data();
    case '7':
      return kLineImage.data();
    case '9':
      return kContinualLineImage.data();
    // '8' has no case of its own and arrives here together with unknown characters.
    default:
      return arrowPointer();  // the pencil's image is the arrow
  }
}

}  // namespace quilbo
