#include "PdfDocumentInfo.h"

#include <QRegularExpression>

namespace parmix {
namespace {

// A PDF text string: UTF-16BE with its byte order mark, as hex, so any letter and any bracket is safe.
QByteArray TextString(const QString& text)
{
  QByteArray bytes("\xFE\xFF", 2);
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() >> 8));
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
  }
  return '<' + bytes.toHex().toUpper() + '>';
}

// The entries of the writer's own info object that the new one keeps (Producer, CreationDate), as
// written: a literal string with its escapes, or a hex string.
QByteArray KeptEntries(const QByteArray& pdf, const QString& trailer)
{
  const auto info = QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(trailer);
  if (!info.hasMatch())
    return {};
  const QByteArray start = "\n" + info.captured(1).toLatin1() + " 0 obj";
  const qsizetype objectAt = pdf.indexOf(start);
  if (objectAt < 0)
    return {};
  const qsizetype endAt = pdf.indexOf("endobj", objectAt);
  const QString object = QString::fromLatin1(pdf.mid(objectAt, endAt < 0 ? -1 : endAt - objectAt));
  QByteArray kept;
  for (const char* key : {"Producer", "CreationDate"}) {
    const QRegularExpression entry(QStringLiteral("/%1\\s*(\\((?:\\\\.|[^\\\\)])*\\)|<[0-9A-Fa-f\\s]*>)").arg(QLatin1String(key)));
    const auto m = entry.match(object);
    if (m.hasMatch())
      kept.append("/" + QByteArray(key) + " " + m.captured(1).toLatin1() + "\n");
  }
  return kept;
}

} // namespace

QByteArray WithDocumentInfo(const QByteArray& pdf, const PdfInfoFields& info)
{
  const qsizetype trailerAt = pdf.lastIndexOf("trailer");
  const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
  if (trailerAt < 0 || startXrefAt < trailerAt)
    return pdf;
  const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startXrefAt - trailerAt));
  const QString tail = QString::fromLatin1(pdf.mid(startXrefAt));
  const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
  const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
  const auto previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
  if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
    return pdf;

  const int object = size.captured(1).toInt();
  QByteArray out = pdf;
  if (!out.endsWith('\n'))
    out.append('\n');
  const qsizetype objectAt = out.size();
  out.append(QByteArray::number(object) + " 0 obj\n<<\n");
  out.append("/Title " + TextString(info.Title) + "\n");
  out.append("/Author " + TextString(info.Author) + "\n");
  out.append("/Creator " + TextString(info.Creator) + "\n");
  out.append("/Subject " + TextString(info.Subject) + "\n");
  out.append(KeptEntries(pdf, trailer));
  out.append(">>\nendobj\n");
  const qsizetype xrefAt = out.size();
  out.append("xref\n" + QByteArray::number(object) + " 1\n");
  out.append(QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n");
  out.append("trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1() +
             "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous.captured(1).toLatin1() + "\n>>\n");
  out.append("startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n");
  return out;
}

} // namespace parmix
