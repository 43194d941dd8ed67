#pragma once
// A register map that answers chain requests the way a transmitter does, for driving the chains
// without a line. Answers carry two dummy CRC bytes, as the master counts them in the length.
#include "device/ModbusRequest.h"
#include "device/ChainAction.h"
#include "device/ResponseFrame.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

namespace parmix {
// Blocks in test failures as {first, count}.
inline void PrintTo(const RegisterBlock& block, std::ostream* out) { *out << '{' << block.first << ", " << block.count << '}'; }
} // namespace parmix

struct FakeTransmitter {
  std::map<std::uint16_t, std::uint16_t> Registers;
  std::vector<parmix::ModbusRequest> Requests; // every request seen, in order
  std::vector<std::uint8_t> LastAnswer;

  void SetSingle(std::uint16_t reg, float value);
  void SetBytes(std::uint16_t reg, const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> Bytes(std::uint16_t reg, int count) const;

  // The same for a named block: a single in its first two registers, the bytes of all of them.
  void SetSingle(parmix::RegisterBlock block, float value) { SetSingle(block.first, value); }
  void SetBytes(parmix::RegisterBlock block, const std::vector<std::uint8_t>& bytes) { SetBytes(block.first, bytes); }
  std::vector<std::uint8_t> Bytes(parmix::RegisterBlock block) const { return Bytes(block.first, block.count); }
  float Single(parmix::RegisterBlock block) const;
  // The word of a one-register block.
  std::uint16_t& Word(parmix::RegisterBlock block) { return Registers[block.first]; }
  // Maps every register of the block with 0, or unmaps them all (reads of them are then refused).
  void Clear(parmix::RegisterBlock block);
  void Unmap(parmix::RegisterBlock block);

  // Applies the request (writes) and returns the answer frame; an unmapped register gives an
  // exception answer (function with the exception bit, code 2).
  parmix::ResponseFrame Answer(const parmix::ModbusRequest& request);
};

// Sends requests to the device until the chain stops; returns the final action.
template <typename Handler>
parmix::ChainAction RunChain(FakeTransmitter& device, parmix::ChainAction action, Handler handle)
{
  while (action.Result == parmix::ChainResult::Next) {
    const int step = action.Step;
    const parmix::ResponseFrame answer = device.Answer(action.Request);
    action = handle(step, answer);
  }
  return action;
}
