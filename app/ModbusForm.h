#pragma once
// The communication settings window TModbusForm (instance ModbusForm): the user picks the serial
// port through which the transmitter is reached, "-" for none. The choice is the Modbus master's
// port name; OK stores it with the check box "COM-Port Auswahl anzeigen" and opens the port.
//
//   const ComSettings stored = ApplyStoredComSettings(state.Link);   // at start: the stored port
//   TModbusForm form(state.Link, coreForm);          // when first opened: the stored check box
//   if (form.exec() == QDialog::Accepted) ...        // FormActivate on show, OKButtonClick on OK
//
// The list offered holds the serial ports present when the window opens; a test hands in its own
// list through the constructor.
#include "ComSettings.h"
#include "PortList.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace parmix {

class ModbusLink;

class TModbusForm : public QDialog {
  Q_OBJECT

public:
  // The serial ports present now; SerialPortNames() unless a test supplies its own.
  using PortLister = std::function<QStringList()>;
  // What identifies the ports present, described in one look; DescribePorts() unless a test
  // supplies its own.
  using PortDescriber = std::function<QList<PortDescription>()>;

  static constexpr int kDesignWidth = 230;
  static constexpr int kDesignHeight = 117;

  // FormCreate: the stored check box; the port is the link's (ApplyStoredComSettings at start).
  explicit TModbusForm(ModbusLink& link, QWidget* parent = nullptr, PortLister ports = {}, PortDescriber describe = {});

  // Fills the list: "-" first, then the ports present in plain text order (COM10 before COM2), each
  // shown with its description and followed by its stable /dev/serial/by-id name as an entry of its
  // own, and selects the master's current port, shows it typed when the list does not hold it, or
  // "-". Runs each time the window is shown.
  void FormActivate();
  // Closes the port, takes the selected or typed entry as the port, stores "COMdialog" and "Port", and opens
  // the port unless it is "-". A port that cannot be opened is reported with a message and stays
  // closed; the window closes with OK either way.
  void OKButtonClick();
  // Closes the window without touching the port; a changed check box keeps its state unstored.
  void CancelButtonClick();
  // "Verbindung testen": opens the chosen port, reads the identity and serial number, and shows them
  // or what went wrong in TestResultLabel; the port in use stays what it was.
  void ButtonTestClick();
  // After a test on the port that is now the link's: whether a device answered there (since the
  // window was last shown); none otherwise.
  std::optional<bool> TestedConfirmation() const;
  // Window caption, Label1 and CheckBox1 in the current language (the selection window's
  // ApplyMainCaptions calls it; the window also does it itself when shown).
  void ApplyCaptions();

  // "COM-Port Auswahl anzeigen": open this window before a device window while no port is chosen.
  bool ComDialogChecked() const;
  // The master's port name, "-" for none.
  QString PortName() const;
  // The ports present now, comma-joined as the presence check of the stored port sees them.
  QString ListSerialPorts() const;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBoxPort = nullptr;
  QLabel* PortInfoLabel = nullptr; // description, maker, serial number, stable name of the selected port
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* ButtonTest = nullptr;
  QLabel* TestResultLabel = nullptr;
  QDialogButtonBox* ButtonPanel1 = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FitToContents();
  void FormCreate();
  void SetPortName(const QString& name);
  void ShowPortInfo(const QString& name);
  // The selected or typed port, "-" when the field is empty.
  QString ChosenPort() const;

  ModbusLink& link_;
  PortLister ports_;
  PortDescriber describe_;
  QString testedPort_; // empty: no test since the window was shown
  bool testAnswered_ = false;
};

// The program's start (LoadComSettings): the stored port, unless it has vanished, becomes the link's
// port ("-" else); returns what was read, for "COMconfirmed" and the check box. ports lists the
// serial ports present (SerialPortNames() when empty).
ComSettings ApplyStoredComSettings(ModbusLink& link, const TModbusForm::PortLister& ports = {});

} // namespace parmix
