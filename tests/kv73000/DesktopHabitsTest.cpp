// What desktop users expect of both configuration windows: Tab follows the layout (left column,
// right column, then the four buttons), and the Settings menu checks the language and unit in use.
#include "DeviceWindowFixture.h"
#include "UserInput.h"

#include "TKV73000Form.h"
#include "TPtTcForm.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace parmix;

namespace {

class DesktopHabitsTest : public ::testing::TestWithParam<DeviceKind>, public test::DeviceWindowFixture {
protected:
  ConfigurationWindow& Open()
  {
    if (GetParam() == DeviceKind::Universal)
      window = Create<TKV73000Form>();
    else
      window = Create<TPtTcForm>(*PtTcKindOf(GetParam()));
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    return *window;
  }

  std::unique_ptr<ConfigurationWindow> window;
};

std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info)
{
  return info.param == DeviceKind::Universal ? "Universal" : info.param == DeviceKind::Pt ? "Pt" : "Thermocouple";
}

TEST_P(DesktopHabitsTest, TabRunsThroughBothColumnsBeforeTheButtons)
{
  ConfigurationWindow& w = Open();
  QWidget* sensor = GetParam() == DeviceKind::Universal ? static_cast<QWidget*>(static_cast<TKV73000Form&>(w).SensorComboBox)
                                                       : static_cast<TPtTcForm&>(w).SensorComboBox;
  sensor->setFocus();
  QApplication::processEvents();
  const QList<QWidget*> buttons{w.LoadButton, w.SaveButton, w.GetButton, w.PutButton};
  bool rightColumnSeen = false;
  for (int step = 0; step < 40 && !buttons.contains(QApplication::focusWidget()); ++step) {
    test::Key(&w, Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // the right column starts right of the divider at x 430
    rightColumnSeen = rightColumnSeen || focus->mapTo(&w, QPoint(0, 0)).x() > 430;
  }
  EXPECT_TRUE(buttons.contains(QApplication::focusWidget()));
  EXPECT_TRUE(rightColumnSeen) << "the buttons came before the right-hand column";
}

TEST_P(DesktopHabitsTest, TheLanguageAndTheUnitInUseAreChecked)
{
  ConfigurationWindow& w = Open();
  EXPECT_TRUE(w.MenuItem11->isChecked()); // Deutsch
  EXPECT_FALSE(w.MenuItem12->isChecked());
  EXPECT_TRUE(w.MenuItem18->isChecked()); // °C
  w.MenuItem22->trigger();                // Français
  EXPECT_TRUE(w.MenuItem22->isChecked());
  EXPECT_FALSE(w.MenuItem11->isChecked());
  w.MenuItem19->trigger(); // °F
  EXPECT_TRUE(w.MenuItem19->isChecked());
  EXPECT_FALSE(w.MenuItem18->isChecked());
  w.MenuItem19->trigger(); // a second click keeps °F checked
  EXPECT_TRUE(w.MenuItem19->isChecked());
  w.MenuItem11->trigger();
  w.MenuItem18->trigger();
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DesktopHabitsTest,
                         ::testing::Values(DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple), KindName);

} // namespace
