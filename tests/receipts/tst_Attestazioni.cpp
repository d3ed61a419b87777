// The yearly statements for the deduction of the sport of children: who is listed (ages on the edges
// of 5 and 18, the same practitioner written twice, the order of names alike), what counts (the
// reason, the way of payment), the shares by payer, the receipts kept apart when the date of birth
// cannot be read, and the split of a deduction between two persons, right to the cent.
#include "receipts/Attestazioni.h"
#include "storage/Archives.h"
#include "storage/Messages.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordFile.h"
#include "storage/RecordLayout.h"
#include "support/SampleReceipts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <utility>

using namespace tavorel;

namespace {

// A receipt as typed into the archive; importo uses a decimal comma, and causale and pagamento
// must match the texts below exactly or be empty.
struct Riga {
    const char* praticante;
    const char* nascita;
    const char* pagatore;
    const char* importo; // "150,50"
    const char* causale;
    const char* pagamento;
};

// Only a course paid by transfer or card, or by card with no reason given, counts toward the
// deduction in "what counts"; the fee, cash, a missing way and an unknown way do not.
const char* const kBonifico = "Bonifico bancario o postale";
const char* const kCarta = "Carta di debito, credito o prepagata";
const char* const kContanti = "Contanti";
const char* const kCorso = "Corso o attività sportiva";
const char* const kQuota = "Quota associativa";

// The year's archive with its payments, in the order given.
QString scriviAnno(const QTemporaryDir& dir, const QList<Riga>& righe)
{
    // The archive is named after the year it holds.
    const QString path = dir.filePath(QStringLiteral("2026.ric"));
    RecordFile file;
    if (!OpenReceiptArchive(path, file))
        return QString();
    qint64 k = 0;
    for (const Riga& r : righe) {
        TSchedaRicevuta ric = test::sampleReceipt(QString::fromUtf8(r.pagatore));
        ric.Praticante = QString::fromUtf8(r.praticante);
        ric.DataNasc = QString::fromUtf8(r.nascita);
        // "150,50" splits into Importo "150" and Cents "50"; value() gives an empty string when
        // there is no comma.
        const QStringList parts = QString::fromUtf8(r.importo).split(QLatin1Char(','));
        ric.Importo = parts.value(0);
        ric.Cents = parts.value(1);
        ric.Intero = QString::fromUtf8(r.importo);
        // Only the first three letters of the payer go into the tax code, so both spellings of the
        // first payer in sharesByPayer carry "CFNER".
        ric.CodFisc = QStringLiteral("CF") + QString::fromUtf8(r.pagatore).left(3).toUpper();
        // appendRecord's key ties the payment record to its receipt; a key of 0 or less stops the
        // writing, and the empty path returned makes the caller's check fail.
        k = appendRecord(file, ric);
        if (k <= 0)
            return QString();
        TSchedaPagamento pag;
        pag.Causale = QString::fromUtf8(r.causale);
        pag.Pagamento = QString::fromUtf8(r.pagamento);
        // A payment record is written only when vuoto() finds something in pag.
        if (!pag.vuoto() && !PaymentArchive::scrivi(path, k, pag))
            return QString();
    }
    return path;
}

// "name: receipts, total, counting" for each practitioner listed.
QStringList riassunto(const Attestazioni& a)
{
    QStringList out;
    // Each line reads "name date: receipts, total, deductible", as in "Bisesto 29/02/2008: 1,
    // 100,00, 100,00"; each arg call fills the lowest placeholders still left: first %1 and %2,
    // then %3, then %4 and %5.
    for (const PraticanteAttestato& p : a.praticanti)
        out.append(QStringLiteral("%1 %2: %3, %4, %5")
                       .arg(p.nome(), p.nascita.toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(p.ricevute.size())
                       .arg(formattaCentesimi(p.totale), formattaCentesimi(p.detraibile)));
    return out;
}

} // namespace

class tst_Attestazioni : public QObject {
    Q_OBJECT
private slots:
    void whoIsListedAndWhatCounts_data();
    void whoIsListedAndWhatCounts();
    void sharesByPayer();
    void centsAsTheProgramWritesThem();
    void rowsInTheirColumns();
    void bigYearInOrder();
    void splitAddsUpToTheCent_data();
    void splitAddsUpToTheCent();
    void splitIsKeptForTheYear();
};

void tst_Attestazioni::whoIsListedAndWhatCounts_data()
{
    // Each row gives the receipts, the listing riassunto must return, in that order, and how many
    // receipts end up in senzaData.
    QTest::addColumn<QList<Riga>>("righe");
    QTest::addColumn<QStringList>("elenco");
    // Born 31/12/2021 turns five on the year's last day and is listed, born 01/01/2022 only in
    // 2027; born 02/01/2007 turns nineteen a day after the year starts and is listed, born
    // 01/01/2007 turns nineteen on it and is not; 29/02/2008 is listed.
    QTest::addColumn<int>("senzaData");

    // The year is 2026: five on 31/12/2026 at the latest, not yet nineteen on 01/01/2026.
    QTest::newRow("ages on the edges") << QList<Riga>{
        {"Cinque Ultimo", "31/12/2021", "Padre A", "100,00", kCorso, kBonifico},
        {"Cinque Poi", "01/01/2022", "Padre B", "100,00", kCorso, kBonifico},
        {"Diciotto Ancora", "02/01/2007", "Padre C", "100,00", kCorso, kBonifico},
        {"Diciannove Gia", "01/01/2007", "Padre D", "100,00", kCorso, kBonifico},
        {"Adulto", "10/05/1980", "Adulto", "100,00", kCorso, kBonifico},
        {"Bisesto", "29/02/2008", "Padre E", "100,00", kCorso, kBonifico},
    } << QStringList{QStringLiteral("Bisesto 29/02/2008: 1, 100,00, 100,00"),
                     QStringLiteral("Cinque Ultimo 31/12/2021: 1, 100,00, 100,00"),
                     QStringLiteral("Diciotto Ancora 02/01/2007: 1, 100,00, 100,00")}
      << 0;

    // Only the first and fifth receipts count: 150,50 + 10,01 = 160,51 deductible out of 260,76
    // paid.
    QTest::newRow("what counts") << QList<Riga>{
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "150,50", kCorso, kBonifico},
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "30,00", kQuota, kBonifico},
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "40,00", kCorso, kContanti},
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "25,25", kCorso, ""},
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "10,01", "", kCarta},
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "5,00", kCorso, "Bitcoin"},
    } << QStringList{QStringLiteral("Rossi Luca 10/04/2015: 6, 260,76, 160,51")}
      << 0;

    // Case, outer blanks and runs of inner blanks do not make a second practitioner, but another
    // date of birth does; the merged entry is listed with the spelling in capitals, outer blanks
    // trimmed and inner ones kept.
    QTest::newRow("same practitioner written twice") << QList<Riga>{
        {"Rossi Luca", "10/04/2015", "Rossi Mario", "100,00", kCorso, kBonifico},
        {"  ROSSI   luca ", "10/04/2015", "Rossi Mario", "50,00", kCorso, kBonifico},
        {"Rossi Luca", "11/04/2015", "Rossi Mario", "20,00", kCorso, kBonifico},
    } << QStringList{QStringLiteral("ROSSI   luca 10/04/2015: 2, 150,00, 150,00"),
                     QStringLiteral("Rossi Luca 11/04/2015: 1, 20,00, 20,00")}
      << 0;

    // Names alike in their first 32 letters: the order goes on past them, a name that begins another
    // comes first, and the same name is ordered by date of birth.
    QTest::newRow("order beyond the first letters") << QList<Riga>{
        {"Bellavista Lombardi Francesca Maria B", "01/01/2015", "Padre A", "10,00", kCorso, kBonifico},
        {"Bellavista Lombardi Francesca Maria A", "01/01/2015", "Padre B", "20,00", kCorso, kBonifico},
        {"Bellavista Lombardi Francesca Maria A", "01/01/2014", "Padre C", "30,00", kCorso, kBonifico},
        {"bellavista lombardi  francesca maria a", "01/01/2015", "Padre B", "40,00", kCorso, kBonifico},
        {"Bellavista", "05/05/2015", "Padre D", "50,00", kCorso, kBonifico},
    } << QStringList{QStringLiteral("Bellavista 05/05/2015: 1, 50,00, 50,00"),
                     QStringLiteral("Bellavista Lombardi Francesca Maria A 01/01/2014: 1, 30,00, 30,00"),
                     QStringLiteral("bellavista lombardi  francesca maria a 01/01/2015: 2, 60,00, 60,00"),
                     QStringLiteral("Bellavista Lombardi Francesca Maria B 01/01/2015: 1, 10,00, 10,00")}
      << 0;

    // 31 February does not exist, so that date is as unreadable as an empty one; only the receipt
    // with a valid date is listed.
    QTest::newRow("no readable date of birth") << QList<Riga>{
        {"Verdi Anna", "31/02/2015", "Verdi Carlo", "80,00", kCorso, kBonifico},
        {"Verdi Anna", "", "Verdi Carlo", "80,00", kCorso, kBonifico},
        {"", "", "Bianchi Paolo", "80,00", kCorso, kBonifico},
        {"Verdi Anna", "03/03/2015", "Verdi Carlo", "80,00", kCorso, kBonifico},
    } << QStringList{QStringLiteral("Verdi Anna 03/03/2015: 1, 80,00, 80,00")}
      << 2;
}

void tst_Attestazioni::whoIsListedAndWhatCounts()
{
    QFETCH(QList<Riga>, righe);
    QFETCH(QStringList, elenco);
    QFETCH(int, senzaData);
    QTemporaryDir dir;
    const QString path = scriviAnno(dir, righe);
    QVERIFY(!path.isEmpty());

    // leggi reads the archive for the year 2026; no record is expected among the illeggibili.
    const Attestazioni a = Attestazioni::leggi(path, 2026);
    QVERIFY(a.ok);
    QCOMPARE(riassunto(a), elenco);
    QCOMPARE(int(a.senzaData.size()), senzaData);
    QCOMPARE(a.illeggibili, 0);
}

void tst_Attestazioni::sharesByPayer()
{
    QTemporaryDir dir;
    const QString path = scriviAnno(dir, {
                                             {"Neri Sara", "01/06/2014", "Neri Paolo", "60,00", kCorso, kCarta},
                                             {"Neri Sara", "01/06/2014", "Bruni Elisa", "100,00", kCorso, kBonifico},
                                             {"Neri Sara", "01/06/2014", "neri  paolo", "50,00", kCorso, kContanti},
                                             {"Neri Sara", "01/06/2014", "Bruni Elisa", "25,00", kQuota, kBonifico},
                                         });
    QVERIFY(!path.isEmpty());
    const Attestazioni a = Attestazioni::leggi(path, 2026);
    // The four receipts make a single practitioner with two payers, and the payer written first is
    // expected first, though the other name sorts earlier.
    QCOMPARE(a.praticanti.size(), size_t(1));
    const PraticanteAttestato& p = a.praticanti.front();
    QCOMPARE(p.pagatori.size(), size_t(2));
    QCOMPARE(p.pagatori[0].nome(), QStringLiteral("Neri Paolo"));
    // The first payer gave 60,00 by card and 50,00 in cash, 11000 cents, of which only the 6000 by
    // card count; the second gave 100,00 by transfer and a 25,00 fee, 12500, of which 10000 count;
    // together 16000.
    QCOMPARE(p.pagatori[0].versato, 11000);
    QCOMPARE(p.pagatori[0].detraibile, 6000);
    QCOMPARE(p.pagatori[1].nome(), QStringLiteral("Bruni Elisa"));
    QCOMPARE(p.pagatori[1].versato, 12500);
    QCOMPARE(p.pagatori[1].detraibile, 10000);
    QCOMPARE(p.detraibile, 16000);
    // ricevute keeps archive order, so index 2 is the cash receipt and index 3 the fee.
    QCOMPARE(p.ricevute[2].motivo, MotivoDetrazione::Contanti);
    QCOMPARE(testoMotivo(p.ricevute[3].motivo), kAttNonContaQuota);
}

void tst_Attestazioni::centsAsTheProgramWritesThem()
{
    // Amounts are in cents, written with a decimal comma and always two decimals.
    QCOMPARE(formattaCentesimi(0), QStringLiteral("0,00"));
    QCOMPARE(formattaCentesimi(5), QStringLiteral("0,05"));
    QCOMPARE(formattaCentesimi(123450), QStringLiteral("1234,50"));
    // The minus sign stays when the units are zero.
    QCOMPARE(formattaCentesimi(-5), QStringLiteral("-0,05"));
    // The lowest qint64 has no positive counterpart in qint64, so this checks that
    // -9223372036854775808 cents is written without overflow.
    QCOMPARE(formattaCentesimi(std::numeric_limits<qint64>::min()), QStringLiteral("-92233720368547758,08"));
}

// The list's rows are written byte by byte: a long name and the payers cut at their columns, and
// amounts wider than theirs written whole.
void tst_Attestazioni::rowsInTheirColumns()
{
    QTemporaryDir dir;
    const QString path = scriviAnno(
        dir, {
                 {"Bellavista Lombardi Francesca Maria", "01/01/2014", "Neri Paolo", "10,00", kCorso, kBonifico},
                 {"Bellavista Lombardi Francesca Maria", "01/01/2014", "Bruni Elisa", "20,00", kCorso, kCarta},
                 {"Bellavista Lombardi Francesca Maria", "01/01/2014", "Terzo Pagatore", "30,00", kCorso, kBonifico},
                 {"Neri Sara", "01/06/2014", "Neri Paolo", "99999999,99", kCorso, kBonifico},
                 {"Neri Sara", "01/06/2014", "Neri Paolo", "99999999,99", kCorso, kContanti},
             });
    QVERIFY(!path.isEmpty());
    const RowTable rows = Attestazioni::leggi(path, 2026).righe();
    // The name is cut to 26 letters plus a blank, the 27 columns bigYearInOrder also checks; the
    // payers' column keeps the first two and drops the third; two receipts of 99999999,99 make
    // 199999999,98, written whole though wider than its column, and the cash one leaves
    // 99999999,99 deductible.
    QCOMPARE(rows.toStringList(),
             QStringList({QStringLiteral("Bellavista Lombardi France 01/01/2014 Neri Paolo, Bruni Elisa,    3 "
                                         "     60,00      60,00"),
                          QStringLiteral("Neri Sara                  01/06/2014 Neri Paolo                  2 "
                                         "199999999,98 99999999,99")}));
    // Every row has as many cells as there are column titles.
    QCOMPARE(rows.at(0).size(), Attestazioni::titoliRighe().size());
}

// A big year is sorted, and its rows written, in two halves at once: the same practitioner's
// receipts, scattered over the whole archive, still make one group, in archive order, the groups
// are in order, and so are their rows.
void tst_Attestazioni::bigYearInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2026.ric"));
    // 40000 receipts over 10000 names, each name with two dates of birth, give 20000 practitioners
    // with two receipts each.
    constexpr int kRicevute = 40000;
    constexpr int kNomi = 10000;
    QByteArray all;
    TSchedaRicevuta ric = test::sampleReceipt(QStringLiteral("Padre"));
    for (int k = 0; k < kRicevute; ++k) {
        // 7919 and 37 share no factor with 10000, so within each run of 10000 receipts k * 7919 %
        // 10000 takes every value once and n * 37 % 10000 renames them, scattering each name over
        // the archive.
        const int n = (k * 7919) % kNomi; // every name in turn, in no order
        // Five zero-padded digits make text order the same as number order.
        ric.Praticante = QStringLiteral("Nome %1").arg(n * 37 % kNomi, 5, 10, QLatin1Char('0'));
        // Receipts 0 to 9999 and 20000 to 29999 get 2014, the others 2015, so each name has one
        // receipt per date in each half of the archive.
        ric.DataNasc = k / kNomi % 2 ? QStringLiteral("01/02/2015") : QStringLiteral("01/02/2014");
        // The records are laid end to end straight into the file with encodeRecord, with no
        // payment records and without OpenReceiptArchive.
        all += encodeRecord(ric);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(all) == all.size());
    file.close();

    const Attestazioni a = Attestazioni::leggi(path, 2026);
    QVERIFY(a.ok);
    QCOMPARE(int(a.praticanti.size()), 2 * kNomi);
    const RowTable rows = a.righe();
    QCOMPARE(rows.size(), qsizetype(a.praticanti.size()));
    for (size_t i = 0; i < a.praticanti.size(); ++i) {
        const PraticanteAttestato& p = a.praticanti[i];
        // Each row starts with the name padded to 27 columns, followed at once by the date.
        QVERIFY(rows.at(qsizetype(i)).startsWith(p.nome().leftJustified(27) + p.nascita.toString(u"dd/MM/yyyy")));
        QCOMPARE(int(p.ricevute.size()), kRicevute / kNomi / 2);
        // A practitioner's two receipts keep archive order by key.
        QVERIFY(std::is_sorted(p.ricevute.begin(), p.ricevute.end(),
                               [](const RicevutaAttestata& x, const RicevutaAttestata& y) { return x.k < y.k; }));
        if (i > 0) {
            const PraticanteAttestato& prima = a.praticanti[i - 1];
            // Neighbours must rise strictly by name, then by date, so no practitioner is listed
            // twice.
            QVERIFY(std::pair(prima.nome(), prima.nascita) < std::pair(p.nome(), p.nascita));
        }
    }
}

void tst_Attestazioni::splitAddsUpToTheCent_data()
{
    // cents is the amount, quote the percentages and importi the expected shares in cents, which
    // in every row add back up to cents: 8001 + 8000 = 16001, and of a single cent split 33/67 the
    // first person gets 0 and the second the cent.
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QList<int>>("quote");
    QTest::addColumn<QList<qint64>>("importi");

    QTest::newRow("half of an odd amount") << qint64(16001) << QList<int>{50, 50} << QList<qint64>{8001, 8000};
    QTest::newRow("70 / 30") << qint64(21000) << QList<int>{70, 30} << QList<qint64>{14700, 6300};
    QTest::newRow("33 / 67 of a cent's worth") << qint64(1) << QList<int>{33, 67} << QList<qint64>{0, 1};
    QTest::newRow("one person") << qint64(12345) << QList<int>{100} << QList<qint64>{12345};
}

void tst_Attestazioni::splitAddsUpToTheCent()
{
    QFETCH(qint64, cents);
    QFETCH(QList<int>, quote);
    QFETCH(QList<qint64>, importi);
    Ripartizione r;
    // Every person gets the same name and code; only the share differs.
    for (int q : quote)
        r.persone.append({QStringLiteral("Persona"), QStringLiteral("RSSMRA80A01H501U"), q});
    QCOMPARE(r.importi(cents), importi);
}

void tst_Attestazioni::splitIsKeptForTheYear()
{
    QTemporaryDir dir;
    // The practitioner is identified by the archive's raw name bytes, here with brackets, together
    // with the date of birth.
    const QByteArray nome("Gialli [Tommaso]");
    PraticanteAttestato p;
    p.nomeArchivio = nome;
    p.nascita = QDate(2015, 2, 3);
    PraticanteAttestato altro = p;
    // altro differs from p only by the date of birth.
    altro.nascita = QDate(2016, 2, 3);

    Ripartizione r;
    r.persone = {{QStringLiteral("Gialli Marco"), QStringLiteral("GLLMRC80A01H501X"), 60},
                 {QStringLiteral("Rosa Anna"), QStringLiteral("RSONNA82B41H501Y"), 40}};
    // The split written for p in 2026 reads back equal, while the other date and the year 2025
    // find none.
    QVERIFY(Ripartizione::scrivi(dir.path(), 2026, p, r));
    QCOMPARE(Ripartizione::leggi(dir.path(), 2026, p), r);
    QVERIFY(Ripartizione::leggi(dir.path(), 2026, altro).vuota());
    QVERIFY(Ripartizione::leggi(dir.path(), 2025, p).vuota());

    // An empty split removes it; a file whose shares do not add up is not printed as a split.
    QVERIFY(Ripartizione::scrivi(dir.path(), 2026, p, Ripartizione()));
    QVERIFY(Ripartizione::leggi(dir.path(), 2026, p).vuota());
    // 60 + 30 = 90 is not 100: the write still succeeds, but reading gives an empty split.
    r.persone[1].quota = 30;
    QVERIFY(Ripartizione::scrivi(dir.path(), 2026, p, r));
    QVERIFY(Ripartizione::leggi(dir.path(), 2026, p).vuota());
}

QTEST_GUILESS_MAIN(tst_Attestazioni)
#include "tst_Attestazioni.moc"
