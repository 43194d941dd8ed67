#pragma once
// The rows of a CSV sheet as a spreadsheet saves it: UTF-8 with or without a byte-order mark, fields
// separated by ';' (German and French spreadsheets) or ',' (English ones), as the header line shows,
// fields in double quotes where they hold the separator, a quote ("") or a line break.
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

enum class RowProblem { None, OpenQuote, TextAfterQuote };

struct SheetRow {
  int Line = 0;                   // the line of the file the row starts on, from 1
  std::vector<std::string> Cells; // trimmed of blanks around unquoted text
  RowProblem Problem = RowProblem::None;
};

struct SheetTable {
  char Separator = ',';
  std::vector<SheetRow> Rows; // blank lines are left out
};

// The text without the blanks and tabs around it, as an unquoted cell is taken.
std::string TrimmedCell(std::string_view text);

// Splits the text into rows; the separator is ';' when the first row holds one outside quotes, else ','.
SheetTable SplitSheetText(std::string_view text);

} // namespace parmix
