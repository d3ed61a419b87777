#pragma once

#include "receipts/Attestazioni.h"
#include "shell/FixedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavorel {

// "Ripartizione": who among those entitled (the parents) takes the deduction of one practitioner,
// and in what share. One or two persons with name, fiscal code and a whole percentage; the shares
// add up to 100. Emptying every field and saving removes the split: the statement then states the
// shares by payer. Read from and written to the year's file of splits each time.
class TfrmRipartizione : public FixedDialog {
    Q_OBJECT
public:
    TfrmRipartizione(QWidget* owner, int anno, const PraticanteAttestato& praticante);

    void FormShow() override;
    void btnSalvaClick();

private:
    int anno_;
    PraticanteAttestato praticante_;

    QLabel* lblPraticante;
    QLabel* lblIstruzioni;
    QLineEdit* txtNome1;
    QLineEdit* txtCodFisc1;
    QLineEdit* txtQuota1;
    QLineEdit* txtNome2;
    QLineEdit* txtCodFisc2;
    QLineEdit* txtQuota2;
    QPushButton* btnAnnulla;
    QPushButton* btnSalva;
};

} // namespace tavorel
