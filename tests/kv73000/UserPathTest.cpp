// The universal window on a technician's own path: opened by the selection window in its own
// modal loop, with clicks and keys through the window system, checked by what the device holds,
// what the fields show and what the program asked.
#include "WindowFixture.h"

#include "CommissioningRecorder.h"
#include "CoreForm.h"
#include "PdfText.h"
#include "record/EntryConfiguration.h"
#include "TextFormat.h"
#include "device/TransmitterRegisters.h"
#include "i18n/Strings.h"
#include "i18n/Localizer.h"

#include "ModalWindow.h"
#include "UserInput.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "TKennlinieForm.h"

using namespace parmix;
using test::Click;
using test::Key;
using test::TypeInto;

namespace {

// What the device holds of the universal configuration: the sensor code and the range of its PC
// settings.
struct DeviceSettings {
  int Sensor;
  float Begin, End;
  bool operator==(const DeviceSettings&) const = default;
};

DeviceSettings HeldBy(emulator::EmulatedPort& device)
{
  emulator::RegisterMap& r = device.registers();
  return {r.value(kPcSettings.sensor) & 0xFF, r.single(kPcSettings.rangeBegin), r.single(kPcSettings.rangeEnd)};
}

class UserPathTest : public test::UniversalWindowFixture {
protected:
  UserPathTest()
  {
    core = std::make_unique<TCoreForm>(state);
    MovePopupTo(core.get());
    core->MSpracheClick(0); // German, whatever an earlier test left in the settings
    core->Timer1.stop(); // the start-up tasks (About, detection) are the selection window's own tests' subject
    core->SetDeviceWindowFactory([this](DeviceKind, DeviceWindowHost& shell) -> std::unique_ptr<QDialog> {
      auto window = std::make_unique<TKV73000Form>(shell);
      opened = window.get();
      return window;
    });
    core->show();
  }

  // Opens the universal window as the selection window does and runs act while it is up; the
  // window is closed (without its question) afterwards if act left it open.
  void InDeviceWindow(const std::function<void(TKV73000Form&)>& act)
  {
    const bool seen = test::WhileModal<TKV73000Form>([this] { core->Device1Click(); }, [&](TKV73000Form& f) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return f.DevTimerTag == TKV73000Form::kTagIdle; }, 2000));
      act(f);
    });
    ASSERT_TRUE(seen);
  }

  bool RunOpenedTransfer() { return clock.runUntil([this] { return !opened->Transfer().Running(); }, 20000); }

  void LoadFromDevice(TKV73000Form& f)
  {
    Click(f.GetButton);
    ASSERT_TRUE(RunOpenedTransfer());
    // the transfer window closes itself after the success picture, and the keyboard is back here
    ASSERT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 8000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  }

  ~UserPathTest() override
  {
    state.Windows.PopupForm = nullptr;
    popup.reset();
  }

  std::unique_ptr<TCoreForm> core;
  TKV73000Form* opened = nullptr;
};

TEST_F(UserPathTest, SaveIntoTheDeviceByClickingStarten)
{
  emulator::EmulatedPort& port = AttachDevice();
  const DeviceSettings before = HeldBy(port);
  InDeviceWindow([&](TKV73000Form& f) {
    LoadFromDevice(f);
    // another sensor (the key moves the list), then the range as typed
    f.SensorComboBox->setFocus();
    Key(&f, Qt::Key_Down);
    TypeInto(f.AnfangFloatSpinEdit, QStringLiteral("10"));
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("90,5"));
    Key(&f, Qt::Key_Tab);
    const DeviceSettings wanted{state.DevParams.Sensor, 10.0F, 90.5F};
    ASSERT_NE(wanted, before);

    Click(f.PutButton);
    ASSERT_TRUE(popup->isVisible());
    ASSERT_TRUE(popup->Button2->isVisible()); // waits for "starten"
    EXPECT_FALSE(f.PutButton->isEnabled());
    Click(popup->Button2);
    ASSERT_TRUE(RunOpenedTransfer());
    EXPECT_EQ(HeldBy(port), wanted);
    EXPECT_TRUE(f.PutButton->isEnabled());
    EXPECT_TRUE(f.GetButton->isEnabled());
    EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
  });
  // the transfer window outlives the device window and belongs to the selection window again
  EXPECT_EQ(popup->parentWidget(), core.get());
}

// A device that confirms the write but keeps its old range: the read-back after the write finds it,
// and the transfer window ends with the failure, naming the field with the device's value and the
// one sent, until "Schliessen".
TEST_F(UserPathTest, AWriteTheDeviceDidNotKeepEndsWithTheFieldItGivesBack)
{
  emulator::EmulatedPort& port = AttachDevice();
  const DeviceSettings before = HeldBy(port);
  InDeviceWindow([&](TKV73000Form& f) {
    LoadFromDevice(f);
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("90,5"));
    Key(&f, Qt::Key_Tab);
    port.setFaults({emulator::Fault::at(emulator::FaultKind::Unstored, port.requestCount() + 6)}); // the range block

    Click(f.PutButton);
    Click(popup->Button2);
    ASSERT_TRUE(RunOpenedTransfer());
    EXPECT_EQ(HeldBy(port), before);
    ASSERT_TRUE(QTest::qWaitFor([this] { return popup->Button1Closes(); }, 8000));
    const QString shown = popup->Memo1->toPlainText();
    EXPECT_TRUE(shown.contains(QTr(rs::verify::rspruefen))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("MbEnde: im Ger\u00e4t %1, gesendet 90.5").arg(double(before.End))))
        << shown.toStdString();
    Click(popup->Button1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 2000));
    EXPECT_TRUE(f.PutButton->isEnabled());
  });
}

// A write the technician makes from the window is kept in the commissioning record: the device's
// configuration before (as loaded) and after (as read back), and the protocol printed afterwards
// names the entry.
TEST_F(UserPathTest, AWriteIsKeptInTheCommissioningRecordAndTheProtocolNamesIt)
{
  DatabaseLocation location;
  location.Path = TempFile(QStringLiteral("record.sqlite"));
  CommissioningRecorder recorder(location, TempFile(QStringLiteral("queue")).toStdString());
  state.Recorder = [&recorder] { return &recorder; };
  emulator::EmulatedPort& port = AttachDevice();
  const DeviceSettings before = HeldBy(port);
  InDeviceWindow([&](TKV73000Form& f) {
    LoadFromDevice(f);
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("90,5"));
    Key(&f, Qt::Key_Tab);
    Click(f.PutButton);
    Click(popup->Button2);
    ASSERT_TRUE(RunOpenedTransfer());
    ASSERT_EQ(HeldBy(port).End, 90.5F);

    std::string message;
    const auto entries = recorder.Store()->List(&message);
    ASSERT_TRUE(entries) << message;
    ASSERT_EQ(entries->size(), 1U);
    const auto entry = recorder.Store()->Load(entries->front().Id, &message);
    ASSERT_TRUE(entry) << message;
    EXPECT_EQ(entry->Operation, RecordOperation::Write);
    EXPECT_TRUE(entry->Succeeded);
    EXPECT_EQ(entry->SerialNo, state.DevParams.SerialNo);
    EXPECT_EQ(entry->Port, state.PortName().toStdString());
    const auto configuration = [](const std::vector<std::uint8_t>& bytes) {
      const std::optional<StoredConfiguration> stored = ConfigurationOfImage(bytes);
      EXPECT_TRUE(stored);
      return stored ? stored->Params : TDeviceParams{};
    };
    ASSERT_FALSE(entry->Before.empty());
    ASSERT_FALSE(entry->After.empty());
    EXPECT_EQ(configuration(entry->Before).MbEnde, before.End);
    EXPECT_EQ(configuration(entry->After).MbEnde, 90.5F);

    const QString pdf = TempFile(QStringLiteral("written.pdf"));
    answers.FileAnswers << pdf;
    f.MenuItem7->trigger();
    const QString text = test::PageText(test::PdfWords(pdf), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("Inbetriebnahme-Protokoll, Eintrag %1").arg(entry->Id))) << text.toStdString();
  });
  state.Recorder = {};
}

// Ctrl+Q in the device window ends the program as the selection window's "Beenden" does: the device
// window closes first, then the selection window (which stores the settings and ends the program).
TEST_F(UserPathTest, CtrlQInTheDeviceWindowEndsTheProgram)
{
  bool programEnds = false;
  QObject::connect(core.get(), &TCoreForm::closed, core.get(), [&] { programEnds = true; });
  InDeviceWindow([&](TKV73000Form& f) {
    Key(&f, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(programEnds);
  EXPECT_FALSE(core->isVisible());
  EXPECT_TRUE(answers.Questions.isEmpty()) << answers.Questions.join('\n').toStdString(); // nothing changed
}

TEST_F(UserPathTest, AbbrechenOrEscBeforeTheStartLeaveTheDeviceAsItWas)
{
  emulator::EmulatedPort& port = AttachDevice();
  for (const bool byEsc : {false, true}) {
    InDeviceWindow([&](TKV73000Form& f) {
      LoadFromDevice(f);
      TypeInto(f.EndFloatSpinEdit, QStringLiteral("77"));
      Key(&f, Qt::Key_Tab);
      const DeviceSettings held = HeldBy(port);
      Click(f.PutButton);
      ASSERT_TRUE(popup->isVisible());
      if (byEsc)
        Key(popup.get(), Qt::Key_Escape);
      else
        Click(popup->Button1);
      EXPECT_FALSE(f.Transfer().Running());
      clock.advanceMs(5000);
      EXPECT_EQ(HeldBy(port), held);
      EXPECT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 3000));
      EXPECT_TRUE(f.isVisible()) << "Esc reached the device window behind";
      EXPECT_TRUE(f.PutButton->isEnabled());
      // the window takes input again
      TypeInto(f.EditMessStelle, QStringLiteral("TT 7"));
      EXPECT_EQ(state.DevParams.MessStelle.text(), "TT 7");
    });
  }
}

TEST_F(UserPathTest, ALoadFromAnotherKindEndsWithSchliessenAndTheWindowGoesOn)
{
  emulator::EmulatorOptions options;
  options.kind = DeviceKind::Pt;
  AttachDevice(options);
  InDeviceWindow([&](TKV73000Form& f) {
    Click(f.GetButton);
    ASSERT_TRUE(RunOpenedTransfer());
    ASSERT_TRUE(QTest::qWaitFor([this] { return popup->Button1Closes(); }, 3000));
    EXPECT_TRUE(popup->Memo1->toPlainText().contains(QStringLiteral("unbekanntes Ger")));
    Click(popup->Button1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 1000));
    EXPECT_TRUE(f.GetButton->isEnabled());
    TypeInto(f.EditMessStelle, QStringLiteral("TT 8"));
    EXPECT_EQ(state.DevParams.MessStelle.text(), "TT 8");
  });
}

TEST_F(UserPathTest, EnterInAFieldTakesTheValueAndOpensNothing)
{
  InDeviceWindow([&](TKV73000Form& f) {
    TypeInto(f.EditMessStelle, QStringLiteral("TT 101"));
    Key(&f, Qt::Key_Return);
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("80"));
    Key(&f, Qt::Key_Enter);
    EXPECT_TRUE(answers.FileRequests.isEmpty()) << "Enter pressed a button of the window";
    EXPECT_EQ(QApplication::activeModalWidget(), &f);
    EXPECT_EQ(state.DevParams.MessStelle.text(), "TT 101");
    EXPECT_FLOAT_EQ(state.DevParams.MbEnde, 80.0F);
  });
}

TEST_F(UserPathTest, AValueBeyondTheLimitIsTakenAsTheLimit)
{
  InDeviceWindow([&](TKV73000Form& f) {
    ASSERT_DOUBLE_EQ(f.EndFloatSpinEdit->maximum(), 850.0); // Pt 100
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("1400"));
    Key(&f, Qt::Key_Tab);
    EXPECT_EQ(f.EndFloatSpinEdit->text(), QStringLiteral("850,0"));
    EXPECT_FLOAT_EQ(state.DevParams.MbEnde, 850.0F);
    TypeInto(f.AnfangFloatSpinEdit, QStringLiteral("-999"));
    Key(&f, Qt::Key_Tab);
    EXPECT_EQ(f.AnfangFloatSpinEdit->text(), QStringLiteral("-200,0"));
  });
}

TEST_F(UserPathTest, APointAndACommaAreBothTheDecimalMarkInEveryLocale)
{
  const QLocale saved;
  for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)})
    for (const QString& typed : {QStringLiteral("25.5"), QStringLiteral("25,5")}) {
      QLocale::setDefault(locale);
      InDeviceWindow([&](TKV73000Form& f) {
        TypeInto(f.AnfangFloatSpinEdit, typed);
        Key(&f, Qt::Key_Tab);
        EXPECT_FLOAT_EQ(state.DevParams.MbAnfang, 25.5F) << locale.name().toStdString() << " " << typed.toStdString();
        EXPECT_EQ(f.AnfangFloatSpinEdit->text(), locale.toString(25.5, 'f', 1));
      });
    }
  QLocale::setDefault(saved);
}

TEST_F(UserPathTest, JaToTheSaveQuestionWhileASpanErrorBlocksSavingKeepsTheWindow)
{
  InDeviceWindow([&](TKV73000Form& f) {
    TypeInto(f.AnfangFloatSpinEdit, QStringLiteral("100"));
    TypeInto(f.EndFloatSpinEdit, QStringLiteral("101"));
    Key(&f, Qt::Key_Tab);
    ASSERT_TRUE(f.SpanError->isVisible());
    answers.QuestionAnswers << kAnswerYes;
    Key(&f, Qt::Key_Escape);
    EXPECT_EQ(answers.Questions, QStringList{QStringLiteral("Möchten Sie Ihre Daten speichern?")});
    EXPECT_EQ(answers.Messages, QStringList{f.SpanError->text()});
    EXPECT_TRUE(answers.FileRequests.isEmpty());
    EXPECT_TRUE(f.isVisible());
  });
}

TEST_F(UserPathTest, AnEditedCharacteristicConfirmedWithOkIsAskedAboutOnClosing)
{
  InDeviceWindow([&](TKV73000Form& f) {
    f.SensorComboBox->setCurrentIndex(f.SensorComboBox->findText(QStringLiteral("Eingebbare Kennlinie")));
    ASSERT_TRUE(f.TabelleBitBtn->isVisible());
    state.DataChanged = false; // as after saving: only the table's edit is left to ask about
    const bool tableSeen = test::WhileModal<TKennlinieForm>([&] { Click(f.TabelleBitBtn); }, [&](TKennlinieForm& table) {
      QTableWidgetItem* cell = table.StringGrid1->item(1, 1);
      const QString typed = QString::number(cell->text().toInt() - 1); // the rows stay rising
      table.StringGrid1->setCurrentItem(cell);
      table.StringGrid1->editItem(cell);
      Key(&table, Qt::Key_A, Qt::ControlModifier);
      test::Type(&table, typed);
      Key(&table, Qt::Key_Tab);
      Click(table.ButtonOk);
    });
    ASSERT_TRUE(tableSeen);
    EXPECT_TRUE(state.DataChanged);
    answers.QuestionAnswers << kAnswerCancel;
    Key(&f, Qt::Key_Escape);
    EXPECT_EQ(answers.Questions, QStringList{QStringLiteral("Möchten Sie Ihre Daten speichern?")});
    EXPECT_TRUE(f.isVisible());
  });
}

TEST_F(UserPathTest, ClosingWhileTheDeviceSimulatesOffersToEndTheSimulation)
{
  struct Case {
    int answer;
    bool windowCloses, simulationEnds;
  };
  const Case cases[] = {{kAnswerYes, true, true}, {kAnswerNo, true, false}, {kAnswerCancel, false, false}};
  emulator::EmulatedPort& port = AttachDevice();
  for (const Case& c : cases) {
    port.registers().set(kSimulationMode, 4);
    state.DeviceSimulating = true;
    answers.Questions.clear();
    InDeviceWindow([&](TKV73000Form& f) {
      ASSERT_TRUE(f.SimulationBanner->isVisible());
      EXPECT_EQ(f.SimulationBanner->text(), QStringLiteral("Simulation aktiv"));
      answers.QuestionAnswers << c.answer;
      Key(&f, Qt::Key_Escape);
      EXPECT_EQ(answers.Questions, QStringList{QStringLiteral("Das Gerät simuliert noch. Simulation jetzt beenden?")});
      clock.runUntil([&] { return !f.isVisible(); }, 5000);
      EXPECT_EQ(f.isVisible(), !c.windowCloses) << c.answer;
      EXPECT_EQ(port.registers().value(kSimulationMode) == 0, c.simulationEnds) << c.answer;
      EXPECT_EQ(state.DeviceSimulating, !c.simulationEnds) << c.answer;
      EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join('\n').toStdString();
    });
  }
}

TEST_F(UserPathTest, SaveAsAndPdfExportHaveTheirKeys)
{
  InDeviceWindow([&](TKV73000Form& f) {
    Key(&f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); // Save as: the dialog, cancelled
    Key(&f, Qt::Key_E, Qt::ControlModifier);                       // PDF export: the dialog, cancelled
    ASSERT_EQ(answers.FileRequests.size(), 2);
    EXPECT_TRUE(answers.FileRequests[0].Filter.contains(QStringLiteral(".dat")));
    EXPECT_TRUE(answers.FileRequests[1].Filter.contains(QStringLiteral(".pdf")));
  });
}

} // namespace
