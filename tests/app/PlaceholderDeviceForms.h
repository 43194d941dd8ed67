#pragma once
// Stand-ins for the three device windows in the selection window's tests: each has the real
// window's class name, title and life (created by the selection window, shown modally at its
// position, destroyed after closing) and does what the selection window expects of it: with
// LoadPending it reads the chosen data-set file into DevParams. Nothing else, so these tests look
// at the selection window's part alone.
#include "DeviceKind.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace parmix {

class DeviceWindowHost;

class TPlaceholderDeviceForm : public QDialog {
  Q_OBJECT

public:
  TPlaceholderDeviceForm(DeviceWindowHost& host, DeviceKind kind, QWidget* parent = nullptr);

  DeviceKind kind() const { return kind_; }
  // "Parmix :: " + model name, then " - " + file name (+ " *" when changed) when a file is open,
  // otherwise " :: " + CompanyText or "Korvath Instruments" (UpdateTitle).
  void UpdateTitle();
  // Sets the texts from the resourcestrings in the current language.
  void ApplyLanguage();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The first tick after showing: the file chosen in the selection window is read.
  void LoadPendingFile();

  DeviceWindowHost& host_;
  DeviceKind kind_;
  QLabel* picture_ = nullptr;
  QLabel* model_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  bool shownOnce_ = false;
};

// The device windows are TKV73000Form (kv73000/) and TKV73200Form / TKV73800Form (kv73200/),
// registered with RegisterDeviceWindow; these stand in where they are not (tests of the shell alone).
class TKV73000PlaceholderForm : public TPlaceholderDeviceForm {
  Q_OBJECT

public:
  explicit TKV73000PlaceholderForm(DeviceWindowHost& host, QWidget* parent = nullptr)
      : TPlaceholderDeviceForm(host, DeviceKind::Universal, parent)
  {
  }
};

class TKV73200PlaceholderForm : public TPlaceholderDeviceForm {
  Q_OBJECT

public:
  explicit TKV73200PlaceholderForm(DeviceWindowHost& host, QWidget* parent = nullptr)
      : TPlaceholderDeviceForm(host, DeviceKind::Pt, parent)
  {
  }
};

class TKV73800PlaceholderForm : public TPlaceholderDeviceForm {
  Q_OBJECT

public:
  explicit TKV73800PlaceholderForm(DeviceWindowHost& host, QWidget* parent = nullptr)
      : TPlaceholderDeviceForm(host, DeviceKind::Thermocouple, parent)
  {
  }
};

// The selection window's device windows in the shell's tests: a placeholder of the kind.
std::unique_ptr<QDialog> CreatePlaceholderDeviceWindow(DeviceKind kind, DeviceWindowHost& host);

} // namespace parmix
