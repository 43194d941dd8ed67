#pragma once
// What a register chain wants after an answer: send the next request under a new step code,
// or stop because the sequence is complete or has failed.
#include "device/ModbusRequest.h"

namespace parmix {

enum class ChainResult {
  Next,   // send Request and set ModbusStep := Step
  Done,   // the sequence is complete; ModbusStep := 0
  Failed, // the answer was an exception, foreign or too short; ModbusStep := 0, the transfer failed
};

struct ChainAction {
  ChainResult Result = ChainResult::Done;
  int Step = 0;
  ModbusRequest Request;

  static ChainAction Send(int step, ModbusRequest request) { return {ChainResult::Next, step, std::move(request)}; }
  static ChainAction Finish() { return {ChainResult::Done, 0, {}}; }
  static ChainAction Fail() { return {ChainResult::Failed, 0, {}}; }
};

} // namespace parmix
