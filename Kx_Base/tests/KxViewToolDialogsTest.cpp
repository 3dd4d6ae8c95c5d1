// The tool dialogs of an editor view (line ends, line pairs), opened through the view's commands: each runs on the
// whole text or the selected lines (a change as one undo step), a run while a macro is recorded adds one step that
// replays to the same result, bad input is refused with its message, and on a recorded step the dialog only writes
// its values into the step.
#include "KxEditViewHostTest.h"
#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/ui/KxEditView.h"
#include "editor/ui/KxLine2Dialog.h"
#include "editor/ui/KxLineBreakDialog.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kxw;

namespace
{
using int64 = std::int64_t;

class ViewToolDialogsTest : public kxtest::EditViewHostTest
{
protected:
    void Install() override { kxtest::InstallUnder(app, temp.path() + QLatin1Char('/')); }
    void UndoesToBefore(const std::u16string& before)
    {
        int64 column = 0;
        EXPECT_GE(document.base.UndoEdit(&column), 0);
        EXPECT_EQ(Text(), before);
    }
};
} // namespace

TEST_F(ViewToolDialogsTest, EachTaskChangesTheWholeTextAsOneUndoStep)
{
    struct Case
    {
        int task;
        const char* character; ///< typed into the character input, null: the length task
        int length;
        std::u16string before;
        std::u16string after;
    };
    const std::u16string line200(200, u'x');
    const Case cases[] = {
        {1, "<#9>", 0, u"a\tb\tc\r\n", u"a\r\nb\r\nc\r\n"},
        {2, nullptr, 0, u"ab\r\ncd\r\nef", u"abcdef"},
        {3, nullptr, 80, line200 + u"\r\n",
         std::u16string(80, u'x') + u"\r\n" + std::u16string(80, u'x') + u"\r\n" + std::u16string(40, u'x') + u"\r\n"},
        {4, ";", 0, u";a;b\r\n", u";a\r\n;b\r\n"},
        {5, "\";\"", 0, u"a;b;\r\n", u"a;\r\nb;\r\n"},
        {6, nullptr, 10, u"abc defg hijk lm\r\n", u"abc defg \r\nhijk lm\r\n"},
    };
    for (const Case& c : cases) {
        document.base.InitEdit();
        Open(c.before);
        test::ModalDriver modal;
        modal.onModal(KxLineBreakDialog::kTemplateId, [&c](test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Zeilen umbrechen"));
            EXPECT_EQ(d.comboItems(KxLineBreakDialog::kTaskId).size(), 7);
            EXPECT_FALSE(d.enabled(KxLineBreakDialog::kSelectedId)) << "nothing selected";
            d.select(KxLineBreakDialog::kTaskId, c.task);
            EXPECT_EQ(d.visible(KxLineBreakDialog::kCharId), c.character != nullptr) << c.task;
            EXPECT_EQ(d.visible(KxLineBreakDialog::kLengthId), c.length > 0) << c.task;
            if (c.character) d.type(KxLineBreakDialog::kCharId, QString::fromUtf8(c.character));
            if (c.length) d.type(KxLineBreakDialog::kLengthId, QString::number(c.length));
            d.click(IDOK);
        });
        view->OnEditLineUmb();
        EXPECT_EQ(modal.dialogs().size(), 1) << c.task;
        EXPECT_EQ(Text(), c.after) << c.task;
        UndoesToBefore(c.before);
    }
}

TEST_F(ViewToolDialogsTest, JoiningBlocksAtMarkedLinesIsRecordedAsOneStepThatReplaysToTheSameText)
{
    const std::u16string before = u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
    Open(before);
    document.base.Marks().SetLineMark(0, 1);
    document.base.Marks().SetLineMark(3, 1);
    view->m_bRecording = 1;
    test::ModalDriver modal;
    modal.onModal(KxLineBreakDialog::kTemplateId, [](test::UiProbe& d) {
        d.select(KxLineBreakDialog::kTaskId, 0);
        EXPECT_EQ(d.text(KxLineBreakDialog::kLabelId), QStringLiteral("&Zeichen:"));
        d.type(KxLineBreakDialog::kCharId, QStringLiteral(";"));
        d.click(IDOK);
    });
    view->OnEditLineUmb();
    view->m_bRecording = 0;
    const std::u16string after = u"1;2;3\r\n4;5;6\r\n";
    EXPECT_EQ(Text(), after);
    ASSERT_EQ(view->recorded.size(), 1u);
    const QString line = view->recorded[0]->Format();
    EXPECT_EQ(line, QStringLiteral("EditLineBreak\x7f"
                                   "0\x7f"
                                   "59\x7f"
                                   "0\x7f"
                                   "80"));
    int task = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("LineBreakDlg"), QStringLiteral("TASK"), &task);
    EXPECT_EQ(task, 0);
    UndoesToBefore(before);
    document.base.Marks().SetLineMark(0, 1);
    document.base.Marks().SetLineMark(3, 1);
    view->SetReplaying(1);
    EXPECT_EQ(view->ExecuteLineUmb(0, 0, 0, 0, nullptr, 0.0, 100.0, 0,
                                   static_cast<const KxLineBreakEvent*>(view->recorded[0].get())),
              1);
    view->SetReplaying(0);
    EXPECT_EQ(Text(), after);
}

TEST_F(ViewToolDialogsTest, BadInputIsRefusedWithItsMessageAndTheDialogStays)
{
    const std::u16string before = u"a;b\r\n";
    Open(before);
    test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Zeichen nicht erkannt"), 1);
    modal.onBoxContaining(QStringLiteral("setzt die Markierung von Zeilen voraus"), 1);
    modal.onModal(KxLineBreakDialog::kTemplateId, [](test::UiProbe& d) {
        d.select(KxLineBreakDialog::kTaskId, 1);
        d.type(KxLineBreakDialog::kCharId, QStringLiteral("ab"));
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), KxLineBreakDialog::kCharId);
        d.select(KxLineBreakDialog::kTaskId, 0);
        d.type(KxLineBreakDialog::kCharId, QStringLiteral(";"));
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    view->OnEditLineUmb();
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(Text(), before);
}

TEST_F(ViewToolDialogsTest, TheSelectedLinesAreOfferedAndBrokenAlone)
{
    const std::u16string before = u"a;b\r\nc;d\r\ne;f\r\n";
    Open(before);
    view->SetSel(1, 0, 1, 3, 1, 1);
    test::ModalDriver modal;
    modal.onModal(KxLineBreakDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxLineBreakDialog::kSelectedId), QStringLiteral("&Markierter Bereich (Zeile 2 bis 2)"));
        EXPECT_EQ(d.check(KxLineBreakDialog::kSelectedId), 1);
        d.select(KxLineBreakDialog::kTaskId, 1);
        d.type(KxLineBreakDialog::kCharId, QStringLiteral(";"));
        d.click(IDOK);
    });
    view->OnEditLineUmb();
    EXPECT_EQ(Text(), u"a;b\r\nc\r\nd\r\ne;f\r\n");
}

TEST_F(ViewToolDialogsTest, OnARecordedStepTheDialogOnlyWritesTheStep)
{
    KxLineBreakEvent event;
    event.SetInt(0, 3);
    event.SetInt(1, 9);
    event.SetInt(2, 1);
    event.SetInt(3, 40);
    test::ModalDriver modal;
    modal.onModal(KxLineBreakDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxLineBreakDialog::kTaskId), 3);
        EXPECT_EQ(d.text(KxLineBreakDialog::kLengthId), QStringLiteral("40"));
        EXPECT_EQ(d.check(KxLineBreakDialog::kSelectedId), 1);
        EXPECT_EQ(dynamic_cast<KxDialog*>(d.dialog())->GetHelpID(), 999u);
        d.select(KxLineBreakDialog::kTaskId, 5);
        d.spin(KxLineBreakDialog::kCharSpinId, 1);
        EXPECT_EQ(d.text(KxLineBreakDialog::kCharId), QStringLiteral("<#10>"));
        d.click(KxLineBreakDialog::kWholeId);
        d.click(IDOK);
    });
    KxLineBreakDialog dialog(nullptr, &event, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.GetInt(0), 5);
    EXPECT_EQ(event.GetInt(1), 10);
    EXPECT_EQ(event.GetInt(2), 0);
    EXPECT_EQ(event.GetInt(3), 40);
}

TEST_F(ViewToolDialogsTest, CharacterInputGivesOneCodeOrNone)
{
    struct Case
    {
        const char16_t* input;
        int code;
    };
    const Case cases[] = {{u"", ' '}, {u";  ", ';'}, {u"\";\"", ';'}, {u"<#9>", 9}, {u"ab", -1}, {u"<#183>", 183}};
    for (const Case& c : cases)
        EXPECT_EQ(KxLineBreakDialog::CharacterCode(QString::fromUtf16(c.input), 1), c.code)
            << QString::fromUtf16(c.input).toStdString();
}

TEST_F(ViewToolDialogsTest, LinePairsMarkBothLinesOfEqualNumbersAndRecordOneStepThatReplaysAlike)
{
    Open(u"         1.0\r\n         2.0\r\n         2.0\r\n         5.0\r\n");
    document.base.Marks().SetLineMark(0, 1);
    view->m_bRecording = 1;
    test::ModalDriver modal;
    modal.onModal(KxLine2Dialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zeilenpaare vergleichen"));
        EXPECT_EQ(d.text(KxLine2Dialog::kFirstTermId), QStringLiteral("[1-12]"));
        EXPECT_EQ(d.comboItems(KxLine2Dialog::kRelationId).size(), 9);
        EXPECT_FALSE(d.enabled(KxLine2Dialog::kSelectedId)) << "nothing selected";
        EXPECT_TRUE(d.enabled(KxLine2Dialog::kClearId)) << "a line is marked";
        EXPECT_FALSE(d.visible(KxLine2Dialog::kThresholdId));
        EXPECT_FALSE(d.visible(KxLine2Dialog::kCaseId));
        d.click(KxLine2Dialog::kBothId);
        d.click(KxLine2Dialog::kClearId);
        d.click(IDOK);
    });
    view->OnMarkLine2();
    view->m_bRecording = 0;
    const std::vector<int> expected = {0, 1, 1, 0};
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(document.base.Marks().GetLineMark(line) ? 1 : 0, expected[size_t(line)]) << line;
    ASSERT_EQ(view->recorded.size(), 1u);
    EXPECT_EQ(view->recorded[0]->Format(), QStringLiteral("EditLine2\x7f"
                                                          "0\x7f"
                                                          "2\x7f"
                                                          "1\x7f[1-12]\x7f[1-12]\x7f"
                                                          "0\x7f"
                                                          "0\x7f"
                                                          "0.010000\x7f"
                                                          "0"));
    document.base.Marks().ClearLineMarks();
    view->SetReplaying(1);
    EXPECT_EQ(view->ExecuteLine2(0, 0, 0, QString(), QString(), 0, 0, 0.0, 0, nullptr,
                                 static_cast<const KxLine2Event*>(view->recorded[0].get())),
              1);
    view->SetReplaying(0);
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(document.base.Marks().GetLineMark(line) ? 1 : 0, expected[size_t(line)]) << line;
}

TEST_F(ViewToolDialogsTest, LinePairsOfferTheSelectedColumnAndRefuseAnInvalidExpression)
{
    Open(u"abc 1\r\nABC 2\r\nxyz 3\r\n");
    view->SetSel(0, 0, 2, 3, 2, 1);
    test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Klammern"), 1);
    modal.onModal(KxLine2Dialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxLine2Dialog::kFirstTermId), QStringLiteral("[1-3]"));
        EXPECT_EQ(d.text(KxLine2Dialog::kSecondTermId), QStringLiteral("[1-3]"));
        EXPECT_EQ(d.text(KxLine2Dialog::kSelectedId), QStringLiteral("in &Markierung (Zeile 1 - 3)"));
        EXPECT_EQ(d.check(KxLine2Dialog::kWholeId), 1) << "three lines keep the whole text";
        d.type(KxLine2Dialog::kFirstTermId, QStringLiteral("[1-3"));
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), KxLine2Dialog::kFirstTermId);
        d.type(KxLine2Dialog::kFirstTermId, QStringLiteral("[1-3]"));
        d.select(KxLine2Dialog::kRelationId, 7);
        EXPECT_TRUE(d.visible(KxLine2Dialog::kCaseId));
        EXPECT_FALSE(d.visible(KxLine2Dialog::kAngleId));
        d.click(IDOK);
    });
    view->OnMarkLine2();
    EXPECT_EQ(modal.boxes().size(), 1) << "the evaluator's message";
    EXPECT_EQ(modal.dialogs().size(), 1);
    const std::vector<int> expected = {1, 0, 0};
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(document.base.Marks().GetLineMark(line) ? 1 : 0, expected[size_t(line)]) << line;
}

TEST_F(ViewToolDialogsTest, LinePairsOnARecordedStepOnlyWriteTheStepAndKeepTheThreshold)
{
    KxLine2Event event;
    event.SetInt(5, 6);
    event.SetReal(7, 0.01);
    event.SetText(3, QStringLiteral("[1-5]"));
    event.SetText(4, QStringLiteral("[6-10]"));
    test::ModalDriver modal;
    modal.onModal(KxLine2Dialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_TRUE(d.visible(KxLine2Dialog::kThresholdId));
        EXPECT_EQ(d.text(KxLine2Dialog::kThresholdId), QStringLiteral("0.01"));
        EXPECT_EQ(dynamic_cast<KxDialog*>(d.dialog())->GetHelpID(), 999u);
        d.click(KxLine2Dialog::kNextLineId);
        d.click(IDOK);
    });
    KxLine2Dialog dialog(nullptr, &event, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.GetInt(1), 1);
    EXPECT_EQ(event.GetText(3), QStringLiteral("[1-5]"));
    EXPECT_EQ(event.GetText(4), QStringLiteral("[6-10]"));
    EXPECT_DOUBLE_EQ(event.GetReal(7), 0.01);
}
