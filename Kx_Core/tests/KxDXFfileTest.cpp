// KxDXFfile's name helpers: table names for DXF 2004 and later (dropped characters, default names, the 255
// limit, the caret while typing), R12 names, and the names of polylines read from DXF coordinate files.

#include "dxf/KxDXFfile.h"

#include <gtest/gtest.h>

#include <QSet>

namespace kxdxffiletest
{
TEST(KxDXFfileTest, ConvertNameDropsTheForbiddenCharactersAndTrims)
{
    const QString empty;
    const QString fallback = QStringLiteral("Vorgabe");
    struct Case
    {
        QString name;
        const QString* defaultName;
        QString result;
    };
    const Case cases[] = {
        {QStringLiteral("Layer: A/B"), nullptr, QStringLiteral("Layer AB")},
        {QStringLiteral("  "), nullptr, QStringLiteral("L")},
        {QStringLiteral("  "), &empty, QString()},
        {QStringLiteral("  "), &fallback, fallback},
        {QStringLiteral("**"), nullptr, QString()},
        {QStringLiteral(" Stra\u00dfe \u00e9t\u00e9 "), nullptr, QStringLiteral("Stra\u00dfe \u00e9t\u00e9")},
        {QStringLiteral("a\"*,/:;<=>?\\`|b"), nullptr, QStringLiteral("ab")},
        {QString(300, u'x'), nullptr, QString(255, u'x')},
        {QString(260, u'*') + QStringLiteral("abc"), nullptr, QStringLiteral("abc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDXFfile::ConvertName(c.name, c.defaultName, nullptr), c.result) << c.name.toStdString();
    EXPECT_EQ(KxDXFfile::MakeDxfName(QStringLiteral("  ")), QStringLiteral("L"));
    EXPECT_EQ(KxDXFfile::MakeDxfNameSup(QStringLiteral("  ")), QString());
    EXPECT_EQ(KxDXFfile::MakeDxfNameSup(QStringLiteral("A|B")), QStringLiteral("AB"));
}

TEST(KxDXFfileTest, TheCaretFollowsTheKeptCharacters)
{
    struct Case
    {
        const char* name;
        int caret;
        int moved;
    };
    // Positions count from 1; the caret on a dropped character stays where it was.
    const Case cases[] = {{"ab:c", 4, 3}, {"ab:c", 2, 2}, {"ab:c", 3, 3}, {"::ab", 4, 2}, {"ab", 0, 0}};
    for (const Case& c : cases) {
        int caret = c.caret;
        KxDXFfile::ConvertName(QString::fromLatin1(c.name), nullptr, &caret);
        EXPECT_EQ(caret, c.moved) << c.name << ' ' << c.caret;
    }
}

TEST(KxDXFfileTest, ConvertNameToR12)
{
    struct Case
    {
        QString name;
        QString result;
    };
    const Case cases[] = {
        {QStringLiteral("Stra\u00dfe 1-a"), QStringLiteral("STRASZE_1-A")},
        {QStringLiteral("H\u00f6he (m)"), QStringLiteral("HOEHE_M")},
        {QStringLiteral("%%%"), QStringLiteral("L")},
        {QStringLiteral("Caf\u00e9 $1  "), QStringLiteral("CAF_$1")},
        {QString(40, u'a'), QString(31, u'A')},
        {QString(30, u'a') + QStringLiteral("\u00e4"), QString(30, u'A') + QStringLiteral("A")}, // "AE" cut after "A"
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDXFfile::ConvertNameToR12(c.name), c.result) << c.name.toStdString();
}

TEST(KxDXFfileTest, LineNamesKeepSixteenCharactersAndStayDistinct)
{
    struct Case
    {
        std::int64_t number;
        const char* name;
    };
    const Case cases[] = {
        {1, "        DXF-0001"},     {7, "        DXF-0007"},     {123, "        DXF-0123"},
        {9999, "        DXF-9999"},  {10000, "        DXF10000"}, {12345, "        DXF12345"},
        {123456, "       DXF123456"}, {223456, "       DXF223456"},
    };
    QSet<QString> names;
    for (const Case& c : cases) {
        const QString name = KxDXFfile::MakeLineName(c.number);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.number;
        EXPECT_EQ(name.size(), 16) << c.number;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(cases)));
}
} // namespace kxdxffiletest
