#include "storage/SpreadsheetFile.h"

#include "storage/Cp1252.h"

#include <QDate>
#include <QIODevice>

#include <cstdio>
#include <cstring>

namespace tavorel {

namespace {

constexpr qsizetype kBlock = 1 << 16;

// The style that marks a cell as text ("@" is the text format; Excel's own files write it "\@").
#define TEXT_CLASS "testo"
constexpr char kStyle[] = "<style>." TEXT_CLASS "{mso-number-format:\"\\@\";}</style>";
constexpr char kCellClose[] = "</td>";
constexpr char kCellOpen[] = "<td class=\"" TEXT_CLASS "\" style=\"text-align: left;\">";
#undef TEXT_CLASS

// A number or date cell (see the header): x:num and the inline format for Excel ("0.00" and
// "dd/mm/yyyy" once CSS has taken its escapes off), sdval and sdnum for LibreOffice. Neither reads
// the cell's own text; it stays for whatever else opens the file.
constexpr char kAmountOpen[] = "<td style=\"text-align: left; mso-number-format:'0\\.00';\" x:num=\"";
constexpr char kAmountFormat[] = "\" sdnum=\"1033;1040;0,00\">";
constexpr char kDateOpen[] = "<td style=\"text-align: left; mso-number-format:'dd\\/mm\\/yyyy';\" x:num=\"";
constexpr char kDateFormat[] = "\" sdnum=\"1033;1040;GG/MM/AAAA\">";
constexpr char kValueBetween[] = "\" sdval=\"";

// 13 digits and two decimals: 15 significant digits, which a spreadsheet's number holds exactly.
constexpr int kAmountDigits = 13;

bool isBlankOrControl(char32_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The text without the blanks and control characters at either end: what a cell shows of it.
QStringView trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first].unicode()))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1].unicode()))
        --last;
    return text.sliced(first, last - first);
}

} // namespace

int spreadsheetAmount(QStringView text, char* value)
{
    const QStringView t = trimmed(text);
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (negative)
        ++i;
    const qsizetype intFirst = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const qsizetype intLast = i;
    qsizetype decFirst = i;
    qsizetype decLast = i;
    if (i < t.size() && t[i] == u',') {
        decFirst = ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        decLast = i;
        if (decLast == decFirst || decLast - decFirst > 2)
            return 0;
    }
    if (i != t.size() || intLast == intFirst)
        return 0;
    qsizetype significant = intFirst;
    while (significant < intLast - 1 && t[significant] == u'0')
        ++significant;
    if (intLast - significant > kAmountDigits)
        return 0;
    bool zero = true;
    for (qsizetype k = significant; k < decLast; ++k)
        zero = zero && (t[k] == u'0' || t[k] == u',');
    int n = 0;
    if (negative && !zero)
        value[n++] = '-';
    for (qsizetype k = significant; k < intLast; ++k)
        value[n++] = char(t[k].unicode());
    if (decLast > decFirst) {
        value[n++] = '.';
        for (qsizetype k = decFirst; k < decLast; ++k)
            value[n++] = char(t[k].unicode());
    }
    return n;
}

int spreadsheetDate(QStringView text, char* value)
{
    const QStringView t = trimmed(text);
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/')
        return 0;
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i == 2 || i == 5) {
            ++part;
        } else if (isDigit(t[i])) {
            parts[part] = parts[part] * 10 + (t[i].unicode() - u'0');
        } else {
            return 0;
        }
    }
    const QDate date(parts[2], parts[1], parts[0]);
    static const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();
    static const qint64 firstDay = QDate(1900, 3, 1).toJulianDay();
    if (!date.isValid() || date.toJulianDay() < firstDay)
        return 0;
    return std::snprintf(value, 32, "%lld", static_cast<long long>(date.toJulianDay() - dayZero));
}

SpreadsheetWriter::SpreadsheetWriter(QIODevice& out, const QString& worksheet, const QList<SpreadsheetColumn>& columns)
    : out_(out)
{
    kinds_.reserve(columns.size());
    for (const SpreadsheetColumn& c : columns)
        kinds_.append(c.kind);
    buffer_.resize(kBlock);
    put("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"");
    put("http://www.w3.org/TR/REC-html40");
    put("\">");
    put("<head>");
    put("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    put(kStyle);
    put("<!--[if gte mso 9]><xml>");
    put("<x:ExcelWorkbook>");
    put("<x:ExcelWorksheets>");
    put("<x:ExcelWorksheet>");
    put("<x:Name>");
    putText(worksheet);
    put("</x:Name>");
    put("<x:WorksheetOptions>");
    put("<x:Selected/>");
    put("<x:Panes>");
    put("<x:Pane>");
    put("<x:Number>1</x:Number>");
    put("<x:ActiveRow>3</x:ActiveRow>");
    put("</x:Pane>");
    put("</x:Panes>");
    put("<x:ProtectContents>False</x:ProtectContents>");
    put("<x:ProtectObjects>False</x:ProtectObjects>");
    put("<x:ProtectScenarios>False</x:ProtectScenarios>");
    put("</x:WorksheetOptions>");
    put("</x:ExcelWorksheet>");
    put("</x:ExcelWorksheets>");
    put("</x:ExcelWorkbook>");
    put("</xml><![endif]-->");
    put("</head>");
    put("<body>");
    put("<table x:str>");
    put("<tr>");
    for (const SpreadsheetColumn& c : columns) {
        put("<td style=\"text-align: left; font-weight: bold;\" width=");
        const QByteArray width = QByteArray::number(c.width);
        put(width.constData(), width.size());
        put(">");
        putText(c.title);
        put("</td>");
    }
    put("</tr>");
}

SpreadsheetWriter::~SpreadsheetWriter() = default;

void SpreadsheetWriter::writeRow(const QStringList& cells)
{
    QList<QStringView> views;
    views.reserve(cells.size());
    for (const QString& c : cells)
        views.append(c);
    writeRow(views);
}

void SpreadsheetWriter::writeRow(const QList<QStringView>& cells)
{
    put("<tr>");
    for (qsizetype i = 0; i < kinds_.size(); ++i)
        putCell(kinds_[i], i < cells.size() ? cells.at(i) : QStringView());
    put("</tr>");
}

bool SpreadsheetWriter::finish()
{
    put("</table>");
    put("</body>");
    put("</html>");
    flush();
    return ok_;
}

void SpreadsheetWriter::putCell(CellKind kind, QStringView text)
{
    if (kind != CellKind::Text) {
        char value[32];
        const bool amount = kind == CellKind::Amount;
        const int n = amount ? spreadsheetAmount(text, value) : spreadsheetDate(text, value);
        if (n > 0) {
            if (amount)
                put(kAmountOpen);
            else
                put(kDateOpen);
            put(value, n);
            put(kValueBetween);
            put(value, n);
            if (amount)
                put(kAmountFormat);
            else
                put(kDateFormat);
            putText(text);
            put(kCellClose);
            return;
        }
    }
    put(kCellOpen);
    putText(text);
    put(kCellClose);
}

// One pass over the text: blanks and control characters at either end dropped, those inside turned
// into blanks (a line break in a cell would break the file's single line) and kept one for one, the HTML-special
// characters as entities, the rest as Windows-1252 bytes or, without one, as numeric entities so
// that the spreadsheet still shows them.
void SpreadsheetWriter::putText(QStringView whole)
{
    const QStringView text = trimmed(whole);
    const QChar* p = text.constData();
    const qsizetype first = 0;
    const qsizetype last = text.size();
    if (first == last)
        return;
    // Written straight into the buffer: at most 8 bytes per UTF-16 unit ("&#65533;").
    char* const start = room((last - first) * 8);
    char* dst = start;
    auto putAscii = [&dst](const char* s, int n) {
        std::memcpy(dst, s, size_t(n));
        dst += n;
    };
    bool afterBlank = false;
    for (qsizetype i = first; i < last; ++i) {
        char32_t c = p[i].unicode();
        if (isBlankOrControl(c)) {
            // HTML folds a run of blanks into one; written as a reference, a blank is kept.
            if (afterBlank)
                putAscii("&#32;", 5);
            else
                *dst++ = ' ';
            afterBlank = true;
            continue;
        }
        afterBlank = false;
        if (c < 0x80) {
            if (c == '<')
                putAscii("&lt;", 4);
            else if (c == '>')
                putAscii("&gt;", 4);
            else if (c == '&')
                putAscii("&amp;", 5);
            else
                *dst++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < last && p[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), p[++i].unicode());
        const int b = cp1252Byte(c);
        if (b >= 0) {
            *dst++ = char(b);
        } else {
            char reference[16];
            const int n = std::snprintf(reference, sizeof reference, "&#%u;", unsigned(c));
            putAscii(reference, n);
        }
    }
    used_ += dst - start;
}

char* SpreadsheetWriter::makeRoom(qsizetype size)
{
    flush();
    if (size > buffer_.size())
        buffer_.resize(size); // a cell longer than a block
    return buffer_.data();
}

void SpreadsheetWriter::flush()
{
    if (ok_ && used_ > 0)
        ok_ = out_.write(buffer_.constData(), used_) == used_;
    used_ = 0;
}

} // namespace tavorel
