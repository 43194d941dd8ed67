/*
 * Rewrites a finished PDF so that its info object carries every field of PdfInfoFields.
 * WithDocumentInfo follows the last startxref to the cross-reference table and its trailer, then
 * finds the /Info reference in that trailer. It cuts the file at the old table and appends a new
 * info object under the same number and generation. It then writes a fresh table with that one
 * entry repointed, followed by the old trailer and a new startxref. When any of these pieces
 * cannot be read, the input comes back unchanged.
 */
#include "PdfDocumentInfo.h"

#include <QRegularExpression>

#include <map>

namespace parmix {
namespace {

// A PDF text string: UTF-16BE with its byte order mark, as hex, so any letter and any bracket is safe.
QByteArray TextString(const QString& text)
{
  // The FE FF mark makes the string UTF-16BE. Each code unit goes out high byte first, so "é"
  // (U+00E9) gives 00 E9, and a surrogate pair passes as two units.
  QByteArray bytes("\xFE\xFF", 2);
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() >> 8));
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
  }
  // As hex, "A" becomes <FEFF0041>, so brackets or backslashes in a title need no escaping.
  return '<' + bytes.toHex().toUpper() + '>';
}

// The cross-reference table at offset: each object's 20-byte entry by its number. Empty when the
// bytes there are no table.
std::map<int, QByteArray> XrefEntries(const QByteArray& pdf, qsizetype offset)
{
  std::map<int, QByteArray> entries;
  // The offset must point at the keyword itself; an empty map tells the caller the table is
  // unreadable.
  if (pdf.mid(offset, 4) != "xref")
    return {};
  // When there is no newline, indexOf gives -1, so at becomes 0 and the loop below does not run.
  qsizetype at = pdf.indexOf('\n', offset) + 1;
  static const QRegularExpression subsection(QStringLiteral("^(\\d+) (\\d+)\\s*$"));
  // Each subsection is a "first count" line followed by count entries, read until the trailer
  // keyword.
  while (at > 0 && at < pdf.size() && !pdf.mid(at).startsWith("trailer")) {
    const qsizetype end = pdf.indexOf('\n', at);
    if (end < 0)
      return {};
    const auto m = subsection.match(QString::fromLatin1(pdf.mid(at, end - at)));
    if (!m.hasMatch())
      return {};
    at = end + 1;
    const int first = m.captured(1).toInt();
    const int count = m.captured(2).toInt();
    // Entries are taken by their fixed 20-byte width rather than by line, since each one carries
    // its own end-of-line bytes.
    for (int i = 0; i < count; ++i, at += 20) {
      if (at + 20 > pdf.size())
        return {};
      // Example: the header "0 5" stores objects 0 to 4. A number repeated in a later subsection
      // overwrites the earlier entry.
      entries[first + i] = pdf.mid(at, 20);
    }
  }
  return entries;
}

} // namespace

QString QtPdfProducer() { return QStringLiteral("Qt ") + QLatin1String(qVersion()); }

QByteArray PdfDateText(const QDateTime& at)
{
  // The offset is in whole minutes. Hours and minutes come from its absolute value, so -330 gives
  // "-05'30'".
  const int offset = at.offsetFromUtc() / 60;
  const int hours = std::abs(offset) / 60;
  const int minutes = std::abs(offset) % 60;
  return "D:" + at.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + (offset < 0 ? "-" : "+") +
         QByteArray::number(hours).rightJustified(2, '0') + "'" + QByteArray::number(minutes).rightJustified(2, '0') + "'";
}

QByteArray WithDocumentInfo(const QByteArray& pdf, const PdfInfoFields& info)
{
  // Only the last startxref counts, since the file is expected to have a single revision.
  const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
  if (startXrefAt < 0)
    return pdf;
  static const QRegularExpression number(QStringLiteral("startxref\\s+(\\d+)"));
  // Forty bytes hold the keyword, its whitespace and the offset's digits.
  const auto previous = number.match(QString::fromLatin1(pdf.mid(startXrefAt, 40)));
  if (!previous.hasMatch())
    return pdf;
  const qsizetype xrefAt = previous.captured(1).toLongLong();
  const qsizetype trailerAt = pdf.indexOf("trailer", xrefAt);
  // The trailer must lie between the table and startxref; any other layout is left alone.
  if (trailerAt < 0 || trailerAt > startXrefAt)
    return pdf;
  const QByteArray trailer = pdf.mid(trailerAt, startXrefAt - trailerAt);
  static const QRegularExpression infoReference(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R"));
  const auto reference = infoReference.match(QString::fromLatin1(trailer));
  std::map<int, QByteArray> entries = XrefEntries(pdf, xrefAt);
  if (!reference.hasMatch() || entries.empty())
    return pdf;
  const int object = reference.captured(1).toInt();
  const int generation = reference.captured(2).toInt();
  if (!entries.contains(object))
    return pdf;

  // Everything from the old table on is dropped. The old info object stays in the body, but no
  // entry points to it any more.
  QByteArray out = pdf.left(xrefAt);
  if (!out.endsWith('\n'))
    out.append('\n');
  const qsizetype infoAt = out.size();
  out.append(QByteArray::number(object) + ' ' + QByteArray::number(generation) + " obj\n<<\n");
  out.append("/Title " + TextString(info.Title) + "\n");
  out.append("/Author " + TextString(info.Author) + "\n");
  out.append("/Subject " + TextString(info.Subject) + "\n");
  out.append("/Creator " + TextString(info.Creator) + "\n");
  out.append("/Producer " + TextString(info.Producer) + "\n");
  out.append("/CreationDate (" + PdfDateText(info.Created) + ")\n");
  // The conformance as readers of the info (pdfinfo) look for it; the XMP names it too.
  out.append("/GTS_PDFA1Version (PDF/A-1b:2005)\n");
  out.append(">>\nendobj\n");
  // This builds a 20-byte entry: offset 1234 with generation 0 gives "0000001234 00000 n \n", with
  // space and newline as its end of line.
  entries[object] = QByteArray::number(infoAt).rightJustified(10, '0') + ' ' +
                    QByteArray::number(generation).rightJustified(5, '0') + " n \n";

  // One subsection per run of consecutive numbers.
  const qsizetype newXrefAt = out.size();
  out.append("xref\n");
  // Example: entries 0, 1, 2 and 5 give a subsection "0 3" with three entries and then "5 1" with
  // one, because a run ends at the first gap.
  for (auto it = entries.begin(); it != entries.end();) {
    auto end = it;
    int next = it->first;
    while (end != entries.end() && end->first == next) {
      ++end;
      ++next;
    }
    out.append(QByteArray::number(it->first) + ' ' + QByteArray::number(next - it->first) + '\n');
    for (; it != end; ++it)
      out.append(it->second);
  }
  // The old trailer is reused as it is; its /Info reference still holds because the new object
  // keeps the old number and generation.
  out.append(trailer);
  out.append("startxref\n" + QByteArray::number(newXrefAt) + "\n%%EOF\n");
  return out;
}

} // namespace parmix
