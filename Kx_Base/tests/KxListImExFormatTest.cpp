// The text forms of the list's import and export: splitting file lines, import row texts, export lines
// with and without quotes, and the stored column assignment. Expected values are worked by hand from
// the rules of the formats.

#include "list/KxListImExFormat.h"

#include <gtest/gtest.h>

namespace
{
struct SplitCase
{
    const char* line;
    char16_t separator;
    QStringList elements;
};

TEST(KxListImportFormat, splitsLinesByEachSeparatorRule)
{
    const SplitCase cases[] = {
        {"a;b;c", u';', {"a", "b", "c"}},
        {"a;b;", u';', {"a", "b"}},                     // a separator at the very end adds no element
        {";;", u';', {"", ""}},                         // two semicolons: two empty elements
        {" 1001 | 12.5 |x", u'|', {"1001", "12.5", "x"}}, // elements are trimmed
        {"a\t\tb", u'\t', {"a", "", "b"}},
        {"\"a,b\",c", u',', {"\"a", "b\"", "c"}},       // quotes mean nothing with other separators
        {"", u';', {}},
        // Blank: a quoted text keeps its blanks, "" gives no element, runs of blanks separate once.
        {"\"Point 1\" 12.5 \"\"", u' ', {"Point 1", "12.5"}},
        {"  a   b  ", u' ', {"a", "b"}},
        {"x\"y \"z w\"", u' ', {"x\"y", "z w"}},        // a quote inside a word stays a character
        {"\"open ended", u' ', {"open ended"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(KxListImExFormat::SplitLine(QString::fromUtf8(c.line), c.separator), c.elements) << c.line;
}

TEST(KxListImportFormat, takesAtMost999Elements)
{
    const QString line = QString(2000, u';');
    EXPECT_EQ(KxListImExFormat::SplitLine(line, u';').size(), KxListImExFormat::kMaxElements);
    EXPECT_EQ(KxListImExFormat::SplitLine(QStringLiteral("a ").repeated(1500), u' ').size(), 999);
}

TEST(KxListImportFormat, detectsTheSeparatorInTheDialogsOrder)
{
    const std::pair<const char*, char16_t> cases[] = {
        {"a|b;c,d\te", u'|'}, {"a\tb;c,d", u'\t'}, {"a;b,c", u';'}, {"a,b c", u','}, {"a b", u' '}, {"abc", u' '},
    };
    for (const auto& [line, separator] : cases)
        EXPECT_EQ(KxListImExFormat::DetectSeparator(QString::fromUtf8(line)), separator) << line;
}

TEST(KxListImportFormat, buildsTheRowTextFromTheAssignment)
{
    const QStringList abc{"a", "b", "c"};
    EXPECT_EQ(KxListImExFormat::ImportRowText(abc, {3, 1}), QStringLiteral("c|a|"));
    EXPECT_EQ(KxListImExFormat::ImportRowText({"1", "2", "3"}, {3, 1}), QStringLiteral("3|1|"));
    EXPECT_EQ(KxListImExFormat::ImportRowText(abc, {2, 1, 0}), QStringLiteral("b|a||"));
    // An element beyond the line gives an empty column.
    EXPECT_EQ(KxListImExFormat::ImportRowText({"a"}, {1, 2}), QStringLiteral("a||"));
}

TEST(KxListImportFormat, storesAndReadsTheAssignment)
{
    EXPECT_EQ(KxListImExFormat::FormatAssignment({1, 2, 0}), QStringLiteral("1|2|0|"));
    EXPECT_EQ(KxListImExFormat::FormatAssignment(KxListImExFormat::DefaultAssignment(3)), QStringLiteral("1|2|3|"));
    EXPECT_EQ(KxListImExFormat::ParseAssignment(QStringLiteral("3|1|"), 2, 999), (QList<int>{3, 1}));
    // Missing, unreadable, negative and too large parts are "none".
    EXPECT_EQ(KxListImExFormat::ParseAssignment(QStringLiteral("2|x|-1|100|"), 5, 99), (QList<int>{2, 0, 0, 0, 0}));
}

struct ExportCase
{
    const char* row;
    QList<int> assignment;
    char16_t separator;
    bool quote;
    const char* line;
};

TEST(KxListExportFormat, writesTheElementsInOrderEachWithItsSeparator)
{
    const ExportCase cases[] = {
        {"x|y|z", {2, 0, 1}, u';', false, "z;x;"},
        {"x|y|z", {1, 2, 3}, u'\t', false, "x\ty\tz\t"},
        {"x|y|z", {1, 0, 3}, u',', false, "x,,z,"},
        {"x|y|z", {1, 0, 3}, u' ', true, "\"x\" \"\" \"z\" "}, // element 2 has no column: two quotes
        {"a b||c", {1, 2, 3}, u' ', true, "\"a b\" \"\" \"c\" "},
        {"\"q\"|r", {1, 2}, u' ', true, "\"q\" \"r\" "},      // quotes at the ends are not doubled
        {"x|y", {0, 0}, u';', false, ""},
    };
    for (const ExportCase& c : cases)
        EXPECT_EQ(KxListImExFormat::ExportLine(QString::fromUtf8(c.row), c.assignment, c.separator, c.quote),
                  QString::fromUtf8(c.line))
            << c.row;
}

TEST(KxListExportFormat, quotesOnlyWithTheBlankAndOnlyWhenNeeded)
{
    const QStringList plain{"a|b|", "c|d|"};
    EXPECT_FALSE(KxListImExFormat::NeedsQuotes(u' ', plain, 2, {1, 2}));
    EXPECT_FALSE(KxListImExFormat::NeedsQuotes(u';', {"a b|", "|"}, 2, {1, 0, 3}));
    EXPECT_TRUE(KxListImExFormat::NeedsQuotes(u' ', {"a|b|", "c||"}, 2, {1, 2}));   // an empty text
    EXPECT_TRUE(KxListImExFormat::NeedsQuotes(u' ', {"a|b c|"}, 2, {1, 2}));       // a text with a blank
    EXPECT_TRUE(KxListImExFormat::NeedsQuotes(u' ', plain, 2, {1, 3}));             // element 2 unassigned
}

TEST(KxListExportFormat, namesTheColumnPromptsInElementOrder)
{
    const QStringList prompts{"Punkt", "Code", "Höhe"};
    EXPECT_EQ(KxListImExFormat::ElementLine(prompts, {2, 0, 1}, u';', false),
              QString::fromUtf8("! Elementfolge: Höhe;Punkt;"));
    EXPECT_EQ(KxListImExFormat::ElementLine(prompts, {1, 0, 3}, u' ', true),
              QStringLiteral("! Elementfolge: \"Punkt\"  \"Höhe\" "));
}
} // namespace
