// The receipt's preview and print dialogs: what they hand to the renderer, the logo they carry,
// and what the user sees when the renderer fails.
#include "receipts/ReceiptArtwork.h"
#include "receipts/TfrmAnteprimaRic.h"
#include "receipts/TfrmStampaRic.h"
#include "support/FakePlatform.h"
#include "support/SampleReceipts.h"
#include "support/Screens.h"

#include "printing/ReportPreview.h"
#include "storage/Messages.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatformScope;

namespace {

// Every test here uses this one receipt, with the payer the output checks look for. The other
// checked values, "CENTOCINQUANTA/00" and "Ricevuta n. 15", are whatever test::sampleReceipt fills
// in.
TSchedaRicevuta sample()
{
    return test::sampleReceipt(QStringLiteral("Bianchi Niccolò"));
}

// Both dialogs are driven through the ReceiptPrintDialog base, so one test body covers preview and
// print. They are made with no parent, so the returned unique_ptr alone owns the dialog.
std::unique_ptr<ReceiptPrintDialog> makeDialog(bool preview, const TSchedaRicevuta& data)
{
    if (preview)
        return std::make_unique<TfrmAnteprimaRic>(nullptr, data);
    return std::make_unique<TfrmStampaRic>(nullptr, data);
}

} // namespace

class tst_ReceiptPrintDialogs : public QObject {
    Q_OBJECT
private slots:
    void outputsTheFilledReceipt_data();
    void outputsTheFilledReceipt();
    void rendererFailureIsReported_data();
    void rendererFailureIsReported();
    void annullaOutputsNothing();
    void logoFromFileOrDefault();
    void previewSavesThePdf();
};

// The row names are the button captions the two dialogs are expected to show, so a failing row
// names its mode.
void tst_ReceiptPrintDialogs::outputsTheFilledReceipt_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("Mostra anteprima") << true;
    QTest::newRow("Stampa") << false;
}

// One click on btnStampa must hand exactly one report to the matching fake output, either
// previewed or printed, and nothing to the other. Both copies of the page must be filled.
void tst_ReceiptPrintDialogs::outputsTheFilledReceipt()
{
    QFETCH(bool, preview);
    FakePlatformScope scope;
    auto dialog = makeDialog(preview, sample());
    auto* btnStampa = child<QPushButton>(dialog.get(), "btnStampa");
    QCOMPARE(btnStampa->text(), preview ? QStringLiteral("Mostra anteprima") : QStringLiteral("Stampa"));
    dialog->show();
    btnStampa->click();
    const QList<Report>& out = preview ? scope.fake.previewed : scope.fake.printed;
    QCOMPARE(out.size(), 1);
    QCOMPARE((preview ? scope.fake.printed : scope.fake.previewed).size(), 0);
    const Report& r = out.first();
    QCOMPARE(r.name(), QStringLiteral("Ricevuta di Pagamento"));
    // The page carries two copies of the receipt. The empty suffix checks the first copy's memos
    // and "_B" checks the same names in the second.
    for (const QString& suffix : {QString(), QStringLiteral("_B")}) {
        QCOMPARE(r.findMemo(QStringLiteral("txtImpLettere") + suffix)->text(), QStringLiteral("CENTOCINQUANTA/00"));
        QCOMPARE(r.findMemo(QStringLiteral("txtNumRic") + suffix)->text(), QStringLiteral("Ricevuta n. 15"));
        QCOMPARE(r.findMemo(QStringLiteral("txtPagatore") + suffix)->text(), QStringLiteral("Bianchi Niccolò"));
    }
    QVERIFY(scope.fake.messages.isEmpty());
    // A successful output closes the dialog on its own, as accepted.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // This is checked last, so everything the test drove through the fake has already happened.
    QVERIFY(scope.fake.verifyConsumed());
}

void tst_ReceiptPrintDialogs::rendererFailureIsReported_data()
{
    // The same two rows are reused, so the failure path is checked for preview and for print
    // alike.
    outputsTheFilledReceipt_data();
}

void tst_ReceiptPrintDialogs::rendererFailureIsReported()
{
    QFETCH(bool, preview);
    FakePlatformScope scope;
    // The fake renderer fails with this text. The warning checked below does not include it: the
    // user gets the same fixed wording whatever the cause.
    scope.fake.printFailure = QStringLiteral("printer on fire");
    auto dialog = makeDialog(preview, sample());
    dialog->show();
    child<QPushButton>(dialog.get(), "btnStampa")->click();
    QCOMPARE(scope.fake.messages.size(), 1);
    QCOMPARE(scope.fake.messages[0].kind, MessageKind::Warning);
    // The wording is the same in both modes, including its "\n\r\n\r" separators.
    QCOMPARE(scope.fake.messages[0].text,
             QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
                            "Accertarsi che la stampante sia configurata correttamente."));
    // The dialog closes even when the renderer fails.
    QVERIFY(!dialog->isVisible());
    QVERIFY(scope.fake.verifyConsumed());
}

// Annulla rejects the dialog without printing anything and without showing a message.
void tst_ReceiptPrintDialogs::annullaOutputsNothing()
{
    FakePlatformScope scope;
    TfrmStampaRic dialog(nullptr, sample());
    dialog.show();
    child<QPushButton>(&dialog, "btnAnnulla")->click();
    QVERIFY(scope.fake.printed.isEmpty());
    QVERIFY(scope.fake.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_ReceiptPrintDialogs::logoFromFileOrDefault()
{
    // The first dialog lives in its own scope, so it is gone before Logo.bmp exists. With no file
    // in the fake folder, it must fall back to defaultLogo().
    FakePlatformScope scope;
    {
        TfrmStampaRic dialog(nullptr, sample());
        dialog.show();
        QCOMPARE(dialog.logo(), defaultLogo());
    }
    // Only pixel (10,10) is sampled, so any solid red image serves here.
    QImage red(297, 184, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(scope.fake.folder + QStringLiteral("/Logo.bmp"), "BMP"));
    TfrmStampaRic dialog(nullptr, sample());
    dialog.show();
    QCOMPARE(dialog.logo().pixelColor(10, 10), QColor(Qt::red));
    child<QPushButton>(&dialog, "btnStampa")->click();
    QCOMPARE(scope.fake.printed.size(), 1);
    // Both copies of the printed page, imgLogo and imgLogo_B, must carry the logo loaded from the
    // file.
    for (const char* name : {"imgLogo", "imgLogo_B"})
        QCOMPARE(scope.fake.printed[0].findPicture(QString::fromLatin1(name))->picture.pixelColor(10, 10),
                 QColor(Qt::red));
}

// "Salva PDF" in the receipt's preview window: the receipt's number and year proposed in the
// documents folder, and the PDF reads as the printed page, both copies.
void tst_ReceiptPrintDialogs::previewSavesThePdf()
{
    // This test skips when pdftotext is absent, whereas tst_TfrmAttestazioni fails its whole run
    // in that case.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    FakePlatformScope scope;
    auto& fake = scope.fake;
    fake.documents = fake.folder + QStringLiteral("/Documenti");
    QVERIFY(QDir().mkpath(fake.documents));
    TSchedaRicevuta receipt = sample();
    // Number 103, together with the year from Data, yields the proposed name Ricevuta_103_2026.pdf
    // in the documents folder.
    receipt.NumRic = QStringLiteral("103");
    receipt.Data = QStringLiteral("07/03/2026");
    const QString chosen = QDir(fake.documents).filePath(QStringLiteral("Ricevuta_103_2026.pdf"));
    // The fake's save dialog returns this path as the user's choice.
    fake.saveFileAnswers.append(chosen);
    bool stillOpen = false;
    // The script runs while the preview window is open. stillOpen records that saving the PDF
    // leaves the preview on screen.
    fake.previewScripts.append([&](ReportPreview& preview) {
        child<QPushButton>(&preview, "btnSalvaPdf")->click();
        stillOpen = preview.isVisible();
    });
    auto dialog = makeDialog(true, receipt);
    dialog->show();
    child<QPushButton>(dialog.get(), "btnStampa")->click();

    QVERIFY(stillOpen);
    // The fake records the path it was offered. Matching it to chosen shows that the proposal is
    // built from the number and year, inside fake.documents.
    QCOMPARE(fake.saveFileProposals, QStringList{chosen});
    QCOMPARE(fake.fileDialogTitles, QStringList{kSalvaPdfTitolo});
    QVERIFY(fake.messages.isEmpty());
    QProcess pdftotext;
    // The "-" argument makes pdftotext write the text to standard output rather than to a file.
    pdftotext.start(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so one form feed means one page.
    QCOMPARE(text.count(QLatin1Char('\f')), 1); // one page
    // Each field appears twice because the page holds both copies of the receipt.
    QCOMPARE(text.count(QStringLiteral("Ricevuta n. 103")), 2);
    QCOMPARE(text.count(QStringLiteral("CENTOCINQUANTA/00")), 2);
    QCOMPARE(text.count(QStringLiteral("Bianchi Niccolò")), 2);
    QVERIFY(text.contains(QStringLiteral("07/03/2026")));
    QVERIFY(text.contains(QStringLiteral("Rossi Luca")));
    QVERIFY(fake.verifyConsumed());
}

QTEST_MAIN(tst_ReceiptPrintDialogs)
#include "tst_ReceiptPrintDialogs.moc"
