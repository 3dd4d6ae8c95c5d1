// Auto insert on an editor view, opened through the view's command: a typed text (enclosing quotes removed, codes
// converted only when asked to) or a file's characters (less its end-of-file characters) go into every marked line
// at its start, at its end or after its line end, bottom up and as one undo step, recorded as one step that replays
// to the same text; an empty clipboard disables its source; on a recorded step OK only writes the six values.
#include "KxEditViewHostTest.h"
#include "KxTestInstallation.h"
#include "editor/KxAutoInsertEvent.h"
#include "editor/ui/KxAutoInsertDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

using namespace kxw;

namespace
{
using AID = KxAutoInsertDialog;

class AutoInsertDialogTest : public kxtest::EditViewHostTest
{
protected:
    void Install() override { kxtest::InstallUnder(app, temp.path() + QLatin1Char('/')); }
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = temp.path() + QStringLiteral("/insert.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};
} // namespace

TEST_F(AutoInsertDialogTest, TheTextGoesIntoEveryMarkedLineAtItsPlaceAsOneRecordedUndoStep)
{
    struct Case
    {
        const char* what;
        int source;         ///< 0 typed text, 2 the file
        const char* typed;  ///< typed text or the file's bytes
        int place;
        std::u16string after;
    };
    const std::u16string before = u"a\r\nb\r\nc\r\nd\r\n";
    // Lines 1 and 3 marked.
    const Case cases[] = {
        {"quoted text at the start", 0, "\" x \"", 0, u" x a\r\nb\r\n x c\r\nd\r\n"},
        {"code at the end", 0, "<#65>", 1, u"aA\r\nb\r\ncA\r\nd\r\n"},
        {"after the line end joins the next line", 0, "-", 2, u"a\r\n-b\r\nc\r\n-d\r\n"},
        {"a file less its EOF characters", 2, "12345678\x1a\x1a", 0, u"12345678a\r\nb\r\n12345678c\r\nd\r\n"},
    };
    for (const Case& c : cases) {
        const QString path = WriteFile(c.source == 2 ? QByteArray(c.typed) : QByteArray("unused"));
        document.base.InitEdit();
        Open(before);
        document.base.Marks().SetLineMark(0, 1);
        document.base.Marks().SetLineMark(2, 1);
        view->recorded.clear();
        view->m_bRecording = 1;
        test::ModalDriver modal;
        modal.onModal(AID::kTemplateId, [&c, &path](test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Zeilen einfügen"));
            d.click(c.source == 2 ? AID::kFileSourceId : AID::kTextSourceId);
            if (c.source == 2) {
                EXPECT_FALSE(d.enabled(AID::kTextId));
                d.type(AID::kFileNameId, path);
                if (!d.check(AID::kRemoveEofId)) d.click(AID::kRemoveEofId);
            } else {
                d.type(AID::kTextId, QString::fromUtf8(c.typed));
                EXPECT_EQ(d.check(AID::kInterpretId), QString::fromUtf8(c.typed).contains(QStringLiteral("<#")))
                    << "ticked exactly for a convertible code";
            }
            d.click(AID::kPlaceFirstId + c.place);
            d.click(IDOK);
        });
        view->OnAutoInsert();
        view->m_bRecording = 0;
        EXPECT_EQ(Text(), c.after) << c.what;
        ASSERT_EQ(view->recorded.size(), 1u) << c.what;
        std::unique_ptr<KxRecordEvent> step = std::move(view->recorded[0]);
        view->recorded.clear();
        int64 column = 0;
        EXPECT_GE(document.base.UndoEdit(&column), 0) << c.what;
        EXPECT_EQ(Text(), before) << c.what;
        EXPECT_EQ(view->ExecuteAutoInsert(QString(), 0, nullptr, static_cast<KxAutoInsertEvent*>(step.get())), 1);
        EXPECT_EQ(Text(), c.after) << c.what << ": the recorded step replays to the same text";
    }
}

TEST_F(AutoInsertDialogTest, AnEmptyClipboardDisablesItsSourceAndARecordedStepOnlyReceivesTheValues)
{
    QGuiApplication::clipboard()->clear();
    Open(u"a\r\nb\r\n");
    document.base.Marks().SetLineMark(0, 1);
    int clipboardSource = 1;
    app.GetPersist()->SaveKey(1, QStringLiteral("ImExDialog"), QStringLiteral("SOURCE"), &clipboardSource);
    test::ModalDriver modal;
    modal.onModal(AID::kTemplateId, [](test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(AID::kClipboardSourceId));
        EXPECT_EQ(d.check(AID::kTextSourceId), 1) << "the stored clipboard source falls back to the text";
        EXPECT_FALSE(d.enabled(IDOK)) << "no text yet";
        d.click(IDCANCEL);
    });
    view->OnAutoInsert();
    EXPECT_EQ(modal.dialogs().size(), 1);

    KxAutoInsertEvent event;
    modal.onModal(AID::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<AID*>(d.dialog());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetHelpID(), 999u);
        d.type(AID::kTextId, QStringLiteral("P<#9>"));
        d.click(AID::kInterpretId);
        d.click(AID::kPlaceFirstId + 2);
        d.click(IDOK);
    });
    AID dialog(nullptr, &event, &frame);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(event.Format(), QStringLiteral("EditAutoInsert\x7f"
                                             "0\x7fP<#9>\x7f"
                                             "1\x7f\x7f"
                                             "1\x7f"
                                             "2"));
    EXPECT_EQ(Text(), u"a\r\nb\r\n") << "nothing runs on a recorded step";
}
