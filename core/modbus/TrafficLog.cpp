/*
 * Keeps copies of the entries the master reports in a deque capped at the capacity, and turns them
 * into localized window rows or into TrafficLine text. onTraffic appends, first dropping and
 * counting the oldest entry when full; Clear empties the log. Both then call the changed handler.
 * All times are measured from originUs_, which the first entry after construction or Clear sets.
 * Row, CountText and both Text overloads only read.
 */
#include "modbus/TrafficLog.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "modbus/TrafficLine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace parmix {

namespace {

// Faults first, as in the text lines.
const std::array<std::pair<unsigned, const ResourceString*>, 8> kMarkTexts{{
    {tmCrcError, &rs::traffic::rscrcfehler},
    {tmForeign, &rs::traffic::rsfremd},
    {tmStale, &rs::traffic::rsveraltet},
    {tmTimeout, &rs::traffic::rszeitueberschreitung},
    {tmGivenUp, &rs::traffic::rsaufgegeben},
    {tmDrained, &rs::traffic::rsverworfen},
    {tmException, &rs::traffic::rsausnahme},
    {tmResend, &rs::traffic::rswiederholung},
}};

} // namespace

// A capacity of 0 becomes 1; with 0 the full test in onTraffic would hold on an empty deque and
// pop_front would run on it.
TrafficLog::TrafficLog(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

void TrafficLog::onTraffic(const TrafficEntry& entry)
{
  // Only the first entry since construction or Clear sets the origin, so times stay on one scale
  // after old entries fall off.
  if (records_.empty() && dropped_ == 0)
    originUs_ = entry.TimeUs;
  // With capacity 5000, the 5001st entry pops the first one: Size stays 5000, Dropped becomes 1
  // and Added becomes 5001.
  if (records_.size() == capacity_) {
    records_.pop_front();
    ++dropped_;
  }
  // The bytes are copied because the entry's span is valid only during this call.
  records_.push_back({entry.TimeUs, entry.Direction, entry.Step, entry.Marks, {entry.Bytes.begin(), entry.Bytes.end()}});
  if (changed_)
    changed_();
}

void TrafficLog::Clear()
{
  records_.clear();
  dropped_ = 0;
  originUs_ = 0;
  if (changed_)
    changed_();
}

TrafficRow TrafficLog::Row(std::size_t index) const
{
  const TrafficRecord& record = records_[index];
  TrafficRow row;
  // With origin 1000000 µs and a record at 2043000 µs, the cell reads "1.043".
  row.Time = TrafficSeconds(record.TimeUs - originUs_); // as in the copied text, to the digit
  switch (record.Direction) {
  case TrafficDirection::Sent:
    row.Direction = Tr(rs::traffic::rsgesendet);
    break;
  case TrafficDirection::Received:
    row.Direction = Tr(rs::traffic::rsempfangen);
    break;
  // Nothing crossed the line, so the direction cell stays empty.
  case TrafficDirection::None:
    break;
  }
  row.Step = std::to_string(record.Step);
  if (record.Bytes.empty()) {
    row.Hex = Tr(rs::traffic::rskeinedaten);
  } else {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const std::uint8_t b : record.Bytes) {
      if (!row.Hex.empty())
        row.Hex += ' ';
      // High nibble first, so byte 0x4F becomes "4F".
      row.Hex += kHex[b >> 4];
      row.Hex += kHex[b & 0x0F];
    }
  }
  // Marks are listed in kMarkTexts order, faults before resend, and joined with ", ".
  for (const auto& [mark, text] : kMarkTexts) {
    if ((record.Marks & mark) == 0)
      continue;
    if (!row.Marks.empty())
      row.Marks += ", ";
    row.Marks += Tr(*text);
  }
  // A resend or exception alone does not mark the row.
  row.Fault = (record.Marks & kTrafficFaults) != 0;
  return row;
}

std::string TrafficLog::CountText() const
{
  if (dropped_ == 0)
    return FormatText(Tr(rs::traffic::rseintraege), {std::to_string(records_.size())});
  return FormatText(Tr(rs::traffic::rsaeltereverworfen), {std::to_string(records_.size()), std::to_string(dropped_)});
}

std::string TrafficLog::Text(std::span<const std::size_t> indexes) const
{
  std::vector<std::size_t> sorted(indexes.begin(), indexes.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::string text;
  for (const std::size_t index : sorted) {
    if (index >= records_.size())
      break;
    text += TrafficLine(records_[index].entry(), originUs_);
    text += '\n';
  }
  return text;
}

std::string TrafficLog::Text() const
{
  std::string text;
  for (const TrafficRecord& record : records_) {
    text += TrafficLine(record.entry(), originUs_);
    text += '\n';
  }
  return text;
}

} // namespace parmix
