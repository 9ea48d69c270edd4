// The bytes of the recovery file and back, with every check a reader of a file left by a crash
// needs.
#include "formats/recovery_file.h"

#include <algorithm>
#include <cstring>

namespace quilbo {

namespace {

constexpr char kMagic[8] = {'Q', 'U', 'I', 'L', 'B', 'O', 'W', 'K'};
constexpr size_t kHeaderSize = 8 + 2 + 4 + 4;
// The largest body a record can have: the path, the sprite, the palette, the names, eleven full
// frame slots and a picture, with their counts. Anything longer is not ours.
constexpr size_t kLongestBody = 2 + kRecoveryPathMax + 2 + kRecoveryAreaBytes + 768 + 4 + 6 * 9 +
                                1 + 9 + kRecoveryFrames * (9 + 2 + 2 + kRecoveryFrameSlotMax) + 2 +
                                1 + 4 + kRecoveryPictureBytes + 1;

// A character a remembered name may hold: plain printable ASCII, no path separator.
bool nameCharacter(char c) {
  // Bytes from 0x80 up are refused whether char is signed or not: as negative values they fall
  // below the space, as positive ones they lie above '~'.
  return c >= ' ' && c <= '~' && c != '/' && c != '\\';
}

// An empty name passes, since all_of holds for no characters; it is stored as a single 0 byte.
bool plainRememberedName(const std::string& n) {
  return n.size() <= kRecoveryNameMax && std::all_of(n.begin(), n.end(), nameCharacter);
}

// Appends to a vector it only refers to, so that vector must outlive it. Values are not
// range-checked here.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void byte(uint8_t v) { out_.push_back(v); }
  void word(uint16_t v) {
    byte(uint8_t(v));
    byte(uint8_t(v >> 8));
  }
  void dword(uint32_t v) {
    word(uint16_t(v));
    word(uint16_t(v >> 16));
  }
  void bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  // A name the reader would refuse is kept as no name rather than spoil the whole file.
  void name(const std::string& given) {
    const std::string n = given.substr(0, kRecoveryNameMax);
    if (!plainRememberedName(n)) return byte(0);
    byte(uint8_t(n.size()));
    bytes({reinterpret_cast<const uint8_t*>(n.data()), n.size()});
  }
  // A block with a 16-bit count before it.
  void counted(std::span<const uint8_t> b) {
    // The count has 16 bits, so a block must stay below 65,536 bytes: the path is cut beforehand,
    // the frame slots are the caller's to limit.
    word(uint16_t(b.size()));
    bytes(b);
  }

 private:
  std::vector<uint8_t>& out_;
};

// Reads the body front to back; once anything is missing or out of range, every later read
// gives nothing and ok() stays false.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == in_.size(); }
  void fail() { ok_ = false; }

  uint8_t byte() {
    if (!ok_ || at_ >= in_.size()) {
      ok_ = false;
      return 0;
    }
    return in_[at_++];
  }
  uint16_t word() {
    const uint8_t low = byte();
    // The low byte is read in a statement of its own because the operands of | have no fixed order
    // of evaluation.
    return uint16_t(low | byte() << 8);
  }
  std::span<const uint8_t> bytes(size_t count) {
    // Comparing with what is left avoids the overflow that at_ + count could have; at_ never
    // passes the size, so the subtraction cannot wrap.
    if (!ok_ || in_.size() - at_ < count) {
      ok_ = false;
      return {};
    }
    auto result = in_.subspan(at_, count);
    at_ += count;
    return result;
  }
  // A yes/no byte: only 0 and 1 are either.
  bool flag() {
    const uint8_t v = byte();
    if (v > 1) ok_ = false;
    return v == 1;
  }
  // A name the editor could have held: at most 8 characters, none of them a control character,
  // a path separator or beyond plain ASCII.
  std::string name() {
    const uint8_t length = byte();
    if (length > kRecoveryNameMax) ok_ = false;
    auto b = bytes(ok_ ? length : 0);
    std::string n(b.begin(), b.end());
    if (!plainRememberedName(n)) ok_ = false;
    return ok_ ? n : std::string();
  }
  std::vector<uint8_t> counted(size_t atMost) {
    const uint16_t count = word();
    if (count > atMost) ok_ = false;
    // A count above the limit has already cleared ok_, so bytes() gives an empty span and no
    // memory is taken for the claimed size.
    auto b = bytes(count);
    return {b.begin(), b.end()};
  }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
  bool ok_ = true;
};

void writeBody(Writer& w, const RecoveryRecord& r) {
  std::string path = r.workingDirectory.substr(0, kRecoveryPathMax);
  w.counted({reinterpret_cast<const uint8_t*>(path.data()), path.size()});
  w.byte(r.spriteWidth);
  w.byte(r.spriteHeight);
  std::vector<uint8_t> area = r.spriteArea;
  area.resize(kRecoveryAreaBytes, 0);
  w.bytes(area);
  w.bytes(r.palette);
  w.byte(r.currentColour);
  w.byte(uint8_t(r.currentTool));
  w.byte(r.toolSize);
  w.byte(r.zoomType);
  for (const std::string* n : {&r.spriteName, &r.mergeName, &r.paletteName, &r.animationName,
                               &r.lastPcxName, &r.pcxBaseName})
    w.name(*n);
  w.byte(r.animationOpen ? 1 : 0);
  if (r.animationOpen) {
    const RecoveredAnimation& a = r.animation;
    w.name(a.paletteName);
    for (int k = 0; k < kRecoveryFrames; ++k) {
      w.name(a.frameNames[k]);
      w.word(a.frameTimes[k]);
      w.counted(a.frameSlots[k]);
    }
    w.byte(a.currentFrame);
    w.byte(uint8_t(a.playDirection));
  }
  w.byte(r.picture.empty() ? 0 : 1);
  if (!r.picture.empty()) w.bytes(r.picture);
  w.byte(r.pictureEditPending ? 1 : 0);
  w.word(uint16_t(r.editBoxX));
  w.word(uint16_t(r.editBoxY));
}

bool readBody(Reader& in, uint16_t version, RecoveryRecord& r) {
  auto path = in.counted(kRecoveryPathMax);
  r.workingDirectory.assign(path.begin(), path.end());
  r.spriteWidth = in.byte();
  r.spriteHeight = in.byte();
  if (r.spriteWidth < 1 || r.spriteWidth > kRecoveryAreaWidth || r.spriteHeight < 1 ||
      r.spriteHeight > kRecoveryAreaHeight)
    return false;
  r.spriteArea.assign(kRecoveryAreaBytes, 0);
  if (version == 1) {
    // The sprite's own pixels only; the rest of the area is empty.
    auto pixels = in.bytes(size_t(r.spriteWidth) * r.spriteHeight);
    if (!in.ok()) return false;
    for (size_t y = 0; y < r.spriteHeight; ++y)
      std::copy_n(pixels.begin() + long(y * r.spriteWidth), r.spriteWidth,
                  r.spriteArea.begin() + long(y * kRecoveryAreaWidth));
  } else {
    auto area = in.bytes(kRecoveryAreaBytes);
    if (!in.ok()) return false;
    std::copy(area.begin(), area.end(), r.spriteArea.begin());
  }
  auto palette = in.bytes(768);
  if (!in.ok()) return false;
  std::copy(palette.begin(), palette.end(), r.palette.begin());
  r.currentColour = in.byte();
  r.currentTool = char(in.byte());
  r.toolSize = in.byte();
  r.zoomType = in.byte();
  if (r.currentTool < '1' || r.currentTool > '9' || r.toolSize > kRecoveryToolSizeMax ||
      (r.zoomType != 2 && r.zoomType != 3))
    return false;
  for (std::string* n : {&r.spriteName, &r.mergeName, &r.paletteName, &r.animationName,
                         &r.lastPcxName, &r.pcxBaseName})
    *n = in.name();
  r.animationOpen = in.flag();
  r.animation = RecoveredAnimation{};
  if (r.animationOpen) {
    RecoveredAnimation& a = r.animation;
    a.paletteName = in.name();
    for (int k = 0; k < kRecoveryFrames; ++k) {
      a.frameNames[k] = in.name();
      a.frameTimes[k] = in.word();
      if (a.frameTimes[k] > 999) in.fail();
      a.frameSlots[k] = in.counted(kRecoveryFrameSlotMax);
    }
    a.currentFrame = in.byte();
    a.playDirection = int8_t(in.byte());
    if (a.currentFrame < 1 || a.currentFrame > kRecoveryFrames ||
        (a.playDirection != 1 && a.playDirection != -1))
      return false;
  }
  r.picture.clear();
  if (in.flag()) {
    auto picture = in.bytes(kRecoveryPictureBytes);
    r.picture.assign(picture.begin(), picture.end());
  }
  r.pictureEditPending = in.flag();
  r.editBoxX = int16_t(in.word());
  r.editBoxY = int16_t(in.word());
  if (r.editBoxX < 0 || r.editBoxX > 258 || r.editBoxY < 0 || r.editBoxY > 161) return false;
  if (r.pictureEditPending && r.picture.empty()) return false;
  return in.ok() && in.atEnd();
}

uint32_t readDword(std::span<const uint8_t> b, size_t at) {
  // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
  // shifted into the sign bit. Four bytes must exist from `at` on.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

}  // namespace

uint32_t crc32Of(std::span<const uint8_t> bytes) {
  // Eight tables, so that eight bytes are taken a step: a picture's worth costs tens of
  // microseconds, not hundreds.
  static const auto tables = [] {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    // Table k holds the effect of a byte that is followed by k zero bytes, each step carrying the
    // entry of table k-1 one byte further.
    for (uint32_t n = 0; n < 256; ++n)
      for (size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    // The running value touches only the first four bytes of a step. The first byte has seven
    // after it and so uses table 7, the last has none and uses table 0.
    const uint32_t low = crc ^ (uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 |
                                uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 3]) << 24);
    crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
          tables[4][low >> 24] ^ tables[3][bytes[i + 4]] ^ tables[2][bytes[i + 5]] ^
          tables[1][bytes[i + 6]] ^ tables[0][bytes[i + 7]];
  }
  // Takes the last 0 to 7 bytes singly: 9 bytes are one step above and one here. Empty input gives
  // 0.
  for (; i < bytes.size(); ++i) crc = tables[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> recoveryFileBytes(const RecoveryRecord& record) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  Writer w(out);
  w.word(kRecoveryVersion);
  w.dword(0);  // the length and the checksum, once the body is there
  w.dword(0);
  writeBody(w, record);
  const uint32_t length = uint32_t(out.size() - kHeaderSize);
  // The checksum covers the body alone, so filling in the header afterwards does not disturb it.
  const uint32_t crc = crc32Of(std::span(out).subspan(kHeaderSize));
  for (size_t i = 0; i < 4; ++i) {
    out[10 + i] = uint8_t(length >> (8 * i));
    out[14 + i] = uint8_t(crc >> (8 * i));
  }
  return out;
}

RecoveryReadResult readRecoveryBytes(std::span<const uint8_t> bytes, RecoveryRecord& record) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return RecoveryReadResult::NotRecovery;
  const uint16_t version = uint16_t(bytes[8] | bytes[9] << 8);
  if (version != 1 && version != kRecoveryVersion) return RecoveryReadResult::OtherVersion;
  const uint32_t length = readDword(bytes, 10);
  const uint32_t crc = readDword(bytes, 14);
  auto body = bytes.subspan(kHeaderSize);
  if (length != body.size() || length > kLongestBody || crc32Of(body) != crc)
    return RecoveryReadResult::Damaged;
  Reader in(body);
  if (!readBody(in, version, record)) return RecoveryReadResult::Damaged;
  return RecoveryReadResult::Ok;
}

}  // namespace quilbo
