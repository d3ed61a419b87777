/*
 * Checks how a prepared report leaves the program: PDF export and printing to a QPrinter in PDF
 * mode, both read back page by page through pdftotext, a printer that cannot start, the drawing of
 * a picture and of a memo clipped at its edge, the preview window and its modal opening, and the
 * file name proposed for Salva PDF. listOf builds a list of zero-padded numbered rows and every
 * layout uses the fixed clock kNow, so page breaks and the printed date are the same on each run.
 * Files go into dir_, checked by initTestCase before any other slot.
 */
#include "printing/ListTemplate.h"
#include "printing/ReportOutput.h"
#include "printing/ReportPageView.h"
#include "printing/ReportPainter.h"
#include "printing/ReportPreview.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavorel;

namespace {

// The footer's printed date then reads "Stampa eseguita in data 05/03/2024", as
// pdfCarriesTheTextOfEveryPage expects.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

Report listOf(int rows)
{
    Report r = ListTemplate::create(ListKind::Data);
    QStringList lines;
    // Three zero-padded digits give each row a seven-letter tag such as "Riga007", so "Riga1" is
    // never a substring of "Riga100" when rows are counted, and both left(7) and the pattern
    // Riga\d{3} pick out a whole tag.
    for (int i = 1; i <= rows; ++i)
        lines.append(QStringLiteral("Riga%1 Rossi Mario").arg(i, 3, 10, QLatin1Char('0')));
    fillListReport(r, kTitoloSchedeIscritti, lines);
    return r;
}

// The text of a PDF, page by page, as poppler reads it back.
QStringList pdfPages(const QString& path)
{
    QProcess process;
    // "-layout" keeps each page's text laid out in lines as on the paper, and "-" writes it to
    // standard output; a timeout or an error exit gives an empty list.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // Pages are separated by form feeds; a last piece holding only whitespace is dropped so the
    // list's size is the page count.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// An if without braces, used as a statement with a trailing semicolon; QSKIP ends the slot and
// reports it as skipped.
#define REQUIRE_PDFTOTEXT()                                                                                            \
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())                                         \
    QSKIP("pdftotext (poppler-utils) is not installed")

class tst_ReportOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pdfCarriesTheTextOfEveryPage();
    void printerHonoursThePageRange_data();
    void printerHonoursThePageRange();
    void printerThatCannotStartRaisesReportError();
    void pictureAndClipReachThePaper();
    void previewWindow();
    void pdfFileNameIsAFileName_data();
    void pdfFileNameIsAFileName();
    void showPreviewOpensMaximisedAndReturnsOnClose();

private:
    // One folder serves every slot and is removed with the test object; each slot and data row
    // writes a file with a name of its own.
    QTemporaryDir dir_;
};

// Runs once before the first slot, so a folder that could not be made fails here instead of in
// every slot that writes.
void tst_ReportOutput::initTestCase()
{
    QVERIFY(dir_.isValid());
}

void tst_ReportOutput::pdfCarriesTheTextOfEveryPage()
{
    REQUIRE_PDFTOTEXT();
    const QString path = dir_.filePath(QStringLiteral("lista.pdf"));
    // The 120 rows are expected on exactly three pages; the title prints only on the first and the
    // date footer on the last.
    QVERIFY(exportPdf(listOf(120), path, kNow));
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(kTitoloSchedeIscritti));
    QVERIFY(!pages[1].contains(kTitoloSchedeIscritti));
    QVERIFY(pages[0].contains(QStringLiteral("Riga001 Rossi Mario")));
    QVERIFY(pages[2].contains(QStringLiteral("Riga120 Rossi Mario")));
    QVERIFY(pages[2].contains(QStringLiteral("Stampa eseguita in data 05/03/2024")));
    // Each tag must be seen exactly once across all pages, so a row repeated or lost at a page
    // break fails.
    for (int i = 1; i <= 120; ++i) {
        const QString row = QStringLiteral("Riga%1").arg(i, 3, 10, QLatin1Char('0'));
        int seen = 0;
        for (const QString& page : pages)
            seen += int(page.count(row));
        QVERIFY2(seen == 1, qPrintable(row));
    }
    // The pages are made in memory; the write into a folder that is not there fails, leaving nothing.
    QVERIFY(!exportPdf(listOf(1), dir_.filePath(QStringLiteral("manca/lista.pdf")), kNow));
    // The export must not create the missing parent folder either.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("manca"))));
}

void tst_ReportOutput::printerHonoursThePageRange_data()
{
    // from and to are printer page numbers counted from 1, and 0 and 0 leave the printer's range
    // unset; printed holds 0-based prepared indexes, so printer page 2 is index 1.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed"); // indexes of the prepared pages that reach the paper

    QTest::newRow("all pages") << 0 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("page 2 only") << 2 << 2 << QList<int>{1};
    QTest::newRow("pages 2 to 3") << 2 << 3 << QList<int>{1, 2};
}

void tst_ReportOutput::printerHonoursThePageRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    REQUIRE_PDFTOTEXT();

    const PreparedReport prepared = ReportLayout::prepare(listOf(120), kNow);
    // expectedFirst[i] is the tag of the first txtRiepilogo text on prepared page i.
    QStringList expectedFirst;
    for (const PreparedPage& page : prepared.pages)
        expectedFirst.append(page.texts(QStringLiteral("txtRiepilogo")).front()->text.left(7));
    QCOMPARE(expectedFirst.size(), 3);

    const QString path = dir_.filePath(QStringLiteral("range-%1-%2.pdf").arg(from).arg(to));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ReportPainter::setUpPage(printer, prepared.page);
    // The range is set only for rows that ask for one; otherwise the printer's default range
    // prints every page.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printPrepared(printer, prepared);

    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), printed.size());
    // On each output page the first row tag found must be the first one of the prepared page
    // expected there, which proves both which pages came out and their order.
    for (int i = 0; i < pages.size(); ++i) {
        const QString first = expectedFirst[printed[i]];
        QCOMPARE(pages[i].indexOf(QRegularExpression(QStringLiteral("Riga\\d{3}"))), pages[i].indexOf(first));
    }
}

void tst_ReportOutput::printerThatCannotStartRaisesReportError()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder "manca" does not exist, so the PDF output cannot be opened.
    printer.setOutputFileName(dir_.filePath(QStringLiteral("manca/stampa.pdf")));
    // QPainter reports the failed begin with this warning, which is expected here and kept out of
    // the log.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    // The failure must reach the caller as a ReportError.
    QVERIFY_THROWS_EXCEPTION(ReportError, printPrepared(printer, ReportLayout::prepare(listOf(3), kNow)));
}

void tst_ReportOutput::pictureAndClipReachThePaper()
{
    // A red picture box and a memo whose text runs far past its right edge.
    Report r(QStringLiteral("Prova"));
    ReportPicture picture;
    picture.name = QStringLiteral("imgLogo");
    picture.rect = mmRect(10, 10, 40, 20);
    // The 100 × 50 image has the same 2:1 shape as the 40 × 20 mm box, so, scaled in proportion,
    // it covers the whole box.
    QImage red(100, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture.setPicture(red);
    r.add(picture);
    ReportMemo memo;
    memo.name = QStringLiteral("txtLungo");
    memo.rect = mmRect(10, 40, 30, 10);
    memo.font = ReportFont::points(QStringLiteral("Courier New"), 18, FontStyle::Bold);
    memo.wordWrap = false;
    // Sixty bold 18-point M's are far wider than the 30 mm memo, and with wordWrap off the text
    // stays on one line.
    memo.setText(QString(60, QLatin1Char('M')));
    r.add(memo);

    // The page is drawn at 96 dpi, the scale of mmToPx, so millimetre positions turn straight into
    // pixel coordinates; (30, 20) mm is the middle of the picture box.
    const QImage page = ReportPainter::renderPage(ReportLayout::prepare(r, kNow).pages.at(0), 96);
    QCOMPARE(page.pixelColor(int(mmToPx(30)), int(mmToPx(20))), QColor(Qt::red));
    // Looks for any pixel darker than mid-grey in the memo's band, 40 to 50 mm down, between two x
    // positions given in mm.
    const auto inkBetween = [&page](double x0, double x1) {
        for (int x = int(mmToPx(x0)); x < int(mmToPx(x1)); ++x)
            for (int y = int(mmToPx(40)); y < int(mmToPx(50)); ++y)
                if (page.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    // Both ranges keep a millimetre away from the memo's edges at 10 and 40 mm, so only text
    // inside, or text spilling past the right edge, is counted.
    QVERIFY(inkBetween(11, 39));
    QVERIFY(!inkBetween(41, 200)); // cut at the memo's edge, nothing wraps below either
}

void tst_ReportOutput::previewWindow()
{
    // "Salva PDF" is there only when whoever opens the preview says what it does.
    QCOMPARE(ReportPreview(listOf(1), kNow).findChildren<QPushButton*>().size(), 4);
    // The preview above, opened without a save function, has four buttons; the one below, given
    // one, has the five listed further down, Salva PDF among them.
    QStringList saved;
    // The save function must be called with the preview window as parent, the same clock and the
    // report being shown, whose title it records.
    ReportPreview preview(listOf(120), kNow, nullptr,
                          [&saved](QWidget* parent, const Report& report, const QDateTime& now) {
                              QVERIFY(parent && parent->objectName() == QStringLiteral("frmPreview"));
                              QCOMPARE(now, kNow);
                              saved.append(report.findMemo(QStringLiteral("txtTitolo"))->text());
                          });
    QCOMPARE(preview.windowTitle(), QStringLiteral("Riepilogo dati"));
    QStringList buttons;
    for (const QPushButton* b : preview.findChildren<QPushButton*>())
        buttons.append(b->text());
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Chiudi", "Salva PDF", "Schermo intero", "Stampa", "Zoom"}));
    preview.findChild<QPushButton*>(QStringLiteral("btnSalvaPdf"))->click();
    QCOMPARE(saved, QStringList{kTitoloSchedeIscritti});
    // zoom starts at 1, and the 120 rows give three prepared pages, as in the PDF.
    QCOMPARE(preview.zoom(), 1.0);
    QCOMPARE(preview.prepared().pages.size(), size_t(3));

    // Pages lie one below the other, each drawn at real size.
    auto* view = preview.findChild<ReportPageView*>(QStringLiteral("imgPagine"));
    QVERIFY(view);
    // pageRect is in the view's pixels; perPx scales the report's 96-dpi pixels to the view's
    // logical dpi, so at 144 dpi it is 1.5. The 297 mm width is A4 on its long side.
    const double perPx = view->logicalDpiX() / 96.0;
    QCOMPARE(view->pageRect(0).width(), qRound(mmToPx(297) * perPx));
    // Each page starts below the bottom of the one before.
    QVERIFY(view->pageRect(1).top() > view->pageRect(0).bottom());
    preview.setZoom(0.5);
    // At zoom 0.5 the page is drawn half as wide.
    QCOMPARE(view->pageRect(0).width(), qRound(mmToPx(297) * perPx * 0.5));

    // What the view paints is the paper with its text.
    preview.resize(1200, 900);
    // The window must be shown and exposed before grab paints what the screen would show.
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QImage shot = view->grab(view->pageRect(0)).toImage();
    int ink = 0;
    // Every second pixel each way, a quarter of them, counts when its lightness is under 200; more
    // than 50 such pixels means the page carries text, not just blank paper.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            ink += shot.pixelColor(x, y).lightness() < 200;
    QVERIFY(ink > 50);

    // Chiudi hides the window and ends it with Rejected.
    preview.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    QVERIFY(!preview.isVisible());
    QCOMPARE(preview.result(), int(QDialog::Rejected));
}

void tst_ReportOutput::pdfFileNameIsAFileName_data()
{
    // Each row gives the name set on the report, the report's own name, and the file name
    // pdfFileName must propose.
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("as set") << "Ricevuta_103_2026.pdf"
                            << "Ricevuta di Pagamento"
                            << "Ricevuta_103_2026.pdf";
    // An empty PDF name falls back to the report's name, with its blanks turned into underscores.
    QTest::newRow("not set: the report's name") << ""
                                                << "Ricevuta di Pagamento"
                                                << "Ricevuta_di_Pagamento.pdf";
    QTest::newRow("extension added") << "Scheda_Rossi"
                                     << "x"
                                     << "Scheda_Rossi.pdf";
    QTest::newRow("extension in capitals kept once") << "Lista.PDF"
                                                     << "x"
                                                     << "Lista.pdf";
    QTest::newRow("blanks, a run is one") << "Scheda_Rossi   Maria  De Luca.pdf"
                                          << "x"
                                          << "Scheda_Rossi_Maria_De_Luca.pdf";
    // The "/" between 12 and A becomes one underscore, while the run of forbidden characters
    // before ".pdf" leaves nothing behind.
    QTest::newRow("characters no file may hold") << "Ricevuta_12/A_2026:*?\"<>|\\.pdf"
                                                 << "x"
                                                 << "Ricevuta_12_A_2026.pdf";
    // The tab and the bell are removed rather than replaced, so the pieces of the name on either
    // side join up.
    QTest::newRow("control characters dropped") << QStringLiteral("Scheda_Ro\tssi\x07.pdf") << "x"
                                                << "Scheda_Rossi.pdf";
    QTest::newRow("accents and apostrophes kept") << "Scheda_D'Angelo Niccolò.pdf"
                                                  << "x"
                                                  << "Scheda_D'Angelo_Niccolò.pdf";
    QTest::newRow("trailing dots and blanks") << "Scheda_Rossi. .pdf"
                                              << "x"
                                              << "Scheda_Rossi.pdf";
    // With neither a usable PDF name nor a report name, the proposal falls back to "Stampa.pdf".
    QTest::newRow("nothing left") << "///"
                                  << ""
                                  << "Stampa.pdf";
}

void tst_ReportOutput::pdfFileNameIsAFileName()
{
    QFETCH(QString, pdfName);
    QFETCH(QString, reportName);
    QFETCH(QString, proposed);
    Report report(reportName);
    report.setPdfName(pdfName);
    // setPdfName keeps the text exactly as given; the cleaning happens only in pdfFileName.
    QCOMPARE(report.pdfName(), pdfName);
    QCOMPARE(pdfFileName(report), proposed);
}

void tst_ReportOutput::showPreviewOpensMaximisedAndReturnsOnClose()
{
    bool maximised = false;
    bool closed = false;
    // showReportPreview blocks in a modal loop, so the checks run from a zero-delay timer that
    // fires inside that loop, takes the active modal window, reads whether it is maximised and
    // presses Chiudi.
    QTimer::singleShot(0, this, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        // If no preview is the active modal window when the timer fires, closed stays false and
        // the check below fails.
        if (!preview)
            return;
        maximised = preview->windowState().testFlag(Qt::WindowMaximized);
        closed = true;
        preview->findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    });
    QTimer watchdog; // never leave a modal loop running if the window did not appear
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    watchdog.start(10000);
    // Returns only once the preview has been closed.
    showReportPreview(listOf(5), nullptr, kNow);
    QVERIFY(closed);
    QVERIFY(maximised);
}

QTEST_MAIN(tst_ReportOutput)
#include "tst_ReportOutput.moc"
