// Exported protocols read back with poppler: texts at their point positions (content frame 52 pt
// from the left and 36 pt from the top), pages, footer, document info and failures.
#include "PdfText.h"
#include "ProtocolFixture.h"
#include "ProtocolPdf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <sys/stat.h> // mkfifo: the test makes a FIFO to export onto

namespace parmix::test {
namespace {

// Poppler's word box starts at the font's ascent line, not at the position the layout set, so
// every position check allows this much difference.
constexpr double kTolerance = 2.0; // points; poppler's box top is the font's ascent line

// Each test gets its own temporary directory, which QTemporaryDir removes when the fixture is
// destroyed.
class ProtocolPdf : public ::testing::Test {
protected:
  // WriteProtocolPdf returns an empty string on success and a reason otherwise. EXPECT rather than
  // ASSERT lets the test carry on, and the path is returned even if the write failed.
  QString Export(const TDeviceParams& p, DeviceKind kind, const ProtocolSettings& s, const QString& name = "p.pdf")
  {
    const QString path = dir_.filePath(name);
    EXPECT_EQ(WriteProtocolPdf(path, BuildProtocolContent(p, kind, s)), QString());
    return path;
  }
  // The word with that text nearest to the position (the provenance repeats dates and words).
  void ExpectAt(const std::vector<PdfWord>& words, const QString& text, double left, double top, int page = 0)
  {
    std::optional<PdfWord> w;
    // Manhattan distance from the expected spot, with positions given inside the content frame
    // whose origin is 52 pt from the left and 36 pt from the top.
    const auto distance = [&](const PdfWord& x) { return std::abs(x.XMin - 52 - left) + std::abs(x.YMin - 36 - top); };
    // Keeps the nearest word with that text on the page, so a repeated word is checked at the
    // place meant and not at its first occurrence.
    for (const PdfWord& x : words)
      if (x.Page == page && x.Text == text && (!w || distance(x) < distance(*w)))
        w = x;
    // An ASSERT inside a void helper returns only from ExpectAt; the calling test goes on with its
    // next check.
    ASSERT_TRUE(w.has_value()) << text.toStdString();
    EXPECT_NEAR(w->XMin, 52 + left, kTolerance) << text.toStdString();
    EXPECT_NEAR(w->YMin, 36 + top, kTolerance) << text.toStdString();
  }
  QTemporaryDir dir_;
};

TEST_F(ProtocolPdf, FirstPageElementsAtTheirPositions)
{
  // Labels start at 40 and values at 212, and rows are 14 pt apart from 152; Seriennummer is row 4
  // at 152 + 4 × 14 = 208.
  const auto words = PdfWords(Export(UniversalRecord(), DeviceKind::Universal, Settings()));
  ExpectAt(words, "Protokoll", 212, 100);
  ExpectAt(words, "Messstellennummer", 40, 152);
  ExpectAt(words, "TT-101", 212, 152);
  ExpectAt(words, "Gerät", 40, 152 + 2 * 14);
  ExpectAt(words, "Seriennummer", 40, 152 + 4 * 14);
  ExpectAt(words, "00004711", 212, 152 + 4 * 14);
  // The DIP-switch picture caption, the signature date and the date caption sit at fixed heights
  // on the first page.
  ExpectAt(words, "DIP-Schalter", 40, 424);
  ExpectAt(words, "07.03.2013", 176, 664);
  ExpectAt(words, "Datum", 176, 688);
}

TEST_F(ProtocolPdf, EnglishTitleAndLabels)
{
  const auto words = PdfWords(Export(UniversalRecord(), DeviceKind::Universal, Settings("en")));
  const QString text = PageText(words, 0);
  // Puts the language back to German right after the export, before the checks run, so later tests
  // get German labels.
  Settings("de");
  EXPECT_TRUE(text.contains("Protocol of Programming")) << text.toStdString();
  EXPECT_TRUE(text.contains("Point of measuring"));
  EXPECT_TRUE(text.contains("07.03.2013"));
}

// French labels are the longest: each stays in its column and never runs into the values.
TEST_F(ProtocolPdf, LabelsNeverRunIntoTheValues)
{
  for (const char* language : {"de", "en", "fr"}) {
    const auto words = PdfWords(Export(UniversalRecord(), DeviceKind::Universal, Settings(language)));
    for (const PdfWord& w : words) {
      // A word that starts left of the value column (212 minus the tolerance) within the band of
      // rows from 140 to 400 is taken as a label, and it must end before the value column begins.
      if (w.Page == 0 && w.XMin < 52 + 212 - kTolerance && w.YMin > 36 + 140 && w.YMin < 36 + 400) {
        EXPECT_LT(w.XMax, 52 + 212) << language << ": " << w.Text.toStdString();
      }
    }
  }
  Settings("de");
}

TEST_F(ProtocolPdf, DocumentInfo)
{
  ProtocolSettings s = Settings();
  s.FileName = "tank1.dat";
  const QString path = Export(UniversalRecord(), DeviceKind::Universal, s);
  EXPECT_EQ(PdfInfoField(path, "Author"), "Parmix");
  EXPECT_EQ(PdfInfoField(path, "Creator"), "Parmix Version 3.4.0");
  EXPECT_EQ(PdfInfoField(path, "Title"), "Protokoll der Programmierung - TT-101");
  EXPECT_EQ(PdfInfoField(path, "Subject"), "Parmix :: VEXA-K730-Uni - tank1.dat");
  // An A4 page is 595 pt wide, which pdfinfo lists first under the page size.
  EXPECT_TRUE(PdfInfoField(path, "Page size").startsWith("595")) << "A4";
}

// The appended info keeps what the writer said: the producing library and the creation date.
TEST_F(ProtocolPdf, DocumentInfoComplete)
{
  const QString path = Export(UniversalRecord(), DeviceKind::Universal, Settings());
  for (const char* field : {"Title", "Author", "Subject", "Creator", "Producer", "CreationDate"})
    EXPECT_FALSE(PdfInfoField(path, field).isEmpty()) << field;
  EXPECT_TRUE(PdfInfoField(path, "Producer").startsWith("Qt")) << PdfInfoField(path, "Producer").toStdString();
  // The creation date is only checked to contain the current year.
  EXPECT_TRUE(PdfInfoField(path, "CreationDate").contains(QString::number(QDate::currentDate().year())));
}

TEST_F(ProtocolPdf, CharacteristicSecondPageThenPtExportStillComplete)
{
  // Twelve points in mV give a second page. There, row 6 holds the heading, row 7 the first value
  // "100,000", and row 8 the temperature "10" in the column at 336.
  const QString two = Export(CharacteristicRecord(12, true), DeviceKind::Universal, Settings(), "two.pdf");
  ASSERT_EQ(PdfPageCount(two), 2);
  const auto words = PdfWords(two);
  ExpectAt(words, "Eingebbare", 212, 100, 1);
  ExpectAt(words, "Eingangswert", 212, 152 + 6 * 14, 1);
  ExpectAt(words, "100,000", 212, 152 + 7 * 14, 1);
  ExpectAt(words, "10", 336, 152 + 8 * 14, 1);
  EXPECT_FALSE(PageText(words, 1).contains("DIP")) << "no pictures or captions on the second page";

  // Exported in the same fixture after a two-page one: the Pt protocol must still be a single full
  // page with its picture, diagram texts and signature.
  const QString pt = Export(DefaultParams(DeviceKind::Pt), DeviceKind::Pt, Settings(), "pt.pdf");
  EXPECT_EQ(PdfPageCount(pt), 1);
  const auto ptWords = PdfWords(pt);
  ExpectAt(ptWords, "DIP-Schalter", 40, 424);
  ExpectAt(ptWords, "07.03.2013", 176, 664);
  EXPECT_TRUE(PageText(ptWords, 0).contains("Unterschrift"));
  EXPECT_TRUE(PageText(ptWords, 0).contains("20 mA")) << "the diagram's texts";
}

TEST_F(ProtocolPdf, FooterOnlyWithCompanyText)
{
  ProtocolSettings s = Settings();
  // Without company text no footer is printed. "Korvath," carries the comma that joins the company
  // to its contacts.
  EXPECT_FALSE(PageText(PdfWords(Export(UniversalRecord(), DeviceKind::Universal, s, "a.pdf")), 0).contains("Korvath,"));
  s.CompanyText = "Korvath";
  s.CompanyContacts = "Street 1|Town";
  const auto words = PdfWords(Export(UniversalRecord(), DeviceKind::Universal, s, "b.pdf"));
  ExpectAt(words, "Korvath,", 4, 732);
}

TEST_F(ProtocolPdf, UnwritableTargetNamesTheReasonAndLeavesNothing)
{
  // The parent directory does not exist, so the write must fail with a reason.
  const QString missing = dir_.filePath("missing/p.pdf");
  EXPECT_FALSE(WriteProtocolPdf(missing, BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, Settings())).isEmpty());
  EXPECT_FALSE(QFile::exists(missing));
  // The directory must also hold no temporary file left over from the failed attempt.
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty()) << "no half-written file";
}

TEST_F(ProtocolPdf, OnlyARegularFileIsReplacedAndALinkIsFollowed)
{
  const ProtocolContent content = BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, Settings());
  const QString fifo = dir_.filePath("fifo.pdf");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString folder = dir_.filePath("folder.pdf");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString readOnly = dir_.filePath("readonly.pdf");
  {
    QFile file(readOnly);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  // Only read bits are set. The file holds the 3 bytes "old", so a regular file larger than 3
  // bytes below would mean the protocol was written anyway.
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
  // Refused at once and left as they are, also when the test runs as root.
  for (const QString& target : {fifo, folder, readOnly}) {
    EXPECT_FALSE(WriteProtocolPdf(target, content).isEmpty()) << target.toStdString();
    EXPECT_FALSE(QFileInfo(target).isFile() && QFileInfo(target).size() > 3) << target.toStdString();
  }
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  EXPECT_TRUE(QFileInfo(folder).isDir());

  // A link is followed: the file it points to takes the protocol, and the link stays a link.
  const QString real = dir_.filePath("real.pdf");
  const QString link = dir_.filePath("link.pdf");
  {
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  // The target's mode, owner read/write plus read for others, must survive the write through the
  // link.
  ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
  ASSERT_TRUE(QFile::link(real, link));
  EXPECT_EQ(WriteProtocolPdf(link, content), QString());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  QFile written(real);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5).startsWith("%PDF"));
  EXPECT_EQ(QFile::permissions(real) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther); // the permissions stay
  // Hidden and system entries are listed as well, so a leftover temporary file with ".tmp" in its
  // name is found wherever it starts.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".tmp").size(), 0);
}

// Every page says where its configuration came from and which page of how many it is; the
// signature is on the last page.
TEST_F(ProtocolPdf, ProvenanceAndPageNumberOnEveryPageSignatureOnTheLast)
{
  ProtocolSettings s = Settings();
  s.Date = {7, 3, 2013, 14, 30};
  s.Origin.From = ConfigurationOrigin::Source::File;
  s.Origin.FileName = "tank1.dat";
  const QString path = Export(CharacteristicRecord(12, true), DeviceKind::Universal, s);
  // A 12-point characteristic gives two pages, so the per-page checks cover both the first and the
  // second page.
  ASSERT_EQ(PdfPageCount(path), 2);
  const auto words = PdfWords(path);
  for (int page = 0; page < 2; ++page) {
    const QString text = PageText(words, page);
    EXPECT_TRUE(text.contains("Aus der Datei tank1.dat")) << page << ": " << text.toStdString();
    EXPECT_TRUE(text.contains("Modus: PC-Einstellungen")) << page;
    EXPECT_TRUE(text.contains("Erstellt am 07.03.2013 14:30 mit Parmix Version 3.4.0")) << page;
    EXPECT_TRUE(text.contains(QString("Seite %1 von 2").arg(page + 1))) << page;
    // The provenance stands 16 pt below the frame's top, in the value column, on each page.
    ExpectAt(words, "Aus", 212, 16, page);
    const auto number = FindWord(words, "Seite", page);
    ASSERT_TRUE(number.has_value());
    EXPECT_NEAR(number->YMin, 36 + 754, kTolerance);
    // Finds the right end of the page-number line from every word within 1 pt of the "Seite"
    // word's top; it must reach 52 + 520 = 572.
    double right = 0;
    for (const PdfWord& w : words)
      if (w.Page == page && std::abs(w.YMin - number->YMin) < 1)
        right = std::max(right, w.XMax);
    EXPECT_NEAR(right, 52 + 520, kTolerance) << "the page number ends at the frame's right edge";
  }
  EXPECT_FALSE(PageText(words, 0).contains("Unterschrift"));
  EXPECT_TRUE(PageText(words, 1).contains("Unterschrift"));
  ExpectAt(words, "07.03.2013", 176, 664, 1);
}

// A tag of any characters prints as those characters; a control character as U+FFFD.
TEST_F(ProtocolPdf, UnicodeTagReadsBackAsText)
{
  TDeviceParams p = UniversalRecord();
  p.MessStelle.assign("\xCE\xA9\xC2\xB5\xC3\xBC\xE2\x82\xAC\x01X");
  const auto words = PdfWords(Export(p, DeviceKind::Universal, Settings()));
  // The control byte \x01 is expected to read back as U+FFFD, and the other characters unchanged.
  ExpectAt(words, QString::fromUtf8("\xCE\xA9\xC2\xB5\xC3\xBC\xE2\x82\xAC\xEF\xBF\xBDX"), 212, 152);
}

// What a poppler tool prints about the file.
QString ToolOutput(const QString& tool, const QStringList& arguments)
{
  QProcess process;
  process.start(tool, arguments);
  // A timeout of -1 waits with no time limit for the poppler tool to finish.
  process.waitForFinished(-1);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// An archive PDF: PDF/A-1b named in the info and the XMP, every font embedded, the logo drawn as
// vectors (no image), nothing translucent, one revision whose info says what the XMP says.
TEST_F(ProtocolPdf, ArchivePdfA1b)
{
  TDeviceParams p = UniversalRecord();
  // The tag holds XML special characters, so the XMP must show them escaped while the info title
  // keeps them plain.
  p.MessStelle.assign("A<&>\"B");
  ProtocolSettings s = Settings();
  s.FileName = "tank1.dat";
  const QString path = Export(p, DeviceKind::Universal, s);
  EXPECT_EQ(PdfInfoField(path, "PDF subtype"), "PDF/A-1b:2005");
  const QString fonts = ToolOutput("pdffonts", {path});
  // mid(2) skips the two header lines that pdffonts prints.
  const QStringList fontLines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fontLines.isEmpty()) << fonts.toStdString();
  // Anchored at the line's end: the emb, sub and uni columns, then the object number and
  // generation, so capture 1 is the embedded flag whatever the font name holds.
  static const QRegularExpression columns(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
  for (const QString& line : fontLines)
    EXPECT_EQ(columns.match(line).captured(1), "yes") << "embedded: " << line.toStdString();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image"));
  // fromLatin1 maps each byte to one character, so the regular expression can scan the binary
  // file.
  EXPECT_FALSE(image.match(QString::fromLatin1(bytes)).hasMatch()) << "the logo is vectors, no bitmap";
  // Any /SMask must be the "/SMask /None" form; a real soft mask would add to the first count
  // only.
  EXPECT_EQ(bytes.count("/SMask"), bytes.count("/SMask /None")) << "no soft mask";
  EXPECT_FALSE(bytes.contains("/Transparency"));
  EXPECT_EQ(bytes.count("%%EOF"), 1) << "one revision, no incremental update";
  EXPECT_LT(bytes.size(), 150 * 1024);

  const QString xmp = ToolOutput("pdfinfo", {"-meta", path});
  EXPECT_TRUE(xmp.contains("<pdfaid:part>1</pdfaid:part>")) << xmp.toStdString();
  EXPECT_TRUE(xmp.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
  EXPECT_TRUE(xmp.contains("<rdf:li xml:lang=\"x-default\">Protokoll der Programmierung - A&lt;&amp;&gt;&quot;B</rdf:li>"));
  EXPECT_TRUE(xmp.contains("<dc:creator><rdf:Seq><rdf:li>Parmix</rdf:li></rdf:Seq></dc:creator>"));
  EXPECT_TRUE(xmp.contains("Parmix :: VEXA-K730-Uni - tank1.dat</rdf:li>")) << "the subject";
  EXPECT_TRUE(xmp.contains("<xmp:CreatorTool>Parmix Version 3.4.0</xmp:CreatorTool>"));
  EXPECT_TRUE(xmp.contains("<pdf:Producer>" + PdfInfoField(path, "Producer") + "</pdf:Producer>"));
  EXPECT_EQ(PdfInfoField(path, "Title"), "Protokoll der Programmierung - A<&>\"B");
  // The creation date in both, to the second.
  const QString created = xmp.section("<xmp:CreateDate>", 1).section("</xmp:CreateDate>", 0, 0);
  const QDateTime xmpDate = QDateTime::fromString(created, Qt::ISODate);
  ASSERT_TRUE(xmpDate.isValid()) << created.toStdString();
  // With -isodates, pdfinfo prints CreationDate in ISO form, so it can be parsed and compared with
  // the XMP date to the second.
  const QString infoDate = ToolOutput("pdfinfo", {"-isodates", path}).section("CreationDate:", 1).section('\n', 0, 0).trimmed();
  EXPECT_EQ(QDateTime::fromString(infoDate, Qt::ISODate), xmpDate) << infoDate.toStdString();
}

TEST_F(ProtocolPdf, OnePageIsSmall)
{
  // Same 150 KiB bound as the archive test, here for a plain one-page protocol.
  EXPECT_LT(QFile(Export(UniversalRecord(), DeviceKind::Universal, Settings())).size(), 150 * 1024);
}

} // namespace
} // namespace parmix::test
