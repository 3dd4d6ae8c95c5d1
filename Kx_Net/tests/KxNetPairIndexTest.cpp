// The pair index of a network's observation table: the records between two points of a kind in table order,
// whatever the direction and however often the pair was observed, the direction sets of a station, and the
// listed network index of each of many stored names. Every lookup is checked against a plain scan of the table.

#include "network/KxNetPairIndex.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace
{
/// The records of the kind between a and b (network index + 1) in either direction, by a scan of the table.
std::vector<std::int64_t> ScannedBetween(const std::vector<KxNetObs>& table, int kind, std::int64_t a, std::int64_t b)
{
    std::vector<std::int64_t> found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const KxNetObs& r = table[i];
        if (r.type == kind && ((r.from == a && r.to == b) || (r.from == b && r.to == a)))
            found.push_back(static_cast<std::int64_t>(i));
    }
    return found;
}

std::vector<std::int64_t> Listed(std::span<const std::int64_t> positions)
{
    return {positions.begin(), positions.end()};
}

/// A point name as the store keeps it: right-aligned in 16 characters.
KxNetPairIndex::NameKey StoredName(const QString& name)
{
    KxNetPairIndex::NameKey key;
    key.fill(u' ');
    const QString right = name.right(16);
    for (qsizetype c = 0; c < right.size(); ++c)
        key[static_cast<std::size_t>(16 - right.size() + c)] = right.at(c).unicode();
    return key;
}
} // namespace

TEST(KxNetPairIndexTest, RecordsBetweenTwoPointsComeInTableOrderForEitherDirection)
{
    // Distances and height differences grouped by kind, pairs observed once to four times and both ways, then
    // two direction sets; the pairs' records lie far apart in the table.
    constexpr std::int64_t kPoints = 300;
    std::vector<KxNetObs> table;
    for (const int kind : {kxNetDistance, kxNetHeight})
        for (int round = 0; round < 4; ++round)
            for (std::int64_t p = 1; p + 1 <= kPoints; ++p) {
                if (p % 4 < round) continue;
                const bool reverse = (p + round) % 3 == 0;
                table.push_back({kind, 0, reverse ? p + 1 : p, reverse ? p : p + 1, double(p) + 0.1 * round, 0.002});
            }
    for (const std::int64_t target : {2, 3, 4})
        table.push_back({kxNetDirection, 0, 1, target, 10.0 * double(target), 0.0003});
    for (const std::int64_t target : {1, 3})
        table.push_back({kxNetDirection, 0, 2, target, 20.0 * double(target), 0.0003});
    const KxNetPairIndex index(table, {3, 2});

    for (const int kind : {kxNetDistance, kxNetHeight})
        for (std::int64_t p = 1; p + 1 <= kPoints; ++p) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", points " << p << " and " << p + 1);
            const std::vector<std::int64_t> expected = ScannedBetween(table, kind, p, p + 1);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(Listed(index.Between(kind, p, p + 1)), expected);
            EXPECT_EQ(Listed(index.Between(kind, p + 1, p)), expected);
        }
    // Pairs never observed, and kinds without a lookup of pairs.
    EXPECT_TRUE(index.Between(kxNetDistance, 1, 3).empty());
    EXPECT_TRUE(index.Between(kxNetHeight, 5, kPoints + 7).empty());
    EXPECT_TRUE(index.Between(kxNetDirection, 1, 2).empty());
    EXPECT_EQ(Listed(index.SetsOf(1)), std::vector<std::int64_t>{0});
    EXPECT_EQ(Listed(index.SetsOf(2)), std::vector<std::int64_t>{1});
    EXPECT_TRUE(index.SetsOf(3).empty());
}

TEST(KxNetPairIndexTest, EveryOneOfManyStoredNamesGivesItsOwnListedIndex)
{
    // Names that differ in one place only, in their first or last characters, in the length of their leading
    // zeros, or only by the case of a letter: none may take the listed index of another.
    std::vector<QString> names;
    for (int k = 0; k < 20000; ++k)
        names.push_back(QStringLiteral("NP%1").arg(k, 5, 10, QLatin1Char('0')));
    for (int k = 0; k < 2000; ++k) {
        names.push_back(QString::number(k));
        names.push_back(QStringLiteral("0") + QString::number(k));
        names.push_back(QStringLiteral("a%1").arg(k));
        names.push_back(QStringLiteral("A%1").arg(k));
    }
    for (int k = 0; k < 16 * 26; ++k)
        names.push_back(QStringLiteral("ABCDEFGHIJKLMNOP").replace(k % 16, 1, QChar(u'a' + k / 16)));
    std::vector<KxNetPairIndex::NameKey> keys;
    std::vector<std::int64_t> first;
    for (const QString& name : names) {
        keys.push_back(StoredName(name));
        first.push_back(static_cast<std::int64_t>(3 * keys.size() + 1));
    }
    std::vector<KxNetPairIndex::NameKey> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    ASSERT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "the names repeat";
    KxNetPairIndex index({}, {});
    index.SetNames(keys, first);

    for (std::size_t k = 0; k < keys.size(); ++k)
        ASSERT_EQ(index.NetIndexOf(keys[k]), first[k]) << names[k].toStdString();
    for (const QString& absent : {QStringLiteral("NP20000"), QStringLiteral("P00001"), QStringLiteral("000")})
        EXPECT_EQ(index.NetIndexOf(StoredName(absent)), -1) << absent.toStdString();
}
