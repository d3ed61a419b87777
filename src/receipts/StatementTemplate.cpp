/*
 * Builds the yearly deduction statement as a Report. spans() cuts each practitioner's receipts
 * into pages, and create() turns each PageSpan into one band of the full printable height. A
 * PageWriter fills that band with the header (the first-page or the following-page one), the table
 * header and its rows, and, on the last page, the closing block with the shares, the total and the
 * signature. Positions are millimetres from the top of the band. Every element name gets the page
 * suffix "_N", and row cells also get "_rN". pagine() runs the same spans(), so the count it gives
 * is the number of bands create() adds for that practitioner.
 */
#include "receipts/StatementTemplate.h"

#include "storage/Messages.h"
#include "storage/Trim.h"

#include <cmath>

namespace tavorel {

namespace {

// 210 mm of A4 less the two 15 mm margins gives 180 mm, which the seven columns below fill exactly
// (14+18+26+48+18+36+20 = 180).
constexpr double kWidthMm = 210.0 - 2 * StatementTemplate::kMarginMm;
constexpr double kBottomMm = 255.0; // the rows and the closing block end here; the page number below
constexpr double kPageNumberMm = 258.0;
// On the first page the table starts below the header, whose last text ("txtSomme") ends at 82+6 =
// 88 mm. On the following pages it starts below the two-line header, which ends at 11+6 = 17 mm.
constexpr double kFirstTableMm = 89.0;
constexpr double kNextTableMm = 19.0;
constexpr double kHeaderRowMm = 7.0;
constexpr double kLineMm = 5.0;

const QString kFont = QStringLiteral("Arial");

// A column's width in millimetres and the alignment used both for its title and for its cells.
struct Column {
    double width;
    HAlign align;
};
// Number, date, reason, sport and period, amount, payment, whether it counts: 180 mm.
constexpr Column kColumns[] = {{14, HAlign::Left},  {18, HAlign::Left}, {26, HAlign::Left}, {48, HAlign::Left},
                               {18, HAlign::Right}, {36, HAlign::Left}, {20, HAlign::Left}};

// Every text taken from the records goes through here, so stray spaces never reach the printout.
QString plain(const QString& text)
{
    return TrimSpazi(text);
}

// Adds memos, boxes and lines to one band. Each name gets "_<page>" appended, so the same name
// used on different pages stays apart.
class PageWriter {
public:
    PageWriter(ReportBand& band, int page) : band_(band), suffix_(QStringLiteral("_%1").arg(page)) {}

    // Returns the memo just added so the caller can still change it, as tableRow does with the
    // name. A wrapped text is aligned to the top of its rectangle; an unwrapped one is a single
    // line centred vertically.
    ReportMemo& text(const char* name, double left, double top, double width, double height, const QString& text,
                     double pt, FontStyle style = FontStyle::None, HAlign align = HAlign::Left, bool wrap = false)
    {
        ReportMemo m;
        m.name = QString::fromLatin1(name) + suffix_;
        m.rect = mmRect(left, top, width, height);
        m.font = ReportFont::points(kFont, pt, style);
        m.hAlign = align;
        m.vAlign = wrap ? VAlign::Top : VAlign::Center;
        m.wordWrap = wrap;
        m.allowExpressions = false; // names and notes are printed as written, brackets included
        m.setText(text);
        return band_.add(std::move(m));
    }
    void box(const char* name, double left, double top, double width, double height, const QColor& fill)
    {
        ReportShape s;
        s.name = QString::fromLatin1(name) + suffix_;
        s.rect = mmRect(left, top, width, height);
        s.fill = fill;
        s.frame = Qt::black;
        band_.add(std::move(s));
    }
    void line(const char* name, double left, double top, double width)
    {
        ReportLine l;
        l.name = QString::fromLatin1(name) + suffix_;
        // A height of 0 makes the line horizontal, running across the given width.
        l.rect = mmRect(left, top, width, 0);
        band_.add(std::move(l));
    }

private:
    ReportBand& band_;
    QString suffix_;
};

// Where one page of a statement starts and ends in the practitioner's receipts, and whether the
// closing block goes on it.
struct PageSpan {
    // from is the index of the first receipt on the page and rows is how many follow. A page with
    // rows 0 holds only the closing block.
    int from = 0;
    int rows = 0;
    bool closing = false;
};

// The number of share lines in the closing block. It counts the payers when no split was given and
// the split's persons otherwise, matching the two branches of closingBlock.
int closingEntries(const AttestazioneDaStampare& a)
{
    return a.ripartizione.vuota() ? int(a.praticante->pagatori.size()) : int(a.ripartizione.persone.size());
}

double closingHeightMm(const AttestazioneDaStampare& a)
{
    // The steps of closingBlock added up: 4 gap, 6 title, 5 per share line, 2 gap, 6 total, 10
    // ceiling text, 6 gap, then 6 for place and date and 20 for the signature line drawn 18 mm
    // below them. With 2 payers this comes to 70 mm.
    return 4 + 6 + kLineMm * closingEntries(a) + 2 + 6 + 10 + 6 + 6 + 20;
}

// Example with 25 receipts and 2 payers. On the first page the rows start at 89+7 = 96 mm, and
// floor((255-96)/8) = 19 rows fit. The remaining 6 go on page 2, starting at 26 mm, and 26 + 6·8 +
// 70 = 144 ≤ 255, so the closing block fits and there are 2 spans. With 15 receipts, 96 + 120 + 70
// = 286 > 255, so an extra page with no rows carries the closing block. With no receipts there is
// one span: no rows, with the closing block.
std::vector<PageSpan> spans(const AttestazioneDaStampare& a)
{
    std::vector<PageSpan> out;
    const int n = int(a.praticante->ricevute.size());
    int from = 0;
    for (;;) {
        const double top = (out.empty() ? kFirstTableMm : kNextTableMm) + kHeaderRowMm;
        // At least one row per page keeps the loop moving forward. The 1e-9 stops an exact
        // quotient that came out a hair low in floating point from losing a row to floor.
        const int room = std::max(1, int(std::floor((kBottomMm - top) / StatementTemplate::kRowMm + 1e-9)));
        const int left = n - from;
        if (left > room) {
            out.push_back({from, room, false});
            from += room;
            continue;
        }
        // The closing block must fit under the last rows, on the same page. When it doesn't, it
        // goes alone onto a further page, where from = n and rows = 0.
        const bool fits = top + left * StatementTemplate::kRowMm + closingHeightMm(a) <= kBottomMm;
        out.push_back({from, left, fits});
        if (!fits)
            out.push_back({n, 0, true});
        return out;
    }
}

// The sport alone when both dates are blank. Otherwise kAttPeriodo gets the sport and both dates,
// even when only one of the two is filled in.
QString sportEPeriodo(const TSchedaRicevuta& r)
{
    const QString sport = plain(r.Sport);
    if (plain(r.Dal).isEmpty() && plain(r.Al).isEmpty())
        return sport;
    return kAttPeriodo.arg(sport, plain(r.Dal), plain(r.Al));
}

// A blank payment mode gives the "not indicated" wording. The date is the payment date, falling
// back to the receipt's date; with neither, only the mode is printed.
QString pagamento(const RicevutaAttestata& r)
{
    const QString modo = plain(r.pagamento().Pagamento);
    if (modo.isEmpty())
        return kAttPagamentoNonIndicato;
    const QString data =
        plain(r.pagamento().DataPag).isEmpty() ? plain(r.ricevuta().Data) : plain(r.pagamento().DataPag);
    return data.isEmpty() ? modo : kAttPagatoIl.arg(modo, data);
}

QString importo(const RicevutaAttestata& r)
{
    // For a receipt whose amount couldn't be read, the two typed fields are printed joined by a
    // comma, as written, instead of formatting r.cents.
    if (r.motivo == MotivoDetrazione::ImportoNonLeggibile)
        return plain(r.ricevuta().Importo) + QLatin1Char(',') + plain(r.ricevuta().Cents);
    return formattaCentesimi(r.cents);
}

void tableHeader(PageWriter& w, double top)
{
    // The three arrays (titles, names, kColumns) are in the same order and have 7 entries each,
    // the count the loop below runs to.
    static const QString* const titles[] = {&kAttColNumero,  &kAttColData,      &kAttColCausale,   &kAttColSport,
                                            &kAttColImporto, &kAttColPagamento, &kAttColDetraibile};
    static const char* const names[] = {"titNumero",  "titData",      "titCausale",   "titSport",
                                        "titImporto", "titPagamento", "titDetraibile"};
    // A grey box 180 × 7 mm behind the titles. Each title is then inset 0.8 mm on both sides of
    // its column.
    w.box("shpIntestazione", 0, top, kWidthMm, kHeaderRowMm, QColor(0xE6, 0xE6, 0xE6));
    double left = 0;
    for (int c = 0; c < 7; ++c) {
        w.text(names[c], left + 0.8, top, kColumns[c].width - 1.6, kHeaderRowMm, *titles[c], 8, FontStyle::Bold,
               kColumns[c].align);
        left += kColumns[c].width;
    }
}

// index is the 1-based position of the receipt in the practitioner's list, so numbering runs on
// across pages. Cells start 0.6 mm below the row top and wrap inside 8 − 0.8 mm, and a rule closes
// each row at top + 8.
void tableRow(PageWriter& w, double top, const RicevutaAttestata& r, int index)
{
    const QString cells[] = {plain(r.ricevuta().NumRic),
                             plain(r.ricevuta().Data),
                             plain(r.pagamento().Causale),
                             sportEPeriodo(r.ricevuta()),
                             importo(r),
                             pagamento(r),
                             testoMotivo(r.motivo)};
    static const char* const names[] = {"txtNumRic",  "txtData",      "txtCausale",   "txtSport",
                                        "txtImporto", "txtPagamento", "txtDetraibile"};
    double left = 0;
    for (int c = 0; c < 7; ++c) {
        ReportMemo& m =
            w.text(names[c], left + 0.8, top + 0.6, kColumns[c].width - 1.6, StatementTemplate::kRowMm - 0.8, cells[c],
                   7.5, FontStyle::None, kColumns[c].align, true);
        // The page suffix is already on the name, so the row number follows it: "txtData_2_r5" is
        // row 5 printed on page 2.
        m.name += QStringLiteral("_r%1").arg(index);
        left += kColumns[c].width;
    }
    w.line("linRiga", 0, top + StatementTemplate::kRowMm, kWidthMm);
}

void closingBlock(PageWriter& w, double top, const AttestazioneDaStampare& a, const DatiFiscali& dati,
                  const QDate& oggi)
{
    const PraticanteAttestato& p = *a.praticante;
    double y = top + 4;
    // With no split, one line per payer with that payer's own deductible amount. With a split, one
    // line per person with the quota and the amount computed from it.
    if (a.ripartizione.vuota()) {
        w.text("txtTitoloQuote", 0, y, kWidthMm, 6, kAttPagatori, 9, FontStyle::Bold);
        y += 6;
        for (const PagatoreAttestato& pagatore : p.pagatori) {
            w.text("txtQuota", 4, y, kWidthMm - 4, kLineMm,
                   kAttPagatore.arg(pagatore.nome(), pagatore.codFisc(), formattaCentesimi(pagatore.detraibile)), 9);
            y += kLineMm;
        }
    } else {
        w.text("txtTitoloQuote", 0, y, kWidthMm, 6, kAttRipartita, 9, FontStyle::Bold);
        y += 6;
        // One amount per person, in the same order as persone, all taken from the practitioner's
        // deductible total. The loop below reads the two lists by the same index.
        const QList<qint64> importi = a.ripartizione.importi(p.detraibile);
        for (qsizetype i = 0; i < a.ripartizione.persone.size(); ++i) {
            const Ripartizione::Persona& persona = a.ripartizione.persone[i];
            w.text("txtQuota", 4, y, kWidthMm - 4, kLineMm,
                   kAttQuota.arg(persona.nome, persona.codFisc, QString::number(persona.quota),
                                 formattaCentesimi(importi[i])),
                   9);
            y += kLineMm;
        }
    }
    y += 2;
    w.text("txtTotale", 0, y, kWidthMm, 6, kAttTotale.arg(formattaCentesimi(p.detraibile)), 10, FontStyle::Bold);
    y += 6;
    w.text("txtMassimo", 0, y, kWidthMm, 10, kAttMassimo, 9, FontStyle::Italic, HAlign::Left, true);
    y += 10 + 6;
    const QString data = oggi.toString(QStringLiteral("dd/MM/yyyy"));
    // Only the date when the club's place of issue is blank; otherwise kAttLuogoData with place
    // and date.
    w.text("txtLuogoData", 0, y, 90, 6, plain(dati.luogo).isEmpty() ? data : kAttLuogoData.arg(plain(dati.luogo), data),
           10);
    w.text("txtFirma", 100, y, 80, 6, kAttFirma, 10, FontStyle::None, HAlign::Center);
    // The signature line is 70 mm long, centred under the "firma" caption, which spans 100–180 mm,
    // and sits 18 mm below it.
    w.line("linFirma", 105, y + 18, 70);
}

// The header sits at fixed heights. Up to four payee lines are printed, with blank ones skipped
// and no gap left; the first is bold at 11 pt. The club's fiscal code follows only when set. Five
// lines of 5 mm end at 25, just above the rule at 27.
void firstPageHeader(PageWriter& w, int anno, const QStringList& riceventi, const DatiFiscali& dati,
                     const PraticanteAttestato& p)
{
    double y = 0;
    static const char* const righe[] = {"txtRicevente01", "txtRicevente02", "txtRicevente03", "txtRicevente04"};
    for (int i = 0; i < 4 && i < riceventi.size(); ++i) {
        if (plain(riceventi[i]).isEmpty())
            continue;
        w.text(righe[i], 0, y, kWidthMm, kLineMm, plain(riceventi[i]), i == 0 ? 11 : 9,
               i == 0 ? FontStyle::Bold : FontStyle::None);
        y += kLineMm;
    }
    if (!plain(dati.codFisc).isEmpty())
        w.text("txtCodFiscAss", 0, y, kWidthMm, kLineMm, kAttCodFiscAssociazione.arg(plain(dati.codFisc)), 9);
    w.line("linTestata", 0, 27, kWidthMm);
    w.text("txtTitolo", 0, 31, kWidthMm, 12, kAttTitolo.arg(anno), 11, FontStyle::Bold, HAlign::Center, true);
    w.text("txtNorma", 0, 44, kWidthMm, 5, kAttNorma, 9, FontStyle::Italic, HAlign::Center);
    w.text("txtPremessa", 0, 53, kWidthMm, 6, kAttPremessa.arg(anno), 10);
    w.text("txtPraticante", 0, 59, kWidthMm, 7, p.nome(), 12, FontStyle::Bold);
    const QString nascita = p.nascita.toString(QStringLiteral("dd/MM/yyyy"));
    const QString luogo = p.luogoNasc();
    const QString indirizzo = p.indirizzo();
    // The wording without a place is used when the practitioner's place of birth is empty.
    w.text("txtNascita", 0, 66, kWidthMm, kLineMm,
           luogo.isEmpty() ? kAttNatoIl.arg(nascita) : kAttNatoA.arg(luogo, nascita), 10);
    // The address memo is 10 mm tall and wraps to two lines. When there is no address it is left
    // out, and the space up to 82 mm stays empty.
    if (!indirizzo.isEmpty())
        w.text("txtIndirizzo", 0, 71, kWidthMm, 10, kAttResidente.arg(indirizzo), 10, FontStyle::None, HAlign::Left,
               true);
    w.text("txtSomme", 0, 82, kWidthMm, 6, kAttSomme, 10);
}

// Following pages repeat only a smaller title and a line naming the practitioner, which ends at 17
// mm, above the table at 19.
void nextPageHeader(PageWriter& w, int anno, const PraticanteAttestato& p)
{
    w.text("txtTitolo", 0, 0, kWidthMm, 10, kAttTitolo.arg(anno), 9, FontStyle::Bold, HAlign::Center, true);
    w.text("txtPraticante", 0, 11, kWidthMm, 6, kAttSegue.arg(p.nome()), 10, FontStyle::Bold);
}

} // namespace

int StatementTemplate::pagine(const AttestazioneDaStampare& attestazione)
{
    // Uses the same spans() as create(), so this is the number of bands that create() adds for
    // this statement.
    return int(spans(attestazione).size());
}

Report StatementTemplate::create(int anno, const QStringList& riceventi, const DatiFiscali& dati,
                                 const QList<AttestazioneDaStampare>& attestazioni, const QDate& oggi)
{
    Report report(QStringLiteral("Attestazioni %1").arg(anno));
    ReportPage& page = report.page();
    page.leftMarginMm = page.rightMarginMm = page.topMarginMm = page.bottomMarginMm = kMarginMm;
    // Each band is as tall as the printable area inside the 15 mm margins, so a band that can't
    // split fills exactly one page.
    const double height = page.printableRectPx().height();

    int printed = 0;
    for (const AttestazioneDaStampare& a : attestazioni) {
        const PraticanteAttestato& p = *a.praticante;
        const std::vector<PageSpan> pages = spans(a);
        for (size_t i = 0; i < pages.size(); ++i) {
            // Every page is a band of the page's whole height that does not split: one band, one page.
            ReportBand band;
            // printed counts bands across all practitioners, so band names and element suffixes
            // number the whole report. The printed page number instead uses i + 1 within one
            // practitioner.
            band.name = QStringLiteral("Pagina%1").arg(++printed);
            band.kind = BandKind::MasterData;
            band.height = height;
            band.allowSplit = false;
            PageWriter w(band, printed);
            double top = kNextTableMm;
            if (i == 0) {
                firstPageHeader(w, anno, riceventi, dati, p);
                top = kFirstTableMm;
            } else {
                nextPageHeader(w, anno, p);
            }
            const PageSpan& span = pages[i];
            // rows is 0 only on a page that carries the closing block alone, or when the
            // practitioner has no receipts.
            if (span.rows > 0) {
                tableHeader(w, top);
                top += kHeaderRowMm;
                for (int r = 0; r < span.rows; ++r) {
                    tableRow(w, top, p.ricevute[size_t(span.from + r)], span.from + r + 1);
                    top += kRowMm;
                }
            }
            if (span.closing)
                closingBlock(w, top, a, dati, oggi);
            // The "page i of n" line appears only when the statement takes more than one page; it
            // sits below kBottomMm.
            if (pages.size() > 1)
                w.text("txtPagina", 0, kPageNumberMm, kWidthMm, kLineMm,
                       kAttPagina.arg(int(i) + 1).arg(int(pages.size())), 8, FontStyle::None, HAlign::Right);
            report.addBand(std::move(band));
        }
    }
    return report;
}

} // namespace tavorel
