#include "ModbusForm.h"

#include "ComSettings.h"
#include "HelpSystem.h"
#include "ModbusLink.h"
#include "PortList.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "session/ConnectionTest.h"
#include "session/LinkFailureText.h"
#include "session/PortChoices.h"
#include "session/PortErrorMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>


#include <algorithm>

namespace parmix {
namespace {

const QString kNoPort = QStringLiteral("-");

PortFacts FactsOf(const PortDescription& d)
{
  return {d.Name.toStdString(), d.Description.toStdString(), d.Manufacturer.toStdString(), d.SerialNumber.toStdString(),
          d.StableName.toStdString()};
}

} // namespace

TModbusForm::TModbusForm(ModbusLink& link, QWidget* parent, PortLister ports, PortDescriber describe)
    : QDialog(parent), link_(link), ports_(ports ? std::move(ports) : PortLister(SerialPortNames)),
      describe_(describe ? std::move(describe) : PortDescriber(DescribePorts))
{
  setObjectName(QStringLiteral("ModbusForm"));
  // fixed border, only the close box
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // The ports present, and room to type one the list does not show (a /dev/serial/by-id name, the
  // emulator's link); what identifies the selected port is shown below it.
  ComboBoxPort = new QComboBox(this);
  ComboBoxPort->setObjectName(QStringLiteral("ComboBoxPort"));
  ComboBoxPort->setEditable(true);
  ComboBoxPort->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ComboBoxPort->setMinimumWidth(220);
  Label1->setBuddy(ComboBoxPort);
  PortInfoLabel = new QLabel(this);
  PortInfoLabel->setObjectName(QStringLiteral("PortInfoLabel"));
  PortInfoLabel->setWordWrap(true);
  PortInfoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  connect(ComboBoxPort, &QComboBox::currentTextChanged, this, &TModbusForm::ShowPortInfo);
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  ButtonTest = new QPushButton(this);
  ButtonTest->setObjectName(QStringLiteral("ButtonTest"));
  ButtonTest->setAutoDefault(false);
  connect(ButtonTest, &QPushButton::clicked, this, &TModbusForm::ButtonTestClick);
  TestResultLabel = new QLabel(this);
  TestResultLabel->setObjectName(QStringLiteral("TestResultLabel"));
  TestResultLabel->setWordWrap(true);
  TestResultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  TestResultLabel->hide();
  ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
  connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &TModbusForm::OKButtonClick);
  connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &TModbusForm::CancelButtonClick);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(ComboBoxPort, 0, 1);
  grid->setColumnStretch(1, 1);
  grid->addWidget(PortInfoLabel, 1, 1);
  grid->addWidget(CheckBox1, 2, 0, 1, 2);
  grid->addWidget(ButtonTest, 3, 0, 1, 2, Qt::AlignLeft);
  grid->addWidget(TestResultLabel, 4, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 8);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addWidget(ButtonPanel1);

  SetHelpKeyword(this, QStringLiteral("HTML/common/communication.html"));
  FormCreate();
  ApplyCaptions();
}

void TModbusForm::FormCreate()
{
  // No handler to clear: the link's session owns the master's response handler. The port was
  // taken from the settings at start and may have changed since (the demo's, a typed one).
  CheckBox1->setChecked(LoadComSettings(QString()).ComDialog);
}

ComSettings ApplyStoredComSettings(ModbusLink& link, const TModbusForm::PortLister& ports)
{
  const ComSettings settings =
      LoadComSettings([&ports] { return JoinPortNames(ports ? ports() : SerialPortNames()); });
  link.master().SetPortName(settings.PortName.toStdString());
  return settings;
}

void TModbusForm::ApplyCaptions()
{
  setWindowTitle(QTr(rs::main::rseinstellungenkommuni));
  Label1->setText(QTr(rs::main::rsanschluss));
  CheckBox1->setText(QTr(rs::main::rscomportauswa));
  ButtonTest->setText(QTr(rs::linkcheck::rsverbindungtesten));
  if (ComboBoxPort->lineEdit() != nullptr)
    ComboBoxPort->lineEdit()->setPlaceholderText(QTr(rs::link::rsanderepfad));
  FitToContents();
}

// The design size, or more when a language or the test's result needs it: a word-wrapped text is
// given the height it takes at the window's width.
void TModbusForm::FitToContents()
{
  for (QLayout* part : findChildren<QLayout*>()) // the sizes of a text just set, not the cached ones
    part->invalidate();
  const int width = std::max(kDesignWidth, sizeHint().width());
  const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
  setFixedSize(width, std::max(kDesignHeight, height));
  layout()->activate(); // the label's new room now, not when the posted layout request comes
}

void TModbusForm::FormActivate()
{
  // One look at the system per showing: each entry's text and tooltip come from these descriptions;
  // a stable name's entry shows what identifies its port.
  QHash<QString, PortDescription> described;
  for (const PortDescription& d : describe_())
    described.insert(d.Name, d);
  QHash<QString, QString> summaries;
  std::vector<PortFacts> ports;
  for (const QString& name : ports_()) {
    PortDescription d = described.value(name);
    d.Name = name; // a port the system does not describe: only its name
    const QString summary = d.Summary();
    summaries.insert(name, summary);
    if (!d.StableName.isEmpty() && !summaries.contains(d.StableName))
      summaries.insert(d.StableName, summary);
    ports.push_back(FactsOf(d));
  }
  ComboBoxPort->clear();
  for (const PortChoice& choice : PortChoices(std::move(ports))) {
    const QString name = QString::fromStdString(choice.Name);
    ComboBoxPort->addItem(QString::fromStdString(choice.Text), name);
    ComboBoxPort->setItemData(ComboBoxPort->count() - 1, name == kNoPort ? QString() : summaries.value(name), Qt::ToolTipRole);
  }
  const int current = ComboBoxPort->findData(PortName());
  if (current >= 0)
    ComboBoxPort->setCurrentIndex(current);
  else if (PortName() != kNoPort)
    ComboBoxPort->setEditText(PortName()); // a typed path the list does not show
  else
    ComboBoxPort->setCurrentIndex(0);
  ShowPortInfo(ComboBoxPort->currentText());
}

void TModbusForm::ShowPortInfo(const QString& name)
{
  const int index = ComboBoxPort->findText(name, Qt::MatchExactly);
  PortInfoLabel->setText(index >= 0 ? ComboBoxPort->itemData(index, Qt::ToolTipRole).toString() : QString());
  PortInfoLabel->setVisible(!PortInfoLabel->text().isEmpty());
}

QString TModbusForm::ChosenPort() const
{
  const QString text = ComboBoxPort->currentText().trimmed();
  // an entry shows more than its name; typed text is the name itself
  const int index = ComboBoxPort->findText(text, Qt::MatchExactly);
  if (index >= 0)
    return ComboBoxPort->itemData(index).toString();
  return text.isEmpty() ? kNoPort : text;
}

void TModbusForm::ButtonTestClick()
{
  if (link_.session().Busy())
    return;
  ModbusMaster& master = link_.master();
  const QString port = ChosenPort();
  const std::string inUse = master.PortName();
  master.ClosePort();
  master.SetPortName(port.toStdString());
  TestResultLabel->setText(QString::fromStdString(FormatText(Tr(rs::linkcheck::rstestlaeuft), {port.toStdString()})));
  TestResultLabel->show();
  FitToContents();
  ButtonTest->setEnabled(false);
  ButtonPanel1->button(QDialogButtonBox::Ok)->setEnabled(false);
  QPointer<TModbusForm> self(this);
  auto done = [self, port, inUse](const ConnectionTestResult& finished) {
    if (!self)
      return;
    ConnectionTestResult result = finished;
    ModbusMaster& tested = self->link_.master();
    TakeLinkState(result.Report, tested);
    tested.ClosePort();
    tested.SetPortName(inUse);
    self->testedPort_ = port;
    self->testAnswered_ = result.Report.Succeeded();
    self->TestResultLabel->setText(QString::fromStdString(ConnectionTestText(result, port.toStdString())));
    self->ButtonTest->setEnabled(true);
    self->ButtonPanel1->button(QDialogButtonBox::Ok)->setEnabled(true);
    self->FitToContents();
  };
  // This window shows a port failure itself, in its own words.
  const QSignalBlocker quiet(&link_);
  link_.session().Start(MakeConnectionTestOperation(link_.session().Identity(), std::move(done)));
}

std::optional<bool> TModbusForm::TestedConfirmation() const
{
  if (testedPort_.isEmpty() || testedPort_ != PortName())
    return std::nullopt;
  return testAnswered_;
}

void TModbusForm::OKButtonClick()
{
  ModbusMaster& master = link_.master();
  // On a closed port ClosePort only clears the response handler; none is installed while this window
  // is open, as it opens from the selection window.
  master.ClosePort();
  const QString chosen = ChosenPort();
  SaveComSettings(CheckBox1->isChecked(), chosen);
  SetPortName(chosen);
  if (chosen != kNoPort) {
    bool opened = false;
    {
      // This window reports the failure itself: one message, in the user's language first.
      const QSignalBlocker quiet(&link_);
      opened = master.OpenPort(master.SlaveAddress(), true);
    }
    if (!opened)
      ShowMessage(this, QString::fromStdString(PortErrorMessage(master.lastError())));
  }
  accept();
}

void TModbusForm::CancelButtonClick() { reject(); }

bool TModbusForm::ComDialogChecked() const { return CheckBox1->isChecked(); }

QString TModbusForm::PortName() const { return QString::fromStdString(link_.master().PortName()); }

QString TModbusForm::ListSerialPorts() const { return JoinPortNames(ports_()); }

void TModbusForm::SetPortName(const QString& name) { link_.master().SetPortName(name.toStdString()); }

void TModbusForm::showEvent(QShowEvent* event)
{
  testedPort_.clear();
  TestResultLabel->clear();
  TestResultLabel->hide();
  ApplyCaptions();
  FormActivate();
  QDialog::showEvent(event);
}

} // namespace parmix
