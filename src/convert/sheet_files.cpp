// Laying frames out on a sprite sheet in rows, and writing the sheet with its JSON beside it.
#include "convert/sheet_files.h"

#include <algorithm>

#include "convert/whole_files.h"

namespace quilbo::convert {

// Sizes are computed here in two units: the layout stays in unscaled pixels, while the limit and
// the JSON's sheet size count pixels enlarged by the request's scale. The layout is chosen first,
// and the finished PNG is written afterwards with a JSON describing its frames. The cell width and
// the scale must not be 0, as their product is a divisor.
bool layOutSheet(const ConvertRequest& request, uint32_t count, uint32_t cellWidth,
                 uint32_t cellHeight, SheetLayout& layout, Outcome& outcome) {
  // Rows that keep the sheet within what a GPU takes as one texture.
  const uint32_t n = uint32_t(request.scale);
  const uint32_t most = uint32_t(request.maxSize);
  // With 10 cells 62 wide, scale 2 and a limit of 1024, 1024 / 124 gives 8 columns.
  const uint32_t columns = std::min(count, most / (cellWidth * n));
  // Rounds up so that a partly filled last row counts: 10 cells in 8 columns take 2 rows. Zero
  // columns, from no cells or a cell wider than the limit, must not reach the division.
  const uint32_t rows = columns == 0 ? 0 : (count + columns - 1) / columns;
  if (columns == 0 || rows * cellHeight * n > most)
    return fail(outcome, request.input,
                "a sheet of " + std::to_string(count) + " frames of " +
                    sizeText(cellWidth * n, cellHeight * n) + " pixels does not fit in " +
                    sizeText(most, most) + " (a smaller --scale, or --max-size up to " +
                    std::to_string(kLargestSheet) + ")");
  layout = {columns, rows, cellWidth, cellHeight};
  return true;
}

bool writeSheetWithJson(const ConvertRequest& request, std::span<const uint8_t> png,
                        const std::vector<SheetFrame>& frames, uint32_t width, uint32_t height,
                        const char* format, Outcome& outcome) {
  const std::string image = fs::path(request.output).filename().string();
  const std::string jsonPath = fs::path(request.output).replace_extension(".json").string();
  // Checked before any file is written, because sheetJson copies bytes above 0x7F as they are. The
  // input's stem becomes the animation's name.
  if (!fitsJsonString(image) || !fitsJsonString(fs::path(request.input).stem().string()))
    return fail(outcome, request.output, "its name is not UTF-8 text, which JSON cannot hold");
  const uint32_t n = uint32_t(request.scale);
  const std::string text =
      sheetJson(frames, {image, fs::path(request.input).stem().string(), width * n, height * n,
                         request.scale, request.jsonArray, format});
  const std::span json(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The sheet and its JSON appear together or not at all.
  PendingFile sheetFile, jsonFile;
  std::string reason;
  // Both files are written before either is kept, so a failure while writing the JSON returns
  // before the sheet is put in place.
  if (!sheetFile.write(request.output, png, reason)) return fail(outcome, request.output, reason);
  if (!jsonFile.write(jsonPath, json, reason)) return fail(outcome, jsonPath, reason);
  if (!sheetFile.keep(reason)) return fail(outcome, request.output, reason);
  if (!jsonFile.keep(reason)) return fail(outcome, jsonPath, reason);
  return true;
}

}  // namespace quilbo::convert
