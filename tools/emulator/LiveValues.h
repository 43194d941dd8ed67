#pragma once
// The live side of an emulated transmitter: a measured value that drifts slowly with a little noise
// inside the configured measuring range, the cold junction, the output that follows the configured
// transfer function, the status word, the simulation registers including the commissioning sweep,
// and teach-in (its command register) with drag pointers that follow a potentiometer moving through
// its travel. No clock and no thread of its own: the caller passes the time, so a test steps it.
//
// The serving code calls, under the lock it holds while answering:
//   live.advance(registers, now);                       before it answers a request (and when idle)
//   answer = AnswerRequest(registers, frame);
//   live.takeRequest(registers, frame, answer, now);    so the device reacts to what was written
#include "RegisterMap.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace parmix::emulator {

// Conditions of the status word that can be switched on.
enum class LiveCondition : std::uint8_t {
  OutOfRange,     // the value leaves the measuring range: H bit 7
  SensorBreak,    // L bit 1; the output goes to its error level: H bit 6
  RangeFault,     // range begin, end or span wrong: H bit 1
  ParameterFault, // sensor type or connection wrong: H bit 0
  DeviceFault,    // device fault, replace the device: H bit 3; the output goes to its error level
};

// "out-of-range", "sensor-break", "range-fault", "parameter-fault", "device-fault".
std::optional<LiveCondition> LiveConditionOfName(std::string_view name);
std::string_view LiveConditionName(LiveCondition condition);

class LiveValues {
public:
  using Milliseconds = std::chrono::milliseconds;

  // seed makes the noise reproducible.
  explicit LiveValues(std::uint32_t seed = 1);

  void setCondition(LiveCondition condition, bool on);
  bool condition(LiveCondition condition) const;

  // Recomputes the live values, the output percent, the status word and the teach-in end points for
  // the time now (since start) from the configuration the registers hold (the PC settings, or the
  // DIP settings when the PC-mode register is 0).
  void advance(RegisterMap& registers, Milliseconds now);

  // After a request was carried out: a written simulation mode starts its sweep clock, a teach-in
  // command is obeyed (1 drag pointers; 3 switches to manual end points, and each further 3 takes
  // the present value as the next end point, alternately the first and the second; 2 stores them as
  // the measuring range; 0 ends). An exception answer changed nothing and is ignored.
  void takeRequest(RegisterMap& registers, std::span<const std::uint8_t> request, std::span<const std::uint8_t> answer,
                   Milliseconds now);
  // The same for a write of registers first … first + count − 1 whose values are in the map.
  void takeWrite(RegisterMap& registers, std::uint16_t first, std::uint16_t count, Milliseconds now);

  bool teachInActive() const { return teach_.active; }

private:
  struct Configuration;
  struct TeachIn {
    bool active = false;
    bool manual = false;
    int nextSlot = 0; // manual end points go alternately to the first and the second end
    float travelBegin = 0.0F; // the measuring range when teach-in started: the travel's frame
    float travelEnd = 0.0F;
    Milliseconds start{0};
    float first = 0.0F;  // kTeachInFirstEnd
    float second = 0.0F; // kTeachInSecondEnd
    Milliseconds sampledUntil{0};
  };

  Configuration configurationOf(const RegisterMap& registers) const;
  float measuredValue(const Configuration& config, const RegisterMap& registers, Milliseconds now) const;
  float outputPercent(const Configuration& config, const RegisterMap& registers, float measured, Milliseconds now) const;
  std::uint16_t statusWord(const Configuration& config, float measured) const;
  void followDragPointers(Milliseconds now);
  void writeEndPoints(RegisterMap& registers) const;
  void obeyTeachIn(RegisterMap& registers, std::uint16_t command, Milliseconds now);
  double noise(Milliseconds now, std::uint32_t channel) const;

  std::uint32_t seed_;
  std::uint8_t conditions_ = 0;
  Milliseconds sweepStart_{0};
  bool sweepStarted_ = false;
  TeachIn teach_;
};

// Where the potentiometer of teach-in stands at a time: it moves through 12.5 % … 87.5 % of the
// measuring range and back, once every kTeachInTravelPeriod.
inline constexpr std::chrono::milliseconds kTeachInTravelPeriod{8000};
float TeachInTravelPosition(float rangeBegin, float rangeEnd, std::chrono::milliseconds sinceStart);

// The commissioning sweep (mode 4) in percent of the output span: up in 10 s, 5 s at 100 %, down in
// 10 s, 5 s at 0 %.
float CommissioningSweepPercent(std::chrono::milliseconds sinceStart);

} // namespace parmix::emulator
