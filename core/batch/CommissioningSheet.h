#pragma once
// A commissioning sheet: the measuring points of a plant's instrument list, each the configuration
// one transmitter is to take, checked before anything is written.
//
// The sheet is a CSV file (SheetText.h: ';' or ',', UTF-8 with or without byte-order mark) whose
// header names the columns (SheetColumns.h: tag, kind, sensor, connection, begin, end, output,
// characteristic, error behaviour in German, English or French, or any record field by its name),
// or a folder of data sets (*.dat, in the order of their names, each one point).
//
// Each line starts from the default configuration of its kind and takes its cells: codes or the
// names the window's lists show, numbers with a decimal comma or point. It is then checked as
// parmix-cli set checks a change (the field's type, the file's fields, CheckSettings). Every
// refusal names the line, the column and the reason; a line with a refusal is never written.
//
//   const CommissioningSheet sheet = ReadCommissioningSheet("plant.csv");
//   if (!sheet.Problem.empty()) -> the sheet cannot be read at all (status 2)
//   for (const SheetPoint& p : sheet.Points) p.Good() ? p.Kind, p.Params : RefusalText(p.Refusals[i])
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

struct SheetRefusal {
  int Line = 0;        // the sheet's line (the data-set file's position in a folder)
  std::string Source;  // the data-set file's name in a folder; empty for a CSV sheet
  std::string Column;  // the column's header as the sheet writes it (a field's name for a data set)
  std::string Reason;  // in the program's language
};

struct SheetPoint {
  int Line = 0;
  std::string Source;  // the data-set file's name in a folder
  std::string Tag;     // as the line writes it
  std::string KindColumn; // the header of the kind's column, to name it when a device is of another kind
  DeviceKind Kind = DeviceKind::Universal;
  bool KindKnown = false;
  TDeviceParams Params; // the configuration to write
  std::vector<SheetRefusal> Refusals;

  bool Good() const { return Refusals.empty(); }
};

struct CommissioningSheet {
  std::vector<SheetPoint> Points; // in the order of the sheet
  std::string Problem;            // why the sheet as a whole cannot be read; empty when it can
};

// A CSV sheet or a folder of data sets.
CommissioningSheet ReadCommissioningSheet(const std::filesystem::path& path);
// The text of a CSV sheet.
CommissioningSheet ParseCommissioningSheet(std::string_view text);

// "Zeile 4, Spalte Sensor: ..." / "tank2.dat, Feld Sensor: ...", in the program's language.
std::string RefusalText(const SheetRefusal& refusal);

// "TT 101": a tag or a cell in quotes, as refusals and the run's lines name it; bytes a terminal
// cannot show are written as escapes.
std::string Quoted(std::string_view text);

} // namespace parmix
