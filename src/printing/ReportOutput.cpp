/*
 * Sends reports to a printer or to the preview window. printReportWithDialog lays the report out
 * once and sets up a full-page high-resolution printer. It then shows the print dialog, bounded by
 * the prepared page count, and hands the printer to printPrepared. printPrepared picks the pages
 * in the chosen range, orders the copies and paints each page, throwing ReportError when the
 * printer fails. showReportPreview runs the modal preview and rethrows any print error raised
 * there once the preview closes.
 */
#include "ReportOutput.h"

#include "ReportPainter.h"
#include "ReportPreview.h"
#include "storage/Messages.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tavorel {

namespace {

bool systemHasOutput()
{
#if defined(Q_OS_WIN)
    return !QPrinterInfo::availablePrinters().isEmpty();
#else
    // The print dialogs of the other systems always offer printing to a PDF file.
    return true;
#endif
}

} // namespace

bool printReportWithDialog(const Report& report, QWidget* parent, const QDateTime& now)
{
    if (!systemHasOutput())
        return false;
    // Laid out before the dialog, because the dialog's page bounds need the page count.
    const PreparedReport prepared = ReportLayout::prepare(report, now);

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.name());
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    ReportPainter::setUpPage(printer, report.page());
    // Full page puts the origin at the sheet's corner, where the prepared page coordinates also
    // start.
    printer.setFullPage(true);

    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // For example, a three-page report lets the user choose pages 1 to 3.
    dialog.setMinMax(1, int(prepared.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printPrepared(printer, prepared);
    return true;
}

void printPrepared(QPrinter& printer, const PreparedReport& report)
{
    printer.setFullPage(true);
    std::vector<int> pages;
    // Ranges are 1-based, hence i + 1. A PageRange setting with no ranges prints every page.
    const bool ranged = printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty();
    for (int i = 0; i < int(report.pages.size()); ++i)
        if (!ranged || printer.pageRanges().contains(i + 1))
            pages.push_back(i);
    if (pages.empty())
        return;

    // Where the printer system makes the copies itself, one set is sent.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sequence;
    // For pages 0 and 1 with 2 copies, collated gives 0,1,0,1 and uncollated gives 0,0,1,1.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            sequence.insert(sequence.end(), pages.begin(), pages.end());
    } else {
        for (int p : pages)
            sequence.insert(sequence.end(), size_t(copies), p);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(kMsgStampanteNonPronta.toStdString());
    // Report units are 96 per inch, so at 1200 dpi each unit covers 12.5 device dots.
    const double scale = printer.resolution() / 96.0;
    for (size_t i = 0; i < sequence.size(); ++i) {
        // A new page comes before every page but the first. The painter is ended before throwing
        // so the printer is not left active.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw ReportError(kMsgStampaFallita.toStdString());
        }
        ReportPainter::paintPage(painter, report.pages[size_t(sequence[i])], scale);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ReportError(kMsgStampaFallita.toStdString());
}

void showReportPreview(const Report& report, QWidget* parent, const QDateTime& now, SavePdfAction savePdf)
{
    ReportPreview preview(report, now, parent, std::move(savePdf));
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
    // Called after exec returns, so an error from a print started in the preview reaches the
    // caller only once the window has closed.
    preview.rethrowPrintError();
}

} // namespace tavorel
