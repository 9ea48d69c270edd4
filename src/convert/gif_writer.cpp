// Writing animated GIF pictures through giflib.
#include "convert/gif_writer.h"

#include <gif_lib.h>

namespace quilbo::convert {

namespace {

// Encodes a looping animation into a byte vector: giflib hands its output to writeToMemory, which
// finds the vector in the handle's UserData. encodeAnimatedGif has the screen description, the
// loop extension and the frames written in that order, as the stream is only ever appended to. The
// first step that fails stops the rest, and file is left empty. writeToMemory returns the full
// length because giflib takes a different count as a write error.
int writeToMemory(GifFileType* gif, const GifByteType* data, int length) {
  auto* file = static_cast<std::vector<uint8_t>*>(gif->UserData);
  file->insert(file->end(), data, data + length);
  return length;
}

bool putLoopForever(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoops[] = {1, 0, 0};  // sub-block 1: repeat count 0, for ever
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kLoops, kLoops) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putFrame(GifFileType* gif, uint32_t width, uint32_t height, const GifFrame& frame,
              int transparentIndex) {
  GraphicsControlBlock control{};
  control.DisposalMode = transparentIndex >= 0 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = frame.hundredths;
  control.TransparentColor = transparentIndex >= 0 ? transparentIndex : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  // A graphics control block applies to the image that follows it, so it must go out before the
  // image description.
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, 0, 0, int(width), int(height), false, nullptr) != GIF_OK) return false;
  // giflib wants a writable line and may mask its values, so each row is copied out of the const
  // frame, which must hold width * height pixels.
  std::vector<GifPixelType> line(width);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) line[x] = frame.pixels[size_t(y) * width + x];
    if (EGifPutLine(gif, line.data(), int(width)) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

bool encodeAnimatedGif(uint32_t width, uint32_t height, const std::vector<GifFrame>& frames,
                       const Palette8& palette, int transparentIndex, std::vector<uint8_t>& file,
                       std::string& reason) {
  file.clear();
  if (frames.empty() || width == 0 || height == 0 || width > 65535 || height > 65535) {
    reason = "no picture to write";
    return false;
  }
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i].Red = palette[size_t(i) * 3];
    colours[i].Green = palette[size_t(i) * 3 + 1];
    colours[i].Blue = palette[size_t(i) * 3 + 2];
  }
  int error = 0;
  GifFileType* gif = EGifOpen(&file, writeToMemory, &error);
  if (!gif) {
    reason = std::string("cannot encode GIF (") + GifErrorString(error) + ")";
    return false;
  }
  // Must come before EGifPutScreenDesc, which writes the version into the header.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(256, colours);
  bool ok = map && EGifPutScreenDesc(gif, int(width), int(height), 8, 0, map) == GIF_OK &&
            putLoopForever(gif);
  for (size_t i = 0; ok && i < frames.size(); ++i)
    ok = putFrame(gif, width, height, frames[i], transparentIndex);
  // Read before the close, which frees gif. If no map could be made, gif->Error is still 0 and has
  // no string, so the reason becomes "failed".
  if (!ok) error = gif->Error;
  GifFreeMapObject(map);
  int closeError = 0;
  // Closing writes the end marker and so can fail too; an error from an earlier step is kept over
  // this one.
  if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
    ok = false;
    error = closeError;
  }
  if (!ok) {
    reason = std::string("cannot encode GIF (") +
             (GifErrorString(error) ? GifErrorString(error) : "failed") + ")";
    file.clear();
  }
  return ok;
}

}  // namespace quilbo::convert
