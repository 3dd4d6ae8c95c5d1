// Arranging free text in columns: the elements of a line, the widths after each width mode, the step's line, a
// run on the whole text undone by one step, and its replay from a macro file.

#include "KxFreeFormatDialog.h"
#include "KxFreeFormatEvent.h"
#include "KxRecordData.h"
#include "TaveroFreeFormat.h"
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

namespace TaveroFreeFormatTestParts
{
/// The application on one file with the text.
struct FreeFile
{
    explicit FreeFile(const QByteArray& text) : path(root.WriteWork(QStringLiteral("a.txt"), text)), app(root)
    {
        EXPECT_TRUE(app.InitInstance({path}));
    }
    TaveroDoc& Doc() { return *app.GetTextDoc(0); }
    Root root;
    QString path;
    TestTavero app;
};

std::vector<std::int64_t> Widths(FreeFile& file, int mode, const QString& widths, std::int64_t fill)
{
    std::int64_t longest = 0;
    KxEditBase& base = file.Doc().GetBase();
    return TaveroFreeFormat::DetermineWidths(base, 0, 1, false, QStringLiteral(","), 1, mode, widths, fill, &longest);
}
} // namespace TaveroFreeFormatTestParts
using namespace TaveroFreeFormatTestParts;

TEST(TaveroFreeFormatTest, EachDelimiterGivesFourElementsOfABCAndRunsGiveThree)
{
    using E = TaveroFreeFormat::Element;
    EXPECT_EQ(TaveroFreeFormat::Elements(u"a,b,,c", QStringLiteral(","), 1),
              (std::vector<E>{{0, 1}, {2, 1}, {4, 0}, {5, 1}}));
    EXPECT_EQ(TaveroFreeFormat::Elements(u"a,b,,c", QStringLiteral(","), 0), (std::vector<E>{{0, 1}, {2, 1}, {5, 1}}));
    EXPECT_TRUE(TaveroFreeFormat::Elements(u" ;  ;", QStringLiteral("; "), 0).empty());
}

TEST(TaveroFreeFormatTest, WidthsFollowTheirMode)
{
    FreeFile file("abcdef,x\r\nab,xyz,q\r\n");
    EXPECT_EQ(Widths(file, 0, QString(), 1), (std::vector<std::int64_t>{6, 3, 1}));
    EXPECT_EQ(Widths(file, 3, QString(), 1), (std::vector<std::int64_t>{3, 3, 3}));
    EXPECT_EQ(Widths(file, -1, QStringLiteral("4, 0; 2"), 1), (std::vector<std::int64_t>{4, 3, 2}));
    EXPECT_EQ(Widths(file, -2, QStringLiteral("10, 20"), 3), (std::vector<std::int64_t>{10, 7}));
}

TEST(TaveroFreeFormatTest, ALineIsArrangedInItsColumns)
{
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(TaveroFreeFormat::ArrangeLine(u"abcdef", {3}, comma, 1, 1, QStringLiteral(" ")), u"abc");
    EXPECT_EQ(TaveroFreeFormat::ArrangeLine(u"abcdef", {3}, comma, 1, 0, QStringLiteral(" ")), u"abc");
    EXPECT_EQ(TaveroFreeFormat::ArrangeLine(u"a,bb", {3, 3, 2}, comma, 1, 0, QStringLiteral("|")), u"  a| bb")
        << "no padding after the last element";
    EXPECT_EQ(TaveroFreeFormat::ArrangeLine(u"a,bb", {3, 3}, comma, 1, 1, QStringLiteral("|")), u"a  |bb ");
    EXPECT_EQ(TaveroFreeFormat::ArrangeLine(u",,,", {3, 3}, comma, 0, 1, QStringLiteral("|")), u"");
}

TEST(TaveroFreeFormatTest, TheStepLineGivesBackItsFieldsAndAShortLineKeepsTheWidths)
{
    KxFreeFormatEvent event;
    event.SetRange(2);
    event.SetDelimiters(QStringLiteral(";"));
    event.SetFill(QStringLiteral(" | "));
    event.SetEach(1);
    event.SetWidthMode(-2);
    event.SetLeft(1);
    event.SetDelimiterType(2);
    event.SetWidths(QStringLiteral("10, 20"));
    const QChar f(127);
    const QString line = event.Format();
    EXPECT_EQ(line, QStringLiteral("EditFreeForm") + f + "2" + f + ";" + f + " | " + f + "1" + f + "-2" + f + "1" + f +
                        "2" + f + "10, 20");
    KxFreeFormatEvent back;
    ASSERT_TRUE(back.Parse(line));
    EXPECT_EQ(back.GetFill(), QStringLiteral(" | "));
    EXPECT_EQ(back.GetWidthMode(), -2);
    EXPECT_EQ(back.GetDelimiterType(), 2);
    EXPECT_EQ(back.GetWidths(), QStringLiteral("10, 20"));
    back.SetWidths(QStringLiteral("5"));
    ASSERT_TRUE(back.Parse(QStringLiteral("EditFreeForm") + f + "0" + f + "," + f + " " + f + "0" + f + "0" + f + "0"));
    EXPECT_EQ(back.GetDelimiterType(), 0);
    EXPECT_EQ(back.GetWidths(), QStringLiteral("5"));
}

TEST(TaveroFreeFormatTest, ARunArrangesTheTextAsOneUndoStepAndAMacroReplaysIt)
{
    FreeFile file("a,bbb\r\n\r\ncc,d,e\r\n");
    KxFreeFormatEvent event;
    EXPECT_EQ(event.GetDelimiters(), QStringLiteral(" ,")) << "a new step splits at blanks and commas";
    EXPECT_EQ(event.GetDelimiterType(), 0);
    event.SetEach(1);
    event.SetFill(QStringLiteral("|"));
    event.SetLeft(1);
    EXPECT_EQ(TaveroFreeFormat::ExecuteFreeFormatEvent(*file.Doc().GetFirstEditView(), event, nullptr), 1);
    EXPECT_EQ(taverotest::TextOf(file.Doc()), QStringLiteral("a |bbb\r\n\r\ncc|d  |e\r\n"));
    std::int64_t column = 0;
    file.Doc().GetBase().UndoEdit(&column);
    EXPECT_EQ(taverotest::TextOf(file.Doc()), QStringLiteral("a,bbb\r\n\r\ncc,d,e\r\n"));

    const QString macroPath = file.root.WriteWork(
        QStringLiteral("Free.CER"),
        "VER1.0\r\nEditFreeForm\x7f" "0\x7f,\x7f \x7f" "1\x7f" "2\x7f" "0\x7f" "1\x7f\r\n");
    KxRecordData macro;
    ASSERT_EQ(macro.Load(macroPath), 1);
    TaveroView& view = *file.Doc().GetFirstEditView();
    TaveroMacroPlayer player(view);
    view.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(macro, 1, 0, {}), 1);
    view.SetReplaying(0);
    EXPECT_EQ(taverotest::TextOf(file.Doc()), QStringLiteral(" a bb\r\n\r\ncc  d  e\r\n"))
        << "equal width 2, right-aligned, the longer element cut";
}

TEST(TaveroFreeFormatTest, TheWidthsAreCheckedWithTheirQuestionsAndDescendingLimitsAreRefused)
{
    FreeFile file("abcdef,x\r\nab,xyz,q\r\n");
    KxEditBase& base = file.Doc().GetBase();
    const QString comma = QStringLiteral(",");
    const struct
    {
        int mode;
        const char* widths;
        std::int64_t answer;
        bool accepted;
        const char* message;
    } cases[] = {
        {0, "", 2, true, ""},
        {3, "", -2, false, "The widest column has a width of 6. Do you want to keep the new width of 3 anyway?"},
        {8, "", 2, true, ""},
        {-1, "6, 3, 1", 2, true, ""},
        {-1, "2, 3, 1", 1, true, "The specified column widths are insufficient in 1 columns"},
        {-1, "6, 3", -2, false, "There were 3 columns detected in the text but only 2 columns"},
        {-2, "20, 10", 1, false, "The upper limit values are either invalid or do not follow an ascending order."},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(TaveroFreeFormat::CheckWidths(base, 0, 1, false, comma, 1, c.mode, QString::fromLatin1(c.widths), 1,
                                                feedback),
                  c.accepted)
            << c.mode << " " << c.widths;
        EXPECT_EQ(feedback.Messages().value(0).left(qsizetype(strlen(c.message))), QString::fromLatin1(c.message))
            << c.mode << " " << c.widths;
        EXPECT_EQ(feedback.Messages().size(), *c.message ? 1 : 0) << c.mode << " " << c.widths;
    }
}

namespace TaveroFreeFormatTestParts
{
KxFreeFormatDialog* ArrangeWindow(TaveroView& view)
{
    return dynamic_cast<KxFreeFormatDialog*>(view.m_pToolDialog);
}
} // namespace TaveroFreeFormatTestParts

TEST(TaveroFreeFormatTest, TheDetectionTakesTheFirstDelimiterInItsOrderAndTheMarkersShowTheElements)
{
    EXPECT_EQ(KxFreeFormatDialog::DetectedType(QStringLiteral("a\tb,c")), 3) << "the tab before the comma";
    EXPECT_EQ(KxFreeFormatDialog::DetectedType(QStringLiteral("a;b,c d")), 2);
    EXPECT_EQ(KxFreeFormatDialog::DetectedType(QStringLiteral("a b")), 4);
    EXPECT_EQ(KxFreeFormatDialog::DetectedType(QStringLiteral("abc")), -1);
    EXPECT_EQ(KxFreeFormatDialog::MarkerRow(u"x|yy|zzz", QStringLiteral("|"), 1), QStringLiteral("< <> <->"));
    EXPECT_EQ(KxFreeFormatDialog::MarkerRow(u"||ab", QStringLiteral("|"), 1), QStringLiteral("  <>"))
        << "empty elements show nothing";
}

TEST(TaveroFreeFormatTest, TheWindowDetectsTheDelimiterPreviewsTheColumnsAndArrangesAsOneRecordedStep)
{
    const QByteArray text = "x|y|zz\r\nlonger|b\r\n";
    FreeFile file(text);
    TaveroView& view = *file.Doc().GetFirstEditView();
    KxEditBase& base = file.Doc().GetBase();
    view.StoreEditParam(27, 0);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(tavero::RunToolCommand(view, 30080, feedback));
    KxFreeFormatDialog* dialog = ArrangeWindow(view);
    ASSERT_TRUE(dialog) << "the window stays beside the view";
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.text(KxFreeFormatDialog::kDelimiterTypeId), QStringLiteral("Vertical bar")) << "detected";
    EXPECT_EQ(d.check(KxFreeFormatDialog::kEachId), 1) << "a delimiter that is no blank counts each time";
    EXPECT_EQ(d.text(KxFreeFormatDialog::kDisplayId), QStringLiteral("< < <>\nx|y|zz"));
    EXPECT_EQ(d.text(KxFreeFormatDialog::kDeterminedId), QStringLiteral("6, 1, 2"));
    d.type(KxFreeFormatDialog::kTestLineId, QStringLiteral("2"));
    EXPECT_EQ(view.GetCurrentLine(nullptr), 1) << "the caret goes to the test line";
    EXPECT_EQ(d.text(KxFreeFormatDialog::kDisplayId), QStringLiteral("<----> <\nlonger|b"));
    d.click(KxFreeFormatDialog::kPreviewId);
    EXPECT_TRUE(base.HasTempBkColor(1) && base.HasTempBkColor(6) && base.HasTempBkColor(8) && base.HasTempBkColor(11));
    EXPECT_FALSE(base.HasTempBkColor(7)) << "the fill between the columns";
    EXPECT_FALSE(base.HasTempBkColor(12));

    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, view));
    const std::int64_t before = macro->GetCount();
    d.click(IDOK);
    EXPECT_EQ(taverotest::TextOf(file.Doc()), QStringLiteral("     x y zz\r\nlonger b\r\n"));
    std::int64_t steps = 0;
    for (std::int64_t i = before; i < macro->GetCount(); ++i)
        steps += macro->GetAt(i)->m_Type == KxFreeFormatEvent::kType ? 1 : 0;
    EXPECT_EQ(steps, 1) << "exactly one step";
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, view));
    EXPECT_EQ(view.m_pToolDialog, nullptr) << "the window closed after the run";
    EXPECT_FALSE(base.HasTempBkColor(1));
    EXPECT_EQ(view.EditParam(27), 0u);
    view.Keys().OnEditUndo();
    EXPECT_EQ(taverotest::TextOf(file.Doc()), QString::fromLatin1(text)) << "one undo step";
}

TEST(TaveroFreeFormatTest, TheWindowAsksBeforeANarrowWidthAndRefusesDescendingLimits)
{
    FreeFile file("abcdef,g\r\n");
    TaveroView& view = *file.Doc().GetFirstEditView();
    KxRecordingFeedback feedback;
    feedback.AnswerNext(2);
    ASSERT_TRUE(tavero::RunToolCommand(view, 30080, feedback));
    KxFreeFormatDialog* dialog = ArrangeWindow(view);
    ASSERT_TRUE(dialog);
    {
        kxw::test::UiProbe d(dialog);
        d.select(KxFreeFormatDialog::kWidthModeId, 1);
        EXPECT_FALSE(d.visible(KxFreeFormatDialog::kDeterminedId));
        EXPECT_EQ(d.text(KxFreeFormatDialog::kWidthLabelId), QStringLiteral("&Width"));
        d.type(KxFreeFormatDialog::kEqualId, QStringLiteral("3"));
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("The widest column has a width of 6.")));
        EXPECT_EQ(ArrangeWindow(view), dialog) << "Cancel keeps the window";
        d.select(KxFreeFormatDialog::kWidthModeId, 3);
        EXPECT_TRUE(d.visible(KxFreeFormatDialog::kFromTabsId));
        d.type(KxFreeFormatDialog::kLimitsId, QStringLiteral("20, 10"));
        d.click(IDOK);
    }
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1],
              QStringLiteral("The upper limit values are either invalid or do not follow an ascending order."));
    EXPECT_EQ(ArrangeWindow(view), dialog);
    EXPECT_EQ(taverotest::TextOf(file.Doc()), QStringLiteral("abcdef,g\r\n"));
}

TEST(TaveroFreeFormatTest, OnARecordedStepTheDialogOnlyWritesTheStep)
{
    KxFreeFormatEvent step;
    kxw::test::ModalDriver modal;
    modal.onModal(KxFreeFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(dynamic_cast<KxDialog*>(d.dialog())->GetHelpID(), 999u);
        EXPECT_FALSE(d.enabled(KxFreeFormatDialog::kPreviewId));
        EXPECT_FALSE(d.enabled(KxFreeFormatDialog::kTestLineId));
        d.select(KxFreeFormatDialog::kWidthModeId, 3);
        d.type(KxFreeFormatDialog::kLimitsId, QStringLiteral("10, 20"));
        d.click(KxFreeFormatDialog::kLeftId);
        d.click(IDOK);
    });
    EXPECT_EQ(tavero::EditToolStep(step, nullptr), 1);
    EXPECT_EQ(step.GetWidthMode(), -2);
    EXPECT_EQ(step.GetWidths(), QStringLiteral("10, 20"));
    EXPECT_EQ(step.GetLeft(), 1);
    EXPECT_EQ(step.GetDelimiters(), QStringLiteral(" ,")) << "the step's own delimiters";
}
