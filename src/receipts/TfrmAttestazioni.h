#pragma once

#include "receipts/Attestazioni.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavorel {

class ListPanel;
class PictureButton;
class Report;

// The yearly statements for the deduction of the sport of children: one row per practitioner aged
// 5 to 18 in the year, the receipts of the selected one with whether each counts and why, the
// receipts whose practitioner has no readable date of birth apart, and the statements printed,
// previewed or exported for the selected practitioner or for all of them ("Tutti"). Created by the
// year screen for one year, filled before it is shown, run modally and deleted after. It only reads
// the archive; what it writes is the split of a deduction and the export.
class TfrmAttestazioni : public QDialog {
    Q_OBJECT
public:
    TfrmAttestazioni(QWidget* owner, int anno, const QString& archivePath);

    // Reads the year. False when the archive cannot be read: then nothing is listed and the caller
    // says so.
    bool carica();
    const Attestazioni& attestazioni() const { return dati_; }
    // The receipt kept apart that a double click chose for mending (the screen then closes), with
    // its place in the archive; k is 0 when none was chosen.
    const RicevutaAttestata& daCorreggere() const { return daCorreggere_; }
    void lstSenzaDataDblClick();

    void btnAnteprimaClick();
    void btnStampaClick();
    void btnRipartizioneClick();
    void btnEsportaClick();
    void imgGuidaClick();

    // The statements as the print and preview buttons make them (the selected practitioner, or all
    // with "Tutti"); false after telling the user when there is nothing to print.
    bool preparaStampa(Report& report);
    // The spreadsheet file of the year's statements, in the program folder.
    QString percorsoEsportazione() const;
    // Writes every receipt of the listed practitioners, one row each, through a whole-file replace.
    bool scriviEsportazione(const QString& path);

signals:
    void apriGuida();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void mostraRicevute();
    PraticanteAttestato* selezionato();

    int anno_;
    QString archivePath_;
    Attestazioni dati_;
    RicevutaAttestata daCorreggere_;

    QLabel* imgTitolo;
    QLabel* lblAnno;
    PictureButton* imgGuida;
    ListPanel* elenco; // txtTrova, btnTrova and lstPraticanti
    QLabel* lblRicevute;
    QListWidget* lstRicevute;
    QLabel* lblSenzaData;
    QListWidget* lstSenzaData;
    QLabel* lblTotali;
    QCheckBox* chkTutti;
    QPushButton* btnRipartizione;
    QPushButton* btnEsporta;
    QPushButton* btnAnteprima;
    QPushButton* btnStampa;
    QPushButton* btnEsci;
};

} // namespace tavorel
