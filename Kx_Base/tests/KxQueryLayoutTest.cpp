// KxQueryLayout: the box's geometry in dialog units, worked out by hand from the layout rules, and the
// split of a box text into message, labels and caption kind.

#include "framework/KxQueryLayout.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{
struct LayoutCase
{
    const char* name;
    QString message;
    QStringList labels;
    bool picture;
    int width;
    int height;
    int textHeight;
    int buttonWidth;
    QList<QPoint> buttonTopLefts;
};

QString Repeat(const QString& part, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

const QString kTwenty = QStringLiteral("abcdefghij klmnopqrs"); // 20 characters, longest word 10

// Expected numbers by hand: W = max(P + 2L, P + 7 + 4 word) <= 300, >= button row, >= 150; T = W - P - 2;
// lines from C = T / 4; text height max(8 lines + 14, P + 7); H + 26 or + 45; centres m = W / 2, d = B + 5.
const LayoutCase kCases[] = {
    // Two labels of length 4: W = 150 (minimum), B = 50; centres 75 -/+ 27, top 22 - 14 + 19.
    {"two buttons", kTwenty, {"&Jaaa", "&Nein"}, false, 150, 48, 22, 50, {{23, 27}, {77, 27}}},
    // Three buttons: row 50 + 14 + 2 x 55 = 174 wider than 150; centres 32, 87, 142.
    {"three buttons", kTwenty, {"1", "2", "3"}, false, 174, 48, 22, 50, {{7, 27}, {62, 27}, {117, 27}}},
    // Four: two rows of two, 19 units higher than three.
    {"four buttons", kTwenty, {"1", "2", "3", "4"}, false, 174, 67, 22, 50, {{35, 27}, {89, 27}, {35, 46}, {89, 46}}},
    {"five buttons", kTwenty, {"1", "2", "3", "4", "5"}, false, 174, 67, 22, 50,
     {{7, 27}, {62, 27}, {117, 27}, {35, 46}, {89, 46}}},
    {"six buttons", kTwenty, {"1", "2", "3", "4", "5", "6"}, false, 174, 67, 22, 50,
     {{7, 27}, {62, 27}, {117, 27}, {7, 46}, {62, 46}, {117, 46}}},
    // Picture: P = 34, text height at least P + 7 = 41.
    {"picture", QStringLiteral("Hinweis"), {" OK "}, true, 150, 67, 41, 50, {{50, 46}}},
    // Longest label 15 ("&Daten anhängen"): B = 68, row 68 + 14 + 2 x 73 = 228; centres 41, 114, 187.
    {"long labels", QStringLiteral("Ausgabedatei a.txt gibt es schon."),
     {"&Überschreiben", "&Daten anhängen", "&Abbrechen"}, false, 228, 48, 22, 68, {{7, 27}, {80, 27}, {153, 27}}},
    // Line feeds: "Zeile eins", an empty line, "Zeile drei" are three lines: 8 x 3 + 14 = 38.
    {"line feeds", QStringLiteral("Zeile eins\n\nZeile drei"), {" OK "}, false, 150, 64, 38, 50, {{50, 43}}},
    // One word of 100: W = min(300, 407) = 300, C = 74, lines 1 + 100 / 74 = 2.
    {"long word", Repeat(QStringLiteral("x"), 100), {" OK "}, false, 300, 56, 30, 50, {{125, 35}}},
    // 3000 characters: 41 lines, H cut to 300 with the text height 274.
    {"very long, one row", Repeat(QStringLiteral("abcd "), 600), {"&Ja", "&Nein"}, false, 300, 300, 274, 50,
     {{98, 279}, {152, 279}}},
    // The same with two rows: the text height gives way to 255, the second row ends 7 units above 300.
    {"very long, two rows", Repeat(QStringLiteral("abcd "), 600), {"1", "2", "3", "4"}, false, 300, 300, 255, 50,
     {{98, 260}, {152, 260}, {98, 279}, {152, 279}}},
    // Labels of 30 characters: B = 128 and the row of three 128 + 14 + 2 x 133 = 408 widens beyond 300.
    {"wide button row", kTwenty, {Repeat(QStringLiteral("a"), 30), "b", "c"}, false, 408, 48, 22, 128,
     {{7, 27}, {140, 27}, {273, 27}}},
    // An empty message (a text that begins with "|").
    {"empty message", QString(), {"&Ja", "&Nein"}, false, 150, 48, 22, 50, {{23, 27}, {77, 27}}},
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class QueryLayoutTable : public ::testing::TestWithParam<LayoutCase>
{
};
} // namespace

TEST_P(QueryLayoutTable, MatchesHandCalculation)
{
    const LayoutCase& c = GetParam();
    const KxQueryLayout l = KxQueryLayout::Compute(c.message, c.labels, c.picture);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    EXPECT_EQ(l.textHeight, c.textHeight);
    EXPECT_EQ(l.buttonWidth, c.buttonWidth);
    EXPECT_EQ(l.textWidth, c.width - (c.picture ? 34 : 0) - 2);
    EXPECT_EQ(l.MessageRect(), QRect(c.picture ? 34 : 0, 7, l.textWidth, c.textHeight - 7));
    ASSERT_EQ(l.buttons.size(), c.buttonTopLefts.size());
    for (qsizetype i = 0; i < l.buttons.size(); ++i) {
        EXPECT_EQ(l.buttons[i], QRect(c.buttonTopLefts[i], QSize(c.buttonWidth, 14))) << "button " << i;
        EXPECT_LE(l.buttons[i].y() + 14 + 7, l.height) << "button " << i << " keeps 7 units to the bottom";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryLayoutTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

TEST(QueryLayoutText, MessageLabelsAndCaptionKind)
{
    EXPECT_EQ(KxQueryLayout::MessageOf(QStringLiteral("Speichern?|&Ja|&Nein")), QStringLiteral("Speichern?"));
    EXPECT_EQ(KxQueryLayout::MessageOf(QStringLiteral("Nur Text & mehr")), QStringLiteral("Nur Text & mehr"));
    EXPECT_EQ(KxQueryLayout::LabelsOf(QStringLiteral("Nur Text")), QStringList({" OK "}));
    EXPECT_EQ(KxQueryLayout::LabelsOf(QStringLiteral("T|")), QStringList({" OK "}));
    EXPECT_EQ(KxQueryLayout::LabelsOf(QStringLiteral("T||&Zwei")), QStringList({" OK ", "&Zwei"}));
    EXPECT_EQ(KxQueryLayout::LabelsOf(QStringLiteral("T|  &Eins  ||&Drei|")), QStringList({"&Eins", "&Eins", "&Drei"}));
    EXPECT_EQ(KxQueryLayout::LabelsOf(QStringLiteral("T|1|2|3|4|5|6|7")).size(), 6);

    EXPECT_FALSE(KxQueryLayout::IsQuestion(QStringLiteral("Fertig.")));
    EXPECT_FALSE(KxQueryLayout::IsQuestion(QStringLiteral("Fertig.|&Weiter")));
    EXPECT_TRUE(KxQueryLayout::IsQuestion(QStringLiteral("Weiter?|&Ja|&Nein")));
    EXPECT_FALSE(KxQueryLayout::IsQuestion(QStringLiteral("|&Ja|&Nein"))); // empty message: a message box
}
