// Packing columns: the column list, one line packed, the step's line, its run on the whole text and on marked
// lines undone by one step, and its replay from a macro file.

#include "KxColPackDialog.h"
#include "KxColPackEvent.h"
#include "KxRecordData.h"
#include "TaveroColPack.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "TaveroToolCommands.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditKeys.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

using taverotest::Root;
using taverotest::TestTavero;

namespace TaveroColPackTestParts
{
using Pairs = std::vector<TaveroColPack::Pair>;

// Runs the two stages of a pack on one line: the list text becomes pairs of columns, counted from
// 1 with both ends included, and the pairs are cut from the line and joined by the separator.
std::u16string Pack(const char16_t* line, const QString& list, int trim, const QString& separator)
{
    return TaveroColPack::PackLine(line, TaveroColPack::ParseColumnList(list), trim, separator);
}
} // namespace TaveroColPackTestParts
using namespace TaveroColPackTestParts;

TEST(TaveroColPackTest, TheColumnListGivesItsPairsInTheirOrder)
{
    // Pairs keep the order they are written in, and comma and semicolon both divide them. "5" and
    // "5-" mean one column. A pair starting at 0 or running backwards is dropped without a
    // message, so "0-3, 7-4, 2-3" leaves {2, 3}, while an empty entry ends the list: "1-2,,3-4"
    // loses 3-4.
    const struct
    {
        const char* list;
        Pairs pairs;
    } cases[] = {
        {"1-10, 11-20", {{1, 10}, {11, 20}}},
        {"5", {{5, 5}}},
        {"5-", {{5, 5}}},
        {"11-20;1-10", {{11, 20}, {1, 10}}},
        {"0-3, 7-4, 2-3", {{2, 3}}},
        {"1-2,,3-4", {{1, 2}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaveroColPack::ParseColumnList(QString::fromLatin1(c.list)), c.pairs) << c.list;
}

TEST(TaveroColPackTest, ALineIsPackedFromItsColumns)
{
    // Three letters and seven blanks fill columns 1 to 10, so "def" lies in columns 11 to 13.
    const char16_t* line = u"abc       def";
    EXPECT_EQ(Pack(line, QStringLiteral("1-10, 11-20"), 1, QStringLiteral(",")), u"abc,def");
    EXPECT_EQ(Pack(line, QStringLiteral("11-20, 1-10"), 1, QStringLiteral(";")), u"def;abc");
    // Columns 1-4 give "abc " with its blank, and 11-15 give "def" plus two blanks for columns 14
    // and 15, which the line does not have.
    EXPECT_EQ(Pack(line, QStringLiteral("1-4, 11-15"), 0, QStringLiteral("|")), u"abc |def  ")
        << "without trim columns past the end are blanks";
    // Trimming cuts blanks on both sides. Columns 6-8 lie past the end and give an empty field,
    // but the separator is still written, so short lines keep their number of fields.
    EXPECT_EQ(Pack(u"  x  ", QStringLiteral("1-5, 6-8"), 1, QStringLiteral("\t")), u"x\t");
    EXPECT_EQ(Pack(line, QString(), 1, QStringLiteral(",")), u"");
}

TEST(TaveroColPackTest, TheStepLineGivesBackItsFields)
{
    // The values set here for trim and separator type differ from those of a new event, checked at
    // the end, so reading them back shows that Parse took them from the line.
    KxColPackEvent event;
    event.SetColumns(QStringLiteral("1-3, 5"));
    event.SetTrim(0);
    event.SetRange(2);
    event.SetSeparatorType(3);
    event.SetSeparator(QStringLiteral("\t"));
    const QChar f(127);
    // The field order is columns, trim, range, separator type, separator. The comma and blank in
    // the column list are kept as typed; they do not divide fields.
    EXPECT_EQ(event.Format(), QStringLiteral("ColPack") + f + "1-3, 5" + f + "0" + f + "2" + f + "3" + f + "\t");
    KxColPackEvent back;
    ASSERT_TRUE(back.Parse(event.Format()));
    EXPECT_EQ(back.GetColumns(), QStringLiteral("1-3, 5"));
    EXPECT_EQ(back.GetTrim(), 0);
    EXPECT_EQ(back.GetRange(), 2);
    EXPECT_EQ(back.GetSeparatorType(), 3);
    EXPECT_EQ(back.GetSeparator(), QStringLiteral("\t"));
    // The name must match in upper and lower case.
    EXPECT_FALSE(back.Parse(QStringLiteral("Colpack") + f + "1-3"));
    const KxColPackEvent fresh;
    EXPECT_TRUE(fresh.GetColumns().isEmpty() && fresh.GetSeparator().isEmpty()) << "a new step lists nothing";
    EXPECT_EQ(fresh.GetTrim(), 1);
    EXPECT_EQ(fresh.GetSeparatorType(), 1);
}

TEST(TaveroColPackTest, ARunPacksTheWholeTextOrTheMarkedLinesAsOneUndoStep)
{
    const QByteArray text = "abc       def\r\n  x       y\r\n";
    // Each range gets its own root and application, so the mark and undo steps of one run do not
    // reach the other.
    for (const int range : {0, 2}) {
        Root root;
        const QString path = root.WriteWork(QStringLiteral("a.txt"), text);
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({path}));
        TaveroDoc& doc = *app.GetTextDoc(0);
        if (range == 2) doc.GetBase().Marks().SetLineMark(1, 1);
        KxColPackEvent event;
        event.SetColumns(QStringLiteral("1-10, 11-20"));
        // The separator type stays at its default; the run inserts the text set here.
        event.SetSeparator(QStringLiteral(","));
        event.SetRange(range);
        EXPECT_EQ(TaveroColPack::ExecuteColPackEvent(*doc.GetFirstEditView(), event, nullptr), 1);
        // The second line gives "x" from columns 1-10 and "y" from column 11. Line ends are not
        // part of the packing and stay.
        EXPECT_EQ(taverotest::TextOf(doc), range == 0 ? QStringLiteral("abc,def\r\nx,y\r\n")
                                                      : QStringLiteral("abc       def\r\nx,y\r\n"));
        std::int64_t column = 0;
        doc.GetBase().UndoEdit(&column);
        EXPECT_EQ(taverotest::TextOf(doc), QString::fromLatin1(text)) << "one undo step, range " << range;
    }
}

TEST(TaveroColPackTest, AMacroFileReplaysTheStep)
{
    Root root;
    const QString path = root.WriteWork(QStringLiteral("a.txt"), "12345678\r\nabcdefgh\r\n");
    // Fields are columns, trim, range, separator type and separator. The literal is split where a
    // digit follows \x7f, because the hex escape would swallow it; the bar is no hex digit and can
    // follow directly.
    const QString macroPath =
        root.WriteWork(QStringLiteral("Pack.CER"), "VER1.0\r\nColPack\x7f" "5-8;1-2\x7f" "1\x7f" "0\x7f" "5\x7f|\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({path}));
    KxRecordData macro;
    ASSERT_EQ(macro.Load(macroPath), 1);
    TaveroView& view = *app.GetTextDoc(0)->GetFirstEditView();
    TaveroMacroPlayer player(view);
    view.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(macro, 1, 0, {}), 1);
    view.SetReplaying(0);
    // The pairs are taken in list order, 5-8 before 1-2, and columns 3 and 4 are in no pair and
    // disappear.
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("5678|12\r\nefgh|ab\r\n"));
}

// Unlike ParseColumnList, which drops bad entries silently, this check reports them through the
// feedback. Every block has its own feedback, so the number of questions starts at 0 again.
TEST(TaveroColPackTest, TheTypedListRefusesOverlapsAndAsksForAChangedOrder)
{
    std::vector<TaveroColPack::Pair> pairs;
    {
        KxRecordingFeedback feedback;
        // Both ends belong to a pair, so sharing column 10 is already an overlap; the later entry
        // is the one named. The next block shows that 1-10 and 11-20 may touch.
        EXPECT_FALSE(TaveroColPack::CheckColumnList(QStringLiteral("1-10, 10-20"), 20, feedback, &pairs));
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages().value(0).contains(QStringLiteral("'10-20' overlaps")));
    }
    {
        KxRecordingFeedback feedback;
        EXPECT_TRUE(TaveroColPack::CheckColumnList(QStringLiteral("1-10, 11-20"), 20, feedback, &pairs));
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
    {
        KxRecordingFeedback feedback;
        // The answer must be queued before the check asks. With 1 the changed order is accepted
        // and the pairs stay as typed, not sorted.
        feedback.AnswerNext(1);
        EXPECT_TRUE(TaveroColPack::CheckColumnList(QStringLiteral("11-20, 1-10"), 20, feedback, &pairs));
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages().value(0).startsWith(QStringLiteral("The column sequence")));
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // commas inside the braces.
        EXPECT_EQ(pairs, (Pairs{{11, 20}, {1, 10}}));
    }
    {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(-2);
        // The list that passed with 20 raises a question with 25, since columns 21 to 25 are in no
        // pair. The answer -2 makes the check fail.
        EXPECT_FALSE(TaveroColPack::CheckColumnList(QStringLiteral("1-10, 11-20"), 25, feedback, &pairs));
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages().value(0).contains(QStringLiteral("(maximum 1 to 25)")));
    }
    {
        KxRecordingFeedback feedback;
        EXPECT_FALSE(TaveroColPack::CheckColumnList(QStringLiteral("0-3"), 3, feedback, &pairs));
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages().value(0).startsWith(QStringLiteral("In all 'From-To' entries")));
    }
}

namespace TaveroColPackTestParts
{
/// The packing window the view keeps as its running tool.
KxColPackDialog* PackWindow(TaveroView& view)
{
    // Null when no tool is open or when the open tool is another one, so a test can use it both to
    // get the window and to see that it is still there.
    return dynamic_cast<KxColPackDialog*>(view.m_pToolDialog);
}

// Counts by type from the given index on, so steps already in the macro and steps of other kinds
// do not disturb the result.
std::int64_t PackSteps(KxRecordData& macro, std::int64_t from)
{
    std::int64_t steps = 0;
    for (std::int64_t i = from; i < macro.GetCount(); ++i)
        steps += macro.GetAt(i)->m_Type == KxColPackEvent::kType ? 1 : 0;
    return steps;
}
} // namespace TaveroColPackTestParts

TEST(TaveroColPackTest, TheWindowShowsTheColumnsPacksTheTextAsOneRecordedStepAndPutsTheViewBack)
{
    Root root;
    const QByteArray text = "abc       def\r\n  x       y\r\n";
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), text)}));
    TaveroView& view = *app.GetTextDoc(0)->GetFirstEditView();
    KxEditBase& base = *view.GetBase();
    // The stops at 10 and 20 give the window its first list, 1-10 and 11-20; that is why columns 1
    // and 20 are coloured below and 21 is not.
    view.AddTabStop(10);
    view.AddTabStop(20);
    // Set to 0 beforehand so that both the switch to 1 on opening and the return to 0 on closing
    // can be seen.
    view.StoreEditParam(27, 0);
    // Later clicks in the window also report here, after RunToolCommand has returned, so the
    // feedback has to live as long as the window.
    KxRecordingFeedback feedback;
    // The window is not modal: the call returns while it is open, and the test works on window and
    // view in turn.
    ASSERT_TRUE(tavero::RunToolCommand(view, 30085, feedback));
    KxColPackDialog* dialog = PackWindow(view);
    ASSERT_TRUE(dialog) << "the window stays beside the view";
    EXPECT_EQ(view.EditParam(27), 1u) << "the colouring is shown while the window is open";
    EXPECT_TRUE(base.HasTempBkColor(1) && base.HasTempBkColor(20));
    EXPECT_FALSE(base.HasTempBkColor(21));
    kxw::test::UiProbe d(dialog);
    EXPECT_FALSE(d.enabled(KxColPackDialog::kSelectedId)) << "no selection";
    view.OnSelectAll();
    EXPECT_TRUE(d.enabled(KxColPackDialog::kSelectedId)) << "the buttons follow the selection";
    EXPECT_TRUE(d.text(KxColPackDialog::kSelectedId).startsWith(QStringLiteral("&Selected area (line 1 through ")))
        << d.text(KxColPackDialog::kSelectedId).toStdString();
    // Column 5 was coloured under the first list and lies outside 1-3.
    d.type(KxColPackDialog::kColumnsId, QStringLiteral("1-3"));
    EXPECT_FALSE(base.HasTempBkColor(5)) << "the bands follow the list";
    d.click(KxColPackDialog::kShowColumnsId);
    EXPECT_FALSE(base.HasTempBkColor(1));
    d.click(KxColPackDialog::kShowColumnsId);
    d.click(KxColPackDialog::kFromTabsId);
    EXPECT_EQ(d.text(KxColPackDialog::kColumnsId), QStringLiteral("1-10, 11-20")) << "the list of the tab stops";
    // Removed while the window is open, after the button has read them, so that the count of 2 at
    // the end can only come from the window putting back the state it found.
    view.ClearTabStops();

    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, view));
    // Taken after recording has started and before OK, so the count covers what the click adds.
    const std::int64_t before = macro->GetCount();
    // A successful run closes the window, so neither dialog nor the probe may be used after this
    // click.
    d.click(IDOK);
    EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("abc,def\r\nx,y\r\n"));
    EXPECT_EQ(PackSteps(*macro, before), 1) << "exactly one step";
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, view));
    EXPECT_EQ(view.m_pToolDialog, nullptr) << "the window closed after the run";
    EXPECT_FALSE(base.HasTempBkColor(1)) << "the bands went with it";
    EXPECT_EQ(view.EditParam(27), 0u);
    EXPECT_EQ(view.GetTabStopCount(), 2) << "the tab stops as they were at opening";
    view.Keys().OnEditUndo();
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QString::fromLatin1(text)) << "one undo step";
}

TEST(TaveroColPackTest, TheWindowRefusesAnOverlapAndStaysOpenUntilAnotherToolEndsIt)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), "abcdefghijklmnopqrst\r\n")}));
    TaveroView& view = *app.GetTextDoc(0)->GetFirstEditView();
    KxRecordingFeedback feedback;
    ASSERT_TRUE(tavero::RunToolCommand(view, 30085, feedback));
    KxColPackDialog* dialog = PackWindow(view);
    ASSERT_TRUE(dialog);
    {
        // The probe's own block ends it before ClearTask below closes the window it works on.
        kxw::test::UiProbe d(dialog);
        d.type(KxColPackDialog::kColumnsId, QStringLiteral("1-10, 10-20"));
        d.click(IDOK);
    }
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("The column range '10-20' overlaps with another, "
                                                     "previously given, column. Please correct the entry."));
    EXPECT_EQ(PackWindow(view), dialog) << "the window stays open";
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("abcdefghijklmnopqrst\r\n"));
    kxw::test::ModalDriver modal;
    // Answers whatever box may come up while the tool is ended; the test does not require one.
    modal.onAnyBox(1);
    EXPECT_TRUE(view.ClearTask()) << "starting another tool ends the window";
    EXPECT_EQ(view.m_pToolDialog, nullptr);
    EXPECT_FALSE(view.GetBase()->HasTempBkColor(1));
}

TEST(TaveroColPackTest, OnARecordedStepTheDialogOnlyWritesTheStep)
{
    KxColPackEvent step;
    step.SetColumns(QStringLiteral("3-4"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxColPackDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(dynamic_cast<KxDialog*>(d.dialog())->GetHelpID(), 999u);
        // No view is passed to EditToolStep, so there is nothing to colour.
        EXPECT_FALSE(d.enabled(KxColPackDialog::kShowColumnsId));
        EXPECT_EQ(d.text(KxColPackDialog::kColumnsId), QStringLiteral("3-4"));
        d.type(KxColPackDialog::kColumnsId, QStringLiteral("5-9"));
        d.select(KxColPackDialog::kSeparatorTypeId, 0);
        // The notation is turned into the character with that code, 9 being the tab, before it is
        // stored.
        d.type(KxColPackDialog::kSeparatorId, QStringLiteral("<#9>"));
        // A new step trims, so one click switches trimming off.
        d.click(KxColPackDialog::kTrimId);
        d.click(IDOK);
    });
    EXPECT_EQ(tavero::EditToolStep(step, nullptr), 1);
    EXPECT_EQ(step.GetColumns(), QStringLiteral("5-9"));
    EXPECT_EQ(step.GetTrim(), 0);
    EXPECT_EQ(step.GetSeparatorType(), 0);
    EXPECT_EQ(step.GetSeparator(), QStringLiteral("\t")) << "the separator as it is inserted";
}

TEST(TaveroColPackTest, ClosingTheDocumentTakesTheOpenWindowWithIt)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), "abc       def\r\n")}));
    TaveroView& view = *app.GetTextDoc(0)->GetFirstEditView();
    KxRecordingFeedback feedback;
    ASSERT_TRUE(tavero::RunToolCommand(view, 30085, feedback));
    ASSERT_TRUE(PackWindow(view));
    // After this the view and the document are gone; the window was still open on them and must
    // not reach them again.
    app.GetTextTemplate()->CloseDocument(app.GetTextDoc(0));
    // Handles what the closing left in the event queue while the application still exists, so a
    // late access would show up in this test.
    QCoreApplication::processEvents();
    EXPECT_EQ(app.GetTextDocCount(), 0);
}
