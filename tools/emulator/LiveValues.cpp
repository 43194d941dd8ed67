/*
 * Simulates the changing side of a transmitter on a RegisterMap. Each advance reads the
 * configuration from the registers and writes back a measured value, a cold-junction value, the
 * output in percent, the status word and the teach-in end points. Time comes in as a parameter,
 * and noise depends only on the seed, a channel and a 100 ms slot, so equal inputs give equal
 * values. After a write has been carried out, takeRequest and takeWrite react to it: a
 * simulation-mode write restarts the sweep clock, and a teach-in command drives the TeachIn state
 * that followDragPointers and advance keep updating.
 */
#include "LiveValues.h"

#include "device/TransmitterRegisters.h"
#include "live/OutputSignal.h"
#include "modbus/FunctionCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace parmix::emulator {

namespace {

using Milliseconds = std::chrono::milliseconds;

// The order must match LiveCondition, because LiveConditionOfName and LiveConditionName convert by
// index: "range-fault" at index 2 is RangeFault.
constexpr std::array<std::string_view, 5> kConditionNames{"out-of-range", "sensor-break", "range-fault", "parameter-fault",
                                                          "device-fault"};

// Status word bits: high byte H, low byte L.
constexpr std::uint16_t kStatusOutOfRange = 0x8000;     // H bit 7
// statusWord sets this bit together with sensor break or device fault, the two conditions that
// also move the output to its error level.
constexpr std::uint16_t kStatusOutputError = 0x4000;    // H bit 6
constexpr std::uint16_t kStatusDeviceFault = 0x0800;    // H bit 3
constexpr std::uint16_t kStatusRangeFault = 0x0200;     // H bit 1
constexpr std::uint16_t kStatusParameterFault = 0x0100; // H bit 0
constexpr std::uint16_t kStatusSensorBreak = 0x0002;    // L bit 1

// The output saturates a little beyond its span, as a 4 ... 20 mA output does at 3.8 and 20.5 mA.
constexpr float kOutputFloorPercent = -1.25F;
// On a 16 mA span, 103.125 % is 16.5 mA above 4 mA, which is 20.5 mA. Likewise −1.25 % is −0.2 mA,
// which is 3.8 mA.
constexpr float kOutputCeilingPercent = 103.125F;

// This is the step at which followDragPointers samples the travel between two calls that are less
// than a period apart.
constexpr Milliseconds kDragPointerSampling{50};
// noise keeps one value for each 100 ms slot: calls at 120 ms and 180 ms both fall in slot 1 and
// get the same value.
constexpr Milliseconds kNoiseSlot{100};

// These are values of the low byte of the simulation-mode register. Any other value, such as 3,
// matches no branch and behaves like off.
enum SimulationModeValue : std::uint8_t { kSimOff = 0, kSimOutput = 1, kSimInput = 2, kSimSweep = 4 };
enum TeachInCommandValue : std::uint16_t { kTeachEnd = 0, kTeachDrag = 1, kTeachSave = 2, kTeachTake = 3 };

// Sine over absolute time with a period of periodSeconds: with 240 s, now = 60000 ms gives
// sin(π/2) = 1.
double Wave(Milliseconds now, double periodSeconds)
{
  return std::sin(2.0 * std::numbers::pi * static_cast<double>(now.count()) / (periodSeconds * 1000.0));
}

// Spreads every input bit over the whole result, so neighbouring inputs (slot 1 and 2, channel 0
// and 1) give unrelated outputs.
std::uint64_t SplitMix(std::uint64_t x)
{
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Checks whether reg lies in first … first + count − 1: first 10 with count 3 covers 10, 11 and 12
// but not 13. The subtraction runs in int after reg >= first, so it cannot wrap.
bool Covers(std::uint16_t first, std::uint16_t count, std::uint16_t reg) { return reg >= first && reg - first < count; }

// Reads the big-endian word at byte index at, which is the order in which Modbus sends it.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

} // namespace

// Holds the settings that configurationOf reads from the registers. A default survives only where
// configurationOf skips a field, which happens to adjustable outside PC mode or when the
// output-range registers are absent.
struct LiveValues::Configuration {
  std::uint8_t sensor = 0;
  float begin = 0.0F;
  float end = 100.0F;
  std::uint8_t output = 1;
  bool falling = false;
  OutputRange adjustable;
  std::uint8_t errorMode = 0;
  std::uint8_t simulationMode = kSimOff;

  // The span is negative for a falling range (end below begin). Callers handle a zero span
  // themselves.
  float span() const { return end - begin; }
};

// Searches kConditionNames linearly; an unknown name gives no value.
std::optional<LiveCondition> LiveConditionOfName(std::string_view name)
{
  for (std::size_t i = 0; i < kConditionNames.size(); ++i)
    if (kConditionNames[i] == name)
      return static_cast<LiveCondition>(i);
  return std::nullopt;
}

// The index is not checked, so condition must be one of the five enumerators.
std::string_view LiveConditionName(LiveCondition condition) { return kConditionNames[static_cast<std::size_t>(condition)]; }

float TeachInTravelPosition(float rangeBegin, float rangeEnd, Milliseconds sinceStart)
{
  // A triangle: from 12.5 % up to 87.5 % in half a period and back.
  const auto period = kTeachInTravelPeriod.count();
  // The double modulo keeps phase in 0 … period − 1 even for a negative sinceStart: −1000 ms gives
  // 7000.
  const auto phase = ((sinceStart.count() % period) + period) % period;
  const double half = static_cast<double>(period) / 2.0;
  // up rises from 0 to 1 in the first half and falls back in the second. Phases 2000 and 6000 both
  // give 0.5, so on a range of 0 … 100 the position is 50.
  const double up = phase <= half ? phase / half : (static_cast<double>(period) - static_cast<double>(phase)) / half;
  const double fraction = 0.125 + 0.75 * up;
  return static_cast<float>(rangeBegin + (rangeEnd - rangeBegin) * fraction);
}

float CommissioningSweepPercent(Milliseconds sinceStart)
{
  // One cycle takes 30 s. For example, t = 4000 gives 40 %, t = 20000 gives 100 − 50 = 50 %, and t
  // = 27000 gives 0 %.
  const auto t = (sinceStart.count() % 30000 + 30000) % 30000;
  if (t < 10000)
    return static_cast<float>(t) / 100.0F;
  if (t < 15000)
    return 100.0F;
  if (t < 25000)
    return 100.0F - static_cast<float>(t - 15000) / 100.0F;
  return 0.0F;
}

LiveValues::LiveValues(std::uint32_t seed) : seed_(seed) {}

void LiveValues::setCondition(LiveCondition condition, bool on)
{
  // Each condition owns the bit at its enumerator index; DeviceFault (4) uses 0x10.
  const auto bit = static_cast<std::uint8_t>(1U << static_cast<unsigned>(condition));
  conditions_ = static_cast<std::uint8_t>(on ? (conditions_ | bit) : (conditions_ & ~bit));
}

bool LiveValues::condition(LiveCondition condition) const
{
  return (conditions_ & (1U << static_cast<unsigned>(condition))) != 0;
}

LiveValues::Configuration LiveValues::configurationOf(const RegisterMap& registers) const
{
  // Type-4 devices tell the PC mode in a register of their own.
  const bool pc = registers.value(registers.present(kPcModeType4.first) ? kPcModeType4.first : kPcMode.first) != 0;
  // The same fields are read from either settings set; only the register addresses differ.
  const SettingsRegisters& settings = pc ? kPcSettings : kDipSettings;
  Configuration c;
  c.sensor = static_cast<std::uint8_t>(registers.value(settings.sensor.first) & 0xFF);
  c.begin = registers.single(settings.rangeBegin.first);
  c.end = registers.single(settings.rangeEnd.first);
  const std::uint16_t outputWord = registers.value(settings.output.first);
  c.output = static_cast<std::uint8_t>(outputWord & 0xFF);
  // The high byte of the output word selects the direction: 0x0102 gives output 2, falling.
  c.falling = (outputWord >> 8) == 1;
  // The adjustable output range is read only in PC mode and only if the device has those
  // registers. Otherwise it stays default-constructed.
  if (pc && registers.present(kOutputRange.first))
    c.adjustable = OutputRange{registers.single(kOutputRangeBegin.first), registers.single(kOutputRangeEnd.first)};
  c.errorMode = static_cast<std::uint8_t>(registers.value(settings.errorMode.first) & 0xFF);
  // The simulation mode comes from one register, whichever settings set is active.
  c.simulationMode = static_cast<std::uint8_t>(registers.value(kSimulationMode.first) & 0xFF);
  return c;
}

double LiveValues::noise(Milliseconds now, std::uint32_t channel) const
{
  // This is the slot number: now = 250 ms gives slot 2.
  const auto slot = static_cast<std::uint64_t>(now / kNoiseSlot);
  // The seed goes in the high 32 bits and the channel in the low bits. Each channel therefore has
  // its own sequence per seed: 0 for the measured value, 1 for the cold junction.
  const std::uint64_t bits = SplitMix((std::uint64_t{seed_} << 32 | channel) ^ SplitMix(slot));
  // The top 53 bits divided by 2^52 give 0 … 2, which is then shifted to −1 … 1.
  return static_cast<double>(bits >> 11) / static_cast<double>(1ULL << 52) - 1.0; // -1 ... 1
}

float LiveValues::measuredValue(const Configuration& config, const RegisterMap& registers, Milliseconds now) const
{
  // Precedence is simulated input first, then the teach-in potentiometer, then the drifting value.
  if (config.simulationMode == kSimInput)
    return registers.single(kSimulatedInput.first);
  if (teach_.active)
    return TeachInTravelPosition(teach_.travelBegin, teach_.travelEnd, now - teach_.start);
  // A zero span is replaced by 1 so that drift and noise stay visible. The absolute value keeps
  // the amplitude positive for a falling range.
  const double span = config.span() != 0.0F ? std::abs(config.span()) : 1.0;
  const double middle = config.begin + config.span() / 2.0;
  // Slow drift of up to ±40 % of the span around its middle (at most about 2 % of the span a
  // second, as a process warming up or cooling down), and noise of ±0.2 %.
  double value = middle + span * (0.3 * Wave(now, 240.0) + 0.1 * Wave(now, 60.0)) + span * 0.002 * noise(now, 0);
  if (condition(LiveCondition::OutOfRange))
    value = std::max(config.begin, config.end) + span * (0.05 + 0.01 * (1.0 + Wave(now, 23.0)));
  return static_cast<float>(value);
}

float LiveValues::outputPercent(const Configuration& config, const RegisterMap& registers, float measured, Milliseconds now) const
{
  // Simulation modes take precedence over everything else, including sensor break and device
  // fault.
  if (config.simulationMode == kSimOutput)
    return registers.single(kSimulatedOutput.first);
  if (config.simulationMode == kSimSweep)
    return CommissioningSweepPercent(now - sweepStart_);
  // Either fault drives the output to the error level chosen by errorMode, expressed in percent of
  // the active output range.
  if (condition(LiveCondition::SensorBreak) || condition(LiveCondition::DeviceFault)) {
    const OutputRange range = OutputRangeOf(config.output, config.adjustable);
    return OutputToPercent(range, ErrorOutputValue(config.output, config.errorMode, config.adjustable));
  }
  // A zero span would otherwise divide by zero below.
  if (config.span() == 0.0F)
    return 0.0F;
  // Measured 25 on 0 … 100 gives 25 %, or 75 % when falling. A range of 100 … 0 also gives (25 −
  // 100)·100 / −100 = 75 %.
  float percent = (measured - config.begin) * 100.0F / config.span();
  if (config.falling)
    percent = 100.0F - percent;
  return std::clamp(percent, kOutputFloorPercent, kOutputCeilingPercent);
}

std::uint16_t LiveValues::statusWord(const Configuration& config, float measured) const
{
  std::uint16_t status = 0;
  // min and max make the check work in either range direction.
  if (measured < std::min(config.begin, config.end) || measured > std::max(config.begin, config.end))
    status |= kStatusOutOfRange;
  if (condition(LiveCondition::SensorBreak))
    status |= kStatusSensorBreak | kStatusOutputError;
  // An end that is not above the begin is reported as a range fault even when the condition is
  // off.
  if (condition(LiveCondition::RangeFault) || config.end <= config.begin)
    status |= kStatusRangeFault;
  if (condition(LiveCondition::ParameterFault))
    status |= kStatusParameterFault;
  if (condition(LiveCondition::DeviceFault))
    status |= kStatusDeviceFault | kStatusOutputError;
  return status;
}

void LiveValues::followDragPointers(Milliseconds now)
{
  // Nothing happens before a drag starts, in manual mode (so that taken end points are not
  // overwritten), or when time has not moved on.
  if (!teach_.active || teach_.manual || now <= teach_.sampledUntil)
    return;
  const auto position = [&](Milliseconds t) { return TeachInTravelPosition(teach_.travelBegin, teach_.travelEnd, t - teach_.start); };
  // first is a maximum pointer and second a minimum pointer. After a whole period their extremes
  // are known exactly: 87.5 % at half a period and 12.5 % at the start.
  if (now - teach_.sampledUntil >= kTeachInTravelPeriod) {
    // A whole travel has passed since the last look: both ends were reached.
    teach_.first = std::max(teach_.first, position(teach_.start + kTeachInTravelPeriod / 2));
    teach_.second = std::min(teach_.second, position(teach_.start));
  } else {
    // Otherwise, the positions passed since the last look are sampled every 50 ms. With
    // sampledUntil 1000 and now 1180, this samples 1050, 1100 and 1150.
    for (Milliseconds t = teach_.sampledUntil + kDragPointerSampling; t < now; t += kDragPointerSampling) {
      teach_.first = std::max(teach_.first, position(t));
      teach_.second = std::min(teach_.second, position(t));
    }
  }
  // The present position is taken in both branches, and sampledUntil moves to now so that the next
  // call starts from here.
  teach_.first = std::max(teach_.first, position(now));
  teach_.second = std::min(teach_.second, position(now));
  teach_.sampledUntil = now;
}

// Writes both end points whether or not teach-in is active, so after it ends the registers keep
// the last values.
void LiveValues::writeEndPoints(RegisterMap& registers) const
{
  registers.setSingle(kTeachInFirstEnd.first, teach_.first);
  registers.setSingle(kTeachInSecondEnd.first, teach_.second);
}

// Order matters here. The configuration is read once, the drag pointers are brought up to now
// before the measured value is computed, and the output and status word then use that measured
// value.
void LiveValues::advance(RegisterMap& registers, Milliseconds now)
{
  const Configuration config = configurationOf(registers);
  // A sweep set without a write seen here (a device-side change) starts now.
  if (config.simulationMode != kSimSweep)
    sweepStarted_ = false;
  else if (!sweepStarted_) {
    sweepStart_ = now;
    sweepStarted_ = true;
  }
  followDragPointers(now);
  const float measured = measuredValue(config, registers, now);
  registers.setSingle(kMeasuredValue.first, measured);
  // The cold junction sits around 23 with ±1.5 over 300 s, plus ±0.05 of noise on its own channel.
  const double coldJunction = 23.0 + 1.5 * Wave(now, 300.0) + 0.05 * noise(now, 1);
  registers.setSingle(kColdJunctionValue.first, static_cast<float>(coldJunction));
  registers.setSingle(kOutputPercent.first, outputPercent(config, registers, measured, now));
  registers.set(kStatusWord.first, statusWord(config, measured));
  writeEndPoints(registers);
}

void LiveValues::takeRequest(RegisterMap& registers, std::span<const std::uint8_t> request, std::span<const std::uint8_t> answer,
                             Milliseconds now)
{
  // Needs the request's address, function and first register (6 bytes) and the answer's function
  // byte. An answer with the exception bit set means the write did not take place.
  if (request.size() < 6 || answer.size() < 2 || (answer[1] & kExceptionBit) != 0)
    return;
  // Byte 0 is the address and byte 1 the function. Bytes 2 … 3 hold the first register, and for
  // function 16 bytes 4 … 5 hold the count.
  const std::uint16_t first = U16(request, 2);
  if (request[1] == kWriteSingleRegister)
    takeWrite(registers, first, 1, now);
  else if (request[1] == kWriteMultipleRegisters)
    takeWrite(registers, first, U16(request, 4), now);
}

// Values are read back from the map, so this must run after the write has been stored.
void LiveValues::takeWrite(RegisterMap& registers, std::uint16_t first, std::uint16_t count, Milliseconds now)
{
  // Any written block that includes the mode register counts, even when it also writes other
  // registers.
  if (Covers(first, count, kSimulationMode.first)) {
    // Each write of mode 4 starts the sweep from its beginning.
    sweepStarted_ = (registers.value(kSimulationMode.first) & 0xFF) == kSimSweep;
    sweepStart_ = now;
  }
  if (Covers(first, count, kTeachInCommand.first))
    obeyTeachIn(registers, registers.value(kTeachInCommand.first), now);
}

void LiveValues::obeyTeachIn(RegisterMap& registers, std::uint16_t command, Milliseconds now)
{
  // The present configuration supplies the travel frame for a new drag.
  const Configuration config = configurationOf(registers);
  switch (command) {
  case kTeachDrag:
    // Resetting drops earlier end points, manual mode and the slot. Both pointers start at the
    // position for time 0, which is 12.5 % of the range.
    teach_ = TeachIn{};
    teach_.active = true;
    teach_.start = teach_.sampledUntil = now;
    teach_.travelBegin = config.begin;
    teach_.travelEnd = config.end;
    teach_.first = teach_.second = TeachInTravelPosition(config.begin, config.end, Milliseconds{0});
    break;
  case kTeachTake: {
    if (!teach_.active)
      break;
    if (!teach_.manual) {
      // The first 3 switches from drag pointers to manual end points; each further 3 sets one.
      followDragPointers(now);
      teach_.manual = true;
      break;
    }
    const float present = TeachInTravelPosition(teach_.travelBegin, teach_.travelEnd, now - teach_.start);
    (teach_.nextSlot == 0 ? teach_.first : teach_.second) = present;
    teach_.nextSlot = 1 - teach_.nextSlot;
    break;
  }
  case kTeachSave: {
    // Commands 2 and 3 are ignored until a drag has started.
    if (!teach_.active)
      break;
    followDragPointers(now);
    // The device keeps the end points as its measuring range (PC settings).
    registers.setSingle(kPcSettings.rangeBegin.first, std::min(teach_.first, teach_.second));
    registers.setSingle(kPcSettings.rangeEnd.first, std::max(teach_.first, teach_.second));
    break;
  }
  case kTeachEnd:
    // Ending keeps first and second, so the end-point registers still show them.
    teach_.active = false;
    teach_.manual = false;
    break;
  // An unknown command changes no state, but the end points are still rewritten below.
  default:
    break;
  }
  writeEndPoints(registers);
}

} // namespace parmix::emulator
