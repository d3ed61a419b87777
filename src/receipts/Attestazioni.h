#pragma once

#include "lists/RowTable.h"
#include "storage/TSchedaPagamento.h"
#include "storage/TSchedaRicevuta.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace tavorel {

// The yearly statements for the deduction of the sport of children aged 5 to 18: for each
// practitioner of a year's receipts, every receipt, who paid it and what of it counts. Read from
// the year's archive and the payments beside it; nothing here writes an archive.

// Why a receipt counts for the deduction, or why not.
enum class MotivoDetrazione {
    Conta,
    QuotaAssociativa,     // a membership fee is not the sport's cost
    Contanti,             // cash does not count
    PagamentoNonIndicato, // the way it was paid is not stated
    ImportoNonLeggibile,  // the amount is not a number of euros and cents
};

struct RicevutaAttestata {
    qint64 k = 0; // the receipt's place in the archive, from 1
    qint64 cents = 0;
    MotivoDetrazione motivo = MotivoDetrazione::Conta;
    int pagatore = 0; // in the practitioner's pagatori

    bool conta() const { return motivo == MotivoDetrazione::Conta; }
    // The receipt and its payment, once Attestazioni::completa read them (blank before): the list
    // needs neither, and a year of a hundred thousand receipts keeps forty bytes for each.
    const TSchedaRicevuta& ricevuta() const;
    const TSchedaPagamento& pagamento() const;

    struct Testi {
        TSchedaRicevuta ricevuta;
        TSchedaPagamento pagamento;
    };
    std::shared_ptr<const Testi> testi;
};

struct PagatoreAttestato {
    // The name and fiscal code as the first of their receipts writes them: stored bytes held by the
    // Attestazioni that listed them (or by whoever made this one).
    QByteArrayView nomeArchivio;
    QByteArrayView codFiscArchivio;
    qint64 versato = 0;    // cents paid in all
    qint64 detraibile = 0; // cents of that which count

    QString nome() const;
    QString codFisc() const; // in capitals
};

struct PraticanteAttestato {
    // The name as the practitioner's latest receipt writes it: stored bytes held by the Attestazioni
    // that listed them (or by whoever made this one).
    QByteArrayView nomeArchivio;
    QDate nascita;
    std::span<RicevutaAttestata> ricevute; // in archive order
    std::span<PagatoreAttestato> pagatori; // in the order they first paid
    qint64 totale = 0;                     // cents
    qint64 detraibile = 0;                 // cents that count
    bool completo = false;                 // the receipts' texts are read

    QString nome() const;
    // The place of birth and the address as the latest receipts that give them write them: empty
    // until Attestazioni::completa read the receipts.
    QString luogoNasc() const;
    QString indirizzo() const;
};

// A year's practitioners, their receipts and payers. The practitioners' receipts, payers and names
// are views of what this holds: it moves but is never copied, and they last as long as it does.
struct Attestazioni {
    Attestazioni() = default;
    Attestazioni(Attestazioni&&) = default;
    Attestazioni& operator=(Attestazioni&&) = default;
    Attestazioni(const Attestazioni&) = delete;
    Attestazioni& operator=(const Attestazioni&) = delete;

    bool ok = false; // the archive could be opened and read to its end
    int anno = 0;
    std::vector<PraticanteAttestato> praticanti; // A to Z by name, then by date of birth
    // Receipts with a practitioner whose date of birth cannot be read: not guessed, listed apart.
    std::vector<RicevutaAttestata> senzaData;
    qint64 illeggibili = 0; // records that are not whole, and a torn last one

    // Reads the archive of `anno` (path `archivePath`) and the payments beside it: who is listed,
    // the amounts and what counts, from the stored bytes; no receipt is decoded but those kept apart.
    static Attestazioni leggi(const QString& archivePath, int anno);
    // Reads the receipts, their payments, place of birth and address of the practitioners given (in
    // one pass over the archive). False when the archive cannot be read.
    static bool completa(const QString& archivePath, const QList<PraticanteAttestato*>& praticanti);

    // One row per practitioner, in the list's order, in the columns of titoliRighe().
    RowTable righe() const;
    // The titles over the columns of the rows.
    static QString titoliRighe();

private:
    // The rows of praticanti[from, to), after those `rows` has.
    void scriviRighe(size_t from, size_t to, RowTable& rows) const;

    // What the views point into: the names and codes as stored, every practitioner's receipts end
    // to end, and their payers likewise.
    std::vector<QByteArray> testi_;
    std::vector<RicevutaAttestata> ricevute_;
    std::vector<PagatoreAttestato> pagatori_;
};

// The same practitioner on two receipts: the name with letter case (A to Z, as every comparison of the
// program) and blanks folded, and the date of birth.
QByteArray chiavePraticante(const QString& nome, const QDate& nascita);
// Aged 5 to 18 on at least one day of the year.
bool etaNellAnno(const QDate& nascita, int anno);
MotivoDetrazione motivoDetrazione(const TSchedaRicevuta& ricevuta, const TSchedaPagamento& pagamento);
// The short words the screen and the statement print for it: "Sì", "No: contanti"...
QString testoMotivo(MotivoDetrazione motivo);
// Cents as the program writes an amount: "1234,50", "-0,05".
QString formattaCentesimi(qint64 cents);

// How the secretary divides a practitioner's deduction between those entitled to it: one or two
// persons whose whole-number percentages add up to 100. Kept for the year beside its archive, in
// "Ripartizioni_<year>.ini", one section per practitioner.
struct Ripartizione {
    struct Persona {
        QString nome;
        QString codFisc;
        int quota = 0; // percent
        bool operator==(const Persona&) const = default;
    };
    QList<Persona> persone; // empty: shares by payer

    bool operator==(const Ripartizione&) const = default;
    bool vuota() const { return persone.isEmpty(); }
    // Each person's share of `cents`, adding up to it exactly: the last takes what rounding leaves.
    QList<qint64> importi(qint64 cents) const;

    static QString percorso(const QString& folder, int anno);
    // The split of the practitioner (by chiavePraticante); empty when there is none or the file
    // cannot be read.
    static Ripartizione leggi(const QString& folder, int anno, const PraticanteAttestato& praticante);
    // Writes it (an empty one removes the split) in one replace of the file. False on failure.
    static bool scrivi(const QString& folder, int anno, const PraticanteAttestato& praticante,
                       const Ripartizione& ripartizione);
};

} // namespace tavorel
