#pragma once
// The time the line itself needs for a set of exchanges, from the emulator's log: every request
// and answer byte at 1.25 ms (9600 baud, 12-bit characters) and the emulator's turnaround before
// each answer. A master that knows where an answer ends needs no silence after it.
#include <string>

struct LineFigures {
  int Requests = 0;
  int Answers = 0;
  long Bytes = 0;
  double MinimumMs = 0.0;
};

// Reads the log lines "#n RX ..." and "#n TX ..." with n in [firstRequest, lastRequest].
LineFigures ProtocolMinimum(const std::string& logText, int firstRequest, int lastRequest, double turnaroundMs);
// The highest request number in the log.
int LastRequestNumber(const std::string& logText);
