// The amount normaliser and the amount completion on anything typed: the result is always an
// amount in the "0,00" form with the decimals asked for, and the spreadsheet exports make a number
// of every fee and receipt amount so stored.
#include "FuzzText.h"
#include "rules/FieldRules.h"
#include "storage/SpreadsheetFile.h"

#include <QRegularExpression>

using namespace tavorel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int decimals = data[0] % 16;
    const QString text = fuzz::typed(data + 1, size - 1);

    const QString normalised = NormalizzaImporto(text, decimals);
    static const QRegularExpression shape(QStringLiteral("^-?[0-9]+,[0-9]+$"));
    FUZZ_CHECK(shape.match(normalised).hasMatch());
    const qsizetype places = normalised.size() - normalised.indexOf(QLatin1Char(',')) - 1;
    FUZZ_CHECK(places >= 2 && places <= qMax(decimals, 2));
    // Normalising again changes nothing.
    FUZZ_CHECK(NormalizzaImporto(normalised, decimals) == normalised);

    double value = 0;
    (void)ParseDecimale(text, &value);
    const ImportoRicevuta importo = CompletaImporto(text, text);
    FUZZ_CHECK(importo.intero == importo.euro + QLatin1Char(',') + importo.cents);

    // The export's amount rule: what it takes is a plain decimal number, and a fee as the member
    // editor stores it (two decimals, 13 digits at most before the comma) is always taken, with
    // its value.
    char number[32];
    const int n = spreadsheetAmount(text, number);
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]{0,12})(\\.[0-9]{1,2})?$"));
    FUZZ_CHECK(n >= 0 && n < 32);
    FUZZ_CHECK(n == 0 || plain.match(QString::fromLatin1(number, n)).hasMatch());
    const QString fee = NormalizzaImporto(text, 2);
    if (fee.indexOf(QLatin1Char(',')) - (fee.startsWith(QLatin1Char('-')) ? 1 : 0) <= 13) {
        const int m = spreadsheetAmount(fee, number);
        FUZZ_CHECK(m > 0);
        QString expected = fee;
        expected.replace(QLatin1Char(','), QLatin1Char('.'));
        if (expected.startsWith(QStringLiteral("-0.00")))
            expected.remove(0, 1);
        FUZZ_CHECK(QString::fromLatin1(number, m) == expected);
    }
    return 0;
}
