#pragma once
// Whole processes timed from outside, for the benchmarks that compare a program with an anchor:
// wall time from start to reaped, the CPU time and the peak memory the kernel accounted, and paired
// runs (A, B, A, B, ...) so that a drift of the machine's speed hits both alike. POSIX only, as the
// benchmarks are.
#include <string>
#include <vector>

namespace parmix::bench {

struct Run {
  double WallMs = 0;
  double CpuMs = 0;
  double PeakRssMb = 0;
  bool Ok = false;
};

// One whole process, its output thrown away.
Run Timed(const std::vector<std::string>& command);

double Median(std::vector<double> values);

// A and B in turn, pairs times after one warm-up each, printed as medians and the paired median
// ratio A/B beside the goal (never judged); the peak memory too when showMemory.
void Paired(const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b, int pairs,
            double goal, bool showMemory = false);

} // namespace parmix::bench
