// The Pt and thermocouple windows on a technician's own path: opened by the selection window in
// their own modal loop, driven with clicks and keys through the window system, checked by what the
// transmitter holds afterwards.
#include "PtTcWindowFixture.h"

#include "CoreForm.h"
#include "device/TransmitterRegisters.h"

#include "ModalWindow.h"
#include "UserInput.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace parmix;
using test::Click;
using test::Key;
using test::TypeInto;

namespace {

class PtTcUserPathTest : public ::testing::TestWithParam<DeviceKind>, public test::PtTcWindowFixture {
protected:
  PtTcUserPathTest()
  {
    core = std::make_unique<TCoreForm>(state);
    MovePopupTo(core.get());
    core->MSpracheClick(0); // German, whatever an earlier test left in the settings
    core->Timer1.stop(); // the start-up tasks (About, detection) are the selection window's own tests' subject
    core->SetDeviceWindowFactory([this](DeviceKind kind, DeviceWindowHost& shell) -> std::unique_ptr<QDialog> {
      auto window = std::make_unique<TPtTcForm>(shell, *PtTcKindOf(kind));
      opened = window.get();
      return window;
    });
    core->show();
  }

  // Opens the window of the kind as the selection window does and runs act while it is up.
  void InDeviceWindow(const std::function<void(TPtTcForm&)>& act)
  {
    const auto open = [this] { GetParam() == DeviceKind::Pt ? core->Device2Click() : core->Device3Click(); };
    const bool seen = test::WhileModal<TPtTcForm>(open, [&](TPtTcForm& f) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return f.DevTimerTag == TPtTcForm::kTagIdle; }, 2000));
      act(f);
    });
    ASSERT_TRUE(seen);
  }

  bool RunOpenedTransfer() { return clock.runUntil([this] { return !opened->Transfer().Running(); }, 20000); }

  void LoadFromDevice(TPtTcForm& f)
  {
    Click(f.GetButton);
    ASSERT_TRUE(RunOpenedTransfer());
    // the transfer window closes itself after the success picture
    ASSERT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 8000));
  }

  ~PtTcUserPathTest() override
  {
    state.Windows.PopupForm = nullptr;
    popup.reset();
  }

  std::unique_ptr<TCoreForm> core;
  TPtTcForm* opened = nullptr;
};

TEST_P(PtTcUserPathTest, LoadTypeAndSaveIntoTheDeviceByClicks)
{
  emulator::EmulatedPort& port = AttachDevice(GetParam());
  InDeviceWindow([&](TPtTcForm& f) {
    LoadFromDevice(f);
    TypeInto(f.EditMessStelle, QStringLiteral("TT 12"));
    Key(&f, Qt::Key_Return); // takes nothing but the tag
    EXPECT_TRUE(answers.FileRequests.isEmpty());
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("150,5"));
    Key(&f, Qt::Key_Tab);
    ASSERT_FLOAT_EQ(state.DevParams.MbEnde, 150.5F);

    Click(f.PutButton);
    ASSERT_TRUE(popup->isVisible());
    Click(popup->Button2); // "starten"
    ASSERT_TRUE(RunOpenedTransfer());
    EXPECT_FLOAT_EQ(port.registers().single(kPcSettings.rangeEnd), 150.5F);
    EXPECT_TRUE(f.PutButton->isEnabled());
    EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  });
  EXPECT_EQ(state.DevParams.MessStelle.text(), "TT 12");
}

TEST_P(PtTcUserPathTest, EscWhileTheTransferWaitsCancelsItAndTheWindowStays)
{
  emulator::EmulatedPort& port = AttachDevice(GetParam());
  InDeviceWindow([&](TPtTcForm& f) {
    LoadFromDevice(f);
    const float held = port.registers().single(kPcSettings.rangeEnd);
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("120"));
    Key(&f, Qt::Key_Tab);
    Click(f.PutButton);
    ASSERT_TRUE(popup->isVisible());
    Key(popup.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.Transfer().Running());
    clock.advanceMs(5000);
    EXPECT_FLOAT_EQ(port.registers().single(kPcSettings.rangeEnd), held);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 3000));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.PutButton->isEnabled());
  });
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PtTcUserPathTest, ::testing::Values(DeviceKind::Pt, DeviceKind::Thermocouple),
                         test::KindName);

} // namespace
