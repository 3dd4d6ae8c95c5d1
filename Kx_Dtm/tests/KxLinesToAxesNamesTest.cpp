// The names used twice in the list of polylines to convert: the rows marked and the names told once each, in the
// order of their second use, as the plain pairwise comparison of every row with the earlier ones gives them, also
// for long lists and names with trailing blanks.

#include "axistasks/KxLinesToAxes.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kxlinestoaxesnamestest
{
using Row = KxLinesToAxes::Row;

/// The pairwise comparison: a row is marked when an earlier row has its name (trailing blanks removed); the names
/// once each in the order they are first found used twice.
std::vector<int> PairwiseTwice(const std::vector<Row>& rows, QString* names)
{
    const auto trimmed = [](QString name) {
        while (!name.isEmpty() && name.back().isSpace())
            name.chop(1);
        return name;
    };
    std::vector<int> marked;
    QStringList told;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        bool earlier = false;
        for (std::size_t j = 0; j < k && !earlier; ++j)
            earlier = trimmed(rows[j].name) == trimmed(rows[k].name);
        if (!earlier) continue;
        marked.push_back(int(k));
        if (!told.contains(trimmed(rows[k].name))) told.push_back(trimmed(rows[k].name));
    }
    *names = told.join(QLatin1Char(','));
    return marked;
}

std::vector<Row> RowsNamed(const QStringList& names)
{
    std::vector<Row> rows;
    for (const QString& name : names)
        rows.push_back({std::int64_t(rows.size()), name});
    return rows;
}
} // namespace kxlinestoaxesnamestest

using namespace kxlinestoaxesnamestest;

TEST(KxLinesToAxesNames, NamesUsedTwiceAreMarkedAndToldOnceInOrder)
{
    struct Case
    {
        QStringList names;
        std::vector<int> marked;
        QString told;
    };
    const Case cases[] = {
        {{}, {}, QString()},
        {{QStringLiteral("A1"), QStringLiteral("A2")}, {}, QString()},
        {{QStringLiteral("A1"), QStringLiteral("A1  "), QStringLiteral("A2"), QStringLiteral("A1")},
         {1, 3},
         QStringLiteral("A1")},
        {{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B "),
          QStringLiteral(" B")},
         {2, 3, 4},
         QStringLiteral("A,B")},
    };
    for (const Case& c : cases) {
        QString told;
        EXPECT_EQ(KxLinesToAxes::NamesUsedTwice(RowsNamed(c.names), &told), c.marked)
            << c.names.join(u'|').toStdString();
        EXPECT_EQ(told, c.told) << c.names.join(u'|').toStdString();
    }
}

TEST(KxLinesToAxesNames, ALongListGivesWhatThePairwiseComparisonGives)
{
    // 3000 rows over 1200 names, some with trailing blanks: many names used two or more times.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 1199), blanks(0, 2);
    QStringList names;
    for (int k = 0; k < 3000; ++k)
        names << QStringLiteral("A%1").arg(pick(random)) + QString(blanks(random), u' ');
    const std::vector<Row> rows = RowsNamed(names);
    QString told, expectedTold;
    const std::vector<int> expected = PairwiseTwice(rows, &expectedTold);
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(KxLinesToAxes::NamesUsedTwice(rows, &told), expected);
    EXPECT_EQ(told, expectedTold);
}
