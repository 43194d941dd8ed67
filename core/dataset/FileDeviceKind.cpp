/*
 * Works out which device kind a data-set file belongs to from its first kFileKindHeadBytes bytes.
 * FileDeviceKind reads that prefix and hands it to DeviceKindOfFileHead, which passes bytes 3 and
 * 4 to KindOfIdentity. FileKindMessage turns the two failure statuses into the selection window's
 * message.
 */
#include "FileDeviceKind.h"

#include "dataset/FileAccess.h"
#include "i18n/Strings.h"

namespace parmix {
namespace {

constexpr std::size_t kTypeByte = 3;
constexpr std::size_t kVariantByte = 4;

// An index past the head gives 0xFF rather than reading out of range; a 4-byte head, for example,
// gives 0xFF for the variant byte at index 4.
std::uint8_t ByteOrFill(std::span<const std::uint8_t> head, std::size_t index)
{
  return index < head.size() ? head[index] : std::uint8_t{0xFF};
}

} // namespace

std::optional<DeviceKind> DeviceKindOfFileHead(std::span<const std::uint8_t> head)
{
  return KindOfIdentity(ByteOrFill(head, kTypeByte), ByteOrFill(head, kVariantByte));
}

FileKindResult FileDeviceKind(const std::filesystem::path& path)
{
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> head = ReadFilePrefix(path, kFileKindHeadBytes, &reason);
  if (!head)
    return {FileKindStatus::ReadError, std::nullopt, reason};
  const std::optional<DeviceKind> kind = DeviceKindOfFileHead(*head);
  return {kind ? FileKindStatus::Found : FileKindStatus::NoKind, kind, {}};
}

ResourceString FileKindMessage(FileKindStatus status)
{
  switch (status) {
  case FileKindStatus::ReadError: return rs::main::rsfehlerbeimlesenderda;
  case FileKindStatus::NoKind: return rs::main::rsdateifehlerhaft;
  case FileKindStatus::Found: break;
  }
  return {};
}

} // namespace parmix
