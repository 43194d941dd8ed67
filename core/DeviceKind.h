#pragma once
// The three transmitter kinds and the device table: model name, type number, descriptions,
// the identity codes a device of that kind answers with, and its list picture.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parmix {

// The row of the device table; also the kind of an open device window (DeviceKind -1 = none).
enum class DeviceKind : int { Universal = 0, Pt = 1, Thermocouple = 2 };

struct TDeviceNames {
  std::string_view ModelName;
  std::string_view TypeNumber;
  std::string_view DescriptionDe;
  std::string_view DescriptionEn;
  std::string_view DescriptionFr;
  std::uint8_t TypeCode;
  std::uint8_t VariantCode;
  std::string_view ImageName;
};

inline constexpr std::array<TDeviceNames, 3> kDeviceTable{{
    {"VEXA-K730-Uni", "73000", "Temp./Univ.-Messumformer", "Temp./Univ. Transmitter",
     "Transm. de temp./universel", 2, 0, "IDB_KV73000_64"},
    {"VEXA-K732-Pt", "73200", "Pt-Temp.-Messumformer", "Pt Temp. Transmitter",
     "Pt Transm. de température", 2, 2, "IDB_KV73000_64"},
    {"VEXA-K738-TC", "73800", "TC-Messumformer", "TC Temp. Transmitter",
     "TC Transm. de température", 2, 8, "IDB_KV73000_64"},
}};

inline const TDeviceNames& DeviceNames(DeviceKind kind) { return kDeviceTable[static_cast<int>(kind)]; }
inline std::string_view TypeNumberOf(DeviceKind kind) { return DeviceNames(kind).TypeNumber; }

// "KV 73000": the kind as texts name it.
std::string KindName(DeviceKind kind);

// The description in the given language ("de", "fr", anything else English).
std::string_view DeviceDescription(DeviceKind kind, std::string_view language);

// The last table row whose type and variant codes equal the given identity, if any.
std::optional<DeviceKind> KindOfIdentity(std::uint8_t type, std::uint8_t variant);
// "73000", "73200", "73800" -> kind.
std::optional<DeviceKind> KindOfTypeNumber(std::string_view typeNumber);

} // namespace parmix
