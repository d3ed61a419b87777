#pragma once

#include "printing/Report.h"
#include "receipts/Attestazioni.h"
#include "rules/ReceiptFiscal.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace tavorel {

// One practitioner's statement to print, with the split of the deduction the secretary gave (empty:
// the shares by payer).
struct AttestazioneDaStampare {
    const PraticanteAttestato* praticante = nullptr;
    Ripartizione ripartizione;
};

// The yearly statement for the deduction of the sport of children: A4 portrait, one or more pages per
// practitioner, each practitioner from a new page. The header holds the payee lines and the club's
// fiscal code; the receipts' table goes on to further pages with its header again; under it the
// shares, the total that counts, the ceiling of the deduction, place and date of issue and a line
// for the signature.
class StatementTemplate {
public:
    // Millimetres inside the margins.
    static constexpr double kMarginMm = 15.0;
    static constexpr double kRowMm = 8.0;

    static Report create(int anno, const QStringList& riceventi, const DatiFiscali& dati,
                         const QList<AttestazioneDaStampare>& attestazioni, const QDate& oggi);

    // How many pages one practitioner's statement takes.
    static int pagine(const AttestazioneDaStampare& attestazione);
};

} // namespace tavorel
