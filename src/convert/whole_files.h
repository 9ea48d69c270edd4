#pragma once
// Reading a whole input file, and writing an output file so that it appears only when complete.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quilbo::convert {

// Reads the whole file, refusing one longer than atMost bytes. On failure, a reason fit to follow
// the file's name in a message ("no such file", "larger than 1048576 bytes").
bool readWholeFile(const std::string& path, size_t atMost, std::vector<uint8_t>& bytes,
                   std::string& reason);

// Writes the bytes to a temporary file beside path and renames it over path only when every byte
// is written and the file is closed, so that a failure never leaves a half-written file (nor
// harms an older one of the same name).
bool writeWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string& reason);

}  // namespace quilbo::convert
