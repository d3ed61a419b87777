#include "receipts/Attestazioni.h"

#include "receipts/ReceiptEditorRules.h"
#include "rules/FieldRules.h"
#include "rules/ReceiptFiscal.h"
#include "rules/RecordSearch.h"
#include "rules/TextRules.h"
#include "storage/Archives.h"
#include "storage/IniFile.h"
#include "storage/Messages.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordFile.h"
#include "storage/Trim.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace tavorel {

namespace {

using R = TSchedaRicevuta;

constexpr StoredField kPraticante = storedFieldOf<R>(&R::Praticante);
constexpr StoredField kDataNasc = storedFieldOf<R>(&R::DataNasc);

bool soloCifre(const QString& text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Blanks and control characters at the ends removed and each run of them inside made one blank.
QString blanchiPiegati(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (QChar c : TrimSpazi(text)) {
        if (c.unicode() <= 0x20 || c.unicode() == 0xA0) {
            blank = true;
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

QString chiavePagatore(const TSchedaRicevuta& r)
{
    return blanchiPiegati(r.Pagatore).toCaseFolded() + QLatin1Char('|') + MaiuscoleAZ(TrimSpazi(r.CodFisc));
}

void aggiungi(PraticanteAttestato& p, RicevutaAttestata&& r, QHash<QString, int>& pagatori)
{
    // The latest receipt writes the practitioner as the secretary last typed it.
    p.nome = TrimSpazi(r.ricevuta.Praticante);
    p.dataNasc = TrimSpazi(r.ricevuta.DataNasc);
    if (!TrimSpazi(r.ricevuta.LuogoNasc).isEmpty())
        p.luogoNasc = TrimSpazi(r.ricevuta.LuogoNasc);
    if (!TrimSpazi(r.ricevuta.Indirizzo).isEmpty())
        p.indirizzo = TrimSpazi(r.ricevuta.Indirizzo);

    const QString chiave = chiavePagatore(r.ricevuta);
    auto at = pagatori.constFind(chiave);
    if (at == pagatori.constEnd()) {
        at = pagatori.insert(chiave, int(p.pagatori.size()));
        p.pagatori.append({TrimSpazi(r.ricevuta.Pagatore), MaiuscoleAZ(TrimSpazi(r.ricevuta.CodFisc)), 0, 0});
    }
    PagatoreAttestato& pagatore = p.pagatori[*at];
    if (r.motivo != MotivoDetrazione::ImportoNonLeggibile) {
        pagatore.versato += r.cents;
        p.totale += r.cents;
    }
    if (r.conta()) {
        pagatore.detraibile += r.cents;
        p.detraibile += r.cents;
    }
    p.ricevute.push_back(std::move(r));
}

QString sezione(const PraticanteAttestato& p)
{
    QString name = QStringLiteral("Praticante ") + p.chiave;
    name.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return name;
}

} // namespace

QString chiavePraticante(const QString& nome, const QDate& nascita)
{
    return blanchiPiegati(nome).toCaseFolded() + QLatin1Char('|') + nascita.toString(QStringLiteral("yyyy-MM-dd"));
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

    // Only the receipts of a practitioner of the age are decoded: the others are passed over on the
    // bytes of the two fields that decide it.
    struct Part {
        std::vector<RicevutaAttestata> ricevute;
        std::vector<RicevutaAttestata> senzaData;
        qint64 illeggibili = 0;
    };
    std::vector<RicevutaAttestata> ricevute;
    out.ok = scanInParts<Part>(
        file,
        [&](qint64 first, QByteArrayView records, Part& part) {
            forEachInRun(first, records, R::RecordSize, [&](qint64 k, QByteArrayView record) {
                if (!recordIsWhole<R>(record)) {
                    ++part.illeggibili;
                    return;
                }
                if (storedField(record, kPraticante).isEmpty())
                    return;
                const QDate nascita = storedDate(record, kDataNasc);
                if (nascita.isValid() && !etaNellAnno(nascita, anno))
                    return;
                RicevutaAttestata r;
                r.k = k;
                r.ricevuta = decodeRecord<R>(record.toByteArray());
                r.pagamento = PaymentArchive::di(pagamenti, k);
                r.motivo = motivoDetrazione(r.ricevuta, r.pagamento);
                if (r.motivo != MotivoDetrazione::ImportoNonLeggibile)
                    r.cents = CentesimiRicevuta(r.ricevuta);
                (nascita.isValid() ? part.ricevute : part.senzaData).push_back(std::move(r));
            });
        },
        [&](Part& part) {
            std::move(part.ricevute.begin(), part.ricevute.end(), std::back_inserter(ricevute));
            std::move(part.senzaData.begin(), part.senzaData.end(), std::back_inserter(out.senzaData));
            out.illeggibili += part.illeggibili;
        });
    if (file.tailBytes() > 0)
        ++out.illeggibili;

    QHash<QString, int> perChiave;
    std::vector<QHash<QString, int>> pagatori;
    for (RicevutaAttestata& r : ricevute) {
        const QDate nascita = DataDaTesto(r.ricevuta.DataNasc);
        const QString chiave = chiavePraticante(r.ricevuta.Praticante, nascita);
        auto at = perChiave.constFind(chiave);
        if (at == perChiave.constEnd()) {
            at = perChiave.insert(chiave, int(out.praticanti.size()));
            PraticanteAttestato p;
            p.chiave = chiave;
            p.nascita = nascita;
            out.praticanti.push_back(std::move(p));
            pagatori.emplace_back();
        }
        aggiungi(out.praticanti[size_t(*at)], std::move(r), pagatori[size_t(*at)]);
    }
    std::stable_sort(out.praticanti.begin(), out.praticanti.end(),
                     [](const PraticanteAttestato& a, const PraticanteAttestato& b) {
                         const int c = ConfrontaAZ(a.nome, b.nome);
                         return c != 0 ? c < 0 : a.nascita < b.nascita;
                     });
    return out;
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
