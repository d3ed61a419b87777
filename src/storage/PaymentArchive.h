#pragma once

#include "storage/TSchedaPagamento.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace tavorel {

class RecordFile;

// The payments beside a year's receipt archive: "yyyy.pag" next to "yyyy.ric", one record of
// TSchedaPagamento per receipt, in the receipts' order. Written only by the receipt editor's save,
// after the receipt and under the receipt archive's append lock.
class PaymentArchive {
public:
    // folder/yyyy.pag for folder/yyyy.ric.
    static QString percorso(const QString& receiptArchive);

    enum class Esito {
        Letto,        // the record of the receipt, as saved
        Assente,      // no record for it (no file, or a shorter one): blank
        Danneggiato,  // a record that is not whole: blank, and the user is told
        NonLeggibile, // the file exists but cannot be read: blank
    };
    // The payment of receipt k (1-based). Anything but Letto leaves `out` blank.
    static Esito leggi(const QString& receiptArchive, qint64 k, TSchedaPagamento& out);

    // Writes the payment of receipt k, first padding the file with blank records up to it. A blank
    // payment is not written where there is no file yet: a club that never states a payment has no
    // side file. False on a failed write; `diskFull` then tells whether the disk was full. A write
    // that fails part-way leaves the file as it was, blank records written before it included.
    static bool scrivi(const QString& receiptArchive, qint64 k, const TSchedaPagamento& payment,
                       bool* diskFull = nullptr);

    // The stored records of the first `receipts` receipts at once, for the scans that go through a
    // whole year (129 bytes a receipt); empty when there is no file or it cannot be read.
    static QByteArray tutti(const QString& receiptArchive, qint64 receipts);
    // Record k of what tutti() returned, blank when it is not there or not whole.
    static TSchedaPagamento di(const QByteArray& all, qint64 k);
};

// The payments of one run of receipts at a time, for a scan of a whole year on several threads:
// the file is opened once, and each run reads only its own records into a buffer of its own, so a
// year of a hundred thousand receipts never holds its 13 MB of payments at once.
class PaymentRuns {
public:
    // False when there is no file or it cannot be read: every payment then reads as blank.
    bool open(const QString& receiptArchive);
    // The stored records of receipts first to first + count - 1 (from 1), read into `buffer`: fewer
    // at the end of the file, none when it is not open or the read fails. May be called from several
    // threads at once, each with its own buffer.
    QByteArrayView read(qint64 first, qint64 count, QByteArray& buffer) const;

private:
    mutable QFile file_;
    int fd_ = -1;
};

} // namespace tavorel
