// The statements screen, opened from the year screen: what it lists and keeps apart, the statement's
// texts as a PDF holds them (one practitioner, all of them, a second page), the split of a deduction
// typed in its dialog, and the export.
#include "printing/ReportPainter.h"
#include "receipts/TfrmAttestazioni.h"
#include "receipts/TfrmMenuRicevute.h"
#include "storage/Archives.h"
#include "storage/IniFile.h"
#include "storage/Messages.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordFile.h"
#include "support/FakePlatform.h"
#include "support/SampleReceipts.h"
#include "support/Screens.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatformScope;

namespace {

// Receipt k of the fixture: practitioner, date of birth, payer, amount, way of payment.
struct Riga {
    QString praticante;
    QString nascita;
    QString pagatore;
    QString importo;
    QString pagamento;
    // Every fixture row keeps this default cause of payment.
    QString causale = QStringLiteral("Corso o attività sportiva");
};

// Writes the rows into the 2026 receipt archive, numbered 1, 2, … in order. The amount is split at
// the comma, so "150,50" becomes Importo "150" and Cents "50", while Intero keeps "150,50". Each
// payment record is stored under the key appendRecord returned. The function returns false at the
// first failed step, and a key of zero or less counts as a failure.
bool scriviAnno(const QString& folder, const QList<Riga>& righe)
{
    const QString path = receiptArchivePath(folder, QStringLiteral("2026"));
    RecordFile file;
    if (!OpenReceiptArchive(path, file))
        return false;
    int n = 0;
    for (const Riga& r : righe) {
        TSchedaRicevuta ric = test::sampleReceipt(r.pagatore);
        ric.NumRic = QString::number(++n);
        ric.Praticante = r.praticante;
        ric.DataNasc = r.nascita;
        ric.Importo = r.importo.section(QLatin1Char(','), 0, 0);
        ric.Cents = r.importo.section(QLatin1Char(','), 1, 1);
        ric.Intero = r.importo;
        const qint64 k = appendRecord(file, ric);
        if (k <= 0)
            return false;
        TSchedaPagamento pag;
        pag.Causale = r.causale;
        pag.Pagamento = r.pagamento;
        if (!PaymentArchive::scrivi(path, k, pag))
            return false;
    }
    return true;
}

// The tests expect cash receipts to show as "No: contanti" and to stay out of the deductible
// total.
const QString kBonifico = QStringLiteral("Bonifico bancario o postale");
const QString kContanti = QStringLiteral("Contanti");

// Five receipts in all. Bianchi Luca has two, 150,50 by transfer and 40,00 in cash. Adulto Franco
// was born in 1970. Verdi Anna's birth date is only "2015". The tests expect just Azzurri Ugo and
// Bianchi Luca to be listed, with Verdi Anna kept apart.
QList<Riga> annoDiProva()
{
    return {
        {QStringLiteral("Bianchi Luca"), QStringLiteral("10/04/2015"), QStringLiteral("Bianchi Mario"),
         QStringLiteral("150,50"), kBonifico},
        {QStringLiteral("Bianchi Luca"), QStringLiteral("10/04/2015"), QStringLiteral("Bianchi Mario"),
         QStringLiteral("40,00"), kContanti},
        {QStringLiteral("Adulto Franco"), QStringLiteral("01/01/1970"), QStringLiteral("Adulto Franco"),
         QStringLiteral("300,00"), kBonifico},
        {QStringLiteral("Verdi Anna"), QStringLiteral("2015"), QStringLiteral("Verdi Carlo"), QStringLiteral("80,00"),
         kBonifico},
        {QStringLiteral("Azzurri Ugo"), QStringLiteral("05/05/2012"), QStringLiteral("Azzurri Rita"),
         QStringLiteral("99,99"), kBonifico},
    };
}

// The texts of a PDF, as pdftotext reads them, one string a page.
QStringList testiPdf(const Report& report, const QDateTime& now)
{
    // The temporary directory is removed when the function returns, so the text is read before
    // that. Any failure yields an empty list.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    if (!exportPdf(report, path, now))
        return {};
    QProcess tool;
    // -layout keeps table columns on their lines. Splitting on form feeds gives one string per
    // page, and SkipEmptyParts drops the empty piece after the last one.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(30000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

// Opens the statements of the year typed on the year screen and runs `script` while they are shown.
void daSchermoAnno(test::FakePlatform& fake, const std::function<void(QDialog*)>& script)
{
    // The script is queued before the click, so the fake runs it when the statements dialog is
    // executed. Afterwards the dialog is reported as rejected, which closes it.
    TfrmMenuRicevute menu;
    test::showActive(menu);
    menu.FormShow();
    fake.dialogScripts.append([script](QDialog* d) {
        script(d);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>(&menu, "btnAttestazioni"), Qt::LeftButton);
}

} // namespace

class tst_TfrmAttestazioni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsPractitionersAndKeepsApartUnreadableDates();
    void receiptKeptApartOpensInTheEditor();
    void statementTexts();
    void longStatementGoesOnWithTheTableHeader();
    void splitTypedInItsDialog();
    void exportWritesEveryReceipt();
};

void tst_TfrmAttestazioni::initTestCase()
{
    // A missing pdftotext fails the whole run here instead of skipping single tests.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed: scripts/bootstrap installs it");
}

void tst_TfrmAttestazioni::listsPractitionersAndKeepsApartUnreadableDates()
{
    FakePlatformScope scope;
    QVERIFY(scriviAnno(scope.fake.folder, annoDiProva()));
    bool shown = false;
    daSchermoAnno(scope.fake, [&](QDialog* d) {
        shown = true;
        QCOMPARE(d->windowTitle(), QStringLiteral(" Tavorel - Attestazioni per la detrazione delle spese sportive"));
        auto* lista = child<QListView>(d, "lstPraticanti");
        // Two rows are expected: Azzurri Ugo first, then Bianchi Luca. The second row holds 190,50
        // (150,50 + 40,00, every receipt) and ends with 150,50, the part that counts, since the
        // 40,00 was paid in cash.
        QCOMPARE(lista->model()->rowCount(), 2);
        const QString prima = lista->model()->index(0, 0).data().toString();
        QVERIFY2(prima.startsWith(QStringLiteral("Azzurri Ugo")), qPrintable(prima));
        const QString seconda = lista->model()->index(1, 0).data().toString();
        QVERIFY2(seconda.contains(QStringLiteral("190,50")) && seconda.endsWith(QStringLiteral("150,50")),
                 qPrintable(seconda));

        // Selecting Bianchi Luca lists his two receipts. The first is marked with kAttDetraibileSi
        // between spaces, and the second with the cash note.
        lista->setCurrentIndex(lista->model()->index(1, 0));
        auto* ricevute = child<QListWidget>(d, "lstRicevute");
        QCOMPARE(ricevute->count(), 2);
        QVERIFY(ricevute->item(0)->text().contains(QLatin1Char(' ') + kAttDetraibileSi + QLatin1Char(' ')));
        QVERIFY(ricevute->item(1)->text().contains(kAttNonContaContanti));

        // Verdi Anna's year-only birth date cannot be read as a date, so her receipt is kept
        // apart.
        auto* senzaData = child<QListWidget>(d, "lstSenzaData");
        QCOMPARE(senzaData->count(), 1);
        QVERIFY(senzaData->item(0)->text().contains(QStringLiteral("Verdi Anna")));
    });
    QVERIFY(shown);
    // Reading the year writes nothing.
    QVERIFY(!QFile::exists(QDir(scope.fake.folder).filePath(QStringLiteral("Attestazioni_2026.xls"))));
    scope.fake.verifyConsumed();
}

void tst_TfrmAttestazioni::receiptKeptApartOpensInTheEditor()
{
    FakePlatformScope scope;
    QVERIFY(scriviAnno(scope.fake.folder, annoDiProva()));
    TfrmMenuRicevute menu;
    test::showActive(menu);
    menu.FormShow();
    QString archivio;
    bool editor = false;
    qint64 mostrata = 0;
    QString praticante;
    connect(&menu, &TfrmMenuRicevute::annoAperto, this, [&](const QString& path, const QString&) { archivio = path; });
    connect(&menu, &TfrmMenuRicevute::mostraEditor, this, [&] { editor = true; });
    connect(&menu, &TfrmMenuRicevute::mostraRicevuta, this, [&](const TSchedaRicevuta& r, qint64 k) {
        // The editor has its year before the receipt comes.
        QVERIFY(editor && !archivio.isEmpty());
        mostrata = k;
        praticante = r.Praticante;
    });
    scope.fake.dialogScripts.append([](QDialog* d) {
        d->show();
        auto* senzaData = child<QListWidget>(d, "lstSenzaData");
        // If the window never shows or the count is wrong, the script warns and rejects, so the
        // checks below fail instead of clicking on nothing.
        if (!QTest::qWaitForWindowExposed(d) || senzaData->count() != 1) {
            qWarning("statements not shown: %d receipts kept apart", int(senzaData->count()));
            return int(QDialog::Rejected);
        }
        const QPoint riga = senzaData->visualItemRect(senzaData->item(0)).center();
        // The single click selects the row, and the double click opens the receipt.
        QTest::mouseClick(senzaData->viewport(), Qt::LeftButton, {}, riga);
        QTest::mouseDClick(senzaData->viewport(), Qt::LeftButton, {}, riga);
        return d->result();
    });
    QTest::mouseClick(child<QPushButton>(&menu, "btnAttestazioni"), Qt::LeftButton);
    QCOMPARE(archivio, receiptArchivePath(scope.fake.folder, QStringLiteral("2026")));
    // 4 is the key the fourth written record, Verdi Anna's, received.
    QCOMPARE(mostrata, 4);
    QCOMPARE(praticante, QStringLiteral("Verdi Anna"));
    // The menu hides once it has handed over to the editor.
    QVERIFY(!menu.isVisible());
    scope.fake.verifyConsumed();
}

void tst_TfrmAttestazioni::statementTexts()
{
    FakePlatformScope scope;
    QVERIFY(scriviAnno(scope.fake.folder, annoDiProva()));
    // These ini values fill the statement's heading and the place in the signature line checked
    // below.
    const QString ini = QDir(scope.fake.folder).filePath(QStringLiteral("Ricevute_Generiche.ini"));
    QVERIFY(IniFile::writeValues(ini, QStringLiteral("Ricevente"),
                                 {{QStringLiteral("Rigo 1"), QStringLiteral("A.S.D. Nuoto Chiaro")},
                                  {QStringLiteral("Rigo 2"), QStringLiteral("Via del Lago 3 - Bracciano")}}));
    QVERIFY(IniFile::writeValues(ini, QStringLiteral("Dati fiscali"),
                                 {{QStringLiteral("Codice fiscale"), QStringLiteral("97123450582")},
                                  {QStringLiteral("Luogo di emissione"), QStringLiteral("Bracciano")}}));

    TfrmAttestazioni w(nullptr, 2026, receiptArchivePath(scope.fake.folder, QStringLiteral("2026")));
    QVERIFY(w.carica());
    auto* lista = child<QListView>(&w, "lstPraticanti");
    // Row 1 is Bianchi Luca, since Azzurri Ugo sorts first.
    lista->setCurrentIndex(lista->model()->index(1, 0));
    Report report;
    QVERIFY(w.preparaStampa(report));
    // The fake's fixed time is passed to the export, so the printed date is the same on every run.
    QStringList pages = testiPdf(report, scope.fake.nowValue);
    QCOMPARE(pages.size(), 1);
    // simplified() collapses the spacing and line breaks that -layout leaves, so phrases spread
    // over columns or lines still match.
    const QString page = pages.first().simplified();
    for (const QString& expected : {
             QStringLiteral("A.S.D. Nuoto Chiaro"),
             QStringLiteral("Via del Lago 3 - Bracciano"),
             QStringLiteral("Codice fiscale: 97123450582"),
             QStringLiteral("ATTESTAZIONE DELLE SPESE SOSTENUTE PER LA PRATICA SPORTIVA DILETTANTISTICA DEI RAGAZZI "
                            "- ANNO 2026"),
             QStringLiteral("(art. 15, c. 1, lett. i-quinquies, TUIR; D.M. 28/03/2007)"),
             QStringLiteral("Bianchi Luca"),
             QStringLiteral("nato/a a Torino il 10/04/2015"),
             QStringLiteral("residente in Via Garibaldi 12, Torino"),
             QStringLiteral("150,50"),
             QStringLiteral("No: contanti"),
             QStringLiteral("Bianchi Mario, codice fiscale"),
             QStringLiteral("Totale delle spese che danno diritto alla detrazione: 150,50 euro"),
             QStringLiteral("L'importo massimo detraibile è di 210,00 euro per ciascun ragazzo, anche se ripartito tra "
                            "più soggetti."),
             QStringLiteral("Bracciano, 10/12/2026"),
             QStringLiteral("Il legale rappresentante"),
         })
        QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral("\n--- in ---\n") + page));
    // Only the selected practitioner is printed.
    QVERIFY(!page.contains(QStringLiteral("Azzurri")));
    QCOMPARE(pdfFileName(report), QStringLiteral("Attestazione_Bianchi_Luca_2026.pdf"));
    // "Anteprima" hands the same statement to the preview, whose "Salva PDF" proposes that name.
    QTest::mouseClick(child<QPushButton>(&w, "btnAnteprima"), Qt::LeftButton);
    QCOMPARE(scope.fake.previewed.size(), 1);
    QCOMPARE(pdfFileName(scope.fake.previewed.first()), QStringLiteral("Attestazione_Bianchi_Luca_2026.pdf"));

    // "Tutti": every practitioner, each from a page of their own.
    child<QCheckBox>(&w, "chkTutti")->setChecked(true);
    QVERIFY(w.preparaStampa(report));
    pages = testiPdf(report, scope.fake.nowValue);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Azzurri Ugo")));
    QVERIFY(pages[1].contains(QStringLiteral("Bianchi Luca")));
    QCOMPARE(pdfFileName(report), QStringLiteral("Attestazioni_2026.pdf"));
    scope.fake.verifyConsumed();
}

void tst_TfrmAttestazioni::longStatementGoesOnWithTheTableHeader()
{
    FakePlatformScope scope;
    QList<Riga> righe;
    // Thirty receipts of 10,00 each. Every third one (i = 0, 3, …, 27, ten in all) is cash,
    // leaving 20 by transfer, so the deductible total is 200,00. The table overflows onto a second
    // page, which repeats the name with "(segue)" and the "Ric. n." header.
    for (int i = 0; i < 30; ++i)
        righe.append({QStringLiteral("Lunghi Pia"), QStringLiteral("01/09/2016"), QStringLiteral("Lunghi Ezio"),
                      QStringLiteral("10,00"), i % 3 == 0 ? kContanti : kBonifico});
    QVERIFY(scriviAnno(scope.fake.folder, righe));
    TfrmAttestazioni w(nullptr, 2026, receiptArchivePath(scope.fake.folder, QStringLiteral("2026")));
    QVERIFY(w.carica());
    Report report;
    QVERIFY(w.preparaStampa(report));
    const QStringList pages = testiPdf(report, scope.fake.nowValue);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Pagina 1 di 2")));
    QVERIFY(pages[1].contains(QStringLiteral("Lunghi Pia (segue)")));
    QVERIFY(pages[1].contains(QStringLiteral("Ric. n.")));
    QVERIFY(pages[1].contains(QStringLiteral("Pagina 2 di 2")));
    // Every receipt once, and the total that counts (20 of 30 by transfer) after the last.
    int rows = 0;
    for (const QString& p : pages)
        rows += int(p.count(QRegularExpression(QStringLiteral("(?<![0-9])10,00"))));
    QCOMPARE(rows, 30);
    QVERIFY(pages[1].contains(QStringLiteral("detrazione: 200,00 euro")));
    // The cap text comes after the last row, so it must not appear on the first page.
    QVERIFY(!pages[0].contains(QStringLiteral("210,00")));
    scope.fake.verifyConsumed();
}

void tst_TfrmAttestazioni::splitTypedInItsDialog()
{
    FakePlatformScope scope;
    QVERIFY(scriviAnno(scope.fake.folder, annoDiProva()));
    TfrmAttestazioni w(nullptr, 2026, receiptArchivePath(scope.fake.folder, QStringLiteral("2026")));
    QVERIFY(w.carica());
    test::showActive(w);
    auto* lista = child<QListView>(&w, "lstPraticanti");
    lista->setCurrentIndex(lista->model()->index(1, 0));

    // The first tax code is typed in lower case. The printed statement is expected to show it in
    // upper case.
    const auto compila = [](QDialog* d, const QString& quota2) {
        QTest::keyClicks(child<QLineEdit>(d, "txtNome1"), QStringLiteral("Bianchi Mario"));
        QTest::keyClicks(child<QLineEdit>(d, "txtCodFisc1"), QStringLiteral("rssmra80a01h501u"));
        QTest::keyClicks(child<QLineEdit>(d, "txtQuota1"), QStringLiteral("60"));
        QTest::keyClicks(child<QLineEdit>(d, "txtNome2"), QStringLiteral("Rosa Anna"));
        QTest::keyClicks(child<QLineEdit>(d, "txtCodFisc2"), QStringLiteral("RSSMRA80A01H501U"));
        QTest::keyClicks(child<QLineEdit>(d, "txtQuota2"), quota2);
        QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
    };
    // Shares that do not add up are refused and nothing is written; then 60 + 40 is kept.
    scope.fake.dialogScripts.append([&](QDialog* d) {
        compila(d, QStringLiteral("30"));
        // The dialog sets its own result when Salva is clicked. The script just passes that result
        // on.
        return d->result();
    });
    QTest::mouseClick(child<QPushButton>(&w, "btnRipartizione"), Qt::LeftButton);
    QCOMPARE(scope.fake.lastMessage(), kMsgRipartizioneQuote);
    QVERIFY(!QFile::exists(QDir(scope.fake.folder).filePath(QStringLiteral("Ripartizioni_2026.ini"))));

    scope.fake.dialogScripts.append([&](QDialog* d) {
        compila(d, QStringLiteral("40"));
        return d->result();
    });
    QTest::mouseClick(child<QPushButton>(&w, "btnRipartizione"), Qt::LeftButton);
    QVERIFY(QFile::exists(QDir(scope.fake.folder).filePath(QStringLiteral("Ripartizioni_2026.ini"))));

    Report report;
    QVERIFY(w.preparaStampa(report));
    const QString page = testiPdf(report, scope.fake.nowValue).value(0).simplified();
    // The shares are taken from the 150,50 deductible total: 60% gives 90,30 and 40% gives 60,20.
    QVERIFY2(page.contains(QStringLiteral("Bianchi Mario, codice fiscale RSSMRA80A01H501U: 60% pari a 90,30 euro")),
             qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("Rosa Anna, codice fiscale RSSMRA80A01H501U: 40% pari a 60,20 euro")),
             qPrintable(page));

    // Shown again, the dialog holds the split as saved.
    scope.fake.dialogScripts.append([&](QDialog* d) {
        // QCOMPARE returns from the function it sits in, so it is wrapped in a void lambda. That
        // lets the script still return its int.
        [&] { QCOMPARE(child<QLineEdit>(d, "txtQuota2")->text(), QStringLiteral("40")); }();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>(&w, "btnRipartizione"), Qt::LeftButton);
    scope.fake.verifyConsumed();
}

void tst_TfrmAttestazioni::exportWritesEveryReceipt()
{
    FakePlatformScope scope;
    QVERIFY(scriviAnno(scope.fake.folder, annoDiProva()));
    TfrmAttestazioni w(nullptr, 2026, receiptArchivePath(scope.fake.folder, QStringLiteral("2026")));
    QVERIFY(w.carica());
    // No is queued as the fake's answer to a question asked during the export.
    scope.fake.answers.append(Answer::No);
    QTest::mouseClick(child<QPushButton>(&w, "btnEsporta"), Qt::LeftButton);
    QCOMPARE(scope.fake.lastMessage(), kMsgAttEsportaRiuscita);
    QFile file(QDir(scope.fake.folder).filePath(QStringLiteral("Attestazioni_2026.xls")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One row per receipt of the listed practitioners, with the header row.
    QCOMPARE(bytes.count("<tr"), 1 + 3);
    QVERIFY(bytes.contains("Bianchi Luca"));
    QVERIFY(bytes.contains("No: contanti"));
    QVERIFY(!bytes.contains("Adulto"));
    scope.fake.verifyConsumed();
}

QTEST_MAIN(tst_TfrmAttestazioni)
#include "tst_TfrmAttestazioni.moc"
