/*
 * Shows the income summary for one request (payer, sport, a date range and an archive) in a
 * maximised dialog, with the fixed-size panel kept centred on a painted gradient. The constructor
 * only builds the screen. carica must then run the selection on the archive and fill the list, the
 * interval and the totals, and it returns false when the selection fails. The print and PDF
 * buttons both hand the same report template to the list panel, together with the interval and
 * total exactly as they are shown. Closing the dialog by any of its buttons empties the list.
 */
#include "income/TfrmRiepCosti.h"

#include "income/IncomeSelection.h"
#include "printing/ListTemplate.h"
#include "rules/FieldRules.h"
#include "rules/TextRules.h"
#include "shell/Colors.h"
#include "shell/ListActions.h"
#include "shell/ListPanel.h"
#include "shell/PictureButton.h"
#include "shell/ScreenLook.h"
#include "shell/WorkspaceScreen.h"
#include "storage/Messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>

namespace tavorel {

namespace {

} // namespace

// A function-local static, so every summary dialog gets the same string, and the address given to
// the list panel stays valid after the dialog is destroyed.
QString& TfrmRiepCosti::chiaveRicordata()
{
    static QString key;
    return key;
}

// report_ is built once per dialog from the income list template. Every print and save reuses it,
// and each save sets its PDF name again first.
TfrmRiepCosti::TfrmRiepCosti(QWidget* owner, const Richiesta& richiesta)
    : QDialog(owner), richiesta_(richiesta), report_(ListTemplate::create(ListKind::Income))
{
    setObjectName(QStringLiteral("frmRiepCosti"));
    setWindowTitle(QStringLiteral(" Tavorel - Riepilogo Incassi"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // With the window maximised, this size is the one it takes when restored.
    resize(1280, 760);
    setWindowState(Qt::WindowMaximized);

    // The content panel of the workspace screens, kept centred on the gradient.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContenitore"));
    panel->setFixedSize(WorkspaceScreen::kPanelWidth, WorkspaceScreen::kPanelHeight);
    // A 3×3 grid with the panel in the middle cell: the stretch on rows 0 and 2 and on columns 0
    // and 2 splits the spare space evenly on each side, so the fixed panel stays centred at any
    // window size.
    auto* centre = new QGridLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(panel, 1, 1);
    centre->setRowStretch(0, 1);
    centre->setRowStretch(2, 1);
    centre->setColumnStretch(0, 1);
    centre->setColumnStretch(2, 1);

    // Heading: logo, title, the payer of the request, help
    QFrame* testata = look::card(panel, QStringLiteral("panTestata"));
    imgLogo = new QLabel(testata);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(QIcon(QStringLiteral(":/assets/logo_euro.svg")).pixmap(QSize(64, 64)));
    imgTitolo = look::label(testata, QStringLiteral("RIEPILOGO INCASSI"), 24, true, QStringLiteral("imgTitolo"));
    imgTitolo->setStyleSheet(colors::textColor(colors::kTitleBlue));
    lblTipologia = look::label(testata, QStringLiteral("Pagatore:"), 11, false, QStringLiteral("lblTipologia"));
    titTipologia = look::label(testata, QString(), 11, true, QStringLiteral("titTipologia"));
    imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/assets/guida.svg"), testata);
    imgGuida->setFixedSize(48, 48);
    imgGuida->setToolTip(QStringLiteral("Guida"));

    auto* titoli = new QVBoxLayout;
    titoli->setSpacing(2);
    titoli->addWidget(imgTitolo);
    auto* pagatore = new QHBoxLayout;
    pagatore->addWidget(lblTipologia);
    pagatore->addWidget(titTipologia, 1);
    titoli->addLayout(pagatore);
    auto* riga = new QHBoxLayout(testata);
    riga->setContentsMargins(16, 10, 16, 10);
    riga->setSpacing(16);
    riga->addWidget(imgLogo);
    riga->addLayout(titoli, 1);
    riga->addWidget(imgGuida, 0, Qt::AlignTop);

    // The rows, with the find box
    QFrame* corpo = look::card(panel, QStringLiteral("panElencoCard"));
    elenco = new ListPanel(corpo, QString(), QString());
    elenco->setRememberedKey(&chiaveRicordata());
    auto* margini = new QVBoxLayout(corpo);
    margini->setContentsMargins(14, 12, 14, 12);
    margini->addWidget(elenco);

    // Interval and total
    QFrame* piede = look::card(panel, QStringLiteral("panTotali"));
    infIntervallo =
        look::label(piede, QStringLiteral("Intervallo selezionato:"), 10, false, QStringLiteral("infIntervallo"));
    lblIntervallo =
        look::label(piede, QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"), 11, true, QStringLiteral("lblIntervallo"));
    infTotKmPercorsi =
        look::label(piede, QStringLiteral("Totale importi incassati:"), 10, false, QStringLiteral("infTotKmPercorsi"));
    lblTotCosti = look::label(piede, QStringLiteral("0,00"), 16, true, QStringLiteral("lblTotCosti"));
    lblTotCosti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotCosti->setStyleSheet(colors::textColor(colors::kTitleBlue));
    auto* euro = look::label(piede, QStringLiteral("€"), 16, true, QStringLiteral("lblEuro"));
    euro->setStyleSheet(lblTotCosti->styleSheet());
    lblTotaliPagamento = look::label(piede, QString(), 9, false, QStringLiteral("lblTotaliPagamento"));
    lblTotaliPagamento->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totali = new QGridLayout(piede);
    totali->setContentsMargins(16, 8, 16, 8);
    totali->addWidget(infIntervallo, 0, 0);
    totali->addWidget(lblIntervallo, 1, 0);
    totali->addWidget(infTotKmPercorsi, 0, 1, 1, 2, Qt::AlignRight);
    totali->addWidget(euro, 1, 1, Qt::AlignRight);
    totali->addWidget(lblTotCosti, 1, 2);
    totali->addWidget(lblTotaliPagamento, 2, 0, 1, 3, Qt::AlignRight);
    totali->setColumnStretch(0, 1);

    btnStampa = look::button(panel, QStringLiteral("btnStampa"), QStringLiteral("Stampa riepilogo"));
    btnStampa->setMinimumWidth(150);
    btnSalvaPdf = look::button(panel, QStringLiteral("btnSalvaPdf"), kSalvaPdf);
    btnEsci = look::button(panel, QStringLiteral("btnEsci"), QStringLiteral("Esci"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(btnEsci);
    pulsanti->addWidget(btnSalvaPdf);
    pulsanti->addWidget(btnStampa);

    auto* colonna = new QVBoxLayout(panel);
    colonna->setContentsMargins(20, 16, 20, 16);
    colonna->setSpacing(12);
    colonna->addWidget(testata);
    colonna->addWidget(corpo, 1);
    colonna->addWidget(piede);
    colonna->addLayout(pulsanti);

    // Both labels stay hidden and are never shown here. lblConta gets the number of filters in use
    // from carica, and lblFile gets the archive path now.
    lblConta = new QLabel(panel);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();
    lblFile = new QLabel(panel);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();
    lblFile->setText(richiesta.archivio);

    elenco->setTabOrderTo(btnStampa);
    setTabOrder(btnStampa, btnSalvaPdf);
    setTabOrder(btnSalvaPdf, btnEsci);

    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepCosti::btnStampaClick);
    connect(btnSalvaPdf, &QPushButton::clicked, this, &TfrmRiepCosti::btnSalvaPdfClick);
    // Esci rejects, which goes through done and so empties the list.
    connect(btnEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmRiepCosti::imgGuidaClick);
}

bool TfrmRiepCosti::carica()
{
    // The dates come from the request's text. The same text, not the parsed dates, appears in the
    // interval label.
    const IncomeSelection selection(richiesta_.pagatore, richiesta_.sport, DataDaTesto(richiesta_.dataInizio),
                                    DataDaTesto(richiesta_.dataFine));
    lblConta->setText(QString::number(selection.filtriInUso()));
    const QString pagatore = TrimSpazi(richiesta_.pagatore);
    // A payer that is empty after trimming shows as dashes.
    titTipologia->setText(pagatore.isEmpty() ? QStringLiteral("- - -") : pagatore);

    // Cleared before the selection runs, so that a failed run leaves an empty list rather than the
    // previous rows. On failure the interval and totals labels keep their earlier text.
    elenco->clear();
    IncomeSelection::Result result = selection.esegui(richiesta_.archivio);
    if (!result.ok)
        return false;
    // AsGiven keeps the rows in the order the selection produced them.
    elenco->setRows(std::move(result.rows), ListModel::Order::AsGiven);
    lblIntervallo->setText(QStringLiteral("Dal   ") + richiesta_.dataInizio + QStringLiteral("   al   ") +
                           richiesta_.dataFine);
    lblTotCosti->setText(IncomeSelection::formattaTotale(result.total));
    // The total split three ways: cash, traceable payments and payments with no way stated.
    lblTotaliPagamento->setText(kTotaliPagamento.arg(IncomeSelection::formattaTotale(result.contanti),
                                                     IncomeSelection::formattaTotale(result.tracciabili),
                                                     IncomeSelection::formattaTotale(result.nonIndicato)));
    // Reached only when the selection succeeded, after the rows are already in the list.
    ListActions::avvisaSchedeIlleggibili(this, result.unreadable, richiesta_.archivio);
    return true;
}

void TfrmRiepCosti::btnStampaClick()
{
    // Passes the label texts, so the printout shows the same interval and total as the screen.
    elenco->stampaIncassi(report_, lblIntervallo->text(), lblTotCosti->text());
}

void TfrmRiepCosti::btnSalvaPdfClick()
{
    // The year's summary is named after the year; a part of it after its first and last day.
    const QDate dal = DataDaTesto(richiesta_.dataInizio);
    const QDate al = DataDaTesto(richiesta_.dataFine);
    QString quando = QStringLiteral("%1_%2").arg(dal.toString(QStringLiteral("dd-MM-yyyy")),
                                                 al.toString(QStringLiteral("dd-MM-yyyy")));
    if (dal.isValid() && al.isValid() && dal.year() == al.year() && dal == QDate(dal.year(), 1, 1) &&
        al == QDate(al.year(), 12, 31))
        quando = QString::number(dal.year());
    report_.setPdfName(QStringLiteral("Riepilogo_Incassi_") + quando + QStringLiteral(".pdf"));
    elenco->stampaIncassi(report_, lblIntervallo->text(), lblTotCosti->text(), ListOutput::Pdf);
}

void TfrmRiepCosti::imgGuidaClick()
{
    emit apriGuida();
}

// Paints the whole dialog with the gradient without calling the base class; the panel and its
// cards sit on top of it.
void TfrmRiepCosti::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    look::paintGradient(p, rect());
}

// Runs after the base class, each time the dialog is shown, so typing goes straight to the find
// box.
void TfrmRiepCosti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    elenco->focusFind();
}

// accept and reject both end here in Qt, so the list is emptied however the dialog closes.
void TfrmRiepCosti::done(int result)
{
    elenco->clear();
    QDialog::done(result);
}

} // namespace tavorel
