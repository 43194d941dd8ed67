/*
 * Plans one reply from the faults that hit a request. It carries the request out on the register
 * map, on a throw-away copy, or not at all, then shapes the answer bytes with junk, a flipped CRC
 * byte, a delay and a split point. previousAnswer is kept across calls: each regular answer
 * replaces it, and a stale answer is swapped out of it. Live values are brought up to now before
 * the request and told about it afterwards.
 */
#include "Reply.h"

#include "ModbusSlave.h"

#include <algorithm>
#include <iterator>

namespace parmix::emulator {

Reply PlanReply(RegisterMap& registers, std::span<const std::uint8_t> frame, const std::vector<Fault>& faults,
                std::vector<std::uint8_t>& previousAnswer, LiveValues* live, std::chrono::milliseconds now)
{
  auto has = [&faults](FaultKind kind) {
    return std::any_of(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
  };
  auto argument = [&faults](FaultKind kind) {
    const auto it = std::find_if(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
    return it == faults.end() ? 0 : it->argument;
  };
  Reply reply;
  for (const Fault& f : faults)
    reply.notes += " " + f.text();
  // A silent fault leaves answered false and bytes empty, with notes. Live values are not
  // advanced.
  if (has(FaultKind::Silent))
    return reply;

  if (live != nullptr)
    live->advance(registers, now);
  std::vector<std::uint8_t> answer;
  if (has(FaultKind::Exception)) {
    answer = ExceptionAnswer(kSlaveAddress, frame[1], static_cast<std::uint8_t>(argument(FaultKind::Exception)));
  } else if (has(FaultKind::Unstored)) {
    RegisterMap untouched = registers; // the answer says carried out, the registers stay as they were
    answer = AnswerRequest(untouched, frame);
  } else {
    answer = AnswerRequest(registers, frame);
  }
  if (live != nullptr)
    live->takeRequest(registers, frame, answer, now);
  if (has(FaultKind::Stale)) {
    if (previousAnswer.empty())
      return reply; // nothing stale to send
    // The swap sends the old answer and keeps this one in previousAnswer, so the next stale reply
    // sends this answer.
    std::swap(answer, previousAnswer);
    reply.delayMs += argument(FaultKind::Stale);
  } else {
    previousAnswer = answer;
  }
  if (has(FaultKind::BadCrc))
    answer[answer.size() - 2] ^= 0xFF;

  reply.answered = true;
  if (has(FaultKind::GarbageBefore))
    reply.bytes.insert(reply.bytes.end(), std::begin(kGarbage), std::end(kGarbage));
  const std::size_t answerStart = reply.bytes.size();
  reply.bytes.insert(reply.bytes.end(), answer.begin(), answer.end());
  if (has(FaultKind::GarbageAfter))
    reply.bytes.insert(reply.bytes.end(), std::begin(kGarbage), std::end(kGarbage));
  reply.delayMs += argument(FaultKind::Delay);
  if (has(FaultKind::Split)) {
    // splitAt counts from the start of reply.bytes, so leading garbage is included: with N garbage
    // bytes and an 8-byte answer, the split comes at N + 4.
    reply.splitAt = answerStart + answer.size() / 2;
    reply.splitMs = argument(FaultKind::Split);
  }
  return reply;
}

} // namespace parmix::emulator
