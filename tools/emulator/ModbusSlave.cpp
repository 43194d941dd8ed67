/*
 * Turns one Modbus RTU request frame into its answer frame against a RegisterMap. AnswerRequest
 * strips the address and CRC and hands the PDU to one handler per served function. Each handler
 * checks length, count, access and accepted values, in that order, before it touches any register,
 * and finishes its answer with AppendCrc. RequestLength and HasValidCrc let a reader find where a
 * frame ends in a byte stream and check it before AnswerRequest is called.
 */
#include "ModbusSlave.h"

#include "Crc16.h"
#include "modbus/FunctionCodes.h"

namespace parmix::emulator {

namespace {

// Standard function codes the transmitters do not serve: their requests are framed, then refused.
constexpr std::uint8_t kReadCoils = 1;
constexpr std::uint8_t kReadDiscreteInputs = 2;
constexpr std::uint8_t kReadInputRegisters = 4;
constexpr std::uint8_t kWriteSingleCoil = 5;
constexpr std::uint8_t kWriteMultipleCoils = 15;

// Reads the big-endian 16-bit value starting at byte index at.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void PushWord(std::vector<std::uint8_t>& out, std::uint16_t value)
{
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Every register of the block exists and allows the access; the block must not run past 65535.
bool BlockAllows(const RegisterMap& registers, std::uint16_t start, std::uint16_t count, std::uint8_t bit)
{
  // Summing in 32 bits catches a block that would wrap: start 65530 with count 10 reaches 65540
  // and is refused.
  if (std::uint32_t{start} + count > 0x10000)
    return false;
  for (std::uint32_t reg = start; reg < std::uint32_t{start} + count; ++reg)
    if (!registers.allows(static_cast<std::uint16_t>(reg), bit))
      return false;
  return true;
}

std::vector<std::uint8_t> ReadHolding(const RegisterMap& registers, std::uint8_t address,
                                      std::span<const std::uint8_t> pdu)
{
  constexpr std::uint8_t function = kReadHoldingRegisters;
  // Function, start and count take exactly 5 bytes.
  if (pdu.size() != 5)
    return ExceptionAnswer(address, function, kIllegalDataValue);
  const std::uint16_t start = Word(pdu, 1);
  const std::uint16_t count = Word(pdu, 3);
  // 125 registers give a byte count of 250, which still fits the one-byte field and the frame
  // limit.
  if (count < 1 || count > 125)
    return ExceptionAnswer(address, function, kIllegalDataValue);
  if (!BlockAllows(registers, start, count, kRead))
    return ExceptionAnswer(address, function, kIllegalDataAddress);
  // The byte-count field is twice the register count: count 3 gives 6.
  std::vector<std::uint8_t> answer{address, function, static_cast<std::uint8_t>(count * 2)};
  for (std::uint32_t reg = start; reg < std::uint32_t{start} + count; ++reg)
    PushWord(answer, registers.value(static_cast<std::uint16_t>(reg)));
  AppendCrc(answer);
  return answer;
}

std::vector<std::uint8_t> WriteSingle(RegisterMap& registers, std::uint8_t address, std::span<const std::uint8_t> pdu)
{
  constexpr std::uint8_t function = kWriteSingleRegister;
  if (pdu.size() != 5)
    return ExceptionAnswer(address, function, kIllegalDataValue);
  const std::uint16_t reg = Word(pdu, 1);
  const std::uint16_t value = Word(pdu, 3);
  // Access is checked before the value, so an unknown register gives an address exception even
  // when its value would be rejected too.
  if (!registers.allows(reg, kWriteSingle))
    return ExceptionAnswer(address, function, kIllegalDataAddress);
  if (!registers.accepts(reg, value))
    return ExceptionAnswer(address, function, kIllegalDataValue);
  registers.write(reg, value);
  // The answer to a single write is the echo of the request.
  std::vector<std::uint8_t> answer{address};
  answer.insert(answer.end(), pdu.begin(), pdu.end());
  AppendCrc(answer);
  return answer;
}

std::vector<std::uint8_t> WriteMultiple(RegisterMap& registers, std::uint8_t address,
                                        std::span<const std::uint8_t> pdu)
{
  constexpr std::uint8_t function = kWriteMultipleRegisters;
  if (pdu.size() < 6)
    return ExceptionAnswer(address, function, kIllegalDataValue);
  const std::uint16_t start = Word(pdu, 1);
  const std::uint16_t count = Word(pdu, 3);
  const std::uint8_t byteCount = pdu[5];
  // Count 2 needs a byte count of 4 and a PDU of 10 bytes. 123 registers (246 bytes) make a
  // 255-byte frame, the most that fits in 256.
  if (count < 1 || count > 123 || byteCount != count * 2 || pdu.size() != 6U + byteCount)
    return ExceptionAnswer(address, function, kIllegalDataValue);
  if (!BlockAllows(registers, start, count, kWriteMultiple))
    return ExceptionAnswer(address, function, kIllegalDataAddress);
  // Every value is checked before any is written, so a refused request leaves the map unchanged.
  for (std::uint16_t i = 0; i < count; ++i)
    if (!registers.accepts(static_cast<std::uint16_t>(start + i), Word(pdu, 6 + 2 * std::size_t{i})))
      return ExceptionAnswer(address, function, kIllegalDataValue);
  for (std::uint16_t i = 0; i < count; ++i)
    registers.write(static_cast<std::uint16_t>(start + i), Word(pdu, 6 + 2 * std::size_t{i}));
  // The answer repeats only start and count, not the data.
  std::vector<std::uint8_t> answer{address, function};
  PushWord(answer, start);
  PushWord(answer, count);
  AppendCrc(answer);
  return answer;
}

} // namespace

std::optional<std::size_t> RequestLength(std::span<const std::uint8_t> buffer)
{
  // With fewer than 2 bytes the function code is not there yet, so 0 means wait for more.
  if (buffer.size() < 2)
    return 0;
  switch (buffer[1]) {
  case kReadCoils:
  case kReadDiscreteInputs:
  case kReadHoldingRegisters:
  case kReadInputRegisters:
  case kWriteSingleCoil:
  case kWriteSingleRegister:
    // Address, function, two words and CRC make 8 bytes.
    return 8;
  case kWriteMultipleCoils:
  case kWriteMultipleRegisters:
    if (buffer.size() < 7)
      return 0;
    // Address, function, start, count and byte count take 7 bytes, followed by the data and the
    // 2-byte CRC: a byte count of 4 gives 13.
    return 9 + std::size_t{buffer[6]};
  default:
    return std::nullopt;
  }
}

bool HasValidCrc(std::span<const std::uint8_t> frame)
{
  // A frame shorter than address, function and CRC cannot be valid.
  if (frame.size() < 4)
    return false;
  const std::uint16_t crc = Crc16Modbus(frame.first(frame.size() - 2));
  // The CRC travels low byte first, unlike the big-endian data words.
  return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

void AppendCrc(std::vector<std::uint8_t>& frame)
{
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

std::vector<std::uint8_t> ExceptionAnswer(std::uint8_t address, std::uint8_t function, std::uint8_t code)
{
  // A refused function 3 goes out as 0x83, followed by the exception code.
  std::vector<std::uint8_t> answer{address, static_cast<std::uint8_t>(function | kExceptionBit), code};
  AppendCrc(answer);
  return answer;
}

std::vector<std::uint8_t> AnswerRequest(RegisterMap& registers, std::span<const std::uint8_t> frame)
{
  const std::uint8_t address = frame[0];
  // The PDU is the frame without its leading address byte and its two trailing CRC bytes.
  const std::span<const std::uint8_t> pdu = frame.subspan(1, frame.size() - 3);
  switch (pdu[0]) {
  case kReadHoldingRegisters:
    return ReadHolding(registers, address, pdu);
  case kWriteSingleRegister:
    return WriteSingle(registers, address, pdu);
  case kWriteMultipleRegisters:
    return WriteMultiple(registers, address, pdu);
  default:
    // Every other code is refused with illegal function, including functions 1, 2, 4, 5 and 15,
    // which RequestLength can still frame.
    return ExceptionAnswer(address, pdu[0], kIllegalFunction);
  }
}

} // namespace parmix::emulator
