// The program's blank-overwrite and upper/lower case steps: their lines, their runs on the whole text, a column
// selection and marked lines, each undone by one step, and their replay from a macro.

#include "KxBOverEvent.h"
#include "KxBlankOverDialog.h"
#include "KxCaseDialog.h"
#include "KxCaseEvent.h"
#include "KxRecordData.h"
#include "TaveroCaseTools.h"
#include "TaveroMacroPlayer.h"
#include "TaveroRecordHook.h"
#include "TaveroTestSupport.h"
#include "editor/KxEditBase.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "platform/KxIds.h"

using taverotest::Root;
using taverotest::TestTavero;

namespace TaveroCaseToolsTestParts
{
// Stands in front of every value of a step line, after the event's name. The macro file further
// down writes the same character as \x7f.
const QChar kCaseField(127);
// Introduces the remark after the last field. An event without a remark ends its line with the
// last value, as the KxCaseEvent line below shows.
const QChar kCaseRemark(3);

/// The application on one file with the text; its view.
struct OneFile
{
    // Members are initialised in the order they are declared, not in the order of this list: root
    // must exist before the file is written into it, and the file before app opens it. Keep root,
    // path and app declared in that order.
    explicit OneFile(const QByteArray& text)
        : path(root.WriteWork(QStringLiteral("a.txt"), text)), app(root)
    {
        // gtest's ASSERT macros return from the function and so cannot stand in a constructor. A
        // failed start is recorded here and the test runs on.
        EXPECT_TRUE(app.InitInstance({path}));
    }
    // This and the two accessors below use document 0 without a check, so they need the start in
    // the constructor to have opened the file.
    TaveroView& View() { return *app.GetTextDoc(0)->GetFirstEditView(); }
    KxEditBase& Base() { return app.GetTextDoc(0)->GetBase(); }
    QString Text() { return taverotest::TextOf(*app.GetTextDoc(0)); }
    // Takes back a single step. The tests call it once after a run and compare with the starting
    // text, which fails if the run left more than one undo step. The column handed to UndoEdit is
    // not used.
    void Undo()
    {
        std::int64_t column = 0;
        Base().UndoEdit(&column);
    }

    // Destruction runs in reverse, so app is gone before the root it was built on.
    Root root;
    QString path;
    TestTavero app;
};

/// Keeps the lines of the events a view records.
class LineHook : public TaveroRecordHook
{
public:
    // The hook is set for the view class, not for one view, and the destructor sets it to null
    // instead of a previous hook, so two LineHooks must not overlap. The tests declare it after
    // OneFile: it is taken out before the application closes its views.
    LineHook() { TaveroView::SetRecordHook(this); }
    ~LineHook() override { TaveroView::SetRecordHook(nullptr); }
    void RecordKey(TaveroView&, int, int) override {}
    void RecordTabStop(TaveroView&, std::int64_t, int) override {}
    // The hook owns the event it is handed: the line is formatted first and the event deleted
    // afterwards, so nothing may keep the pointer.
    void RecordEvent(TaveroView&, KxRecordEvent* event, int) override
    {
        lines.append(event->Format());
        delete event;
    }
    int RecordedCount() const override { return int(lines.size()); }
    int TakeBackStep(TaveroView&, bool) override { return 0; }
    void ReturnToStepState(TaveroView&) override {}
    void ViewClosing(TaveroView&) override {}
    QStringList lines;
};
} // namespace TaveroCaseToolsTestParts
using namespace TaveroCaseToolsTestParts;

// Format and Parse have to agree on the field order: range, mode and character for one event,
// range and case for the other.
TEST(TaveroCaseToolsTest, StepLinesGiveBackTheirFields)
{
    KxBOverEvent over(2, 0, u'\u00b7');
    // The bar does not survive: Format writes it as '!', so the remark read back is "a!b" and
    // differs from the one that was set.
    over.SetRemark(QStringLiteral("a|b"));
    const QString line = over.Format();
    EXPECT_EQ(line, QStringLiteral("EditBOver") + kCaseField + "2" + kCaseField + "0" + kCaseField + QChar(0xb7) + kCaseRemark + "a!b");
    // Starts with a range, mode and character that all differ from those in the line, so the
    // checks below pass only if Parse really sets them.
    KxBOverEvent back(0, 1, u'x');
    ASSERT_TRUE(back.Parse(line));
    EXPECT_EQ(back.GetRange(), 2);
    EXPECT_EQ(back.GetMode(), 0);
    EXPECT_EQ(back.GetChar(), u'\u00b7');
    EXPECT_EQ(back.GetRemark(), QStringLiteral("a!b"));
    // Parse accepts the line although its character field is unusable, so a true result does not
    // promise a character. The dot from the previous line is replaced by 0, not kept.
    ASSERT_TRUE(back.Parse(QStringLiteral("EditBOver") + kCaseField + "1" + kCaseField + "0" + kCaseField + "ab"));
    EXPECT_EQ(back.GetChar(), u'\0') << "a field of two characters is no character";
    // The event name is compared with its case; the same goes for "EditCASE" below.
    EXPECT_FALSE(back.Parse(QStringLiteral("editbover") + kCaseField + "1" + kCaseField + "0" + kCaseField + "a"));

    KxCaseEvent lower(1, 1);
    EXPECT_EQ(lower.Format(), QStringLiteral("EditCase") + kCaseField + "1" + kCaseField + "1");
    KxCaseEvent read;
    ASSERT_TRUE(read.Parse(lower.Format()));
    EXPECT_EQ(read.GetRange(), 1);
    EXPECT_EQ(read.GetCase(), 1);
    EXPECT_FALSE(read.Parse(QStringLiteral("EditCASE") + kCaseField + "1" + kCaseField + "1"));
}

TEST(TaveroCaseToolsTest, CaseRunsOnTheWholeTextAColumnSelectionAndMarkedLinesAsOneUndoStep)
{
    const QByteArray text = "abc def\r\nGhi Jkl\r\nmno pqr\r\n";
    struct Case
    {
        int range;
        int lower;
        QString expected;
    };
    const Case cases[] = {
        {0, 0, QStringLiteral("ABC DEF\r\nGHI JKL\r\nMNO PQR\r\n")},
        {0, 1, QStringLiteral("abc def\r\nghi jkl\r\nmno pqr\r\n")},
        {1, 0, QStringLiteral("aBC def\r\nGHI Jkl\r\nmno pqr\r\n")},
        {2, 0, QStringLiteral("abc def\r\nGhi Jkl\r\nMNO PQR\r\n")},
    };
    for (const Case& c : cases) {
        // A fresh application for each row keeps marks, selection and undo steps of one row out of
        // the next.
        OneFile file(text);
        TaveroView& view = file.View();
        // Start line and column, end line and column, counted from 0; the end column 4 is no
        // longer part of the block.
        if (c.range == 1) view.SetSel(0, 1, 1, 4, 2, 0);
        if (c.range == 2) file.Base().Marks().SetLineMark(2, 1);
        EXPECT_EQ(TaveroCaseTools::ExecuteCaseEvent(view, KxCaseEvent(c.range, c.lower), nullptr), 1);
        EXPECT_EQ(file.Text(), c.expected) << "range " << c.range << " case " << c.lower;
        file.Undo();
        EXPECT_EQ(file.Text(), QString::fromLatin1(text)) << "one undo step, range " << c.range;
    }
}

TEST(TaveroCaseToolsTest, BlankOverwriteWritesTheCharacterOrTheOneAboveAsOneUndoStep)
{
    const QByteArray text = "a b  c\r\n1 2 3\r\n x y \r\n";
    struct Case
    {
        int range;
        int mode;
        QString expected;
    };
    // Mode 0 puts the character into each blank, so two blanks give two stars. Mode 1 ignores the
    // star and copies from the line above: the first line has none and stays, "1 2 3" finds blanks
    // above its blanks and stays, and " x y " takes 1, 2 and 3 from columns 0, 2 and 4 to become
    // "1x2y3".
    const Case cases[] = {
        {0, 0, QStringLiteral("a*b**c\r\n1*2*3\r\n*x*y*\r\n")},
        {0, 1, QStringLiteral("a b  c\r\n1 2 3\r\n1x2y3\r\n")},
        {1, 0, QStringLiteral("a b  c\r\n1*2 3\r\n x*y \r\n")},
        {2, 0, QStringLiteral("a*b**c\r\n1 2 3\r\n x y \r\n")},
    };
    for (const Case& c : cases) {
        OneFile file(text);
        TaveroView& view = file.View();
        if (c.range == 1) view.SetSel(1, 1, 2, 3, 2, 0);
        if (c.range == 2) file.Base().Marks().SetLineMark(0, 1);
        EXPECT_EQ(TaveroCaseTools::ExecuteBOverEvent(view, KxBOverEvent(c.range, c.mode, u'*'), nullptr), 1);
        EXPECT_EQ(file.Text(), c.expected) << "range " << c.range << " mode " << c.mode;
        file.Undo();
        EXPECT_EQ(file.Text(), QString::fromLatin1(text)) << "one undo step, range " << c.range;
    }
}

TEST(TaveroCaseToolsTest, AReadOnlyTextStaysAsItIs)
{
    OneFile file("ab cd\r\n");
    file.Base().SetReadOnly(1);
    // The result is 1 here as well, so it does not tell whether the text changed.
    EXPECT_EQ(TaveroCaseTools::ExecuteCaseEvent(file.View(), KxCaseEvent(0, 0), nullptr), 1);
    EXPECT_EQ(TaveroCaseTools::ExecuteBOverEvent(file.View(), KxBOverEvent(0, 0, u'*'), nullptr), 1);
    EXPECT_EQ(file.Text(), QStringLiteral("ab cd\r\n"));
}

TEST(TaveroCaseToolsTest, AMacroFileReplaysBothSteps)
{
    OneFile file("ab cd\r\nef gh\r\n");
    // The literals are split after \x7f because a hex escape takes in every hex digit that
    // follows: "\x7f0" would be one character. The version line is not a step, hence the count of
    // 2 below.
    const QString macroPath = file.root.WriteWork(
        QStringLiteral("Case.CER"), QByteArray("VER1.0\r\nEditCase\x7f" "0\x7f" "0\r\nEditBOver\x7f" "0\x7f" "0\x7f" "_\r\n"));
    KxRecordData macro;
    ASSERT_EQ(macro.Load(macroPath), 1);
    ASSERT_EQ(macro.GetCount(), 2);
    TaveroView& view = file.View();
    TaveroMacroPlayer player(view);
    // The caller puts the view into the replaying state around the run and takes it out again
    // afterwards.
    view.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(macro, 1, 0, {}), 1);
    view.SetReplaying(0);
    EXPECT_EQ(file.Text(), QStringLiteral("AB_CD\r\nEF_GH\r\n"));
}

TEST(TaveroCaseToolsTest, TheCaseCommandOffersTheMarkedLinesRunsOnOkAndRecordsOneEvent)
{
    OneFile file("abc\r\ndef\r\n");
    TaveroView& view = file.View();
    // The mark has to be set before the command, since the dialog takes its count and its
    // preselected range from it.
    file.Base().Marks().SetLineMark(1, 1);
    EXPECT_TRUE(view.IsCommandEnabled(30091));
    LineHook hook;
    view.m_bRecording = 1;
    kxw::test::ModalDriver modal;
    // The script is registered first because RunCommand does not return until the modal dialog is
    // closed.
    modal.onModal(KxCaseDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Upper and Lower Case"));
        EXPECT_FALSE(d.enabled(KxCaseDialog::kSelectedId)) << "no selection";
        EXPECT_EQ(d.text(KxCaseDialog::kMarkedId), QStringLiteral("Marked &lines (1)"));
        EXPECT_EQ(d.check(KxCaseDialog::kMarkedId), 1) << "the most specific range";
        d.click(IDOK);
    });
    EXPECT_TRUE(view.RunCommand(30091));
    view.m_bRecording = 0;
    // Shows that the dialog really came up; otherwise the expectations inside the script would
    // have been skipped unnoticed.
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    EXPECT_EQ(file.Text(), QStringLiteral("abc\r\nDEF\r\n"));
    EXPECT_EQ(hook.lines, QStringList{QStringLiteral("EditCase") + kCaseField + "2" + kCaseField + "0"});
}

// Given an event, the dialog offers the selected range even though nothing is selected, unlike the
// command in the previous test, and OK stores the choice in the event.
TEST(TaveroCaseToolsTest, TheCaseDialogOnARecordedEventOnlyWritesItsValues)
{
    OneFile file("abc\r\n");
    KxCaseEvent event(0, 0);
    kxw::test::ModalDriver modal;
    modal.onModal(KxCaseDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetHelpID(), 999u);
        d.click(KxCaseDialog::kLowerId);
        d.click(KxCaseDialog::kSelectedId);
        d.click(IDOK);
    });
    KxCaseDialog dialog(&event, &file.View(), 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.GetRange(), 1);
    EXPECT_EQ(event.GetCase(), 1);
    EXPECT_EQ(file.Text(), QStringLiteral("abc\r\n")) << "nothing runs";
}

TEST(TaveroCaseToolsTest, TheBlankOverwriteCommandRefusesWhatIsNoOneCharacterAndRunsOnTheCode)
{
    OneFile file("a b\r\nc d\r\n");
    TaveroView& view = file.View();
    LineHook hook;
    view.m_bRecording = 1;
    kxw::test::ModalDriver modal;
    // Two of these boxes are expected, for "ab" and for the three blanks; <#32> names a character
    // but a blank one and gets the other box. The dialog stays open after each refusal, so the
    // fourth OK, with <#183>, is the one that runs.
    modal.onBoxContaining(QStringLiteral("Character not recognized"), 1, 2);
    modal.onBoxContaining(QStringLiteral("which is blank"), 1);
    modal.onModal(KxBlankOverDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxBlankOverDialog::kCharId), QStringLiteral("0")) << "the default";
        EXPECT_FALSE(d.enabled(KxBlankOverDialog::kMarkedId));
        d.type(KxBlankOverDialog::kCharId, QStringLiteral("ab"));
        d.click(IDOK);
        d.type(KxBlankOverDialog::kCharId, QStringLiteral("   "));
        d.click(IDOK);
        d.type(KxBlankOverDialog::kCharId, QStringLiteral("<#32>"));
        d.click(IDOK);
        d.type(KxBlankOverDialog::kCharId, QStringLiteral("<#183>"));
        d.click(IDOK);
    });
    EXPECT_TRUE(view.RunCommand(30096));
    view.m_bRecording = 0;
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    EXPECT_EQ(file.Text(), QStringLiteral("a\u00b7b\r\nc\u00b7d\r\n"));
    // The line carries the character itself (183 is 0xB7), not the typed notation, and the three
    // refused attempts recorded nothing.
    EXPECT_EQ(hook.lines, QStringList{QStringLiteral("EditBOver") + kCaseField + "0" + kCaseField + "0" + kCaseField +
                                      QChar(0xb7)});
}

TEST(TaveroCaseToolsTest, TheBlankOverwriteSpinStaysWithinTheCodesAndTheEventModeOnlyWritesItsValues)
{
    // Trailing blanks after the notation are ignored and codes above 255 are allowed; -1 means
    // that the text names no single character.
    EXPECT_EQ(KxBlankOverDialog::CharacterOf(QStringLiteral("<#300>  ")), 300);
    EXPECT_EQ(KxBlankOverDialog::CharacterOf(QStringLiteral("ab")), -1);
    EXPECT_EQ(KxBlankOverDialog::CharacterOf(QStringLiteral(" ")), -1);
    OneFile file("a b\r\n");
    KxBOverEvent event(0, 0, u'x');
    kxw::test::ModalDriver modal;
    modal.onModal(KxBlankOverDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetHelpID(), 999u);
        d.type(KxBlankOverDialog::kCharId, QStringLiteral("<#0>"));
        d.spin(KxBlankOverDialog::kSpinId, -1);
        EXPECT_EQ(d.text(KxBlankOverDialog::kCharId), QStringLiteral("<#0>")) << "no code below 0";
        // One step up from 31 gives 32, shown as a plain blank. CharacterOf refuses a lone blank,
        // yet the next step still counts on from 32 to 33, the '!'.
        d.type(KxBlankOverDialog::kCharId, QStringLiteral("<#31>"));
        d.spin(KxBlankOverDialog::kSpinId, 1);
        EXPECT_EQ(d.text(KxBlankOverDialog::kCharId), QStringLiteral(" ")) << "code 32 shows as a blank";
        d.spin(KxBlankOverDialog::kSpinId, 1);
        EXPECT_EQ(d.text(KxBlankOverDialog::kCharId), QStringLiteral("!"));
        // Taking the character from above needs no entry, so the field is disabled, but its '!' is
        // still written to the event.
        d.click(KxBlankOverDialog::kFillId);
        EXPECT_FALSE(d.enabled(KxBlankOverDialog::kCharId));
        d.click(IDOK);
    });
    KxBlankOverDialog dialog(&event, &file.View(), 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.GetMode(), 1);
    EXPECT_EQ(event.GetChar(), u'!');
    EXPECT_EQ(file.Text(), QStringLiteral("a b\r\n")) << "nothing runs";
}
