#pragma once
// The universal window as the program opens it, on a small host with an emulated KV 73000 behind
// "DEMO" when a test attaches one (see DeviceWindowFixture).
#include "DeviceWindowFixture.h"
#include "Screenshot.h"
#include "TKV73000Form.h"

#include <gtest/gtest.h>

#include <memory>

namespace parmix::test {

class UniversalWindowFixture : public ::testing::Test, public DeviceWindowFixture {
protected:
  // The device behind "DEMO" (firmware 0x0210, PC mode by default).
  emulator::EmulatedPort& AttachDevice(emulator::EmulatorOptions options = {})
  {
    return DeviceWindowFixture::AttachDevice(DeviceKind::Universal, std::move(options));
  }
  TKV73000Form& Open()
  {
    form = Create<TKV73000Form>();
    return *form;
  }

  std::unique_ptr<TKV73000Form> form;
};

} // namespace parmix::test
