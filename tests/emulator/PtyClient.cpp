/*
 * Builds and checks Modbus RTU frames by hand for the emulator tests, and drives the emulator's
 * slave path as a raw serial line. Request builders lay out the address, the function, big-endian
 * words and a trailing CRC; answer builders leave the CRC off so tests can compare them with an
 * answer after its CRC is dropped. PtyClient opens the path non-blocking, send writes a whole
 * frame, and every receive method is built on readSome, one poll followed by one read.
 * receiveAnswer and receiveChunks use AnswerLength to stop as soon as the function code and byte
 * count show that a whole answer has arrived.
 */
#include "PtyClient.h"

#include "Crc16.h"
#include "modbus/FunctionCodes.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace parmix::emulator::test {

namespace {

using Clock = std::chrono::steady_clock;

// Length of the answer frame at the start of the bytes, 0 while it cannot yet be told.
std::size_t AnswerLength(const Bytes& b)
{
  // Fewer than two bytes leave the function unknown. An exception answer is address, function,
  // code and two CRC bytes, so 5. A read answer is 5 plus its byte count: a count of 4 gives 3 + 4
  // + 2 = 9. Any other function is taken as an 8-byte echo-style write answer.
  if (b.size() < 2)
    return 0;
  if ((b[1] & parmix::kExceptionBit) != 0)
    return 5;
  if (b[1] == parmix::kReadHoldingRegisters)
    return b.size() < 3 ? 0 : 5 + std::size_t{b[2]};
  return 8;
}

// Modbus register words go on the wire high byte first.
void PushWord(Bytes& out, std::uint16_t value)
{
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

} // namespace

// The CRC goes low byte first, the opposite of the register words.
Bytes WithCrc(Bytes bytes)
{
  const std::uint16_t crc = Crc16Modbus(bytes);
  bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
  return bytes;
}

Bytes ReadRequest(std::uint16_t start, std::uint16_t count, std::uint8_t address)
{
  Bytes frame{address, kReadHoldingRegisters};
  PushWord(frame, start);
  PushWord(frame, count);
  return WithCrc(frame);
}

Bytes WriteSingleRequest(std::uint16_t reg, std::uint16_t value)
{
  // The address is fixed at 68, while ReadRequest lets the caller choose it.
  Bytes frame{68, kWriteSingleRegister};
  PushWord(frame, reg);
  PushWord(frame, value);
  return WithCrc(frame);
}

Bytes WriteMultipleRequest(std::uint16_t start, const std::vector<std::uint16_t>& values)
{
  Bytes data;
  for (std::uint16_t v : values)
    PushWord(data, v);
  return WriteMultipleBytesRequest(start, data);
}

Bytes WriteMultipleBytesRequest(std::uint16_t start, const Bytes& data)
{
  Bytes frame{68, kWriteMultipleRegisters};
  PushWord(frame, start);
  // The register count is half the data size rounded down, and the byte-count field carries the
  // full size. Data of 3 bytes therefore gives count 1 and byte count 3, so tests can build frames
  // whose two counts disagree.
  PushWord(frame, static_cast<std::uint16_t>(data.size() / 2));
  frame.push_back(static_cast<std::uint8_t>(data.size()));
  frame.insert(frame.end(), data.begin(), data.end());
  return WithCrc(frame);
}

Bytes ReadRequest(RegisterBlock block, std::uint8_t address) { return ReadRequest(block.first, block.count, address); }

Bytes WriteSingleRequest(RegisterBlock block, std::uint16_t value) { return WriteSingleRequest(block.first, value); }

Bytes WriteMultipleRequest(RegisterBlock block, const std::vector<std::uint16_t>& values)
{
  // A mismatch throws before any frame is built, so a block request can never spill into the
  // registers after the block.
  if (values.size() != block.count)
    throw std::invalid_argument("a multiple write of a block carries its registers");
  return WriteMultipleRequest(block.first, values);
}

Bytes WriteMultipleBytesRequest(RegisterBlock block, const Bytes& data)
{
  if (data.size() != 2U * block.count)
    throw std::invalid_argument("a multiple write of a block carries its registers");
  return WriteMultipleBytesRequest(block.first, data);
}

Bytes ReadAnswer(const Bytes& registerBytes)
{
  // This carries no CRC, so compare it with an answer whose last two bytes have been removed.
  Bytes frame{68, kReadHoldingRegisters, static_cast<std::uint8_t>(registerBytes.size())};
  frame.insert(frame.end(), registerBytes.begin(), registerBytes.end());
  return frame;
}

Bytes WriteMultipleAnswer(RegisterBlock block)
{
  Bytes frame{68, kWriteMultipleRegisters};
  PushWord(frame, block.first);
  PushWord(frame, block.count);
  return frame;
}

Bytes ExceptionAnswer(std::uint8_t function, std::uint8_t code)
{
  return {68, static_cast<std::uint8_t>(function | kExceptionBit), code};
}

bool CrcOk(const Bytes& frame)
{
  // The shortest frame that can hold a CRC is address, function and the two CRC bytes.
  if (frame.size() < 4)
    return false;
  const std::uint16_t crc = Crc16Modbus(std::span(frame).first(frame.size() - 2));
  return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

std::vector<std::uint16_t> RegistersOf(const Bytes& answer)
{
  std::vector<std::uint16_t> regs;
  // An answer that is too short or has another function, exceptions included, gives an empty list.
  if (answer.size() < 5 || answer[1] != kReadHoldingRegisters)
    return regs;
  // Both the byte count and the bytes actually present bound the loop, so a truncated answer gives
  // fewer registers, and an odd byte count drops its last byte. With a byte count of 4, i takes
  // the values 0 and 2, giving two registers. The CRC is not checked.
  for (std::size_t i = 0; i + 1 < answer[2] && 3 + i + 1 < answer.size(); i += 2)
    regs.push_back(static_cast<std::uint16_t>(answer[3 + i] << 8 | answer[4 + i]));
  return regs;
}

PtyClient::PtyClient(const std::string& path)
{
  // O_NONBLOCK lets readSome wait through poll, with a timeout, rather than in read. O_NOCTTY
  // stops the pseudo-terminal from becoming the test process's controlling terminal.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0)
    throw std::runtime_error("cannot open " + path);
  termios tio{};
  ::tcgetattr(fd_, &tio);
  ::cfmakeraw(&tio);
  // cfmakeraw has set 8 data bits with parity off. This turns parity on with two stop bits, and
  // clearing PARODD below makes the parity even.
  tio.c_cflag |= CLOCAL | CREAD | PARENB | CSTOPB;
  tio.c_cflag &= ~static_cast<tcflag_t>(PARODD);
  ::cfsetispeed(&tio, B9600);
  ::cfsetospeed(&tio, B9600);
  ::tcsetattr(fd_, TCSANOW, &tio);
}

PtyClient::~PtyClient() { ::close(fd_); }

void PtyClient::send(const Bytes& bytes)
{
  std::size_t done = 0;
  // A partial write continues from where it stopped. EAGAIN and EINTR, and a write of zero bytes,
  // simply retry in a tight loop, and any other error throws.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
      throw std::runtime_error("write to the emulator failed");
  }
}

Bytes PtyClient::readSome(std::chrono::milliseconds timeout)
{
  pollfd pfd{fd_, POLLIN, 0};
  // A timeout or a poll error both give an empty result, which callers treat as silence.
  if (::poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0)
    return {};
  std::array<std::uint8_t, 512> buffer{};
  // A single read takes what is buffered, up to 512 bytes, and that can be only part of a frame.
  const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
  return n > 0 ? Bytes(buffer.begin(), buffer.begin() + n) : Bytes{};
}

Bytes PtyClient::receiveAnswer(std::chrono::milliseconds timeout)
{
  const Clock::time_point deadline = Clock::now() + timeout;
  Bytes answer;
  while (Clock::now() < deadline) {
    // The length is worked out again on every pass, because a read answer's length is known only
    // once its byte-count byte has arrived.
    const std::size_t length = AnswerLength(answer);
    if (length != 0 && answer.size() >= length)
      break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // At least 1 ms is passed, so poll never receives zero or a negative timeout; a negative poll
    // timeout would wait forever.
    const Bytes more = readSome(std::max(left, std::chrono::milliseconds(1)));
    answer.insert(answer.end(), more.begin(), more.end());
  }
  // An incomplete answer is returned as received when the deadline passes. Any bytes beyond the
  // expected length that came in the same read are kept.
  return answer;
}

Bytes PtyClient::receiveUntilSilence(std::chrono::milliseconds firstByte, std::chrono::milliseconds silence)
{
  // If nothing arrives within firstByte, the result is empty at once, without waiting out a
  // silence.
  Bytes all = readSome(firstByte);
  if (all.empty())
    return all;
  for (Bytes more = readSome(silence); !more.empty(); more = readSome(silence))
    all.insert(all.end(), more.begin(), more.end());
  return all;
}

std::vector<Bytes> PtyClient::receiveChunks(std::chrono::milliseconds firstByte, std::chrono::milliseconds gap,
                                            std::chrono::milliseconds silence)
{
  std::vector<Bytes> chunks;
  Bytes first = readSome(firstByte);
  if (first.empty())
    return chunks;
  chunks.push_back(first);
  Bytes all = first;
  // Times are taken when each read returns. A read that comes at least `gap` after the previous
  // one starts a new chunk. With a gap of 20 ms, reads at 0 ms and 5 ms share a chunk, and a read
  // at 40 ms opens a second one.
  Clock::time_point last = Clock::now();
  for (;;) {
    // The test runs on all the bytes so far, not on the last chunk, because a split answer is
    // complete only as a whole.
    const std::size_t length = AnswerLength(all);
    if (length != 0 && all.size() >= length)
      break;
    Bytes more = readSome(silence);
    if (more.empty())
      break;
    const Clock::time_point now = Clock::now();
    if (now - last >= gap)
      chunks.emplace_back();
    chunks.back().insert(chunks.back().end(), more.begin(), more.end());
    all.insert(all.end(), more.begin(), more.end());
    last = now;
  }
  return chunks;
}

Bytes PtyClient::transact(const Bytes& request, std::chrono::milliseconds timeout)
{
  // Nothing is drained before sending, so bytes still left from an earlier exchange would be read
  // as the start of this answer.
  send(request);
  return receiveAnswer(timeout);
}

} // namespace parmix::emulator::test
