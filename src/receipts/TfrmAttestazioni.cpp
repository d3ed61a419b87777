/*
 * Lists the year's practitioners for the sport-deduction statements, from an Attestazioni read out
 * of the year's archive. carica() must run before the dialog is used: it fills dati_, the list,
 * the totals and the panel of receipts without a readable birth date. Changing the current row
 * refills the receipts below through mostraRicevute. Preview, print, split and export all work
 * from dati_, with selezionato() using the list's row index directly as an index into
 * dati_.praticanti. Double-clicking a receipt without a date stores it in daCorreggere_ and closes
 * the dialog with accept.
 */
#include "receipts/TfrmAttestazioni.h"

#include "lists/RowTable.h"
#include "receipts/AssociationSettings.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/StatementTemplate.h"
#include "receipts/TfrmRipartizione.h"
#include "shell/Colors.h"
#include "shell/ListPanel.h"
#include "shell/PictureButton.h"
#include "shell/Platform.h"
#include "shell/ScreenLook.h"
#include "shell/WorkspaceScreen.h"
#include "storage/LinkGuard.h"
#include "storage/Messages.h"
#include "storage/SafeFile.h"
#include "storage/SpreadsheetFile.h"
#include "storage/Trim.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace tavorel {

namespace {

// A value cut or padded to its column, and a blank after it.
QString colonna(const QString& text, int width)
{
    // Trims, cuts to width and pads on the right, then adds a space. For example, colonna(" 12 ",
    // 8) gives "12" followed by 7 spaces, 9 characters in all.
    return TrimSpazi(text).left(width).leftJustified(width) + QLatin1Char(' ');
}

// One fixed-width line per receipt for the monospaced list. The payer's name comes last and is not
// padded. The amount, as in the statement's table, is the two typed fields joined by a comma when
// it couldn't be read.
QString rigaRicevuta(const RicevutaAttestata& r)
{
    const QString importo = r.motivo == MotivoDetrazione::ImportoNonLeggibile
                                ? TrimSpazi(r.ricevuta().Importo) + QLatin1Char(',') + TrimSpazi(r.ricevuta().Cents)
                                : formattaCentesimi(r.cents);
    // A blank mode shows the "not indicated" wording. A filled one passes to colonna, which trims
    // it.
    const QString modo =
        TrimSpazi(r.pagamento().Pagamento).isEmpty() ? kAttPagamentoNonIndicato : r.pagamento().Pagamento;
    return colonna(r.ricevuta().NumRic, 8) + colonna(r.ricevuta().Data, 10) + importo.rightJustified(10) +
           QLatin1Char(' ') + colonna(testoMotivo(r.motivo), 26) + colonna(r.pagamento().Causale, 22) +
           colonna(modo, 24) + TrimSpazi(r.ricevuta().Pagatore);
}

// The titles over the columns of rigaRicevuta.
const QString kTitoliRicevute = QStringLiteral("Ric. n.  Data          Importo Detraibile                 Causale   "
                                               "             Pagamento                Pagatore");

// The birth date is quoted so that a blank or unreadable value can still be seen in the line.
QString rigaSenzaData(const RicevutaAttestata& r)
{
    return QStringLiteral("Ric. n. ") + colonna(r.ricevuta().NumRic, 10) + QStringLiteral("del ") +
           colonna(r.ricevuta().Data, 10) + QStringLiteral("Praticante: ") + colonna(r.ricevuta().Praticante, 32) +
           QStringLiteral("Data di nascita: \"") + TrimSpazi(r.ricevuta().DataNasc) + QLatin1Char('"');
}

// A monospaced font keeps the padded columns of rigaRicevuta and rigaSenzaData lined up under one
// another.
QListWidget* elencoSemplice(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    list->setFont(font);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The columns of the export: the practitioner, the receipt and its payment, the payer, and whether
// it counts.
QList<SpreadsheetColumn> colonneEsportazione()
{
    const auto testo = CellKind::Text;
    const auto data = CellKind::Date;
    const auto importo = CellKind::Amount;
    // These 18 columns are in the same order as the 18 values that scriviEsportazione writes for
    // each receipt; the two lists must change together.
    return {
        {QStringLiteral("Praticante"), 200, testo},
        {QStringLiteral("Data di nascita"), 90, data},
        {QStringLiteral("Luogo di nascita"), 150, testo},
        {QStringLiteral("Indirizzo"), 250, testo},
        {QStringLiteral("Ricevuta n."), 70, testo},
        {QStringLiteral("Data"), 80, data},
        {QStringLiteral("Causale"), 150, testo},
        {QStringLiteral("Attività sportiva"), 200, testo},
        {QStringLiteral("Dal"), 80, data},
        {QStringLiteral("Al"), 80, data},
        {QStringLiteral("Importo"), 80, importo},
        {QStringLiteral("Pagamento"), 180, testo},
        {QStringLiteral("Data pagamento"), 90, data},
        {QStringLiteral("Riferimento"), 150, testo},
        {QStringLiteral("Pagatore"), 200, testo},
        {QStringLiteral("Codice fiscale pagatore"), 140, testo},
        {QStringLiteral("Detraibile"), 170, testo},
        {QStringLiteral("Importo detraibile"), 80, importo},
    };
}

} // namespace

TfrmAttestazioni::TfrmAttestazioni(QWidget* owner, int anno, const QString& archivePath)
    : QDialog(owner), anno_(anno), archivePath_(archivePath)
{
    setObjectName(QStringLiteral("frmAttestazioni"));
    setWindowTitle(QStringLiteral(" Tavorel - Attestazioni per la detrazione delle spese sportive"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(1280, 760);
    // The window opens maximised; the 1280×760 size is what it returns to when restored.
    setWindowState(Qt::WindowMaximized);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContenitore"));
    // The panel has a fixed size. The grid puts it in cell (1,1) with stretching rows and columns
    // on every side, so it stays centred whatever the window's size.
    panel->setFixedSize(WorkspaceScreen::kPanelWidth, WorkspaceScreen::kPanelHeight);
    auto* centre = new QGridLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(panel, 1, 1);
    centre->setRowStretch(0, 1);
    centre->setRowStretch(2, 1);
    centre->setColumnStretch(0, 1);
    centre->setColumnStretch(2, 1);

    // Heading: title, year, help
    QFrame* testata = look::card(panel, QStringLiteral("panTestata"));
    imgTitolo =
        look::label(testata, QStringLiteral("ATTESTAZIONI SPORT RAGAZZI"), 22, true, QStringLiteral("imgTitolo"));
    imgTitolo->setStyleSheet(colors::textColor(colors::kTitleBlue));
    // The year is padded to four digits with zeros.
    lblAnno = look::label(testata,
                          QStringLiteral("Anno %1 - detrazione delle spese per la pratica sportiva dei ragazzi dai 5 "
                                         "ai 18 anni")
                              .arg(anno, 4, 10, QLatin1Char('0')),
                          10, false, QStringLiteral("lblAnno"));
    imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/assets/guida.svg"), testata);
    imgGuida->setFixedSize(44, 44);
    imgGuida->setToolTip(QStringLiteral("Guida"));
    auto* titoli = new QVBoxLayout;
    titoli->setSpacing(2);
    titoli->addWidget(imgTitolo);
    titoli->addWidget(lblAnno);
    auto* riga = new QHBoxLayout(testata);
    riga->setContentsMargins(16, 8, 16, 8);
    riga->addLayout(titoli, 1);
    riga->addWidget(imgGuida, 0, Qt::AlignTop);

    // The practitioners, with the find box, and the receipts of the selected one
    QFrame* corpo = look::card(panel, QStringLiteral("panElencoCard"));
    elenco = new ListPanel(corpo, QString(), QString());
    elenco->setListName(QStringLiteral("lstPraticanti"));
    // The column titles come from the same class that builds the rows in carica, so the two match.
    elenco->setColumnTitles(Attestazioni::titoliRighe());
    lblRicevute = look::label(corpo, QStringLiteral("Ricevute del praticante selezionato:"), 9, true,
                              QStringLiteral("lblRicevute"));
    lstRicevute = elencoSemplice(corpo, QStringLiteral("lstRicevute"));
    auto* titoliRicevute = new QLabel(kTitoliRicevute, corpo);
    titoliRicevute->setObjectName(QStringLiteral("lblColonneRicevute"));
    QFont grassetto = lstRicevute->font();
    grassetto.setBold(true);
    titoliRicevute->setFont(grassetto);
    // Indenting by the list's frame width plus 3 px lines the bold titles up with the items' text.
    titoliRicevute->setContentsMargins(lstRicevute->frameWidth() + 3, 0, 0, 0);
    lblTotali = look::label(corpo, QString(), 9, true, QStringLiteral("lblTotali"));
    lblTotali->setStyleSheet(colors::textColor(colors::kTitleBlue));
    auto* margini = new QVBoxLayout(corpo);
    margini->setContentsMargins(14, 10, 14, 10);
    margini->setSpacing(6);
    // The practitioners take 3 shares of the extra height and the receipts 2.
    margini->addWidget(elenco, 3);
    margini->addWidget(lblTotali);
    margini->addWidget(lblRicevute);
    margini->addWidget(titoliRicevute);
    margini->addWidget(lstRicevute, 2);

    // Receipts that name a practitioner with no readable date of birth
    QFrame* apart = look::card(panel, QStringLiteral("panSenzaData"));
    lblSenzaData = look::label(apart, QString(), 9, true, QStringLiteral("lblSenzaData"));
    lblSenzaData->setWordWrap(true);
    lblSenzaData->setStyleSheet(colors::textColor(colors::kCrimson));
    lstSenzaData = elencoSemplice(apart, QStringLiteral("lstSenzaData"));
    lstSenzaData->setFixedHeight(70);
    auto* colonnaApart = new QVBoxLayout(apart);
    colonnaApart->setContentsMargins(14, 8, 14, 8);
    colonnaApart->setSpacing(4);
    colonnaApart->addWidget(lblSenzaData);
    colonnaApart->addWidget(lstSenzaData);

    chkTutti = new QCheckBox(QStringLiteral("Tutti"), panel);
    chkTutti->setObjectName(QStringLiteral("chkTutti"));
    chkTutti->setFont(look::font(QStringLiteral("Verdana"), 10, true));
    chkTutti->setToolTip(QStringLiteral("Stampa le attestazioni di tutti i praticanti in elenco"));
    btnRipartizione = look::button(panel, QStringLiteral("btnRipartizione"), QStringLiteral("Ripartizione"));
    btnRipartizione->setToolTip(QStringLiteral("Ripartisce la detrazione del praticante selezionato tra due persone"));
    btnEsporta = look::button(panel, QStringLiteral("btnEsporta"), QStringLiteral("Esporta"));
    btnEsporta->setToolTip(QStringLiteral("Scrive tutte le ricevute in elenco in un file di Excel"));
    btnAnteprima = look::button(panel, QStringLiteral("btnAnteprima"), QStringLiteral("Anteprima"));
    btnStampa = look::button(panel, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    btnEsci = look::button(panel, QStringLiteral("btnEsci"), QStringLiteral("Esci"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->setSpacing(10);
    pulsanti->addWidget(chkTutti);
    pulsanti->addWidget(btnRipartizione);
    pulsanti->addWidget(btnEsporta);
    pulsanti->addStretch(1);
    pulsanti->addWidget(btnEsci);
    pulsanti->addWidget(btnAnteprima);
    pulsanti->addWidget(btnStampa);

    auto* colonna = new QVBoxLayout(panel);
    colonna->setContentsMargins(20, 12, 20, 12);
    colonna->setSpacing(10);
    colonna->addWidget(testata);
    colonna->addWidget(corpo, 1);
    colonna->addWidget(apart);
    colonna->addLayout(pulsanti);

    elenco->setTabOrderTo(chkTutti);
    setTabOrder(chkTutti, btnRipartizione);
    setTabOrder(btnRipartizione, btnEsporta);
    setTabOrder(btnEsporta, btnEsci);
    setTabOrder(btnEsci, btnAnteprima);
    setTabOrder(btnAnteprima, btnStampa);

    // Moving the current row refreshes the receipts. Choosing a row, for example by
    // double-clicking, opens the preview of that practitioner's statement.
    connect(elenco, &ListPanel::rigaCorrente, this, &TfrmAttestazioni::mostraRicevute);
    connect(elenco, &ListPanel::rigaScelta, this, &TfrmAttestazioni::btnAnteprimaClick);
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmAttestazioni::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmAttestazioni::btnStampaClick);
    connect(btnRipartizione, &QPushButton::clicked, this, &TfrmAttestazioni::btnRipartizioneClick);
    connect(btnEsporta, &QPushButton::clicked, this, &TfrmAttestazioni::btnEsportaClick);
    connect(btnEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstSenzaData, &QListWidget::itemDoubleClicked, this, &TfrmAttestazioni::lstSenzaDataDblClick);
    lstSenzaData->setToolTip(QStringLiteral("Fare doppio clic su una ricevuta per correggerla nell'archivio"));
    connect(imgGuida, &PictureButton::clicked, this, &TfrmAttestazioni::imgGuidaClick);
}

// Returns false only when the archive exists but can't be read; the caller decides what to do
// then. A missing archive gives an empty, valid set and no file is created.
bool TfrmAttestazioni::carica()
{
    // A year with no archive has no statements; it is not created for them.
    if (!QFile::exists(archivePath_)) {
        dati_ = Attestazioni();
        dati_.ok = true;
        dati_.anno = anno_;
    } else {
        dati_ = Attestazioni::leggi(archivePath_, anno_);
    }
    if (!dati_.ok)
        return false;
    // Totals are summed in cents as 64-bit integers over all practitioners, then formatted once
    // for the label.
    qint64 totale = 0;
    qint64 detraibile = 0;
    for (const PraticanteAttestato& p : dati_.praticanti) {
        totale += p.totale;
        detraibile += p.detraibile;
    }
    elenco->setRows(dati_.righe(), ListModel::Order::AsGiven);
    elenco->azzeraTrova();
    lblTotali->setText(
        kAttContati.arg(dati_.praticanti.size()).arg(formattaCentesimi(totale), formattaCentesimi(detraibile)));
    lstSenzaData->clear();
    for (const RicevutaAttestata& r : dati_.senzaData)
        lstSenzaData->addItem(rigaSenzaData(r));
    lblSenzaData->setText(kAttSenzaData.arg(dati_.senzaData.size()) + QLatin1Char(' ') + kAttSenzaDataCorreggi);
    // The card holding the label and list is hidden when every receipt has a readable birth date.
    lblSenzaData->parentWidget()->setVisible(!dati_.senzaData.empty());
    // setRows may leave a different row current, so the receipts are refilled for whatever is
    // selected now.
    mostraRicevute();
    return true;
}

PraticanteAttestato* TfrmAttestazioni::selezionato()
{
    const int row = elenco->selectedIndex();
    // Null with no selection or when the row is past the end of dati_.praticanti.
    return row >= 0 && size_t(row) < dati_.praticanti.size() ? &dati_.praticanti[size_t(row)] : nullptr;
}

void TfrmAttestazioni::mostraRicevute()
{
    // Cleared first, so that when there is no selection or completa fails the list stays empty
    // rather than showing the previous practitioner.
    lstRicevute->clear();
    PraticanteAttestato* p = selezionato();
    if (!p || !Attestazioni::completa(archivePath_, {p}))
        return;
    for (const RicevutaAttestata& r : p->ricevute)
        lstRicevute->addItem(rigaRicevuta(r));
}

bool TfrmAttestazioni::preparaStampa(Report& report)
{
    const QString folder = platform().programFolder();
    QList<PraticanteAttestato*> scelti;
    // With "Tutti" every practitioner in dati_ is printed; otherwise only the selected one.
    if (chkTutti->isChecked()) {
        for (PraticanteAttestato& p : dati_.praticanti)
            scelti.append(&p);
    } else if (PraticanteAttestato* p = selezionato()) {
        scelti.append(p);
    }
    if (scelti.isEmpty()) {
        // The warning tells apart a year with no practitioners from a list where none is selected.
        platform().message(this, MessageKind::Warning,
                           dati_.praticanti.empty() ? kMsgAttNessuno.arg(anno_) : kMsgAttSelezionare);
        return false;
    }
    // completa is called on every chosen practitioner before any is passed to the template; if it
    // fails, nothing is printed.
    if (!Attestazioni::completa(archivePath_, scelti)) {
        platform().message(this, MessageKind::Plain, kMsgArchivioNonAccessibile);
        return false;
    }
    QList<AttestazioneDaStampare> scelte;
    for (const PraticanteAttestato* p : scelti)
        scelte.append({p, Ripartizione::leggi(folder, anno_, *p)});
    report = StatementTemplate::create(anno_, ReceiptSettings::leggiRiceventi(folder),
                                       AssociationSettings::leggi(folder), scelte, platform().today());
    // One practitioner gives "Attestazione_<name>_<year>.pdf"; more than one gives
    // "Attestazioni_<year>.pdf".
    report.setPdfName(scelte.size() == 1
                          ? QStringLiteral("Attestazione_%1_%2.pdf").arg(scelte.first().praticante->nome()).arg(anno_)
                          : QStringLiteral("Attestazioni_%1.pdf").arg(anno_));
    return true;
}

void TfrmAttestazioni::btnAnteprimaClick()
{
    Report report;
    if (!preparaStampa(report))
        return;
    // A ReportError raised by the preview becomes a warning and the dialog stays as it was.
    try {
        platform().preview(report, this);
    } catch (const ReportError&) {
        platform().message(this, MessageKind::Warning, kMsgAttStampaFallita);
    }
}

void TfrmAttestazioni::btnStampaClick()
{
    Report report;
    if (!preparaStampa(report))
        return;
    // A ReportError raised while printing becomes a warning, as with the preview.
    try {
        platform().print(report, this);
    } catch (const ReportError&) {
        platform().message(this, MessageKind::Warning, kMsgAttStampaFallita);
    }
}

void TfrmAttestazioni::btnRipartizioneClick()
{
    PraticanteAttestato* p = selezionato();
    if (!p) {
        platform().message(this, MessageKind::Warning,
                           dati_.praticanti.empty() ? kMsgAttNessuno.arg(anno_) : kMsgAttSelezionare);
        return;
    }
    // Nothing here is reloaded after the split dialog closes; preparaStampa reads the split afresh
    // each time.
    runDialog<TfrmRipartizione>(this, anno_, *p);
}

QString TfrmAttestazioni::percorsoEsportazione() const
{
    // The file goes in the program folder; 2024, for example, gives "Attestazioni_2024.xls".
    return QDir(platform().programFolder())
        .filePath(QStringLiteral("Attestazioni_%1.xls").arg(anno_, 4, 10, QLatin1Char('0')));
}

// Returns false when the path passes through a link from the program folder, when completa fails,
// or when the file can't be replaced. The rows are written through replaceFileContents, and the
// lambda's result is that of finish().
bool TfrmAttestazioni::scriviEsportazione(const QString& path)
{
    if (passesThroughLink(platform().programFolder(), path))
        return false;
    QList<PraticanteAttestato*> tutti;
    for (PraticanteAttestato& p : dati_.praticanti)
        tutti.append(&p);
    if (!Attestazioni::completa(archivePath_, tutti))
        return false;
    return replaceFileContents(path, [&](QIODevice& out) {
        SpreadsheetWriter writer(out, QStringLiteral("Attestazioni %1").arg(anno_), colonneEsportazione());
        for (const PraticanteAttestato& p : dati_.praticanti) {
            const QString luogo = p.luogoNasc();
            const QString indirizzo = p.indirizzo();
            for (const RicevutaAttestata& r : p.ricevute) {
                const TSchedaRicevuta& c = r.ricevuta();
                // The same fallback as the on-screen list: the typed fields when the amount
                // couldn't be read.
                const QString importo = r.motivo == MotivoDetrazione::ImportoNonLeggibile
                                            ? TrimSpazi(c.Importo) + QLatin1Char(',') + TrimSpazi(c.Cents)
                                            : formattaCentesimi(r.cents);
                // The last column is 0 for a receipt that doesn't count (r.conta() false), so that
                // column adds up to the deductible total.
                writer.writeRow(QStringList{p.nome(), p.nascita.toString(QStringLiteral("dd/MM/yyyy")), luogo,
                                            indirizzo, c.NumRic, c.Data, r.pagamento().Causale, c.Sport, c.Dal, c.Al,
                                            importo, r.pagamento().Pagamento, r.pagamento().DataPag,
                                            r.pagamento().RifPag, c.Pagatore, c.CodFisc, testoMotivo(r.motivo),
                                            formattaCentesimi(r.conta() ? r.cents : 0)});
            }
        }
        return writer.finish();
    });
}

void TfrmAttestazioni::btnEsportaClick()
{
    const QString path = percorsoEsportazione();
    if (!scriviEsportazione(path)) {
        platform().message(this, MessageKind::Error, kMsgEsportaNegata);
        return;
    }
    // Any answer other than No opens the file. The path is quoted and given native separators so
    // spaces in it survive.
    if (platform().message(this, MessageKind::Confirmation, kMsgAttEsportaRiuscita) != Answer::No)
        openOnDesktop(this, QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

void TfrmAttestazioni::lstSenzaDataDblClick()
{
    const int row = lstSenzaData->currentRow();
    // The list's rows were added in the order of dati_.senzaData, so the row is used as an index
    // into it after a range check.
    if (row < 0 || size_t(row) >= dati_.senzaData.size())
        return;
    // The receipt is kept in daCorreggere_, and accept() ends the dialog with it stored there.
    daCorreggere_ = dati_.senzaData[size_t(row)];
    accept();
}

void TfrmAttestazioni::imgGuidaClick()
{
    emit apriGuida();
}

void TfrmAttestazioni::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the background gradient over the whole dialog, behind the centred panel.
    look::paintGradient(p, rect());
}

void TfrmAttestazioni::showEvent(QShowEvent* event)
{
    // The base handler runs first; then each time the dialog is shown the focus goes to the
    // practitioner list's find box.
    QDialog::showEvent(event);
    elenco->focusFind();
}

} // namespace tavorel
