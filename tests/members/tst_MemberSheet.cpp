// The member sheet: its boxes where the layout puts them, each text read back from the PDF inside
// its own box, the photo fitted into its area, and the print and preview windows with their warnings.
#include "members/MemberSheetTemplate.h"
#include "members/PhotoStore.h"
#include "members/TfrmAnteprimaTiratori.h"
#include "members/TfrmStampaTiratori.h"
#include "printing/ReportLayout.h"
#include "printing/ReportPainter.h"
#include "shell/Artwork.h"
#include "storage/Messages.h"
#include "storage/TSchedaIscritto.h"
#include "support/FakePlatform.h"
#include "support/Screens.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatformScope;

namespace {

// A fixed clock handed to exportPdf and ReportLayout::prepare, so the sheet laid out here never
// depends on the day the test runs.
const QDateTime kNow(QDate(2026, 12, 10), QTime(9, 30));

// A member whose every field holds a word of its own, short enough for the narrowest box.
TSchedaIscritto distinctMember()
{
    TSchedaIscritto r;
    const auto& fields = TSchedaIscritto::fields();
    // Writes through the pointers to members that fields() lists, so each listed field gets "Q"
    // and its 1-based position: field 0 holds "Q1", field 26 holds "Q27" and field 31 holds "Q32",
    // the two words textsReadBackInTheirBoxes expects never to see printed.
    for (size_t i = 0; i < fields.size(); ++i)
        r.*(fields[i].member) = QStringLiteral("Q%1").arg(i + 1);
    // Sesso's word is replaced after the loop by the single letter "F", so the read-back looks for
    // "F" inside the Sesso memo.
    r.Sesso = QStringLiteral("F");
    return r;
}

// One word as pdftotext reports it; text still carries pdftotext's HTML escapes until unescape is
// applied.
struct PdfWord {
    QString text;
    QRectF box; // points, from the top-left of the sheet
};

// The words of a one-page PDF with their boxes, as poppler reads them back.
QList<PdfWord> pdfWords(const QString& path)
{
    QProcess process;
    // "-bbox" makes pdftotext write an HTML page with one word element and its box per word, and
    // "-" sends that page to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A run that does not end within 30 seconds, or that exits with an error, gives an empty list,
    // which the caller's isEmpty check turns into a failure instead of a pass over no words.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Static, so the pattern is compiled once; it needs the four coordinates in the order xMin,
    // yMin, xMax, yMax, and captures 1 to 4 become the two corners while capture 5 is the word's
    // text.
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// A memo's rectangle on the sheet in points (the template measures from inside the 10 mm margins).
QRectF sheetPoints(const QRectF& px)
{
    // k turns 96-dpi pixels into points, and margin is 10 mm in points, about 28.35; a memo at x =
    // 100 px lands at 75 + 28.35 = 103.35 pt from the sheet's left edge. Only the position gets
    // the margin; width and height are just scaled.
    const double k = 72.0 / 96.0;
    const double margin = 10.0 * 72.0 / 25.4;
    return QRectF(px.x() * k + margin, px.y() * k + margin, px.width() * k, px.height() * k);
}

QString unescape(QString s)
{
    // pdftotext escapes these, so the caption "ATTIVITA'" reads back as "ATTIVITA&apos;". &amp; is
    // decoded last because, decoded first, it would turn a literal "&amp;apos;" into "&apos;" and
    // then into an apostrophe.
    return s.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Both windows take the same arguments and are returned as their common MemberSheetDialog with no
// parent, so the unique_ptr owns the window and a data row's preview flag alone picks which one is
// built.
std::unique_ptr<MemberSheetDialog> makeDialog(bool preview, const TSchedaIscritto& r, const QImage& photo)
{
    if (preview)
        return std::make_unique<TfrmAnteprimaTiratori>(nullptr, r, photo);
    return std::make_unique<TfrmStampaTiratori>(nullptr, r, photo);
}

} // namespace

class tst_MemberSheet : public QObject {
    Q_OBJECT
private slots:
    void boxesFollowTheLayout_data();
    void boxesFollowTheLayout();
    void boxesStayApartAndOnThePage();
    void textsReadBackInTheirBoxes();
    void photoFillsItsAreaKeepingProportions();
    void windowsOutputTheSheet_data();
    void windowsOutputTheSheet();
    void rendererFailureIsWarned_data();
    void rendererFailureIsWarned();
    void annullaOutputsNothing();
};

void tst_MemberSheet::boxesFollowTheLayout_data()
{
    // Each row names a template object and its rectangle in mm from inside the margins; shpCodFisc
    // at 142, 172, 47 × 6 wraps txtCodFisc at 143, 173.4, 45 × 4 with a millimetre to spare on
    // each side, and shpNote ends at 270 + 6 = 276, inside the 277 mm height checked in
    // boxesStayApartAndOnThePage.
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRectF>("mm");
    QTest::newRow("title bar") << QStringLiteral("shpTitolo") << QRectF(1.0, 1.0, 188.0, 8.0);
    QTest::newRow("name") << QStringLiteral("txtTiratore") << QRectF(2.0, 2.2, 186.0, 6.0);
    QTest::newRow("photo") << QStringLiteral("imgLogo") << QRectF(1.0, 11.0, 188.0, 140.0);
    QTest::newRow("caption by the rule") << QStringLiteral("titCodFisc") << QRectF(143.0, 168.0, 45.0, 3.6);
    QTest::newRow("value by the rule") << QStringLiteral("txtCodFisc") << QRectF(143.0, 173.4, 45.0, 4.0);
    QTest::newRow("value box") << QStringLiteral("shpCodFisc") << QRectF(142.0, 172.0, 47.0, 6.0);
    QTest::newRow("caption PROFESSIONE") << QStringLiteral("titProfessione") << QRectF(2.0, 196.0, 89.8, 3.6);
    QTest::newRow("value txtProfessione") << QStringLiteral("txtProfessione") << QRectF(2.0, 201.0, 89.9, 4.0);
    QTest::newRow("caption PRATICANTE") << QStringLiteral("titArmi") << QRectF(2.0, 238.0, 89.8, 3.6);
    QTest::newRow("caption NOTE") << QStringLiteral("titRaccomandazioni") << QRectF(2.0, 265.6, 185.8, 3.6);
    QTest::newRow("value txtNote") << QStringLiteral("txtNote") << QRectF(2.0, 271.0, 186.0, 4.0);
    QTest::newRow("last box ends at 276") << QStringLiteral("shpNote") << QRectF(1.0, 270.0, 188.0, 6.0);
}

void tst_MemberSheet::boxesFollowTheLayout()
{
    QFETCH(QString, object);
    QFETCH(QRectF, mm);
    const Report report = MemberSheetTemplate::create();
    const ReportObject* o = report.findObject(object);
    QVERIFY2(o, qPrintable(object));
    // mmRect gives the same units as o->rect; each edge may drift by 0.01 so the floating
    // conversion of values such as 173.4 mm does not fail an exact comparison.
    const QRectF expected = mmRect(mm.x(), mm.y(), mm.width(), mm.height());
    QVERIFY2(std::abs(o->rect.x() - expected.x()) < 0.01 && std::abs(o->rect.y() - expected.y()) < 0.01 &&
                 std::abs(o->rect.width() - expected.width()) < 0.01 &&
                 std::abs(o->rect.height() - expected.height()) < 0.01,
             qPrintable(object));
}

void tst_MemberSheet::boxesStayApartAndOnThePage()
{
    const Report report = MemberSheetTemplate::create();
    QCOMPARE(report.name(), QStringLiteral("Scheda Iscritto"));
    QCOMPARE(report.page().paperSize, kPaperA4);
    QCOMPARE(report.page().topMarginMm, 10.0);
    // 190 × 277 mm is A4's 210 × 297 mm less a 10 mm margin on each side, in the template's pixels
    // with the origin at the margin.
    const QRectF printable(0, 0, mmToPx(190.0), mmToPx(277.0));
    QList<QRectF> valueBoxes;
    const auto& fields = TSchedaIscritto::fields();
    // Fields 1 to 25 each need a box named "shp" plus the field's name and a memo named "txt" plus
    // it; the box must lie on the printable area and hold its memo.
    for (size_t i = 1; i < 26; ++i) { // the 25 boxes; field 1 is the title
        const QString base = QLatin1String(fields[i].name);
        const ReportShape* box = report.findShape(QStringLiteral("shp") + base);
        const ReportMemo* value = report.findMemo(QStringLiteral("txt") + base);
        QVERIFY2(box && value, qPrintable(base));
        QVERIFY2(printable.contains(box->rect), qPrintable(base));
        QVERIFY2(box->rect.contains(value->rect), qPrintable(base));
        // No word wrap and no expressions, so a value stays on one line and bracketed text such as
        // "[DATE]" prints as typed, which textsReadBackInTheirBoxes relies on.
        QVERIFY(!value->wordWrap && !value->allowExpressions);
        QCOMPARE(value->hAlign, base == QLatin1String("Sesso") ? HAlign::Center : HAlign::Left);
        // Each box is checked against every earlier one, so every pair among the 25 is compared
        // once.
        for (const QRectF& other : valueBoxes)
            QVERIFY2(!other.intersects(box->rect), qPrintable(base));
        valueBoxes.append(box->rect);
    }
}

void tst_MemberSheet::textsReadBackInTheirBoxes()
{
    // Without poppler's pdftotext the slot is reported as skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The PDF is written into a temporary folder that is removed when dir goes out of scope at the
    // end of the slot.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    TSchedaIscritto member = distinctMember();
    member.Note = QStringLiteral("[DATE]"); // printed as it stands
    Report report = MemberSheetTemplate::create();
    MemberSheetTemplate::fill(report, member, placeholderPhoto());
    QVERIFY(exportPdf(report, path, kNow));
    const QList<PdfWord> words = pdfWords(path);
    QVERIFY(!words.isEmpty());

    const auto& fields = TSchedaIscritto::fields();
    // For fields 0 to 25, the word equal to the field's text must appear exactly once in the whole
    // PDF and lie within its memo grown by a point each way; since every value is a word of its
    // own, a value printed twice or not at all shows up as a count other than 1.
    for (size_t i = 0; i < 26; ++i) {
        const QString memo = QStringLiteral("txt") + QLatin1String(fields[i].name);
        const QString text = member.*(fields[i].member);
        const QRectF box = sheetPoints(report.findMemo(memo)->rect).adjusted(-1, -1, 1, 1);
        int found = 0;
        for (const PdfWord& w : words)
            if (unescape(w.text) == text) {
                ++found;
                QVERIFY2(box.contains(w.box), qPrintable(memo + QStringLiteral(" outside its box")));
            }
        QVERIFY2(found == 1, qPrintable(memo + QStringLiteral(" read back %1 times").arg(found)));
    }
    // The captions, each inside its bar.
    for (const auto& [object, caption] : {std::pair{"titQuota", "QUOTA:"}, std::pair{"titRaccomandazioni", "NOTE"},
                                          std::pair{"titSesso", "SESSO"}, std::pair{"titEnte", "ATTIVITA'"}}) {
        const QRectF bar = sheetPoints(report.findMemo(QLatin1String(object))->rect).adjusted(-1, -1, 1, 1);
        // inside latches to true as soon as one word with the caption's text sits in its bar; the
        // same word printed elsewhere on the sheet does not fail the check.
        bool inside = false;
        for (const PdfWord& w : words)
            inside = inside || (unescape(w.text) == QLatin1String(caption) && bar.contains(w.box));
        QVERIFY2(inside, object);
    }
    // The attachments are not printed.
    for (const PdfWord& w : words)
        QVERIFY(w.text != QStringLiteral("Q27") && w.text != QStringLiteral("Q32"));
}

void tst_MemberSheet::photoFillsItsAreaKeepingProportions()
{
    Report report = MemberSheetTemplate::create();
    // An empty member is enough because only the photo's placement is checked.
    MemberSheetTemplate::fill(report, TSchedaIscritto{}, placeholderPhoto());
    const PreparedReport prepared = ReportLayout::prepare(report, kNow);
    // The whole sheet must fit on a single prepared page.
    QCOMPARE(prepared.pages.size(), size_t(1));
    const PreparedImage* photo = prepared.pages[0].image(QStringLiteral("imgLogo"));
    QVERIFY(photo);
    // 307 x 394 enlarged to 140 mm high, about 109 mm wide, in the middle of the area.
    QCOMPARE(qRound(pxToMm(photo->target.height()) * 10), 1400);
    // The area is 188 × 140 mm, far wider in shape than the photo's 307:394, so the height limits
    // the fit: 140 × 307 / 394 ≈ 109.1 mm wide. The height is checked to a tenth of a millimetre,
    // the width to the millimetre.
    QCOMPARE(qRound(pxToMm(photo->target.width())), 109);
    // Centred horizontally: the two centres may differ by less than half a pixel.
    QVERIFY(std::abs(photo->target.center().x() - photo->box.center().x()) < 0.5);
}

void tst_MemberSheet::windowsOutputTheSheet_data()
{
    // There is no row for a preview without a photo; only the print window is tried without one.
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("withPhoto");
    QTest::newRow("Mostra anteprima, photo") << true << true;
    QTest::newRow("Stampa, photo") << false << true;
    QTest::newRow("Stampa, no picture from the editor") << false << false;
}

void tst_MemberSheet::windowsOutputTheSheet()
{
    QFETCH(bool, preview);
    QFETCH(bool, withPhoto);
    // The checks below read from the scope's fake the reports sent to print and to preview and
    // every message shown.
    FakePlatformScope scope;
    // A cleared editor: empty fields, "0,00" as fee; unsaved text is what prints.
    TSchedaIscritto cleared;
    cleared.Quota = QStringLiteral("0,00");
    // The outer blanks must be trimmed on the sheet, and in the proposed PDF name the inner blank
    // becomes an underscore.
    cleared.Tiratore = QStringLiteral("  Rossi Maria  ");
    QImage photo = withPhoto ? placeholderPhoto() : QImage();
    auto dialog = makeDialog(preview, cleared, photo);
    auto* btnStampa = child<QPushButton>(dialog.get(), "btnStampa");
    // The button with the same object name carries a different caption in each window.
    QCOMPARE(btnStampa->text(), preview ? QStringLiteral("Mostra anteprima") : QStringLiteral("Stampa"));
    dialog->show();
    btnStampa->click();
    // One click must send exactly one report to the list the window is for and none to the other.
    const QList<Report>& out = preview ? scope.fake.previewed : scope.fake.printed;
    QCOMPARE(out.size(), 1);
    QCOMPARE((preview ? scope.fake.printed : scope.fake.previewed).size(), 0);
    const Report& r = out.first();
    QCOMPARE(r.name(), QStringLiteral("Scheda Iscritto"));
    QCOMPARE(r.page().orientation, Orientation::Portrait);
    QCOMPARE(r.findMemo(QStringLiteral("txtTiratore"))->text(), QStringLiteral("Rossi Maria"));
    // "Salva PDF" proposes the member's name.
    QCOMPARE(pdfFileName(r), QStringLiteral("Scheda_Rossi_Maria.pdf"));
    QCOMPARE(r.findMemo(QStringLiteral("txtQuota"))->text(), QStringLiteral("0,00"));
    QCOMPARE(r.findMemo(QStringLiteral("txtNote"))->text(), QString());
    // With no photo from the editor, the sheet's picture is the default logo.
    QCOMPARE(r.findPicture(QStringLiteral("imgLogo"))->picture, withPhoto ? placeholderPhoto() : defaultLogo());
    QVERIFY(scope.fake.messages.isEmpty());
    // On success the window closes itself with Accepted and shows no message.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void tst_MemberSheet::rendererFailureIsWarned_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("warning");
    QTest::newRow("Mostra anteprima") << true << kMsgSchedaAnteprima;
    QTest::newRow("Stampa") << false << kMsgSchedaStampa;
}

void tst_MemberSheet::rendererFailureIsWarned()
{
    QFETCH(bool, preview);
    QFETCH(QString, warning);
    FakePlatformScope scope;
    // Makes the fake's printing and preview fail with this reason, whichever window asks.
    scope.fake.printFailure = QStringLiteral("picture too large");
    scope.fake.answers << Answer::Cancel; // the answer changes nothing
    auto dialog = makeDialog(preview, distinctMember(), placeholderPhoto());
    dialog->show();
    child<QPushButton>(dialog.get(), "btnStampa")->click();
    // One warning is the only message, and its text names the window that failed.
    QCOMPARE(scope.fake.messages.size(), 1);
    QCOMPARE(scope.fake.messages[0].kind, MessageKind::Warning);
    QCOMPARE(scope.fake.messages[0].text, warning);
    QVERIFY(!dialog->isVisible());
    // The queued Cancel must have been taken, so the warning did wait for an answer.
    QVERIFY(scope.fake.verifyConsumed());
}

void tst_MemberSheet::annullaOutputsNothing()
{
    FakePlatformScope scope;
    TfrmStampaTiratori dialog(nullptr, distinctMember(), placeholderPhoto());
    dialog.show();
    // Annulla ends the print window with Rejected, printing nothing and showing no message.
    child<QPushButton>(&dialog, "btnAnnulla")->click();
    QVERIFY(scope.fake.printed.isEmpty());
    QVERIFY(scope.fake.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_MemberSheet)
#include "tst_MemberSheet.moc"
