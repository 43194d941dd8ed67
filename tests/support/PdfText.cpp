/*
 * Runs the poppler tools pdftotext and pdfinfo, reads their output and turns it into words with
 * page numbers and boxes, or into single info fields.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace parmix::test {
namespace {

QString Run(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  // Waits with no time limit; a stuck tool blocks the test.
  process.waitForFinished(-1);
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString Unescape(QString s)
{
  s.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
  s.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return s;
}

} // namespace

std::vector<PdfWord> PdfWords(const QString& pdf)
{
  const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<PdfWord> words;
  // The first "<page" match raises this to 0, so pages count from zero.
  int page = -1;
  static const QRegularExpression token(
      QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = token.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), Unescape(m.captured(5))});
  }
  return words;
}

// A missing or unparsable "Pages" field gives 0.
int PdfPageCount(const QString& pdf) { return PdfInfoField(pdf, QStringLiteral("Pages")).toInt(); }

std::optional<PdfWord> FindWord(const std::vector<PdfWord>& words, const QString& text, int page)
{
  // Returns the first match in document order.
  for (const PdfWord& w : words)
    if (w.Page == page && w.Text == text)
      return w;
  return std::nullopt;
}

QString PageText(const std::vector<PdfWord>& words, int page)
{
  QStringList parts;
  for (const PdfWord& w : words)
    if (w.Page == page)
      parts << w.Text;
  return parts.join(QLatin1Char(' '));
}

QString PdfInfoField(const QString& pdf, const QString& field)
{
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(field + QLatin1Char(':')))
      return line.mid(field.size() + 1).trimmed();
  return {};
}

} // namespace parmix::test
