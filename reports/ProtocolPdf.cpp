#include "ProtocolPdf.h"

#include "PdfDocumentInfo.h"
#include "PdfProtocolLayout.h"
#include "ProtocolLogo.h"
#include "ProtocolPage.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace parmix {

QString WriteProtocolPdf(const QString& path, const ProtocolContent& content)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return file.errorString();

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  const QImage logo = ProtocolLogo();
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kProtocolPdfResolution);
    // The layout places everything from the paper's edge; the 32-point page margins hold nothing.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QString::fromStdString(content.Info.Creator));
    writer.setTitle(QString::fromStdString(content.Info.Title));

    const double pixelsPerPoint = kProtocolPdfResolution / 72.0;
    const QSizeF logoSize = logo.isNull() ? QSizeF() : QSizeF(logo.size()) / logo.devicePixelRatio();
    const std::vector<ProtocolPage> pages = PdfProtocolPages(content, logoSize, pixelsPerPoint);
    PagePictures pictures{logo, content.DipBlocks, content.Diagram, content.WiringPicture};

    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return QStringLiteral("the PDF writer could not start");
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0)
        writer.newPage();
      PaintProtocolPage(painter, pages[i], pictures, pdf::kRuleWidth * pixelsPerPoint);
    }
    painter.end();
  }
  const PdfInfoFields info{QString::fromStdString(content.Info.Title), QString::fromStdString(content.Info.Author),
                           QString::fromStdString(content.Info.Creator), QString::fromStdString(content.Info.Subject)};
  const QByteArray bytes = WithDocumentInfo(buffer.data(), info);
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit())
    return file.errorString();
  return {};
}

} // namespace parmix
