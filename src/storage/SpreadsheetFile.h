#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>

class QIODevice;

namespace tavorel {

// What a column's cells hold, which decides how the spreadsheet reads them (see SpreadsheetWriter).
enum class CellKind { Text, Amount, Date };

// One column of a spreadsheet file: its header title, the width written for it and what its cells hold.
struct SpreadsheetColumn {
    QString title;
    int width = 0;
    CellKind kind = CellKind::Text;
};

// An amount in the program's form: an optional "-", digits, then optionally a comma and one or
// two digits ("150,50", "1500", "-3,5", "007,50" as a receipt keeps the euros typed); blanks and
// control characters at either end are ignored, as the file drops them. At most 13 digits before
// the comma once leading zeros are left out, so the spreadsheet holds the value exactly. On success
// `value` gets the number as the files write it ("150.50", "1500", "-3.5", "7.50") and its length
// is returned; otherwise 0. `value` has room for 32 characters.
int spreadsheetAmount(QStringView text, char* value);

// A date written dd/mm/yyyy (two, two and four digits, nothing else but blanks and control
// characters at either end) that exists, from 01/03/1900 on (a spreadsheet's day numbers are off
// or missing before that). On success `value` gets its day number counted from 30/12/1899, as
// both spreadsheet programs count, and its length is returned; otherwise 0. Room for 32 characters.
int spreadsheetDate(QStringView text, char* value);

// The spreadsheet file of the two exports: an HTML table with the office spreadsheet markup,
// which spreadsheet programs open as a worksheet. Windows-1252, one byte per character, as the
// file declares, and no line break anywhere in it.
//
// Every cell keeps what was typed:
// - "<", ">" and "&" are written as HTML entities (a note "<b>" cannot break the table), and a
//   character Windows-1252 has no byte for as a numeric entity instead of a "?";
// - a text cell carries a class whose style tells the spreadsheet the cell is text, so a postal
//   code "00100" or a card "007" keeps its leading zeros. Excel also honours the table's x:str;
//   LibreOffice only honours the style;
// - in an Amount column, a cell that is an amount (spreadsheetAmount) is a number shown with two
//   decimals and the decimal comma ("150,50"; "1500" shows "1500,00"), so that a SUM adds it up;
//   in a Date column, a cell that is a date (spreadsheetDate) is a date shown dd/mm/yyyy, as
//   typed. Such a cell carries its value twice: x:num and an inline mso-number-format for Excel;
//   sdval and sdnum for LibreOffice, which reads sdval in the first language sdnum names (1033, a
//   decimal point) and shows it in the format of the second (1040, a decimal comma, whatever the
//   user's language). The number format is inline because LibreOffice ignores inline styles but
//   reads a class's mso-number-format in the user's language, where "0.00" means no decimals.
//   Any other text in those columns (empty, damaged, "12/A") is a text cell, written as in a
//   Text column: nothing is lost or changed.
//
// The pieces are gathered in one buffer and handed to the device in large blocks.
class SpreadsheetWriter {
public:
    SpreadsheetWriter(QIODevice& out, const QString& worksheet, const QList<SpreadsheetColumn>& columns);
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // One data row, one cell per column (missing cells are written empty, extra ones ignored).
    void writeRow(const QStringList& cells);
    void writeRow(const QList<QStringView>& cells);
    // The closing pieces, and everything still buffered. False when any write to the device failed.
    bool finish();

private:
    void put(const char* ascii, qsizetype size)
    {
        std::memcpy(room(size), ascii, size_t(size));
        used_ += size;
    }
    template <qsizetype N>
    void put(const char (&literal)[N])
    {
        put(literal, N - 1);
    }
    void putCell(CellKind kind, QStringView text);
    void putText(QStringView whole);
    // Space for `size` more bytes at the end of the buffer, handing the full buffer to the device first.
    char* room(qsizetype size) { return used_ + size <= buffer_.size() ? buffer_.data() + used_ : makeRoom(size); }
    char* makeRoom(qsizetype size);
    void flush();

    QIODevice& out_;
    QByteArray buffer_; // its whole size is the block; used_ bytes of it are filled
    qsizetype used_ = 0;
    QList<CellKind> kinds_;
    bool ok_ = true;
};

} // namespace tavorel
