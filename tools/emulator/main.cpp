// parmix-emulator: a KV 73000/73200/73800 transmitter on a pseudo-terminal (see --help).
#include "Emulator.h"
#include "EmulatorOptions.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

#ifndef PARMIX_VERSION
#error "PARMIX_VERSION comes from the build (the project's version)"
#endif

// Set by SIGTERM and SIGINT; emulator.run is handed this flag to know when to stop.
std::atomic<bool> gStop{false};
// Set by SIGUSR1. The callback given to run clears it with exchange, so each signal gives at most
// one dump.
std::atomic<bool> gDump{false};
// A signal handler may only store to lock-free atomics, so the build refuses any platform where
// these are not lock-free.
static_assert(std::atomic<bool>::is_always_lock_free, "flags are set from signal handlers");

extern "C" void OnStopSignal(int) { gStop.store(true); }
extern "C" void OnDumpSignal(int) { gDump.store(true); }

void InstallHandler(int signal, void (*handler)(int))
{
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0; // no SA_RESTART: a signal wakes the waiting poll at once
  sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
  using namespace parmix::emulator;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // "--version" anywhere among the arguments wins before any parsing, even next to invalid
  // options.
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    std::printf("parmix-emulator %s\n", PARMIX_VERSION);
    return 0;
  }
  std::string error;
  const std::optional<ParsedArguments> parsed = ParseEmulatorArguments(args, error);
  if (!parsed) {
    std::fprintf(stderr, "parmix-emulator: %s\n%s", error.c_str(), EmulatorUsage().c_str());
    // Exit code 2 means bad arguments, 1 means an exception while running, 0 means a normal stop
    // or help.
    return 2;
  }
  if (parsed->help) {
    std::fputs(EmulatorUsage().c_str(), stdout);
    return 0;
  }

  InstallHandler(SIGTERM, OnStopSignal);
  InstallHandler(SIGINT, OnStopSignal);
  InstallHandler(SIGUSR1, OnDumpSignal);
  // With SIGPIPE ignored, a write to a closed peer fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    Emulator emulator(parsed->options);
    std::printf("%s\n", emulator.slavePath().c_str());
    // The path is flushed before run starts, so a process reading stdout gets it while the
    // emulator waits.
    std::fflush(stdout);
    const std::string& dumpPath = parsed->options.dumpOnExitPath;
    emulator.run(gStop, [&] {
      if (!gDump.exchange(false))
        return;
      // Without a dump path the dump goes to stderr. A file that cannot be written is reported,
      // and the emulator keeps running.
      if (dumpPath.empty())
        std::fputs(emulator.dump().c_str(), stderr);
      else if (!emulator.writeDump(dumpPath))
        std::fprintf(stderr, "parmix-emulator: cannot write %s\n", dumpPath.c_str());
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "parmix-emulator: %s\n", e.what());
    return 1;
  }
  return 0;
}
