// Find and replace in an editor window, each step from an event read from its macro line: where a search
// starts, what happens at the end of the text (1936, 1938), replace all inside the marked area, one undo step.
#include "editor/ui/KxEditFindExec.h"
#include "KxEditCoreWindowTest.h"
#include "editor/KxFindData.h"
#include "editor/KxFindEvent.h"
#include "editor/KxRecordEvents.h"
#include "editor/KxReplEvent.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <memory>

namespace
{
using kxtest::EditSel;
using int64 = std::int64_t;

// Runs KxEditFindExec on an editor core and checks the selection, the caret, the text and the
// questions asked. A replayed step passes -1, no dialog values and the event last; an interactive
// step passes the action and the dialog's values, with no event. Caret, selection, search
// direction and the found flag stay in the core between calls, so each step starts from what the
// last one left. Questions go to a recording feedback, which keeps them and gives the answer a
// test has queued.
const QString kSep(QChar(127));

/// The macro line of an event: the keyword and the fields, each after the character 127.
QString Line(const QString& keyword, const QStringList& fields)
{
    // The separator stands between the fields and not behind the last: EditFind with MAUER and 1
    // gives three parts and two separators. Whoever appends more fields has to add one first, as
    // Find does.
    return keyword + kSep + fields.join(kSep);
}

class EditFindExecTest : public kxtest::EditCoreWindowTest
{
protected:
    // The base class comes first, because exec is built on the core it sets up. The stored find
    // settings are reset before KxFindData is made, so each test begins with the same ones.
    void SetUp() override
    {
        EditCoreWindowTest::SetUp();
        settings.Reset();
        findData = std::make_unique<KxFindData>();
        exec = std::make_unique<KxEditFindExec>(*core, feedback, findData.get());
    }
    // Runs SetUp backwards: exec goes before the find data and the core it was given.
    void TearDown() override
    {
        exec.reset();
        findData.reset();
        settings.Restore();
        EditCoreWindowTest::TearDown();
    }
    /// The event of a macro line (the test fails when no class accepts it).
    template <class E> std::unique_ptr<E> Parse(const QString& line)
    {
        int errors = 0;
        std::unique_ptr<KxRecordEvent> event = KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback);
        E* typed = dynamic_cast<E*>(event.get());
        EXPECT_TRUE(typed) << line.toStdString();
        if (!typed) return nullptr;
        // Ownership changes hands here: event lets go and the typed pointer takes over the same
        // object. When the type does not fit, event still owns it and deletes it on return.
        event.release();
        return std::unique_ptr<E>(typed);
    }
    // The kinds used here are 1 first, 2 next, 3 last, 4 previous and 5 go to line. Of the six
    // options the first is case and the last extends the selection. Each literal is split after
    // \x7f, since the hex escape would otherwise swallow the digit that follows.
    std::unique_ptr<KxFindEvent> Find(const QString& text, int kind,
                                      const QString& options = "0\x7f"
                                                               "0\x7f"
                                                               "0\x7f"
                                                               "0\x7f"
                                                               "0\x7f"
                                                               "0")
    {
        return Parse<KxFindEvent>(Line("EditFind", {text, QString::number(kind)}) + kSep + options);
    }
    // The 1 behind "00" asks for matching case, so "mauer" does not count as a hit. Action 2 finds
    // the next hit, 4 the previous one, 5 replaces and searches on, 6 replaces all; area 1 keeps
    // to the marked text.
    std::unique_ptr<KxReplEvent> Repl(const QString& text, int action, const QString& replacement, int area = 0)
    {
        return Parse<KxReplEvent>(Line("EditRepl", {text, QString::number(action), replacement, "00", "1", "0", "0",
                                                    QString::number(area), "0", "0"}));
    }
    // Reads the whole buffer with its line ends, so a comparison also notices a damaged \r\n.
    std::u16string Text()
    {
        std::u16string text(size_t(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }

    KxStoredSettings settings{QStringLiteral("FindDlg"), {{"TEXT", ""}}, {{"CASE", 0}, {"JOKER", 0}, {"ASCII", 0}}};
    std::unique_ptr<KxFindData> findData;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxEditFindExec> exec;
};

const std::u16string kCodes = u"P1 MAUER\r\nP2 ZAUN\r\nP3 MAUER\r\nP4 mauer\r\n";
} // namespace

// ---- find -----------------------------------------------------------------------------------------------------

TEST_F(EditFindExecTest, ReplayedFindFirstNextAndPreviousSelectTheHitsInTurn)
{
    Open(kCodes);
    // The caret stands below the first hit to show that find first starts at the top of the text
    // regardless.
    Caret(1, 3);
    ASSERT_EQ(exec->ExecuteFind(-1, nullptr, Find("MAUER", 1).get()), 1);
    EXPECT_EQ(Shown(), (EditSel{1, 0, 3, 0, 8}));
    // The caret stands at the start of the hit, not at its end. A following find next must
    // therefore pass the selected hit, or it would find the same one again.
    EXPECT_EQ(core->m_Line, 0);
    EXPECT_EQ(core->m_Col, 3);
    ASSERT_EQ(exec->ExecuteFind(-1, nullptr, Find("MAUER", 2).get()), 1);
    EXPECT_EQ(Shown(), (EditSel{1, 2, 3, 2, 8}));
    ASSERT_EQ(exec->ExecuteFind(-1, nullptr, Find("MAUER", 2).get()), 1) << "without case the lower-case line counts";
    EXPECT_EQ(Shown(), (EditSel{1, 3, 3, 3, 8}));
    ASSERT_EQ(exec->ExecuteFind(-1, nullptr, Find("MAUER", 4).get()), 1) << "find previous does not stay on its hit";
    EXPECT_EQ(Shown(), (EditSel{1, 2, 3, 2, 8}));
    ASSERT_EQ(exec->ExecuteFind(-1, nullptr,
                                Find("MAUER", 3,
                                     "1\x7f"
                                     "0\x7f"
                                     "0\x7f"
                                     "0\x7f"
                                     "0\x7f"
                                     "0")
                                    .get()),
              1);
    EXPECT_EQ(Shown(), (EditSel{1, 2, 3, 2, 8})) << "find last with case skips the lower-case line";
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(EditFindExecTest, AReplayedFindNextAtTheLastHitEndsWithoutAskingAndKeepsTheSelection)
{
    Open(kCodes);
    // The caret is right before "mauer". With nothing selected the first find next takes the hit
    // at the caret; the second has to go past it and finds nothing more.
    Caret(3, 3);
    core->SetReplaying(1);
    EXPECT_EQ(exec->ExecuteFind(-1, nullptr, Find("MAUER", 2).get()), 1);
    EXPECT_EQ(exec->ExecuteFind(-1, nullptr, Find("MAUER", 2).get()), 0);
    EXPECT_EQ(Shown(), (EditSel{1, 3, 3, 3, 8}));
    core->SetReplaying(0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(EditFindExecTest, FindNextAtTheLastHitAsks1936AndRestartsAtTheTopOnYes)
{
    Open(kCodes);
    Caret(3, 3);
    // With the initial find on, the search would restart at the top without asking.
    findData->SetInitialFind(0);
    struct Case
    {
        int answer;
        int result;
        EditSel shown;
    };
    // 1 answers Yes and -2 No.
    const Case cases[] = {{1, 1, {1, 0, 3, 0, 8}}, {-2, 0, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        core->Clear();
        Caret(3, 3);
        feedback.AnswerNext(c.answer);
        const int before = int(feedback.Questions().size());
        EXPECT_EQ(exec->ExecuteFind(2, Find("ZAUN", 2).get(), nullptr), c.result) << c.answer;
        ASSERT_EQ(feedback.Questions().size(), before + 1);
        const KxQuestion& q = feedback.Questions().back().question;
        EXPECT_EQ(q.Message(), "Text nicht gefunden. Suche ab Anfang starten?");
        EXPECT_EQ(q.module, "EditCore");
        EXPECT_EQ(q.helpId, 1400u);
        if (c.result) {
            EXPECT_EQ(Shown(), (EditSel{1, 1, 3, 1, 7}));
        } else {
            EXPECT_EQ(Shown().kind, 0) << "nothing selected after No";
        }
    }
}

TEST_F(EditFindExecTest, FindFirstWithoutAHitShows1923AndAFreshTextRestartsWithoutAsking)
{
    Open(kCodes);
    // Find first has searched the whole text, so there is no restart to offer and one message ends
    // it.
    EXPECT_EQ(exec->ExecuteFind(1, Find("GRENZE", 1).get(), nullptr), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith("Text nicht gefunden.\n\nHinweis:"));
    Caret(3, 0);
    findData->SetInitialFind(1);
    EXPECT_EQ(exec->ExecuteFind(2, Find("ZAUN", 2).get(), nullptr), 1);
    EXPECT_EQ(Shown(), (EditSel{1, 1, 3, 1, 7}));
    EXPECT_EQ(feedback.Questions().size(), 1) << "the initial find restarts without a question";
}

TEST_F(EditFindExecTest, FindFirstWithExtendAndTheAnchorBehindTheHitExtendsBackToItsStart)
{
    Open(kCodes);
    // The anchor stays where it is and the caret end moves to the hit. ZAUN starts at (1, 3), so
    // the selection runs from there to (3, 0) and takes in the hit itself.
    core->SetSel(3, 0, 3, 2, 1, 1); // anchor (3, 0), caret (3, 2)
    ASSERT_EQ(exec->ExecuteFind(-1, nullptr,
                                Find("ZAUN", 1,
                                     "0\x7f"
                                     "0\x7f"
                                     "0\x7f"
                                     "0\x7f"
                                     "0\x7f"
                                     "1")
                                    .get()),
              1);
    EXPECT_EQ(Shown(), (EditSel{1, 1, 3, 3, 0}));
    EXPECT_EQ(core->m_Line, 1);
    EXPECT_EQ(core->m_Col, 3);
}

TEST_F(EditFindExecTest, GoToLineTakesTheLineNumberFromTheText)
{
    Open(kCodes);
    EXPECT_EQ(exec->ExecuteFind(-1, nullptr, Find("3", 5).get()), 1);
    EXPECT_EQ(core->m_Line, 2);
    EXPECT_EQ(core->m_Col, 0);
    EXPECT_EQ(exec->ExecuteFind(-1, nullptr, Find("99", 5).get()), 0);
}

TEST_F(EditFindExecTest, QuickFindNextAfterANewTextFindsTheHitAtTheCaretThenMovesOn)
{
    Open(kCodes);
    findData->SetFindEntries("MAUER" + kSep, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, nullptr);
    ASSERT_EQ(findData->IsInitialFind(), 1);
    Caret(0, 3);
    exec->FindNext(0);
    EXPECT_EQ(Shown(), (EditSel{1, 0, 3, 0, 8}));
    exec->FindNext(0);
    EXPECT_EQ(Shown(), (EditSel{1, 2, 3, 2, 8}));
    exec->FindPrev(0);
    EXPECT_EQ(Shown(), (EditSel{1, 0, 3, 0, 8}));
    exec->FindPrev(0);
    ASSERT_EQ(feedback.Questions().size(), 1) << "no hit above: question 1937";
    EXPECT_EQ(feedback.Messages()[0], "Text nicht gefunden. Suche ab Ende nach oben?");
    EXPECT_EQ(beep.Count(), 1) << "no hit in the end: the warning sound";
}

// ---- replace --------------------------------------------------------------------------------------------------

TEST_F(EditFindExecTest, ReplayedReplaceAllReplacesEveryHitAsOneUndoStep)
{
    Open(kCodes);
    Caret(2, 0);
    core->SetReplaying(1);
    std::unique_ptr<KxReplEvent> event =
        Parse<KxReplEvent>(Line("EditRepl", {"MAUER", "6", "WAND", "00", "0", "0", "0", "0", "0", "0"}));
    exec->ExecuteReplace(-1, nullptr, event.get());
    core->SetReplaying(0);
    EXPECT_EQ(Text(), u"P1 WAND\r\nP2 ZAUN\r\nP3 WAND\r\nP4 WAND\r\n");
    EXPECT_EQ(exec->LastReplaceCount(), 3);
    EXPECT_EQ(event->GetAction(), 6) << "the event keeps its action";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "a replay shows no count";
    EXPECT_GE(base.UndoEdit(nullptr), 0);
    EXPECT_EQ(Text(), kCodes);
}

TEST_F(EditFindExecTest, InteractiveReplaceAllWithCaseReportsTheCount1932)
{
    Open(kCodes);
    exec->ExecuteReplace(6, Repl("MAUER", 6, "WAND").get(), nullptr);
    EXPECT_EQ(Text(), u"P1 WAND\r\nP2 ZAUN\r\nP3 WAND\r\nP4 mauer\r\n");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], "Insgesamt wurden 2 Fundstellen ersetzt");
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 1600u);
}

TEST_F(EditFindExecTest, ReplaceAllAfterAFindUpwardsReplacesTheFoundTextAndEverythingAboveIt)
{
    Open(kCodes);
    Caret(2, 2); // before "MAUER" of line 2: find previous gives the one of line 0
    std::unique_ptr<KxReplEvent> values = Repl("MAUER", 4, "WAND");
    exec->ExecuteRepl(4, values.get(), nullptr);
    EXPECT_EQ(Shown(), (EditSel{1, 0, 3, 0, 8}));
    EXPECT_EQ(core->m_FindDir, 4);
    exec->ExecuteRepl(6, values.get(), nullptr);
    EXPECT_EQ(Text(), u"P1 WAND\r\nP2 ZAUN\r\nP3 MAUER\r\nP4 mauer\r\n");
    EXPECT_EQ(exec->LastReplaceCount(), 1);
}

TEST_F(EditFindExecTest, ReplaceAllInTheAreaReplacesOnlyInsideAndShowsTheAreaAgain)
{
    Open(u"A-1 A-2\r\nA-3 A-4\r\nA-5 A-6\r\n");
    // The area holds A-2, A-3, A-4 and A-5, hence four replacements; A-1 ends before it and A-6
    // starts behind it.
    core->SetSel(0, 4, 2, 3, 1, 1); // from "A-2" up to the end of "A-5"
    exec->ExecuteReplace(6, Repl("A-", 6, "B.", 1).get(), nullptr);
    EXPECT_EQ(Text(), u"A-1 B.2\r\nB.3 B.4\r\nB.5 A-6\r\n");
    EXPECT_EQ(exec->LastReplaceCount(), 4);
    // "A-" and "B." are equally long, so the area comes back with the same columns, 4 and 3.
    EXPECT_EQ(Shown(), (EditSel{1, 0, 4, 2, 3})) << "the former area is the normal selection again";
    // The area kept during the run is given up again, and just the normal selection remains.
    EXPECT_EQ(StickSel().kind, 0);
    EXPECT_GE(base.UndoEdit(nullptr), 0);
    EXPECT_EQ(Text(), u"A-1 A-2\r\nA-3 A-4\r\nA-5 A-6\r\n");
}

TEST_F(EditFindExecTest, ReplaceOnceAtTheLastHitAsks1938AndContinuesAtTheTopOnYes)
{
    Open(kCodes);
    Caret(2, 0);
    std::unique_ptr<KxReplEvent> values = Repl("MAUER", 2, "WAND");
    exec->ExecuteReplace(2, values.get(), nullptr);
    EXPECT_EQ(Shown(), (EditSel{1, 2, 3, 2, 8}));
    EXPECT_EQ(core->m_FindDir, 2);
    feedback.AnswerNext(1);
    exec->ExecuteReplace(5, values.get(), nullptr);
    EXPECT_EQ(Text(), u"P1 MAUER\r\nP2 ZAUN\r\nP3 WAND\r\nP4 mauer\r\n");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              "Es wurden keine weiteren Stellen nach unten gefunden. Soll die Suche von oben fortgesetzt werden?");
    EXPECT_EQ(Shown(), (EditSel{1, 0, 3, 0, 8})) << "after Yes the first hit at the top is selected";
    exec->ExecuteReplace(5, values.get(), nullptr);
    EXPECT_EQ(Text(), u"P1 WAND\r\nP2 ZAUN\r\nP3 WAND\r\nP4 mauer\r\n");
    EXPECT_GE(base.UndoEdit(nullptr), 0);
    EXPECT_EQ(Text(), u"P1 MAUER\r\nP2 ZAUN\r\nP3 WAND\r\nP4 mauer\r\n") << "one replacement, one undo step";
}

TEST_F(EditFindExecTest, AReplayedReplaceWithoutAPrecedingHitChangesNothing)
{
    Open(kCodes);
    core->SetReplaying(1);
    // GRENZE is not in the text, so the found flag is 0 afterwards. The replace that follows has
    // no hit to work on and must leave the text as it is, without a question during a replay.
    exec->ExecuteReplace(-1, nullptr, Repl("GRENZE", 1, "X").get());
    EXPECT_EQ(core->m_bFound, 0);
    exec->ExecuteReplace(-1, nullptr, Repl("GRENZE", 5, "X").get());
    core->SetReplaying(0);
    EXPECT_EQ(Text(), kCodes);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
