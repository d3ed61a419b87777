#pragma once

#include "Report.h"
#include "ReportLayout.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace tavorel {

class ReportPageView;

// What "Salva PDF" does with the report shown, laid out at the preview's time: given by whoever
// opens the preview (the desktop platform), since saving a file asks the user and tells failures.
// It tells its own failures and throws nothing.
using SavePdfAction = std::function<void(QWidget* parent, const Report& report, const QDateTime& now)>;

// The modal preview window: the prepared pages and the buttons "Stampa", "Salva PDF" (when a save
// action is given), "Zoom", "Schermo intero" and "Chiudi"; the pages cannot be edited. The caption
// is the report's name.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const Report& report, const QDateTime& now, QWidget* parent = nullptr, SavePdfAction savePdf = {});

    const PreparedReport& prepared() const { return prepared_; }
    double zoom() const;
    void setZoom(double zoom);
    // After exec(): a failure of a print started from the window, raised again for the caller.
    void rethrowPrintError();

private slots:
    void btnStampaClick();
    void btnSalvaPdfClick();
    void btnSchermoInteroClick();

private:
    void zoomBy(int steps);
    void fitWidth();
    void fitPage();
    void updateZoomLabel();

    Report report_;
    QDateTime now_;
    PreparedReport prepared_;
    std::optional<ReportError> printError_;
    SavePdfAction savePdf_;

    QPushButton* btnStampa = nullptr;
    QPushButton* btnSalvaPdf = nullptr;
    QPushButton* btnZoom = nullptr;
    QPushButton* btnSchermoIntero = nullptr;
    QPushButton* btnChiudi = nullptr;
    QLabel* lblZoom = nullptr;
    QScrollArea* scroll_ = nullptr;
    ReportPageView* view_ = nullptr;
};

} // namespace tavorel
