// The life the four live windows share, seen on each window: a device that does not answer and one
// of another kind are refused with the window's own message and the window closes; a closing while
// the identity read runs closes once that read has ended, without a message and without a request
// of the window's own.
#include "LiveWindowFixture.h"

#include "TFormDiag.h"
#include "TFormFaultDiag.h"
#include "TSimulationForm.h"
#include "TTeachInForm.h"
#include "UserInput.h"
#include "live/LiveWindowLife.h"

#include <memory>

using namespace parmix;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

// The identity read of a device not seen before: four requests.
constexpr std::uint64_t kIdentityRequests = 4;

// A window as the universal transmitter's window opens it.
template <typename Form> std::unique_ptr<QDialog> Make(AppState& state)
{
  auto form = std::make_unique<Form>(state);
  if constexpr (requires { form->SetDeviceKind(DeviceKind::Universal); })
    form->SetDeviceKind(DeviceKind::Universal);
  return form;
}

struct WindowCase {
  const char* name;
  std::unique_ptr<QDialog> (*make)(AppState&);
  const char* wrongDevice; // the start of its German refusal
};

const WindowCase kWindows[] = {
    {"diagnosis", Make<TFormDiag>, "Diagnose unzulässig"},
    {"fault diagnosis", Make<TFormFaultDiag>, "Diagnose unzulässig"},
    {"simulation", Make<TSimulationForm>, "Simulation nicht möglich"},
    {"teach-in", Make<TTeachInForm>, "Die TeachIN-Funktion gibt es nicht"},
};

class LiveWindowLifeTest : public LiveWindowFixture {
protected:
  // A fresh device on "DEMO" and a fresh window, shown.
  QDialog& Open(const WindowCase& window, emulator::EmulatorOptions device)
  {
    form.reset();
    state.Link.master().ClosePort();
    AddDevice(std::move(device));
    answers.Messages.clear();
    state.Session.Identity() = DeviceIdentity{}; // no device has answered yet
    form = window.make(state);
    form->show();
    return *form;
  }
  bool Closed() { return RunUntil([this] { return !form->isVisible(); }, DeviceSession::kStepGuardMs + 1000); }

  std::unique_ptr<QDialog> form;
};

} // namespace

TEST_F(LiveWindowLifeTest, EveryWindowRefusesASilentDeviceOrOneOfAnotherKindWithItsMessage)
{
  for (const WindowCase& window : kWindows) {
    for (const bool silent : {true, false}) {
      SCOPED_TRACE(std::string(window.name) + (silent ? ", silent device" : ", device of another kind"));
      emulator::EmulatorOptions device = DefaultOptions();
      if (silent)
        device.faults = {Fault::random(FaultKind::Silent, 1.0)};
      else
        device.kind = DeviceKind::Pt;
      Open(window, device);
      ASSERT_TRUE(Closed());
      ASSERT_EQ(answers.Messages.size(), 1);
      const QString& message = answers.Messages.front();
      if (silent)
        EXPECT_TRUE(message.contains(QStringLiteral("keine Kommunikation"))) << message.toStdString();
      else
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(window.wrongDevice))) << message.toStdString();
      EXPECT_EQ(form->result(), QDialog::Rejected);
      EXPECT_FALSE(state.Session.Busy());
    }
  }
}

TEST_F(LiveWindowLifeTest, ClosingWhileTheIdentityReadRunsClosesWhenItHasEnded)
{
  for (const WindowCase& window : kWindows) {
    SCOPED_TRACE(window.name);
    Open(window, DefaultOptions());
    Run(LiveWindowLife::kIdentifyDelayMs);
    ASSERT_TRUE(state.Session.Busy()); // the identity read runs
    test::Key(form.get(), Qt::Key_Escape); // the user closes it
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(answers.Messages.isEmpty());
    EXPECT_FALSE(state.Session.Busy());
    EXPECT_LE(Device().requestCount(), kIdentityRequests); // nothing of the window's own was sent
  }
}
