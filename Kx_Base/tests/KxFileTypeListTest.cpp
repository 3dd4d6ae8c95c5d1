// The type rows of the file dialog and the filter index in both directions.

#include "files/KxFileTypeList.h"

#include <gtest/gtest.h>

namespace
{
const QString kAll = QStringLiteral("Alle Dateien (*.*)");
const QString kKx = QStringLiteral("Projekte (*.KX)|*.KX|");
// The "*.*" pair stands in the middle, so a test can tell a row found inside the filter (row 1)
// from one appended at the end.
const QString kTxtAndAll = QStringLiteral("Text (*.TXT)|*.TXT|Alle (*.*)|*.*|Listen (*.LST)|*.LST|");
} // namespace

TEST(KxFileTypeList, PairsEndAtFirstEmptyFieldEitherSeparator)
{
    // Here QChar(0) separates the fields, in the last check "|" does. The field after "*.B;*.BB"
    // is empty and ends the list, so the C pair behind it is not read and two pairs remain.
    const QString zeroSeparated = QStringLiteral("A (*.A)") + QChar(0) + QStringLiteral("*.A") + QChar(0) +
                                  QStringLiteral("B (*.B)") + QChar(0) + QStringLiteral("*.B;*.BB") + QChar(0) +
                                  QChar(0) + QStringLiteral("C|*.C");
    const QList<KxFileTypeList::Row> pairs = KxFileTypeList::ParsePairs(zeroSeparated);
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.at(1).description, QStringLiteral("B (*.B)"));
    EXPECT_EQ(pairs.at(1).pattern, QStringLiteral("*.B;*.BB"));
    // A description without pattern is no pair.
    EXPECT_EQ(KxFileTypeList::ParsePairs(QStringLiteral("A|*.A|B")).size(), 1);
}

TEST(KxFileTypeList, AllFilesRowAppendedOnlyWhenMissing)
{
    const KxFileTypeList one(kKx, QString(), 1, kAll);
    ASSERT_EQ(one.Count(), 2);
    EXPECT_EQ(one.At(1).description, kAll);
    EXPECT_EQ(one.AllFilesRow(), 1);

    // The filter brings its own "*.*" row, so nothing is appended: the count stays 3 and the
    // all-files row is row 1, not the last one.
    const KxFileTypeList withAll(kTxtAndAll, QString(), 1, kAll);
    EXPECT_EQ(withAll.Count(), 3);
    EXPECT_EQ(withAll.AllFilesRow(), 1);

    const KxFileTypeList without(kKx, QString(), 0, kAll);
    EXPECT_EQ(without.Count(), 1);
    EXPECT_EQ(without.AllFilesRow(), -1);
}

TEST(KxFileTypeList, FilterIndexSelectsRows)
{
    // The index counts the filter pairs from 1, and 0 stands for the all-files row. With one pair,
    // index 1 is row 0 and index 0 is the appended row 1.
    const KxFileTypeList one(kKx, QString(), 1, kAll);
    EXPECT_EQ(one.RowOfIndex(1), 0);
    EXPECT_EQ(one.RowOfIndex(0), 1);
    EXPECT_EQ(one.IndexOfRow(1), 0);
    EXPECT_EQ(one.IndexOfRow(0), 1);
    // Indices outside the rows select the nearest row instead of none.
    EXPECT_EQ(one.RowOfIndex(7), 1);
    // Index 0 has no all-files row to select here and falls back to the first row.
    const KxFileTypeList without(kKx, QString(), 0, kAll);
    EXPECT_EQ(without.RowOfIndex(0), 0);
}

TEST(KxFileTypeList, IndexOfEveryRowSelectsItAgain)
{
    const struct
    {
        const char* name;
        QString filter;
        QString user;
        int allFiles;
    } cases[] = {
        {"appended all-files row", kKx, QString(), 1},
        {"*.* inside the filter", kTxtAndAll, QString(), 1},
        {"*.* inside, no all-files option", kTxtAndAll, QString(), 0},
        {"user pair, all-files option", kTxtAndAll, QStringLiteral("Eigene|*.XY|"), 1},
        {"user pair, no all-files option", kKx, QStringLiteral("Eigene|*.XY|"), 0},
    };
    for (const auto& c : cases) {
        const KxFileTypeList list(c.filter, c.user, c.allFiles, kAll);
        for (int row = 0; row < list.Count(); ++row)
            EXPECT_EQ(list.RowOfIndex(list.IndexOfRow(row)), row) << c.name << " row " << row;
    }
}

TEST(KxFileTypeList, UserPairIsRowZeroAndKnowsItsLength)
{
    // The user row takes index 0, which leaves index 1 to the first filter pair, now in row 1. The
    // length counts both separators: "Eigene" 6, "*.XY" 4, and 1 for each "|" make 12.
    const KxFileTypeList list(kKx, QStringLiteral("Eigene|*.XY|Zweite|*.Z|"), 1, kAll);
    ASSERT_EQ(list.Count(), 2); // only the first user pair; the user row counts as the all-files row
    EXPECT_EQ(list.Pattern(0), QStringLiteral("*.XY"));
    EXPECT_EQ(list.UserPairLength(), 6 + 1 + 4 + 1);
    EXPECT_EQ(list.RowOfIndex(1), 1);
    EXPECT_EQ(list.IndexOfRow(0), 0);
}

TEST(KxFileTypeList, FirstRowMatchingEveryPath)
{
    // Rows 0 and 1 both match x.txt, so the lower one wins, and letter case does not count. With
    // y.LST added, row 0 no longer fits every path. The dxf file is left to the appended row 2.
    const KxFileTypeList list(QStringLiteral("Text|*.TXT|Listen|*.LST;*.TXT|"), QString(), 1, kAll);
    EXPECT_EQ(list.FirstRowMatchingAll({QStringLiteral("/a/x.txt")}), 0);
    EXPECT_EQ(list.FirstRowMatchingAll({QStringLiteral("/a/x.txt"), QStringLiteral("/b/y.LST")}), 1);
    EXPECT_EQ(list.FirstRowMatchingAll({QStringLiteral("/a/x.dxf")}), 2);
    const KxFileTypeList strict(QStringLiteral("Text|*.TXT|"), QString(), 0, kAll);
    EXPECT_EQ(strict.FirstRowMatchingAll({QStringLiteral("/a/x.dxf")}), -1);
}
