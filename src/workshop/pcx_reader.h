#pragma once
// Loading a PCX picture into the workshop.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/file_blocks.h"
#include "state/program.h"

namespace quilbo {

// Reads name + ".PCX" and draws it over the whole screen, after asking whether its palette is to
// replace the current one (a picture without a palette is drawn in the current colours without
// asking). Returns the outcome: 0 drawn; 8 empty name, nothing done; any other code was already
// reported to the user and acknowledged, and left the screen, the palette and its name as they
// were. The message strip is expected to be open. `beforeDrawing`, when given, runs once the
// picture is known to be good, right before its first pixel is drawn (the caller tidies the
// screen there, since a short picture leaves the rows it does not reach as they are).
uint8_t loadPcxPicture(Program& p, std::string_view name,
                       const std::function<void()>& beforeDrawing = {});
// The same for a picture file given whole (with its extension) or handed over from outside;
// `name` is the picture's base name, which a palette taken from it is named by.
uint8_t loadPcxPicture(Program& p, std::string_view name, const FileToRead& file,
                       const std::function<void()>& beforeDrawing = {});

}  // namespace quilbo
