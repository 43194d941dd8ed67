#include "ProtocolPdf.h"

#include "FilePaths.h"
#include "PdfDocumentInfo.h"
#include "PdfProtocolLayout.h"
#include "PdfXmpMetadata.h"
#include "ProtocolLogo.h"
#include "ProtocolPage.h"

#include "dataset/FileAccess.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdint>
#include <span>
#include <string>

namespace parmix {

QString WriteProtocolPdf(const QString& path, const ProtocolContent& content)
{
  const PdfInfoFields info{QString::fromStdString(content.Info.Title),   QString::fromStdString(content.Info.Author),
                           QString::fromStdString(content.Info.Creator), QString::fromStdString(content.Info.Subject),
                           QtPdfProducer(),                              QDateTime::currentDateTime()};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // An archive PDF: fonts embedded, no transparency, the colours in sRGB, the info in XMP too.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setDocumentXmpMetadata(PdfXmpMetadata(info));
    writer.setResolution(kProtocolPdfResolution);
    // The layout places everything from the paper's edge; the 32-point page margins hold nothing.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(info.Creator);
    writer.setTitle(info.Title);

    const double pixelsPerPoint = kProtocolPdfResolution / 72.0;
    const std::vector<ProtocolPage> pages = PdfProtocolPages(content, ProtocolLogoSize(), pixelsPerPoint);
    const PagePictures pictures{content.DipBlocks, content.Diagram, content.WiringPicture};

    QPainter painter;
    if (!painter.begin(&writer))
      return QStringLiteral("the PDF writer could not start");
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0)
        writer.newPage();
      PaintProtocolPage(painter, pages[i], pictures, pdf::kRuleWidth * pixelsPerPoint);
    }
    painter.end();
  }
  const QByteArray bytes = WithDocumentInfo(buffer.data(), info);
  // The same safe write as a data set: only a regular file is replaced (never a device node, a
  // FIFO or a folder, also for root), a read-only file is refused, a link is followed, the
  // permissions stay, and an interrupted export leaves the old file and no temporary.
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  std::string reason;
  if (!ReplaceFileAtomically(PathFromQString(path), std::span(data, static_cast<std::size_t>(bytes.size())), &reason))
    return QString::fromStdString(reason);
  return {};
}

} // namespace parmix
