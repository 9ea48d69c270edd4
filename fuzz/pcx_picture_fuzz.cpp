// Feeds arbitrary bytes to the PCX decoder: every refusal is one of its known codes and leaves
// the picture alone; an accepted picture has exactly 64,000 pixels, those past the decoded ones
// 0, the palette of the file's end when it has one, and it goes through the encoder and the
// decoder again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "formats/pcx_picture.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quilbo;
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);

  PcxPicture picture;
  picture.decodedPixels = 99999;
  const uint8_t code = decodePcxPicture(std::span<const uint8_t>(bytes.get(), size), picture);

  if (code != dos::kOk) {
    if (code != dos::kReadError && code != pcx::kNotEightBit && code != pcx::kNot320x200) {
      std::abort();
    }
    if (size < 897 && code != dos::kReadError) std::abort();
    if (!picture.pixels.empty() || picture.decodedPixels != 99999) std::abort();
    return 0;
  }

  // Only a whole 8-bit, one-plane, 320x200 header is accepted.
  auto field = [&](size_t at) { return int(data[at] | data[at + 1] << 8); };
  if (size < 897 || data[0] != 10 || data[2] != 1 || data[3] != 8 || data[65] != 1) std::abort();
  if (field(8) - field(4) + 1 != 320 || field(10) - field(6) + 1 != 200) std::abort();
  if (field(66) < 320) std::abort();

  if (picture.pixels.size() != size_t(pcx::kPixels)) std::abort();
  if (picture.decodedPixels > uint32_t(pcx::kPixels)) std::abort();
  static const std::vector<uint8_t> zeros(pcx::kPixels, 0);
  const size_t unreached = pcx::kPixels - picture.decodedPixels;
  if (std::memcmp(picture.pixels.data() + picture.decodedPixels, zeros.data(), unreached) != 0) {
    std::abort();
  }
  const bool marked = data[size - 769] == 0x0C;
  if (picture.hasPalette != marked) std::abort();
  if (marked && std::memcmp(picture.palette.data(), data + size - 768, 768) != 0) std::abort();

  // The round trip costs ten times the decoding, so it is taken for one input in sixteen, chosen
  // by the input itself so that a failing input fails again when run alone.
  if (data[size / 2] % 16 != 0) return 0;
  const std::vector<uint8_t> file = encodePcxPicture(picture.pixels, picture.palette);
  PcxPicture again;
  if (decodePcxPicture(file, again) != dos::kOk) std::abort();
  if (again.decodedPixels != uint32_t(pcx::kPixels) || !again.hasPalette) std::abort();
  if (again.pixels != picture.pixels || again.palette != picture.palette) std::abort();
  return 0;
}
