// KxPkuTable and the point-code conversion of KxObjectTypes: the wildcard conversion of names in both directions
// (the characters the pattern's wildcards matched fill the template from the right without leading zeros, "*"
// pads with "0", the rest spills into the template's blanks), the object information an entry gives, the wide
// and narrow line layouts of a PKU file, and nothing converted before a table is loaded.

#include "objects/KxObjectTypes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kxpkutabletest
{
QString Field16(const QString& name)
{
    return name.rightJustified(16);
}

/// A wide line: field name 0-15, office name 16-31, then "|" and the information when given.
QString WideLine(const QString& field, const QString& office, const QString& info = QString())
{
    const QString line = field.leftJustified(16) + office.leftJustified(16);
    return info.isEmpty() ? line : line + u'|' + info;
}

class KxPkuTableTest : public ::testing::Test
{
protected:
    /// Writes the lines as the PKU file and loads it into the object types.
    void Load(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("TEST.PKU"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        file.close();
        types.SetPkuFileName(path);
        ASSERT_EQ(types.InitPkuConvert(), 1);
    }

    QString Convert(const QString& name, int direction, tag_OBJINFO* info = nullptr)
    {
        char16_t field[16];
        const QString f = Field16(name);
        std::copy(f.utf16(), f.utf16() + 16, field);
        EXPECT_EQ(types.ConvertPointAndInfo(field, info, direction), 1);
        return QString::fromUtf16(field, 16).trimmed();
    }

    QTemporaryDir dir;
    KxObjectTypes types;
};

struct PkuCase
{
    const char* field;
    const char* office;
    const char* name;
    int direction;
    const char* expected;
};

TEST_F(KxPkuTableTest, WildcardsCarryTheMatchedCharactersIntoTheTemplate)
{
    const PkuCase cases[] = {
        {"1***", "51***", "1234", 1, "51234"},  // the characters after the fixed "1" fill the three "*"
        {"1***", "51***", "12345", 1, "12345"}, // the pattern's "1" stands where the name has its "2": no match
        {"****", "A****", "0012", 1, "A0012"},  // leading zeros dropped, "*" pads with "0"
        {"9??", "X?", "912", 1, "1X2"},         // two characters for one "?": the first spills left of the X
        {"1***", "51***", "51234", 0, "1234"},  // office name back to the field name
        {"????", "K?", "7", 1, "K7"},           // a pattern longer than the name matches its blanks
    };
    for (const PkuCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load({WideLine(QString::fromUtf8(c.field), QString::fromUtf8(c.office))});
        EXPECT_EQ(Convert(QString::fromUtf8(c.name), c.direction), QString::fromUtf8(c.expected));
    }
}

TEST_F(KxPkuTableTest, TheFirstMatchingEntryWinsAndItsObjectTypeReplacesTheRecord)
{
    Load({QStringLiteral("! renaming of the stones"), QStringLiteral("short"),
          WideLine(QStringLiteral("2*"), QStringLiteral("GP*"), QStringLiteral("GRENZ|vermarkt")),
          WideLine(QStringLiteral("2*"), QStringLiteral("XX*"))});
    ASSERT_EQ(types.GetPkuFileName().isEmpty(), false);
    tag_OBJINFO info;
    types.ObjInfoFromString(QStringLiteral("HP"), &info, 0, 1);
    EXPECT_EQ(Convert(QStringLiteral("25"), 1, &info), QStringLiteral("GP5"));
    EXPECT_EQ(KxObjectTypes::ObjInfoToString(info), QStringLiteral("GRENZ|vermarkt"));
}

TEST_F(KxPkuTableTest, AnEntryWithoutObjectTypeKeepsTheRecord)
{
    Load({WideLine(QStringLiteral("3*"), QStringLiteral("Q*"))});
    tag_OBJINFO info;
    types.ObjInfoFromString(QStringLiteral("HP|1.5"), &info, 0, 1);
    EXPECT_EQ(Convert(QStringLiteral("31"), 1, &info), QStringLiteral("Q1"));
    EXPECT_EQ(KxObjectTypes::ObjInfoToString(info), QStringLiteral("HP|1.5"));
}

TEST_F(KxPkuTableTest, ANarrowLineHoldsEightCharactersPerName)
{
    // 20 characters: field name 0-7, office name 8-15.
    Load({QStringLiteral("1***    A***        ")});
    EXPECT_EQ(Convert(QStringLiteral("1234"), 1), QStringLiteral("A234"));
}

TEST_F(KxPkuTableTest, NothingIsConvertedBeforeATableIsLoaded)
{
    char16_t field[16];
    const QString f = Field16(QStringLiteral("1234"));
    std::copy(f.utf16(), f.utf16() + 16, field);
    types.SetPkuFileName(dir.filePath(QStringLiteral("MISSING.PKU")));
    EXPECT_EQ(types.InitPkuConvert(), 0) << "a missing file gives no table";
    EXPECT_EQ(types.ConvertPointAndInfo(field, nullptr, 1), 0);
    EXPECT_EQ(QString::fromUtf16(field, 16), f);
}
} // namespace kxpkutabletest
