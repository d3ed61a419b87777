// The income summary list: what it shows for a request, find with the key it keeps from one
// summary to the next, and its answers on an empty summary.
#include "income/TfrmRiepCosti.h"
#include "printing/ListTemplate.h"
#include "shell/ListPanel.h"
#include "storage/RecordLayout.h"
#include "storage/TSchedaRicevuta.h"
#include "support/FakePlatform.h"
#include "support/Screens.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatformScope;

namespace {

// Writes one encoded record per row into "2026.ric" in the folder, in the order given. The row
// holds the number, date, amount (Intero) and payer, plus a sport that defaults to "Nuoto" when
// the row has no fifth entry. Returns an empty string if the file cannot be opened.
QString writeArchive(const QString& folder, const QList<QStringList>& receipts)
{
    const QString path = folder + QStringLiteral("/2026.ric");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    for (const QStringList& r : receipts) {
        TSchedaRicevuta rec;
        rec.NumRic = r[0];
        rec.Data = r[1];
        rec.Intero = r[2];
        rec.Pagatore = r[3];
        rec.Sport = r.value(4, QStringLiteral("Nuoto"));
        f.write(encodeRecord(rec));
    }
    return path;
}

// The receipt number of the selected row, or "" when none is selected.
QString selectedNumber(TfrmRiepCosti& list)
{
    QString row;
    // The number is read from characters 8 to 19 of the selected row's text, trimmed, so this
    // helper depends on the list's row layout.
    return child<ListPanel>(&list, "panElenco")->selectedRow(row) ? row.mid(8, 12).trimmed() : QString();
}

// The box is cleared before typing so keys never pile up, and the search runs through the Trova
// button as a user would run it.
void trova(TfrmRiepCosti& list, const QString& key)
{
    auto* txtTrova = child<QLineEdit>(&list, "txtTrova");
    txtTrova->clear();
    QTest::keyClicks(txtTrova, key);
    QTest::mouseClick(child<QPushButton>(&list, "btnTrova"), Qt::LeftButton);
}

} // namespace

class tst_TfrmRiepCosti : public QObject {
    Q_OBJECT
private slots:
    // The remembered key is shared across instances and outlives each list. Clearing it here keeps
    // a key left by one test from changing where find starts in the next.
    void init() { TfrmRiepCosti::chiaveRicordata().clear(); }
    void showsTheRowsTheIntervalAndTheTotal_data();
    void showsTheRowsTheIntervalAndTheTotal();
    void findWalksWrapsAndKeepsItsKeyFromOneSummaryToTheNext();
    void emptySummaryRefusesFindAndPrint();
    void printsTheRowsWithIntervalAndTotal();
};

void tst_TfrmRiepCosti::showsTheRowsTheIntervalAndTheTotal_data()
{
    QTest::addColumn<QString>("pagatore");
    QTest::addColumn<QString>("sport");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("tipologia");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("total");
    // clang-format off
    QTest::newRow("no filter")            << ""       << ""     << 3 << "- - -" << "0" << "150,30";
    QTest::newRow("payer, shown trimmed") << "rossi " << ""     << 2 << "rossi" << "1" << "150,10";
    QTest::newRow("payer and sport")      << "rossi"  << "judo" << 1 << "rossi" << "2" << "0,10";
    QTest::newRow("nothing found")        << "verdi"  << ""     << 0 << "verdi" << "1" << "0,00";
    // clang-format on
}

void tst_TfrmRiepCosti::showsTheRowsTheIntervalAndTheTotal()
{
    QFETCH(QString, pagatore);
    QFETCH(QString, sport);
    QFETCH(int, rows);
    QFETCH(QString, tipologia);
    QFETCH(QString, conta);
    QFETCH(QString, total);

    FakePlatformScope scope;
    const QString path = writeArchive(scope.fake.folder, {{"1", "01/03/2026", "0,10", "Rossi Marco", "Judo"},
                                                          {"2", "15/03/2026", "0,20", "Bianchi Anna"},
                                                          {"3", "31/03/2026", "150,00", "De Rossi Ugo"},
                                                          {"4", "01/04/2026", "99,00", "Rossi Marco"}});
    // The braced request gives payer, sport, first date, last date and archive path, in that
    // order.
    TfrmRiepCosti list(nullptr, {pagatore, sport, "01/03/2026", "31/03/2026", path});
    QVERIFY(list.carica());
    QCOMPARE(child<ListPanel>(&list, "panElenco")->count(), rows);
    QCOMPARE(child<QLabel>(&list, "titTipologia")->text(), tipologia);
    QCOMPARE(child<QLabel>(&list, "lblConta")->text(), conta);
    // The interval label pads "Dal" and "al" with three blanks on each side, and this holds for
    // every data row.
    QCOMPARE(child<QLabel>(&list, "lblIntervallo")->text(), QStringLiteral("Dal   01/03/2026   al   31/03/2026"));
    QCOMPARE(child<QLabel>(&list, "lblTotCosti")->text(), total);
    QCOMPARE(child<QLabel>(&list, "lblFile")->text(), path);
}

void tst_TfrmRiepCosti::findWalksWrapsAndKeepsItsKeyFromOneSummaryToTheNext()
{
    FakePlatformScope scope;
    // All four receipts are in March, so all are listed in file order. "rossi" matches 1, 3 and 4:
    // matching ignores case and takes any substring, so "ROSSINI" counts too.
    const QString path = writeArchive(scope.fake.folder, {{"1", "02/03/2026", "10,00", "Rossi Marco"},
                                                          {"2", "03/03/2026", "10,00", "Bianchi Anna"},
                                                          {"3", "04/03/2026", "10,00", "De Rossi Ugo"},
                                                          {"4", "05/03/2026", "10,00", "ROSSINI Pia"}});
    const TfrmRiepCosti::Richiesta richiesta{"", "", "01/03/2026", "31/03/2026", path};
    {
        TfrmRiepCosti list(nullptr, richiesta);
        QVERIFY(list.carica());
        list.show();
        QStringList found;
        // Four finds with one key step through 1, 3 and 4, then wrap back to 1.
        for (int i = 0; i < 4; ++i) {
            trova(list, "rossi");
            found << selectedNumber(list);
        }
        QCOMPARE(found, (QStringList{"1", "3", "4", "1"}));
        // Another key starts again from the first row.
        trova(list, "ANNA");
        QCOMPARE(selectedNumber(list), QStringLiteral("2"));
        // Once the key has changed to "ANNA", going back to "rossi" starts again at row 1 instead
        // of continuing from an earlier position.
        trova(list, "rossi");
        QCOMPARE(selectedNumber(list), QStringLiteral("1"));
    }
    // The next summary knows the key: the same text goes on after the first row instead of
    // starting a new search there.
    TfrmRiepCosti list(nullptr, richiesta);
    QVERIFY(list.carica());
    list.show();
    // The find box starts empty even though the key is remembered, so typing the same text is what
    // triggers the continuation.
    QVERIFY(child<QLineEdit>(&list, "txtTrova")->text().isEmpty());
    trova(list, "rossi");
    QCOMPARE(selectedNumber(list), QStringLiteral("3"));
    // No message means the continued search found its row without any notice.
    QVERIFY(scope.fake.messages.isEmpty());
}

void tst_TfrmRiepCosti::emptySummaryRefusesFindAndPrint()
{
    FakePlatformScope scope;
    // Nothing is written at this path, yet carica still succeeds, with zero rows and a total of
    // 0,00.
    TfrmRiepCosti list(nullptr, {"", "", "01/03/2026", "31/03/2026", scope.fake.folder + "/2026.ric"});
    QVERIFY(list.carica());
    list.show();
    QCOMPARE(child<ListPanel>(&list, "panElenco")->count(), 0);
    QCOMPARE(child<QLabel>(&list, "lblTotCosti")->text(), QStringLiteral("0,00"));
    QCOMPARE(child<QLabel>(&list, "lblIntervallo")->text(), QStringLiteral("Dal   01/03/2026   al   31/03/2026"));

    // On an empty list both commands refuse, in the order clicked: find with a plain message,
    // print with a warning. Nothing is printed.
    trova(list, "rossi");
    QTest::mouseClick(child<QPushButton>(&list, "btnStampa"), Qt::LeftButton);
    QCOMPARE(scope.fake.messages.size(), 2);
    QCOMPARE(scope.fake.messages[0].kind, MessageKind::Plain);
    QCOMPARE(scope.fake.messages[0].text,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    QCOMPARE(scope.fake.messages[1].kind, MessageKind::Warning);
    QCOMPARE(scope.fake.messages[1].text,
             QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
    QVERIFY(scope.fake.printed.isEmpty());
}

void tst_TfrmRiepCosti::printsTheRowsWithIntervalAndTotal()
{
    FakePlatformScope scope;
    const QString path = writeArchive(
        scope.fake.folder, {{"1", "02/03/2026", "0,10", "Rossi Marco"}, {"2", "03/03/2026", "0,20", "Bianchi Anna"}});
    TfrmRiepCosti list(nullptr, {"", "", "01/03/2026", "31/03/2026", path});
    QVERIFY(list.carica());
    list.show();
    // Queues the Yes that answers the print confirmation checked just below.
    scope.fake.answers << Answer::Yes;
    QTest::mouseClick(child<QPushButton>(&list, "btnStampa"), Qt::LeftButton);
    QCOMPARE(scope.fake.lastMessage(), QStringLiteral("Si vuole stampare il presente riepilogo?"));
    QCOMPARE(scope.fake.printed.size(), 1);
    const Report& report = scope.fake.printed[0];
    QCOMPARE(report.findMemo("txtTitolo")->text(), QStringLiteral("Riepilogo incassi"));
    const QStringList lines = report.findMemo("txtRiepilogo")->lines;
    // Five lines: the two list rows, then a dashed separator, the interval, and the total 0,10 +
    // 0,20 = 0,30 with the euro sign.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.mid(0, 2), child<ListPanel>(&list, "panElenco")->rows());
    QCOMPARE(lines.mid(2), (QStringList{"- - - - - - - - - - - - - - - -",
                                        "INTERVALLO SELEZIONATO:    Dal   01/03/2026   al   31/03/2026",
                                        "TOTALE IMPORTI INCASSATI:  € 0,30"}));

    // "Salva PDF" asks nothing before the file dialog, and names the file after the interval.
    const int asked = scope.fake.messages.size();
    QTest::mouseClick(child<QPushButton>(&list, "btnSalvaPdf"), Qt::LeftButton);
    QCOMPARE(scope.fake.messages.size(), asked);
    // The proposed name is built from the interval, with slashes turned into dashes, inside the
    // fake platform's folder.
    QCOMPARE(scope.fake.saveFileProposals,
             QStringList{scope.fake.folder + QStringLiteral("/Riepilogo_Incassi_01-03-2026_31-03-2026.pdf")});
    QVERIFY(scope.fake.verifyConsumed());
}

QTEST_MAIN(tst_TfrmRiepCosti)
#include "tst_TfrmRiepCosti.moc"
