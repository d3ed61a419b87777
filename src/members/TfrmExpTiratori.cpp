/*
 * Builds the screen that exports the member archive to a spreadsheet file. One static table pairs
 * each column with the record field it shows, and that table feeds both sides of the export. The
 * constructor passes the column list to ExportScreen. leggiArchivio then opens the member archive
 * and reads records using the stored field of every column after the first. Because both lists
 * come from the same table in the same order, grid column c lines up with entry c − 1 of the field
 * list.
 */
#include "members/TfrmExpTiratori.h"

#include "shell/Platform.h"
#include "storage/Archives.h"
#include "storage/RecordFile.h"
#include "storage/TSchedaIscritto.h"

namespace tavorel {

namespace {

using I = TSchedaIscritto;

// One row of the table: the column as the screen and the file see it, plus the member field it
// reads. leggiArchivio skips entry 0, so only that entry may leave the field null.
struct Colonna {
    ExportColumn column;
    QString I::*field; // null for the record number
};

// Grid columns in order; the file takes every column but the record number, with its own widths.
// Sex and attachments are not shown. In the file the fee is a number and the dates are dates (when
// the cell holds one); CAP, card number, telephones and codes stay text, leading zeros and all.
const QList<Colonna>& colonne()
{
    // Decodes the literals as UTF-8, so labels such as "Città" and "Attività sportiva" keep their
    // accented letters.
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Built once, on the first call, and returned by reference. Reordering entries here reorders
    // the grid columns and the fields read, together.
    static const QList<Colonna> table = {
        {{"colNum", s("N."), 60, true, {}, 0}, nullptr},
        {{"colTiratore", s("Cognome e nome"), 250, true, s("Cognome e nome"), 250}, &I::Tiratore},
        {{"colDataNasc", s("Data di nascita"), 150, true, s("Data di nascita"), 200, CellKind::Date}, &I::DataNasc},
        {{"colCittadinanza", s("Cittadinanza"), 200, true, s("Cittadinanza"), 250}, &I::Cittadinanza},
        {{"colLuogoNasc", s("Luogo di nascita"), 250, false, s("Luogo di nascita"), 300}, &I::LuogoNasc},
        {{"colIndirizzo", s("Indirizzo di residenza"), 250, false, s("Indirizzo di residenza"), 300}, &I::Indirizzo},
        {{"colCitta", s("Città"), 220, false, s("Città"), 250}, &I::Citta},
        {{"colCAP", s("CAP"), 100, false, s("CAP"), 150}, &I::Cap},
        {{"colNazione", s("Nazione"), 200, true, s("Nazione"), 250}, &I::Nazione},
        {{"colCodFisc", s("Codice fiscale"), 180, true, s("Codice fiscale"), 250}, &I::CodFisc},
        {{"colGruppo", s("Gruppo sanguigno"), 150, false, s("Gruppo sanguigno"), 200}, &I::Gruppo},
        {{"colProfessione", s("Professione"), 220, true, s("Professione"), 250}, &I::Professione},
        {{"colStudio", s("Scad. certificato medico"), 180, true, s("Scad. certificato medico"), 250, CellKind::Date},
         &I::Studio},
        {{"colEnte", s("Attività sportiva"), 300, true, s("Attività sportiva"), 400}, &I::Ente},
        {{"colEmail", s("E-mail"), 220, false, s("E-mail"), 250}, &I::Email},
        {{"colTelCasa", s("Tel. casa"), 180, true, s("Tel. casa"), 200}, &I::Tel},
        {{"colTelCel", s("Tel. cellulare"), 180, false, s("Tel. cellulare"), 200}, &I::Cel},
        {{"colTessera", s("Tessera n."), 200, true, s("Tessera n."), 250}, &I::Tessera},
        {{"colQuota", s("Quota"), 150, false, s("Quota"), 200, CellKind::Amount}, &I::Quota},
        {{"colInizioTes", s("Data di rilascio"), 150, false, s("Data di rilascio"), 200, CellKind::Date},
         &I::InizioTes},
        {{"colFineTes", s("Data di scadenza"), 150, false, s("Data di scadenza"), 200, CellKind::Date}, &I::FineTes},
        {{"colArmi", s("Praticante"), 250, false, s("Praticante"), 250}, &I::Armi},
        {{"colPorto", s("Luogo di nascita"), 250, false, s("Luogo di nascita"), 300}, &I::Porto},
        {{"colInizioPor", s("Data di nascita"), 150, false, s("Data di nascita"), 200, CellKind::Date}, &I::InizioPor},
        {{"colFinePor", s("Indirizzo"), 300, false, s("Indirizzo"), 400}, &I::FinePor},
        {{"colNote", s("Note"), 350, false, s("Note"), 400}, &I::Note},
    };
    return table;
}

// Copies only the column part of every entry, record number included, in table order, for the
// ExportScreen base.
QList<ExportColumn> colonneGriglia()
{
    QList<ExportColumn> columns;
    for (const Colonna& c : colonne())
        columns.append(c.column);
    return columns;
}

} // namespace

TfrmExpTiratori::TfrmExpTiratori(QWidget* owner)
    : ExportScreen(owner, QStringLiteral("frmExpTiratori"),
                   QStringLiteral(" Esportazione archivio iscritti in Microsoft Excel"), colonneGriglia(),
                   QStringLiteral("Archivio_Iscritti.xls"), QStringLiteral("Riepilogo Iscritti"))
{
}

void TfrmExpTiratori::leggiArchivio()
{
    QList<StoredField> campi;
    // Starts at 1 to leave out the record-number column, whose field is null. The table's 26
    // entries give 25 stored fields, in the order of grid columns 1 to 25.
    for (qsizetype c = 1; c < colonne().size(); ++c)
        campi.append(storedFieldOf<TSchedaIscritto>(colonne()[c].field));
    RecordFile file;
    // When the archive cannot be opened, leggiRecord is not called and nothing is read.
    if (OpenMemberArchive(platform().programFolder(), file))
        leggiRecord(file, campi);
}

} // namespace tavorel
