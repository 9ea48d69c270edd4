// PNG pictures in memory, read and written through libpng (a build without it reads and writes
// none).
#include "formats/png_codec.h"

#ifndef QUILBO_NO_PNG
#include <png.h>
#endif

#include <csetjmp>
#include <cstring>

namespace quilbo {

#ifdef QUILBO_NO_PNG

// The picture is reset here too, so a caller never finds an earlier one after the refusal.
bool decodePng(std::span<const uint8_t>, uint32_t, uint32_t, PngPicture& picture,
               std::string& reason) {
  picture = PngPicture{};
  reason = "this build reads no PNG pictures";
  return false;
}

bool encodeIndexedPng(uint32_t, uint32_t, std::span<const uint8_t>, const Palette8&, int,
                      std::vector<uint8_t>& file, std::string& reason) {
  file.clear();
  reason = "this build writes no PNG pictures";
  return false;
}

bool encodeRgbaPng(uint32_t, uint32_t, std::span<const uint8_t>, std::vector<uint8_t>& file,
                   std::string& reason) {
  file.clear();
  reason = "this build writes no PNG pictures";
  return false;
}

#else

namespace {

// libpng reports errors by a long jump back to the function that set it up. Everything that
// must survive the jump lives in this record, outside the jumping function's own variables.
struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const uint8_t> input;
  // Bytes of input already handed to libpng; never more than input.size().
  size_t position = 0;
  // Set for encoding only, and owned by the caller of encodeWith.
  std::vector<uint8_t>* output = nullptr;
  // One pointer per line into the pixel buffer. A jump would skip the destructor of a vector local
  // to the step functions; here the job's owner frees it.
  std::vector<png_bytep> rows;
  std::string message;
};

// libpng requires that an error handler never returns. The text is copied into the job first, then
// the jump makes setjmp in decodeSteps or encodeSteps return 1.
void onError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  job->message = message ? message : "damaged";
  png_longjmp(png, 1);
}

// A warning does not stop the work; this empty handler also keeps libpng from printing it to
// stderr.
void onWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep data, size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  // Comparing with what is left avoids a sum that could overflow. png_error does not return, so
  // the copy below runs only when all of `length` is there.
  if (job->input.size() - job->position < length) png_error(png, "truncated");
  std::memcpy(data, job->input.data() + job->position, length);
  job->position += length;
}

void writeToMemory(png_structp png, png_bytep data, size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  job->output->insert(job->output->end(), data, data + length);
}

// A vector needs no flushing, but with a null here libpng would fall back on its own flush, which
// takes the io pointer for a FILE.
void flushNothing(png_structp) {}

// The part of decoding that libpng may jump out of. Returns 0 when done, 1 after a libpng error,
// 2 when the picture is too large (with the reason in the job's message).
int decodeSteps(PngJob& job, uint32_t maxWidth, uint32_t maxHeight, PngPicture& picture) {
  // This must come before the libpng calls below, since their errors land here. The structs are
  // not freed on this path: decodePng destroys them whatever the outcome.
  if (setjmp(png_jmpbuf(job.png))) return 1;
  png_set_read_fn(job.png, &job, readFromMemory);
  // No text or other ancillary chunk may make the decoder hold more than a few megabytes.
  png_set_chunk_malloc_max(job.png, 8u << 20);
  png_read_info(job.png, job.info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(job.png, job.info, &width, &height, &depth, &colourType, &interlace, nullptr,
               nullptr);
  // Only the chunks before the pixel data have been read, so an oversized picture is refused
  // before its pixel buffer is allocated.
  if (width > maxWidth || height > maxHeight) {
    job.message = "is " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels, larger than " + std::to_string(maxWidth) + "x" +
                  std::to_string(maxHeight);
    return 2;
  }
  picture.width = width;
  picture.height = height;
  picture.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  picture.palette.fill(0);
  // Entries that the tRNS chunk does not list are opaque, so the loop below only overwrites the
  // listed ones: a list of 3 leaves entries 3..255 at 255.
  picture.alpha.fill(255);
  picture.paletteSize = 0;
  if (picture.indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(job.png, job.info, &entries, &count) == PNG_INFO_PLTE) {
      for (int i = 0; i < count && i < 256; ++i) {
        picture.palette[size_t(i) * 3] = entries[i].red;
        picture.palette[size_t(i) * 3 + 1] = entries[i].green;
        picture.palette[size_t(i) * 3 + 2] = entries[i].blue;
      }
      picture.paletteSize = count > 256 ? 256 : count;
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(job.png, job.info, &alpha, &alphaCount, nullptr) == PNG_INFO_tRNS && alpha) {
      for (int i = 0; i < alphaCount && i < 256; ++i) picture.alpha[size_t(i)] = alpha[i];
    }
    // Indices of 1, 2 or 4 bits are spread to one byte each with their values unchanged, so they
    // still point into the palette.
    if (depth < 8) png_set_packing(job.png);
  } else {
    // These requests bring grey and true colour alike to four 8-bit channels. colourType remains
    // the file's own type, so the tests below ask what was stored, not what the expansion makes of
    // it.
    png_set_strip_16(job.png);
    png_set_expand(job.png);  // low-depth grey to 8 bits, a tRNS colour to alpha
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(job.png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(job.png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(job.png);
  // Every transformation must be requested before this call, which updates info to the layout of
  // the converted rows; the size check below depends on that.
  png_read_update_info(job.png, job.info);
  const size_t channels = picture.indexed ? 1 : 4;
  // The row pointers are set width * channels bytes apart, so a longer row would run over the next
  // one or past the buffer. An RGBA line of 100 pixels must be exactly 400 bytes.
  if (png_get_rowbytes(job.png, job.info) != width * channels)
    png_error(job.png, "unexpected layout");
  picture.pixels.assign(size_t(width) * height * channels, 0);
  job.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    job.rows[y] = picture.pixels.data() + size_t(y) * width * channels;
  png_read_image(job.png, job.rows.data());
  // Reads on to the end chunk, so a file cut off after its last pixel still fails as truncated.
  png_read_end(job.png, nullptr);
  return 0;
}

void writePalette(PngJob& job, const Palette8& palette, int transparentIndex) {
  png_color entries[256];
  for (int i = 0; i < 256; ++i) {
    entries[i].red = palette[size_t(i) * 3];
    entries[i].green = palette[size_t(i) * 3 + 1];
    entries[i].blue = palette[size_t(i) * 3 + 2];
  }
  png_set_PLTE(job.png, job.info, entries, 256);
  // An index outside 0..255, such as the -1 of encodeRgbaPng, writes no tRNS chunk and leaves all
  // entries opaque.
  if (transparentIndex >= 0 && transparentIndex < 256) {
    // tRNS lists the alpha of the first entries; every entry after the list is opaque.
    png_byte alpha[256];
    std::memset(alpha, 0xff, sizeof alpha);
    alpha[transparentIndex] = 0;
    // The list ends at the transparent entry: index 5 gives six alphas, five of 255 and a 0.
    png_set_tRNS(job.png, job.info, alpha, transparentIndex + 1, nullptr);
  }
}

// Without a palette the pixels are 8-bit red, green, blue and alpha.
int encodeSteps(PngJob& job, uint32_t width, uint32_t height, std::span<const uint8_t> pixels,
                const Palette8* palette, int transparentIndex) {
  if (setjmp(png_jmpbuf(job.png))) return 1;
  png_set_write_fn(job.png, &job, writeToMemory, flushNothing);
  png_set_IHDR(job.png, job.info, width, height, 8,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const size_t rowBytes = palette ? width : size_t(width) * 4;
  if (palette) writePalette(job, *palette, transparentIndex);
  // Writes all that precedes the pixels, so the header and palette must be set by now.
  png_write_info(job.png, job.info);
  job.rows.resize(height);
  // libpng takes non-const row pointers even for writing, hence the cast; the rows are only read.
  for (uint32_t y = 0; y < height; ++y)
    job.rows[y] = const_cast<png_bytep>(pixels.data() + size_t(y) * rowBytes);
  png_write_image(job.png, job.rows.data());
  png_write_end(job.png, nullptr);
  return 0;
}

bool encodeWith(uint32_t width, uint32_t height, std::span<const uint8_t> pixels,
                const Palette8* palette, int transparentIndex, std::vector<uint8_t>& file,
                std::string& reason) {
  file.clear();
  const size_t bytes = size_t(width) * height * (palette ? 1 : 4);
  // encodeSteps reads height full rows without checking again, so the span must match exactly:
  // 320x200 needs 64000 bytes with a palette and 256000 without.
  if (pixels.size() != bytes || width == 0 || height == 0) {
    reason = "no picture to write";
    return false;
  }
  PngJob job;
  job.output = &file;
  // The job is handed over as the error pointer, which is how onError finds it; it must stay in
  // place until the struct is destroyed.
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (job.png) job.info = png_create_info_struct(job.png);
  if (!job.png || !job.info) {
    png_destroy_write_struct(&job.png, nullptr);
    reason = "out of memory";
    return false;
  }
  const int outcome = encodeSteps(job, width, height, pixels, palette, transparentIndex);
  // Freed on success and after a jump alike; the message is the job's own copy and is still there
  // for the reason below.
  png_destroy_write_struct(&job.png, &job.info);
  if (outcome != 0) {
    reason = "cannot encode PNG (" + job.message + ")";
    // An error midway may leave the first chunks in the output, so they are dropped.
    file.clear();
  }
  return outcome == 0;
}

}  // namespace

bool decodePng(std::span<const uint8_t> file, uint32_t maxWidth, uint32_t maxHeight,
               PngPicture& picture, std::string& reason) {
  // The signature is only looked at: position stays 0 and libpng reads the same eight bytes again.
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
    reason = "not a PNG file";
    return false;
  }
  PngJob job;
  job.input = file;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (job.png) job.info = png_create_info_struct(job.png);
  if (!job.png || !job.info) {
    png_destroy_read_struct(&job.png, nullptr, nullptr);
    reason = "out of memory";
    return false;
  }
  const int outcome = decodeSteps(job, maxWidth, maxHeight, picture);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  if (outcome == 1) reason = "damaged PNG (" + job.message + ")";
  // The size message stands without a prefix, as in "is 400x300 pixels, larger than 320x200",
  // ready to follow a name.
  if (outcome == 2) reason = job.message;
  // Only the pixels are emptied; the size and palette may already be filled in, so the return
  // value alone tells whether the picture counts.
  if (outcome != 0) picture.pixels.clear();
  return outcome == 0;
}

bool encodeIndexedPng(uint32_t width, uint32_t height, std::span<const uint8_t> pixels,
                      const Palette8& palette, int transparentIndex, std::vector<uint8_t>& file,
                      std::string& reason) {
  return encodeWith(width, height, pixels, &palette, transparentIndex, file, reason);
}

bool encodeRgbaPng(uint32_t width, uint32_t height, std::span<const uint8_t> pixels,
                   std::vector<uint8_t>& file, std::string& reason) {
  // The null palette selects RGBA at four bytes a pixel.
  return encodeWith(width, height, pixels, nullptr, -1, file, reason);
}

#endif

}  // namespace quilbo
