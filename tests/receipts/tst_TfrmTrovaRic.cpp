// The receipt search: criteria, the search, the results, the load into the screen that opened it.
#include "lists/ListRows.h"
#include "receipts/TfrmTrovaRic.h"
#include "shell/ListPanel.h"
#include "storage/Archives.h"
#include "support/FakePlatform.h"
#include "support/RowOracle.h"
#include "support/Screens.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatformScope;

namespace {

// Only the number, the date, the payer and the amount vary; the sport is always "Nuoto" and every
// other field stays empty.
TSchedaRicevuta ricevuta(const QString& num, const QString& data, const QString& pagatore, const QString& intero)
{
    TSchedaRicevuta r;
    r.NumRic = num;
    r.Data = data;
    r.Pagatore = pagatore;
    r.Sport = QStringLiteral("Nuoto");
    r.Intero = intero;
    return r;
}

// A failing QVERIFY here leaves only this helper, which is why searchListsInArchiveOrder checks
// currentTestFailed after calling it.
void scrivi(const QString& path, const QList<TSchedaRicevuta>& records)
{
    RecordFile f;
    QVERIFY(OpenReceiptArchive(path, f));
    for (const TSchedaRicevuta& r : records)
        QVERIFY(appendRecord(f, r) > 0);
}

// What the load callback last received, the record and its k, and how many times it was called.
struct Loaded {
    TSchedaRicevuta record;
    qint64 k = 0;
    int calls = 0;
};

// A plain click first, then the double click, both at the centre of the row in the list's
// viewport.
void doubleClickRow(ListPanel* panel, int row)
{
    auto* lstRecords = child<QListView>(panel, "lstRecords");
    const QRect r = lstRecords->visualRect(lstRecords->model()->index(row, 0));
    QTest::mouseClick(lstRecords->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lstRecords->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class tst_TfrmTrovaRic : public QObject {
    Q_OBJECT
private slots:
    void enterWalksTheTenCriteriaWithTheirHalos();
    void searchListsInArchiveOrder_data();
    void searchListsInArchiveOrder();
    void archiveThatCannotBeOpenedKeepsTheCriteria();
    void loadTakesTheLastOfIdenticalRows();
    void printsTheRowsFound();
};

void tst_TfrmTrovaRic::enterWalksTheTenCriteriaWithTheirHalos()
{
    FakePlatformScope scope;
    // The callback is empty, and no archive is written: only the criteria fields are walked here.
    TfrmTrovaRic w(nullptr, scope.fake.folder + QStringLiteral("/2026.ric"), {});
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txtNumRic"));
    // Enter in each field moves to the next one in this ring of ten, with txtIndirizzo returning
    // to txtNumRic. Only the focused field's halo is shown. A halo is named "eff" plus the field's
    // name without "txt", so txtData has effData.
    const QStringList order{"txtData",       "txtPagatore", "txtCodFisc",   "txtSport",     "txtDal",
                            "txtPraticante", "txtDataNasc", "txtLuogoNasc", "txtIndirizzo", "txtNumRic"};
    for (const QString& next : order) {
        auto* from = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        const QString halo = QStringLiteral("eff") + next.mid(3);
        QVERIFY2(w.findChild<QFrame*>(halo)->isVisible(), qPrintable(halo));
        QVERIFY(!w.findChild<QFrame*>(QStringLiteral("eff") + from->objectName().mid(3))->isVisible());
    }
}

void tst_TfrmTrovaRic::searchListsInArchiveOrder_data()
{
    QTest::addColumn<QString>("pagatore");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("found"); // receipt numbers, in list order
    // count is lblConta's text: the criteria that hold more than blanks. The blank payer of
    // "number contained" is not counted, and "nothing typed" shows "0".
    QTest::addColumn<QString>("count");
    // The results keep archive order, not numeric order: 1, 10, 2, 11.
    QTest::newRow("nothing typed: all") << ""
                                        << ""
                                        << "" << QStringList{"1", "10", "2", "11"} << "0";
    // "ROSSI" matches every case of Rossi, ROSSINI included, and "/03/" keeps March. Receipt 1 is
    // from January and receipt 2 is not a Rossi, which leaves 10 and 11.
    QTest::newRow("payer and month") << "ROSSI"
                                     << "/03/"
                                     << "" << QStringList{"10", "11"} << "2";
    // "1" is contained in 1, 10 and 11, but not in 2.
    QTest::newRow("number contained") << "  "
                                      << ""
                                      << "1" << QStringList{"1", "10", "11"} << "1";
    QTest::newRow("none found") << "verdi"
                                << ""
                                << "" << QStringList{} << "1";
}

void tst_TfrmTrovaRic::searchListsInArchiveOrder()
{
    QFETCH(QString, pagatore);
    QFETCH(QString, data);
    QFETCH(QString, numero);
    QFETCH(QStringList, found);
    QFETCH(QString, count);
    FakePlatformScope scope;
    const QString path = scope.fake.folder + QStringLiteral("/2026.ric");
    const QList<TSchedaRicevuta> archive{
        ricevuta("1", "15/01/2026", "Rossi Mario", "10,00"), ricevuta("10", "02/03/2026", "rossi anna", "20,00"),
        ricevuta("2", "20/03/2026", "Bianchi Ugo", "30,00"), ricevuta("11", "31/03/2026", "ROSSINI Pia", "40,00")};
    scrivi(path, archive);
    // The window is built only over an archive that was written whole.
    if (!QTest::currentTestFailed()) {
        TfrmTrovaRic w(nullptr, path, {});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(child<QLineEdit>(&w, "txtPagatore"), pagatore);
        QTest::keyClicks(child<QLineEdit>(&w, "txtData"), data);
        QTest::keyClicks(child<QLineEdit>(&w, "txtNumRic"), numero);
        QTest::mouseClick(child<QPushButton>(&w, "btnCerca"), Qt::LeftButton);
        // The expected rows follow found's order, each formatted by test::receiptRow from the
        // archived record.
        QStringList expected;
        for (const QString& n : found) {
            for (const TSchedaRicevuta& r : archive) {
                if (r.NumRic == n)
                    expected << test::receiptRow(r);
            }
        }
        QCOMPARE(child<ListPanel>(&w, "panElenco")->rows(), expected);
        QCOMPARE(child<QLabel>(&w, "lblConta")->text(), count);
        // lblTrovate counts the rows listed, whereas lblConta counts the criteria.
        QCOMPARE(child<QLabel>(&w, "lblTrovate")->text(),
                 QStringLiteral("Il presente elenco contiene %1 schede.").arg(found.size()));
        // After a search the results panel replaces the start panel, and the focus goes to
        // txtTrova.
        QVERIFY(child<QFrame>(&w, "panContainer")->isVisible());
        QVERIFY(!child<QFrame>(&w, "panAvvio")->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txtTrova"));
        QVERIFY(scope.fake.messages.isEmpty());
    }
}

void tst_TfrmTrovaRic::archiveThatCannotBeOpenedKeepsTheCriteria()
{
    FakePlatformScope scope;
    const QString path = scope.fake.folder + QStringLiteral("/2026.ric");
    // A folder at the archive's path, so the archive cannot be opened.
    QVERIFY(QDir().mkpath(path)); // a folder where the archive should be
    TfrmTrovaRic w(nullptr, path, {});
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(child<QPushButton>(&w, "btnCerca"), Qt::LeftButton);
    QCOMPARE(scope.fake.messages.size(), 1);
    // Only the start of the single message is compared. The start panel, the waiting label and the
    // window itself stay shown.
    QCOMPARE(scope.fake.messages[0].text.left(40), QStringLiteral("Attenzione: il sistema non permette di a"));
    QVERIFY(child<QFrame>(&w, "panAvvio")->isVisible());
    QVERIFY(child<QLabel>(&w, "lblAttendere")->isVisible());
    QVERIFY(w.isVisible());
}

void tst_TfrmTrovaRic::loadTakesTheLastOfIdenticalRows()
{
    FakePlatformScope scope;
    const QString path = scope.fake.folder + QStringLiteral("/2026.ric");
    TSchedaRicevuta first = ricevuta("7", "01/02/2026", "Neri Luca", "5,00");
    // The list shows rows 1 and 2 alike. A double click on row 2 must load the third record,
    // second, whose k is 3.
    TSchedaRicevuta second = first;
    // Differs only in a field the row does not show.
    first.Indirizzo = QStringLiteral("Via Roma 1");
    second.Indirizzo = QStringLiteral("Via Po 2");
    scrivi(path, {ricevuta("1", "01/01/2026", "Altro", "1,00"), first, second});

    for (const QString& mode : {QStringLiteral("ricevuta"), QStringLiteral("altro")}) {
        // Each pass builds a fresh Loaded and a fresh window, so the counts of one mode do not
        // carry into the other.
        Loaded loaded;
        TfrmTrovaRic w(nullptr, path, [&](const TSchedaRicevuta& r, qint64 k) {
            loaded.record = r;
            loaded.k = k;
            ++loaded.calls;
        });
        w.setMode(mode);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(child<QPushButton>(&w, "btnCerca"), Qt::LeftButton);
        QCOMPARE(child<ListPanel>(&w, "panElenco")->count(), 3);
        doubleClickRow(child<ListPanel>(&w, "panElenco"), 2);
        QVERIFY(!w.isVisible());
        // Both modes close the window as accepted. In the receipt mode the callback is called
        // twice, the last time with second and 3.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Only the receipt editor's mode loads anything.
        if (mode == QStringLiteral("ricevuta")) {
            QCOMPARE(loaded.calls, 2);
            QCOMPARE(loaded.k, 3);
            QCOMPARE(loaded.record, second);
        } else {
            QCOMPARE(loaded.calls, 0);
        }
    }
}

void tst_TfrmTrovaRic::printsTheRowsFound()
{
    FakePlatformScope scope;
    const QString path = scope.fake.folder + QStringLiteral("/2026.ric");
    scrivi(path, {ricevuta("1", "01/01/2026", "Rossi", "1,00"), ricevuta("2", "01/01/2026", "Bianchi", "2,00")});
    TfrmTrovaRic w(nullptr, path, {});
    auto* elenco = child<ListPanel>(&w, "panElenco");
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(child<QLineEdit>(&w, "txtPagatore"), QStringLiteral("bianchi"));
    QTest::mouseClick(child<QPushButton>(&w, "btnCerca"), Qt::LeftButton);
    // Printing gives one report, whose summary lines are the rows the filter left: Bianchi alone.
    QTest::mouseClick(child<QPushButton>(&w, "btnStampa"), Qt::LeftButton);
    QCOMPARE(scope.fake.printed.size(), 1);
    const Report& printed = scope.fake.printed[0];
    QCOMPARE(printed.findMemo(QStringLiteral("txtTitolo"))->text(), QStringLiteral("Riepilogo ricevute emesse"));
    QCOMPARE(printed.findMemo(QStringLiteral("txtRiepilogo"))->lines, elenco->rows());
    QCOMPARE(elenco->rows().size(), 1);

    // "Salva PDF": the same pages into a file named after the year's archive.
    const QString pdf = scope.fake.folder + QStringLiteral("/Ricerca_Ricevute_2026.pdf");
    // The fake answers the save question with the same path that it expects the window to propose.
    scope.fake.saveFileAnswers.append(pdf);
    QTest::mouseClick(child<QPushButton>(&w, "btnSalvaPdf"), Qt::LeftButton);
    QCOMPARE(scope.fake.saveFileProposals, QStringList{pdf});
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Saving the PDF adds nothing to printed and shows no message.
    QCOMPARE(scope.fake.printed.size(), 1);
    QVERIFY(scope.fake.messages.isEmpty());
    QVERIFY(scope.fake.verifyConsumed());
}

QTEST_MAIN(tst_TfrmTrovaRic)
#include "tst_TfrmTrovaRic.moc"
