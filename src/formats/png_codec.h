#pragma once
// PNG pictures in memory, through libpng.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/colours.h"

namespace quilbo {

struct PngPicture {
  uint32_t width = 0, height = 0;
  bool indexed = false;         // pixels are palette indices, else 8-bit red, green, blue, alpha
  std::vector<uint8_t> pixels;  // row by row, width * height indices or width * height * 4 bytes
  int paletteSize = 0;          // entries in the file's own palette (indexed pictures)
  Palette8 palette{};           // the file's own palette, unused entries black
  // The alpha of each palette entry (indexed pictures): 0 for a transparent one, 255 opaque.
  std::array<uint8_t, 256> alpha{};
};

// Decodes a PNG of any colour type, bit depth and interlacing: an indexed one keeps its indices
// and palette; every other becomes 8-bit RGBA (16-bit channels are narrowed, grey is spread
// to RGB, a missing alpha is 255). A picture wider than maxWidth or taller than maxHeight is
// refused from its header, before its pixels are decoded. On failure, the reason.
bool decodePng(std::span<const uint8_t> file, uint32_t maxWidth, uint32_t maxHeight,
               PngPicture& picture, std::string& reason);

// An 8-bit indexed PNG with a 256-entry palette; with transparentIndex 0..255 that entry is
// marked fully transparent.
bool encodeIndexedPng(uint32_t width, uint32_t height, std::span<const uint8_t> pixels,
                      const Palette8& palette, int transparentIndex, std::vector<uint8_t>& file,
                      std::string& reason);

// An 8-bit RGBA PNG; the pixels are red, green, blue and alpha, row by row.
bool encodeRgbaPng(uint32_t width, uint32_t height, std::span<const uint8_t> pixels,
                   std::vector<uint8_t>& file, std::string& reason);

}  // namespace quilbo
