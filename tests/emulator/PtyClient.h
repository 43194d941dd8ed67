#pragma once
// The master's end of the line in the tests: opens the emulator's slave path like a serial port and
// exchanges hand-built frames with it.
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace parmix::emulator::test {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// The bytes followed by their CRC-16/MODBUS, low byte first.
Bytes WithCrc(Bytes bytes);
Bytes ReadRequest(std::uint16_t start, std::uint16_t count, std::uint8_t address = 68);
Bytes WriteSingleRequest(std::uint16_t reg, std::uint16_t value);
Bytes WriteMultipleRequest(std::uint16_t start, const std::vector<std::uint16_t>& values);
Bytes WriteMultipleBytesRequest(std::uint16_t start, const Bytes& data);
// The same requests for a named block: the whole block is read; a multiple write carries exactly
// the block's registers (anything else throws, so a test cannot write past the block it names).
Bytes ReadRequest(RegisterBlock block, std::uint8_t address = 68);
Bytes WriteSingleRequest(RegisterBlock block, std::uint16_t value);
Bytes WriteMultipleRequest(RegisterBlock block, const std::vector<std::uint16_t>& values);
Bytes WriteMultipleBytesRequest(RegisterBlock block, const Bytes& data);
// Answers without their CRC: a read's (byte count, then the register bytes), a multiple write's
// (start and count of the block) and an exception (the function with the exception bit, the code).
Bytes ReadAnswer(const Bytes& registerBytes);
Bytes WriteMultipleAnswer(RegisterBlock block);
Bytes ExceptionAnswer(std::uint8_t function, std::uint8_t code);
bool CrcOk(const Bytes& frame);
// Registers of a function-3 answer (byte count, then each register high byte first).
std::vector<std::uint16_t> RegistersOf(const Bytes& answer);

class PtyClient {
public:
  // Opens the path raw, at 9600 baud, 8 data bits, even parity, 2 stop bits.
  explicit PtyClient(const std::string& path);
  ~PtyClient();
  PtyClient(const PtyClient&) = delete;
  PtyClient& operator=(const PtyClient&) = delete;

  void send(const Bytes& bytes);
  // Reads until the bytes form one complete answer (by its function code), or the timeout passes.
  Bytes receiveAnswer(std::chrono::milliseconds timeout = 2000ms);
  // Reads until no byte has come for `silence` after the first one, or none came within firstByte.
  Bytes receiveUntilSilence(std::chrono::milliseconds firstByte, std::chrono::milliseconds silence);
  // Like receiveUntilSilence, but keeps runs of bytes separated by silences of at least `gap` apart;
  // ends once the runs together form a complete answer, or after `silence` without a byte.
  std::vector<Bytes> receiveChunks(std::chrono::milliseconds firstByte, std::chrono::milliseconds gap,
                                   std::chrono::milliseconds silence);
  Bytes transact(const Bytes& request, std::chrono::milliseconds timeout = 2000ms);

private:
  // Bytes that arrive within the timeout (empty when none).
  Bytes readSome(std::chrono::milliseconds timeout);
  int fd_ = -1;
};

} // namespace parmix::emulator::test
