// Tests of the name masks (KxMask). The design's worked examples are marked [P],
// hand walks of its algorithms [H].

#include "utilities/KxNameMask.h"
#include "utilities/KxTime.h"

#include <QDate>
#include <gtest/gtest.h>

namespace
{
QString Evaluate(KxMask& mask, int* success = nullptr)
{
    return mask.GetResultCString(success);
}
} // namespace

TEST(KxNameMask, PointAndStationNames)
{
    KxMask mask(QStringLiteral("PP_<N>"));
    mask.SetName(QStringLiteral("12"));
    int success = -1;
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("PP_12")); // [P]
    EXPECT_EQ(success, 1);
    EXPECT_EQ(mask.GetResult(), std::u16string(u"PP_12"));

    mask.SetMask(QStringLiteral("<ST;;######.###>_<N>")); // [P] station in the picture, "_", the name
    mask.SetStation(1234.5);
    mask.SetName(std::u16string(u"P7"));
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("  1234.500_P7"));
    EXPECT_EQ(success, 1);
}

TEST(KxNameMask, Ranges)
{
    KxMask mask;
    mask.SetName(QStringLiteral("ABCDEFGH"));
    struct Row
    {
        const char* tag;
        const char* expected;
        const char* source;
    } rows[] = {
        {"N;2,3", "BCD", "[P] start and count"},
        {"N;-3,", "FGH", "[P] negative start, rest"},
        {"N;3,-2", "BC", "[P] negative count ends at the position"},
        {"N;3-5", "CDE", "[P] from-to"},
        {"N;5-3", "E", "[P] to below from"},
        {"N;-3", "ABC", "[P] from missing"},
        {"N;12,2", "", "[P] beyond the value"},
        {"N;0,2", "AB", "[H] start 0 means 1"},
        {"N;,2", "AB", "[H] start missing"},
        {"N;6,", "FGH", "[H] count missing: the rest"},
        {"N;12,", "", "decided: the rest beyond the value is empty"},
        {"N;2,0", "", "[H] count 0"},
        {"N;2,-5", "AB", "[H] negative count reaching before position 1"},
        {"N;-20,", "ABCDEFGH", "[H] start before the value"},
        {"N;6-", "FGH", "[H] to missing"},
        {"N;10-12", "", "[H] from beyond the value"},
        {"N;7-20", "GH", "[H] cut at the end"},
        {"N", "ABCDEFGH", "[H] no range"},
        {"N;abc", "ABCDEFGH", "[H] no separator: whole value"},
    };
    for (const Row& row : rows) {
        mask.SetMask(QStringLiteral("<%1>").arg(QLatin1String(row.tag)));
        int success = -1;
        EXPECT_EQ(Evaluate(mask, &success), QString::fromLatin1(row.expected)) << row.source << " " << row.tag;
        EXPECT_EQ(success, 1) << row.tag;
    }
}

TEST(KxNameMask, TagsWithoutValueYieldTheirText)
{
    KxMask mask(QStringLiteral("<X;1,2>/<N>"));
    int success = -1;
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("X;1,2/N")); // [P]
    EXPECT_EQ(success, 1);
    mask.SetValue(QStringLiteral("n"), QStringLiteral("lower"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("X;1,2/N")); // [H] keys are case-sensitive
    mask.SetValue(std::u16string(u"X"), std::u16string(u"xyz"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("xy/N"));
}

TEST(KxNameMask, Counters)
{
    KxMask mask(QStringLiteral("<C;A001;5>"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("A001")); // [P]
    EXPECT_EQ(Evaluate(mask), QStringLiteral("A006"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("A011"));
    mask.SetMask(QStringLiteral("<C;A001;5>")); // [P] SetMask starts again
    EXPECT_EQ(Evaluate(mask), QStringLiteral("A001"));

    mask.SetMask(QStringLiteral("<C;9>"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("9")); // [P]
    EXPECT_EQ(Evaluate(mask), QStringLiteral("10"));

    mask.SetMask(QStringLiteral("<C;P09>"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("P09")); // [P]
    EXPECT_EQ(Evaluate(mask), QStringLiteral("P10"));

    mask.SetMask(QStringLiteral("<C;1>-<C;A1;2>")); // [P] two independent counters
    EXPECT_EQ(Evaluate(mask), QStringLiteral("1-A1"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("2-A3"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("3-A5"));

    mask.SetMask(QStringLiteral("<C;AB>")); // [P] a text ending in a letter stays
    EXPECT_EQ(Evaluate(mask), QStringLiteral("AB"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("AB"));

    mask.SetMask(QStringLiteral("<C;X-05>")); // decided: zeros after the minus
    EXPECT_EQ(Evaluate(mask), QStringLiteral("X-05"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("X-04"));

    mask.SetMask(QStringLiteral("<C;5;-3>")); // [H] negative step
    EXPECT_EQ(Evaluate(mask), QStringLiteral("5"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("2"));

    mask.SetMask(QStringLiteral("<C;099>")); // [H] widens
    EXPECT_EQ(Evaluate(mask), QStringLiteral("099"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("100"));
}

TEST(KxNameMask, EscapeAndBalance)
{
    KxMask mask(QStringLiteral("<N>\\<N>"));
    mask.SetName(QStringLiteral("12"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("12<N>")); // [P] escape before a tag

    mask.SetMask(QStringLiteral("a\\b\\c"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("abc")); // [H] escapes never appear

    for (const char* unbalanced : {"<N", "N>", "<N>>", ""}) { // [P]
        mask.SetMask(QString::fromLatin1(unbalanced));
        int success = 7;
        EXPECT_EQ(Evaluate(mask, &success), QString()) << unbalanced;
        EXPECT_EQ(success, 7) << unbalanced;
        EXPECT_FALSE(mask.Valid(false)) << unbalanced;
    }

    // [H] Only the balance counts: "a>b<N" is valid; the open tag at the end is dropped.
    mask.SetMask(QStringLiteral(">b<N"));
    EXPECT_TRUE(mask.Valid(false));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("b"));
}

TEST(KxNameMask, ValidWithValues)
{
    KxMask mask(QStringLiteral("PP_<N;2,3>"));
    EXPECT_TRUE(mask.Valid(false));
    EXPECT_FALSE(mask.Valid(true)); // [P] before SetName
    mask.SetName(QStringLiteral("x"));
    EXPECT_TRUE(mask.Valid(true)); // [P] after it, with further fields

    mask.SetMask(QStringLiteral("<DATE>"));
    EXPECT_TRUE(mask.Valid(false));
    EXPECT_FALSE(mask.Valid(true)); // [P] built-in names are not in the table
    mask.SetValue(QStringLiteral("DATE"), QStringLiteral("d"));
    EXPECT_TRUE(mask.Valid(true));

    mask.SetMask(QStringLiteral("<N>\\<Q>"));
    EXPECT_TRUE(mask.Valid(true)); // [H] tags after the escape are not checked
    EXPECT_FALSE(KxMask().Valid(false));
}

TEST(KxNameMask, Setters)
{
    KxMask mask(QStringLiteral("<N>|<E>"));
    mask.SetFilename(QStringLiteral("site.old.dxf"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("site.old|dxf")); // [P]
    mask.SetFilename(std::u16string(u"plain"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("plain|"));

    mask.SetMask(QStringLiteral("[<3D>]"));
    mask.Set3D(false);
    EXPECT_EQ(Evaluate(mask), QStringLiteral("[]")); // [P]
    mask.Set3D(true);
    EXPECT_EQ(Evaluate(mask), QStringLiteral("[(3D)]"));

    mask.SetMask(QStringLiteral("<V>"));
    mask.SetValue(2.5);
    EXPECT_EQ(Evaluate(mask), QStringLiteral("2.5000000000")); // [P]

    mask.SetMask(QStringLiteral("<U>-<LT>"));
    mask.SetUnit(QStringLiteral("m"));
    mask.SetLayerType(std::u16string(u"Lage"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("m-Lage"));
    mask.SetUnit(std::u16string(u"km")); // replaces
    mask.SetLayerType(QStringLiteral("Höhe"));
    EXPECT_EQ(Evaluate(mask), QStringLiteral("km-Höhe"));
}

TEST(KxNameMask, Pictures)
{
    KxMask mask(QStringLiteral("<V;;##.##>"));
    mask.SetValue(2.5);
    int success = -1;
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral(" 2.50"));
    EXPECT_EQ(success, 1);

    mask.SetValue(123456.0); // does not fit: success 0, the filled picture is still used
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("12345"));
    EXPECT_EQ(success, 0);

    mask.SetMask(QStringLiteral("<V;1,3;###.##>")); // [H] picture first, then the range
    mask.SetValue(2.5);
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("  2"));

    mask.SetMask(QStringLiteral("<N;;***>")); // [H] a name that is no number reads 0
    mask.SetName(QStringLiteral("abc"));
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("00 "));
    mask.SetName(QStringLiteral(" 1e1x"));
    EXPECT_EQ(Evaluate(mask, &success), QStringLiteral("010"));
}

TEST(KxNameMask, TimeTags)
{
    KxMask mask(QStringLiteral("<Y>"));
    const QString year = Evaluate(mask);
    KxTime now;
    EXPECT_EQ(year, now.Format(QStringLiteral("%Y")));
    const int currentYear = QDate::currentDate().year();
    EXPECT_TRUE(year == QString::number(currentYear) || year == QString::number(currentYear + 1)) << year.toStdString();

    mask.SetMask(QStringLiteral("<DATE;ignored>"));
    EXPECT_EQ(Evaluate(mask), KxTime().FormatDate());
    mask.SetMask(QStringLiteral("<m>"));
    EXPECT_EQ(Evaluate(mask), KxTime().Format(QStringLiteral("%m")));
    // A stored value under a built-in name does not replace the built-in tag.
    mask.SetMask(QStringLiteral("<y>"));
    mask.SetValue(QStringLiteral("y"), QStringLiteral("value"));
    EXPECT_EQ(Evaluate(mask), KxTime().Format(QStringLiteral("%y")));
}
