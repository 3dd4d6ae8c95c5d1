// KxPrintPageStrings: the page strings generated for each output mode, and the pages a typed string selects.

#include "print/KxPrintPageStrings.h"

#include <gtest/gtest.h>

namespace
{
QString Selected(const QString& text, int pages)
{
    QString result;
    for (int page = 0; page < pages; ++page)
        if (KxPrintPageStrings::Selects(text, page))
            result += QString::number(page + 1) + u' ';
    return result.trimmed();
}
} // namespace

TEST(KxPrintPageStrings, GeneratesThePassesOfEveryOutputMode)
{
    struct Case
    {
        int pages, mode;
        const char* first;
        const char* second;
    } cases[] = {
        {10, 3, "1,3,5,7,9", "2,4,6,8,10"},
        {11, 3, "1,3,5,7,9,11", "2,4,6,8,10+Leerseite"},
        {11, 4, "1,3,5,7,9,11", "Leerseite,10,8,6,4,2"},
        {6, 4, "1,3,5", "6,4,2"},
        {5, 4, "1,3,5", "Leerseite,4,2"},
        {2, 4, "1", "2"},                 // two pages: no falling order to write
        {1, 3, "1", "Leerseite"},         // the only page's back is blank
        {1, 4, "1", "Leerseite"},
        {9, 2, "1-9+Leerseite", ""},      // the printer's duplex needs whole sheets
        {8, 2, "1-8", ""},
        {9, 0, "1-9", ""},
        {9, 1, "1-9", ""},
        {0, 3, "", ""},                   // nothing laid out: nothing to select
        {0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, mode " << c.mode);
        const auto passes = KxPrintPageStrings::Generate(c.pages, c.mode);
        EXPECT_EQ(passes.first.toStdString(), c.first);
        EXPECT_EQ(passes.second.toStdString(), c.second);
    }
}

TEST(KxPrintPageStrings, SelectsNumbersAndRangesSeparatedByAnythingElse)
{
    struct Case
    {
        const char* text;
        const char* pages; // selected pages among 1..12
    } cases[] = {
        {"2-4,7", "2 3 4 7"},
        {"Leerseite", ""},
        {"1-9+Leerseite", "1 2 3 4 5 6 7 8 9"},
        {"Leerseite,10,8,6,4,2", "2 4 6 8 10"},
        {"3-", ""},           // a range without its end selects nothing
        {"-5", "5"},          // one without its start only its end page
        {"5-3", ""},          // a falling range holds no page
        {"1;11 12", "1 11 12"},
        {"", ""},
        {"99", ""},
        {"99999999999999999999999", ""}, // a run of digits beyond any page number selects none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Selected(QString::fromUtf8(c.text), 12).toStdString(), c.pages);
    }
}

TEST(KxPrintPageStrings, GeneratedStringsSelectEveryPageOnce)
{
    for (int mode = 0; mode <= 4; ++mode)
        for (int pages = 1; pages <= 7; ++pages) {
            SCOPED_TRACE(testing::Message() << pages << " pages, mode " << mode);
            const auto passes = KxPrintPageStrings::Generate(pages, mode);
            for (int page = 0; page < pages; ++page)
                EXPECT_NE(KxPrintPageStrings::Selects(passes.first, page),
                          KxPrintPageStrings::Selects(passes.second, page));
            EXPECT_EQ(KxPrintPageStrings::FirstSelected(passes.first, pages), 0);
        }
    EXPECT_EQ(KxPrintPageStrings::FirstSelected(QStringLiteral("4,2"), 5), 1);
    EXPECT_EQ(KxPrintPageStrings::FirstSelected(QStringLiteral("99"), 5), -1);
}
