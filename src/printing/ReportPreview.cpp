/*
 * Builds the modal preview dialog. The report is laid out once, in the constructor, and the
 * prepared pages are shown in a ReportPageView inside a scroll area under a bar of buttons. Every
 * change of zoom goes through setZoom, which sets the view's zoom and refreshes the label. The
 * zoom menu, the fit actions and the view's zoom steps all end there. A print failure raised in
 * the button's slot is kept, the window closes, and the caller raises it again with
 * rethrowPrintError() after exec().
 */
#include "ReportPreview.h"

#include "ReportOutput.h"
#include "ReportPageView.h"
#include "storage/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavorel {

namespace {
// The zoom levels offered in the menu and stepped through by zoomBy. They must stay in ascending
// order, since zoomBy takes the first level above the current zoom and the last level below it.
const double kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
}

ReportPreview::ReportPreview(const Report& report, const QDateTime& now, QWidget* parent, SavePdfAction savePdf)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      report_(report), now_(now), prepared_(ReportLayout::prepare(report, now)), savePdf_(std::move(savePdf))
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(report.name());
    setModal(true);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panPulsanti"));
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QColor(0xD8, 0xE5, 0xEF));
    bar->setPalette(barPalette);

    const auto makeButton = [bar](const char* name, const QString& text) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(110);
        return b;
    };
    btnStampa = makeButton("btnStampa", QStringLiteral("Stampa"));
    // The "Salva PDF" button exists only when a save action is given. Otherwise btnSalvaPdf stays
    // null, which the layout and the connection below test.
    if (savePdf_)
        btnSalvaPdf = makeButton("btnSalvaPdf", kSalvaPdf);
    btnZoom = makeButton("btnZoom", QStringLiteral("Zoom"));
    btnSchermoIntero = makeButton("btnSchermoIntero", QStringLiteral("Schermo intero"));
    btnChiudi = makeButton("btnChiudi", QStringLiteral("Chiudi"));
    lblZoom = new QLabel(bar);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));

    auto* zoomMenu = new QMenu(btnZoom);
    zoomMenu->addAction(QStringLiteral("Larghezza pagina"), this, &ReportPreview::fitWidth);
    zoomMenu->addAction(QStringLiteral("Pagina intera"), this, &ReportPreview::fitPage);
    zoomMenu->addSeparator();
    for (double z : kZoomSteps)
        zoomMenu->addAction(QStringLiteral("%1 %").arg(qRound(z * 100)), this, [this, z] { setZoom(z); });
    btnZoom->setMenu(zoomMenu);

    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    barLayout->addWidget(btnStampa);
    if (btnSalvaPdf)
        barLayout->addWidget(btnSalvaPdf);
    barLayout->addWidget(btnZoom);
    barLayout->addWidget(btnSchermoIntero);
    barLayout->addStretch(1);
    barLayout->addWidget(lblZoom);
    barLayout->addSpacing(16);
    barLayout->addWidget(btnChiudi);

    view_ = new ReportPageView;
    view_->setObjectName(QStringLiteral("imgPagine"));
    // The view keeps a pointer to prepared_, a member of this dialog, so the pages live exactly as
    // long as the window.
    view_->setReport(&prepared_);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPagine"));
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);

    connect(btnStampa, &QPushButton::clicked, this, &ReportPreview::btnStampaClick);
    if (btnSalvaPdf)
        connect(btnSalvaPdf, &QPushButton::clicked, this, &ReportPreview::btnSalvaPdfClick);
    connect(btnSchermoIntero, &QPushButton::clicked, this, &ReportPreview::btnSchermoInteroClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(view_, &ReportPageView::zoomStepRequested, this, &ReportPreview::zoomBy);

    resize(1000, 700);
    // Called last, once view_ and lblZoom exist, so the label shows the starting zoom and the page
    // count.
    setZoom(1.0);
}

double ReportPreview::zoom() const
{
    return view_->zoom();
}

void ReportPreview::setZoom(double zoom)
{
    view_->setZoom(zoom);
    updateZoomLabel();
}

// Only the sign of steps matters. With a zoom of 1.1 after a fit, one step up gives 1.25 and one
// down gives 1.0. The 1e-3 margin keeps a zoom equal to a level from choosing that level again. At
// either end of the list the zoom stays as it is.
void ReportPreview::zoomBy(int steps)
{
    const double current = zoom();
    double next = current;
    if (steps > 0) {
        for (double z : kZoomSteps)
            if (z > current + 1e-3) {
                next = z;
                break;
            }
    } else {
        for (double z : kZoomSteps)
            if (z < current - 1e-3)
                next = z;
    }
    setZoom(next);
}

void ReportPreview::fitWidth()
{
    // The fit is computed by the view from the visible width, so the result is usually not one of
    // the listed levels.
    setZoom(view_->zoomForWidth(scroll_->viewport()->width()));
}

void ReportPreview::fitPage()
{
    setZoom(view_->zoomForPage(scroll_->viewport()->size()));
}

void ReportPreview::updateZoomLabel()
{
    const int pages = int(prepared_.pages.size());
    // With a zoom of 1.5 and three pages this reads "150 %   —   3 pagine".
    lblZoom->setText(QStringLiteral("%1 %   —   %2 %3")
                         .arg(qRound(zoom() * 100))
                         .arg(pages)
                         .arg(pages == 1 ? QStringLiteral("pagina") : QStringLiteral("pagine")));
}

void ReportPreview::btnStampaClick()
{
    // A slot must not let an exception run into the event loop: the failure is kept, the window
    // closes, and the caller of exec() receives it.
    try {
        printReportWithDialog(report_, this, now_);
    } catch (const ReportError& error) {
        printError_ = error;
        reject();
    }
}

void ReportPreview::btnSalvaPdfClick()
{
    // The window stays open: the user may go on to print, or save again elsewhere.
    savePdf_(this, report_, now_);
}

void ReportPreview::btnSchermoInteroClick()
{
    // Leaving full screen always goes to maximized, not to the size the window had before.
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
}

void ReportPreview::rethrowPrintError()
{
    // The error is copied and then cleared before it is thrown, so a second call throws nothing.
    if (printError_) {
        const ReportError error = *printError_;
        printError_.reset();
        throw error;
    }
}

} // namespace tavorel
