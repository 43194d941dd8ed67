/*
 * Runs an Emulator's serving loop on a thread it owns, ended through a shared stop flag.
 */
#include "EmulatorThread.h"

namespace parmix::emulator {

// Members are built in declaration order, so the thread starts only after emulator_ and stop_
// exist.
EmulatorThread::EmulatorThread(EmulatorOptions options)
    : emulator_(std::make_unique<Emulator>(std::move(options))), thread_([this] { emulator_->run(stop_); })
{
}

EmulatorThread::~EmulatorThread() { stop(); }

void EmulatorThread::stop()
{
  stop_.store(true);
  if (thread_.joinable())
    thread_.join();
}

} // namespace parmix::emulator
