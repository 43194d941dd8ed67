#include "ModbusForm.h"

#include "ComSettings.h"
#include "HelpSystem.h"
#include "ModbusLink.h"
#include "PortList.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "i18n/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace parmix {
namespace {

const QString kNoPort = QStringLiteral("-");

} // namespace

TModbusForm::TModbusForm(ModbusLink& link, QWidget* parent, PortLister ports)
    : QDialog(parent), link_(link), ports_(ports ? std::move(ports) : PortLister(SerialPortNames))
{
  setObjectName(QStringLiteral("ModbusForm"));
  // fixed border, only the close box
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ComboBoxPort = new QComboBox(this); // a drop-down list without free text
  ComboBoxPort->setObjectName(QStringLiteral("ComboBoxPort"));
  ComboBoxPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ComboBoxPort->setMinimumWidth(120);
  Label1->setBuddy(ComboBoxPort);
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
  connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &TModbusForm::OKButtonClick);
  connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &TModbusForm::CancelButtonClick);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(ComboBoxPort, 0, 1);
  grid->setColumnStretch(1, 1);
  grid->addWidget(CheckBox1, 1, 0, 1, 2);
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
  link_.master().SetResponseHandler(nullptr);
  link_.master().PushResponseHandler(); // the empty handler becomes the saved one too
  SetPortName(kNoPort);
  // LoadComSettings: check box, the stored port unless it has vanished, ComConfirmed
  const ComSettings settings = LoadComSettings(ListSerialPorts());
  CheckBox1->setChecked(settings.ComDialog);
  SetPortName(settings.PortName);
  comConfirmed_ = settings.ComConfirmed;
}

void TModbusForm::ApplyCaptions()
{
  setWindowTitle(QTr(rs::main::rseinstellungenkommuni));
  Label1->setText(QTr(rs::main::rsanschluss));
  CheckBox1->setText(QTr(rs::main::rscomportauswa));
  // the design size, or more when a language needs it
  setFixedSize(sizeHint().expandedTo(QSize(kDesignWidth, kDesignHeight)));
}

void TModbusForm::FormActivate()
{
  QStringList entries = ports_();
  entries.removeAll(kNoPort);
  entries.removeDuplicates();
  // plain text order: COM10 comes before COM2; "-" sorts first
  std::sort(entries.begin(), entries.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  entries.prepend(kNoPort);
  ComboBoxPort->clear();
  ComboBoxPort->addItems(entries);
  const int current = ComboBoxPort->findText(PortName(), Qt::MatchExactly);
  ComboBoxPort->setCurrentIndex(current >= 0 ? current : 0);
}

void TModbusForm::OKButtonClick()
{
  ModbusMaster& master = link_.master();
  // On a closed port ClosePort only clears the response handler; none is installed while this window
  // is open, as it opens from the selection window.
  master.ClosePort();
  const QString chosen = ComboBoxPort->currentIndex() >= 0 ? ComboBoxPort->currentText() : kNoPort;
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
      ShowMessage(this, FormatText(QTr(rs::main::rsanschlussfehler), {chosen}) + QLatin1Char('\n') +
                            QString::fromStdString(master.lastError()));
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
  ApplyCaptions();
  FormActivate();
  QDialog::showEvent(event);
}

} // namespace parmix
