// The column tool dialogs of an editor window, opened through the window's tool commands: each runs its tool on the
// column selection as one undo step, records the event filled from the dialog while a macro is recorded, and on a
// recorded event only writes its values into the event.
#include "KxEditExecTest.h"
#include "KxTestInstallation.h"
#include "editor/KxAlignEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/ui/KxAlignDialog.h"
#include "editor/ui/KxColCalcDialog.h"
#include "editor/ui/KxColFormDialog.h"
#include "editor/ui/KxColSumDialog.h"
#include "editor/ui/KxColWriteDialog.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditLineExec.h"
#include "editor/ui/KxLinSelectDialog.h"
#include "editor/ui/KxSortDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

using namespace kxw;

namespace
{
using int64 = std::int64_t;

/// An editor window that keeps the events a recorder would receive.
class RecordingCore : public kxtest::PaintRecordingCore
{
public:
    using PaintRecordingCore::PaintRecordingCore;
    // Takes ownership of the event, so a test can still inspect it after the command has returned.
    // The flag has no influence on what is kept.
    void RecordEvent(KxRecordEvent* event, int /*flag*/) override { recorded.emplace_back(event); }
    std::vector<std::unique_ptr<KxRecordEvent>> recorded;
};

class ColumnToolDialogsTest : public kxtest::EditExecTest
{
protected:
    // The installation is set up before the windows are created, and the frame becomes the main
    // window before the editor window exists. recorder and core point to the same object: core
    // serves the inherited helpers, while recorder gives access to the recorded events.
    void SetUp() override
    {
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        frame.Create(new QWidget);
        frame.GetWidget()->show();
        app.SetMainWnd(&frame);
        recorder = new RecordingCore(&app);
        core = recorder;
        host.Create(core);
        core->SetEditBase(&base);
    }
    /// A column selection of the lines first..last and the columns col1..col2 (col2 excluded).
    void Block(int64 first, int64 col1, int64 last, int64 col2) { core->SetSel(first, col1, last, col2, 2, 1); }
    static QString Line(KxRecordEvent& event) { return event.Format(); }

    QTemporaryDir temp;
    RecordingCore* recorder = nullptr;
    test::ModalDriver modal;
};
} // namespace

TEST_F(ColumnToolDialogsTest, AlignDialogAlignsTheColumnAsOneUndoStepAndRecordsItsEvent)
{
    const std::u16string before = u"ab  xy      cd\r\nabxy\r\n";
    Open(before);
    // Lines and columns count from 0 and the end column is excluded, so this block covers columns
    // 2 to 11 of both lines, a width of ten.
    Block(0, 2, 1, 12);
    core->m_bRecording = 1;
    modal.onModal(KxAlignDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Spalte ausrichten"));
        EXPECT_EQ(d.check(KxAlignDialog::kLeftId), 1);
        EXPECT_FALSE(d.enabled(KxAlignDialog::kExtendId)) << "left alignment never lengthens";
        EXPECT_FALSE(d.enabled(KxAlignDialog::kMarkedOnlyId)) << "no marked lines in the selection";
        d.click(KxAlignDialog::kRightId);
        EXPECT_TRUE(d.enabled(KxAlignDialog::kExtendId));
        EXPECT_EQ(d.check(KxAlignDialog::kExtendId), 1);
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditFormLr(), 1);
    // In the first line the ten columns hold xy among blanks. Right alignment moves it to columns
    // 10 and 11, and cd behind the block stays where it was. The second line ends at column 4,
    // inside the block, and can only take xy at the right edge because extending is on: it grows
    // from 4 to 12 characters.
    EXPECT_EQ(Text(), u"ab        xycd\r\nab        xy\r\n");
    ASSERT_EQ(recorder->recorded.size(), 1u);
    // The fields are separated by the character 0x7f. The literal is split after each separator
    // that a digit follows, because a hex escape takes in every hex digit after it and \x7f2 would
    // be read as one number. The fields are right alignment, extending on and marked lines only
    // off.
    EXPECT_EQ(Line(*recorder->recorded[0]), QStringLiteral("EditAlign\x7f" "2\x7f" "1\x7f" "0"));
    // Starts at a value that is no alignment, so the check fails if the dialog has not stored its
    // choice under this key.
    int align = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("AlignDialog"), QStringLiteral("ALIGN"), &align);
    EXPECT_EQ(align, 2);
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, ToolCommandsWithoutAColumnSelectionShowTheColumnMessage)
{
    Open(u"abc\r\n");
    // Expects the message twice, once for each of the two commands below, and answers it with 1.
    // No dialog may open and both commands return 0.
    modal.onBoxContaining(QStringLiteral("muss eine Spalte markiert sein"), 1, 2);
    EXPECT_EQ(core->Keys().OnEditFormLr(), 0);
    EXPECT_EQ(core->Keys().OnColWrite(), 0);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.dialogs().size(), 0);
}

TEST_F(ColumnToolDialogsTest, AlignDialogOnARecordedEventOnlyWritesTheEvent)
{
    KxAlignEvent event;
    // Alignment 1 is centred, extending is off and only marked lines are taken. The dialog has to
    // show these values instead of its stored ones.
    event.SetParams(1, 0, 1);
    modal.onModal(KxAlignDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.check(KxAlignDialog::kCentreId), 1);
        EXPECT_EQ(d.check(KxAlignDialog::kExtendId), 0);
        EXPECT_EQ(d.check(KxAlignDialog::kMarkedOnlyId), 1);
        // With an event there is no selection to look for marked lines in, so the box can be used,
        // unlike in the dialog opened on a text without marks.
        EXPECT_TRUE(d.enabled(KxAlignDialog::kMarkedOnlyId));
        d.click(KxAlignDialog::kLeftId);
        d.click(IDOK);
    });
    // No editor window is passed, so the event is the one place the confirmed values can go.
    KxAlignDialog dialog(nullptr, &event, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    int align = -1, extend = -1, marked = -1;
    event.GetParams(&align, &extend, &marked);
    EXPECT_EQ(align, 0);
    EXPECT_EQ(extend, 0);
    EXPECT_EQ(marked, 1);
}

TEST_F(ColumnToolDialogsTest, ColumnWriteDialogWritesEachTaskAsOneUndoStep)
{
    struct Case
    {
        int task;
        std::u16string after;
    };
    const std::u16string before = u"abcdefgh\r\nab\r\n";
    // The block spans columns 2 to 5, which hold cdef. Task 0 replaces those four characters with
    // XY, so gh moves up by two. Task 2 inserts XY in front of the block and pads it with blanks
    // to the block's width of four. The second line ends where the block begins and simply
    // receives the text, padded only by task 2.
    const Case cases[] = {
        {0, u"abXYgh\r\nabXY\r\n"},
        {2, u"abXY  cdefgh\r\nabXY  \r\n"},
    };
    for (const Case& c : cases) {
        // Both cases work on the same base, so it is reset before the text is opened again.
        base.InitEdit();
        Open(before);
        Block(0, 2, 1, 6);
        modal.onModal(KxColWriteDialog::kTemplateId, [&c](test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Spalte schreiben"));
            EXPECT_EQ(d.comboItems(KxColWriteDialog::kTaskId).size(), 3);
            d.select(KxColWriteDialog::kTaskId, c.task);
            d.type(KxColWriteDialog::kTextId, QStringLiteral("XY"));
            d.click(IDOK);
        });
        EXPECT_EQ(core->Keys().OnColWrite(), 1) << c.task;
        EXPECT_EQ(Text(), c.after) << c.task;
        UndoesToBefore(before);
    }
}

TEST_F(ColumnToolDialogsTest, ColumnWriteDialogResolvesCodesAndCutsOverwritesToTheColumn)
{
    const std::u16string before = u"abcdefgh\r\n";
    Open(before);
    Block(0, 2, 0, 5);
    core->m_bRecording = 1;
    modal.onModal(KxColWriteDialog::kTemplateId, [](test::UiProbe& d) {
        d.select(KxColWriteDialog::kTaskId, 1);
        // The block is three columns wide. The code <#65> stands for the one character A, so A, B
        // and C fill it and D is cut off. Counting the typed characters would cut inside the code
        // itself.
        d.type(KxColWriteDialog::kTextId, QStringLiteral("<#65>BCD"));
        EXPECT_EQ(d.check(KxColWriteDialog::kInterpretId), 1);
        EXPECT_EQ(d.text(KxColWriteDialog::kTextId), QStringLiteral("<#65>BC")) << "a code counts as one character";
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnColWrite(), 1);
    EXPECT_EQ(Text(), u"abABCfgh\r\n");
    ASSERT_EQ(recorder->recorded.size(), 1u);
    EXPECT_EQ(Line(*recorder->recorded[0]),
              QStringLiteral("EditColWrite\x7f" "1\x7f<#65>BC\x7f" "1\x7f" "1\x7f" "0"));
    // The recorded step replays to the same text on the text as it was.
    const auto& recorded = static_cast<const KxColWriteEvent&>(*recorder->recorded[0]);
    // The step is undone and the block selected again, so that the replay starts from the same
    // text and selection as the recording did.
    ASSERT_GE(base.UndoEdit(nullptr), 0);
    Block(0, 2, 0, 5);
    // Recording is switched off before replaying is switched on, so the two states do not overlap.
    core->m_bRecording = 0;
    core->m_bReplaying = 1;
    // The text and the overwriting come from the recorded event. The arguments before it carry
    // neither, so the result ABC in the block shows that the event is what counts.
    EXPECT_EQ(KxEditColumnExec(*core, nullptr).ExecuteColReplace(2, 0, QString(), 0, 0, 100, 0, &recorded), 1);
    EXPECT_EQ(Text(), u"abABCfgh\r\n");
}

TEST_F(ColumnToolDialogsTest, NumberFormatDialogDerivesTheFormatFromTheFirstLineAndWritesEveryLine)
{
    const std::u16string before = u"A  -12.345 x\r\nB    1.5   y\r\nC    2.5   z\r\n";
    Open(before);
    // Columns 1 to 9 are selected, nine characters that hold the number with blanks around it. The
    // expected formats and previews below are all nine wide to match.
    Block(0, 1, 2, 10);
    core->m_bRecording = 1;
    modal.onModal(KxColFormDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zahlenspalte formatieren"));
        // Derived from the -12.345 in the first line: three decimals and the point take four
        // places, and the other five go in front, sign included.
        EXPECT_EQ(d.text(KxColFormDialog::kFormatId), QStringLiteral("#####.###"));
        EXPECT_EQ(d.text(KxColFormDialog::kPreviewId), QStringLiteral("  -12.345"));
        d.type(KxColFormDialog::kFormatId, QStringLiteral("#######.#"));
        d.click(KxColFormDialog::kGeodeticId);
        EXPECT_EQ(d.text(KxColFormDialog::kPreviewId), QStringLiteral("    -12.3"));
        // Test lines count from 1, so 3 is the line with 2.5, which is index 2 in the block.
        d.type(KxColFormDialog::kTestLineId, QStringLiteral("3"));
        EXPECT_EQ(d.text(KxColFormDialog::kPreviewId), QStringLiteral("      2.5"));
        // Without decimals 2.5 lies exactly between 2 and 3. The geodetic rounding goes to the
        // even 2, where rounding half up would give 3.
        d.type(KxColFormDialog::kFormatId, QStringLiteral("#########"));
        EXPECT_EQ(d.text(KxColFormDialog::kPreviewId), QStringLiteral("        2")) << "an exact half to even";
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditFormNum(), 1);
    // The block is written with the last format: -12.345 becomes -12, while 1.5 and 2.5 both
    // become 2. The characters behind column 9 are untouched.
    EXPECT_EQ(Text(), u"A      -12 x\r\nB        2 y\r\nC        2 z\r\n");
    ASSERT_EQ(recorder->recorded.size(), 1u);
    // Geodetic rounding is recorded as 2, followed by extending off and marked lines only off.
    EXPECT_EQ(Line(*recorder->recorded[0]), QStringLiteral("EditColForm\x7f#########\x7f" "2\x7f" "0\x7f" "0"));
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, NumberFormatDialogOnARecordedEventOnlyWritesTheEvent)
{
    KxColFormEvent event;
    // Rounding 1 is the DIN choice, and extending is on. Neither is touched in the dialog, so both
    // have to come back as they were.
    event.SetParams(QStringLiteral("##.##"), 1, 1, 0);
    modal.onModal(KxColFormDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxColFormDialog::kFormatId), QStringLiteral("##.##"));
        EXPECT_EQ(d.check(KxColFormDialog::kDinId), 1);
        // A recorded event brings no text lines along, so there is no line to preview.
        EXPECT_FALSE(d.enabled(KxColFormDialog::kTestLineId));
        d.type(KxColFormDialog::kFormatId, QStringLiteral("*.###"));
        d.click(IDOK);
    });
    KxColFormDialog dialog(nullptr, &event, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.GetFormat(), QStringLiteral("*.###"));
    EXPECT_EQ(event.GetRounding(), 1);
    EXPECT_EQ(event.GetExtend(), 1);
}

TEST_F(ColumnToolDialogsTest, StatisticsDialogShowsTheValuesAndInsertsTheSumUnderTheColumn)
{
    const std::u16string before = u"       1\r\n       2\r\n       3\r\n       4\r\n\r\n";
    Open(before);
    Block(0, 0, 3, 8);
    core->m_bRecording = 1;
    modal.onModal(KxColSumDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Statistik"));
        // The values have consecutive ids starting at kSumId. For 1, 2, 3 and 4 these are the sum
        // 10, the mean 2.5, the mean's standard error 1.29 / 2 = 0.645, the standard deviation
        // with n - 1, the root of 5 / 3 = 1.29, the root of the sum of squares 30 = 5.477, and the
        // count 4.
        EXPECT_DOUBLE_EQ(d.text(KxColSumDialog::kSumId).toDouble(), 10.0);
        EXPECT_DOUBLE_EQ(d.text(KxColSumDialog::kSumId + 1).toDouble(), 2.5);
        EXPECT_NEAR(d.text(KxColSumDialog::kSumId + 2).toDouble(), 0.64549722437, 1e-10);
        EXPECT_NEAR(d.text(KxColSumDialog::kSumId + 3).toDouble(), 1.29099444874, 1e-10);
        EXPECT_NEAR(d.text(KxColSumDialog::kSumId + 4).toDouble(), 5.47722557505, 1e-10);
        EXPECT_EQ(d.text(KxColSumDialog::kSumId + 5), QStringLiteral("4"));
        EXPECT_EQ(d.text(KxColSumDialog::kMinLineId), QStringLiteral("Zeile 1"));
        EXPECT_EQ(d.text(KxColSumDialog::kMaxLineId), QStringLiteral("Zeile 4"));
        EXPECT_EQ(d.text(KxColSumDialog::kFormatId), QStringLiteral("######.##"));
        EXPECT_EQ(d.comboSel(KxColSumDialog::kItemId), 0);
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditColSum(), 1);
    // The sum goes into the empty line below the block, right-aligned to the column's eight
    // places, so no line is added. Two decimals come from the proposed format, although the
    // numbers above have none.
    EXPECT_EQ(Text(), u"       1\r\n       2\r\n       3\r\n       4\r\n   10.00\r\n");
    ASSERT_EQ(recorder->recorded.size(), 1u);
    EXPECT_EQ(Line(*recorder->recorded[0]), QStringLiteral("EditColSum\x7f" "0\x7f######.##\x7f" "0"));
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, CalculationDialogKeepsTheOldFormatForTheOldNumberTimesFactorPlusConstant)
{
    const std::u16string before = u"  12.50 x\r\n   3.00 y\r\n";
    Open(before);
    Block(0, 0, 1, 7);
    modal.onModal(KxColCalcDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zahlenspalte berechnen"));
        EXPECT_EQ(d.check(KxColCalcDialog::kKeepFormatId), 1);
        // While the old format is kept, the format field shows a proposal but cannot be edited.
        // The formula field is locked because the task is factor and constant.
        EXPECT_FALSE(d.enabled(KxColCalcDialog::kFormatId));
        EXPECT_FALSE(d.enabled(KxColCalcDialog::kFormulaId));
        EXPECT_EQ(d.text(KxColCalcDialog::kFormatId), QStringLiteral("##.####")) << "fitted to the width";
        d.type(KxColCalcDialog::kFactorId, QStringLiteral("2"));
        d.type(KxColCalcDialog::kConstantId, QStringLiteral("1"));
        EXPECT_EQ(d.text(KxColCalcDialog::kPreviewId), QStringLiteral("  26.00"));
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditCalcCol(), 1);
    // 12.50 * 2 + 1 is 26.00 and 3.00 * 2 + 1 is 7.00. Each result keeps the two decimals and the
    // seven places of the number it replaces.
    EXPECT_EQ(Text(), u"  26.00 x\r\n   7.00 y\r\n");
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, CalculationDialogEvaluatesAFormulaOverTheColumnsAndRecordsIt)
{
    const std::u16string before = u"001 002 xxxxx\r\n010 020 xxxxx\r\n";
    Open(before);
    // The block is the xxxxx column, which only receives the results. The numbers are read from
    // other parts of the same line.
    Block(0, 8, 1, 13);
    core->m_bRecording = 1;
    modal.onModal(KxColCalcDialog::kTemplateId, [](test::UiProbe& d) {
        d.click(KxColCalcDialog::kFormulaTaskId);
        EXPECT_TRUE(d.enabled(KxColCalcDialog::kFormulaId));
        EXPECT_FALSE(d.enabled(KxColCalcDialog::kFactorId));
        d.click(KxColCalcDialog::kNewFormatId);
        d.type(KxColCalcDialog::kFormatId, QStringLiteral("###.#"));
        // Columns in a formula count from 1 at the start of the line, not of the block, and
        // include both ends: [1-3] is 001 and [5-7] is 002. Their sum 3 is previewed in the five
        // places of ###.# as two blanks and 3.0.
        d.type(KxColCalcDialog::kFormulaId, QStringLiteral("[1-3] + [5-7]"));
        EXPECT_EQ(d.text(KxColCalcDialog::kPreviewId), QStringLiteral("  3.0"));
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditCalcCol(), 1);
    EXPECT_EQ(Text(), u"001 002   3.0\r\n010 020  30.0\r\n");
    ASSERT_EQ(recorder->recorded.size(), 1u);
    // Factor and constant are recorded with six decimals even though the formula is in use; here
    // they are 1 and 0, which leave a number as it is. The 0 before the format says that the old
    // format is not kept, and the 1 after it that lines may be extended.
    EXPECT_EQ(Line(*recorder->recorded[0]),
              QStringLiteral("EditColCalc\x7f" "1\x7f" "1.000000\x7f" "0.000000\x7f[1-3] + [5-7]\x7f" "0\x7f" "0\x7f"
                             "###.#\x7f" "1\x7f" "0\x7f" "0"));
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, CalculationDialogRefusesAnInvalidFormulaAndWritesZeroForADivisionByZero)
{
    const std::u16string before = u"5 xx\r\n";
    Open(before);
    Block(0, 2, 0, 4);
    // Answers every message box, as both confirmations below bring one up. What the boxes said is
    // checked at the end.
    modal.onAnyBox(1);
    modal.onModal(KxColCalcDialog::kTemplateId, [](test::UiProbe& d) {
        d.click(KxColCalcDialog::kFormulaTaskId);
        d.type(KxColCalcDialog::kFormulaId, QStringLiteral("[1-1] +"));
        // The formula breaks off after the plus sign, so this OK does not close the dialog, and
        // the steps below go on in the same one.
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), KxColCalcDialog::kFormulaId) << "the dialog stays with the focus on the formula";
        d.click(KxColCalcDialog::kNewFormatId);
        d.type(KxColCalcDialog::kFormatId, QStringLiteral("##"));
        d.type(KxColCalcDialog::kFormulaId, QStringLiteral("1/0"));
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditCalcCol(), 1);
    // The division by zero still writes the block: 0 right-aligned in the two places of ##, behind
    // the 5 and its blank.
    EXPECT_EQ(Text(), u"5  0\r\n");
    bool invalid = false;
    for (const auto& box : modal.boxes())
        invalid = invalid || box.text.contains(QStringLiteral("Das Zahlenergebnis ist ungültig"));
    EXPECT_TRUE(invalid) << "message 2174";
}

TEST_F(ColumnToolDialogsTest, CalculationDialogOnARecordedEventKeepsItsValuesWhenConfirmedUnchanged)
{
    KxColCalcEvent event;
    // The factor is shown as text with six decimals and read back on OK. 2.5 and -1.25 survive
    // this exactly, so the event can be compared by its whole recorded line.
    event.SetCalculation(2.5, -1.25, 0, QStringLiteral("##.###"), 2);
    event.SetScope(1, 1);
    const QString line = event.Format();
    modal.onModal(KxColCalcDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxColCalcDialog::kFactorId), QStringLiteral("2.500000"));
        EXPECT_FALSE(d.enabled(KxColCalcDialog::kTestLineId));
        d.click(IDOK);
    });
    KxColCalcDialog dialog(nullptr, &event, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.Format(), line);
}

TEST_F(ColumnToolDialogsTest, RecordedFormulaReplaysToTheSameText)
{
    const std::u16string before = u"001 002 xxxxx\r\n010 020 xxxxx\r\n";
    Open(before);
    Block(0, 8, 1, 13);
    core->m_bReplaying = 1;
    // Builds the event from its recorded fields, as a stored macro line would hold them. The
    // eighth field is extending and the ninth the rounding, as the two checks below confirm.
    std::unique_ptr<KxColCalcEvent> event = Event<KxColCalcEvent>(
        "EditColCalc", {"1", "1.000000", "0.000000", "[1-3] + [5-7] + [ZN]", "0", "0", "###.#", "1", "2", "0"});
    EXPECT_EQ(event->GetExtend(), 1);
    EXPECT_EQ(event->GetRounding(), 2);
    KxEditColumnExec exec(*core, nullptr);
    EXPECT_EQ(exec.ExecuteColCalc(*event), 1);
    // 1 + 2 + 1 is 4 for the first line and 10 + 20 + 2 is 32 for the second.
    EXPECT_EQ(Text(), u"001 002   4.0\r\n010 020  32.0\r\n") << "[ZN] counts the lines from 1";
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, SortDialogWithoutAColumnBlockSortsAllLinesLexicallyAsOneUndoStep)
{
    const std::u16string before = u"b\r\n\u00C4x\r\nAF\r\nAD\r\n";
    Open(before);
    core->m_bRecording = 1;
    modal.onModal(KxSortDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zeilen sortieren"));
        EXPECT_EQ(d.check(KxSortDialog::kLexicalId), 1);
        // Numbers, dates, times and the first non-blank need a column block to work on. Without
        // one, the lexical order remains.
        for (const int id : {KxSortDialog::kNumbersId, KxSortDialog::kDateId, KxSortDialog::kTimeId,
                             KxSortDialog::kNonBlankId})
            EXPECT_FALSE(d.enabled(id)) << id << ": no column block";
        EXPECT_FALSE(d.enabled(KxSortDialog::kMarkedOnlyId));
        EXPECT_FALSE(d.visible(KxSortDialog::kAllLinesId));
        d.click(IDOK);
    });
    EXPECT_EQ(core->Keys().OnEditSort(), 1);
    // Read as AEx, the umlaut line falls between AD and AF. By character code it would come last,
    // since 0xC4 is greater than the code of b.
    EXPECT_EQ(Text(), u"AD\r\n\u00C4x\r\nAF\r\nb\r\n") << "Ä sorts as AE";
    ASSERT_EQ(recorder->recorded.size(), 1u);
    EXPECT_EQ(Line(*recorder->recorded[0]),
              QStringLiteral("EditSort\x7f" "0\x7f" "0\x7f" "1\x7f" "1\x7f" "1\x7f" "0"));
    UndoesToBefore(before);
}

TEST_F(ColumnToolDialogsTest, SortDialogReversingDisablesTheMethodsAndWritesMinusOneIntoTheEvent)
{
    KxSortEvent event;
    // The first field is the sorting method, and 2 selects sorting by numbers. The event makes
    // that choice available without a column block.
    event.SetParams({2, 0, 1, 1, 0, 0});
    modal.onModal(KxSortDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.check(KxSortDialog::kNumbersId), 1);
        EXPECT_TRUE(d.enabled(KxSortDialog::kNumbersId));
        d.select(KxSortDialog::kOrderId, 2);
        // Relies on the ids of the methods following one another from kLexicalId to kNonBlankId.
        // Reversing only turns the lines around, so no method applies.
        for (int id = KxSortDialog::kLexicalId; id <= KxSortDialog::kNonBlankId; ++id) EXPECT_FALSE(d.enabled(id));
        d.click(IDOK);
    });
    KxSortDialog dialog(nullptr, &event, nullptr, 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Reversing has no field of its own: -1 takes the place of the method, so the earlier 2 is
    // gone. The second dialog below has to turn -1 back into the third entry of the order list.
    EXPECT_EQ(event.GetParams()[0], -1);
    modal.onModal(KxSortDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxSortDialog::kOrderId), 2);
        d.click(IDCANCEL);
    });
    KxSortDialog again(nullptr, &event, nullptr, 0);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

namespace
{
// Reduces each mark to 0 or 1, so the tests compare which lines are marked and not the value of
// the mark.
std::vector<int> MarksOf(KxEditBase& base, int64 lines)
{
    std::vector<int> marks;
    for (int64 line = 0; line < lines; ++line)
        marks.push_back(base.Marks().GetLineMark(line) ? 1 : 0);
    return marks;
}
} // namespace

TEST_F(ColumnToolDialogsTest, MarkLinesDialogMarksAroundEachFulfillingLineAndRecordsItsStep)
{
    struct Case
    {
        int offset;
        int further;
        int64 count;
        std::vector<int> marks;
    };
    const Case cases[] = {
        {0, 0, 2, {1, 0, 0, 1, 0, 0}},
        {-1, 0, 1, {0, 0, 1, 0, 0, 0}},
        {0, 2, 6, {1, 1, 1, 1, 1, 1}},
        {1, -2, 5, {1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(u"A1\r\nB2\r\nC3\r\nA4\r\nB5\r\nC6\r\n");
        // Dropped for each case, since the check below expects exactly one event and reads the
        // first.
        recorder->recorded.clear();
        core->m_bRecording = 1;
        modal.onModal(KxLinSelectDialog::kTemplateId, [&c](test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Zeilen markieren"));
            EXPECT_EQ(d.text(KxLinSelectDialog::kConditionId), QStringLiteral("[1] = 'A'"));
            EXPECT_FALSE(d.enabled(KxLinSelectDialog::kSelectedId)) << "nothing selected";
            d.type(KxLinSelectDialog::kOffsetId, QString::number(c.offset));
            d.type(KxLinSelectDialog::kFurtherId, QString::number(c.further));
            d.click(IDOK);
        });
        core->Keys().OnMarkLines();
        core->m_bRecording = 0;
        EXPECT_EQ(MarksOf(base, 6), c.marks) << c.offset << c.further;
        ASSERT_EQ(recorder->recorded.size(), 1u);
        // Offset and further are the last two fields, so each case has its own recorded line. The
        // condition is the dialog's preset, which was not changed.
        EXPECT_EQ(Line(*recorder->recorded[0]), QStringLiteral("EditLineSelect\x7f"
                                                               "0\x7f"
                                                               "1\x7f[1] = 'A'\x7f"
                                                               "0\x7f"
                                                               "0\x7f") +
                                                    QString::number(c.offset) + QChar(0x7f) +
                                                    QString::number(c.further));
        // Clears the marks set by the dialog, so those found after the replay can only come from
        // the event.
        base.Marks().ClearLineMarks();
        core->m_bReplaying = 1;
        const auto& recorded = static_cast<const KxLineSelectEvent&>(*recorder->recorded[0]);
        // Returns the number of lines marked, a line reached from two sides or outside the text
        // not adding to it.
        EXPECT_EQ(KxEditLineExec(*core, KxFeedback::Default()).ExecuteLineMark(recorded, nullptr, 0, 100), c.count);
        core->m_bReplaying = 0;
        EXPECT_EQ(MarksOf(base, 6), c.marks) << "replayed " << c.offset << c.further;
    }
}

TEST_F(ColumnToolDialogsTest, MarkLinesDialogStaysOpenForAnotherTryWhenNothingIsFound)
{
    Open(u"A1\r\nB2\r\n");
    // The box may come up once, for the first condition. The second try must find its line without
    // a message.
    modal.onBoxContaining(QStringLiteral("Es wurden keine Zeilen mit dem vorgegebenen logischen Filter gefunden."), 1);
    modal.onModal(KxLinSelectDialog::kTemplateId, [](test::UiProbe& d) {
        d.type(KxLinSelectDialog::kConditionId, QStringLiteral("[1] = 'Z'"));
        d.click(IDOK);
        EXPECT_EQ(d.text(IDOK), QStringLiteral("OK"));
        d.type(KxLinSelectDialog::kConditionId, QStringLiteral("[1] = 'B'"));
        d.click(IDOK);
    });
    core->Keys().OnMarkLines();
    EXPECT_EQ(modal.dialogs().size(), 1) << "one dialog for both tries";
    EXPECT_EQ(modal.boxes().size(), 1);
    // Only the second condition leaves a mark, on the line B2.
    EXPECT_EQ(MarksOf(base, 2), (std::vector<int>{0, 1}));
}

TEST_F(ColumnToolDialogsTest, MarkLinesOnARecordedStepOnlyWritesTheStepAndItsUnitAppliesOnReplay)
{
    KxLineSelectEvent event;
    event.SetText(2, QStringLiteral("SIN([1-2]) > 0.99"));
    // Field 3 is the angle unit and shows up as the selected entry of the unit list; the dialog
    // changes it from 2 to 1.
    event.SetInt(3, 2);
    modal.onModal(KxLinSelectDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxLinSelectDialog::kConditionId), QStringLiteral("SIN([1-2]) > 0.99"));
        EXPECT_EQ(d.comboSel(KxLinSelectDialog::kAngleId), 2);
        d.select(KxLinSelectDialog::kAngleId, 1);
        d.type(KxLinSelectDialog::kFurtherId, QStringLiteral("-1"));
        d.click(IDOK);
    });
    KxLinSelectDialog dialog(nullptr, &event, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.GetInt(3), 1);
    EXPECT_EQ(event.GetExtent(), -1);
    // Field 6 is the further count. The -1 just entered would also mark the line above the match,
    // so it is set back to 0 to leave only the fulfilling line.
    event.SetInt(6, 0);
    // sin(90) is 1 in degrees, 0.89 in radians.
    Open(u"45\r\n90\r\n");
    core->m_bReplaying = 1;
    // In degrees sin(45) is 0.71 and sin(90) is 1, so only the second line exceeds 0.99. In
    // radians neither would, as sin(45) is 0.85, so the single hit shows that the unit in the
    // event is applied.
    EXPECT_EQ(KxEditLineExec(*core, KxFeedback::Default()).ExecuteLineMark(event, nullptr, 0, 100), 1);
    core->m_bReplaying = 0;
    EXPECT_EQ(MarksOf(base, 2), (std::vector<int>{0, 1}));
}
