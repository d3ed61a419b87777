/*
 * Tests the side file of payments that sits next to a receipts file. The file holds one fixed-size
 * record per receipt number, counted from 1. PaymentArchive::percorso gives the side file's path
 * from the receipts path. leggi reads one record and returns an Esito. scrivi writes one record,
 * padding any gap with blank records. tutti reads the whole year and di picks one record out of
 * it. PaymentRuns opens the file once and reads ranges of receipts. Each test works in its own
 * QTemporaryDir, so no side file outlives a test or is shared between tests.
 */
#include "storage/PaymentArchive.h"
#include "storage/RecordLayout.h"
#include "support/FaultInjector.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tavorel;
using tavorel::test::FaultInjector;

namespace {

// Every record has this size, so record k starts at (k - 1) * kSize; for example receipt 3 starts
// at 2 * kSize.
constexpr int kSize = TSchedaPagamento::RecordSize;

// Builds a payment that differs from the others only in RifPag, so each check needs to look at
// that one field.
TSchedaPagamento bonifico(const QString& rif)
{
    return {QStringLiteral("Corso o attività sportiva"), QStringLiteral("Bonifico bancario o postale"),
            QStringLiteral("01/03/2026"), rif};
}

// Returns an empty array when the file can't be opened, so a missing file and an empty file
// compare alike; the "no side file" row relies on this.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only if every byte reached the file.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class tst_PaymentArchive : public QObject {
    Q_OBJECT
private slots:
    void path();
    void reads_data();
    void reads();
    void writesPaddingUpToTheReceipt();
    void blankPaymentMakesNoFile();
    void fullDiskLeavesTheFileAsItWas();
    void pipeIsNeverOpened();
    void wholeYearAtOnceOrRunByRun();
};

void tst_PaymentArchive::path()
{
    // The extension is matched without regard to case and is always written as lowercase ".pag".
    QCOMPARE(PaymentArchive::percorso(QStringLiteral("/club/2026.ric")), QStringLiteral("/club/2026.pag"));
    QCOMPARE(PaymentArchive::percorso(QStringLiteral("/club/2026.RIC")), QStringLiteral("/club/2026.pag"));
}

// What a receipt shows from side files written by hand: missing, shorter, damaged, whole.
void tst_PaymentArchive::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("esito");
    QTest::addColumn<QString>("rif");

    QByteArray damaged = encodeRecord(bonifico(QStringLiteral("B")));
    damaged[0] = char(200); // a length past its field
    const QByteArray two = encodeRecord(bonifico(QStringLiteral("A"))) + encodeRecord(bonifico(QStringLiteral("B")));
    using E = PaymentArchive::Esito;
    // Columns: the side file's bytes, whether to create it, the receipt number k asked for, the
    // Esito expected, and the RifPag expected in the record read back.
    QTest::newRow("no side file") << QByteArray() << false << 1 << int(E::Assente) << QString();
    QTest::newRow("second of two") << two << true << 2 << int(E::Letto) << QStringLiteral("B");
    // With two whole records, k = 3 starts exactly at the end of the file: this counts as absent,
    // not damaged.
    QTest::newRow("past the end") << two << true << 3 << int(E::Assente) << QString();
    // Two whole records plus 40 bytes: record 3 starts but is cut short, so the result is
    // Danneggiato and not Assente.
    QTest::newRow("half a record at the end") << two + two.left(40) << true << 3 << int(E::Danneggiato) << QString();
    QTest::newRow("damaged record") << encodeRecord(bonifico(QStringLiteral("A"))) + damaged << true << 2
                                    << int(E::Danneggiato) << QString();
    // Damage in record 2 does not stop record 1 from being read.
    QTest::newRow("the record before a damaged one")
        << encodeRecord(bonifico(QStringLiteral("A"))) + damaged << true << 1 << int(E::Letto) << QStringLiteral("A");
}

void tst_PaymentArchive::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, exists);
    QFETCH(int, k);
    QFETCH(QString, rif);
    QTemporaryDir dir;
    const QString ric = dir.filePath(QStringLiteral("2026.ric"));
    if (exists)
        QVERIFY(writeBytes(PaymentArchive::percorso(ric), file));
    // Starts with a filled-in payment, so the checks below prove that leggi clears it whenever
    // nothing is read.
    TSchedaPagamento read = bonifico(QStringLiteral("left over"));
    // QTEST compares the result with the current row's "esito" column.
    QTEST(int(PaymentArchive::leggi(ric, k, read)), "esito");
    QCOMPARE(read.RifPag, rif);
    if (rif.isEmpty())
        QVERIFY(read.vuoto());
    QCOMPARE(bytesOf(PaymentArchive::percorso(ric)), file); // reading writes nothing
}

void tst_PaymentArchive::writesPaddingUpToTheReceipt()
{
    QTemporaryDir dir;
    const QString ric = dir.filePath(QStringLiteral("2026.ric"));
    const QString pag = PaymentArchive::percorso(ric);
    // Receipt 3 first: records 1 and 2 (older receipts) are written blank.
    QVERIFY(PaymentArchive::scrivi(ric, 3, bonifico(QStringLiteral("C"))));
    // Writing receipt 3 into an empty folder gives exactly three records: two blank ones and then
    // the payment.
    QCOMPARE(bytesOf(pag).size(), 3 * kSize);
    QCOMPARE(bytesOf(pag).left(2 * kSize), QByteArray(2 * kSize, '\0'));
    // Receipt 1 saved later goes in place; receipt 3 is untouched.
    QVERIFY(PaymentArchive::scrivi(ric, 1, bonifico(QStringLiteral("A"))));
    TSchedaPagamento read;
    QCOMPARE(PaymentArchive::leggi(ric, 1, read), PaymentArchive::Esito::Letto);
    QCOMPARE(read, bonifico(QStringLiteral("A")));
    QCOMPARE(PaymentArchive::leggi(ric, 3, read), PaymentArchive::Esito::Letto);
    QCOMPARE(read, bonifico(QStringLiteral("C")));
    // A half record left by a kill is written over by the next record.
    QFile f(pag);
    // Appends 50 stray bytes after record 3, as a write cut short would leave.
    QVERIFY(f.open(QIODevice::Append));
    f.write(QByteArray(50, 'x'));
    f.close();
    QVERIFY(PaymentArchive::scrivi(ric, 4, bonifico(QStringLiteral("D"))));
    // Record 4 starts at 3 * kSize, where the stray bytes were, so the file ends up exactly four
    // records long.
    QCOMPARE(bytesOf(pag).size(), 4 * kSize);
    QCOMPARE(PaymentArchive::leggi(ric, 4, read), PaymentArchive::Esito::Letto);
    QCOMPARE(read.RifPag, QStringLiteral("D"));
    // A blank payment over an existing record blanks it (the receipt's payment was cleared).
    QVERIFY(PaymentArchive::scrivi(ric, 3, {}));
    QCOMPARE(PaymentArchive::leggi(ric, 3, read), PaymentArchive::Esito::Letto);
    QVERIFY(read.vuoto());
}

void tst_PaymentArchive::blankPaymentMakesNoFile()
{
    QTemporaryDir dir;
    const QString ric = dir.filePath(QStringLiteral("2026.ric"));
    // Writing a blank record for receipt 5 when no side file exists succeeds and creates no file
    // at all.
    QVERIFY(PaymentArchive::scrivi(ric, 5, {}));
    QVERIFY(!QFile::exists(PaymentArchive::percorso(ric)));
}

void tst_PaymentArchive::fullDiskLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    const QString ric = dir.filePath(QStringLiteral("2026.ric"));
    QVERIFY(PaymentArchive::scrivi(ric, 1, bonifico(QStringLiteral("A"))));
    const QByteArray before = bytesOf(PaymentArchive::percorso(ric));
    // Fails the first, second and then third write in turn. The loop stops as soon as the fault
    // doesn't fire, because scrivi made fewer writes than failAt. Writing receipt 4 after receipt
    // 1 also writes blank records 2 and 3, so there are several writes to fail.
    for (int failAt = 1; failAt <= 3; ++failAt) {
        bool full = false;
        bool ok = true;
        {
            FaultInjector fault(dir.path(), failAt, ENOSPC, FaultInjector::Write);
            // full is the out flag that says the failure was a full disk (ENOSPC).
            ok = PaymentArchive::scrivi(ric, 4, bonifico(QStringLiteral("D")), &full);
            if (!fault.fired())
                break;
        }
        QVERIFY(!ok);
        QVERIFY(full);
        // The blank records written before the failure go too: the file is as it was.
        QCOMPARE(bytesOf(PaymentArchive::percorso(ric)), before);
    }
}

void tst_PaymentArchive::pipeIsNeverOpened()
{
    QTemporaryDir dir;
    const QString ric = dir.filePath(QStringLiteral("2026.ric"));
    // A FIFO sits where the side file goes. Opening a FIFO for reading with no writer blocks, so
    // any call that opened it would hang the test instead of failing it.
    QCOMPARE(mkfifo(QFile::encodeName(PaymentArchive::percorso(ric)).constData(), 0600), 0);
    TSchedaPagamento read;
    QCOMPARE(PaymentArchive::leggi(ric, 1, read), PaymentArchive::Esito::NonLeggibile);
    QVERIFY(!PaymentArchive::scrivi(ric, 1, bonifico(QStringLiteral("A"))));
    // tutti returns nothing rather than reading from the pipe.
    QVERIFY(PaymentArchive::tutti(ric, 10).isEmpty());
    PaymentRuns runs;
    QVERIFY(!runs.open(ric));
    QByteArray buffer;
    QVERIFY(runs.read(1, 10, buffer).isEmpty());
}

void tst_PaymentArchive::wholeYearAtOnceOrRunByRun()
{
    QTemporaryDir dir;
    const QString ric = dir.filePath(QStringLiteral("2026.ric"));
    // Writing only receipt 2 makes a two-record file whose first record is blank.
    QVERIFY(PaymentArchive::scrivi(ric, 2, bonifico(QStringLiteral("B"))));
    // Asking for 5 receipts returns only the records the file holds: 2 * kSize bytes.
    const QByteArray all = PaymentArchive::tutti(ric, 5);
    QCOMPARE(all.size(), 2 * kSize);
    QVERIFY(PaymentArchive::di(all, 1).vuoto());
    QCOMPARE(PaymentArchive::di(all, 2).RifPag, QStringLiteral("B"));
    // di returns a blank payment for a receipt past the end of the array.
    QVERIFY(PaymentArchive::di(all, 3).vuoto());
    // Only as many records as the receipts are read.
    QCOMPARE(PaymentArchive::tutti(ric, 1).size(), kSize);

    // A run at a time: its own records, fewer where the file ends, none past it or with no file.
    QVERIFY(PaymentArchive::scrivi(ric, 3, bonifico(QStringLiteral("C"))));
    PaymentRuns runs;
    QVERIFY(runs.open(ric));
    QByteArray buffer;
    // Receipts 2 to 5 from a three-record file: only records 2 and 3 are returned.
    const QByteArrayView run = runs.read(2, 5, buffer);
    QCOMPARE(run.size(), 2 * kSize);
    QCOMPARE(decodeRecord<TSchedaPagamento>(run.first(kSize).toByteArray()).RifPag, QStringLiteral("B"));
    QCOMPARE(decodeRecord<TSchedaPagamento>(run.sliced(kSize).toByteArray()).RifPag, QStringLiteral("C"));
    // A range that starts past the file's last record returns an empty view.
    QVERIFY(runs.read(4, 5, buffer).isEmpty());
    PaymentRuns none;
    // No 2025 side file exists, so open fails and every read after it is empty.
    QVERIFY(!none.open(dir.filePath(QStringLiteral("2025.ric"))));
    QVERIFY(none.read(1, 5, buffer).isEmpty());
}

QTEST_GUILESS_MAIN(tst_PaymentArchive)
#include "tst_PaymentArchive.moc"
