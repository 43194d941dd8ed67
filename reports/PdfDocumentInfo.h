#pragma once
// The PDF document info (Title, Author, Creator, Subject). Qt's PDF writer sets only Title and
// Creator, so the complete info is appended to the finished file as an incremental update: a new
// info object, an xref section for it and a trailer that points to it and to the previous xref.
// The writer's Producer and CreationDate are kept in the new info object.
#include <QByteArray>
#include <QString>

namespace parmix {

struct PdfInfoFields {
  QString Title, Author, Creator, Subject;
};

// The PDF with the info appended; the input unchanged when its trailer cannot be read.
QByteArray WithDocumentInfo(const QByteArray& pdf, const PdfInfoFields& info);

} // namespace parmix
