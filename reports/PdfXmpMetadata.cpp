/*
 * Builds the XMP packet for the archive PDF as bytes, by hand. Each info field is escaped by Xml
 * and placed in its Dublin Core, XMP or PDF property. XmpDate gives the creation date its ISO
 * form, and a last description names PDF/A part 1, conformance B. Text is UTF-8 throughout, since
 * Xml converts with toUtf8.
 */
#include "PdfXmpMetadata.h"

namespace parmix {
namespace {

// Text as XML character data; characters XML cannot hold (controls) become U+FFFD.
QByteArray Xml(const QString& text)
{
  QString clean;
  clean.reserve(text.size());
  // Tab, newline and carriage return are the only controls below 0x20 that XML 1.0 allows. U+FFFE
  // and U+FFFF are not XML characters either, so all of these become U+FFFD.
  for (const QChar c : text)
    clean += (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF
                 ? QChar(0xFFFD)
                 : c;
  // toHtmlEscaped turns &, <, > and the double quote into entities, so a title holding markup
  // stays text.
  return clean.toHtmlEscaped().toUtf8();
}

// "2013-03-07T14:30:00+01:00".
QByteArray XmpDate(const QDateTime& at)
{
  // Example: an offset of +60 minutes gives "+01:00", and -330 gives "-05:30".
  const int offset = at.offsetFromUtc() / 60;
  const QString zone = QString(offset < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                       QStringLiteral("%1:%2").arg(std::abs(offset) / 60, 2, 10, QChar(u'0')).arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
  return (at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone).toLatin1();
}

} // namespace

QByteArray PdfXmpMetadata(const PdfInfoFields& info)
{
  QByteArray x;
  x += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
  x += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n";
  x += "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
  x += "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
  x += "<dc:format>application/pdf</dc:format>\n";
  // dc:title and dc:description are language alternatives holding only the default entry, while
  // dc:creator is an ordered list holding the one author.
  x += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + Xml(info.Title) + "</rdf:li></rdf:Alt></dc:title>\n";
  x += "<dc:creator><rdf:Seq><rdf:li>" + Xml(info.Author) + "</rdf:li></rdf:Seq></dc:creator>\n";
  x += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + Xml(info.Subject) +
       "</rdf:li></rdf:Alt></dc:description>\n";
  x += "</rdf:Description>\n";
  x += "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
  x += "<xmp:CreatorTool>" + Xml(info.Creator) + "</xmp:CreatorTool>\n";
  // This uses the same QDateTime as /CreationDate, so the two dates agree when both come from one
  // PdfInfoFields.
  x += "<xmp:CreateDate>" + XmpDate(info.Created) + "</xmp:CreateDate>\n";
  x += "</rdf:Description>\n";
  x += "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
  x += "<pdf:Producer>" + Xml(info.Producer) + "</pdf:Producer>\n";
  x += "</rdf:Description>\n";
  x += "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n";
  x += "<pdfaid:part>1</pdfaid:part>\n";
  x += "<pdfaid:conformance>B</pdfaid:conformance>\n";
  x += "</rdf:Description>\n";
  x += "</rdf:RDF>\n";
  x += "</x:xmpmeta>\n";
  x += "<?xpacket end=\"w\"?>";
  return x;
}

} // namespace parmix
