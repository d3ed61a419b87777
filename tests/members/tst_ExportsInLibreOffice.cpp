// Both exports opened by a real spreadsheet program: LibreOffice converts the two files to its own
// flat format, where every cell must read back as the grid held it: text cells exactly as typed
// (leading zeros, formula-looking text, HTML-special characters included), amounts as numbers and
// dates as dates, shown as the program shows them. A second conversion adds up the amount column
// with a SUM written into the sheet. Starting LibreOffice takes seconds, so each conversion
// handles both files.
#include "members/TfrmExpTiratori.h"
#include "receipts/TfrmAttestazioni.h"
#include "receipts/TfrmExpRic.h"
#include "shell/PictureButton.h"
#include "storage/Archives.h"
#include "storage/PaymentArchive.h"
#include "storage/RecordFile.h"
#include "storage/TSchedaIscritto.h"
#include "storage/TSchedaRicevuta.h"
#include "support/FakePlatform.h"
#include "support/Screens.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace tavorel;
using tavorel::test::child;
using tavorel::test::FakePlatform;
using tavorel::test::FakePlatformScope;

namespace {

using Table = QList<QStringList>;

// Texts a spreadsheet is tempted to read as something else.
const QStringList kTricky = {
    QStringLiteral("00100"),      QStringLiteral("007"),
    QStringLiteral("01/02/2026"), QStringLiteral("150,00"),
    QStringLiteral("1e5"),        QStringLiteral("=1+1"),
    QStringLiteral("<b>x</b>"),   QStringLiteral("Tom & Jerry"),
    QStringLiteral("&amp;"),      QStringLiteral("Niccolò Forlì"),
    QStringLiteral("Totale: €"),  QStringLiteral("Žofia Œ"),
    QStringLiteral("-5"),         QStringLiteral("12:30"),
    QStringLiteral("3%"),         QStringLiteral("VERO"),
    QStringLiteral("\"citato\""), QStringLiteral("0039 333 1234567"),
    QStringLiteral("Via  Roma"),
};

// Picks a tricky text by index modulo the list size, so any non-negative counter works: with 19
// entries, index 19 wraps back to "00100". Callers keep one counter running across records, so
// neighbouring fields and rows get different texts.
QString tricky(int i)
{
    // Only the remainder matters, so a counter shared over both archives keeps cycling without
    // going out of range.
    return kTricky[i % kTricky.size()];
}

// What the amount and date columns hold, and what the sheet must make of it: a number (shown with
// two decimals), a date, or, for anything else, the text as typed.
struct Amount {
    // The text stored in the record and shown in the grid, which is also the key that expectedCell
    // looks up.
    QString typed;
    double value; // NaN: not an amount
    // The text the sheet must display under the Italian locale, always with two decimals: "1500"
    // is shown as "1500,00", and "007,25" loses its zeros as "7,25".
    QString shown;
};
// Entries with NaN must stay text cells: "12/A" is not a number, the empty one stays an empty
// cell, and "150.50" with a dot is expected as text, not as a number.
const QList<Amount> kAmounts = {
    {QStringLiteral("150,50"), 150.50, QStringLiteral("150,50")},
    {QStringLiteral("1500"), 1500, QStringLiteral("1500,00")},
    {QStringLiteral("-3,5"), -3.5, QStringLiteral("-3,50")},
    {QStringLiteral("007,25"), 7.25, QStringLiteral("7,25")},
    {QStringLiteral("12/A"), qQNaN(), QStringLiteral("12/A")},
    {QString(), qQNaN(), QString()},
    {QStringLiteral("150.50"), qQNaN(), QStringLiteral("150.50")},
    {QStringLiteral("0,05"), 0.05, QStringLiteral("0,05")},
};
// The total the SUM formula must reach over the numeric entries only: 150.50 + 1500 - 3.5 + 7.25 +
// 0.05 = 1654.30. It has to change whenever kAmounts changes.
constexpr double kTotal = 150.50 + 1500 - 3.5 + 7.25 + 0.05;
// How many entries of kAmounts have a value. COUNT over the amount column must return this, so
// text cells like "12/A" must not be taken as numbers.
constexpr int kNumbers = 5;

struct Day {
    QString typed;
    // The date in ISO form as the sheet stores it, e.g. "05/03/2026" becomes "2026-03-05". The
    // leap day 29/02/2024 is a date, while 31/02/2026, 1800 and the unpadded "5/3/2026" must stay
    // text.
    QString iso; // empty: not a date
};
const QList<Day> kDays = {
    {QStringLiteral("05/03/2026"), QStringLiteral("2026-03-05")},
    {QStringLiteral("29/02/2024"), QStringLiteral("2024-02-29")},
    {QStringLiteral("5/3/2026"), {}},
    {QStringLiteral("31/02/2026"), {}},
    {QStringLiteral("01/01/1800"), {}},
    {QString(), {}},
    {QStringLiteral("31/12/1999"), QStringLiteral("1999-12-31")},
};

// Wraps modulo the seven entries. Callers pass k, k+1, k+2..., so each date column of one record
// holds a different entry, and each column walks through all of them over the rows.
QString day(int i)
{
    return kDays[i % kDays.size()].typed;
}

enum class Kind { Text, Amount, Date };

// Tells from a header title how the sheet must read that column's cells, so both exports share one
// rule. Only the titles listed here count as amounts or dates.
Kind kindOf(const QString& title)
{
    if (title == u"Totale: €" || title == u"Quota")
        return Kind::Amount;
    // The date column titles of both exports together; "Data di nascita" appears in each.
    static const QStringList dates = {"Data emissione",  "Inizio periodo",           "Fine periodo",
                                      "Data di nascita", "Scad. certificato medico", "Data di rilascio",
                                      "Data di scadenza"};
    // Any title not listed, including repeated ones, is compared as plain text.
    return dates.contains(title) ? Kind::Date : Kind::Text;
}

// A cell of the converted sheet: its type ("" when empty, "string", "float", "date"...), its value
// (the number or the ISO date) and the text it shows.
struct Cell {
    // The ODF value type as written in the file; empty for a cell without a value type.
    QString type;
    // office:date-value when present, otherwise office:value, so one field serves numbers and
    // dates.
    QString value;
    // Built from the paragraphs of the cell, joined with newlines, with text:s spaces, tabs and
    // line breaks expanded.
    QString shown;
    // The table:formula attribute; only formula cells have it, which is how the formula cells are
    // picked out after the second conversion.
    QString formula;
    // Compares all four fields. An all-empty Cell{} therefore stands for a blank cell, both when
    // trimming rows and when a sheet row is shorter than the grid.
    bool operator==(const Cell&) const = default;
};
using Sheet = QList<QList<Cell>>;

// The first sheet of a flat OpenDocument spreadsheet, repeated rows and cells spelled out and the
// empty ones at the ends left out.
Sheet readFlat(const QString& path)
{
    // A file that cannot be opened yields an empty sheet, which callers treat as a failed
    // conversion.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    Sheet sheet;
    QList<Cell> row;
    Cell cell;
    // The repeat counts of the current row and cell, applied when their end tags are reached.
    int rowRepeat = 1;
    int cellRepeat = 1;
    bool inCell = false;
    bool inParagraph = false;
    // Reset for each cell, so that only the second and later paragraphs add a newline.
    bool firstParagraph = true;
    bool inTable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.qualifiedName();
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.isStartElement()) {
            // A second table:table after rows have been gathered ends the reading, so only the
            // first sheet is returned.
            if (name == u"table:table") {
                if (!sheet.isEmpty())
                    break;
                inTable = true;
            } else if (inTable && name == u"table:table-row") {
                row.clear();
                // A missing attribute reads as 0 and is raised to 1. Large repeat counts of blank
                // rows are cut to 64, and trailing blank rows are trimmed at the end anyway.
                rowRepeat = qBound(1, a.value(QLatin1String("table:number-rows-repeated")).toInt(), 64);
            } else if (inTable && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
                // Attributes are read when the cell starts; the shown text is filled from the
                // paragraphs that follow.
                cell = {a.value(QLatin1String("office:value-type")).toString(),
                        a.hasAttribute(QLatin1String("office:date-value"))
                            ? a.value(QLatin1String("office:date-value")).toString()
                            : a.value(QLatin1String("office:value")).toString(),
                        {},
                        a.value(QLatin1String("table:formula")).toString()};
                // Same bound as the rows: absent means 1, and blank runs are capped at 64.
                cellRepeat = qBound(1, a.value(QLatin1String("table:number-columns-repeated")).toInt(), 64);
                inCell = true;
                firstParagraph = true;
            } else if (inCell && name == u"text:p") {
                // A cell with two paragraphs, such as "a" and "b", reads as "a\nb".
                if (!firstParagraph)
                    cell.shown += u'\n';
                firstParagraph = false;
                inParagraph = true;
            } else if (inCell && name == u"text:s") {
                // Runs of spaces are written as text:s with a count in text:c, 1 when the count is
                // absent. That is how "Via  Roma" keeps its double space.
                cell.shown += QString(qMax(1, a.value(QLatin1String("text:c")).toInt()), u' ');
            } else if (inCell && name == u"text:tab") {
                cell.shown += u'\t';
            } else if (inCell && name == u"text:line-break") {
                cell.shown += u'\n';
            }
        } else if (xml.isCharacters() && inParagraph) {
            // Characters count only inside a paragraph, so whitespace between the XML elements
            // never enters a cell.
            cell.shown += xml.text();
        } else if (xml.isEndElement()) {
            if (name == u"text:p") {
                inParagraph = false;
            } else if (name == u"table:table-cell" || name == u"table:covered-table-cell") {
                // A cell spanning three columns by repeat is appended three times, so column
                // indexes match the spreadsheet's.
                for (int i = 0; i < cellRepeat; ++i)
                    row.append(cell);
                inCell = false;
            } else if (name == u"table:table-row") {
                // Blank cells at the end of a row are dropped; blank cells in the middle stay and
                // keep the columns aligned.
                while (!row.isEmpty() && row.last() == Cell{})
                    row.removeLast();
                // The row is appended once per repeat, even when it is empty; only empty rows at
                // the end are removed later.
                for (int i = 0; i < rowRepeat; ++i)
                    sheet.append(row);
            } else if (name == u"table:table") {
                break;
            }
        }
    }
    // Trailing empty rows are removed; empty rows between data rows are kept.
    while (!sheet.isEmpty() && sheet.last().isEmpty())
        sheet.removeLast();
    return sheet;
}

// The sheet a user should see: the file's header titles, then the grid's exported cells.
template <typename Screen>
Table exportThrough(FakePlatform& fake, Screen* screen, const QStringList& titles)
{
    // The header row comes first, as the file is expected to carry the titles above the data.
    Table expected{titles};
    // Two answers are queued, in order, for the questions the export asks; fake.verifyConsumed
    // later checks that both were used.
    fake.answers += {Answer::Yes, Answer::No};
    // Runs when the screen is shown modally. It copies what the grid holds, then clicks the export
    // button, so the expected table is what the user saw at the moment of exporting.
    fake.dialogScripts.append([&](QDialog* d) {
        auto* s = static_cast<Screen*>(d);
        for (int r = 0; r < s->righe(); ++r) {
            QStringList row;
            // Grid columns are read from 1 up to the number of titles; grid column c is compared
            // with sheet column c-1.
            for (int c = 1; c <= titles.size(); ++c)
                row.append(s->cella(r, c));
            expected.append(row);
        }
        child<PictureButton>(s, "cmdEsporta")->click();
        return d->result();
    });
    // Blocks until the dialog script has exported and closed the screen.
    platform().runModal(screen);
    // The screen was created with new by the caller, and it is deleted here once it has run.
    delete screen;
    return expected;
}

// What the sheet must hold for a grid cell of a column of the given kind.
Cell expectedCell(Kind kind, const QString& typed)
{
    // An amount column only becomes a number for a typed text listed with a value; otherwise it
    // falls through to text. For example "007,25" becomes float "7.25", shown as "7,25".
    if (kind == Kind::Amount) {
        for (const Amount& a : kAmounts) {
            if (a.typed == typed && !qIsNaN(a.value))
                return {QStringLiteral("float"), QString::number(a.value), a.shown, {}};
        }
    } else if (kind == Kind::Date) {
        // "29/02/2024" becomes date "2024-02-29", shown as typed; an unlisted or invalid date
        // stays text.
        for (const Day& d : kDays) {
            if (d.typed == typed && !d.iso.isEmpty())
                return {QStringLiteral("date"), d.iso, d.typed, {}};
        }
    }
    // An empty grid cell must be a blank sheet cell, the same as Cell{}, whatever kind its column
    // has.
    if (typed.isEmpty())
        return {};
    return {QStringLiteral("string"), {}, typed, {}};
}

// LibreOffice, headless, with a profile of its own (the test neither needs nor touches the user's
// settings) and the Italian language, converting `files` to its flat format into `outdir`.
bool convert(const QString& soffice, const QString& profile, const QStringList& files, const QString& outdir,
             QByteArray* log)
{
    QProcess lo;
    // Merges stderr into stdout so that a single log can be shown when an assertion fails.
    lo.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The Italian locale makes the expected display texts hold: a comma as decimal separator and
    // dates as dd/mm/yyyy.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
    lo.setProcessEnvironment(env);
    // The profile path is passed as a file URL. Output files keep the input base name with the
    // .fods extension, and the callers rely on this.
    lo.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                                  QStringLiteral("--outdir"), outdir} +
                          files);
    // Waits up to 240000 ms, four minutes, because a cold start is slow. On timeout the process is
    // killed and the call counts as failed.
    const bool finished = lo.waitForFinished(240000);
    if (!finished)
        lo.kill();
    *log = lo.readAll();
    // Success needs both a normal finish and exit code 0.
    return finished && lo.exitCode() == 0;
}

QString columnLetter(int column)
{
    // Covers single letters only, columns 0 to 25: 11 gives "L" and 17 gives "R".
    return QString(QChar(u'A' + column));
}

} // namespace

// The test class has two slots, one per export path, and each slot starts LibreOffice twice.
class tst_ExportsInLibreOffice : public QObject {
    Q_OBJECT
private slots:
    void cellsReadBackAndAmountsAddUp();
    void statementsExportAddsUp();
};

void tst_ExportsInLibreOffice::cellsReadBackAndAmountsAddUp()
{
    // Looks soffice up on PATH.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A missing LibreOffice makes the test fail, not skip.
    QVERIFY2(!soffice.isEmpty(), "LibreOffice (libreoffice-calc-nogui) is installed by scripts/bootstrap");

    FakePlatformScope scope;
    FakePlatform& fake = scope.fake;
    // Shared by both archives, so receipt and member fields keep cycling through the tricky texts
    // without repeating the same pattern.
    int n = 0;
    {
        RecordFile f;
        // The archive is the receipt file of year 2026 in the fake platform's folder, where the
        // export screen reads from.
        QVERIFY(OpenReceiptArchive(receiptArchivePath(fake.folder, QStringLiteral("2026")), f));
        for (int k = 0; k < kAmounts.size(); ++k) {
            TSchedaRicevuta r;
            // Every field first gets a tricky text cut to the field's capacity through its member
            // pointer; the fields below then overwrite the ones whose content is checked by kind.
            for (const auto& field : TSchedaRicevuta::fields())
                r.*field.member = tricky(n++).left(field.capacity);
            // Zero-padded to three digits: k = 0 gives "001". The number must stay text with its
            // zeros.
            r.NumRic = QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0'));
            r.CodFisc = QStringLiteral("01234567890");
            // One record per kAmounts entry, so every amount case appears exactly once in the
            // amount column.
            r.Intero = kAmounts[k].typed;
            // The date offsets give row 0 Data 05/03/2026, Dal 29/02/2024, Al 5/3/2026 and
            // DataNasc 31/02/2026, so each column mixes valid and invalid dates.
            r.Data = day(k);
            r.Dal = day(k + 1);
            r.Al = day(k + 2);
            r.DataNasc = day(k + 3);
            QVERIFY(appendRecord(f, r) > 0);
        }
    }
    {
        RecordFile f;
        QVERIFY(OpenMemberArchive(fake.folder, f));
        for (int k = 0; k < kAmounts.size(); ++k) {
            TSchedaIscritto m;
            for (const auto& field : TSchedaIscritto::fields())
                m.*field.member = tricky(n++).left(field.capacity);
            // Number-like texts with leading zeros or spaces that must not turn into numbers.
            m.Cap = QStringLiteral("00100");
            m.Tessera = QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0'));
            m.Tel = QStringLiteral("0039 06 1234567");
            m.Cel = QStringLiteral("00393331234567");
            m.CodFisc = QStringLiteral("01234567890");
            m.Quota = kAmounts[k].typed;
            m.DataNasc = day(k);
            m.Studio = day(k + 1);
            m.InizioTes = day(k + 2);
            m.FineTes = day(k + 3);
            m.InizioPor = day(k + 4);
            QVERIFY(appendRecord(f, m) > 0);
        }
        // An all-empty member: the grid shows it as a last row, while the sheet drops it as a
        // trailing blank row.
        QVERIFY(appendRecord(f, TSchedaIscritto{}) > 0);
    }

    // Parent for both screens; the screens are deleted in exportThrough.
    QWidget owner;
    const Table receipts = exportThrough(
        fake, new TfrmExpRic(&owner, receiptArchivePath(fake.folder, QStringLiteral("2026"))),
        {"Ricevuta n.", "Data emissione", "Pagatore", "Codice fiscale", "Attività sportiva", "Inizio periodo",
         "Fine periodo", "Praticante", "Luogo di nascita", "Data di nascita", "Indirizzo di residenza", "Totale: €"});
    const Table members = exportThrough(fake, new TfrmExpTiratori(&owner),
                                        {"Cognome e nome",
                                         "Data di nascita",
                                         "Cittadinanza",
                                         "Luogo di nascita",
                                         "Indirizzo di residenza",
                                         "Città",
                                         "CAP",
                                         "Nazione",
                                         "Codice fiscale",
                                         "Gruppo sanguigno",
                                         "Professione",
                                         "Scad. certificato medico",
                                         "Attività sportiva",
                                         "E-mail",
                                         "Tel. casa",
                                         "Tel. cellulare",
                                         "Tessera n.",
                                         "Quota",
                                         "Data di rilascio",
                                         "Data di scadenza",
                                         "Praticante",
                                         "Luogo di nascita",
                                         "Data di nascita",
                                         "Indirizzo",
                                         "Note"});
    // Header plus one row per receipt: 1 + 8 = 9.
    QCOMPARE(receipts.size(), 1 + kAmounts.size());
    // Header, eight members and the empty one: 10.
    QCOMPARE(members.size(), 2 + kAmounts.size());
    QVERIFY(fake.verifyConsumed());

    QTemporaryDir work;
    const QString profile = work.filePath(QStringLiteral("profile"));
    const QString read = work.filePath(QStringLiteral("read"));
    const QString summed = work.filePath(QStringLiteral("summed"));
    const QString added = work.filePath(QStringLiteral("added"));
    // The summed folder must exist before QFile writes into it.
    QVERIFY(QDir().mkpath(summed));
    QByteArray log;
    // Both files are converted in one run to pay for a single start-up.
    QVERIFY2(convert(soffice, profile,
                     {QDir(fake.folder).filePath(QStringLiteral("Ricevute.xls")),
                      QDir(fake.folder).filePath(QStringLiteral("Archivio_Iscritti.xls"))},
                     read, &log),
             log.constData());

    // amountColumn is the zero-based sheet column of the amount title and is checked against
    // kindOf below; the columnLetter call turns it into a letter.
    struct Export {
        QString name;
        Table grid;
        int amountColumn;
    };
    // 11 is "Totale: €", the twelfth receipt title, and 17 is "Quota", the eighteenth member
    // title.
    const QList<Export> exports = {{QStringLiteral("Ricevute"), receipts, 11},
                                   {QStringLiteral("Archivio_Iscritti"), members, 17}};
    QStringList withSums;
    for (const Export& e : exports) {
        const QString flat = QDir(read).filePath(e.name + QStringLiteral(".fods"));
        const Sheet sheet = readFlat(flat);
        QVERIFY2(!sheet.isEmpty(), qPrintable(flat + QLatin1Char(' ') + QString::fromLocal8Bit(log)));
        // Guards the column numbers against a change in the titles.
        QCOMPARE(kindOf(e.grid[0][e.amountColumn]), Kind::Amount);
        // The empty rows at the end of a sheet are not kept.
        Table shown = e.grid;
        while (!shown.isEmpty() && shown.last().join(QString()).isEmpty())
            shown.removeLast();
        // Row counts must match after trimming: 9 for each export.
        QCOMPARE(sheet.size(), shown.size());
        for (int r = 0; r < shown.size(); ++r) {
            for (int c = 0; c < shown[r].size(); ++c) {
                // Header cells are always compared as text, since the titles themselves include
                // "Totale: €".
                const Kind kind = r == 0 ? Kind::Text : kindOf(shown[0][c]);
                const Cell want = expectedCell(kind, shown[r][c]);
                // A column past the sheet row's end was a trailing blank cell trimmed by readFlat.
                const Cell got = c < sheet[r].size() ? sheet[r][c] : Cell{};
                const QString where =
                    QStringLiteral("%1, row %2, %3: \"%4\"").arg(e.name).arg(r + 1).arg(shown[0][c], shown[r][c]);
                QVERIFY2(got.type == want.type && got.shown == want.shown,
                         qPrintable(where + QStringLiteral(" read as ") + got.type + QStringLiteral(" \"") + got.shown +
                                    u'"'));
                // Numbers are compared by value, as the text form of a double can differ from
                // QString::number; dates and empty values are compared exactly.
                if (want.type == u"float")
                    QVERIFY2(qFuzzyCompare(got.value.toDouble(), want.value.toDouble()),
                             qPrintable(where + u' ' + got.value));
                else
                    QVERIFY2(got.value == want.value, qPrintable(where + u' ' + got.value));
            }
        }

        // The amount column added up by the spreadsheet itself, in a row below the data.
        QFile in(flat);
        // The converted file is edited as raw text, so no XML writer has to keep LibreOffice's
        // styles intact.
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        // The first closing table tag, so the new row lands at the end of the first sheet.
        const qsizetype end = text.indexOf("</table:table>");
        QVERIFY(end > 0);
        // Starts at row 2 to skip the header. For the receipts, with 9 rows, it gives "[.L2:.L9]";
        // for the members, "[.R2:.R9]".
        const QString range =
            QStringLiteral("[.%1%2:.%1%3]").arg(columnLetter(e.amountColumn)).arg(2).arg(shown.size());
        // SUM goes in column A and COUNT in column B of one new row below the data; no values are
        // written, so the totals come only from the second conversion.
        text.insert(
            end,
            QStringLiteral(
                "<table:table-row><table:table-cell table:style-name=\"Default\" table:formula=\"of:=SUM(%1)\"/>"
                "<table:table-cell table:style-name=\"Default\" table:formula=\"of:=COUNT(%1)\"/></table:table-row>")
                .arg(range)
                .toUtf8());
        QFile out(QDir(summed).filePath(e.name + QStringLiteral(".fods")));
        // The write must cover the whole buffer; out is closed when the loop iteration ends,
        // before LibreOffice reads it.
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
        withSums.append(out.fileName());
    }

    // The files with the formulas added are converted again, and this run gives the formulas their
    // values.
    QVERIFY2(convert(soffice, profile, withSums, added, &log), log.constData());
    for (const Export& e : exports) {
        QList<Cell> formulas;
        // Cells are gathered row by row and left to right, so [0] is the SUM and [1] the COUNT.
        for (const QList<Cell>& row : readFlat(QDir(added).filePath(e.name + QStringLiteral(".fods"))))
            for (const Cell& c : row)
                if (!c.formula.isEmpty())
                    formulas.append(c);
        // Exactly the two inserted cells; a formula coming out of the exported data would make
        // this fail.
        QCOMPARE(formulas.size(), 2);
        QVERIFY2(qFuzzyCompare(formulas[0].value.toDouble(), kTotal), qPrintable(e.name + u' ' + formulas[0].value));
        QVERIFY2(formulas[1].value.toInt() == kNumbers, qPrintable(e.name + u' ' + formulas[1].value));
    }
}

// The statements' export: the amounts and the amounts that count are numbers a SUM adds up, the dates
// dates; receipt numbers and fiscal codes keep their zeros.
void tst_ExportsInLibreOffice::statementsExportAddsUp()
{
    // Same requirement as the other slot: no LibreOffice, no test.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!soffice.isEmpty(), "LibreOffice (libreoffice-calc-nogui) is installed by scripts/bootstrap");
    FakePlatformScope scope;
    const QString archive = receiptArchivePath(scope.fake.folder, QStringLiteral("2026"));
    struct Riga {
        const char* numero;
        const char* importo;
        const char* cents;
        const char* pagamento;
    };
    // Amounts are split into euros and cents: 150.50 + 40.00 + 99.99 = 290.49. Numbers with
    // leading zeros must stay text.
    const Riga righe[] = {{"007", "150", "50", "Bonifico bancario o postale"},
                          {"008", "40", "00", "Contanti"},
                          {"009", "99", "99", "Carta di debito, credito o prepagata"}};
    {
        RecordFile f;
        QVERIFY(OpenReceiptArchive(archive, f));
        for (const Riga& r : righe) {
            TSchedaRicevuta ric;
            ric.NumRic = QString::fromLatin1(r.numero);
            ric.Data = QStringLiteral("05/03/2026");
            ric.Importo = QString::fromLatin1(r.importo);
            ric.Cents = QString::fromLatin1(r.cents);
            ric.Pagatore = QStringLiteral("Rossi Mario");
            ric.CodFisc = QStringLiteral("01234567890");
            ric.Praticante = QStringLiteral("Rossi Luca");
            ric.DataNasc = QStringLiteral("01/02/2015");
            // The record's key from appendRecord ties the payment method to this receipt.
            const qint64 k = appendRecord(f, ric);
            QVERIFY(k > 0);
            TSchedaPagamento pag;
            pag.Pagamento = QString::fromLatin1(r.pagamento);
            QVERIFY(PaymentArchive::scrivi(archive, k, pag));
        }
    }
    // The statements window for year 2026 reads the receipt archive filled above.
    TfrmAttestazioni w(nullptr, 2026, archive);
    QVERIFY(w.carica());
    // The conversion below expects this path's base name to be Attestazioni_2026.
    const QString xls = w.percorsoEsportazione();
    QVERIFY(w.scriviEsportazione(xls));

    QTemporaryDir work;
    QByteArray log;
    const QString read = work.filePath(QStringLiteral("read"));
    QVERIFY2(convert(soffice, work.filePath(QStringLiteral("profile")), {xls}, read, &log), log.constData());
    const QString flat = QDir(read).filePath(QStringLiteral("Attestazioni_2026.fods"));
    const Sheet sheet = readFlat(flat);
    // Header plus the three receipts.
    QCOMPARE(sheet.size(), 4);
    const auto column = [&](const char* title) {
        // Finds the header cell that is exactly a text cell with the title; if none matches,
        // indexOf gives -1, which the check below rejects.
        return int(sheet[0].indexOf(Cell{QStringLiteral("string"), {}, QString::fromUtf8(title), {}}));
    };
    const int importo = column("Importo");
    const int detraibile = column("Importo detraibile");
    const int numero = column("Ricevuta n.");
    const int codice = column("Codice fiscale pagatore");
    const int data = column("Data");
    QVERIFY(importo >= 0 && detraibile >= 0 && numero >= 0 && codice >= 0 && data >= 0);
    for (int r = 1; r < 4; ++r) {
        QCOMPARE(sheet[r][importo].type, QStringLiteral("float"));
        QCOMPARE(sheet[r][detraibile].type, QStringLiteral("float"));
        // "007" must stay text with its zeros, with no value.
        QCOMPARE(sheet[r][numero], (Cell{QStringLiteral("string"), {}, QString::fromLatin1(righe[r - 1].numero), {}}));
        QCOMPARE(sheet[r][codice], (Cell{QStringLiteral("string"), {}, QStringLiteral("01234567890"), {}}));
        // Dates must be real dates shown as typed.
        QCOMPARE(sheet[r][data],
                 (Cell{QStringLiteral("date"), QStringLiteral("2026-03-05"), QStringLiteral("05/03/2026"), {}}));
    }
    // The first row's amount also has to display two decimals with a comma.
    QCOMPARE(sheet[1][importo].shown, QStringLiteral("150,50"));

    // SUM of both amount columns, by the spreadsheet.
    QFile in(flat);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    const qsizetype end = text.indexOf("</table:table>");
    QVERIFY(end > 0);
    // Builds a SUM over rows 2 to 4 of column c, i.e. the three receipts below the header.
    const auto sum = [](const QString& c) {
        return QStringLiteral("<table:table-cell table:formula=\"of:=SUM([.") + c + QStringLiteral("2:.") + c +
               QStringLiteral("4])\"/>");
    };
    // Each in the first column, in a row of its own: a cell takes its column's format.
    const QString row = QStringLiteral("<table:table-row>%1</table:table-row>");
    // Two rows go in before the end of the first table: first the SUM of the amounts, then the SUM
    // of the deductible amounts.
    text.insert(end, (row.arg(sum(columnLetter(importo))) + row.arg(sum(columnLetter(detraibile)))).toUtf8());
    const QString summed = work.filePath(QStringLiteral("summed"));
    QVERIFY(QDir().mkpath(summed));
    QFile out(QDir(summed).filePath(QStringLiteral("Attestazioni_2026.fods")));
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
    // Flushes the file before LibreOffice reads it.
    out.close();
    const QString added = work.filePath(QStringLiteral("added"));
    QVERIFY2(convert(soffice, work.filePath(QStringLiteral("profile")), {out.fileName()}, added, &log),
             log.constData());
    QList<Cell> formulas;
    for (const QList<Cell>& row : readFlat(QDir(added).filePath(QStringLiteral("Attestazioni_2026.fods"))))
        for (const Cell& c : row)
            if (!c.formula.isEmpty())
                formulas.append(c);
    // Only the two inserted SUM cells may carry formulas.
    QCOMPARE(formulas.size(), 2);
    // All three amounts: 150.50 + 40.00 + 99.99.
    QVERIFY2(qFuzzyCompare(formulas[0].value.toDouble(), 290.49), qPrintable(formulas[0].value));
    // 250.49 is 150.50 + 99.99, so the cash ("Contanti") row's deductible amount must add nothing
    // to the sum.
    QVERIFY2(qFuzzyCompare(formulas[1].value.toDouble(), 250.49), qPrintable(formulas[1].value));
}

// Builds a main() that runs both slots under a QApplication.
QTEST_MAIN(tst_ExportsInLibreOffice)
#include "tst_ExportsInLibreOffice.moc"
