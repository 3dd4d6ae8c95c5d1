// Converting a column: the step's line, one column text converted against python3's math and datetime, the
// masks' edge cases, a run on the selected column and on its marked lines undone by one step, the replay of a
// recorded run, and the dialog live and on a recorded step.

#include "KxConvertDialog.h"
#include "KxConvertEvent.h"
#include "KxRecordData.h"
#include "TaveroConvert.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "TaveroToolCommands.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditKeys.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"

using taverotest::Root;
using taverotest::TestTavero;

namespace TaveroConvertTestParts
{
// A mask shows where the digits go: each run of # takes one group, and the signs between the runs
// appear in the result as written. With this mask, conversion 1 turns 400 into 360°00'00"000.
const QString kAngle = QStringLiteral("###°##'##\"###");

// Sets everything a conversion reads except the marked-lines switch and the remark, which stay as
// the event was constructed. The date and time patterns are set for purely numeric conversions
// too, so one helper serves all the tests.
void Fill(KxConvertEvent& event, int number, const QString& mask, const QString& decimal)
{
    event.SetConversion(number);
    event.SetFormat(mask);
    event.SetDecimal(decimal);
    event.SetDateFormat(QStringLiteral("%2d.%2m.%4Y"));
    event.SetTimeFormat(QStringLiteral("%2H:%2M"));
    event.SetDateOrder(QStringLiteral("dmy"));
    event.SetTimeOrder(QStringLiteral("HM"));
}

// Builds a new event for each call, so no setting carries over from one table row to the next. No
// view or document is involved.
QString Convert(int number, const QString& input, const QString& mask, const QString& decimal)
{
    KxConvertEvent event;
    Fill(event, number, mask, decimal);
    return TaveroConvert::ConvertValue(input, event);
}

/// A text opened in the program, with its view.
class ConvertFixture
{
public:
    // The file has to exist before InitInstance opens it. Its result is kept in a member because
    // GoogleTest's fatal assertions cannot be used in a constructor; a test asserts Ok() first.
    explicit ConvertFixture(const QByteArray& text) : m_app(m_root)
    {
        m_ok = m_app.InitInstance({m_root.WriteWork(QStringLiteral("c.txt"), text)});
    }
    bool Ok() const { return m_ok; }
    // Dereferences the first document without a check, so call it only after Ok() has returned
    // true.
    TaveroView& View() { return *m_app.GetTextDoc(0)->GetFirstEditView(); }
    QString Text() { return taverotest::TextOf(*m_app.GetTextDoc(0)); }
    const Root& Folders() const { return m_root; }

private:
    // Must stay declared before m_app: members are built in declaration order and m_app takes the
    // folders in its constructor. In destruction the order is reversed, so the folders outlive the
    // program.
    Root m_root;
    TestTavero m_app;
    bool m_ok = false;
};
} // namespace TaveroConvertTestParts
using namespace TaveroConvertTestParts;

TEST(TaveroConvertTest, TheStepLineGivesBackItsFieldsAndItsRemark)
{
    KxConvertEvent event;
    Fill(event, 9, QStringLiteral("###'##\"###"), QStringLiteral("'"));
    event.SetMarkedOnly(1);
    event.SetRemark(QStringLiteral("a|b"));
    // Character 127 separates the fields of a step's line. Masks may therefore contain quotes,
    // points and degree signs without being split.
    const QChar f(127);
    // Checks the start of the line alone, as far as the date format. The fields behind it are
    // covered by reading the line back, for example the time order.
    EXPECT_TRUE(event.Format().startsWith(QStringLiteral("EditConvert") + f + "9" + f + "1" + f + "###'##\"###" + f +
                                          "'" + f + "%2d.%2m.%4Y"));
    KxConvertEvent back;
    ASSERT_TRUE(back.Parse(event.Format()));
    EXPECT_EQ(back.GetConversion(), 9);
    EXPECT_EQ(back.GetMarkedOnly(), 1);
    EXPECT_EQ(back.GetFormat(), QStringLiteral("###'##\"###"));
    EXPECT_EQ(back.GetDecimal(), QStringLiteral("'"));
    EXPECT_EQ(back.GetTimeOrder(), QStringLiteral("HM"));
    // A "|" in a remark does not survive the round trip; it comes back as "!".
    EXPECT_EQ(back.GetRemark(), QStringLiteral("a!b"));
    EXPECT_FALSE(back.Parse(QStringLiteral("editConvert") + f + "9"));
    // A new event has conversion 0 and an empty mask, so it describes no usable conversion until
    // it is filled.
    const KxConvertEvent fresh;
    EXPECT_EQ(fresh.GetConversion(), 0);
    EXPECT_TRUE(fresh.GetFormat().isEmpty());
}

TEST(TaveroConvertTest, ColumnTextsConvertAsPythonsMathAndDatetimeGiveThem)
{
    // The rows carry no results, because the Python script computes them. Inputs are UTF-8 since
    // some contain a degree sign, and they may use another decimal character than the one passed
    // along, as "-12,5" with "." does.
    const struct
    {
        int number;
        const char* input;
        QString mask;
        QString decimal;
    } cases[] = {
        {1, "100.5", kAngle, QStringLiteral("°")},
        {1, "123.4567", kAngle, QStringLiteral("°")},
        {1, "399.99999999", kAngle, QStringLiteral("°")},
        {2, "100", QStringLiteral("###°##'###"), QStringLiteral("°")},
        {2, "57.1234", QStringLiteral("###°##'###"), QStringLiteral("°")},
        {3, "100", QStringLiteral("##.#######"), QStringLiteral(".")},
        {3, "-12,5", QStringLiteral("###.#######"), QStringLiteral(".")},
        {4, "50", QStringLiteral("##.#######"), QStringLiteral(".")},
        {5, "90°27'00\"000", QStringLiteral("###.#######"), QStringLiteral("°")},
        {5, "12°34'56\"789", QStringLiteral("##.#######"), QStringLiteral("°")},
        {6, "90°30'000", QStringLiteral("###.#######"), QStringLiteral("°")},
        {7, "45", QStringLiteral("##.#######"), QStringLiteral(".")},
        {8, "0.5", QStringLiteral("###.#######"), QStringLiteral(".")},
        {9, "1.6764", QStringLiteral("###'##\"###"), QStringLiteral("'")},
        {9, "10", QStringLiteral("###'##\"###"), QStringLiteral("'")},
        {10, "1", QStringLiteral("###'###"), QStringLiteral("'")},
        {11, "5.06", QStringLiteral("##.#######"), QStringLiteral(".")},
        {11, "5'06", QStringLiteral("##.#######"), QStringLiteral("'")},
        {12, "3.5", QStringLiteral("##.#######"), QStringLiteral(".")},
        {13, "-40", QStringLiteral("###.#######"), QStringLiteral(".")},
        {13, "37.5", QStringLiteral("###.#######"), QStringLiteral(".")},
        {14, "212", QStringLiteral("###.#######"), QStringLiteral(".")},
        {14, "0", QStringLiteral("###.#######"), QStringLiteral(".")},
        {18, "15.03.2024", QStringLiteral("######.####"), QStringLiteral(".")},
        {19, "15.03.2024 18:30", QStringLiteral("######.####"), QStringLiteral(".")},
    };
    QStringList arguments;
    // A row becomes "number|input|mask|decimal", for instance "3|100|##.#######|.". No field may
    // contain "|", or the row could no longer be split clearly. The three texts are inserted by
    // one arg() call, so a percent sign in one of them would not be taken for a placeholder.
    for (const auto& c : cases)
        arguments.append(
            QStringLiteral("%1|%2|%3|%4").arg(c.number).arg(QString::fromUtf8(c.input), c.mask, c.decimal));
    QString missing, error;
    // The script runs once for the whole table and returns its results in the order of the
    // arguments, which is how they are matched to the rows below.
    const QStringList expected =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("convert_column.py")), arguments, missing, error);
    ASSERT_TRUE(missing.isEmpty() && error.isEmpty()) << missing.toStdString() << error.toStdString();
    // Guards the indexing in the loop: with fewer results than rows, expected[i] would read past
    // the end of the list.
    ASSERT_EQ(expected.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(Convert(c.number, QString::fromUtf8(c.input), c.mask, c.decimal), expected[qsizetype(i)])
            << "conversion " << c.number << " of " << c.input;
    }
}

// Rounding carries through all groups. 66.66666665 times 0.9 is 59°59'59.999946", which rounds to
// 60°00'00"000 and not to 59°59'60"000. A value that reaches the full circle by rounding becomes
// 0°, while an exact 400 stays 360°.
TEST(TaveroConvertTest, TheMasksCarryAndPlaceAsTheyAreWritten)
{
    const struct
    {
        int number;
        const char* input;
        QString mask;
        QString decimal;
        // Written out by hand, padding included. "<" fills up on the right and ">" on the left:
        // 15.03.2024 has 10 characters, so 13 signs leave three blanks. The fraction of a day
        // number is the time, so .75 gives 18:00 and 06:00 gives 0.2500. Text that is no number,
        // such as "abc", counts as 0.
        QString output;
    } cases[] = {
        {1, "400", kAngle, QStringLiteral("°"), QStringLiteral("360°00'00\"000")},
        {1, "399.9999999999", kAngle, QStringLiteral("°"), QStringLiteral("  0°00'00\"000")},
        {1, "66.66666665", kAngle, QStringLiteral("°"), QStringLiteral(" 60°00'00\"000")},
        {3, "100", QStringLiteral("##,#######"), QStringLiteral(","), QStringLiteral("90,0000000")},
        {3, "100", QStringLiteral("##.#######"), QStringLiteral(","), QStringLiteral("90.0000000")},
        {3, "100", QStringLiteral("W=##.##"), QStringLiteral("."), QStringLiteral("W=90.00")},
        {3, "abc", QStringLiteral("##.##"), QStringLiteral("."), QStringLiteral(" 0.00")},
        {15, "27103.75", QStringLiteral("<<<<<<<<<<<<<"), QStringLiteral("."), QStringLiteral("15.03.2024   ")},
        {15, "27103.75", QStringLiteral(">>>>>>>>>>>>>"), QStringLiteral("."), QStringLiteral("   15.03.2024")},
        {16, "27103.75", QStringLiteral("D:<<<<<<<<<<<<<<<<"), QStringLiteral("."),
         QStringLiteral("D:15.03.2024 18:00")},
        {17, "27103.75", QStringLiteral("<<<<<"), QStringLiteral("."), QStringLiteral("18:00")},
        {20, "06:00", QStringLiteral("#.####"), QStringLiteral("."), QStringLiteral("0.2500")},
        {0, "12", QStringLiteral("##.#"), QStringLiteral("."), QStringLiteral(" 0.0")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.number, QString::fromUtf8(c.input), c.mask, c.decimal), c.output)
            << "conversion " << c.number << " of " << c.input << " into " << c.mask.toStdString();
}

TEST(TaveroConvertTest, ARunConvertsTheSelectedColumnOrItsMarkedLinesAsOneUndoStep)
{
    const QByteArray text = "P1   100.0000 x\r\nP2   200.0000 y\r\nP3\r\n";
    // Each pass opens its own document, so neither the line mark nor the undo history of the first
    // pass reaches the second.
    for (const int markedOnly : {0, 1}) {
        ConvertFixture doc(text);
        ASSERT_TRUE(doc.Ok());
        TaveroView& view = doc.View();
        if (markedOnly) view.GetBase()->Marks().SetLineMark(1, 1);
        // Columns 5 to 13 on all three lines hold the eight characters of "100.0000". The mask has
        // seven, so converted lines lose one character. P3 ends before the column: it is padded up
        // to it and its empty cell converts as 0.
        view.SetSel(0, 5, 2, 13, 2, 0);
        KxConvertEvent event;
        Fill(event, 3, QStringLiteral("###.###"), QStringLiteral("."));
        event.SetMarkedOnly(markedOnly);
        EXPECT_EQ(TaveroConvert::ExecuteConvertEvent(view, event, nullptr, 1), 1);
        EXPECT_EQ(doc.Text(), markedOnly ? QStringLiteral("P1   100.0000 x\r\nP2   180.000 y\r\nP3\r\n")
                                         : QStringLiteral("P1    90.000 x\r\nP2   180.000 y\r\nP3     0.000\r\n"))
            << "marked only " << markedOnly;
        // A single undo has to restore every converted line and also remove the padding added to
        // P3.
        view.Keys().OnEditUndo();
        EXPECT_EQ(doc.Text(), QString::fromLatin1(text)) << "one undo step, marked only " << markedOnly;
    }
}

TEST(TaveroConvertTest, AReadOnlyTextOrAMissingColumnChangesNothing)
{
    ConvertFixture doc("100\r\n");
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    KxConvertEvent event;
    Fill(event, 3, QStringLiteral("###.#"), QStringLiteral("."));
    // With no column selected, a run during replay still reports 1, whereas the read-only text
    // below reports 0. The text is compared once, after both runs.
    view.SetReplaying(1);
    EXPECT_EQ(TaveroConvert::ExecuteConvertEvent(view, event, nullptr, 1), 1) << "no column selected";
    view.SetReplaying(0);
    // Selects the whole "100", so that the read-only state is the one thing left to stop the
    // second run.
    view.SetSel(0, 0, 0, 3, 2, 0);
    view.GetBase()->SetReadOnly(1);
    EXPECT_EQ(TaveroConvert::ExecuteConvertEvent(view, event, nullptr, 1), 0);
    EXPECT_EQ(doc.Text(), QStringLiteral("100\r\n"));
}

TEST(TaveroConvertTest, TheDialogConvertsLiveRecordsOneStepThatReplaysToTheSameText)
{
    const QByteArray text = "A 100.0000\r\nB 300.0000\r\n";
    ConvertFixture doc(text);
    ASSERT_TRUE(doc.Ok());
    TaveroView& view = doc.View();
    EXPECT_FALSE(view.IsCommandEnabled(30079)) << "no column selection";
    KxRecordingFeedback feedback;
    // Runs the command although it is disabled. It still returns true, and the user learns the
    // reason from the one note in the feedback.
    ASSERT_TRUE(tavero::RunToolCommand(view, 30079, feedback));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("requires a selected column")));

    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, view));
    view.SetSel(0, 2, 1, 10, 2, 0);
    EXPECT_TRUE(view.IsCommandEnabled(30079));
    // The macro is shared and may already hold steps, so the new ones are counted from here.
    const std::int64_t before = macro->GetCount();
    kxw::test::ModalDriver modal;
    modal.onModal(KxConvertDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // The list counts from 0 and the conversions from 1, so entry 2 is conversion 3. Choosing
        // it also fills in a mask of 10 characters; the selected column has 8, hence the hint
        // about 2 more.
        d.select(KxConvertDialog::kConversionId, 2);
        EXPECT_EQ(d.text(KxConvertDialog::kFormatId), QStringLiteral("##.#######"));
        EXPECT_EQ(d.text(KxConvertDialog::kHintId), QStringLiteral("Converted lines become longer (2 characters)"));
        EXPECT_EQ(d.text(KxConvertDialog::kResultId), QStringLiteral("90.0000000"));
        EXPECT_EQ(d.text(KxConvertDialog::kDecimalLabelId), QStringLiteral("&Decimal point (write)"));
        EXPECT_FALSE(d.enabled(KxConvertDialog::kMarkedOnlyId)) << "no marked lines";
        d.type(KxConvertDialog::kFormatId, QStringLiteral("###.##"));
        EXPECT_EQ(d.text(KxConvertDialog::kHintId), QStringLiteral("Converted lines become shorter (2 characters)"));
        // Test lines count from 1, so 2 is the line with 300.0000, and 300 times 0.9 gives 270.00.
        d.type(KxConvertDialog::kTestLineId, QStringLiteral("2"));
        EXPECT_EQ(d.text(KxConvertDialog::kResultId), QStringLiteral("270.00"));
        d.click(IDOK);
    });
    ASSERT_TRUE(view.RunCommand(30079));
    const QString converted = QStringLiteral("A  90.00\r\nB 270.00\r\n");
    EXPECT_EQ(doc.Text(), converted);
    int conversions = 0;
    for (std::int64_t i = before; i < macro->GetCount(); ++i)
        conversions += macro->GetAt(i)->m_Type == KxConvertEvent::kType ? 1 : 0;
    EXPECT_EQ(conversions, 1) << "exactly one step";
    // The conversion must also be the last step recorded; the cast gives null for a step of
    // another type.
    auto* step = dynamic_cast<KxConvertEvent*>(macro->GetAt(macro->GetCount() - 1));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetConversion(), 3);
    EXPECT_EQ(step->GetFormat(), QStringLiteral("###.##"));

    // The text is taken while recording still runs, because step points into the macro.
    const QString line = step->Format();
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, view));

    view.Keys().OnEditUndo();
    ASSERT_EQ(doc.Text(), QString::fromLatin1(text));
    // A macro file is a version line followed by one line for each step.
    const QString path =
        doc.Folders().WriteWork(QStringLiteral("Convert.CER"), "VER1.0\r\n" + line.toUtf8() + "\r\n");
    KxRecordData replayed;
    ASSERT_EQ(replayed.Load(path), 1);
    // The fields set for a step name no lines or columns, so the replay works on the view's
    // current selection, which has to be the same column again.
    view.SetSel(0, 2, 1, 10, 2, 0);
    TaveroMacroPlayer player(view);
    view.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(replayed, 1, 0, {}), 1);
    view.SetReplaying(0);
    EXPECT_EQ(doc.Text(), converted) << "the replay gives the same text";
}

TEST(TaveroConvertTest, OnARecordedStepTheDialogOnlyWritesTheStep)
{
    ConvertFixture doc("100\r\n");
    ASSERT_TRUE(doc.Ok());
    KxConvertEvent step;
    Fill(step, 9, QStringLiteral("###'##\"#"), QStringLiteral("'"));
    kxw::test::ModalDriver modal;
    // Stays 0 if the dialog never opens, so the comparison with 999 below fails in that case as
    // well.
    unsigned helpId = 0;
    modal.onModal(KxConvertDialog::kTemplateId, [&helpId](kxw::test::UiProbe& d) {
        helpId = dynamic_cast<KxDialog*>(d.dialog())->GetHelpID();
        EXPECT_EQ(d.text(KxConvertDialog::kFormatId), QStringLiteral("###'##\"#")) << "the step's mask";
        // No text stands behind a recorded step, so there is no line to try out. The marked-lines
        // switch is available here, unlike in the live dialog without marks.
        EXPECT_FALSE(d.enabled(KxConvertDialog::kTestLineId));
        EXPECT_TRUE(d.enabled(KxConvertDialog::kMarkedOnlyId));
        // Entry 10 is conversion 11. Selecting it replaces the step's own mask with the one
        // proposed for that conversion, which the step then holds after OK.
        d.select(KxConvertDialog::kConversionId, 10);
        d.click(KxConvertDialog::kMarkedOnlyId);
        d.click(IDOK);
    });
    EXPECT_EQ(step.ShowDialog(), 1);
    EXPECT_EQ(helpId, 999u);
    EXPECT_EQ(step.GetConversion(), 11);
    EXPECT_EQ(step.GetFormat(), QStringLiteral("##.#######"));
    EXPECT_EQ(step.GetMarkedOnly(), 1);
    EXPECT_EQ(step.GetDateOrder(), QStringLiteral("dmy")) << "the step's date order stays";
    EXPECT_EQ(doc.Text(), QStringLiteral("100\r\n"));
}
