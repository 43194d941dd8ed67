// Quitting the program while the attached device was left simulating: the program offers to end the
// simulation first, ends only once the device has confirmed it, and stays on "Abbrechen".
#include "ShellTestSupport.h"

#include "modbus/ManualClock.h"


using namespace parmix;
using namespace parmix::test;

namespace {

constexpr std::uint16_t kSimulationMode = 1000;

TEST(QuitWhileSimulatingTest, TheProgramOffersToEndTheSimulationBeforeItEnds)
{
  struct Case {
    int answer;
    bool programEnds, simulationEnds;
  };
  const Case cases[] = {{kAnswerYes, true, true}, {kAnswerNo, true, false}, {kAnswerCancel, false, false}};
  for (const Case& c : cases) {
    ClearStore();
    ManualClock clock;
    Shell shell{{.Clock = &clock}};
    emulator::EmulatorOptions options;
    options.kind = DeviceKind::Universal;
    emulator::EmulatedPort& device = AttachEmulatedDevice(shell.state, options);
    shell.state.SetPortName(kEmulatedPortName);
    device.registers().set(kSimulationMode, 3);
    shell.state.DeviceSimulating = true;
    shell.core->show();
    shell.answers.QuestionAnswers << c.answer;

    shell.core->close();
    clock.runUntil([&] { return !shell.core->isVisible(); }, 5000);

    EXPECT_EQ(shell.answers.Questions, QStringList{QStringLiteral("Das Gerät simuliert noch. Simulation jetzt beenden?")});
    EXPECT_EQ(!shell.core->isVisible(), c.programEnds) << c.answer;
    EXPECT_EQ(device.registers().value(kSimulationMode) == 0, c.simulationEnds) << c.answer;
    EXPECT_TRUE(shell.answers.Messages.isEmpty()) << shell.answers.Messages.join('\n').toStdString();
  }
}

} // namespace
