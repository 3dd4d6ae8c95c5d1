// KxObjInfoText::TypeOfCode finds the object type of a code through a hash of its case-folded form. Its
// answers must be those of the search one by one that it replaces: the type made for the first code that
// compares equal ignoring case (Qt's comparison), else a new type carrying the code. Seeded random codes of
// mixed case, umlauts, signs that fold to ASCII letters (Kelvin sign, long s) and surrogate pairs.

#include "stdfile/KxObjInfoText.h"

#include "app/KxCoreServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace
{
QString PoolTestRandomCode(std::mt19937& random)
{
    static const char16_t pieces[] = {u'a', u'A', u'k', u'K', u'\u212a', u's', u'S', u'\u017f', u'\u00e4',
                                      u'\u00c4', u'\u00df', u'1', u'0', u'_', u'\u03a3', u'\u03c3', u'\u03c2'};
    QString code = QStringLiteral("Q");
    const int length = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < length; ++k) {
        if (random() % 10 == 0) {
            code += QString::fromUcs4(U"\U00010400"); // DESERET CAPITAL LONG I, folds to U+10428
            continue;
        }
        if (random() % 10 == 0) {
            code += QString::fromUcs4(U"\U00010428");
            continue;
        }
        code += QChar(pieces[random() % std::size(pieces)]);
    }
    return code;
}
} // namespace

TEST(KxObjInfoTextPool, TypeOfCodeAnswersAsTheSearchOneByOne)
{
    std::mt19937 random(5813);
    // The codes asked so far with the type each got; the reference searches them in order.
    std::vector<std::pair<QString, KxObjectType*>> asked;
    for (int round = 0; round < 6000; ++round) {
        const QString code = PoolTestRandomCode(random);
        KxObjectType* expected = nullptr;
        for (const auto& [earlier, type] : asked) {
            if (earlier.compare(code, Qt::CaseInsensitive) == 0) {
                expected = type;
                break;
            }
        }
        KxObjectType* got = KxObjInfoText::TypeOfCode(code);
        ASSERT_NE(got, nullptr);
        if (expected) {
            ASSERT_EQ(got, expected) << code.toStdString();
        } else {
            ASSERT_EQ(got->GetCode().compare(code, Qt::CaseInsensitive), 0) << code.toStdString();
            for (const auto& entry : asked)
                ASSERT_NE(entry.second, got) << code.toStdString() << " answered as " << entry.first.toStdString();
        }
        asked.emplace_back(code, got);
    }
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QString()), nullptr);
}

TEST(KxObjInfoTextPool, CodesThatFoldAlikeShareTheirType)
{
    KxObjectType* kelvin = KxObjInfoText::TypeOfCode(QStringLiteral("Z\u212aW"));
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("zkw")), kelvin);
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("ZKW")), kelvin);
    KxObjectType* umlaut = KxObjInfoText::TypeOfCode(QStringLiteral("Z\u00c4W"));
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("z\u00e4w")), umlaut);
    EXPECT_NE(KxObjInfoText::TypeOfCode(QStringLiteral("zaw")), umlaut);
    KxObjectType* deseret = KxObjInfoText::TypeOfCode(QStringLiteral("Z") + QString::fromUcs4(U"\U00010400"));
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("z") + QString::fromUcs4(U"\U00010428")), deseret);
}

TEST(KxObjInfoTextPool, RepeatedInfoTextsReadAsTheirParts)
{
    // Texts of the new form from a few hundred codes and attributes, repeated in random order, so that the texts
    // met last are found again, pushed out by others and asked anew; every answer as the parts give it.
    std::mt19937 random(907);
    std::vector<QString> codes, attributes;
    for (int k = 0; k < 300; ++k)
        codes.push_back(PoolTestRandomCode(random));
    for (int k = 0; k < 200; ++k)
        attributes.push_back(QStringLiteral("a%1|%2").arg(k % 7).arg(k));
    attributes.push_back(QString());
    for (int round = 0; round < 20000; ++round) {
        const QString& code = codes[random() % codes.size()];
        const QString& attribute = attributes[random() % attributes.size()];
        const QString padding(static_cast<int>(random() % 3), u' ');
        const QString bars(static_cast<int>(random() % 3), u'|');
        const QString text = padding + code + padding + u'|' + attribute + bars;
        tag_OBJINFO info;
        KxObjInfoText::FromString(text, &info, 0);
        ASSERT_EQ(info.pObjType, KxObjInfoText::TypeOfCode(code)) << text.toStdString();
        QString expected = attribute;
        while (expected.endsWith(u'|'))
            expected.chop(1);
        ASSERT_EQ(info.attributes, expected) << text.toStdString();
    }
    tag_OBJINFO none;
    KxObjInfoText::FromString(QStringLiteral("  |"), &none, 0);
    EXPECT_EQ(none.pObjType, nullptr);
    EXPECT_TRUE(none.attributes.isEmpty());
}

TEST(KxObjInfoText, AttributesEndingInBlankFieldsReadBackFromTheirOwnWriting)
{
    // A written line loses the blanks at its end; empty last fields, blank or not, were cut a few at each read then,
    // so a file read and written did not read back to its own bytes. They go at the first read now.
    const struct
    {
        const char* text;
        const char* attributes;
    } cases[] = {
        {"EP03|1|||z|||   ||         |", "1|||z"},
        {"EP03|a|   ", "a"},
        {"EP03|a| b |", "a| b"},
        {"EP03|  a|", "  a"},
        {"EP03| | |", ""},
    };
    for (const auto& c : cases) {
        tag_OBJINFO info;
        KxObjInfoText::FromString(QString::fromUtf8(c.text), &info, 0);
        EXPECT_EQ(info.attributes, QString::fromUtf8(c.attributes)) << c.text;
        const QString written = KxObjInfoText::ToString(info);
        tag_OBJINFO again;
        KxObjInfoText::FromString(QStringView(written).trimmed(), &again, 0);
        EXPECT_EQ(again.attributes, info.attributes) << c.text;
        EXPECT_EQ(KxObjInfoText::ToString(again), written) << c.text;
    }
}

// The pool of types and the default services' layer table both live until the program ends; the table tells
// the pool when it goes, so ending the program must not touch what was destroyed before.
TEST(KxObjInfoTextPoolDeathTest, ProgramEndsCleanlyAfterThePoolWatchedTheDefaultLayers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            KxCoreServices::Get().GetLayers();
            KxObjInfoText::TypeOfCode(QStringLiteral("KREUZ"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A host that runs one input after the other puts the pool back after each: the types an input made go, those made
// before stay, and no code met last still answers with a type that went.
TEST(KxObjInfoTextPool, ForgettingTheTypesMadeSinceAMarkKeepsTheOlderOnesAndTheirCodes)
{
    KxObjectType* before = KxObjInfoText::TypeOfCode(QStringLiteral("VORHER"));
    const std::size_t mark = KxObjInfoText::PooledTypeCount();
    tag_OBJINFO read;
    KxObjInfoText::FromString(QStringLiteral("nachher|A1"), &read, 0);
    KxObjInfoText::FromString(QStringLiteral("VORHER|A2"), &read, 0);
    KxObjInfoText::TypeOfCode(QStringLiteral("Danach"));
    ASSERT_EQ(KxObjInfoText::PooledTypeCount(), mark + 2);

    KxObjInfoText::ForgetPooledTypesFrom(mark);
    EXPECT_EQ(KxObjInfoText::PooledTypeCount(), mark);
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("vorher")), before);
    EXPECT_EQ(KxObjInfoText::PooledTypeCount(), mark);
    // The code read last through the recent codes makes its type again, with the code as now read.
    KxObjInfoText::FromString(QStringLiteral("nachher|A1"), &read, 0);
    ASSERT_EQ(KxObjInfoText::PooledTypeCount(), mark + 1);
    ASSERT_NE(read.pObjType, nullptr);
    EXPECT_EQ(read.pObjType->GetCode(), QStringLiteral("nachher"));
    EXPECT_EQ(read.attributes, QStringLiteral("A1"));
    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("DANACH"))->GetCode(), QStringLiteral("DANACH"));
    EXPECT_EQ(KxObjInfoText::PooledTypeCount(), mark + 2);
    KxObjInfoText::ForgetPooledTypesFrom(mark + 5);
    EXPECT_EQ(KxObjInfoText::PooledTypeCount(), mark + 2);
}
