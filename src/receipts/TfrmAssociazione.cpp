/*
 * Edits the club's fiscal data: its status for stamp duty and VAT, fiscal code, printed wordings
 * and place of issue. The constructor builds a combo and five line edits in labelled rows and sets
 * the Enter and Tab orders. FormShow reads the saved DatiFiscali from the program folder into the
 * fields. btnSalvaClick reads them back trimmed, checks the fiscal code and writes the file,
 * closing the dialog with accept only when the code is valid and the write succeeds. Nothing is
 * kept in the dialog between runs: FormShow reads the file again each time.
 */
#include "receipts/TfrmAssociazione.h"

#include "receipts/AssociationSettings.h"
#include "shell/FieldKeys.h"
#include "shell/Platform.h"
#include "shell/ScreenLook.h"
#include "storage/Messages.h"
#include "storage/Trim.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavorel {

namespace {

// The wordings are printed on one line of the receipt (about 124 mm at 8 pt): longer ones are cut
// there, so the fields stop a little beyond.
constexpr int kLunghezzaDicitura = 120;

// A single-line field with its object name, a cap on the characters it takes and the dialog's
// Verdana 9 pt.
QLineEdit* campo(QWidget* parent, const QString& name, int maxLength)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setFont(look::font(QStringLiteral("Verdana"), 9, false));
    return field;
}

} // namespace

TfrmAssociazione::TfrmAssociazione(QWidget* owner)
    : FixedDialog(owner, QStringLiteral("frmAssociazione"), QStringLiteral(" Tavorel - Dati fiscali dell'associazione"),
                  QSize(720, 352))
{
    QFrame* scheda = look::card(this, QStringLiteral("panDatiFiscali"));
    lblIstruzioni =
        look::label(scheda,
                    QStringLiteral("Questi dati compaiono sulle ricevute: la posizione dell'associazione "
                                   "ai fini dell'imposta di bollo e dell'IVA e le diciture stampate. "
                                   "Con \"Non indicato\" le ricevute restano come sempre. Il luogo di emissione "
                                   "compare sulle attestazioni per la detrazione sportiva."),
                    9, false, QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);

    cboRegime = new QComboBox(scheda);
    cboRegime->setObjectName(QStringLiteral("cboRegime"));
    // The item order of regimi() is taken as the order of the Regime values: FormShow selects by
    // int(dati.regime), and btnSalvaClick turns the index back into a Regime.
    cboRegime->addItems(regimi());
    cboRegime->setFont(look::font(QStringLiteral("Verdana"), 9, false));
    // The long caption of the registered clubs must show whole in the closed drop-down too.
    cboRegime->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboRegime->setMinimumContentsLength(40);
    // At most 16 characters, shown in a fixed-pitch font 220 px wide. The field forces upper case
    // and trims while typing.
    txtCodFiscAss = campo(scheda, QStringLiteral("txtCodFiscAss"), 16);
    txtCodFiscAss->setFont(look::font(QStringLiteral("Courier New"), 11, true));
    txtCodFiscAss->setFixedWidth(220);
    FieldKeys::of(txtCodFiscAss)->setForced(ForcedText::UpperTrimmed);
    txtDicituraIva = campo(scheda, QStringLiteral("txtDicituraIva"), kLunghezzaDicitura);
    txtEsenteQuota = campo(scheda, QStringLiteral("txtEsenteQuota"), kLunghezzaDicitura);
    txtEsenteCorso = campo(scheda, QStringLiteral("txtEsenteCorso"), kLunghezzaDicitura);
    txtLuogo = campo(scheda, QStringLiteral("txtLuogo"), 50);
    txtLuogo->setFixedWidth(300);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(10);
    // Each label gets the field's name plus "Testo", for example "txtLuogoTesto".
    const auto riga = [&](const QString& text, QWidget* field) {
        form->addRow(look::label(scheda, text, 9, true, field->objectName() + QStringLiteral("Testo")), field);
    };
    riga(QStringLiteral("Posizione:"), cboRegime);
    riga(QStringLiteral("Codice fiscale:"), txtCodFiscAss);
    riga(QStringLiteral("Dicitura IVA:"), txtDicituraIva);
    riga(QStringLiteral("Bollo, quota associativa:"), txtEsenteQuota);
    riga(QStringLiteral("Bollo, corsi e altro:"), txtEsenteCorso);
    riga(QStringLiteral("Luogo di emissione:"), txtLuogo);
    auto* colonna = new QVBoxLayout(scheda);
    colonna->setContentsMargins(16, 14, 16, 14);
    colonna->setSpacing(14);
    colonna->addWidget(lblIstruzioni);
    colonna->addLayout(form);
    colonna->addStretch(1);

    btnAnnulla = look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnSalva = look::button(this, QStringLiteral("btnSalva"), QStringLiteral("Salva"));
    look::stackWindow(this, {scheda}, {}, {btnAnnulla, btnSalva});

    // Enter goes down the fields, and from the last one to "Salva".
    FieldKeys::of(txtCodFiscAss)->setEnterTarget(txtDicituraIva);
    FieldKeys::of(txtDicituraIva)->setEnterTarget(txtEsenteQuota);
    FieldKeys::of(txtEsenteQuota)->setEnterTarget(txtEsenteCorso);
    FieldKeys::of(txtEsenteCorso)->setEnterTarget(txtLuogo);
    FieldKeys::of(txtLuogo)->setEnterTarget(btnSalva);
    setTabOrder(cboRegime, txtCodFiscAss);
    setTabOrder(txtCodFiscAss, txtDicituraIva);
    setTabOrder(txtDicituraIva, txtEsenteQuota);
    setTabOrder(txtEsenteQuota, txtEsenteCorso);
    setTabOrder(txtEsenteCorso, txtLuogo);
    setTabOrder(txtLuogo, btnAnnulla);
    setTabOrder(btnAnnulla, btnSalva);

    connect(btnSalva, &QPushButton::clicked, this, &TfrmAssociazione::btnSalvaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAssociazione::FormShow()
{
    const DatiFiscali dati = AssociationSettings::leggi(platform().programFolder());
    cboRegime->setCurrentIndex(int(dati.regime));
    txtCodFiscAss->setText(dati.codFisc);
    txtDicituraIva->setText(dati.dicituraIva);
    txtEsenteQuota->setText(dati.esenteQuota);
    txtEsenteCorso->setText(dati.esenteCorso);
    txtLuogo->setText(dati.luogo);
    // Focus starts on the status, the first field in the Tab order.
    cboRegime->setFocus();
}

void TfrmAssociazione::btnSalvaClick()
{
    DatiFiscali dati;
    // The index is clamped to 0..2, so an index of -1 (nothing selected) is saved as 0.
    dati.regime = Regime(qBound(0, cboRegime->currentIndex(), 2));
    // Upper-cased here too, so the stored code is uppercase whatever text the field holds.
    dati.codFisc = TrimSpazi(txtCodFiscAss->text()).toUpper();
    dati.dicituraIva = TrimSpazi(txtDicituraIva->text());
    dati.esenteQuota = TrimSpazi(txtEsenteQuota->text());
    dati.esenteCorso = TrimSpazi(txtEsenteCorso->text());
    dati.luogo = TrimSpazi(txtLuogo->text());
    // When the code is rejected nothing is written: the field is focused and selected, and the
    // dialog stays open.
    if (!codiceAssociazioneValido(dati.codFisc)) {
        platform().message(this, MessageKind::Warning, kMsgCodFiscAssociazione);
        txtCodFiscAss->setFocus();
        txtCodFiscAss->selectAll();
        return;
    }
    // When writing fails the error is shown and the dialog stays open with the entries kept, so
    // Salva can be tried again.
    if (!AssociationSettings::scrivi(platform().programFolder(), dati)) {
        platform().message(this, MessageKind::Error, kMsgAccessoArchivio);
        return;
    }
    accept();
}

} // namespace tavorel
