#pragma once
// Files read and written as one block, the way every file of the program is.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace quilbo {

// Opens a file for reading, takes its size, reads at most `atMost` bytes of it into `bytes` (the
// size of `bytes` says how many came) and closes it. A DOS code; kOk on success. `fileSize`, when
// given, receives the whole file's length.
uint8_t readFileBlock(DosFiles& files, std::string_view name, std::vector<uint8_t>& bytes,
                      uint32_t atMost, uint32_t* fileSize = nullptr);

// A file to read: one of the working directory by its DOS name, or, when `outside` is set, a file
// the user handed over by its path (named on the command line, dropped on the window), read where
// it is.
struct FileToRead {
  std::string name;
  std::filesystem::path outside;
};

// The same for either kind of file.
uint8_t readFileBlock(DosFiles& files, const FileToRead& file, std::vector<uint8_t>& bytes,
                      uint32_t atMost, uint32_t* fileSize = nullptr);

// Creates the file and writes the bytes in one block. The old file is replaced only when every
// byte is written and the file is closed; otherwise it stays as it was and the code says why
// (kWriteError for a failed write or close).
uint8_t writeFileBlock(DosFiles& files, std::string_view name, std::span<const uint8_t> bytes);

// The same for a file's hidden companion (DosFiles::companionName).
uint8_t readCompanionBlock(DosFiles& files, std::string_view name, std::vector<uint8_t>& bytes,
                           uint32_t atMost, uint32_t* fileSize = nullptr);
uint8_t writeCompanionBlock(DosFiles& files, std::string_view name, std::span<const uint8_t> bytes);
// And for a file exported for other programs (DosFiles::createExport).
uint8_t writeExportBlock(DosFiles& files, std::string_view name, std::span<const uint8_t> bytes);

}  // namespace quilbo
