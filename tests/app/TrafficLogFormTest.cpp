// The traffic log window as a user meets it: opened from the Einstellungen menu of the selection
// window, it shows the detection's requests and answers against the emulated transmitter in this
// process, with the answer the emulator sends with a bad CRC marked and resent; its rows are copied
// with Ctrl+C, saved as a text file and cleared.
#include "ShellTestSupport.h"

#include "TrafficLogForm.h"
#include "UserInput.h"
#include "modbus/ManualClock.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <optional>

using namespace parmix;
using namespace parmix::test;
using parmix::emulator::EmulatorOptions;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

QStringList RowTexts(const QTreeWidgetItem& item)
{
  QStringList texts;
  for (int column = 0; column < TTrafficLogForm::ColumnCount; ++column)
    texts << item.text(column);
  return texts;
}

} // namespace

TEST(TrafficLogFormTest, ShowsCopiesSavesAndClearsTheDetectionsTrafficWithTheCorruptedAnswerMarked)
{
  ClearStore();
  Store().setValue(QStringLiteral("StartInfo"), 0);
  ManualClock clock;
  Shell shell({.Clock = &clock});
  TCoreForm& core = *shell.core;
  core.MSpracheClick(0);
  EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  options.faults = {Fault::at(FaultKind::BadCrc, 2)}; // the second request's answer is corrupted
  AttachEmulatedDevice(shell.state, options);
  shell.state.SetPortName(kEmulatedPortName);

  // Einstellungen (Alt+E), Datenverkehr (V).
  core.activateWindow();
  Key(&core, Qt::Key_E, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_EQ(menu, core.MenuItem2);
  Key(menu, Qt::Key_V);
  TTrafficLogForm* form = core.TrafficLogForm;
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Datenverkehr"));

  std::optional<bool> answered;
  ASSERT_TRUE(core.DetectDevice([&](bool ok) { answered = ok; }));
  clock.runUntil([&] { return answered.has_value(); }, 10000);
  ASSERT_EQ(answered, true);

  QTreeWidget& list = *form->ListTraffic;
  ASSERT_GE(list.topLevelItemCount(), 9); // four requests and answers, and the one resent
  EXPECT_EQ(RowTexts(*list.topLevelItem(0)).mid(0, 2), (QStringList{"0.000", "gesendet"}));
  EXPECT_EQ(list.topLevelItem(0)->text(TTrafficLogForm::ColData), QStringLiteral("44 03 0B B8 00 02 48 9F"));
  EXPECT_EQ(list.topLevelItem(1)->text(TTrafficLogForm::ColDirection), QStringLiteral("empfangen"));
  // The corrupted answer: marked, in bold, and followed by the resend of the same request.
  const QTreeWidgetItem* corrupted = list.topLevelItem(3);
  EXPECT_EQ(corrupted->text(TTrafficLogForm::ColMarks), QStringLiteral("CRC-Fehler"));
  EXPECT_TRUE(corrupted->font(TTrafficLogForm::ColData).bold());
  EXPECT_FALSE(list.topLevelItem(1)->font(TTrafficLogForm::ColData).bold());
  const QTreeWidgetItem* resend = list.topLevelItem(4);
  EXPECT_EQ(resend->text(TTrafficLogForm::ColMarks), QStringLiteral("Wiederholung"));
  EXPECT_EQ(resend->text(TTrafficLogForm::ColData), list.topLevelItem(2)->text(TTrafficLogForm::ColData));
  EXPECT_EQ(form->LabelCount->text(), QString::number(list.topLevelItemCount()) + QStringLiteral(" Einträge"));
  // Every time, direction, step and byte shows whole: the columns grew with the rows that came in.
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    for (int column = 0; column < TTrafficLogForm::ColMarks; ++column) {
      const QTreeWidgetItem* item = list.topLevelItem(i);
      EXPECT_GE(list.columnWidth(column), QFontMetrics(item->font(column)).horizontalAdvance(item->text(column)))
          << i << ": " << item->text(column).toStdString();
    }

  // Saved: one line per row, with the row's time and bytes, the fault in words.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("verkehr.txt"));
  shell.answers.FileAnswers << path;
  Click(form->ButtonSave);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), list.topLevelItemCount() + 1); // the last line ends too
  EXPECT_TRUE(lines[0].startsWith("     0.000 TX step ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(" 44 03 0B B8 00 02 48 9F")) << lines[0].toStdString();
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list.topLevelItem(i);
    EXPECT_TRUE(lines[i].trimmed().startsWith(item->text(TTrafficLogForm::ColTime).toLatin1())) << i;
    if (item->text(TTrafficLogForm::ColData) != QStringLiteral("keine Daten")) {
      EXPECT_TRUE(lines[i].contains(item->text(TTrafficLogForm::ColData).toLatin1())) << i;
    }
  }
  EXPECT_TRUE(lines[3].endsWith(" [!CRC]"));
  EXPECT_TRUE(lines[4].endsWith(" [resend]"));

  // The first two rows selected with the mouse (a click, a Shift+click) and copied with Ctrl+C.
  Click(list.viewport(), list.visualItemRect(list.topLevelItem(0)).center());
  QTest::mouseClick(WindowOf(form), Qt::LeftButton, Qt::ShiftModifier,
                    list.viewport()->mapTo(form, list.visualItemRect(list.topLevelItem(1)).center()));
  Key(form, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toLatin1(), lines[0] + '\n' + lines[1] + '\n');

  Click(form->ButtonClear);
  EXPECT_EQ(list.topLevelItemCount(), 0);
  EXPECT_EQ(form->LabelCount->text(), QStringLiteral("0 Einträge"));

  // Closed and opened again from the menu: the same window, recording on.
  Click(form->ButtonClose);
  EXPECT_FALSE(form->isVisible());
  core.MDatenverkehr->trigger();
  EXPECT_EQ(core.TrafficLogForm, form);
  EXPECT_TRUE(form->isVisible());
}
