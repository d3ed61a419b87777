// "Salva PDF": the name proposed in the documents folder, the file written whole, and every way the
// write can fail told, with a file already there left as it was.
#include "printing/ListTemplate.h"
#include "printing/ReportPreview.h"
#include "shell/ListActions.h"
#include "shell/PdfSave.h"
#include "storage/Messages.h"
#include "support/FakePlatform.h"
#include "support/FaultInjector.h"
#include "support/Folders.h"
#include "support/Screens.h"

#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatformScope;
using tavorel::test::FaultInjector;

namespace {

const QByteArray kOldFile = "%PDF-1.4 il file che c'era";

Report listReport(const QStringList& rows)
{
    Report r = ListTemplate::create(ListKind::Data);
    r.setPdfName(QStringLiteral("Ricerca_Ricevute_2026.pdf"));
    fillListReport(r, kTitoloRicevuteEmesse, rows);
    return r;
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_PdfSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void savesOrTellsWhy_data();
    void savesOrTellsWhy();
    void listScreensSaveTheirRows();
};

void tst_PdfSave::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

// What the user answers in the save dialog (a name in the documents folder; empty: cancel), what is
// there already, and whether the disk fails.
void tst_PdfSave::savesOrTellsWhy_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written"); // the file that must hold the PDF; empty: none
    QTest::addColumn<bool>("oldFile");    // an earlier file of that name is there
    QTest::addColumn<int>("fault");       // the step that fails (0: none)
    QTest::addColumn<bool>("told");

    QTest::newRow("new file") << "Ricerca_Ricevute_2026.pdf"
                              << "Ricerca_Ricevute_2026.pdf" << false << 0 << false;
    QTest::newRow("replaces an earlier one") << "vecchio.pdf"
                                             << "vecchio.pdf" << true << 0 << false;
    QTest::newRow("name typed without extension") << "ricevute"
                                                  << "ricevute.pdf" << false << 0 << false;
    QTest::newRow("cancelled") << ""
                               << "" << false << 0 << false;
    QTest::newRow("disk fails opening") << "vecchio.pdf"
                                        << "" << true << 1 << true;
    QTest::newRow("disk fails writing") << "vecchio.pdf"
                                        << "" << true << 2 << true;
    QTest::newRow("a folder of that name") << "cartella.pdf"
                                           << "" << false << 0 << true;
    QTest::newRow("folder that is not there") << "manca/lista.pdf"
                                              << "" << false << 0 << true;
}

void tst_PdfSave::savesOrTellsWhy()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(bool, oldFile);
    QFETCH(int, fault);
    QFETCH(bool, told);

    FakePlatformScope scope;
    auto& fake = scope.fake;
    const QDir documents(fake.folder);
    QVERIFY(documents.mkpath(QStringLiteral("cartella.pdf")));
    const QString target = answer.isEmpty() ? QString() : documents.filePath(answer);
    if (oldFile)
        QVERIFY(test::writeFile(target, kOldFile));
    const auto before = test::snapshot(fake.folder);
    fake.saveFileAnswers.append(target);

    QWidget screen;
    bool saved = false;
    {
        std::optional<FaultInjector> disk;
        if (fault > 0)
            disk.emplace(fake.folder, fault, ENOSPC);
        saved = salvaPdf(
            &screen, listReport({QStringLiteral("Ricevuta 7 Rossi Mario"), QStringLiteral("Ricevuta 8 Verdi Anna")}));
        if (disk)
            QVERIFY(disk->fired());
    }

    // The dialog proposes the report's name in the documents folder.
    QCOMPARE(fake.saveFileProposals, QStringList{documents.filePath(QStringLiteral("Ricerca_Ricevute_2026.pdf"))});
    QCOMPARE(fake.fileDialogFilters, QStringList{kSalvaPdfFiltro});
    QCOMPARE(saved, !written.isEmpty());
    QCOMPARE(fake.messages.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(fake.messages[0].kind, MessageKind::Warning);
        QCOMPARE(fake.messages[0].text, kMsgPdfNonSalvato.arg(QFileInfo(target).fileName()));
    }
    if (written.isEmpty()) {
        // Nothing written, nothing left behind, an earlier file untouched.
        QCOMPARE(test::snapshot(fake.folder), before);
        return;
    }
    const QString text = pdfText(documents.filePath(written));
    QVERIFY2(text.contains(kTitoloRicevuteEmesse), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Ricevuta 7 Rossi Mario")));
    QVERIFY(text.contains(QStringLiteral("Ricevuta 8 Verdi Anna")));
    QVERIFY(fake.verifyConsumed());
}

// The list screens' "Salva PDF": the same pages as "Stampa", into the file; the income summary
// refuses an empty list and asks nothing else (the file dialog is the question).
void tst_PdfSave::listScreensSaveTheirRows()
{
    FakePlatformScope scope;
    auto& fake = scope.fake;
    QListView view;
    ListActions::preparaLista(&view);
    Report report = ListTemplate::create(ListKind::Income);
    report.setPdfName(QStringLiteral("Riepilogo_Incassi_2026.pdf"));

    ListActions::stampaIncassi(&view, report, &view, QStringLiteral("Dal 01/01/2026 al 31/12/2026"),
                               QStringLiteral("150,00"), ListOutput::Pdf);
    QCOMPARE(fake.messages.size(), 1);
    QCOMPARE(fake.messages[0].text, kMsgStampaNonApplicabile);
    QVERIFY(fake.saveFileProposals.isEmpty());

    fake.messages.clear();
    ListActions::riempiLista(&view, RowTable::fromStringList({QStringLiteral("07/03/2026 Rossi Mario 150,00")}), false);
    const QString path = QDir(fake.folder).filePath(QStringLiteral("incassi.pdf"));
    fake.saveFileAnswers.append(path);
    ListActions::stampaIncassi(&view, report, &view, QStringLiteral("Dal 01/01/2026 al 31/12/2026"),
                               QStringLiteral("150,00"), ListOutput::Pdf);
    QVERIFY(fake.messages.isEmpty());
    QVERIFY(fake.printed.isEmpty());
    QCOMPARE(fake.saveFileProposals.value(0), QDir(fake.folder).filePath(QStringLiteral("Riepilogo_Incassi_2026.pdf")));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("07/03/2026 Rossi Mario 150,00")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("150,00")));
    QVERIFY(fake.verifyConsumed());
}

QTEST_MAIN(tst_PdfSave)
#include "tst_PdfSave.moc"
