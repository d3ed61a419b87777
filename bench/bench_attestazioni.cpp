// Figures for the yearly statements on a big year: building the list of practitioners beside one
// plain read of the archive and of the payments beside it (page-cached), with the ratio of the two;
// and one statement page laid out and painted to a PDF.
//   bench_attestazioni FOLDER/2031.ric [RUNS]   (default 5 runs; the best of them is reported)
// The generator writes no payments: when FOLDER/2031.pag is missing, one is written first, every
// receipt paid by one of the ways in turn (a third in cash, a few with no way stated).
//
// The list is timed twice. First in memory the process already holds, as the raw read's buffer is:
// that is the figure set beside the raw read. Then in memory fresh from the system, every page of
// it handed over on first touch, with the count of those pages: on a virtual machine each can cost
// ten microseconds or more, which is then most of the time (where malloc can be told to keep and
// to give back memory, that is, with glibc).
#include "printing/ReportLayout.h"
#include "printing/ReportPainter.h"
#include "receipts/Attestazioni.h"
#include "receipts/StatementTemplate.h"
#include "rules/ReceiptFiscal.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

using namespace tavorel;

namespace {

double best(int runs, const std::function<void()>& work)
{
    double fastest = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
    }
    return fastest;
}

qint64 rawRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 bytes = 0;
    for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;)
        bytes += n;
    return bytes;
}

bool writePayments(const QString& archive)
{
    const qint64 receipts = QFileInfo(archive).size() / TSchedaRicevuta::RecordSize;
    const QStringList ways = pagamenti(); // a blank entry first
    const QStringList reasons = causali();
    QByteArray all;
    all.reserve(receipts * TSchedaPagamento::RecordSize);
    for (qint64 k = 1; k <= receipts; ++k) {
        TSchedaPagamento p;
        p.Causale = reasons.value(int(1 + k % (reasons.size() - 1)));
        p.Pagamento = ways.value(int(k % ways.size()));
        all += encodeRecord(p);
    }
    QFile f(PaymentArchive::percorso(archive));
    return f.open(QIODevice::WriteOnly) && f.write(all) == all.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: bench_attestazioni ARCHIVE.ric [RUNS]\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    if (!QFileInfo::exists(path)) {
        out << "no archive at " << path << "\n";
        return 2;
    }
    const int year = QFileInfo(path).baseName().toInt();
    if (!QFileInfo::exists(PaymentArchive::percorso(path)) && !writePayments(path)) {
        out << "cannot write the payments beside " << path << "\n";
        return 2;
    }

    qint64 bytes = 0;
    const double raw = best(runs, [&] { bytes = rawRead(path) + rawRead(PaymentArchive::percorso(path)); });
    out << "raw read of the archive and its payments (" << bytes / 1000000 << " MB): " << raw << " ms\n";

    // Each run builds from nothing: the previous run's list is let go before the clock starts.
    Attestazioni a;
    RowTable rows;
    struct Figure {
        double list = std::numeric_limits<double>::max();
        double read = list;
        double written = list;
        long pages = 0;
    };
    const auto measure = [&](bool freshMemory) {
        Figure f;
        for (int i = 0; i < runs; ++i) {
            a = Attestazioni();
            rows = RowTable();
#if defined(__GLIBC__)
            if (freshMemory)
                malloc_trim(0);
            rusage before{};
            getrusage(RUSAGE_SELF, &before);
#endif
            QElapsedTimer t;
            t.start();
            a = Attestazioni::leggi(path, year);
            const double r = t.nsecsElapsed() / 1e6;
            rows = a.righe();
            const double all = t.nsecsElapsed() / 1e6;
#if defined(__GLIBC__)
            rusage after{};
            getrusage(RUSAGE_SELF, &after);
            f.pages = after.ru_minflt - before.ru_minflt;
#endif
            f.read = std::min(f.read, r);
            f.written = std::min(f.written, all - r);
            f.list = std::min(f.list, all);
        }
        return f;
    };
#if defined(__GLIBC__)
    // Freed memory stays with the process until malloc_trim gives it back.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    measure(false); // once, so that the process holds the memory of a list
    const Figure held = measure(false);
    qint64 receipts = 0;
    for (const PraticanteAttestato& p : a.praticanti)
        receipts += qint64(p.ricevute.size());
    out << "list of practitioners and its rows (" << a.praticanti.size() << " practitioners, " << receipts
        << " receipts, " << a.senzaData.size() << " with no date of birth): " << held.list << " ms, " << held.list / raw
        << "x the raw read (at best " << held.read << " ms read and grouped, " << held.written << " ms rows written)\n";
#if defined(__GLIBC__)
    const Figure fresh = measure(true);
    out << "the same in memory fresh from the system: " << fresh.list << " ms, " << fresh.list / raw << "x ("
        << fresh.pages << " pages handed over in the last run)\n";
#endif
    if (a.praticanti.empty())
        return 0;

    // The practitioner with the most receipts that still fit on one page.
    PraticanteAttestato* one = &a.praticanti.front();
    for (PraticanteAttestato& p : a.praticanti)
        if (StatementTemplate::pagine({&p, {}}) == 1 && p.ricevute.size() > one->ricevute.size())
            one = &p;
    if (!Attestazioni::completa(path, {one}))
        return 1;
    const QStringList payee{QStringLiteral("A.S.D. Prova"), QStringLiteral("Via Roma 1"), QStringLiteral("00100 Roma"),
                            QString()};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    const QDateTime now = QDateTime::currentDateTime();
    const double page = best(runs, [&] {
        const Report report =
            StatementTemplate::create(year, payee, DatiFiscali::predefiniti(), {{one, {}}}, now.date());
        exportPdf(report, pdf, now);
    });
    out << "one statement page (" << one->ricevute.size() << " receipts) laid out and painted to PDF: " << page
        << " ms\n";
    return 0;
}
