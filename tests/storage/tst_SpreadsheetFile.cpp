// The spreadsheet file of the exports, byte for byte on a buffer.
#include "storage/SpreadsheetFile.h"

#include <QBuffer>
#include <QTest>

using namespace tavorel;

namespace {

// Everything before the header row and after the last data row, as the file holds it.
const QByteArray kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<style>.testo{mso-number-format:\"\\@\";}</style>"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Riepilogo Prove</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
    "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
    "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";
// Everything after the last data row.
const QByteArray kTail = "</table></body></html>";

// The column titles "Città" and "Totale: €" from write(), in Windows-1252 bytes to match the meta
// charset in kHead. They are bold, with the column widths 200 and 150.
const QByteArray kHeaderRow = "<tr><td style=\"text-align: left; font-weight: bold;\" width=200>Citt\xe0</td>"
                              "<td style=\"text-align: left; font-weight: bold;\" width=150>Totale: \x80</td></tr>";

// A text cell. Its "testo" class takes the text number format from the style in kHead, so the
// spreadsheet keeps what was typed, leading zeros included.
QByteArray dataCell(const QByteArray& text)
{
    return "<td class=\"testo\" style=\"text-align: left;\">" + text + "</td>";
}

// An amount cell. value carries a decimal point for the spreadsheet to compute with, and text is
// shown as typed.
QByteArray amountCell(const QByteArray& value, const QByteArray& text)
{
    return "<td style=\"text-align: left; mso-number-format:'0\\.00';\" x:num=\"" + value + "\" sdval=\"" + value +
           "\" sdnum=\"1033;1040;0,00\">" + text + "</td>";
}

// A date cell. day is the spreadsheet's day number for the date, and text is shown as typed.
QByteArray dateCell(const QByteArray& day, const QByteArray& text)
{
    return "<td style=\"text-align: left; mso-number-format:'dd\\/mm\\/yyyy';\" x:num=\"" + day + "\" sdval=\"" + day +
           "\" sdnum=\"1033;1040;GG/MM/AAAA\">" + text + "</td>";
}

// The second column is of the given kind; the header row does not show it.
QByteArray write(const QList<QStringList>& rows, CellKind second = CellKind::Text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Two columns: "Città" always holds text, and the second column's kind comes from the caller.
    SpreadsheetWriter w(buffer, QStringLiteral("Riepilogo Prove"),
                        {{QStringLiteral("Città"), 200}, {QStringLiteral("Totale: €"), 150, second}});
    for (const QStringList& row : rows)
        w.writeRow(row);
    // On failure it returns a marker that can't equal any expected file, so the comparison shows
    // the failure.
    if (!w.finish())
        return "failed";
    return buffer.data();
}

} // namespace

class tst_SpreadsheetFile : public QObject {
    Q_OBJECT
private slots:
    void noRows();
    void cells_data();
    void cells();
    void amountsAndDates_data();
    void amountsAndDates();
    void rowsInOrderOnOneLine();
    void largeFileWrittenWhole();
    void failedDeviceIsReported();
};

// Even with no rows, the header row is written between kHead and kTail.
void tst_SpreadsheetFile::noRows()
{
    QCOMPARE(write({}), kHead + kHeaderRow + kTail);
}

void tst_SpreadsheetFile::cells_data()
{
    // clang-format off
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Rossi Mario" << QByteArray("Rossi Mario");
    // An empty cell still gets its td element, just with nothing inside.
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("leading zeros kept as typed") << "00100" << QByteArray("00100");
    // Blanks and control characters are trimmed at both ends. "ì" becomes a single Windows-1252
    // byte.
    QTest::newRow("blanks and controls at the ends") << " \t Forlì \r\n" << QByteArray("Forl\xec");
    // CR and LF each become a blank, and those two blanks form a run. As in the next row, the
    // first blank of a run is written as is and the rest as "&#32;".
    QTest::newRow("line break inside becomes a blank") << "Via Roma\r\n7" << QByteArray("Via Roma &#32;7");
    QTest::newRow("a run of blanks is kept") << "Via  Roma   7" << QByteArray("Via &#32;Roma &#32;&#32;7");
    QTest::newRow("HTML-special characters") << "<b>Tom & Jerry</b>" << QByteArray("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;");
    // Every '&' is escaped, so text that looks like an entity reaches the spreadsheet as typed.
    QTest::newRow("entity-looking text stays text") << "&lt;" << QByteArray("&amp;lt;");
    QTest::newRow("Windows-1252 letters") << "Niccolò € “x”" << QByteArray("Niccol\xf2 \x80 \x93x\x94");
    // A character with no Windows-1252 byte becomes one numeric reference per Unicode code point:
    // Ł is 321, and the emoji is 128512, not a pair of surrogates.
    QTest::newRow("outside the code page") << "Łukasz 😀" << QByteArray("&#321;ukasz &#128512;");
    // clang-format on
}

// The cell goes in the first column and "1" in the second. Both are text columns here.
void tst_SpreadsheetFile::cells()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    QCOMPARE(write({{cell, QStringLiteral("1")}}),
             kHead + kHeaderRow + "<tr>" + dataCell(written) + dataCell("1") + "</tr>" + kTail);
}

void tst_SpreadsheetFile::amountsAndDates_data()
{
    // An amount or a date becomes a value the spreadsheet adds up or sorts; any other text in the
    // column is written exactly as a text cell would be.
    QTest::addColumn<CellKind>("kind");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    const auto amount = CellKind::Amount;
    const auto date = CellKind::Date;
    // clang-format off
    QTest::newRow("amount") << amount << "150,50" << amountCell("150.50", "150,50");
    QTest::newRow("whole euros") << amount << "1500" << amountCell("1500", "1500");
    QTest::newRow("one decimal, negative") << amount << "-3,5" << amountCell("-3.5", "-3,5");
    // Leading zeros are dropped from the value but kept in the shown text.
    QTest::newRow("euros typed with zeros") << amount << "007,50" << amountCell("7.50", "007,50");
    QTest::newRow("zero") << amount << "0,00" << amountCell("0.00", "0,00");
    // The value of minus zero is written as plain "0.00".
    QTest::newRow("minus zero") << amount << "-0,00" << amountCell("0.00", "-0,00");
    // The trimmed form is used both for the value and for the shown text.
    QTest::newRow("blanks around") << amount << " 35,00\r\n" << amountCell("35.00", "35,00");
    // Once the leading zeros are dropped, 13 integer digits remain, which is still accepted.
    QTest::newRow("13 digits") << amount << "0009999999999999,99" << amountCell("9999999999999.99", "0009999999999999,99");
    // 14 integer digits is past the limit, so the cell stays text.
    QTest::newRow("14 digits") << amount << "99999999999999" << dataCell("99999999999999");
    QTest::newRow("amount empty") << amount << "" << dataCell("");
    QTest::newRow("decimal point") << amount << "150.50" << dataCell("150.50");
    QTest::newRow("thousands") << amount << "1.234,56" << dataCell("1.234,56");
    QTest::newRow("three decimals") << amount << "150,505" << dataCell("150,505");
    QTest::newRow("comma last") << amount << "150," << dataCell("150,");
    QTest::newRow("comma first") << amount << ",50" << dataCell(",50");
    QTest::newRow("sign alone") << amount << "-" << dataCell("-");
    QTest::newRow("plus sign") << amount << "+5" << dataCell("+5");
    QTest::newRow("exponent") << amount << "1,5E3" << dataCell("1,5E3");
    QTest::newRow("euro sign") << amount << "€ 5" << dataCell("\x80 5");
    QTest::newRow("blank inside") << amount << "1 500" << dataCell("1 500");
    QTest::newRow("other digits") << amount << "١٥٠" << dataCell("&#1633;&#1637;&#1632;");
    QTest::newRow("markup") << amount << "<5>" << dataCell("&lt;5&gt;");
    // Day numbers rise by one per day. From 29/02/2024 (45351) to 05/03/2026 is 735 days, which
    // gives 46086.
    QTest::newRow("date") << date << "05/03/2026" << dateCell("46086", "05/03/2026");
    QTest::newRow("first day") << date << "01/03/1900" << dateCell("61", "01/03/1900");
    QTest::newRow("leap day") << date << "29/02/2024" << dateCell("45351", "29/02/2024");
    QTest::newRow("last day") << date << "31/12/9999" << dateCell("2958465", "31/12/9999");
    QTest::newRow("date, blanks around") << date << "\t05/03/2026 " << dateCell("46086", "05/03/2026");
    // Dates before 01/03/1900, which is day 61, stay text.
    QTest::newRow("before March 1900") << date << "28/02/1900" << dataCell("28/02/1900");
    QTest::newRow("not a leap year") << date << "29/02/2026" << dataCell("29/02/2026");
    QTest::newRow("month 13") << date << "05/13/2026" << dataCell("05/13/2026");
    QTest::newRow("day 0") << date << "00/03/2026" << dataCell("00/03/2026");
    // The day and month must have exactly two digits each and the year four.
    QTest::newRow("one-digit day and month") << date << "5/3/2026" << dataCell("5/3/2026");
    QTest::newRow("two-digit year") << date << "05/03/26" << dataCell("05/03/26");
    QTest::newRow("dashes") << date << "05-03-2026" << dataCell("05-03-2026");
    QTest::newRow("letter") << date << "0a/03/2026" << dataCell("0a/03/2026");
    QTest::newRow("trailing text") << date << "05/03/2026x" << dataCell("05/03/2026x");
    QTest::newRow("date empty") << date << "" << dataCell("");
    QTest::newRow("receipt number") << date << "12/A" << dataCell("12/A");
    // In a text column, an amount or a date stays text.
    QTest::newRow("text column keeps an amount as text") << CellKind::Text << "150,50" << dataCell("150,50");
    QTest::newRow("text column keeps a date as text") << CellKind::Text << "05/03/2026" << dataCell("05/03/2026");
    // clang-format on
}

// The first column holds "00100" as text, and the second column takes the row's kind.
void tst_SpreadsheetFile::amountsAndDates()
{
    QFETCH(CellKind, kind);
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    QCOMPARE(write({{QStringLiteral("00100"), cell}}, kind),
             kHead + kHeaderRow + "<tr>" + dataCell("00100") + written + "</tr>" + kTail);
}

// Each row has as many cells as there are columns: a short row is padded with empty cells and any
// extra cells are dropped. The whole file has no line breaks.
void tst_SpreadsheetFile::rowsInOrderOnOneLine()
{
    // A short row gets empty cells; extra cells are not written.
    const QByteArray file = write({{QStringLiteral("a"), QStringLiteral("b")},
                                   {QStringLiteral("c")},
                                   {QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")}});
    QCOMPARE(file, kHead + kHeaderRow + "<tr>" + dataCell("a") + dataCell("b") + "</tr><tr>" + dataCell("c") +
                       dataCell("") + "</tr><tr>" + dataCell("d") + dataCell("e") + "</tr>" + kTail);
    QVERIFY(!file.contains('\n'));
    QVERIFY(!file.contains('\r'));
}

void tst_SpreadsheetFile::largeFileWrittenWhole()
{
    // Many rows cross the writer's block size several times; nothing is lost or doubled at a seam.
    QList<QStringList> rows;
    QByteArray expected = kHead + kHeaderRow;
    // 5000 numbered rows, so a cell lost or doubled where blocks meet would show in the
    // comparison.
    for (int i = 0; i < 5000; ++i) {
        rows.append({QString::number(i), QStringLiteral("x")});
        expected += "<tr>" + dataCell(QByteArray::number(i)) + dataCell("x") + "</tr>";
    }
    QCOMPARE(write(rows), expected + kTail);
}

void tst_SpreadsheetFile::failedDeviceIsReported()
{
    QBuffer buffer;
    // A buffer opened read-only makes every write fail. writeRow reports nothing here, so the
    // failure has to come out of finish.
    buffer.open(QIODevice::ReadOnly);
    SpreadsheetWriter w(buffer, QStringLiteral("x"), {{QStringLiteral("a"), 1}});
    w.writeRow(QStringList{QStringLiteral("1")});
    QVERIFY(!w.finish());
}

QTEST_GUILESS_MAIN(tst_SpreadsheetFile)
#include "tst_SpreadsheetFile.moc"
