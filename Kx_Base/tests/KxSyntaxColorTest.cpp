// Tests of the syntax colouring: the method file read from data/syncolor, the colours of each character of
// sample lines, the line states of block comments across lines, keyword limits, the choice of a method by
// file name, the buffer's stale run after a typed comment start and the refusal of a malformed method.
//
// data/syncolor/SynColor.DAT: "Koordinaten" (patterns "KOO; *.PKT", line-1 text "#" red 255, quotes green
// 65280, block "/*" "*/" grey 8421504, line comment "//" 32768, keywords END (keyword colour 16711680),
// ENDIF (128), "<>" (keyword colour)); "Spalten" (no patterns, further highlight "X" at column 5, 4210752).
// data/syncolor/Broken.DAT: "Kaputt" with equal block delimiters, then a sound "Gut".

#include "KxCellInks.h"
#include "KxTestEnv.h"
#include "KxTestInstallation.h"
#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxSyntaxColor.h"
#include "editor/SynColor.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxWinApp.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxStrings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace
{
constexpr std::uint32_t kScPlain = 7;

/// One letter per character: p plain, k keyword colour, i ENDIF's colour, q quote, b block, c comment,
/// r line-1 red, h further highlight.
char ScLetter(std::uint32_t color)
{
    static const std::map<std::uint32_t, char> letters = {{kScPlain, 'p'}, {16711680, 'k'}, {128, 'i'},
                                                          {65280, 'q'},    {8421504, 'b'},  {32768, 'c'},
                                                          {255, 'r'},      {4210752, 'h'}};
    const auto it = letters.find(color);
    return it == letters.end() ? '?' : it->second;
}

struct ScLine
{
    std::string colours;
    unsigned state = 0;
};

ScLine ScColour(const KxColorMethod& method, const std::u16string& line, unsigned previous, std::int64_t first = 0,
                std::int64_t width = -1)
{
    QString text = QString::fromStdU16String(line);
    if (!method.IsCaseSensitive()) ToUpper(text);
    const std::u16string upper = text.toStdU16String();
    const auto length = static_cast<std::int64_t>(upper.size());
    std::vector<KxColorArea> areas;
    ScLine result;
    result.state = SynColor::GetTextLineColors(method, upper.data(), length + 1, length, 0, first,
                                               width < 0 ? length : width, areas, previous, 0, kScPlain);
    for (const KxColorArea& area : areas)
        result.colours.append(static_cast<size_t>(area.length), ScLetter(area.color));
    return result;
}

/// A buffer's line coloured from the given states, as the window's paint does.
ScLine ScBufferLine(const KxColorMethod& method, KxEditBase& buffer, std::int64_t line, unsigned previous,
                    unsigned lineState)
{
    const std::int64_t length = buffer.LineLength(line, 0);
    std::u16string row(static_cast<size_t>(length) + 1, u'\0');
    buffer.TextOfLine(line, row.data(), length + 1, 0, -1, 1, 0);
    std::vector<KxColorArea> areas;
    ScLine result;
    result.state = SynColor::GetTextLineColors(method, row.data(), length + 1, length, line, 0, length, areas,
                                               previous, lineState, kScPlain);
    for (const KxColorArea& area : areas)
        result.colours.append(static_cast<size_t>(area.length), ScLetter(area.color));
    return result;
}

class KxSyntaxColorTest : public ::testing::Test
{
protected:
    void Read(const char* fixture)
    {
        store.SetFeedback(&feedback);
        store.SetFileNames(QString(), kxtest::DataPath(QStringLiteral("syncolor/") + QLatin1String(fixture)),
                           QString(), QString(), 0);
        store.LoadData(0);
    }
    /// The text into the buffer, named "Feld.KOO", its methods found in the store.
    void Load(KxEditBase& buffer, const std::u16string& text)
    {
        buffer.InitEdit();
        buffer.SetColorMethodFinder([this](const QString& name) -> const KxEditColorMethod* {
            return store.FindMethodForFile(name);
        });
        buffer.SetEOLType(13);
        ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
        buffer.SetDocName(QStringLiteral("Feld.KOO"));
    }
    const KxColorMethod& Method(const char* name)
    {
        const KxColorMethod* method = store.FindMethodByName(QString::fromLatin1(name));
        EXPECT_NE(method, nullptr) << name;
        return *method;
    }

    KxRecordingFeedback feedback;
    KxSyntaxColor store{false};
};
} // namespace

TEST_F(KxSyntaxColorTest, eachCharacterOfTheSampleLinesTakesItsTokensColour)
{
    Read("SynColor.DAT");
    const KxColorMethod& method = Method("Koordinaten");
    struct Case
    {
        const char16_t* line;
        unsigned previous;
        const char* colours;
        unsigned state;
    };
    const Case cases[] = {
        {u"a /* b", 0, "ppbbbb", 1},                  // a block opened stays open
        {u"xyz", 1, "bbb", 2},                        // carried through
        {u"x */ y", 2, "bbbbpp", 4},                  // closed: up to and with its end
        {u"/* a /* b */ c", 0, "bbbbbbbbbbbbpp", 4},  // no nesting
        {u"a */ b", 0, "pppppp", 4},                  // an end without a comment is plain
        {u"'a\"b' c", 0, "qqqqqpp", 0},               // a double quote inside single quotes
        {u"x 'ab // c", 0, "pppppppppp", 0},          // unclosed string, comment start inside it ignored
        {u"'/*' x", 0, "qqqqpp", 0},                  // block start inside a string is text
        {u"a // end", 0, "ppcccccc", 0},              // line comment, keyword inside it not found
        {u"end End2 end. ende", 0, "kkkpkkkppkkkpppppp", 0},
        {u"Endif x", 0, "iiiiipp", 0},                // ENDIF over END
        {u"a<>b", 0, "pkkp", 0},                      // a keyword of non-word characters inside a word
        {u"# Kopf end", 0, "rrrrrrrrrr", 0},          // line-1 text at the start
        {u"a # end", 0, "ppppkkk", 0},                // not elsewhere
        {u"# x", 2, "bbb", 2},                        // nor inside a carried block
    };
    for (const Case& c : cases) {
        const ScLine got = ScColour(method, c.line, c.previous);
        EXPECT_EQ(got.colours, c.colours) << QString::fromStdU16String(c.line).toStdString();
        EXPECT_EQ(got.state, c.state) << QString::fromStdU16String(c.line).toStdString();
    }
}

TEST_F(KxSyntaxColorTest, furtherHighlightAtColumnFiveAndTheVisibleWindow)
{
    Read("SynColor.DAT");
    const KxColorMethod& columns = Method("Spalten");
    EXPECT_EQ(ScColour(columns, u"1234X678", 0).colours, "hhhhhhhh");
    EXPECT_EQ(ScColour(columns, u"123X5678", 0).colours, "pppppppp");
    const KxColorMethod& method = Method("Koordinaten");
    // Columns 10 .. 29 of a line: the areas begin at offset 10.
    const ScLine window = ScColour(method, u"0123456789 end /* x */ tail and more", 0, 10, 20);
    EXPECT_EQ(window.colours, "pkkkpbbbbbbbpppppppp");
}

TEST_F(KxSyntaxColorTest, methodsAreChosenByPatternAndRoundTripTheirValues)
{
    Read("SynColor.DAT");
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("/daten/Messung.koo"))->GetName(), QStringLiteral("Koordinaten"));
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("a.PKT"))->GetName(), QStringLiteral("Koordinaten"));
    // The empty list of "Spalten" matches every other name.
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("liste.txt"))->GetName(), QStringLiteral("Spalten"));
    EXPECT_EQ(store.FindMethodForFile(QString()), nullptr);
    const KxColorMethod& method = Method("Koordinaten");
    KxColorMethod copy;
    copy.SetValues(method.GetValues());
    EXPECT_TRUE(copy.IsEqual(method));
    EXPECT_EQ(method.GetValues()[9], QStringLiteral("END\tENDIF\t<>\t\t"));
    EXPECT_EQ(method.GetMaxTokenLength(), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSyntaxColorTest, aMalformedMethodIsRefusedWithItsMessage)
{
    Read("Broken.DAT");
    EXPECT_EQ(store.FindMethodByName(QStringLiteral("Kaputt")), nullptr);
    EXPECT_NE(store.FindMethodByName(QStringLiteral("Gut")), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString message = feedback.Messages().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Bei der Überprüfung der Methode sind Fehler aufgetreten:")));
    EXPECT_TRUE(message.contains(QStringLiteral("Start und Ende des Blockkommentars sind identisch.")));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("SynColor"));
}

TEST_F(KxSyntaxColorTest, aTypedCommentStartColoursTheFollowingLines)
{
    Read("SynColor.DAT");
    KxEditBase buffer;
    Load(buffer, u"a\r\nb\r\nc */ d\r\ne");
    ASSERT_EQ(buffer.IsSyntaxColorActivated(), 1);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(1), 0u);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(3), 0u);
    int colourChanged = 0;
    ASSERT_EQ(buffer.SelReplace(0, 1, 0, 1, u"/*", 2, 1, &colourChanged), 1);
    EXPECT_EQ(colourChanged, 1);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(0), 1u);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(1), 2u);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(2), 4u);
    EXPECT_EQ(buffer.GetSyntaxColorFlag(3), 0u);
}

TEST_F(KxSyntaxColorTest, theWindowPaintsTheColourRunsOfItsLines)
{
    Read("SynColor.DAT");
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    KxEditBase buffer;
    Load(buffer, u"end x\r\n/* a\r\nb */ end");
    KxEditCore core(&app);
    core.resize(600, 300);
    core.SetEditBase(&buffer);
    ASSERT_EQ(core.InitView(), 0);
    core.HideCaret();
    const auto inks = [&core](int line, int column) { return kxtest::CellInks(core, line, column); };
    const QRgb keyword = 0x0000FF; // 16711680 as 0x00BBGGRR: blue
    const QRgb block = 0x808080;
    EXPECT_TRUE(inks(0, 1).count(keyword));
    EXPECT_FALSE(inks(0, 4).count(keyword));
    EXPECT_TRUE(inks(0, 4).count(0x000000));
    EXPECT_TRUE(inks(1, 0).count(block));
    EXPECT_TRUE(inks(2, 0).count(block)); // carried into the comment from the line above
    EXPECT_TRUE(inks(2, 6).count(keyword));
    EXPECT_FALSE(inks(2, 6).count(block));
}

TEST_F(KxSyntaxColorTest, aLineBeyondTheBoundIsRefusedAndTheOldHighlightFormRead)
{
    QTemporaryDir temp;
    const QString name = temp.path() + QStringLiteral("/SynColor.DAT");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray huge(KxSyntaxColor::kMaxLineChars + 10, 'A');
    file.write("[METHOD01]\r\nName=Lang\r\nExtensions=TXT\r\nKeyCount=1\t255\r\nKeywords=" + huge + "\t\r\n");
    file.write("[METHOD02]\r\nName=Alt\r\nLines=1\tPP\t3\t255\r\nKeyCount=1\t255\r\nKeywords=A\tB\t\t\r\n");
    file.close();
    store.SetFeedback(&feedback);
    store.SetFileNames(QString(), name, QString(), QString(), 0);
    store.LoadData(0);
    EXPECT_EQ(store.FindMethodByName(QStringLiteral("Lang")), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Eine Zeile der Methode <Lang>")));
    const KxColorMethod& old = Method("Alt");
    ASSERT_EQ(old.m_Highlights.size(), 1u);
    EXPECT_EQ(old.m_Highlights[0], (tagLINEHIGHLIGHT{QStringLiteral("PP"), 3, 255}));
    // Without "KeyColors=" every keyword takes the keyword colour.
    EXPECT_EQ(old.m_KeywordColors, (std::vector<int>{-1, -1}));
}

TEST_F(KxSyntaxColorTest, aWindowOpenedDeepInTheTextTakesTheColoursOfOnePaintedFromTheTop)
{
    Read("SynColor.DAT");
    const KxColorMethod& method = Method("Koordinaten");
    std::u16string text;
    for (int i = 0; i < 100100; ++i) {
        static const char16_t* const rows[] = {u"P1 4711.000 5222.000 end", u"/* Beginn", u"mitten 'x'",
                                               u"ende */ P2 // gut", u"'a /* b' endif"};
        // Comments open and close at irregular distances, so that a window's state depends on lines far above.
        text += rows[(i * 7 + i / 13) % 5];
        text += u"\r\n";
    }
    KxEditBase deep;
    Load(deep, text);
    // From the top: every line coloured by the engine alone, each from the state the line above returned.
    std::string expected;
    unsigned previous = 0;
    for (std::int64_t line = 0; line < 100050; ++line) {
        const ScLine row = ScBufferLine(method, deep, line, previous, 0);
        previous = row.state;
        if (line >= 100000) expected += row.colours + '|';
    }
    // Deep: the window asks the buffer for the states of its lines first.
    std::string colours;
    for (std::int64_t line = 100000; line < 100050; ++line) {
        colours += ScBufferLine(method, deep, line, deep.GetSyntaxColorFlag(line - 1), deep.GetSyntaxColorFlag(line))
                       .colours +
                   '|';
    }
    EXPECT_EQ(colours, expected);
    EXPECT_NE(expected.find('b'), std::string::npos);
}

TEST_F(KxSyntaxColorTest, savedMethodsWriteTheirElevenLinesInFileOrder)
{
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    const QString name = temp.path() + QStringLiteral("/SynColor.DAT");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("syncolor/SynColor.DAT")), name));
    store.SetFeedback(&feedback);
    store.SetFileNames(QString(), name, QString(), QString(), 0);
    store.LoadData(0);
    store.SetModified(1);
    ASSERT_EQ(store.SaveData(), 1);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = "[METHOD01]\r\nName=Koordinaten\r\nExtensions=KOO; *.PKT\r\nCase-sensitive=0\r\n"
                                "Line1=1\t#\t255\r\nLines=\x7f\r\nQuotes=1\t65280\r\nBlock=1\t/*\t*/\t8421504\r\n"
                                "Comment=1\t//\t32768\r\nKeyCount=1\t16711680\r\nKeywords=END\tENDIF\t<>\t\t\r\n"
                                "KeyColors=-1\t128\t-1\t\t\r\n"
                                "[METHOD02]\r\nName=Spalten\r\nExtensions=\r\nCase-sensitive=0\r\nLine1=0\t\t0\r\n"
                                "Lines=X\t5\t4210752\x7f\x7f\r\nQuotes=0\t0\r\nBlock=0\t\t\t0\r\nComment=0\t\t0\r\n"
                                "KeyCount=0\t0\r\nKeywords=\t\r\nKeyColors=\t\r\n";
    // The store writes its files in UTF-8 with a byte-order mark.
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + expected);
}

TEST_F(KxSyntaxColorTest, aPatternUsedTwiceIsRemovedFromTheOtherMethodOnlyAfterYes)
{
    Read("SynColor.DAT");
    KxColorMethod fresh;
    fresh.m_Name = QStringLiteral("Neu");
    fresh.m_Extensions = QStringLiteral("pkt");
    feedback.AnswerNext(-2);
    EXPECT_EQ(store.CheckExtensions(fresh, feedback), 0);
    EXPECT_EQ(Method("Koordinaten").m_Extensions, QStringLiteral("KOO; *.PKT"));
    feedback.AnswerNext(1);
    EXPECT_EQ(store.CheckExtensions(fresh, feedback), 1);
    EXPECT_EQ(Method("Koordinaten").m_Extensions, QStringLiteral("*.KOO"));
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Die Methode Koordinaten verwendet ebenfalls die "
                                                         "Dateierweiterung *.pkt. Wollen Sie die Dateierweiterung "
                                                         "dort entfernen?"));
}
