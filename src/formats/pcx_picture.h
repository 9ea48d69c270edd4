#pragma once
// 320x200 PCX pictures with 256 colours: 8 bits per pixel in one plane, run-length encoded (a
// byte above 192 starts a run of byte-192 copies of the next byte; every other byte, 192 itself
// included, is one pixel), a 256-colour palette of 8-bit values after a 0x0C marker at 769 bytes
// from the end.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quilbo {

namespace pcx {
constexpr int kWidth = 320, kHeight = 200, kPixels = kWidth * kHeight;
constexpr size_t kHeaderSize = 128;
// Outcomes besides 0 and the DOS codes.
constexpr uint8_t kEmptyName = 8;
constexpr uint8_t kNotEightBit = 120;  // not 8 bits per pixel in one plane (24-bit, 16 colours)
constexpr uint8_t kNot320x200 = 130;
constexpr uint8_t kTooBig = 140;  // larger than any 320x200 picture can be: not read at all
}  // namespace pcx

struct PcxPicture {
  std::vector<uint8_t> pixels;  // pcx::kPixels, row by row; those never reached are 0
  uint32_t decodedPixels = 0;   // how many pixels from the start the file supplied
  bool hasPalette = false;
  std::array<uint8_t, 768> palette{};  // 8-bit red, green, blue, as the file holds them
};

// Decodes a whole PCX file from its bytes. 0 on success. The header is checked whole before any
// pixel is decoded: manufacturer 10, encoding 1, 8 bits per pixel and one plane (else
// pcx::kNotEightBit, also for 24-bit and 16-colour pictures), a size of exactly 320x200 as
// Xmax-Xmin+1 and Ymax-Ymin+1 of the full 16-bit fields, and at least 320 bytes per line (else
// pcx::kNot320x200); a file shorter than its header and a palette's 769 bytes (897 bytes; no
// complete picture is that short) is dos::kReadError (100). Each line holds the header's bytes
// per line, of which the first 320 are pixels; the data is decoded as one stream (runs may cross
// line ends) and stops at 64,000 pixels, at the palette or at the file's end; a truncated file
// gives the pixels it holds. On a refusal `picture` is left as it was. Nothing beyond the given
// bytes is read.
uint8_t decodePcxPicture(std::span<const uint8_t> file, PcxPicture& picture);

// A PCX file of a 320x200 picture with its 8-bit palette: version 5 header, bytes per line 320,
// runs broken at the end of every line so that every common reader takes it.
std::vector<uint8_t> encodePcxPicture(std::span<const uint8_t> pixels,
                                      const std::array<uint8_t, 768>& palette);

}  // namespace quilbo
