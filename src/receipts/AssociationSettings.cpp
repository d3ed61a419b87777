/*
 * Reads and writes the association's fiscal data in the "Dati fiscali" section of the receipts
 * settings file in the given folder. leggi starts from DatiFiscali::predefiniti() and overrides
 * only what the file gives. scrivi writes the status as a fixed word and every text trimmed, and
 * returns whether IniFile::writeValues succeeded.
 */
#include "receipts/AssociationSettings.h"

#include "receipts/ReceiptSettings.h"
#include "storage/IniFile.h"
#include "storage/Trim.h"

namespace tavorel {

namespace {

const QString kSezione = QStringLiteral("Dati fiscali");
const QString kChiaveRegime = QStringLiteral("Regime");
const QString kChiaveCodFisc = QStringLiteral("Codice fiscale");
const QString kChiaveIva = QStringLiteral("Dicitura IVA");
const QString kChiaveQuota = QStringLiteral("Esenzione bollo quota");
const QString kChiaveCorso = QStringLiteral("Esenzione bollo corso");
const QString kChiaveLuogo = QStringLiteral("Luogo di emissione");

// The status as the file holds it: a word that reads the same in any later version of the program.
const QString kAsd = QStringLiteral("ASD");
const QString kAltroEnte = QStringLiteral("Altro ente");
const QString kNonIndicato = QStringLiteral("Non indicato");

} // namespace

DatiFiscali AssociationSettings::leggi(const QString& folder)
{
    DatiFiscali dati = DatiFiscali::predefiniti();
    IniFile ini;
    // A file that cannot be loaded yields the defaults unchanged.
    if (!ini.load(ReceiptSettings::percorsoIni(folder)))
        return dati;
    const QString regime = ini.value(kSezione, kChiaveRegime);
    // The match ignores case. Any other value, "Non indicato" or empty included, keeps the default
    // status.
    if (regime.compare(kAsd, Qt::CaseInsensitive) == 0)
        dati.regime = Regime::Asd;
    else if (regime.compare(kAltroEnte, Qt::CaseInsensitive) == 0)
        dati.regime = Regime::AltroEnte;
    // The fiscal code is upper-cased on reading, just as it is on writing.
    dati.codFisc = ini.value(kSezione, kChiaveCodFisc).toUpper();
    // A wording is replaced only when its key is present. A missing key keeps the default wording,
    // while a key present with an empty value blanks it.
    const auto wording = [&](const QString& key, QString& out) {
        if (ini.contains(kSezione, key))
            out = ini.value(kSezione, key);
    };
    wording(kChiaveIva, dati.dicituraIva);
    wording(kChiaveQuota, dati.esenteQuota);
    wording(kChiaveCorso, dati.esenteCorso);
    dati.luogo = ini.value(kSezione, kChiaveLuogo);
    return dati;
}

bool AssociationSettings::scrivi(const QString& folder, const DatiFiscali& dati)
{
    // Any status other than the two named ones is written as "Non indicato", which leggi then
    // reads back as the default.
    const QString regime = dati.regime == Regime::Asd         ? kAsd
                           : dati.regime == Regime::AltroEnte ? kAltroEnte
                                                              : kNonIndicato;
    return IniFile::writeValues(ReceiptSettings::percorsoIni(folder), kSezione,
                                {{kChiaveRegime, regime},
                                 {kChiaveCodFisc, TrimSpazi(dati.codFisc).toUpper()},
                                 {kChiaveIva, TrimSpazi(dati.dicituraIva)},
                                 {kChiaveQuota, TrimSpazi(dati.esenteQuota)},
                                 {kChiaveCorso, TrimSpazi(dati.esenteCorso)},
                                 {kChiaveLuogo, TrimSpazi(dati.luogo)}});
}

} // namespace tavorel
