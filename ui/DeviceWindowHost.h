#pragma once
// The program's shell as a device window sees it: the application state, the file dialogs' memory,
// the recent files, the language switch, help and the About window. The selection window is the
// program's host; a test can give a window a small host of its own.
#include "AppState.h"
#include "UserPrompts.h"

namespace parmix {

class DeviceWindowHost {
public:
  virtual ~DeviceWindowHost() = default;

  virtual AppState& state() = 0;
  // The open and save dialogs of data sets and the PDF export's dialog: where they start and the
  // name they offer.
  virtual FileDialogRequest& OpenDataSetDialog() = 0;
  virtual FileDialogRequest& SaveDataSetDialog() = 0;
  virtual FileDialogRequest& SavePdfDialog() = 0;
  // The file in state().FileName goes to the top of the recent files.
  virtual void RememberRecentFile() = 0;
  // 0 Deutsch, 1 English, 2 Français: the whole program switches.
  virtual void SwitchLanguage(int tag) = 0;
  virtual void ShowAbout() = 0;
  virtual void ShowHelpTopics() = 0;
  virtual void ShowWebSite() = 0;
  // The user quits the program from a device window that has just closed (Ctrl+Q): the program
  // ends once that window is gone, as if its selection window were closed.
  virtual void QuitAfterDeviceWindow() = 0;
};

} // namespace parmix
