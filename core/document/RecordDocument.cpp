/*
 * Keeps the two change flags of the shared record in step with file and device events. The record
 * and flags are held by reference, so every call here writes the program's state directly. The two
 * reads then call the show callback so that the editor redraws.
 */
#include "document/RecordDocument.h"

#include "DeviceWindowTexts.h"

#include <utility>

namespace parmix {

RecordDocument::RecordDocument(DeviceKind kind, TDeviceParams& params, bool& dataChanged, bool& deviceChanged,
                               std::string fileName, std::string companyText, std::function<void()> show)
    : kind_(kind), params_(params), dataChanged_(dataChanged), deviceChanged_(deviceChanged),
      fileName_(std::move(fileName)), companyText_(std::move(companyText)), show_(std::move(show))
{
}

void RecordDocument::New()
{
  // SetDefaultParams replaces the whole record for the kind, and both flags are then cleared.
  SetDefaultParams(params_, kind_);
  dataChanged_ = false;
  deviceChanged_ = false;
}

void RecordDocument::FileRead(std::string fileName)
{
  fileName_ = std::move(fileName);
  dataChanged_ = false;
  deviceChanged_ = true;
  // show_ may be empty; the read then only updates the name and flags, with no redraw.
  if (show_)
    show_();
}

void RecordDocument::DeviceRead()
{
  deviceChanged_ = false;
  dataChanged_ = true; // the device's data are not those of the current file
  if (show_)
    show_();
}

void RecordDocument::SaveNameChosen(std::string fileName)
{
  fileName_ = std::move(fileName);
  // Only DeviceChanged is cleared here; DataChanged stays set until FileWritten is called after
  // the file is written.
  deviceChanged_ = false;
}

void RecordDocument::FileWritten() { dataChanged_ = false; }

void RecordDocument::Edited()
{
  dataChanged_ = true;
  deviceChanged_ = true;
}

void RecordDocument::SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

std::string RecordDocument::Title() const { return DeviceWindowTitle(kind_, fileName_, dataChanged_, companyText_); }

DeviceEditorSettings RecordDocument::WithFileAndCompany(DeviceEditorSettings display) const
{
  display.FileName = fileName_;
  display.CompanyText = companyText_;
  return display;
}

} // namespace parmix
