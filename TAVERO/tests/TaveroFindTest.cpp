// The editor's find settings in the program: the find bar's text taken into the one history by F3 and Return and
// offered by the find dialog, a dialog's search shown in the bar and dropping what was typed there, and finds and
// replaces made in the dialogs while recording, each one step that replays to the same text and selection.
#include "KxRecordData.h"
#include "TaveroFindBox.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "editor/KxFindData.h"
#include "editor/KxFindEvent.h"
#include "editor/KxReplEvent.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "editor/ui/KxFindDialog.h"
#include "editor/ui/KxReplaceDialog.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QLineEdit>
#include <QTest>

using taverotest::Root;
using taverotest::TestTavero;

namespace
{
const QByteArray kText = "one key\r\ntwo\r\nkey three\r\ntwo\r\n";

QString Selection(TaveroView& view)
{
    std::int64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    view.GetSel(&l1, &c1, &l2, &c2);
    return QStringLiteral("%1:%2-%3:%4").arg(l1).arg(c1).arg(l2).arg(c2);
}

QString History(TestTavero& app)
{
    QString history;
    app.GetFindData()->GetFindEntries(&history, nullptr);
    return history;
}

QString Entries(std::initializer_list<const char*> entries)
{
    QString history;
    for (const char* entry : entries) history += QString::fromUtf8(entry) + QChar(127);
    return history;
}

/// Replaces the find bar's text as the user does: select it and type.
void TypeIntoBar(TaveroFindBox& box, const QString& text)
{
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), text);
}

KxFindDialog* OpenFind(TaveroView& view, KxFeedback& feedback)
{
    KxEditFindDialogs::Toggle(view, KxEditFindDialogs::kFind, &feedback);
    return dynamic_cast<KxFindDialog*>(view.m_pFindDlg);
}
} // namespace

TEST(TaveroFindTest, TheFindBarAndTheFindDialogShareOneHistory)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), kText)}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    TaveroFindBox& box = *frame->GetFindBox();
    TaveroView& view = *app.GetActiveEditView();

    // F3 takes what was typed into the bar into the history, and searches it.
    TypeIntoBar(box, QStringLiteral("key"));
    EXPECT_EQ(app.GetFindData()->GetOptionalEntry(), QStringLiteral("key"));
    EXPECT_EQ(History(app), QString());
    ASSERT_TRUE(frame->RunCommand(tavero::kCmdFindNext));
    EXPECT_EQ(Selection(view), QStringLiteral("0:4-0:7"));
    EXPECT_EQ(History(app), Entries({"key"}));
    EXPECT_EQ(app.GetFindData()->GetOptionalEntry(), QString());
    EXPECT_TRUE(taverotest::ReadBytes(root.Usr() + QStringLiteral("KxUser.INI")).contains("TEXT=key"));

    // The find dialog offers it first; its own search goes into the same history and into the bar.
    KxRecordingFeedback feedback;
    KxFindDialog* dialog = OpenFind(view, feedback);
    ASSERT_TRUE(dialog);
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(probe.text(KxFindDialog::kTextId), QStringLiteral("key"));
    probe.type(KxFindDialog::kTextId, QStringLiteral("two"));
    probe.click(KxFindDialog::kNextId);
    EXPECT_EQ(Selection(view), QStringLiteral("1:0-1:3"));
    EXPECT_EQ(History(app), Entries({"two", "key"}));
    EXPECT_EQ(box.currentText(), QStringLiteral("two"));
    EXPECT_EQ(box.count(), 2);

    // Typed into the bar but not searched: the dialog's next search drops it, and F3 keeps to the dialog's text.
    TypeIntoBar(box, QStringLiteral("three"));
    probe.click(KxFindDialog::kNextId);
    EXPECT_EQ(Selection(view), QStringLiteral("3:0-3:3"));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Suche ab Anfang starten?"), 1);
    ASSERT_TRUE(frame->RunCommand(tavero::kCmdFindNext));
    EXPECT_EQ(Selection(view), QStringLiteral("1:0-1:3")) << "two again, from the top";
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(History(app), Entries({"two", "key"}));

    // Return in the bar: the bar's text leads the history, and the open dialog shows it.
    TypeIntoBar(box, QStringLiteral("three"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Selection(view), QStringLiteral("2:4-2:9"));
    EXPECT_EQ(History(app), Entries({"three", "two", "key"}));
    EXPECT_EQ(probe.text(KxFindDialog::kTextId), QStringLiteral("three"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    KxEditFindDialogs::Toggle(view, KxEditFindDialogs::kFind, &feedback);
}

TEST(TaveroFindTest, FindsAndReplacesMadeInTheDialogsWhileRecordingAreOneStepEachThatReplaysToTheSameText)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({root.WriteWork(QStringLiteral("a.txt"), kText),
                                  root.WriteWork(QStringLiteral("b.txt"), kText)}));
    TaveroView& recorder = *app.GetTextDoc(0)->GetFirstEditView();
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, recorder));

    KxRecordingFeedback feedback;
    KxFindDialog* find = OpenFind(recorder, feedback);
    ASSERT_TRUE(find);
    kxw::test::UiProbe findProbe(find);
    findProbe.type(KxFindDialog::kTextId, QStringLiteral("two"));
    findProbe.click(KxFindDialog::kLastId);
    KxEditFindDialogs::Toggle(recorder, KxEditFindDialogs::kFind, &feedback);

    KxEditFindDialogs::Toggle(recorder, KxEditFindDialogs::kReplace, &feedback);
    auto* replace = dynamic_cast<KxReplaceDialog*>(recorder.m_pReplaceDlg);
    ASSERT_TRUE(replace);
    kxw::test::UiProbe replaceProbe(replace);
    replaceProbe.type(KxReplaceDialog::kTextId, QStringLiteral("key"));
    replaceProbe.type(KxReplaceDialog::kReplaceTextId, QStringLiteral("KEY<#33>"));
    replaceProbe.click(KxReplaceDialog::kFirstId);
    ASSERT_TRUE(replaceProbe.enabled(KxReplaceDialog::kAllId));
    replaceProbe.click(KxReplaceDialog::kAllId);
    KxEditFindDialogs::Toggle(recorder, KxEditFindDialogs::kReplace, &feedback);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, recorder));

    const QString recorded = taverotest::TextOf(*app.GetTextDoc(0));
    EXPECT_EQ(recorded, QStringLiteral("one KEY!\r\ntwo\r\nKEY! three\r\ntwo\r\n"));
    ASSERT_EQ(macro->GetCount(), macro->GetPreambleLength() + 3) << "one step per button";
    const int first = macro->GetPreambleLength();
    EXPECT_EQ(macro->GetAt(first)->m_Type, KxFindEvent::kType);
    EXPECT_TRUE(macro->GetAt(first)->Format().startsWith(QStringLiteral("EditFind\x7ftwo\x7f" "3")));
    EXPECT_EQ(macro->GetAt(first + 1)->m_Type, KxReplEvent::kType);
    EXPECT_EQ(static_cast<KxReplEvent*>(macro->GetAt(first + 1))->GetAction(), 1);
    EXPECT_EQ(static_cast<KxReplEvent*>(macro->GetAt(first + 2))->GetAction(), 6);

    TaveroView& target = *app.GetTextDoc(1)->GetFirstEditView();
    TaveroMacroPlayer player(target);
    target.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(*macro, 1, 0, {}), 1);
    target.SetReplaying(0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), recorded);
    EXPECT_EQ(Selection(target), Selection(recorder));
    macro->SetModified(0);
}
