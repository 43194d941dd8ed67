#pragma once
// The XMP metadata of an archive PDF (PDF/A-1b): the document info's fields in the XMP properties
// that PDF/A pairs them with (dc:title, dc:creator, dc:description, xmp:CreatorTool, pdf:Producer,
// xmp:CreateDate) and the PDF/A identification, part 1, conformance B.
#include "PdfDocumentInfo.h"

#include <QByteArray>

namespace parmix {

QByteArray PdfXmpMetadata(const PdfInfoFields& info);

} // namespace parmix
