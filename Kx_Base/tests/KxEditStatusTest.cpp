// Tests of the editor window's status indicators, tab stops and whole-line Tab and Back-Tab: the next tab column
// with and without user tab stops, the sorted tab-stop query, indenting and unindenting the lines of a stream
// selection, and the texts of the line, column, code, insert and marking panes.
//
// The window runs offscreen and is sized in whole lines and columns from the metrics it took.

#include "editor/ui/KxEditStatus.h"
#include "KxEditCoreWindowTest.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using kxtest::EditSel;
using int64 = std::int64_t;

class EditStatusTest : public kxtest::EditCoreWindowTest
{
protected:
    KxEditStatus& Status() { return core->Status(); }
    QString Line(int64 line)
    {
        std::u16string text(static_cast<size_t>(base.LineLength(line, 0)), u'\0');
        base.GetText(base.LineStart(line), text.data(), static_cast<int64>(text.size()));
        return QString::fromStdU16String(text);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(core, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(core, &release);
    }
    QString Indicator(int kind, int64* value = nullptr)
    {
        QString text = QStringLiteral("(unset)");
        const int64 result = Status().GetIndicatorText(kind, text);
        if (value) *value = result;
        return text;
    }
};

// ---- next tab column -----------------------------------------------------------------------------------------

struct EstTabCase
{
    std::vector<int64> stops;
    int64 column;
    int forward;
    int64 expected;
};

TEST_F(EditStatusTest, nextTabColumnTakesUserStopsFirstThenMultiplesOfTheTabSize)
{
    Open(u"x\r\n");
    ASSERT_EQ(app.GetEditParam(9), 4u);
    const EstTabCase cases[] = {
        {{}, 9, 1, 12},       {{}, 9, 0, 8},       {{}, 8, 0, 4},         {{}, 2, 0, 0},         {{}, -1, 1, 4},
        {{}, 0, 0, 0},        {{}, 3, 0, 0},       {{20, 10}, 12, 1, 20}, {{20, 10}, 25, 1, 28}, {{20, 10}, 12, 0, 10},
        {{20, 10}, 5, 1, 10}, {{20, 10}, 5, 0, 4}, {{20, 10}, 10, 1, 20}, {{20, 10}, 10, 0, 8},
    };
    for (const EstTabCase& c : cases) {
        core->ClearTabStops();
        for (const int64 stop : c.stops)
            core->AddTabStop(stop);
        EXPECT_EQ(Status().NextTabColumn(c.column, c.forward), c.expected)
            << "from " << c.column << (c.forward ? " forward" : " backward") << " with " << c.stops.size() << " stops";
    }
    core->ClearTabStops();
}

TEST_F(EditStatusTest, sortedTabStopsAscendWithoutDuplicatesAndEndInTheNoStopValue)
{
    Open(u"x\r\n");
    for (const int64 stop : {30, 10, 20})
        core->AddTabStop(stop);
    ASSERT_EQ(Status().GetTabStopCount(), 3);
    EXPECT_EQ(Status().GetTabStop(0, 0), 30);
    EXPECT_EQ(Status().GetTabStop(2, 0), 20);
    EXPECT_EQ(Status().GetTabStop(0, 1), 10);
    EXPECT_EQ(Status().GetTabStop(1, 1), 20);
    EXPECT_EQ(Status().GetTabStop(2, 1), 30);
    EXPECT_EQ(Status().GetTabStop(3, 1), KxEditStatus::kNoTabStop);
    EXPECT_EQ(Status().GetTabStop(3, 0), KxEditStatus::kNoTabStop);
}

// ---- Tab and Back-Tab on whole lines -------------------------------------------------------------------------

TEST_F(EditStatusTest, tabKeyIndentsTheSelectedLinesAndBackTabTakesTheBlanksAway)
{
    Open(kxtest::EsLines(8));
    core->SetSel(3, 0, 6, 0, 1, 1);
    Key(Qt::Key_Tab, Qt::NoModifier);
    for (int64 line = 0; line < 8; ++line) {
        const QString plain = QStringLiteral("line %1").arg(line);
        EXPECT_EQ(Line(line), line >= 3 && line <= 5 ? QStringLiteral("    ") + plain : plain) << line;
    }
    EXPECT_EQ(Shown(), (EditSel{1, 3, 0, 6, 0}));
    EXPECT_EQ(core->m_Line, 3);
    EXPECT_EQ(core->m_Col, 0);

    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    for (int64 line = 0; line < 8; ++line)
        EXPECT_EQ(Line(line), QStringLiteral("line %1").arg(line)) << line;
    EXPECT_EQ(Shown(), (EditSel{1, 3, 0, 6, 0}));
    EXPECT_EQ(base.GetModified(), 1);
}

TEST_F(EditStatusTest, tabOnPartLinesWidensToWholeLinesAndIsOneUndoStep)
{
    Open(u"aa\r\nbbbb\r\ncc\r\ndd");
    core->SetSel(0, 1, 2, 1, 1, 1);
    ASSERT_EQ(Status().TabBlock(1), 1);
    EXPECT_EQ(Line(0), QStringLiteral("    aa"));
    EXPECT_EQ(Line(2), QStringLiteral("    cc"));
    EXPECT_EQ(Line(3), QStringLiteral("dd"));
    EXPECT_EQ(Shown(), (EditSel{1, 0, 0, 3, 0}));

    int64 column = 0;
    ASSERT_GE(base.UndoEdit(&column), 0);
    for (const auto& [line, text] : {std::pair{0, "aa"}, {1, "bbbb"}, {2, "cc"}})
        EXPECT_EQ(Line(line), QString::fromLatin1(text)) << line;
}

TEST_F(EditStatusTest, tabOnTheLastLineWithoutLineEndSelectsToItsEnd)
{
    Open(u"aa\r\nbb");
    core->SetSel(0, 1, 1, 1, 1, 1);
    ASSERT_EQ(Status().TabBlock(1), 1);
    EXPECT_EQ(Line(0), QStringLiteral("    aa"));
    EXPECT_EQ(Line(1), QStringLiteral("    bb"));
    EXPECT_EQ(Shown(), (EditSel{1, 0, 0, 1, 6}));
}

TEST_F(EditStatusTest, tabStepsByTheUserTabStopAndBackTabByTheStopBelowTheTabSize)
{
    Open(u"      a\r\n      b\r\nc\r\n");
    core->AddTabStop(2);
    core->SetSel(0, 0, 2, 0, 1, 1);
    ASSERT_EQ(Status().TabBlock(1), 1);
    EXPECT_EQ(Line(0), QStringLiteral("        a"));
    ASSERT_EQ(Status().TabBlock(0), 1);
    ASSERT_EQ(Status().TabBlock(0), 1);
    EXPECT_EQ(Line(0), QStringLiteral("    a"));
    EXPECT_EQ(Line(1), QStringLiteral("    b"));
    EXPECT_EQ(Line(2), QStringLiteral("c"));
}

TEST_F(EditStatusTest, tabBlockLeavesTheKeyItsUsualWorkWhenItDoesNotApply)
{
    struct Case
    {
        const char* name;
        int kind;
        int64 l1, c1, l2, c2;
        int forward;
    };
    const Case cases[] = {
        {"no selection", 0, 0, 0, 0, 0, 1},
        {"empty selection", 1, 1, 2, 1, 2, 1},
        {"column block", 2, 0, 0, 2, 2, 1},
        {"a line with too few blanks", 1, 0, 0, 2, 0, 0},
    };
    const std::u16string text = u"    a\r\n  b\r\n    c\r\n";
    for (const Case& c : cases) {
        base.InitEdit();
        Open(text);
        if (c.kind == 1 && c.l1 == c.l2 && c.c1 == c.c2) {
            Caret(c.l1, c.c1);
            core->StartSelection(1);
            core->UpdateSelection(c.l2, c.c2);
        } else if (c.kind) {
            core->SetSel(c.l1, c.c1, c.l2, c.c2, c.kind, 1);
        }
        EXPECT_EQ(Status().TabBlock(c.forward), 0) << c.name;
        EXPECT_EQ(Line(0), QStringLiteral("    a")) << c.name;
        EXPECT_EQ(Line(1), QStringLiteral("  b")) << c.name;
        EXPECT_EQ(base.GetModified(), 0) << c.name;
    }
}

TEST_F(EditStatusTest, tabOnAReadOnlyTextSoundsAndOnlyRebuildsTheSelection)
{
    Open(u"a\r\nb\r\nc\r\n");
    base.SetReadOnly(1);
    core->SetSel(0, 1, 1, 1, 1, 1);
    beep.Clear();
    EXPECT_EQ(Status().TabBlock(1), 1);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(Line(0), QStringLiteral("a"));
    EXPECT_EQ(Shown(), (EditSel{1, 0, 0, 2, 0}));
    base.SetReadOnly(0);
}

// ---- indicator panes -----------------------------------------------------------------------------------------

TEST_F(EditStatusTest, codePaneShowsTheCharacterOrTheKindOfLineEndWithTheEncoding)
{
    struct Case
    {
        const char16_t* text;
        char16_t eol;
        int encoding;
        int64 line, column;
        const char* pane;
        int64 code;
    };
    const Case cases[] = {
        {u"A\r\nB", 13, 0, 0, 0, "Code 65  (ANSI)", 65},       {u"A\r\nB", 13, 0, 0, 1, "EOL   (ANSI)", -1},
        {u"A\r\nB", 13, 0, 1, 1, "EOF   (ANSI)", -2},          {u"A\nB\n", 10, 0, 0, 1, "Code 10  (ANSI)", 10},
        {u"\u00C4x\r\n", 13, 4, 0, 0, "Code 142  (DOS)", 142}, {u"A\r\n", 13, 1, 0, 0, "Code 65  (UTF-8)", 65},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(c.text);
        if (c.eol != 13) base.SetEOLType(c.eol);
        if (c.encoding) {
            ASSERT_EQ(base.SetEncoding(c.encoding, 0), 1);
        }
        Caret(c.line, c.column);
        int64 code = 0;
        EXPECT_EQ(Indicator(KxEditStatus::kCode, &code), QString::fromUtf8(c.pane)) << c.pane;
        EXPECT_EQ(code, c.code) << c.pane;
    }
}

TEST_F(EditStatusTest, lineColumnAndInsertPanesCountFromOne)
{
    Open(u"first\r\n    second line\r\n");
    Caret(1, 7);
    int64 value = 0;
    EXPECT_EQ(Indicator(KxEditStatus::kLine, &value), QStringLiteral("Zeile 2 "));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Indicator(KxEditStatus::kColumn, &value), QStringLiteral("Spalte 8 "));
    EXPECT_EQ(value, 7);

    // Enter on an indented line leaves the caret in column 0 with the indent pending: the pane shows the indent.
    const unsigned autoIndent = app.GetEditParam(10);
    app.SetEditParam(10u, 1u);
    Caret(1, 15);
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    app.SetEditParam(10u, autoIndent);
    EXPECT_EQ(core->m_Line, 2);
    EXPECT_EQ(Indicator(KxEditStatus::kColumn, &value), QStringLiteral("Spalte 5 "));
    EXPECT_EQ(value, 4);

    ASSERT_EQ(app.GetEditParam(12), 1u);
    EXPECT_EQ(Indicator(KxEditStatus::kInsert, &value), QStringLiteral("Einf"));
    EXPECT_EQ(value, 1);
    app.SetEditParam(12u, 0u);
    EXPECT_EQ(Indicator(KxEditStatus::kInsert, &value), QString::fromUtf8("ÜB"));
    EXPECT_EQ(value, 0);
    app.SetEditParam(12u, 1u);

    EXPECT_EQ(Indicator(9, &value), QStringLiteral("(unset)"));
    EXPECT_EQ(value, 0);
}

TEST_F(EditStatusTest, markingPaneNamesMarkedLinesBeforeTheKindOfSelection)
{
    Open(kxtest::EsLines(6));
    int64 flags = -1;
    EXPECT_EQ(Indicator(KxEditStatus::kSelection, &flags), QStringLiteral("(unset)"));
    EXPECT_EQ(flags, 0);

    core->SetSel(1, 0, 2, 3, 1, 1);
    EXPECT_EQ(Indicator(KxEditStatus::kSelection, &flags), QStringLiteral("Markiert: M"));
    EXPECT_EQ(flags, 1);
    core->SetSel(1, 0, 2, 3, 2, 1);
    EXPECT_EQ(Indicator(KxEditStatus::kSelection, &flags), QStringLiteral("Markiert: S"));
    EXPECT_EQ(flags, 2);

    for (const int64 line : {0, 3, 4})
        ASSERT_EQ(base.Marks().SetLineMark(line, 1), 1);
    EXPECT_EQ(Indicator(KxEditStatus::kSelection, &flags), QStringLiteral("3 Zeilen"));
    EXPECT_EQ(flags, 2 | 16);
}
} // namespace
