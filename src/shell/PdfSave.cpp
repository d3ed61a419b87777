/*
 * Proposes a file in the documents folder, asks the user for a path, and writes the PDF unless
 * passesThroughLink reports the path. A refused or failed write ends in one warning naming the
 * file.
 */
#include "shell/PdfSave.h"

#include "printing/Report.h"
#include "printing/ReportPainter.h"
#include "shell/Platform.h"
#include "storage/LinkGuard.h"
#include "storage/Messages.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace tavorel {

bool salvaPdf(QWidget* parent, const Report& report, const QDateTime& now)
{
    const QString proposed = QDir(platform().documentsFolder()).filePath(pdfFileName(report));
    QString path = platform().chooseSaveFile(parent, kSalvaPdfTitolo, kSalvaPdfFiltro, proposed);
    if (path.isEmpty())
        return false;
    // "elenco" becomes "elenco.pdf"; a name already carrying a suffix, such as "elenco.txt", stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    bool written = false;
    try {
        // The && skips exportPdf entirely when passesThroughLink is true, so nothing is attempted
        // there.
        written = !passesThroughLink(platform().programFolder(), path) &&
                  exportPdf(report, path, now.isValid() ? now : platform().now());
    } catch (const std::exception&) {
        // The layout failed (ReportError): nothing was written.
        written = false;
    }
    if (!written)
        platform().message(parent, MessageKind::Warning, kMsgPdfNonSalvato.arg(QFileInfo(path).fileName()));
    return written;
}

} // namespace tavorel
