#pragma once
// What poppler reads from a PDF: the words with their boxes (pdftotext -bbox) and the document
// info (pdfinfo).
#include <QString>

#include <optional>
#include <vector>

namespace parmix::test {

struct PdfWord {
  int Page = 0; // from 0
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0; // points from the page's top-left corner
  QString Text;
};

std::vector<PdfWord> PdfWords(const QString& pdf);
int PdfPageCount(const QString& pdf);
// The first word with that text on the page.
std::optional<PdfWord> FindWord(const std::vector<PdfWord>& words, const QString& text, int page = 0);
// The words of one page joined by blanks, in reading order.
QString PageText(const std::vector<PdfWord>& words, int page);
// A field of pdfinfo, e.g. "Author".
QString PdfInfoField(const QString& pdf, const QString& field);

} // namespace parmix::test
