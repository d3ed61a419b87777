/*
 * Gives the report model its out-of-line parts: the printable area, memo text splitting, band
 * storage, lookups by name and the proposed PDF name. Lookups search the page objects first and
 * then each band in order, so the first object with a given name wins. The non-const overloads
 * call the const ones and cast the result.
 */
#include "Report.h"

#include <QRegularExpression>

namespace tavorel {

QRectF ReportPage::printableRectPx() const
{
    // For example, A4 portrait with 10 mm left and right margins gives 190 mm, which is about 718
    // px.
    const double width = printedWidthMm() - leftMarginMm - rightMarginMm;
    const double height = printedHeightMm() - topMarginMm - bottomMarginMm;
    return mmRect(leftMarginMm, topMarginMm, width, height);
}

void ReportMemo::setText(const QString& text)
{
    // "\r\n" comes first in the alternation, so CR LF ends one line rather than two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    // Empty text gives no lines; splitting it would give one empty line.
    lines = text.isEmpty() ? QStringList() : text.split(lineEnd);
}

ReportBand& Report::addBand(ReportBand band)
{
    bands_.push_back(std::move(band));
    // The reference is into the vector, so a later addBand may invalidate it.
    return bands_.back();
}

const ReportItem* Report::findItem(const QString& name) const
{
    const auto byName = [&name](const ReportItem& item) {
        // Every alternative derives from ReportObject, so one lambda reads the name of any kind.
        return std::visit([&name](const ReportObject& o) { return o.name == name; }, item);
    };
    for (const ReportItem& item : objects_)
        if (byName(item))
            return &item;
    for (const ReportBand& band : bands_)
        for (const ReportItem& item : band.objects)
            if (byName(item))
                return &item;
    return nullptr;
}

const ReportObject* Report::findObject(const QString& name) const
{
    const ReportItem* item = findItem(name);
    if (!item)
        return nullptr;
    return std::visit([](const ReportObject& o) { return &o; }, *item);
}

ReportObject* Report::findObject(const QString& name)
{
    return const_cast<ReportObject*>(static_cast<const Report*>(this)->findObject(name));
}

const ReportBand* Report::findBand(const QString& name) const
{
    for (const ReportBand& band : bands_)
        if (band.name == name)
            return &band;
    return nullptr;
}

ReportBand* Report::findBand(const QString& name)
{
    return const_cast<ReportBand*>(static_cast<const Report*>(this)->findBand(name));
}

QString pdfFileName(const Report& report)
{
    // For example, "Ricevuta 103/2026.pdf" loses ".pdf", the blank and the slash become "_", and
    // the result is "Ricevuta_103_2026.pdf".
    QString base = report.pdfName().isEmpty() ? report.name() : report.pdfName();
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    QString out;
    out.reserve(base.size());
    for (const QChar c : std::as_const(base)) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        const bool blank = c.isSpace();
        const bool forbidden = QStringView(u"/\\:*?\"<>|").contains(c);
        // A blank after "_" is dropped, so runs collapse, but a forbidden character always adds
        // one: "a  b" gives "a_b", while "a//b" gives "a__b".
        if (!blank && !forbidden)
            out.append(c);
        else if (!out.endsWith(QLatin1Char('_')) || forbidden)
            out.append(QLatin1Char('_'));
    }
    // Far below any file system's limit, with room for the folder.
    out.truncate(120);
    // Windows drops a dot or a blank a file name ends with; an underscore there is a blank that was.
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char('_')))
        out.chop(1);
    // Leading underscores go, so " x" gives "x".
    while (out.startsWith(QLatin1Char('_')))
        out.remove(0, 1);
    if (out.isEmpty())
        out = QStringLiteral("Stampa");
    return out + QStringLiteral(".pdf");
}

} // namespace tavorel
