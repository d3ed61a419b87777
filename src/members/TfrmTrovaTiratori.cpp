/*
 * Implements the dialog that searches the member archive by ten text criteria, each tied to one
 * record field. cerca turns the edits' current text into stored criteria and scans the archive,
 * writing each matching record as a member row. carica re-reads a chosen row from the archive.
 * Depending on the dialog's mode, it passes the member and its key to caricaIscritto_, or passes
 * payer data built from the member to importaPagatore_. The search results print through a Data
 * list template that proposes "Ricerca_Iscritti.pdf".
 */
#include "members/TfrmTrovaTiratori.h"

#include "lists/ListRecords.h"
#include "lists/ListRows.h"
#include "printing/ListTemplate.h"
#include "rules/RecordSearch.h"
#include "shell/Platform.h"
#include "storage/Archives.h"

#include <QLineEdit>

namespace tavorel {

namespace {

// Mode values compared in carica; a mode matching neither of them loads nothing.
const QString kTiratori = QStringLiteral("tiratori");
const QString kRicevuta = QStringLiteral("ricevuta");

// Pairs an edit with the member field its text is matched against. The edits and the criteria come
// from the same list, so names and fields stay aligned.
struct Criterio {
    CriterionEdit edit;
    QString TSchedaIscritto::*field;
};

QList<Criterio> criteriIscritto()
{
    using I = TSchedaIscritto;
    // The counter is fresh on each call and is incremented by each c(...) call, so repeated calls
    // give the same halos. For example, the first edit gets "effCampo01" and the tenth gets
    // "effCampo10", padded to two digits.
    int numero = 0;
    // The halos of this screen are numbered effCampo01 to effCampo10.
    auto c = [&numero](const char* name, const QString& label, QString I::*field) {
        const QString halo = QStringLiteral("effCampo%1").arg(++numero, 2, 10, QLatin1Char('0'));
        return Criterio{{QString::fromLatin1(name), label, halo, false}, field};
    };
    return {
        c("txtTiratore", QStringLiteral("Cognome e nome:"), &I::Tiratore),
        c("txtDataNasc", QStringLiteral("Data di nascita (gg/mm/aaaa):"), &I::DataNasc),
        c("txtCittadinanza", QStringLiteral("Cittadinanza:"), &I::Cittadinanza),
        c("txtLuogoNasc", QStringLiteral("Luogo di nascita:"), &I::LuogoNasc),
        c("txtCodFisc", QStringLiteral("Codice fiscale:"), &I::CodFisc),
        c("txtGruppo", QStringLiteral("Gruppo sanguigno:"), &I::Gruppo),
        c("txtTessera", QStringLiteral("Tessera n."), &I::Tessera),
        c("txtArmi", QStringLiteral("Praticante:"), &I::Armi),
        c("txtEnte", QStringLiteral("Attività sportiva:"), &I::Ente),
        c("txtNote", QStringLiteral("Note:"), &I::Note),
    };
}

QList<CriterionEdit> criterionEdits()
{
    QList<CriterionEdit> out;
    for (const Criterio& c : criteriIscritto())
        out.append(c.edit);
    return out;
}

} // namespace

TfrmTrovaTiratori::TfrmTrovaTiratori(QWidget* owner, CaricaIscritto caricaIscritto, ImportaPagatore importaPagatore)
    : SearchDialog(owner, QStringLiteral("frmTrovaTiratori"), QStringLiteral(" Trova schede iscritti in archivio"),
                   criterionEdits(), QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda")),
      caricaIscritto_(std::move(caricaIscritto)), importaPagatore_(std::move(importaPagatore)),
      report_(ListTemplate::create(ListKind::Data))
{
    report_.setPdfName(QStringLiteral("Ricerca_Iscritti.pdf"));
}

// Reads the current text of each edit by its name and pairs it with that edit's field, in list
// order.
StoredCriteria TfrmTrovaTiratori::criteriRicerca() const
{
    StoredCriteria out;
    for (const Criterio& c : criteriIscritto())
        out.add(c.field, criterio(c.edit.name));
    return out;
}

// The criteria are built before the archive opens, and the predicate sees only each record's raw
// bytes. A failed open returns false and leaves rows and damage untouched.
bool TfrmTrovaTiratori::cerca(RowTable& rows, ScanDamage& damage)
{
    const StoredCriteria wanted = criteriRicerca();
    RecordFile file;
    if (!OpenMemberArchive(platform().programFolder(), file))
        return false;
    return righeDaArchivio<TSchedaIscritto>(
        file, [&](QByteArrayView bytes) { return wanted.matches(bytes); }, &ListRows::writeMemberRow, rows, damage);
}

QString TfrmTrovaTiratori::archivio() const
{
    return memberArchivePath(platform().programFolder());
}

QString TfrmTrovaTiratori::testoTrovate(int rows) const
{
    return QStringLiteral("Il presente riepilogo contiene %1 schede").arg(rows);
}

QString TfrmTrovaTiratori::titoloStampa() const
{
    return kTitoloSchedeIscritti;
}

// Opens the archive again for each load, rather than keeping it open from the search; an archive
// that fails to open loads nothing.
void TfrmTrovaTiratori::carica(const QString& row)
{
    RecordFile file;
    if (!OpenMemberArchive(platform().programFolder(), file))
        return;
    caricaRiga<TSchedaIscritto>(file, row, &ListRows::writeMemberRow, [&](const TSchedaIscritto& m, qint64 k) {
        // Each branch also requires its callback to be set, so a mode whose callback is empty does
        // nothing.
        if (mode() == kTiratori && caricaIscritto_)
            caricaIscritto_(m, k);
        else if (mode() == kRicevuta && importaPagatore_)
            importaPagatore_(DatiPagatore::daIscritto(m));
    });
}

} // namespace tavorel
