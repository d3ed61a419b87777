/*
 * Reads and writes the payment side file of a receipt archive, which holds one fixed-size record
 * per receipt, with receipt k at byte (k-1)*kSize. leggi seeks a QFile for one record. scrivi goes
 * through RecordFile under its append lock, pads with blank records, and cuts the file back on
 * failure. Whole-year scans either read everything with tutti and pick records with di, or read
 * one run at a time through PaymentRuns.
 */
#include "storage/PaymentArchive.h"

#include "storage/RecordFile.h"
#include "storage/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace tavorel {

namespace {

constexpr int kSize = TSchedaPagamento::RecordSize;

// Only a regular file is read: a pipe or a device in its place would block or never end.
bool leggibile(const QString& path, bool& exists)
{
    const QFileInfo info(path);
    // A dangling symlink still counts as existing, so leggi reports it as NonLeggibile rather than
    // Assente.
    exists = info.exists() || info.isSymLink();
    return exists && info.isFile();
}

} // namespace

QString PaymentArchive::percorso(const QString& receiptArchive)
{
    QString path = receiptArchive;
    // The suffix test ignores case, so "2023.RIC" becomes "2023.pag", and a name without ".ric"
    // just gains ".pag".
    if (path.endsWith(QStringLiteral(".ric"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QStringLiteral(".pag");
}

PaymentArchive::Esito PaymentArchive::leggi(const QString& receiptArchive, qint64 k, TSchedaPagamento& out)
{
    out = {};
    bool exists = false;
    const QString path = percorso(receiptArchive);
    if (!leggibile(path, exists))
        return exists ? Esito::NonLeggibile : Esito::Assente;
    QFile file;
    if (!openRegularForReading(path, file))
        return Esito::NonLeggibile;
    // A file that ends at or before byte (k-1)*kSize has no byte of record k. A file that ends
    // inside the record gets a short read, which recordIsWhole then rejects.
    if (k < 1 || file.size() <= (k - 1) * kSize)
        return Esito::Assente;
    if (!file.seek((k - 1) * kSize))
        return Esito::NonLeggibile;
    const QByteArray bytes = file.read(kSize);
    if (!recordIsWhole<TSchedaPagamento>(bytes))
        return Esito::Danneggiato;
    out = decodeRecord<TSchedaPagamento>(bytes);
    return Esito::Letto;
}

bool PaymentArchive::scrivi(const QString& receiptArchive, qint64 k, const TSchedaPagamento& payment, bool* diskFull)
{
    if (diskFull)
        *diskFull = false;
    if (k < 1)
        return false;
    const QString path = percorso(receiptArchive);
    bool exists = false;
    const bool regular = leggibile(path, exists);
    // With no file and a blank payment there is nothing to record, so the call succeeds without
    // creating the file.
    if (!exists && payment.vuoto())
        return true;
    if (exists && !regular)
        return false;
    RecordFile file;
    if (!file.open(path, kSize) || !file.lock())
        return false;
    bool ok = true;
    // oldSize counts a trailing partial record too, so cutBack restores the exact earlier length.
    const qint64 oldSize = file.count() * kSize + file.tailBytes();
    const QByteArray blank = encodeRecord(TSchedaPagamento{});
    // For example, writing k=5 into a file of two records first appends blanks as records 3 and 4.
    while (ok && file.count() < k - 1)
        ok = file.append(blank) > 0;
    if (ok)
        ok = file.count() >= k ? file.overwrite(k, encodeRecord(payment)) : file.append(encodeRecord(payment)) == k;
    if (!ok) {
        if (diskFull)
            *diskFull = file.diskFull();
        // The blank records written before the failure go too: the file is as it was.
        file.cutBack(oldSize);
    }
    file.unlock();
    return ok;
}

QByteArray PaymentArchive::tutti(const QString& receiptArchive, qint64 receipts)
{
    bool exists = false;
    const QString path = percorso(receiptArchive);
    if (!leggibile(path, exists))
        return {};
    QFile file;
    if (!openRegularForReading(path, file))
        return {};
    // Near the end of the file the read may return fewer bytes, and di returns blank records for
    // those.
    return receipts > 0 ? file.read(receipts * kSize) : QByteArray();
}

TSchedaPagamento PaymentArchive::di(const QByteArray& all, qint64 k)
{
    if (k < 1 || all.size() < k * kSize)
        return {};
    const QByteArrayView bytes = QByteArrayView(all).sliced((k - 1) * kSize, kSize);
    if (!recordIsWhole<TSchedaPagamento>(bytes))
        return {};
    return decodeRecord<TSchedaPagamento>(bytes.toByteArray());
}

bool PaymentRuns::open(const QString& receiptArchive)
{
    bool exists = false;
    const QString path = PaymentArchive::percorso(receiptArchive);
    if (!leggibile(path, exists) || !openRegularForReading(path, file_))
        return false;
    // Concurrent read calls share this descriptor through readFileAt.
    fd_ = file_.handle();
    return true;
}

QByteArrayView PaymentRuns::read(qint64 first, qint64 count, QByteArray& buffer) const
{
    if (!file_.isOpen() || first < 1 || count < 1)
        return {};
    buffer.resize(count * kSize);
    QString error;
    const qint64 got = readFileAt(file_, fd_, (first - 1) * kSize, buffer.data(), buffer.size(), error);
    // A trailing partial record is dropped: with got=300 and kSize=129, only 258 bytes (two
    // records) are returned.
    return got > 0 ? QByteArrayView(buffer.constData(), got - got % kSize) : QByteArrayView();
}

} // namespace tavorel
