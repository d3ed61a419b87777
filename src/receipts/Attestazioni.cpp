#include "receipts/Attestazioni.h"

#include "rules/ReceiptFiscal.h"
#include "rules/RecordSearch.h"
#include "rules/TextRules.h"
#include "storage/Archives.h"
#include "storage/Cp1252.h"
#include "storage/IniFile.h"
#include "storage/Messages.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordFile.h"
#include "storage/Trim.h"

#include <QDir>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>

namespace tavorel {

namespace {

using R = TSchedaRicevuta;
using P = TSchedaPagamento;

constexpr StoredField kPraticante = storedFieldOf<R>(&R::Praticante);
constexpr StoredField kDataNasc = storedFieldOf<R>(&R::DataNasc);
constexpr StoredField kPagatore = storedFieldOf<R>(&R::Pagatore);
constexpr StoredField kCodFisc = storedFieldOf<R>(&R::CodFisc);
constexpr StoredField kImporto = storedFieldOf<R>(&R::Importo);
constexpr StoredField kCents = storedFieldOf<R>(&R::Cents);
constexpr StoredField kCausale = storedFieldOf<P>(&P::Causale);
constexpr StoredField kPagamento = storedFieldOf<P>(&P::Pagamento);

bool soloCifre(const QString& text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The amount in cents from the stored whole euros and cents; false when they are not digits.
bool centesimi(QByteArrayView importo, QByteArrayView cents, qint64& out)
{
    if (importo.isEmpty() || importo.size() > 8 || cents.size() > 2)
        return false;
    qint64 euro = 0;
    for (char c : importo) {
        if (c < '0' || c > '9')
            return false;
        euro = euro * 10 + (c - '0');
    }
    qint64 c100 = 0;
    for (char c : cents) {
        if (c < '0' || c > '9')
            return false;
        c100 = c100 * 10 + (c - '0');
    }
    out = euro * 100 + c100;
    return true;
}

// Windows-1252 bytes with blanks and control characters folded: none at the ends, one blank for each
// run inside; a to z as A to Z when `maiuscole`. Appended to `out` (a QByteArray or a QVarLengthArray).
template <typename Out>
void piega(QByteArrayView text, Out& out, bool maiuscole)
{
    bool blank = false;
    bool started = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0xA0) {
            blank = true;
            continue;
        }
        if (blank && started)
            out.push_back(' ');
        blank = false;
        started = true;
        out.push_back(maiuscole && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : ch);
    }
}

// Two receipts paid by the same person: the payer's name and fiscal code alike once folded.
bool stessoPagatore(QByteArrayView nomeA, QByteArrayView codFiscA, QByteArrayView nomeB, QByteArrayView codFiscB)
{
    QVarLengthArray<char, 128> a, b;
    piega(nomeA, a, true);
    a.push_back('|');
    piega(codFiscA, a, true);
    piega(nomeB, b, true);
    b.push_back('|');
    piega(codFiscB, b, true);
    return QByteArrayView(a.constData(), a.size()) == QByteArrayView(b.constData(), b.size());
}

void aggiungiData(const QDate& d, QByteArray& out)
{
    out += '|';
    out += QByteArray::number(d.isValid() ? d.toJulianDay() : 0);
}

// A piece of a run's text store.
struct Pezzo {
    quint32 at = 0;
    quint32 size = 0;
};

// What the scan keeps of a receipt of a practitioner of the age, from its stored bytes.
struct Voce {
    qint64 k = 0;
    qint64 cents = 0;
    qint32 giorno = 0; // the date of birth as a Julian day
    MotivoDetrazione motivo = MotivoDetrazione::Conta;
    // The sort key (the folded name, a zero byte, the date of birth in four bytes), and the name,
    // the payer and their fiscal code as stored.
    Pezzo chiave, nome, pagatore, codFisc;
};

struct Parte {
    QByteArray testi; // the pieces of every Voce of the run, end to end
    std::vector<Voce> voci;
    std::vector<RicevutaAttestata> senzaData;
    qint64 illeggibili = 0;

    QByteArrayView vista(const Pezzo& p) const { return QByteArrayView(testi.constData() + p.at, p.size); }
};

// The Julian days of the dates of birth of those aged 5 to 18 on some day of `anno`: one span, as
// the age only grows with the day and shrinks with the birth.
struct NatiNellEta {
    qint64 primo = 0;
    qint64 ultimo = -1;

    explicit NatiNellEta(int anno)
    {
        const auto conta = [anno](qint64 jd) { return etaNellAnno(QDate::fromJulianDay(jd), anno); };
        const qint64 dentro = QDate(anno - 10, 7, 1).toJulianDay();
        if (!conta(dentro))
            return;
        // The first day that counts lies after `fuori`, which does not.
        qint64 fuori = QDate(anno - 30, 1, 1).toJulianDay();
        qint64 si = dentro;
        while (si - fuori > 1) {
            const qint64 mezzo = fuori + (si - fuori) / 2;
            (conta(mezzo) ? si : fuori) = mezzo;
        }
        primo = si;
        fuori = QDate(anno, 12, 31).toJulianDay();
        si = dentro;
        while (fuori - si > 1) {
            const qint64 mezzo = si + (fuori - si) / 2;
            (conta(mezzo) ? si : fuori) = mezzo;
        }
        ultimo = si;
    }
    bool contiene(qint64 jd) const { return jd >= primo && jd <= ultimo; }
};

QString testo(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    fromCp1252(bytes, out.data());
    return out;
}

// How the payments' reasons and ways, a handful of distinct texts in a year, count: each pair once
// through motivoDetrazione, then by its bytes.
class Motivi {
public:
    MotivoDetrazione di(QByteArrayView causale, QByteArrayView pagamento)
    {
        for (const Noto& n : noti_)
            if (n.causale == causale && n.pagamento == pagamento)
                return n.motivo;
        TSchedaRicevuta ricevuta;
        ricevuta.Importo = QStringLiteral("1");
        TSchedaPagamento p;
        p.Causale = fromCp1252(causale.toByteArray());
        p.Pagamento = fromCp1252(pagamento.toByteArray());
        const MotivoDetrazione m = motivoDetrazione(ricevuta, p);
        noti_.push_back({causale.toByteArray(), pagamento.toByteArray(), m});
        return m;
    }

private:
    struct Noto {
        QByteArray causale;
        QByteArray pagamento;
        MotivoDetrazione motivo;
    };
    std::vector<Noto> noti_;
};

QString sezione(const PraticanteAttestato& p)
{
    QString name = QStringLiteral("Praticante ") + QString::fromLatin1(chiavePraticante(p.nome(), p.nascita));
    name.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return name;
}

// From this many receipts, or practitioners, the list's sort and its rows are each made in two
// halves at once.
constexpr size_t kDueMeta = 16384;

// Asks for the memory at `p` ahead of its use: a hint, and nothing where the compiler has none.
inline void chiedi(const void* p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    Q_UNUSED(p);
#endif
}

// The digits of `value` written backwards from `end`, at least `least` of them; returns the first.
char* cifreDa(quint64 value, char* end, int least = 1)
{
    char* at = end;
    do {
        *--at = char('0' + value % 10);
        value /= 10;
    } while (value > 0 || end - at < least);
    return at;
}

// Cents as the program writes an amount ("1234,50", "-0,05"), written backwards from `end`; returns
// the first byte.
char* importoDa(qint64 cents, char* end)
{
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    char* at = cifreDa(magnitude % 100, end, 2);
    *--at = ',';
    at = cifreDa(magnitude / 100, at);
    if (negative)
        *--at = '-';
    return at;
}

// The bytes from `from` to `end` right-aligned in `width` bytes at `out`; returns the byte after.
char* aDestra(const char* from, const char* end, int width, char* out)
{
    const auto n = int(end - from);
    out = std::fill_n(out, std::max(0, width - n), ' ');
    return std::copy(from, end, out);
}

// `text` cut or padded to `width` bytes, and a blank, at `out`; returns the byte after.
char* colonna(QByteArrayView text, int width, char* out)
{
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    out = std::copy_n(text.data(), n, out);
    return std::fill_n(out, width - n + 1, ' ');
}

} // namespace

const TSchedaRicevuta& RicevutaAttestata::ricevuta() const
{
    static const TSchedaRicevuta vuota;
    return testi ? testi->ricevuta : vuota;
}

const TSchedaPagamento& RicevutaAttestata::pagamento() const
{
    static const TSchedaPagamento vuoto;
    return testi ? testi->pagamento : vuoto;
}

QByteArray chiavePraticante(const QString& nome, const QDate& nascita)
{
    QByteArray out;
    piega(toCp1252(nome), out, true);
    aggiungiData(nascita, out);
    return out;
}

bool etaNellAnno(const QDate& nascita, int anno)
{
    // The age only grows: 5 to 18 on some day of the year means on its last day or on its first.
    return etaDetrazioneSport(nascita, QDate(anno, 12, 31)) || etaDetrazioneSport(nascita, QDate(anno, 1, 1));
}

MotivoDetrazione motivoDetrazione(const TSchedaRicevuta& ricevuta, const TSchedaPagamento& pagamento)
{
    const QString cents = TrimSpazi(ricevuta.Cents);
    if (!soloCifre(TrimSpazi(ricevuta.Importo), 8) || (!cents.isEmpty() && !soloCifre(cents, 2)))
        return MotivoDetrazione::ImportoNonLeggibile;
    if (TrimSpazi(pagamento.Causale).compare(kCausaleQuota, Qt::CaseInsensitive) == 0)
        return MotivoDetrazione::QuotaAssociativa;
    switch (tracciabilita(pagamento.Pagamento)) {
    case Tracciabilita::Contanti:
        return MotivoDetrazione::Contanti;
    case Tracciabilita::NonIndicato:
        return MotivoDetrazione::PagamentoNonIndicato;
    case Tracciabilita::Tracciabile:
        break;
    }
    return MotivoDetrazione::Conta;
}

QString testoMotivo(MotivoDetrazione motivo)
{
    switch (motivo) {
    case MotivoDetrazione::Conta:
        return kAttDetraibileSi;
    case MotivoDetrazione::QuotaAssociativa:
        return kAttNonContaQuota;
    case MotivoDetrazione::Contanti:
        return kAttNonContaContanti;
    case MotivoDetrazione::PagamentoNonIndicato:
        return kAttNonContaNonIndicato;
    case MotivoDetrazione::ImportoNonLeggibile:
        return kAttNonContaImporto;
    }
    return QString();
}

QString formattaCentesimi(qint64 cents)
{
    char text[32];
    const char* from = importoDa(cents, text + sizeof text);
    return QString::fromLatin1(from, text + sizeof text - from);
}

QString PagatoreAttestato::nome() const
{
    return testo(nomeArchivio);
}

QString PagatoreAttestato::codFisc() const
{
    return MaiuscoleAZ(testo(codFiscArchivio));
}

QString PraticanteAttestato::nome() const
{
    return testo(nomeArchivio);
}

// The field as the latest of the receipts that give it writes it.
QString ultimoDato(std::span<const RicevutaAttestata> ricevute, QString TSchedaRicevuta::*campo)
{
    for (auto r = ricevute.rbegin(); r != ricevute.rend(); ++r)
        if (QString dato = TrimSpazi(r->ricevuta().*campo); !dato.isEmpty())
            return dato;
    return QString();
}

QString PraticanteAttestato::luogoNasc() const
{
    return ultimoDato(ricevute, &TSchedaRicevuta::LuogoNasc);
}

QString PraticanteAttestato::indirizzo() const
{
    return ultimoDato(ricevute, &TSchedaRicevuta::Indirizzo);
}

Attestazioni Attestazioni::leggi(const QString& archivePath, int anno)
{
    Attestazioni out;
    out.anno = anno;
    RecordFile file;
    if (!OpenReceiptArchive(archivePath, file))
        return out;
    PaymentRuns pagamenti;
    pagamenti.open(archivePath); // without it, every payment reads as blank
    const NatiNellEta eta(anno);

    // Receipts of practitioners of another age are passed over on the bytes of the two fields that
    // decide it; the others leave what the list needs in the run's part, which is kept whole.
    std::vector<Parte> parti;
    out.ok = scanInParts<Parte>(
        file,
        [&](qint64 first, QByteArrayView records, Parte& part) {
            Motivi motivi;
            QByteArray letti;
            const QByteArrayView pagamentiRun = pagamenti.read(first, records.size() / R::RecordSize, letti);
            part.voci.reserve(size_t(records.size() / R::RecordSize));
            part.testi.reserve(records.size() / 8);
            forEachInRun(first, records, R::RecordSize, [&](qint64 k, QByteArrayView record) {
                if (!recordIsWhole<R>(record)) {
                    ++part.illeggibili;
                    return;
                }
                const QByteArrayView nome = storedField(record, kPraticante);
                if (nome.isEmpty())
                    return;
                const QDate nascita = storedDate(record, kDataNasc);
                if (nascita.isValid() && !eta.contiene(nascita.toJulianDay()))
                    return;
                const qint64 i = k - first;
                const QByteArrayView pag = pagamentiRun.size() >= (i + 1) * P::RecordSize
                                               ? pagamentiRun.sliced(i * P::RecordSize, P::RecordSize)
                                               : QByteArrayView();
                const bool pagLetto = !pag.isEmpty() && recordIsWhole<P>(pag);
                Voce v;
                v.k = k;
                v.motivo = centesimi(storedField(record, kImporto), storedField(record, kCents), v.cents)
                               ? motivi.di(pagLetto ? storedField(pag, kCausale) : QByteArrayView(),
                                           pagLetto ? storedField(pag, kPagamento) : QByteArrayView())
                               : MotivoDetrazione::ImportoNonLeggibile;
                if (!nascita.isValid()) {
                    RicevutaAttestata r;
                    r.k = k;
                    r.cents = v.cents;
                    r.motivo = v.motivo;
                    auto testi = std::make_shared<RicevutaAttestata::Testi>();
                    testi->ricevuta = decodeRecord<R>(record.toByteArray());
                    if (pagLetto)
                        testi->pagamento = decodeRecord<P>(pag.toByteArray());
                    r.testi = std::move(testi);
                    part.senzaData.push_back(std::move(r));
                    return;
                }
                v.giorno = qint32(nascita.toJulianDay());
                // The key, the name, the payer and their fiscal code are put together on the
                // stack, the key a byte at a time, and stored in one go.
                QVarLengthArray<char, 256> testi;
                piega(nome, testi, true);
                testi.push_back('\0');
                // Four bytes, the highest first, so that the key's bytes sort the dates too.
                const auto giorno = quint32(v.giorno);
                for (int shift = 24; shift >= 0; shift -= 8)
                    testi.push_back(char((giorno >> shift) & 0xFF));
                const auto at = quint32(part.testi.size());
                const auto metti = [&](QByteArrayView bytes) {
                    const Pezzo p{at + quint32(testi.size()), quint32(bytes.size())};
                    testi.append(bytes.data(), bytes.size());
                    return p;
                };
                v.chiave = {at, quint32(testi.size())};
                v.nome = metti(nome);
                v.pagatore = metti(storedField(record, kPagatore));
                v.codFisc = metti(storedField(record, kCodFisc));
                part.testi.append(testi.constData(), testi.size());
                part.voci.push_back(v);
            });
        },
        [&](Parte& part) {
            std::move(part.senzaData.begin(), part.senzaData.end(), std::back_inserter(out.senzaData));
            part.senzaData.clear();
            out.illeggibili += part.illeggibili;
            if (!part.voci.empty())
                parti.push_back(std::move(part));
        });
    if (file.tailBytes() > 0)
        ++out.illeggibili;

    // One sort of every receipt by practitioner (A to Z, then date of birth) and archive order
    // makes the practitioners' groups and their order at once.
    struct Posto {
        std::array<quint64, 4> testa;
        quint32 parte;
        quint32 voce;
    };
    std::vector<Posto> ordine;
    size_t voci = 0;
    for (const Parte& part : parti)
        voci += part.voci.size();
    ordine.reserve(voci);
    for (size_t i = 0; i < parti.size(); ++i) {
        for (size_t j = 0; j < parti[i].voci.size(); ++j) {
            // The first 32 bytes of the key, eight at a time, decide most comparisons on their own.
            const QByteArrayView chiave = parti[i].vista(parti[i].voci[j].chiave);
            Posto& p = ordine.emplace_back(Posto{{}, quint32(i), quint32(j)});
            for (qsizetype at = 0; at < 32 && at < chiave.size(); at += 8)
                p.testa[size_t(at / 8)] = keyAZ(chiave.data() + at, std::min<qsizetype>(8, chiave.size() - at));
        }
    }
    const auto voce = [&](const Posto& p) -> const Voce& { return parti[p.parte].voci[p.voce]; };
    const auto chiave = [&](const Posto& p) { return parti[p.parte].vista(voce(p).chiave); };
    const auto prima = [&](const Posto& a, const Posto& b) {
        for (size_t i = 0; i < a.testa.size(); ++i)
            if (a.testa[i] != b.testa[i])
                return a.testa[i] < b.testa[i];
        // Keys longer than their head (long names), or the same practitioner.
        const int c = chiave(a).compare(chiave(b));
        if (c != 0)
            return c < 0;
        return a.parte != b.parte ? a.parte < b.parte : a.voce < b.voce;
    };
    // A big year is split at its middle receipt, the first half before it, and the halves are
    // sorted at once: no merge, so no second array.
    if (ordine.size() < kDueMeta) {
        std::sort(ordine.begin(), ordine.end(), prima);
    } else {
        const auto mezzo = ordine.begin() + std::ptrdiff_t(ordine.size() / 2);
        std::nth_element(ordine.begin(), mezzo, ordine.end(), prima);
        QFuture<void> primaMeta = QtConcurrent::run([&] { std::sort(ordine.begin(), mezzo, prima); });
        std::sort(mezzo, ordine.end(), prima);
        primaMeta.waitForFinished();
    }

    // The views below point into the parts' texts, which stay where they are when moved here, and
    // into ricevute_ and pagatori_, which are given their whole room first and never move.
    out.praticanti.reserve(voci);
    out.ricevute_.reserve(voci);
    out.pagatori_.reserve(voci);
    for (size_t from = 0; from < ordine.size();) {
        size_t to = from + 1;
        while (to < ordine.size() && ordine[to].testa == ordine[from].testa &&
               chiave(ordine[to]) == chiave(ordine[from]))
            ++to;
        PraticanteAttestato& p = out.praticanti.emplace_back();
        p.nascita = QDate::fromJulianDay(voce(ordine[from]).giorno);
        RicevutaAttestata* const ricevute = out.ricevute_.data() + out.ricevute_.size();
        PagatoreAttestato* const pagatori = out.pagatori_.data() + out.pagatori_.size();
        for (size_t i = from; i < to; ++i) {
            // The receipts are taken in the list's order, not the archive's: see scriviRighe().
            if (const size_t ahead = i + 16; ahead < ordine.size())
                chiedi(&voce(ordine[ahead]));
            const Parte& part = parti[ordine[i].parte];
            const Voce& v = part.voci[ordine[i].voce];
            p.nomeArchivio = part.vista(v.nome); // the latest receipt's
            const QByteArrayView nomePagatore = part.vista(v.pagatore);
            const QByteArrayView codFisc = part.vista(v.codFisc);
            PagatoreAttestato* chi = pagatori;
            PagatoreAttestato* const fine = out.pagatori_.data() + out.pagatori_.size();
            while (chi < fine && !stessoPagatore(chi->nomeArchivio, chi->codFiscArchivio, nomePagatore, codFisc))
                ++chi;
            if (chi == fine)
                out.pagatori_.push_back({nomePagatore, codFisc, 0, 0});
            RicevutaAttestata& r = out.ricevute_.emplace_back();
            r.k = v.k;
            r.cents = v.cents;
            r.motivo = v.motivo;
            r.pagatore = int(chi - pagatori);
            if (r.motivo != MotivoDetrazione::ImportoNonLeggibile) {
                chi->versato += r.cents;
                p.totale += r.cents;
            }
            if (r.conta()) {
                chi->detraibile += r.cents;
                p.detraibile += r.cents;
            }
        }
        p.ricevute = std::span<RicevutaAttestata>(ricevute, to - from);
        p.pagatori = std::span<PagatoreAttestato>(pagatori, out.pagatori_.data() + out.pagatori_.size());
        from = to;
    }
    out.testi_.reserve(parti.size());
    for (Parte& part : parti)
        out.testi_.push_back(std::move(part.testi));
    return out;
}

bool Attestazioni::completa(const QString& archivePath, const QList<PraticanteAttestato*>& praticanti)
{
    qint64 ultimo = 0;
    for (const PraticanteAttestato* p : praticanti)
        if (!p->completo && !p->ricevute.empty())
            ultimo = std::max(ultimo, p->ricevute.back().k);
    if (ultimo == 0)
        return true;
    RecordFile file;
    if (!OpenReceiptArchive(archivePath, file))
        return false;
    const QByteArray pagamenti = PaymentArchive::tutti(archivePath, ultimo);
    for (PraticanteAttestato* p : praticanti) {
        if (p->completo)
            continue;
        for (RicevutaAttestata& r : p->ricevute) {
            auto testi = std::make_shared<RicevutaAttestata::Testi>();
            if (!readRecord(file, r.k, testi->ricevuta))
                return false;
            testi->pagamento = PaymentArchive::di(pagamenti, r.k);
            r.testi = std::move(testi);
        }
        p->completo = true;
    }
    return true;
}

QString Attestazioni::titoliRighe()
{
    return QStringLiteral("Praticante").leftJustified(27) + QStringLiteral("Nato/a il").leftJustified(11) +
           QStringLiteral("Pagatori").leftJustified(25) + QStringLiteral(" Ric    Versato Detraibile");
}

void Attestazioni::scriviRighe(size_t from, size_t to, RowTable& rows) const
{
    // The widest row: every column at its widest, a count and two amounts of twenty digits.
    constexpr qsizetype kLarghezza = 27 + 11 + 25 + 24 + 1 + 24 + 1 + 24;
    for (size_t i = from; i < to; ++i) {
        // The names lie in the order of the archive, not of the list: asked for some rows ahead,
        // they are in the cache when their row is written.
        if (const size_t ahead = i + 16; ahead < to) {
            chiedi(praticanti[ahead].nomeArchivio.data());
            if (!praticanti[ahead].pagatori.empty())
                chiedi(praticanti[ahead].pagatori.front().nomeArchivio.data());
        }
        const PraticanteAttestato& p = praticanti[i];
        rows.appendWith([&](QByteArray& out) {
            // The row is written in place: a row is never wider than kLarghezza, and appendWith
            // gives every row more room than that.
            const qsizetype at = out.size();
            out.resize(at + kLarghezza);
            char* w = colonna(p.nomeArchivio, 26, out.data() + at);
            int y = 0, m = 0, d = 0;
            p.nascita.getDate(&y, &m, &d);
            char data[10];
            cifreDa(quint64(d), data + 2, 2);
            data[2] = '/';
            cifreDa(quint64(m), data + 5, 2);
            data[5] = '/';
            cifreDa(quint64(y % 10000), data + 10, 4);
            w = colonna(QByteArrayView(data, 10), 10, w);
            // The payers, as many as begin in 24 bytes, cut there.
            char* const pagatori = w;
            for (const PagatoreAttestato& pagatore : p.pagatori) {
                if (w > pagatori)
                    w = std::copy_n(", ", 2, w);
                w = std::copy_n(pagatore.nomeArchivio.data(), std::min<qsizetype>(pagatore.nomeArchivio.size(), 24), w);
                if (w - pagatori >= 24)
                    break;
            }
            std::fill(std::min(w, pagatori + 24), pagatori + 25, ' ');
            w = pagatori + 25;
            char cifre[32];
            char* const fine = cifre + sizeof cifre;
            w = aDestra(cifreDa(p.ricevute.size(), fine), fine, 4, w);
            *w++ = ' ';
            w = aDestra(importoDa(p.totale, fine), fine, 10, w);
            *w++ = ' ';
            w = aDestra(importoDa(p.detraibile, fine), fine, 10, w);
            out.resize(w - out.constData());
        });
    }
}

RowTable Attestazioni::righe() const
{
    const auto n = qsizetype(praticanti.size());
    // Every row is as wide as titoliRighe() but for a count or an amount wider than its column.
    const qsizetype larghe = titoliRighe().size() + 8;
    RowTable rows;
    rows.reserve(n, n * larghe);
    // A big year's second half is written at the same time, apart, and then put after the first.
    if (size_t(n) < kDueMeta) {
        scriviRighe(0, size_t(n), rows);
        return rows;
    }
    const auto mezzo = size_t(n / 2);
    QFuture<RowTable> seconda = QtConcurrent::run([&] {
        RowTable altre;
        altre.reserve(n - qsizetype(mezzo), (n - qsizetype(mezzo)) * larghe);
        scriviRighe(mezzo, size_t(n), altre);
        return altre;
    });
    scriviRighe(0, mezzo, rows);
    rows.appendRows(seconda.takeResult());
    return rows;
}

QList<qint64> Ripartizione::importi(qint64 cents) const
{
    QList<qint64> out;
    qint64 resto = cents;
    for (qsizetype i = 0; i < persone.size(); ++i) {
        const qint64 parte = i + 1 == persone.size() ? resto : (cents * persone[i].quota + 50) / 100;
        out.append(parte);
        resto -= parte;
    }
    return out;
}

QString Ripartizione::percorso(const QString& folder, int anno)
{
    return QDir(folder).filePath(QStringLiteral("Ripartizioni_%1.ini").arg(anno, 4, 10, QLatin1Char('0')));
}

Ripartizione Ripartizione::leggi(const QString& folder, int anno, const PraticanteAttestato& praticante)
{
    Ripartizione out;
    IniFile ini;
    if (!ini.load(percorso(folder, anno)))
        return out;
    const QString s = sezione(praticante);
    for (int i = 1; i <= 2; ++i) {
        Persona p{ini.value(s, QStringLiteral("Nome%1").arg(i)), ini.value(s, QStringLiteral("CodFisc%1").arg(i)),
                  ini.value(s, QStringLiteral("Quota%1").arg(i)).toInt()};
        if (!p.nome.isEmpty() && p.quota > 0)
            out.persone.append(p);
    }
    int somma = 0;
    for (const Persona& p : out.persone)
        somma += p.quota;
    // A file edited by hand into shares that do not add up is not printed as a split.
    if (somma != 100)
        out.persone.clear();
    return out;
}

bool Ripartizione::scrivi(const QString& folder, int anno, const PraticanteAttestato& praticante,
                          const Ripartizione& ripartizione)
{
    IniFile::KeyValues values;
    values.append({QStringLiteral("Praticante"), praticante.nome()});
    values.append({QStringLiteral("DataNasc"), praticante.nascita.toString(QStringLiteral("dd/MM/yyyy"))});
    for (int i = 1; i <= 2; ++i) {
        const bool c = i <= ripartizione.persone.size();
        const Persona p = c ? ripartizione.persone[i - 1] : Persona();
        values.append({QStringLiteral("Nome%1").arg(i), p.nome});
        values.append({QStringLiteral("CodFisc%1").arg(i), p.codFisc});
        values.append({QStringLiteral("Quota%1").arg(i), c ? QString::number(p.quota) : QString()});
    }
    return IniFile::writeValues(percorso(folder, anno), sezione(praticante), values);
}

} // namespace tavorel
