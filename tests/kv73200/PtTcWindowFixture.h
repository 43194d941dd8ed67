#pragma once
// The Pt/thermocouple window as the program opens it, for one kind, on a small host with an
// emulated transmitter behind "DEMO" when a test attaches one (see DeviceWindowFixture).
#include "DeviceWindowFixture.h"
#include "Screenshot.h"
#include "TPtTcForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace parmix::test {

class PtTcWindowFixture : public DeviceWindowFixture {
public:
  TPtTcForm& Open(DeviceKind kind)
  {
    form = Create<TPtTcForm>(*PtTcKindOf(kind));
    return *form;
  }

  std::unique_ptr<TPtTcForm> form;
};

// A test of both kinds: TEST_P with the kind as parameter.
class PtTcWindowTest : public ::testing::TestWithParam<DeviceKind>, public PtTcWindowFixture {
protected:
  DeviceKind Kind() const { return GetParam(); }
  TPtTcForm& Open() { return PtTcWindowFixture::Open(Kind()); }
};

inline std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info)
{
  return info.param == DeviceKind::Pt ? "Pt" : "Thermocouple";
}

} // namespace parmix::test
