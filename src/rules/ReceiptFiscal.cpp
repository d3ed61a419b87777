/*
 * Holds the club's fiscal rules for a receipt: sorting a way of payment into cash, traceable or
 * unstated, checking the club's code, choosing the stamp-box wording and composing the payment
 * line. The drop-down lists returned here are also the tables the payment check reads, so their
 * order matters.
 */
#include "rules/ReceiptFiscal.h"

#include "rules/FiscalCode.h"
#include "rules/VatNumber.h"
#include "storage/Messages.h"

namespace tavorel {

DatiFiscali DatiFiscali::predefiniti()
{
    // The status is unset, the fiscal code and the place are empty, and the three wordings are the
    // shipped defaults.
    return {Regime::NonIndicato,     QString(), kDicituraIvaPredefinita, kEsenteQuotaPredefinita,
            kEsenteCorsoPredefinita, QString()};
}

QStringList regimi()
{
    return {kRegimeNonIndicato, kRegimeAsd, kRegimeAltroEnte};
}

QStringList causali()
{
    return {QString(), kCausaleQuota, kCausaleCorso, kCausaleAltro};
}

QStringList pagamenti()
{
    return {QString(), kPagamentoContanti, kPagamentoBonifico, kPagamentoCarta, kPagamentoAssegno, kPagamentoPagoPa};
}

Tracciabilita tracciabilita(const QString& pagamento)
{
    const QString text = pagamento.trimmed();
    if (text.compare(kPagamentoContanti, Qt::CaseInsensitive) == 0)
        return Tracciabilita::Contanti;
    const QStringList known = pagamenti();
    // Starts at index 2 because pagamenti() puts the blank entry at 0 and cash at 1, so a blank or
    // unlisted text falls through to NonIndicato.
    for (qsizetype i = 2; i < known.size(); ++i) {
        if (text.compare(known[i], Qt::CaseInsensitive) == 0)
            return Tracciabilita::Tracciabile;
    }
    return Tracciabilita::NonIndicato;
}

bool codiceAssociazioneValido(const QString& code)
{
    if (code.isEmpty())
        return true;
    // Eleven characters go to the VAT-number check and sixteen to the fiscal-code check; any other
    // non-empty length, twelve for example, is refused.
    if (code.size() == 11)
        return PartitaIvaValida(code);
    return code.size() == 16 && CodiceFiscaleValido(code);
}

RigheBollo righeBollo(const DatiFiscali& dati, const QString& causale, qint64 cents)
{
    switch (dati.regime) {
    case Regime::NonIndicato:
        return {};
    case Regime::Asd:
        // A sports club is always exempt. The fee wording is used when the trimmed reason equals
        // the fee reason in any case, and every other reason, blank included, gets the course
        // wording.
        return {false, kBolloEsente,
                causale.trimmed().compare(kCausaleQuota, Qt::CaseInsensitive) == 0 ? dati.esenteQuota
                                                                                   : dati.esenteCorso};
    case Regime::AltroEnte:
        // The bound is inclusive: 7747 cents (77,47 €) gives the "not due" lines, while 7748
        // returns the default so the caller prints its own texts.
        if (cents <= kSogliaBolloCents)
            return {false, kBolloNonDovuto, kBolloSottoSoglia};
        return {};
    }
    return {};
}

QString rigaPagamento(const QString& causale, const QString& pagamento, const QString& dataPag,
                      const QString& dataRicevuta, const QString& rifPag)
{
    QStringList parti;
    if (!causale.trimmed().isEmpty())
        parti.append(kRigaCausale.arg(causale.trimmed()));
    if (!pagamento.trimmed().isEmpty()) {
        QString riga = kRigaPagamento.arg(pagamento.trimmed());
        const QString data = dataPag.trimmed().isEmpty() ? dataRicevuta.trimmed() : dataPag.trimmed();
        if (!data.isEmpty())
            riga += QLatin1Char(' ') + kRigaPagamentoDel.arg(data);
        if (!rifPag.trimmed().isEmpty())
            riga += QLatin1Char(' ') + kRigaPagamentoRif.arg(rifPag.trimmed());
        parti.append(riga);
    }
    return parti.join(QStringLiteral(" - "));
}

bool etaDetrazioneSport(const QDate& nascita, const QDate& day)
{
    if (!nascita.isValid() || !day.isValid())
        return false;
    // QDate::addYears moves 29 February to 28 February in a common year, so a practitioner born on
    // a leap day enters and leaves the range on 28 February.
    return day >= nascita.addYears(5) && day < nascita.addYears(19);
}

} // namespace tavorel
