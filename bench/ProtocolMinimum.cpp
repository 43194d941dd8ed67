/*
 * Sums line time from an emulator log. ProtocolMinimum counts request lines, answer lines and
 * their bytes within a request-number range, and LastRequestNumber finds that range's end, 0 for
 * no numbered line.
 */
#include "ProtocolMinimum.h"

#include <sstream>

namespace {

constexpr double kCharacterMs = 1.25;

} // namespace

LineFigures ProtocolMinimum(const std::string& logText, int firstRequest, int lastRequest, double turnaroundMs)
{
  LineFigures figures;
  std::istringstream lines(logText);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string number, direction;
    if (!(words >> number >> direction) || number.size() < 2 || number[0] != '#')
      continue;
    const int n = std::stoi(number.substr(1));
    if (n < firstRequest || n > lastRequest)
      continue;
    // Every word after the direction counts as one byte.
    std::string byte;
    while (words >> byte)
      ++figures.Bytes;
    if (direction == "RX")
      ++figures.Requests;
    else if (direction == "TX")
      ++figures.Answers;
  }
  // An 8-byte request and a 7-byte answer give 15 × 1.25 = 18.75 ms plus one turnaround.
  figures.MinimumMs = static_cast<double>(figures.Bytes) * kCharacterMs + figures.Answers * turnaroundMs;
  return figures;
}

int LastRequestNumber(const std::string& logText)
{
  int last = 0;
  std::istringstream lines(logText);
  std::string line;
  while (std::getline(lines, line))
    if (line.size() > 1 && line[0] == '#')
      last = std::max(last, std::stoi(line.substr(1)));
  return last;
}
