/*
 * Builds the list part shared by the list screens and passes each list operation to ListActions.
 * The panel keeps only its widgets, the model pointer and a pointer to the remembered find key.
 * The key lives in ownKey_ unless a screen hands over its own store through setRememberedKey.
 * azzeraTrova and btnTrovaClick both use whichever store key_ points to. Finding and printing pass
 * window() as the parent, so their messages open over the whole screen rather than over the panel.
 */
#include "shell/ListPanel.h"

#include "shell/Colors.h"
#include "shell/FieldKeys.h"
#include "shell/ListActions.h"
#include "shell/ScreenLook.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace tavorel {

namespace {

// Shown word-wrapped above the find box. Pressing Trova again moves to the next matching row
// because trova receives the remembered key held in key_.
const QString kIstruzioniTrova =
    QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere il "
                   "pulsante Trova. Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, "
                   "fare di nuovo clic su Trova.");

} // namespace

ListPanel::ListPanel(QWidget* parent, const QString& banner, const QString& hint) : QFrame(parent)
{
    setObjectName(QStringLiteral("panElenco"));

    imgBanner = look::label(this, banner, 13, true, QStringLiteral("imgBanner"));
    imgBanner->setAlignment(Qt::AlignCenter);
    imgBanner->setMinimumHeight(34);
    imgBanner->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; }")
                                 .arg(colors::kWhite.name(), colors::kSteelBlue.name()));

    imgIstruzioni = look::label(this, kIstruzioniTrova, 9, false, QStringLiteral("imgIstruzioni"));
    imgIstruzioni->setWordWrap(true);

    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    QFont trovaFont(QStringLiteral("Verdana"));
    trovaFont.setPointSize(10);
    txtTrova->setFont(trovaFont);
    btnTrova = look::button(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"));

    lstRecords = new QListView(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    // preparaLista sets the list's font, scroll bars and uniform row sizes, and gives the view a
    // new ListModel parented to it. The panel keeps that pointer for count, rows and selectedRow.
    model = ListActions::preparaLista(lstRecords);

    lblRigo03 = look::label(this, hint, 9, true, QStringLiteral("lblRigo03"));
    lblRigo03->setStyleSheet(colors::textColor(colors::kCrimson));
    // An empty banner or hint is hidden, not removed, so every screen's column holds the same
    // widgets in the same places.
    if (banner.isEmpty())
        imgBanner->hide();
    if (hint.isEmpty())
        lblRigo03->hide();

    auto* cerca = new QHBoxLayout;
    cerca->setSpacing(8);
    cerca->addWidget(txtTrova, 1);
    cerca->addWidget(btnTrova);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(8);
    colonna->addWidget(imgBanner);
    colonna->addWidget(imgIstruzioni);
    colonna->addLayout(cerca);
    colonna->addWidget(lstRecords, 1);
    colonna->addWidget(lblRigo03);

    // Enter in the find box moves to btnTrova, so typing a key and pressing Enter leads to the
    // same find as a click.
    FieldKeys::of(txtTrova)->setEnterTarget(btnTrova);
    connect(btnTrova, &QPushButton::clicked, this, &ListPanel::btnTrovaClick);
    connect(lstRecords, &QListView::doubleClicked, this, &ListPanel::rigaScelta);
    // This connection comes after preparaLista because setModel gives the view a new selection
    // model; connecting earlier would follow the one it replaced.
    connect(lstRecords->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListPanel::rigaCorrente);
}

void ListPanel::setRows(RowTable rows, ListModel::Order order)
{
    // The order is turned into the bool riempiLista takes. riempiLista also recomputes the row
    // width from the new longest row.
    ListActions::riempiLista(lstRecords, std::move(rows), order == ListModel::Order::Sorted);
}

void ListPanel::clear()
{
    // With no rows the longest row is 0, so the width is max(1600, 0 + 8) = 1600, back to the
    // minimum.
    ListActions::riempiLista(lstRecords, {}, false);
}

int ListPanel::count() const
{
    return model->rowCount();
}

const RowTable& ListPanel::rowTable() const
{
    return model->rows();
}

QStringList ListPanel::rows() const
{
    return model->rows().toStringList();
}

bool ListPanel::selectedRow(QString& text) const
{
    const int row = ListActions::rigaSelezionata(lstRecords);
    // rigaSelezionata gives -1 when a row is current but not selected, so text is left untouched
    // in that case.
    if (row < 0)
        return false;
    text = model->rowText(row);
    return true;
}

int ListPanel::selectedIndex() const
{
    return ListActions::rigaSelezionata(lstRecords);
}

void ListPanel::setListName(const QString& name)
{
    lstRecords->setObjectName(name);
}

void ListPanel::setColumnTitles(const QString& titles)
{
    // The label is made only on the first call; later calls change its text only.
    if (!lblColonne) {
        lblColonne = new QLabel(this);
        lblColonne->setObjectName(QStringLiteral("lblColonne"));
        QFont font = lstRecords->font();
        font.setBold(true);
        lblColonne->setFont(font);
        // The rows' text starts past the list's frame and the item's margin.
        lblColonne->setContentsMargins(lstRecords->frameWidth() + 3, 0, 0, 0);
        // The cast holds because the constructor gave the panel a QVBoxLayout as its layout.
        auto* colonna = static_cast<QVBoxLayout*>(layout());
        // Inserting at the list's own index puts the label just above it. With the banner,
        // instructions, find row, list and hint at 0 to 4, the label goes to 3 and the list moves
        // to 4.
        colonna->insertWidget(colonna->indexOf(lstRecords), lblColonne);
    }
    lblColonne->setText(titles);
}

void ListPanel::azzeraTrova()
{
    // The key is emptied so the next Trova searches from the start. On an empty list, index(0, 0)
    // is invalid and selezionaRiga only clears the selection.
    key_->clear();
    ListActions::selezionaRiga(lstRecords, 0);
    txtTrova->clear();
}

void ListPanel::btnTrovaClick()
{
    ListActions::trova(window(), lstRecords, txtTrova->text(), *key_);
}

void ListPanel::stampa(Report& report, const QString& title, ListOutput output)
{
    ListActions::stampa(window(), report, title, lstRecords, output);
}

void ListPanel::stampaIncassi(Report& report, const QString& interval, const QString& total, ListOutput output)
{
    ListActions::stampaIncassi(window(), report, lstRecords, interval, total, output);
}

void ListPanel::focusFind(bool emptied)
{
    if (emptied)
        txtTrova->clear();
    txtTrova->setFocus();
}

void ListPanel::setTabOrderTo(QWidget* next)
{
    // Each setTabOrder call chains one widget to the next, giving find box, button, list, then
    // next.
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, next);
}

void ListPanel::setTabOrderAround(QWidget* afterList, QWidget* beforeFind, QWidget* afterFind)
{
    // The find button is taken out of the chain after the list and placed between beforeFind and
    // afterFind, as the expiry lists need.
    setTabOrder(txtTrova, lstRecords);
    setTabOrder(lstRecords, afterList);
    setTabOrder(beforeFind, btnTrova);
    setTabOrder(btnTrova, afterFind);
}

void ListPanel::enterMovesToList(QLineEdit* field)
{
    FieldKeys::of(field)->setEnterTarget(lstRecords);
}

void ListPanel::setRememberedKey(QString* key)
{
    // A null pointer goes back to the panel's own store. A store that is handed over is not owned
    // by the panel.
    key_ = key ? key : &ownKey_;
}

} // namespace tavorel
