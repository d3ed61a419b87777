/*
 * Checks Italian VAT numbers by their check digit and names the VAT office for a three-digit
 * office code. The office table is kept sorted by code so that a binary search can find an entry.
 * Codes missing from it, such as 103 to 119, name no office.
 */
#include "VatNumber.h"

#include "rules/FieldRules.h"

#include <algorithm>
#include <iterator>

namespace tavorel {

namespace {

// One row of the office table: the numeric code and the office name as UTF-16 text.
struct Office {
    int code;
    const char16_t* name;
};

// Ordered by code; 120 and 121 repeat the offices of 101 and 102.
constexpr Office kOffices[] = {
    {1, u"Torino"},
    {2, u"Vercelli"},
    {3, u"Novara"},
    {4, u"Cuneo"},
    {5, u"Asti"},
    {6, u"Alessandria"},
    {7, u"Aosta"},
    {8, u"Imperia"},
    {9, u"Savona"},
    {10, u"Genova 1"},
    {11, u"La Spezia"},
    {12, u"Varese"},
    {13, u"Como"},
    {14, u"Sondrio"},
    {15, u"Milano 1"},
    {16, u"Bergamo"},
    {17, u"Brescia 1"},
    {18, u"Pavia"},
    {19, u"Cremona"},
    {20, u"Mantova"},
    {21, u"Bolzano"},
    {22, u"Trento"},
    {23, u"Verona"},
    {24, u"Vicenza"},
    {25, u"Belluno"},
    {26, u"Treviso"},
    {27, u"Venezia"},
    {28, u"Padova"},
    {29, u"Rovigo"},
    {30, u"Udine"},
    {31, u"Gorizia"},
    {32, u"Trieste"},
    {33, u"Piacenza"},
    {34, u"Parma"},
    {35, u"Reggio Emilia"},
    {36, u"Modena"},
    {37, u"Bologna 1"},
    {38, u"Ferrara"},
    {39, u"Ravenna"},
    {40, u"Forlì"},
    {41, u"Pesaro"},
    {42, u"Ancona"},
    {43, u"Macerata"},
    {44, u"Ascoli Piceno"},
    {45, u"Massa Carrara"},
    {46, u"Lucca"},
    {47, u"Pistoia"},
    {48, u"Firenze 1"},
    {49, u"Livorno"},
    {50, u"Pisa"},
    {51, u"Arezzo"},
    {52, u"Siena"},
    {53, u"Grosseto"},
    {54, u"Perugia"},
    {55, u"Terni"},
    {56, u"Viterbo"},
    {57, u"Rieti"},
    {58, u"Roma 1"},
    {59, u"Latina"},
    {60, u"Frosinone"},
    {61, u"Caserta"},
    {62, u"Benevento"},
    {63, u"Napoli 1"},
    {64, u"Avellino"},
    {65, u"Salerno"},
    {66, u"Aquila"},
    {67, u"Teramo"},
    {68, u"Pescara"},
    {69, u"Chieti"},
    {70, u"Campobasso"},
    {71, u"Foggia"},
    {72, u"Bari"},
    {73, u"Taranto"},
    {74, u"Brindisi"},
    {75, u"Lecce"},
    {76, u"Potenza"},
    {77, u"Matera"},
    {78, u"Cosenza"},
    {79, u"Catanzaro"},
    {80, u"Reggio Calabria"},
    {81, u"Trapani"},
    {82, u"Palermo"},
    {83, u"Messina"},
    {84, u"Agrigento"},
    {85, u"Caltanissetta"},
    {86, u"Enna"},
    {87, u"Catania"},
    {88, u"Ragusa"},
    {89, u"Siracusa"},
    {90, u"Sassari"},
    {91, u"Nuoro"},
    {92, u"Cagliari"},
    {93, u"Pordenone"},
    {94, u"Isernia"},
    {95, u"Oristano"},
    {96, u"Monza (Milano 2)"},
    {97, u"Prato (Firenze 2)"},
    {98, u"Brescia 2"},
    {99, u"Chiavari (Genova 2)"},
    {100, u"Roma 2"},
    {101, u"Bologna 2"},
    {102, u"Napoli 2"},
    {120, u"Bologna 2"},
    {121, u"Napoli 2"},
};

} // namespace

// Digits at even indices (positions 1, 3, 5…) are added as they are. Those at odd indices are
// doubled, and the two digits of the product are added, so 7 gives 14, counted as 5. The eleventh
// digit must bring the total to a multiple of ten. For "12345678903": 1+3+5+7+9 = 25, the doubled
// 2,4,6,8,0 give 4+8+3+7+0 = 22, the sum is 47, and the check is (10 - 7) % 10 = 3, which matches
// the last digit.
bool PartitaIvaValida(const QString& number)
{
    if (number.size() != 11 || !SoloCifre(number))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int digit = number.at(i).unicode() - u'0';
        if (i % 2 == 0) {
            sum += digit; // positions 1, 3, 5, 7, 9
        } else {
            const int doubled = 2 * digit;
            sum += doubled / 10 + doubled % 10;
        }
    }
    // The outer % 10 turns a sum that already ends in 0 into a check digit of 0 rather than 10.
    return number.at(10).unicode() - u'0' == (10 - sum % 10) % 10;
}

QString UfficioIva(const QString& officeCode)
{
    // Anything but exactly three characters that pass SoloCifre gives an empty name, so "15" fails
    // while "015" is read as 15 and gives "Milano 1".
    if (officeCode.size() != 3 || !SoloCifre(officeCode))
        return {};
    const int code = officeCode.toInt();
    // lower_bound relies on the ascending order of kOffices and returns the first entry whose code
    // is not below the one asked.
    const auto it = std::lower_bound(std::begin(kOffices), std::end(kOffices), code,
                                     [](const Office& o, int c) { return o.code < c; });
    // A code past the end or in a gap has no office: 110, for example, lands on 120 and fails the
    // equality test.
    if (it == std::end(kOffices) || it->code != code)
        return {};
    return QString::fromUtf16(it->name);
}

} // namespace tavorel
