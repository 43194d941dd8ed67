#pragma once
// The traffic log the program's log window shows: a bounded record of what the master reported
// (oldest entries fall off first), the rows the window shows in the user's language, and the text
// that is copied or saved, one TrafficLine per entry. Times are counted from the first entry after
// the log was made or cleared.
#include "modbus/TrafficObserver.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace parmix {

struct TrafficRecord {
  std::int64_t TimeUs = 0;
  TrafficDirection Direction = TrafficDirection::None;
  int Step = 0;
  unsigned Marks = 0;
  std::vector<std::uint8_t> Bytes;

  TrafficEntry entry() const { return {TimeUs, Direction, Step, Marks, Bytes}; }
};

// One row as the window shows it.
struct TrafficRow {
  std::string Time;      // seconds since the log's start, "12.345"
  std::string Direction; // "gesendet", "empfangen", or empty when nothing crossed the line
  std::string Step;
  std::string Hex;       // "44 03 0B B8 00 02 48 9F", or "keine Daten"
  std::string Marks;     // the marks in words, faults first
  bool Fault = false;    // a fault on the line: the window marks the row
};

class TrafficLog : public TrafficObserver {
public:
  static constexpr std::size_t kDefaultCapacity = 5000;

  explicit TrafficLog(std::size_t capacity = kDefaultCapacity);

  void onTraffic(const TrafficEntry& entry) override;

  // Told after each entry is added (the oldest may have fallen off) and after Clear.
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  void Clear();
  std::size_t Size() const { return records_.size(); }
  std::size_t Capacity() const { return capacity_; }
  // Entries that fell off the front since the log was made or cleared.
  std::uint64_t Dropped() const { return dropped_; }
  // Entries added since the log was made or cleared (Size() + Dropped()).
  std::uint64_t Added() const { return dropped_ + records_.size(); }
  const TrafficRecord& At(std::size_t index) const { return records_[index]; }

  TrafficRow Row(std::size_t index) const;
  // "1234 Eintraege", or with the count of those no longer shown.
  std::string CountText() const;
  // The lines of the given rows (in the log's order, whatever order they are given in), each ending
  // with '\n'; indexes beyond the log are left out.
  std::string Text(std::span<const std::size_t> indexes) const;
  // Every line, each ending with '\n': the saved file.
  std::string Text() const;

private:
  std::size_t capacity_;
  std::deque<TrafficRecord> records_;
  std::uint64_t dropped_ = 0;
  std::int64_t originUs_ = 0;
  std::function<void()> changed_;
};

} // namespace parmix
