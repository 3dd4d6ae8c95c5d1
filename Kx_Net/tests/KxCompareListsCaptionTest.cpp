// The displacement captions of the vector diagrams: the number rounded to its decimals with its suffix, the same
// text as the picture of twenty integer places shows trimmed, for every size and sign.

#include "deformation/KxCompareLists.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace kxcompareListscaptiontest
{
/// The caption by the picture: twenty integer places and the decimals, filled and trimmed.
QString PictureCaption(double value, int decimals)
{
    const int n = std::min(decimals, 6);
    QString mask = QString(20, u'#') + (n > 0 ? u'.' + QString(n, u'#') : QString());
    SetDouble(Round(value, n), mask);
    return mask.trimmed();
}

TEST(KxCompareListsCaption, KnownTexts)
{
    struct Case
    {
        double value;
        int decimals;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {12.34, 1, "", "12.3"},
        {12.36, 1, " mm", "12.4 mm"},
        {-0.06, 1, "", "-0.1"},
        {-0.04, 1, "", "0.0"}, // rounded to zero: no minus
        {0.0, 2, " cm", "0.00 cm"},
        {0.5, 1, "", "0.5"},
        {1234.5, 0, "", "1235"},
        {12.3, -1, "", "12"},
        {-3.14159265, 9, "", "-3.141593"}, // six decimals at most
        {1e18, 1, "", "1000000000000000000.0"},
        {-2.5e17, 2, "", "-250000000000000000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxCompareLists::FormatDisplacement(c.value, c.decimals, QString::fromLatin1(c.suffix)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.decimals;
}

TEST(KxCompareListsCaption, SameTextsAsThePictureOverAllSizes)
{
    std::mt19937_64 random(214);
    std::uniform_real_distribution<double> exponent(-5.0, 19.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 20000; ++i) {
        const double sign = (i % 2) ? -1.0 : 1.0;
        const double value = sign * std::pow(10.0, exponent(random));
        const int n = decimals(random);
        ASSERT_EQ(KxCompareLists::FormatDisplacement(value, n, QString()), PictureCaption(value, n))
            << value << " " << n;
    }
    // Values just beside the rounding steps of one and two decimals.
    for (int k = -2000; k <= 2000; ++k)
        for (int n : {1, 2}) {
            const double value = k / std::pow(10.0, n + 1) + 0.5 / std::pow(10.0, n);
            for (double v : {std::nextafter(value, -1e300), value, std::nextafter(value, 1e300)}) {
                ASSERT_EQ(KxCompareLists::FormatDisplacement(v, n, QString()), PictureCaption(v, n)) << v << " " << n;
                    }
        }
}
} // namespace kxcompareListscaptiontest
