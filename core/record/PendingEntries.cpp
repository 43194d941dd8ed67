/*
 * Turns a queue of entries into bytes and back, and loads or replaces the queue file. Encoding
 * writes a magic, a count, each entry's fields in a fixed order and a trailing CRC. Reader walks a
 * span with a cursor and checks the remaining length before each read, so cut-short data makes a
 * read fail instead of going past the end. Decoding checks the magic, then the CRC, then each
 * field and its range, and finally that no bytes remain. The load and save functions wrap these
 * with the file system and the atomic replace.
 */
#include "record/PendingEntries.h"

#include "Crc16.h"
#include "dataset/FileAccess.h"

#include <algorithm>
#include <system_error>

namespace parmix {
namespace {

constexpr std::string_view kMagic = "PXQ1";
// Largest queue file read: 1 << 30 bytes, 1 GiB.
constexpr std::size_t kQueueReadLimit = std::size_t{1} << 30;

// Little-endian, low byte first: 0x12345678 is written as 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length prefix is the size cut to 32 bits.
void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text)
{
  PutBytes(out, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t& v)
  {
    // Written as remaining space, which cannot wrap because at_ never passes the span's size.
    if (bytes_.size() - at_ < 4)
      return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= std::uint32_t{bytes_[at_++]} << (8 * i);
    return true;
  }
  bool Bytes(std::vector<std::uint8_t>& v)
  {
    std::uint32_t n = 0;
    // n is compared with the remaining space rather than added to at_, so a huge length fails
    // instead of overflowing.
    if (!U32(n) || bytes_.size() - at_ < n)
      return false;
    v.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  bool Text(std::string& v)
  {
    std::vector<std::uint8_t> b;
    if (!Bytes(b))
      return false;
    v.assign(b.begin(), b.end());
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

} // namespace

std::vector<std::uint8_t> EncodePendingEntries(const std::vector<CommissioningEntry>& entries)
{
  // The magic comes first, and the CRC appended at the end covers it too.
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  for (const CommissioningEntry& e : entries) {
    // This order must match DecodePendingEntries exactly. Id is not written, so decoded entries
    // come back with Id 0.
    for (const std::string* text : {&e.Key, &e.Time, &e.User, &e.Machine, &e.Port, &e.Tag, &e.Outcome})
      PutText(out, *text);
    PutU32(out, static_cast<std::uint32_t>(e.Kind));
    PutU32(out, e.Firmware);
    PutU32(out, e.SerialNo);
    PutU32(out, static_cast<std::uint32_t>(e.Operation));
    PutU32(out, e.Succeeded ? 1 : 0);
    PutBytes(out, e.Before);
    PutBytes(out, e.After);
  }
  // The CRC is stored low byte first, the order the decoder reassembles.
  const std::uint16_t crc = Crc16Arc(out);
  out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  out.push_back(static_cast<std::uint8_t>(crc >> 8));
  return out;
}

std::optional<std::vector<CommissioningEntry>> DecodePendingEntries(std::span<const std::uint8_t> bytes)
{
  // At least 10 bytes: 4 of magic, 4 of count and 2 of CRC.
  if (bytes.size() < kMagic.size() + 6 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
    return std::nullopt;
  // The CRC covers the magic and every byte up to the last two.
  const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 2);
  if (Crc16Arc(body) != (bytes[bytes.size() - 2] | (bytes[bytes.size() - 1] << 8)))
    return std::nullopt;
  Reader in(body.subspan(kMagic.size()));
  std::uint32_t count = 0;
  if (!in.U32(count))
    return std::nullopt;
  std::vector<CommissioningEntry> entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    CommissioningEntry e;
    std::uint32_t kind = 0, firmware = 0, operation = 0, succeeded = 0;
    for (std::string* text : {&e.Key, &e.Time, &e.User, &e.Machine, &e.Port, &e.Tag, &e.Outcome})
      if (!in.Text(*text))
        return std::nullopt;
    // Out-of-range numbers are rejected before the casts below: kind or operation above 2,
    // firmware beyond 16 bits, succeeded other than 0 or 1.
    if (!in.U32(kind) || !in.U32(firmware) || !in.U32(e.SerialNo) || !in.U32(operation) || !in.U32(succeeded) ||
        !in.Bytes(e.Before) || !in.Bytes(e.After) || kind > 2 || firmware > 0xFFFF || operation > 2 || succeeded > 1)
      return std::nullopt;
    e.Kind = static_cast<DeviceKind>(kind);
    e.Firmware = static_cast<std::uint16_t>(firmware);
    e.Operation = static_cast<RecordOperation>(operation);
    e.Succeeded = succeeded == 1;
    entries.push_back(std::move(e));
  }
  // Trailing bytes make the queue invalid even when the CRC matches.
  if (!in.AtEnd())
    return std::nullopt;
  return entries;
}

std::optional<std::vector<CommissioningEntry>> LoadPendingEntries(const std::filesystem::path& path, std::string* reason)
{
  std::error_code error;
  if (!std::filesystem::exists(path, error))
    return std::vector<CommissioningEntry>{};
  // The reader reserves what it may read: ask for the file's size, not the limit.
  const auto size = std::filesystem::file_size(path, error);
  // When the size cannot be read, the full limit is requested; otherwise one byte beyond the size,
  // capped at the limit.
  const auto bytes = ReadFilePrefix(path, error ? kQueueReadLimit : std::min<std::size_t>(size + 1, kQueueReadLimit), reason);
  if (!bytes)
    return std::nullopt;
  auto entries = DecodePendingEntries(*bytes);
  // Only a decode failure sets this reason; a failed read keeps the one ReadFilePrefix gave.
  if (!entries && reason)
    *reason = "the queue file is damaged";
  return entries;
}

bool SavePendingEntries(const std::filesystem::path& path, const std::vector<CommissioningEntry>& entries,
                        std::string* reason)
{
  // std::filesystem::remove reports no error for a file that is already absent, so emptying an
  // empty queue succeeds.
  if (entries.empty()) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error && reason)
      *reason = error.message();
    return !error;
  }
  std::error_code error;
  // A failure here shows up as the failure and reason of the write below.
  std::filesystem::create_directories(path.parent_path(), error);
  return ReplaceFileAtomically(path, EncodePendingEntries(entries), reason);
}

} // namespace parmix
