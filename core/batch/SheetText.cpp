/*
 * Splits a CSV sheet's text into rows of cells. The byte-order mark is dropped and the separator
 * is chosen from the first line. One pass then walks the text cell by cell, keeping quoted cells
 * as written and trimming the others with TrimmedCell. Each row carries the file line it starts on
 * and the first quoting problem met, and rows whose cells are all empty are dropped.
 */
#include "batch/SheetText.h"

#include <algorithm>

namespace parmix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ';' when the first line holds one outside quotes.
char DetectSeparator(std::string_view text)
{
  // A line break inside quotes does not end the first line, so "a;b",c gives ',' because its ';'
  // is quoted.
  bool quoted = false;
  for (char c : text) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r'))
      break;
    else if (!quoted && c == ';')
      return ';';
  }
  return ',';
}

bool IsBlank(const SheetRow& row)
{
  // A row with a problem is kept even when all its cells are empty, so that the problem can still
  // be named.
  return row.Problem == RowProblem::None &&
         std::all_of(row.Cells.begin(), row.Cells.end(), [](const std::string& c) { return c.empty(); });
}

} // namespace

std::string TrimmedCell(std::string_view text)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return std::string(text);
}

SheetTable SplitSheetText(std::string_view text)
{
  if (text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  SheetTable table;
  table.Separator = DetectSeparator(text);
  const char separator = table.Separator;

  // Counts every line break, also those inside quoted cells, so each row's Line stays the file's
  // line even after a cell that spans lines.
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    SheetRow row;
    row.Line = line;
    std::string cell;
    bool cellQuoted = false; // the cell began with a quote (its blanks are kept)
    bool endOfRow = false;
    while (!endOfRow) {
      if (i >= text.size()) {
        endOfRow = true;
        break;
      }
      const char c = text[i];
      // A quote opens a quoted cell only where the cell holds nothing but blanks so far, and those
      // blanks are dropped; a quote in the middle, as in 5"x, is kept as text.
      if (c == '"' && TrimmedCell(cell).empty() && !cellQuoted) {
        // A quoted field: up to the quote that is not doubled.
        cell.clear();
        cellQuoted = true;
        ++i;
        bool closed = false;
        while (i < text.size()) {
          if (text[i] == '"') {
            // A doubled quote inside stands for one quote: "a""b" gives a"b.
            if (i + 1 < text.size() && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (text[i] == '\n')
            ++line;
          cell += text[i++];
        }
        // An unclosed quote runs to the end of the text, taking all later lines into this cell;
        // only the row's first problem is kept.
        if (!closed && row.Problem == RowProblem::None)
          row.Problem = RowProblem::OpenQuote;
        // Only blanks may follow the closing quote before the separator or the line's end.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
          ++i;
        if (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r' && row.Problem == RowProblem::None)
          row.Problem = RowProblem::TextAfterQuote;
        continue;
      }
      if (c == separator) {
        row.Cells.push_back(cellQuoted ? cell : TrimmedCell(cell));
        cell.clear();
        cellQuoted = false;
        ++i;
        continue;
      }
      if (c == '\r' || c == '\n') {
        // CRLF counts as one line break, and a lone CR also ends the row.
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        ++line;
        endOfRow = true;
        break;
      }
      cell += c; // after a closing quote too: kept, the row is malformed already
      ++i;
    }
    // The last cell is pushed even when it is empty, so a line with n separators gives n+1 cells,
    // e.g. "a;;" gives three.
    row.Cells.push_back(cellQuoted ? cell : TrimmedCell(cell));
    if (!IsBlank(row))
      table.Rows.push_back(std::move(row));
  }
  return table;
}

} // namespace parmix
