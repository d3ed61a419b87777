/*
 * Exports a year's receipt archive to a spreadsheet through ExportScreen, driven by a single table
 * of columns. That table defines both the grid that is shown and the record fields that are read.
 * The constructor passes the screen the grid columns, the file name and the sheet title.
 * leggiArchivio opens the archive at the given path and reads each record in the same column
 * order, so column c of the table always matches field c-1 of the read.
 */
#include "receipts/TfrmExpRic.h"

#include "storage/Archives.h"
#include "storage/RecordFile.h"
#include "storage/TSchedaRicevuta.h"

namespace tavorel {

namespace {

using R = TSchedaRicevuta;

// Pairs an export column with the record field that fills it, as a pointer to a QString member of
// TSchedaRicevuta.
struct Colonna {
    ExportColumn column;
    QString R::*field; // null for the record number
};

// Grid columns in order; the file takes every column but the record number, with its own titles
// and widths. In the file the amount is a number and the dates are dates (when the cell holds
// one); the receipt number, the fiscal code and the rest stay text.
const QList<Colonna>& colonne()
{
    // Built on the first call and shared afterwards. The first entry must stay the record number
    // with a null field, because leggiArchivio skips index 0 and reads every other entry through
    // its pointer.
    static const QList<Colonna> table = {
        {{"colNum", QStringLiteral("N."), 60, true, {}, 0}, nullptr},
        {{"colNumRic", QStringLiteral("Ricevuta n."), 150, true, QStringLiteral("Ricevuta n."), 200}, &R::NumRic},
        {{"colData", QStringLiteral("Data emissione"), 120, true, QStringLiteral("Data emissione"), 200,
          CellKind::Date},
         &R::Data},
        {{"colPagatore", QStringLiteral("Pagatore"), 250, true, QStringLiteral("Pagatore"), 300}, &R::Pagatore},
        {{"colCodFisc", QStringLiteral("Codice fiscale"), 180, true, QStringLiteral("Codice fiscale"), 200},
         &R::CodFisc},
        {{"colSport", QStringLiteral("Attività sportiva"), 300, false, QStringLiteral("Attività sportiva"), 400},
         &R::Sport},
        {{"colDal", QStringLiteral("Inizio periodo"), 180, true, QStringLiteral("Inizio periodo"), 200, CellKind::Date},
         &R::Dal},
        {{"colAl", QStringLiteral("Fine periodo"), 180, false, QStringLiteral("Fine periodo"), 200, CellKind::Date},
         &R::Al},
        {{"colPraticante", QStringLiteral("Praticante"), 250, false, QStringLiteral("Praticante"), 300},
         &R::Praticante},
        {{"colLuogoNasc", QStringLiteral("Luogo di nascita"), 250, false, QStringLiteral("Luogo di nascita"), 350},
         &R::LuogoNasc},
        {{"colDataNasc", QStringLiteral("Data di nascita"), 180, false, QStringLiteral("Data di nascita"), 200,
          CellKind::Date},
         &R::DataNasc},
        {{"colIndirizzo", QStringLiteral("Indirizzo"), 350, false, QStringLiteral("Indirizzo di residenza"), 400},
         &R::Indirizzo},
        {{"colIntero", QStringLiteral("Totale: €"), 180, false, QStringLiteral("Totale: €"), 200, CellKind::Amount},
         &R::Intero},
    };
    return table;
}

QList<ExportColumn> colonneGriglia()
{
    QList<ExportColumn> columns;
    for (const Colonna& c : colonne())
        columns.append(c.column);
    return columns;
}

} // namespace

TfrmExpRic::TfrmExpRic(QWidget* owner, const QString& archivePath)
    : ExportScreen(owner, QStringLiteral("frmExpRic"), QStringLiteral(" Esporta archivio ricevute in Microsoft Excel"),
                   colonneGriglia(), QStringLiteral("Ricevute.xls"), QStringLiteral("Riepilogo Ricevute")),
      archivePath_(archivePath)
{
}

void TfrmExpRic::leggiArchivio()
{
    QList<StoredField> campi;
    // Starts at 1 because the record number column has no stored field. The fields handed to
    // leggiRecord are therefore the table minus its first entry, in grid order.
    for (qsizetype c = 1; c < colonne().size(); ++c)
        campi.append(storedFieldOf<TSchedaRicevuta>(colonne()[c].field));
    RecordFile file;
    // When the archive cannot be opened, leggiRecord is not called and no message is given here.
    if (OpenReceiptArchive(archivePath_, file))
        leggiRecord(file, campi);
}

} // namespace tavorel
