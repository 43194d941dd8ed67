#pragma once
// The PDF document info (Title, Author, Subject, Creator, Producer, CreationDate). Qt's PDF writer
// sets only Title, Creator, Producer and its own creation date, so the finished file's info object is
// replaced by a complete one: written after the last object, the cross-reference entry of the info
// object pointed at it, the trailer kept. The file stays one revision (no incremental update), as
// PDF/A wants, and the info says what its XMP metadata says (PdfXmpMetadata), with the PDF/A
// conformance (GTS_PDFA1Version) that pdfinfo reads.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace parmix {

struct PdfInfoFields {
  QString Title, Author, Creator, Subject;
  QString Producer;  // the writing library, "Qt 6.4.2"
  QDateTime Created; // local time with its offset from UTC
};

// The producer Qt's writer names.
QString QtPdfProducer();

// "D:20130307143000+01'00'".
QByteArray PdfDateText(const QDateTime& at);

// The PDF with its info object replaced; the input unchanged when its cross-reference table or
// trailer cannot be read.
QByteArray WithDocumentInfo(const QByteArray& pdf, const PdfInfoFields& info);

} // namespace parmix
