#pragma once
// A device window's host without the selection window: the program's state, the dialogs' memory,
// and a record of what the window asked of the shell (recent files, About, help).
#include "DeviceWindowHost.h"

#include <QStringList>
#include <QWidget>

namespace parmix::test {

class TestWindowHost : public QWidget, public DeviceWindowHost {
public:
  explicit TestWindowHost(AppState& state) : state_(state) {}

  AppState& state() override { return state_; }
  FileDialogRequest& OpenDataSetDialog() override { return openDialog_; }
  FileDialogRequest& SaveDataSetDialog() override { return saveDialog_; }
  FileDialogRequest& SavePdfDialog() override { return pdfDialog_; }
  void RememberRecentFile() override;
  // As the selection window does: the texts, the help and Qt's own texts follow, and the
  // transfer window retranslates.
  void SwitchLanguage(int tag) override;
  void ShowAbout() override { ++AboutShown; }
  void ShowHelpTopics() override { ++HelpTopicsShown; }
  void ShowWebSite() override { ++WebSiteShown; }
  void QuitAfterDeviceWindow() override { ++QuitsAsked; }

  QStringList RecentFiles; // most recent first
  int AboutShown = 0;
  int HelpTopicsShown = 0;
  int WebSiteShown = 0;
  int QuitsAsked = 0;

private:
  AppState& state_;
  FileDialogRequest openDialog_;
  FileDialogRequest saveDialog_;
  FileDialogRequest pdfDialog_;
};

} // namespace parmix::test
