#pragma once
// The transmitters' holding registers, each block named once as {first register, count}. The
// register chains, the live polls, the emulated transmitter and the tests all read this table, so
// a request and the check of its answer never spell a count twice.
#include <cstdint>

namespace parmix {

struct RegisterBlock {
  std::uint16_t first = 0;
  std::uint16_t count = 0;
  bool operator==(const RegisterBlock&) const = default;
};

// Live values, read while a live window polls.
inline constexpr RegisterBlock kLiveValues{0, 4};        // measured value, cold-junction temperature (singles)
inline constexpr RegisterBlock kMeasuredValue{0, 2};     // measured value (single)
inline constexpr RegisterBlock kColdJunctionValue{2, 2}; // cold-junction temperature (single)
inline constexpr RegisterBlock kOutputPercent{12, 2};    // output in percent of its span (single)
inline constexpr RegisterBlock kStatusWord{17, 1};       // status word: faults and range violations

// Mode and identity.
inline constexpr RegisterBlock kInfoAndPcMode{20, 3};  // information word (u32), PC-mode word
inline constexpr RegisterBlock kInfoWord{20, 2};       // information word (u32)
inline constexpr RegisterBlock kPcMode{22, 1};         // 1 works with the PC settings, 0 with its DIP switches
inline constexpr RegisterBlock kPcModeType4{102, 1};   // the same on devices of type 4
inline constexpr RegisterBlock kIdentity{3000, 2};     // variant (high) and type (low); identity code high, low
inline constexpr RegisterBlock kSerialAndText{3002, 10}; // serial number (u32), device text (16 characters)
inline constexpr RegisterBlock kSerialNumber{3002, 2}; // serial number (u32)
inline constexpr RegisterBlock kDeviceText{3004, 8};   // device text, 16 characters
inline constexpr RegisterBlock kFirmware{3028, 2};     // firmware version, auxiliary word
inline constexpr RegisterBlock kFirmwareVersion{3028, 1}; // firmware version
inline constexpr RegisterBlock kIdentifyMark{5001, 1}; // written with kIdentifyMarkValue during identification
inline constexpr std::uint16_t kIdentifyMarkValue = 0xFFFF;

// Simulation and teach-in.
inline constexpr RegisterBlock kSimulation{1000, 5};     // mode, simulated input value, simulated output value
inline constexpr RegisterBlock kSimulationMode{1000, 1}; // simulation mode in the low byte, 0 none
inline constexpr RegisterBlock kSimulatedInput{1001, 2}; // simulated measured value (single)
inline constexpr RegisterBlock kSimulatedOutput{1003, 2}; // simulated output in percent (single)
inline constexpr RegisterBlock kTeachInCommand{1100, 1}; // teach-in command 0-3
inline constexpr RegisterBlock kTeachInEndPoints{6024, 4}; // the two teach-in end points (singles)
inline constexpr RegisterBlock kTeachInFirstEnd{6024, 2};  // teach-in end point, the maximum (single)
inline constexpr RegisterBlock kTeachInSecondEnd{6026, 2}; // teach-in end point, the minimum (single)

// One set of settings: the ones made by the PC, or the copy of those set by the DIP switches.
struct SettingsRegisters {
  RegisterBlock sensor;         // sensor code in the low byte
  RegisterBlock connection;     // connection or cold-junction code in the low byte
  RegisterBlock input;          // sensor code, connection code (low bytes)
  RegisterBlock range;          // sensor, connection, range begin and end (singles)
  RegisterBlock rangeBegin;     // range begin (single)
  RegisterBlock rangeEnd;       // range end (single)
  RegisterBlock rangeAux;       // auxiliary word of the range
  RegisterBlock ptTcBlock;      // sensor … auxiliary word: the whole block of the Pt and thermocouple transmitters
  RegisterBlock universalBlock; // the same and the two below: the whole block of the universal transmitter
  RegisterBlock manTemp;        // manual cold-junction temperature (single; universal only)
  RegisterBlock ofs2Wire;       // 2-wire line resistance (single; universal only)
  RegisterBlock coldJunction;   // manual cold-junction temperature, line resistance (universal only)
  RegisterBlock output;         // characteristic (high byte: 0 rising, 1 falling), output code (low byte)
  RegisterBlock outputAux;      // auxiliary word, error behaviour
  RegisterBlock errorMode;      // error behaviour in the low byte
};

// The layout of one set: the input block from `input`, the output block from `output`.
constexpr SettingsRegisters SettingsAt(std::uint16_t input, std::uint16_t output)
{
  const auto in = [input](int offset, std::uint16_t count) {
    return RegisterBlock{static_cast<std::uint16_t>(input + offset), count};
  };
  const auto out = [output](int offset, std::uint16_t count) {
    return RegisterBlock{static_cast<std::uint16_t>(output + offset), count};
  };
  return {.sensor = in(0, 1),
          .connection = in(1, 1),
          .input = in(0, 2),
          .range = in(0, 6),
          .rangeBegin = in(2, 2),
          .rangeEnd = in(4, 2),
          .rangeAux = in(6, 1),
          .ptTcBlock = in(0, 7),
          .universalBlock = in(0, 11),
          .manTemp = in(7, 2),
          .ofs2Wire = in(9, 2),
          .coldJunction = in(7, 4),
          .output = out(0, 1),
          .outputAux = out(6, 2),
          .errorMode = out(7, 1)};
}

inline constexpr SettingsRegisters kPcSettings = SettingsAt(5100, 5200);  // read and written
inline constexpr SettingsRegisters kDipSettings = SettingsAt(5120, 5220); // read only

// The output word and the adjustable output range begin and end (singles), of the PC settings of a
// universal transmitter from firmware 0x200.
inline constexpr RegisterBlock kOutputWithRange{5200, 5};
inline constexpr RegisterBlock kOutputRange{5201, 4};      // adjustable output range begin, end (singles)
inline constexpr RegisterBlock kOutputRangeBegin{5201, 2}; // adjustable output range begin (single)
inline constexpr RegisterBlock kOutputRangeEnd{5203, 2};   // adjustable output range end (single)

// Configuration beside the settings.
inline constexpr RegisterBlock kTimestamp{5002, 2};       // time stamp of the last write (u32)
inline constexpr RegisterBlock kTag{5150, 8};             // measuring-point tag, 16 characters
inline constexpr RegisterBlock kCharacteristic{5300, 79}; // editable characteristic: text, code, signal, 21 points
inline constexpr RegisterBlock kFinishWrite{8212, 1};     // written with kFinishWriteValue, last in a write
inline constexpr std::uint16_t kFinishWriteValue = 0x0043;

// The device family of the fault diagnosis.
inline constexpr RegisterBlock kFaultValues{0, 5};             // primary, secondary value (singles), status word
inline constexpr RegisterBlock kFaultPrimaryValue{0, 2};       // primary value (single)
inline constexpr RegisterBlock kFaultSecondaryValue{2, 2};     // secondary value (single)
inline constexpr RegisterBlock kFaultStatusWord{4, 1};         // status word: limits, faults, relay, acknowledge
inline constexpr RegisterBlock kFaultAcknowledge{11, 1};       // written with 1 to acknowledge
inline constexpr RegisterBlock kFaultPcMode{102, 1};           // PC mode in the low byte
inline constexpr RegisterBlock kFaultPrimaryUnit{2000, 1};     // unit of the primary value: 0 volts, else milliamperes
inline constexpr RegisterBlock kFaultConfigurationWord{2010, 1}; // configuration word

} // namespace parmix
