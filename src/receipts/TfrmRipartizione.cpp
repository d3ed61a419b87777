/*
 * Edits how the deduction of one practitioner in one year is split among up to two people. Each
 * person has a name, a fiscal code and a percentage share. FormShow loads the stored split for the
 * program folder, year and practitioner into the two rows. btnSalvaClick checks the rows, builds a
 * Ripartizione from the filled ones, writes it back, and closes with accept only when the write
 * succeeds. Leaving every field empty saves a split with no people, while "Annulla" rejects
 * without writing.
 */
#include "receipts/TfrmRipartizione.h"

#include "rules/FiscalCode.h"
#include "shell/FieldKeys.h"
#include "shell/Platform.h"
#include "shell/ScreenLook.h"
#include "storage/Messages.h"
#include "storage/Trim.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavorel {

namespace {

// Builds a fixed-width line edit in Verdana 10 with a length cap. The caps set in the constructor
// fit the checks made on save: 16 characters for a fiscal code and 3 digits for a share of up to
// 100.
QLineEdit* campo(QWidget* parent, const QString& name, int maxLength, int width)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setFixedWidth(width);
    field->setFont(look::font(QStringLiteral("Verdana"), 10, false));
    return field;
}

} // namespace

TfrmRipartizione::TfrmRipartizione(QWidget* owner, int anno, const PraticanteAttestato& praticante)
    : FixedDialog(owner, QStringLiteral("frmRipartizione"), QStringLiteral(" Tavorel - Ripartizione della detrazione"),
                  QSize(700, 290)),
      anno_(anno), praticante_(praticante)
{
    QFrame* scheda = look::card(this, QStringLiteral("panRipartizione"));
    lblPraticante = look::label(scheda,
                                praticante.nome() + QStringLiteral(" - nato/a il ") +
                                    praticante.nascita.toString(QStringLiteral("dd/MM/yyyy")),
                                11, true, QStringLiteral("lblPraticante"));
    lblIstruzioni = look::label(scheda,
                                QStringLiteral("Indicare fino a due persone che si ripartiscono la detrazione, con la "
                                               "quota di ciascuna in percentuale (la somma deve essere 100). Lasciando "
                                               "vuote tutte le caselle l'attestazione indica le somme per pagatore."),
                                9, false, QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);

    txtNome1 = campo(scheda, QStringLiteral("txtNome1"), 50, 300);
    txtCodFisc1 = campo(scheda, QStringLiteral("txtCodFisc1"), 16, 190);
    txtQuota1 = campo(scheda, QStringLiteral("txtQuota1"), 3, 60);
    txtNome2 = campo(scheda, QStringLiteral("txtNome2"), 50, 300);
    txtCodFisc2 = campo(scheda, QStringLiteral("txtCodFisc2"), 16, 190);
    txtQuota2 = campo(scheda, QStringLiteral("txtQuota2"), 3, 60);
    // Fiscal codes are forced to upper case and trimmed as they are typed, and shares accept
    // digits only.
    for (QLineEdit* code : {txtCodFisc1, txtCodFisc2})
        FieldKeys::of(code)->setForced(ForcedText::UpperTrimmed);
    for (QLineEdit* share : {txtQuota1, txtQuota2})
        FieldKeys::of(share)->setFilter(KeyFilter::Digits);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(look::label(scheda, QStringLiteral("Cognome e nome"), 9, true, QStringLiteral("titNome")), 0, 1);
    grid->addWidget(look::label(scheda, QStringLiteral("Codice fiscale"), 9, true, QStringLiteral("titCodFisc")), 0, 2);
    grid->addWidget(look::label(scheda, QStringLiteral("Quota %"), 9, true, QStringLiteral("titQuota")), 0, 3);
    grid->addWidget(look::label(scheda, QStringLiteral("1."), 10, true, QStringLiteral("titPersona1")), 1, 0);
    grid->addWidget(txtNome1, 1, 1);
    grid->addWidget(txtCodFisc1, 1, 2);
    grid->addWidget(txtQuota1, 1, 3);
    grid->addWidget(look::label(scheda, QStringLiteral("2."), 10, true, QStringLiteral("titPersona2")), 2, 0);
    grid->addWidget(txtNome2, 2, 1);
    grid->addWidget(txtCodFisc2, 2, 2);
    grid->addWidget(txtQuota2, 2, 3);
    grid->setColumnStretch(4, 1);

    auto* colonna = new QVBoxLayout(scheda);
    colonna->setContentsMargins(16, 12, 16, 12);
    colonna->setSpacing(10);
    colonna->addWidget(lblPraticante);
    colonna->addWidget(lblIstruzioni);
    colonna->addLayout(grid);
    colonna->addStretch(1);

    btnAnnulla = look::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnSalva = look::button(this, QStringLiteral("btnSalva"), QStringLiteral("Salva"));
    look::stackWindow(this, {scheda}, {}, {btnAnnulla, btnSalva});

    // Enter and Tab both walk the six fields row by row. From the last share, Enter goes straight
    // to "Salva", while Tab passes through "Annulla" first.
    const QList<QLineEdit*> chain{txtNome1, txtCodFisc1, txtQuota1, txtNome2, txtCodFisc2, txtQuota2};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        FieldKeys::of(chain[i])->setEnterTarget(chain[i + 1]);
        setTabOrder(chain[i], chain[i + 1]);
    }
    FieldKeys::of(txtQuota2)->setEnterTarget(btnSalva);
    setTabOrder(txtQuota2, btnAnnulla);
    setTabOrder(btnAnnulla, btnSalva);

    connect(btnSalva, &QPushButton::clicked, this, &TfrmRipartizione::btnSalvaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRipartizione::FormShow()
{
    const Ripartizione r = Ripartizione::leggi(platform().programFolder(), anno_, praticante_);
    const QList<QLineEdit*> nomi{txtNome1, txtNome2};
    const QList<QLineEdit*> codici{txtCodFisc1, txtCodFisc2};
    const QList<QLineEdit*> quote{txtQuota1, txtQuota2};
    // Rows beyond the stored people are blanked. A split of one person leaves row 2 empty, and a
    // split with no people leaves both rows empty.
    for (int i = 0; i < 2; ++i) {
        const bool c = i < r.persone.size();
        nomi[i]->setText(c ? r.persone[i].nome : QString());
        codici[i]->setText(c ? r.persone[i].codFisc : QString());
        quote[i]->setText(c ? QString::number(r.persone[i].quota) : QString());
    }
    txtNome1->setFocus();
}

void TfrmRipartizione::btnSalvaClick()
{
    const QList<QLineEdit*> nomi{txtNome1, txtNome2};
    const QList<QLineEdit*> codici{txtCodFisc1, txtCodFisc2};
    const QList<QLineEdit*> quote{txtQuota1, txtQuota2};
    Ripartizione r;
    int somma = 0;
    int ultima = 0; // the row of the last person given
    for (int i = 0; i < 2; ++i) {
        const QString nome = TrimSpazi(nomi[i]->text());
        const QString codice = TrimSpazi(codici[i]->text()).toUpper();
        const QString quota = TrimSpazi(quote[i]->text());
        // A wholly empty row is skipped. If only row 2 is filled, it becomes the first and only
        // person in the saved split.
        if (nome.isEmpty() && codice.isEmpty() && quota.isEmpty())
            continue;
        // A partly filled row needs both name and fiscal code. Focus goes to the missing one, or
        // to the name when both are missing.
        if (nome.isEmpty() || codice.isEmpty()) {
            platform().message(this, MessageKind::Warning, kMsgRipartizioneNome);
            (nome.isEmpty() ? nomi[i] : codici[i])->setFocus();
            return;
        }
        // The "||" tests the length first, so a code that is not 16 characters long is refused
        // without calling CodiceFiscaleValido. The message names the person.
        if (codice.size() != 16 || !CodiceFiscaleValido(codice)) {
            platform().message(this, MessageKind::Warning, kMsgRipartizioneCodFisc.arg(nome));
            codici[i]->setFocus();
            codici[i]->selectAll();
            return;
        }
        bool numero = false;
        // The share must parse as a whole number from 1 to 100. For example, "0" and "101" both
        // pass the digit filter and the 3-character cap but are refused here.
        const int valore = quota.toInt(&numero);
        if (!numero || valore < 1 || valore > 100) {
            platform().message(this, MessageKind::Warning, kMsgRipartizioneQuote);
            quote[i]->setFocus();
            quote[i]->selectAll();
            return;
        }
        somma += valore;
        ultima = i;
        r.persone.append({nome, codice, valore});
    }
    // The sum is checked only after all rows, and only when someone was given. For example, shares
    // of 60 and 30 add up to 90 and are refused, with focus on the last share given; a single
    // person must hold 100.
    if (!r.persone.isEmpty() && somma != 100) {
        platform().message(this, MessageKind::Warning, kMsgRipartizioneQuote);
        quote[ultima]->setFocus();
        quote[ultima]->selectAll();
        return;
    }
    // A failed write leaves the dialog open with the entries still in place.
    if (!Ripartizione::scrivi(platform().programFolder(), anno_, praticante_, r)) {
        platform().message(this, MessageKind::Error, kMsgRipartizioneNonSalvata);
        return;
    }
    accept();
}

} // namespace tavorel
