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
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>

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
// run inside; a to z as A to Z when `maiuscole`.
void piega(QByteArrayView text, QByteArray& out, bool maiuscole)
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
            out += ' ';
        blank = false;
        started = true;
        out += maiuscole && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : ch;
    }
}

void aggiungiData(const QDate& d, QByteArray& out)
{
    out += '|';
    out += QByteArray::number(d.isValid() ? d.toJulianDay() : 0);
}

// A piece of the scan's text store.
struct Pezzo {
    qsizetype at = 0;
    qsizetype size = 0;
};

// What the scan keeps of a receipt of a practitioner of the age, from its stored bytes.
struct Voce {
    qint64 k = 0;
    qint64 cents = 0;
    QDate nascita;
    MotivoDetrazione motivo = MotivoDetrazione::Conta;
    Pezzo nome, chiave, pagatore, codFisc, chiavePagatore;
};

struct Parte {
    QByteArray testi; // the pieces of every Voce of the run, end to end
    std::vector<Voce> voci;
    std::vector<RicevutaAttestata> senzaData;
    qint64 illeggibili = 0;

    Pezzo metti(QByteArrayView bytes)
    {
        const Pezzo p{testi.size(), bytes.size()};
        testi += bytes;
        return p;
    }
};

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
    QString name = QStringLiteral("Praticante ") + QString::fromLatin1(chiavePraticante(p.nome, p.nascita));
    name.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return name;
}

void cifre(qint64 cents, int width, QByteArray& out)
{
    const QByteArray text = formattaCentesimi(cents).toLatin1();
    out.append(std::max<qsizetype>(0, width - text.size()), ' ');
    out += text;
}

// `text` cut or padded to `width` bytes, and a blank.
void colonna(QByteArrayView text, int width, QByteArray& out)
{
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    out += text.first(n);
    out.append(width - n + 1, ' ');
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
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

Attestazioni Attestazioni::leggi(const QString& archivePath, int anno)
{
    Attestazioni out;
    out.anno = anno;
    RecordFile file;
    if (!OpenReceiptArchive(archivePath, file))
        return out;
    const QByteArray pagamenti = PaymentArchive::tutti(archivePath, file.count());

    // Receipts of practitioners of another age are passed over on the bytes of the two fields that
    // decide it; the others leave what the list needs in the run's part.
    QByteArray testi;
    std::vector<Voce> voci;
    voci.reserve(size_t(file.count()));
    out.ok = scanInParts<Parte>(
        file,
        [&](qint64 first, QByteArrayView records, Parte& part) {
            Motivi motivi;
            forEachInRun(first, records, R::RecordSize, [&](qint64 k, QByteArrayView record) {
                if (!recordIsWhole<R>(record)) {
                    ++part.illeggibili;
                    return;
                }
                const QByteArrayView nome = storedField(record, kPraticante);
                if (nome.isEmpty())
                    return;
                const QDate nascita = storedDate(record, kDataNasc);
                if (nascita.isValid() && !etaNellAnno(nascita, anno))
                    return;
                const QByteArrayView pag =
                    k >= 1 && pagamenti.size() >= k * P::RecordSize
                        ? QByteArrayView(pagamenti).sliced((k - 1) * P::RecordSize, P::RecordSize)
                        : QByteArrayView();
                const bool pagLetto = !pag.isEmpty() && recordIsWhole<P>(pag);
                Voce v;
                v.k = k;
                v.nascita = nascita;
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
                v.nome = part.metti(nome);
                const qsizetype at = part.testi.size();
                piega(nome, part.testi, true);
                aggiungiData(nascita, part.testi);
                v.chiave = {at, part.testi.size() - at};
                v.pagatore = part.metti(storedField(record, kPagatore));
                v.codFisc = part.metti(storedField(record, kCodFisc));
                const qsizetype atPag = part.testi.size();
                piega(storedField(record, kPagatore), part.testi, true);
                part.testi += '|';
                piega(storedField(record, kCodFisc), part.testi, true);
                v.chiavePagatore = {atPag, part.testi.size() - atPag};
                part.voci.push_back(v);
            });
        },
        [&](Parte& part) {
            const qsizetype base = testi.size();
            testi += part.testi;
            for (Voce& v : part.voci) {
                for (Pezzo* p : {&v.nome, &v.chiave, &v.pagatore, &v.codFisc, &v.chiavePagatore})
                    p->at += base;
                voci.push_back(v);
            }
            std::move(part.senzaData.begin(), part.senzaData.end(), std::back_inserter(out.senzaData));
            out.illeggibili += part.illeggibili;
        });
    if (file.tailBytes() > 0)
        ++out.illeggibili;

    const auto vista = [&](const Pezzo& p) { return QByteArrayView(testi).sliced(p.at, p.size); };
    struct Gruppo {
        PraticanteAttestato p;
        Pezzo nome;
        quint64 testa = 0; // the A-Z key of the name's first eight bytes
        QVarLengthArray<Pezzo, 2> chiaviPagatori;
    };
    std::vector<Gruppo> gruppi;
    gruppi.reserve(voci.size());
    QHash<QByteArrayView, int> perChiave;
    perChiave.reserve(qsizetype(voci.size()));
    for (const Voce& v : voci) {
        auto at = perChiave.constFind(vista(v.chiave));
        if (at == perChiave.constEnd()) {
            at = perChiave.insert(vista(v.chiave), int(gruppi.size()));
            gruppi.emplace_back();
            gruppi.back().p.nascita = v.nascita;
        }
        Gruppo& g = gruppi[size_t(*at)];
        g.nome = v.nome; // the latest receipt's
        int pagatore = 0;
        while (pagatore < int(g.chiaviPagatori.size()) &&
               vista(g.chiaviPagatori[size_t(pagatore)]) != vista(v.chiavePagatore))
            ++pagatore;
        if (pagatore == int(g.chiaviPagatori.size())) {
            g.chiaviPagatori.push_back(v.chiavePagatore);
            g.p.pagatori.append({fromCp1252(vista(v.pagatore).toByteArray()),
                                 MaiuscoleAZ(fromCp1252(vista(v.codFisc).toByteArray())), 0, 0});
        }
        PagatoreAttestato& chi = g.p.pagatori[pagatore];
        RicevutaAttestata r;
        r.k = v.k;
        r.cents = v.cents;
        r.motivo = v.motivo;
        r.pagatore = pagatore;
        if (r.motivo != MotivoDetrazione::ImportoNonLeggibile) {
            chi.versato += r.cents;
            g.p.totale += r.cents;
        }
        if (r.conta()) {
            chi.detraibile += r.cents;
            g.p.detraibile += r.cents;
        }
        g.p.ricevute.push_back(std::move(r));
    }

    std::vector<int> ordine(gruppi.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = int(i);
    for (Gruppo& g : gruppi)
        g.testa = keyAZ(testi.constData() + g.nome.at, std::min<qsizetype>(8, g.nome.size));
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const Gruppo& ga = gruppi[size_t(a)];
        const Gruppo& gb = gruppi[size_t(b)];
        if (ga.testa != gb.testa)
            return ga.testa < gb.testa;
        const int c = compareAZ(vista(ga.nome), vista(gb.nome));
        return c != 0 ? c < 0 : ga.p.nascita < gb.p.nascita;
    });
    out.praticanti.reserve(gruppi.size());
    for (int i : ordine) {
        Gruppo& g = gruppi[size_t(i)];
        g.p.nome = fromCp1252(vista(g.nome).toByteArray());
        out.praticanti.push_back(std::move(g.p));
    }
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
            if (!TrimSpazi(testi->ricevuta.LuogoNasc).isEmpty())
                p->luogoNasc = TrimSpazi(testi->ricevuta.LuogoNasc);
            if (!TrimSpazi(testi->ricevuta.Indirizzo).isEmpty())
                p->indirizzo = TrimSpazi(testi->ricevuta.Indirizzo);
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

RowTable Attestazioni::righe() const
{
    RowTable rows;
    for (const PraticanteAttestato& p : praticanti) {
        rows.appendWith([&](QByteArray& out) {
            colonna(toCp1252(p.nome), 26, out);
            colonna(p.nascita.toString(QStringLiteral("dd/MM/yyyy")).toLatin1(), 10, out);
            QByteArray pagatori;
            for (const PagatoreAttestato& pagatore : p.pagatori) {
                if (!pagatori.isEmpty())
                    pagatori += ", ";
                pagatori += toCp1252(pagatore.nome);
                if (pagatori.size() >= 24)
                    break;
            }
            colonna(pagatori, 24, out);
            out += QByteArray::number(qint64(p.ricevute.size())).rightJustified(4);
            out += ' ';
            cifre(p.totale, 10, out);
            out += ' ';
            cifre(p.detraibile, 10, out);
        });
    }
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
    values.append({QStringLiteral("Praticante"), praticante.nome});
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
