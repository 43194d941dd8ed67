// A device window's transfer in the transfer window, against the emulated transmitter on the manual
// clock: the states a transfer goes through, which the transfer window follows; cancelling is never
// a success, a write that stopped part-way says so, and a refused start sends nothing.
#include "ShellTestSupport.h"

#include "DeviceTransfer.h"
#include "PopupForm.h"
#include "TextFormat.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "modbus/ManualClock.h"
#include "session/ExceptionAnswer.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <optional>
#include <vector>

using namespace parmix;
using namespace parmix::test;
using parmix::emulator::EmulatedPort;
using parmix::emulator::EmulatorOptions;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

class DeviceTransferTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearStore();
    EmulatorOptions options;
    options.kind = DeviceKind::Universal;
    device = &AttachEmulatedDevice(shell.state, options);
    shell.state.SetPortName(kEmulatedPortName);
    popup = shell.state.Windows.Popup();
    ASSERT_NE(popup, nullptr);
  }

  // Records every state the transfer goes through.
  void RecordStates()
  {
    QObject::connect(&transfer, &DeviceTransfer::stateChanged, [this](DeviceTransfer::State state) { states.push_back(state); });
  }

  // Steps the transfer window's own timer until it shows an end.
  void TickToTheEnd()
  {
    for (int tick = 0; tick < 40 && !popup->Button1Closes(); ++tick)
      popup->Timer1Timer();
  }

  ManualClock clock;
  Shell shell{{.PopupForm = true, .Clock = &clock}};
  EmulatedPort* device = nullptr;
  TPopupForm* popup = nullptr;
  DeviceTransfer transfer{shell.state};
  std::optional<TransferReport> report;
  std::vector<DeviceTransfer::State> states;
};

using State = DeviceTransfer::State;

TEST_F(DeviceTransferTest, EachTransferGoesThroughItsStatesAndTheTransferWindowFollows)
{
  struct Case {
    const char* name;
    bool write;
    std::function<void(TPopupForm&)> user; // what the user does once the transfer window shows
    std::vector<State> states;
    TransferOutcome outcome;
  };
  const std::vector<Case> cases{
      {"read", false, {}, {State::Running, State::Succeeded}, TransferOutcome::Succeeded},
      {"write", true, [](TPopupForm& p) { p.Button2->click(); },
       {State::WaitingForStart, State::Running, State::Succeeded}, TransferOutcome::Succeeded},
      {"refused start", true, [](TPopupForm& p) { p.Button1->click(); },
       {State::WaitingForStart, State::Idle}, TransferOutcome::Refused},
      {"cancelled read", false, [](TPopupForm& p) { p.Button1->click(); },
       {State::Running, State::Cancelling, State::Failed}, TransferOutcome::Cancelled},
  };
  RecordStates();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    states.clear();
    report.reset();
    auto done = [&](const TransferReport& r) {
      report = r;
      EXPECT_FALSE(transfer.Running()); // the window's controls may take the next transfer
    };
    ASSERT_TRUE(c.write ? transfer.Write(DeviceKind::Universal, DefaultParams(DeviceKind::Universal), QStringLiteral("write"), {}, done)
                        : transfer.Read(DeviceKind::Universal, QStringLiteral("read"), done));
    EXPECT_TRUE(transfer.Running());
    if (c.user)
      c.user(*popup);
    clock.runUntil([&] { return report.has_value(); }, 20000);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Outcome, c.outcome);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(popup->Transfer(), states.back()); // the transfer window followed
    EXPECT_FALSE(shell.state.Session.Busy());
    TickToTheEnd();
    EXPECT_EQ(popup->ImageName(), c.outcome == TransferOutcome::Succeeded ? QStringLiteral("IDB_OKUSB")
                                  : c.outcome == TransferOutcome::Refused ? QStringLiteral("IDB_USB")
                                                                           : QStringLiteral("IDB_NOUSB"));
    popup->hide();
  }
}

TEST_F(DeviceTransferTest, CancelStopsTheWriteAfterTheRequestInFlightAndSaysSo)
{
  ASSERT_TRUE(transfer.Write(DeviceKind::Universal, DefaultParams(DeviceKind::Universal), QStringLiteral("write"), {},
                             [&](const TransferReport& r) { report = r; }));
  EXPECT_EQ(device->requestCount(), 0U); // waiting for "starten"
  popup->Button2Click();
  clock.runUntil([&] { return device->requestCount() == 6; }, 10000); // the tag and the PC block
  popup->Button1Click(); // "Abbrechen"
  clock.runUntil([&] { return report.has_value(); }, 10000);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::Cancelled);
  EXPECT_TRUE(report->PartialWrite());
  EXPECT_EQ(device->requestCount(), 6U);
  TickToTheEnd();
  EXPECT_EQ(popup->ImageName(), QStringLiteral("IDB_NOUSB"));
  const QString text = popup->Memo1->toPlainText();
  EXPECT_TRUE(text.contains(QTr(rs::link::rsabgebrochen))) << text.toStdString();
  EXPECT_TRUE(text.contains(QTr(rs::link::rsteilweisegeschrieben))) << text.toStdString();
  EXPECT_LT(text.indexOf(QTr(rs::link::rsabgebrochen)), text.indexOf(QTr(rs::link::rsteilweisegeschrieben)));
  EXPECT_FALSE(shell.state.Session.Busy());
}

// A write refused by an exception shows the failure text, then what the device now holds: part of
// the new settings once it confirmed a register, or its settings unchanged when it refused the first.
TEST_F(DeviceTransferTest, AWriteRefusedByAnExceptionGivesTheFailureTextThenWhatTheDeviceHolds)
{
  const struct { std::size_t request; QString line; } cases[] = {
      {7, QTr(rs::link::rsteilweisegeschrieben)},
      {5, QTr(rs::link::rsnichtsgeschrieben)}, // the tag, the first write
  };
  for (const auto& c : cases) {
    device->setFaults({Fault::at(FaultKind::Exception, device->requestCount() + c.request, 4)}); // counted from the start
    report.reset();
    transfer.Write(DeviceKind::Universal, DefaultParams(DeviceKind::Universal), QStringLiteral("write"), {},
                   [&](const TransferReport& r) { report = r; });
    popup->Button2Click();
    clock.runUntil([&] { return report.has_value(); }, 10000);
    ASSERT_TRUE(report) << c.request;
    EXPECT_EQ(report->Outcome, TransferOutcome::ChainFailed);
    TickToTheEnd();
    const QString text = popup->Memo1->toPlainText();
    const QString failure = QString::fromStdString(ExceptionAnswerMessage(4));
    EXPECT_TRUE(text.contains(failure)) << text.toStdString();
    EXPECT_LT(text.indexOf(failure), text.indexOf(c.line)) << text.toStdString();
    EXPECT_EQ(popup->ImageName(), QStringLiteral("IDB_NOUSB"));
    popup->Button1Click(); // "Schliessen"
  }
}

// Every write is read back as a phase of its own; a device that confirms a write it does not keep
// ends with a failure that names the field, the device's value against the one sent.
TEST_F(DeviceTransferTest, AWriteIsReadBackAndAFieldTheDeviceDidNotKeepIsNamed)
{
  TDeviceParams params = DefaultParams(DeviceKind::Universal);
  params.MbEnde = 80.0F;
  device->setFaults({Fault::at(FaultKind::Unstored, device->requestCount() + 6)}); // the PC range block
  transfer.Write(DeviceKind::Universal, params, QStringLiteral("write"), {}, [&](const TransferReport& r) { report = r; });
  popup->Button2Click();
  clock.runUntil([&] { return report.has_value(); }, 20000);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::VerifyFailed);
  TickToTheEnd();
  const QString text = popup->Memo1->toPlainText();
  EXPECT_TRUE(text.contains(QTr(rs::verify::rspruefen))) << text.toStdString();
  EXPECT_TRUE(text.contains(QTr(rs::verify::rsabweichung))) << text.toStdString();
  const QString field = QString::fromStdString(FormatText(Tr(rs::verify::rsfeldabweichung), {"MbEnde", "100", "80"}));
  EXPECT_TRUE(text.contains(field)) << text.toStdString();
  EXPECT_EQ(popup->ImageName(), QStringLiteral("IDB_NOUSB"));
  popup->Button1Click(); // "Schliessen"

  device->setFaults({});
  report.reset();
  transfer.Write(DeviceKind::Universal, params, QStringLiteral("write"), {}, [&](const TransferReport& r) { report = r; });
  popup->Button2Click();
  clock.runUntil([&] { return report.has_value(); }, 20000);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::Succeeded);
  EXPECT_TRUE(report->Verified);
  TickToTheEnd();
  EXPECT_EQ(popup->ImageName(), QStringLiteral("IDB_OKUSB"));
  EXPECT_TRUE(popup->Memo1->toPlainText().endsWith(QTr(rs::verify::rsgeprueft))) << popup->Memo1->toPlainText().toStdString();
}

// A read that gets no answer, or only garbled ones, says so in the transfer window with the port and
// the line settings, and what to check.
TEST_F(DeviceTransferTest, AReadWithoutAGoodAnswerSaysWhatToCheck)
{
  struct Case {
    FaultKind fault;
    QStringList lines;
  };
  const std::vector<Case> cases{
      {FaultKind::Silent,
       {QStringLiteral("Keine Antwort vom Gerät an DEMO (Adresse 68, 9600 Baud, 8E2)."), QStringLiteral("Bitte prüfen Sie:"),
        QStringLiteral("- die Leitungen A und B: angeschlossen und nicht vertauscht")}},
      {FaultKind::BadCrc, {QStringLiteral("Das Gerät an DEMO antwortet gestört: falsche Prüfsumme")}},
  };
  for (const Case& c : cases) {
    device->setFaults({Fault::random(c.fault, 1.0)});
    report.reset();
    transfer.Read(DeviceKind::Universal, QStringLiteral("read"), [&](const TransferReport& r) { report = r; });
    clock.runUntil([&] { return report.has_value(); }, 20000);
    ASSERT_TRUE(report);
    TickToTheEnd();
    const QString text = popup->Memo1->toPlainText();
    for (const QString& line : c.lines)
      EXPECT_TRUE(text.contains(line)) << text.toStdString();
    EXPECT_EQ(popup->ImageName(), QStringLiteral("IDB_NOUSB"));
    popup->Button1Click(); // "Schliessen"
  }
}

TEST_F(DeviceTransferTest, ARefusedStartSendsNothing)
{
  transfer.Write(DeviceKind::Universal, DefaultParams(DeviceKind::Universal), QStringLiteral("write"), {},
                 [&](const TransferReport& r) { report = r; });
  popup->Button1Click();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Outcome, TransferOutcome::Refused);
  clock.advanceMs(5000);
  EXPECT_EQ(device->requestCount(), 0U);
  EXPECT_FALSE(transfer.Running());
}

TEST_F(DeviceTransferTest, AReadThatSucceedsShowsSuccessAndASecondTransferIsRefusedMeanwhile)
{
  ASSERT_TRUE(transfer.Read(DeviceKind::Universal, QStringLiteral("read"), [&](const TransferReport& r) { report = r; }));
  DeviceTransfer other(shell.state);
  EXPECT_FALSE(other.Read(DeviceKind::Universal, QStringLiteral("read"), {}));
  clock.runUntil([&] { return report.has_value(); }, 10000);
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->Succeeded());
  EXPECT_EQ(report->Params.MessStelle.text(), "DEMO");
  TickToTheEnd();
  EXPECT_EQ(popup->ImageName(), QStringLiteral("IDB_OKUSB"));
}

} // namespace
