#pragma once
// The recovery file: what the editor keeps of the work in progress so that a crash, a kill or a
// closed window loses nothing. Numbers are little-endian. Layout:
//   8 bytes  magic "QUILBOWK"
//   2 bytes  version (kRecoveryVersion; files of version 1, which kept only the sprite's own
//            width x height pixels, are still read)
//   4 bytes  length of the body
//   4 bytes  CRC-32 of the body
//   body     the fields of RecoveryRecord in the order they are declared
// A reader takes nothing on trust: every count and value is checked against the bytes there are
// and the ranges the editor can show.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quilbo {

constexpr uint16_t kRecoveryVersion = 2;
constexpr int kRecoveryFrames = 11;
constexpr size_t kRecoveryPictureBytes = 320 * 200;
constexpr size_t kRecoveryFrameSlotMax = 2505;
constexpr size_t kRecoveryNameMax = 8;
constexpr size_t kRecoveryPathMax = 4096;
// The whole preview area, whatever the sprite's size: pixels beyond a lowered width or height
// come back when the size is raised again.
constexpr size_t kRecoveryAreaWidth = 62, kRecoveryAreaHeight = 39;
constexpr size_t kRecoveryAreaBytes = kRecoveryAreaWidth * kRecoveryAreaHeight;

// The Animation panel's sequence, when the panel was open.
struct RecoveredAnimation {
  std::string paletteName;
  std::array<std::string, kRecoveryFrames> frameNames;
  std::array<uint16_t, kRecoveryFrames> frameTimes{};
  // The bytes of each frame's sprite file as the panel read them; empty for a slot never filled.
  std::array<std::vector<uint8_t>, kRecoveryFrames> frameSlots;
  uint8_t currentFrame = 1;  // 1..11
  int8_t playDirection = 1;  // +1 or -1

  bool operator==(const RecoveredAnimation&) const = default;
};

struct RecoveryRecord {
  std::string workingDirectory;                 // the folder the work belongs to
  uint8_t spriteWidth = 62, spriteHeight = 39;  // 1..62, 1..39
  std::vector<uint8_t> spriteArea;              // 62 x 39, row by row, from the top-left
  // The work palette's bytes as they are: a palette file may hold bytes over 63, which the
  // screen shows by their low 6 bits and SAVE writes back unchanged.
  std::array<uint8_t, 768> palette{};
  uint8_t currentColour = 47;
  char currentTool = '8';  // '1'..'9'
  uint8_t toolSize = 4;    // 0..kRecoveryToolSizeMax
  uint8_t zoomType = 2;    // 2 or 3
  std::string spriteName, mergeName, paletteName, animationName, lastPcxName, pcxBaseName;
  bool animationOpen = false;
  RecoveredAnimation animation;  // meaningful only when animationOpen
  // The workshop's picture, 320x200 pixels, or empty when there is none.
  std::vector<uint8_t> picture;
  bool pictureEditPending = false;
  int16_t editBoxX = 0, editBoxY = 0;  // 0..258, 0..161

  bool operator==(const RecoveryRecord&) const = default;
};

constexpr uint8_t kRecoveryToolSizeMax = 12;  // the size dialog's largest

// The file's bytes for a record. Names longer than 8 characters and paths longer than 4096 are
// cut; the caller keeps every other field within its range.
std::vector<uint8_t> recoveryFileBytes(const RecoveryRecord& record);

enum class RecoveryReadResult { Ok, NotRecovery, OtherVersion, Damaged };

// Reads a record from a whole file's bytes. Anything but Ok leaves `record` unspecified.
RecoveryReadResult readRecoveryBytes(std::span<const uint8_t> bytes, RecoveryRecord& record);

// CRC-32 (the polynomial of zip and PNG) of some bytes.
uint32_t crc32Of(std::span<const uint8_t> bytes);

}  // namespace quilbo
