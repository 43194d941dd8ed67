/*
 * Reads a batch run's summary CSV and paints it as a PDF table on A4 pages, then replaces the
 * output file in one step. BatchSummaryCommand parses the arguments, reads at most 16 MiB of the
 * CSV and splits it into rows. Paint takes the first row as the header and finds each of its six
 * columns there by name, so the CSV's column order does not matter and a missing column stays
 * blank. CellText turns the stored values into words of the chosen language. Each page repeats the
 * title and the column headers.
 */
#include "BatchSummaryPdf.h"

#include "DeviceKind.h"
#include "batch/BatchProgress.h"
#include "batch/SheetText.h"
#include "dataset/FileAccess.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>

namespace parmix::cli {
namespace {

namespace b = rs::batch;

constexpr int kDpi = 300;
constexpr double kMarginMm = 15;

// The summary's columns as the CSV names them, and the share of the line each takes.
struct SummaryColumn {
  std::string_view CsvName;
  ResourceString Header;
  double Width;
};
// The shares add up to 1.00 of the page width; each width is truncated to whole units, so a row
// can end a few units short of the right margin.
const std::array<SummaryColumn, 6> kColumns{{
    {"tag", b::rsspaltemessstelle, 0.18},
    {"kind", b::rsspaltetyp, 0.08},
    {"serial_number", b::rsspalteseriennummer, 0.13},
    {"outcome", b::rsspalteergebnis, 0.14},
    {"time", b::rsspaltezeit, 0.20},
    {"protocol_file", b::rsspalteprotokoll, 0.27},
}};

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The outcome's word in the language of the PDF.
std::string OutcomeText(const std::string& name)
{
  for (PointState state : {PointState::Open, PointState::Written, PointState::Verified, PointState::Failed,
                           PointState::Skipped, PointState::Refused})
    if (StateName(state) == name)
      return Tr(StateText(state));
  // A name that matches no state is shown as it stands.
  return name;
}

std::string CellText(const std::string& column, const std::string& value)
{
  if (column == "outcome")
    return OutcomeText(value);
  // When the type number names no kind, the nested if does nothing and the raw value is returned
  // below.
  if (column == "kind")
    if (const auto kind = KindOfTypeNumber(value))
      return KindName(*kind);
  // Only the file name is shown, without its folder, so that the narrow column can hold it.
  if (column == "protocol_file")
    return std::filesystem::path(value).filename().string();
  return value;
}

QByteArray Paint(const SheetTable& table)
{
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kDpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
  writer.setTitle(Q(Tr(b::rsliste)));
  writer.setCreator(QStringLiteral("Parmix"));
  QPainter painter(&writer);
  const QRect page = painter.viewport();
  // At 300 dots per inch this is 300 * 5 / 25 = 60 device units; integer division drops the
  // remainder.
  const int lineHeight = kDpi * 5 / 25; // 5 mm

  // Which CSV column holds each of ours.
  const SheetRow& header = table.Rows.front();
  // If the header holds a name twice, the later column wins, because the loop overwrites earlier
  // matches.
  std::array<std::optional<std::size_t>, kColumns.size()> source;
  for (std::size_t c = 0; c < kColumns.size(); ++c)
    for (std::size_t h = 0; h < header.Cells.size(); ++h)
      if (header.Cells[h] == kColumns[c].CsvName)
        source[c] = h;

  QFont title(QStringLiteral("Helvetica"), 14, QFont::Bold);
  QFont bold(QStringLiteral("Helvetica"), 8, QFont::Bold);
  QFont plain(QStringLiteral("Helvetica"), 8);
  int y = 0;
  const auto heading = [&] {
    painter.setFont(title);
    painter.drawText(QRect(0, 0, page.width(), lineHeight * 2), Qt::AlignLeft | Qt::AlignVCenter, Q(Tr(b::rsliste)));
    y = lineHeight * 3;
    painter.setFont(bold);
    int x = 0;
    for (const SummaryColumn& column : kColumns) {
      const int width = static_cast<int>(column.Width * page.width());
      painter.drawText(QRect(x, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, Q(Tr(column.Header)));
      x += width;
    }
    y += lineHeight;
    painter.drawLine(0, y, page.width(), y);
    painter.setFont(plain);
  };
  heading();
  for (std::size_t r = 1; r < table.Rows.size(); ++r) {
    // A row that would pass the bottom of the page starts a new page, with title and headers
    // painted again.
    if (y + lineHeight > page.height()) {
      writer.newPage();
      heading();
    }
    int x = 0;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      const int width = static_cast<int>(kColumns[c].Width * page.width());
      const SheetRow& row = table.Rows[r];
      // A short row, or a column the header lacks, gives an empty cell instead of reading past the
      // row's end.
      const std::string value = source[c] && *source[c] < row.Cells.size() ? row.Cells[*source[c]] : "";
      // Long texts lose their middle; a quarter line (15 units) is kept free as a gap to the next
      // column.
      const QString text = painter.fontMetrics().elidedText(Q(CellText(std::string(kColumns[c].CsvName), value)),
                                                            Qt::ElideMiddle, width - lineHeight / 4);
      painter.drawText(QRect(x, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
      x += width;
    }
    y += lineHeight;
  }
  // The painter must end before the buffer is read, or the PDF in it is incomplete.
  painter.end();
  return buffer.data();
}

} // namespace

int BatchSummaryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
  std::string csvPath, pdfPath, language;
  bool malformed = false;
  // Index 0 is the mode's own name. A trailing "-o" or "--lang" with no value after it is taken as
  // the CSV path, or makes the line malformed when a path is already set.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "-o" || args[i] == "--lang") && i + 1 < args.size()) {
      std::string& target = args[i] == "-o" ? pdfPath : language;
      target = args[++i];
    }
    else if (csvPath.empty())
      csvPath = args[i];
    else
      malformed = true;
  }
  if (malformed || csvPath.empty() || pdfPath.empty()) {
    err << "usage: parmix-cli-protocol batch-summary SUMMARY.csv -o SUMMARY.pdf [--lang de|en|fr]\n";
    return 2;
  }
  if (!language.empty())
    AppLocalizer().SetLanguage(language);
  std::string reason;
  const auto bytes = ReadFilePrefix(csvPath, 16 * 1024 * 1024, &reason);
  if (!bytes) {
    err << csvPath << ": " << reason << "\n";
    return 1;
  }
  const SheetTable table = SplitSheetText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // An empty table has not even a header row to match the columns against.
  if (table.Rows.empty()) {
    err << csvPath << ": no summary\n";
    return 1;
  }
  const QByteArray pdf = Paint(table);
  if (!ReplaceFileAtomically(pdfPath, std::span(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                                                static_cast<std::size_t>(pdf.size())),
                             &reason)) {
    err << pdfPath << ": " << reason << "\n";
    return 1;
  }
  out << pdfPath << "\n";
  return 0;
}

} // namespace parmix::cli
