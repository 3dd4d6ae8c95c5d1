// The settings viewer (dialog 1320) over four settings files in a temporary folder: which sections it
// lists, which scope buttons a section enables, choosing another file's version and making that choice
// permanent on closing, the storage-place menu of a scope button, and the text search across sections.

#include "files/ui/KxIniProjDialog.h"
#include "KxAppWithWindow.h"
#include "KxSettingsFileHelpers.h"
#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "files/KxCfgSection.h"
#include "files/KxConfigData.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxtest::ReadAll;
using kxtest::WriteFile;

// Loads a store from a data, a user and a project file. Scopes are numbered 0 global, 1 regional,
// 2 user and 3 project, and the scope button's control id is 1324 plus that number. Tests queue
// scripts on the modal driver first and then call DoModal, which runs them while the dialog is
// open.
class IniProjDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // DrawData stands in two files, so there is a choice of versions; AxisOffsetDialog and
        // DatumDialog stand in one each. NotListed is there to show that the viewer leaves some
        // sections out.
        WriteFile(Data(), "[DatumDialog]\r\nA=1\r\nB=11\r\n[DrawData]\r\nX=dat\r\n[NotListed]\r\nN=1\r\n");
        WriteFile(User(), "[AxisOffsetDialog]\r\nK=user\r\n");
        WriteFile(Project(), "[DrawData]\r\nX=proj\r\n");
        // The regional file is the data file: the regional scope is not read.
        store.Load(Data(), Data(), User(), Project());
    }
    void TearDown() override
    {
        // A script still queued means that an expected dialog or box never opened, which would
        // otherwise go unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    QString Data() const { return temp.filePath("DAT/CONFIG.INI"); }
    QString User() const { return temp.filePath("USR/KxUser.INI"); }
    QString Project() const { return temp.filePath("proj/CONFIG.INI"); }

    static KxListCtrl* ListOf(kxw::test::UiProbe& d) { return dynamic_cast<KxListCtrl*>(d.ctrl(1321)); }
    static QStringList Rows(kxw::test::UiProbe& d)
    {
        QStringList rows;
        for (int row = 0; row < ListOf(d)->GetItemCount(); ++row)
            rows << ListOf(d)->GetItemText(row, 0);
        return rows;
    }
    /// The user clicks a row of the section list.
    static void SelectRow(kxw::test::UiProbe& d, int row)
    {
        KxListCtrl* list = ListOf(d);
        // Setting the selection and sending the list's click message to the dialog together stand
        // for the user's click.
        list->SetCurSel(row);
        d.window()->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                                list->GetSafeHwnd().toLParam());
    }
    /// Enabled scope buttons, as scope numbers.
    static QList<int> EnabledScopes(kxw::test::UiProbe& d)
    {
        QList<int> scopes;
        for (int scope = 0; scope < 4; ++scope) {
            // Visibility counts as well, because a scope that is not read has its button hidden.
            if (d.visible(1324 + scope) && d.enabled(1324 + scope)) scopes << scope;
        }
        return scopes;
    }
    static KxEditCtrl* EditorOf(kxw::test::UiProbe& d)
    {
        auto* dialog = dynamic_cast<KxIniProjDialog*>(d.dialog());
        return dialog ? dialog->GetEditor() : nullptr;
    }
    /// The section text shown: the editor's lines with their line ends.
    static QString Shown(kxw::test::UiProbe& d)
    {
        KxEditCtrl* editor = EditorOf(d);
        QString text;
        // The line equal to GetLineCount() is included in the loop. Without an editor the result
        // is an empty text.
        for (std::int64_t line = 0; editor && line <= editor->GetLineCount(); ++line)
            text += editor->GetLineText(line, 1);
        return text;
    }
    static int CheckedScope(kxw::test::UiProbe& d)
    {
        for (int scope = 0; scope < 4; ++scope) {
            if (d.check(1324 + scope)) return scope;
        }
        // -1 says that no scope button is checked; otherwise the lowest checked scope is returned.
        return -1;
    }
    void Search(const QString& text)
    {
        // Only queues the reply, so it must be called before the click that opens the question.
        // The text is captured by value because the lambda runs after this method has returned.
        modal.onModal(2030, [text](kxw::test::UiProbe& ask) {
            ask.type(2031, text);
            ask.click(IDOK);
        });
    }

    QTemporaryDir temp;
    // Members are built in the order of declaration, so the fake screen and the dialog units are
    // in place before the window and the dialogs are made.
    kxw::FakeScreenInfo screen;
    kxw::DialogUnits::Scoped units{6, 13};
    kxtest::AppWithWindow window;
    kxw::test::ModalDriver modal;
    KxConfigData store;
};
} // namespace

TEST_F(IniProjDialogTest, ListsProjectSectionsAndTheirFiles)
{
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(Rows(d), QStringList({"AxisOffsetDialog", "DatumDialog", "DrawData"}));
        EXPECT_EQ(d.text(1327), QStringLiteral("&CONFIG.INI <->"));
        EXPECT_EQ(d.text(1326), QStringLiteral("Kx&User.INI <->"));
        EXPECT_EQ(d.text(1324), QStringLiteral("&Global <--"));
        // The regional button is hidden because the data file was given for both scopes.
        EXPECT_FALSE(d.visible(1325));
        // A section only in the user file: only its button, chosen.
        EXPECT_EQ(EnabledScopes(d), QList<int>({2}));
        EXPECT_EQ(CheckedScope(d), 2);
        EXPECT_EQ(Shown(d), QStringLiteral("K=user\r\n"));
        SelectRow(d, 2);
        // DrawData comes from the data and the project file, so two buttons are enabled, and the
        // project's version is the one in force at first.
        EXPECT_EQ(EnabledScopes(d), QList<int>({0, 3}));
        EXPECT_EQ(CheckedScope(d), 3);
        EXPECT_EQ(Shown(d), QStringLiteral("X=proj\r\n"));
        d.pressKey(Qt::Key_Escape);
    });
    KxIniProjDialog dialog(&store);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(modal.boxes().isEmpty()); // nothing changed: no question on closing
}

TEST_F(IniProjDialogTest, ChosenVersionMadePermanentOnClosing)
{
    const struct
    {
        const char* what;
        // The three answers lead to three ways out: keep the new choice, drop it, or go back to
        // the dialog.
        std::int64_t keep;  // answer to the visibility question
        std::int64_t save;  // answer to the save question, 0: not asked
        QByteArray project; // the project file's section afterwards
        bool closed;
    } cases[] = {
        {"kept and saved", 1, 1, "X=dat", true},
        {"not kept", -2, 0, "X=proj", true},
        {"cancelled", -3, 0, "X=proj", false},
    };
    for (const auto& c : cases) {
        // The first case saves X=dat into this file, so each case writes it afresh and loads a
        // store of its own.
        WriteFile(Project(), "[DrawData]\r\nX=proj\r\n");
        KxConfigData data;
        data.SetFeedback(&KxFeedback::Default());
        data.Load(Data(), Data(), User(), Project());
        bool stillOpen = false;
        QString shown;
        modal.onModal(1320, [&](kxw::test::UiProbe& d) {
            SelectRow(d, 2);
            // Chooses the global version in place of the project's; the text shown changes at
            // once, while the project file is touched only on closing.
            d.click(1324);
            shown = Shown(d);
            d.pressKey(Qt::Key_Escape);
            // After a cancelled question the dialog stays open without the result IDCANCEL. The
            // script then has to end it itself, or DoModal would not return.
            stillOpen = d.dialog()->GetResult() != IDCANCEL;
            if (stillOpen) d.dialog()->EndDialog(IDCANCEL);
        });
        modal.onBoxContaining(QStringLiteral("Die Sichtbarkeit von Datensätzen wurde verändert"), c.keep);
        // The save question is scripted only where it is expected; a script left over would fail
        // in TearDown.
        if (c.save != 0) modal.onBoxContaining(QStringLiteral("Daten wurden geändert"), c.save);
        KxIniProjDialog dialog(&data);
        dialog.DoModal();
        EXPECT_EQ(shown, QStringLiteral("X=dat\r\n")) << c.what;
        EXPECT_EQ(stillOpen, !c.closed) << c.what;
        // Only the case that was kept and saved takes the global text into the project file; the
        // other two leave X=proj there.
        EXPECT_TRUE(ReadAll(Project()).contains(c.project)) << c.what << ": " << ReadAll(Project()).toStdString();
    }
}

TEST_F(IniProjDialogTest, ScopeButtonMenuCopiesTheVersion)
{
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        SelectRow(d, 0); // AxisOffsetDialog, user file only
        QWidget* button = d.ctrl(1326)->GetWidget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        // sendEvent delivers the right click directly, so the menu has been shown and answered by
        // the time the next line reads the buttons.
        QCoreApplication::sendEvent(button, &press);
        // The copy enables the project button beside the user's; the section list keeps its three
        // rows, as no new section name was added.
        EXPECT_EQ(EnabledScopes(d), QList<int>({2, 3}));
        EXPECT_EQ(Rows(d).size(), 3);
        d.dialog()->EndDialog(IDCANCEL);
    });
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.texts.value(0), QStringLiteral("Speicherort: Benutzer"));
        EXPECT_TRUE(menu.texts.contains(QStringLiteral("Kopieren nach Lokal")));
        // The section's own storage place is not offered as a target for the copy.
        EXPECT_FALSE(menu.texts.contains(QStringLiteral("Kopieren nach Benutzer")));
        // The value returned is the command chosen from the menu; its effect is the copy looked up
        // in scope 3 below.
        return 1003;
    });
    KxIniProjDialog dialog(&store);
    dialog.DoModal();
    // The copy is in the store itself and not only in the dialog, which has closed by now.
    const KxDataSet* copy = store.GetDataSet("AxisOffsetDialog", 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<const KxCfgSection*>(copy->GetData())->GetLineText(0), QStringLiteral("K=user"));
}

TEST_F(IniProjDialogTest, SearchFindsNextOccurrenceThenComesBack)
{
    struct Hit
    {
        int row;
        std::int64_t line1, column1, line2, column2;
    };
    QList<Hit> hits;
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        KxEditCtrl* editor = EditorOf(d);
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < 4; ++i) {
            d.click(1323);
            // The -1 values would show up in the comparison if GetSel reported no selection.
            Hit hit{ListOf(d)->GetCurSel(), -1, -1, -1, -1};
            editor->GetSel(&hit.line1, &hit.column1, &hit.line2, &hit.column2);
            hits << hit;
        }
        // The fifth click takes the reply for a text that occurs nowhere, and the selection must
        // stay on the row where it started.
        d.click(1323);
        EXPECT_EQ(ListOf(d)->GetCurSel(), 0);
        d.dialog()->EndDialog(IDCANCEL);
    });
    // Replies are used up in the order they were queued: four searches for "1", of which three
    // find something, and then the one for the missing text.
    for (int i = 0; i < 4; ++i)
        Search(QStringLiteral("1"));
    Search(QStringLiteral("nirgends"));
    modal.onBox(QStringLiteral("Text '1' wurde nicht gefunden."), 1);
    modal.onBox(QStringLiteral("Text 'nirgends' wurde nicht gefunden."), 1);
    KxIniProjDialog dialog(&store);
    dialog.DoModal();
    // DatumDialog (row 1) holds "A=1" and "B=11": the "1" at line 0 column 2, line 1 columns 2 and 3; after
    // the last one the search ends at the row before the start and brings the start row back.
    ASSERT_EQ(hits.size(), 4);
    // The end column is one past the match, so the "1" in "A=1" is selected from 2 to 3. In "B=11"
    // the second match starts at column 3, right after the first, so neither digit is skipped.
    const Hit expected[] = {{1, 0, 2, 0, 3}, {1, 1, 2, 1, 3}, {1, 1, 3, 1, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[i].row, expected[i].row) << i;
        EXPECT_EQ(hits[i].line1, expected[i].line1) << i;
        EXPECT_EQ(hits[i].column1, expected[i].column1) << i;
        EXPECT_EQ(hits[i].line2, expected[i].line2) << i;
        EXPECT_EQ(hits[i].column2, expected[i].column2) << i;
    }
    EXPECT_EQ(hits[3].row, 0);
    // One box belongs to the fourth search for "1", the other to the missing text.
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(IniProjDialogTest, SectionTextIsReadOnly)
{
    QString before, after;
    int readOnly = 0;
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        SelectRow(d, 1);
        KxEditCtrl* editor = EditorOf(d);
        ASSERT_NE(editor, nullptr);
        readOnly = int(editor->GetEditBase()->GetReadOnly());
        before = Shown(d);
        editor->setFocus();
        // With the caret at the start, Delete has a character ahead of it that it would remove if
        // the text could be edited.
        editor->GotoLineCol(0, 0);
        // A typed character, a line break and a deletion are three different ways to change the
        // text, and none may have an effect.
        for (const auto& [key, text] :
             {std::pair{int(Qt::Key_X), QStringLiteral("x")}, std::pair{int(Qt::Key_Return), QStringLiteral("\r")},
              std::pair{int(Qt::Key_Delete), QString()}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(editor, &press);
        }
        after = Shown(d);
        d.pressKey(Qt::Key_Escape);
    });
    KxIniProjDialog dialog(&store);
    dialog.DoModal();
    EXPECT_NE(readOnly, 0);
    EXPECT_EQ(before, QStringLiteral("A=1\r\nB=11\r\n"));
    EXPECT_EQ(after, before);
    // Ignored keys must not mark the data as changed, so closing asks nothing.
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(IniProjDialogTest, ShowSectionsOpensTheViewerOverTheApplicationsFiles)
{
    const QString root = temp.filePath("inst") + QLatin1Char('/');
    kxtest::InstallUnder(window.app, root);
    // Here the sections come from the application's own persistence under the new root, not from
    // the fixture's store, so only this one section is expected.
    WriteFile(root + "usr/KxUser.INI", "[AxisOffsetDialog]\r\nK=1\r\n");
    QStringList rows;
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        rows = Rows(d);
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(KxIniProjDialog::ShowSections(*window.app.GetPersist()), 1);
    EXPECT_EQ(rows, QStringList({"AxisOffsetDialog"}));

    // Cleared so that the second check can't pass on the rows collected by the first viewer.
    rows.clear();
    kxw::Wnd* parent = nullptr;
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        rows = Rows(d);
        // The parent is read while the dialog is open; opened through the application, the viewer
        // must belong to its main window.
        parent = d.dialog()->GetParent();
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(window.app.ShowPersistence(), 1) << "the programs' entry";
    EXPECT_EQ(rows, QStringList({"AxisOffsetDialog"}));
    EXPECT_EQ(parent, &window.main);
}

TEST_F(IniProjDialogTest, PersistenceEntryPointShowsTheViewer)
{
    const QString root = temp.filePath("inst") + QLatin1Char('/');
    kxtest::InstallUnder(window.app, root);
    WriteFile(root + "usr/KxUser.INI", "[AxisOffsetDialog]\r\nK=1\r\n[DrawData]\r\nX=2\r\n");
    QStringList rows;
    QString text;
    modal.onModal(1320, [&](kxw::test::UiProbe& d) {
        rows = Rows(d);
        // No row is clicked here, so the text read is that of the first section, which is chosen
        // when the viewer opens.
        text = Shown(d);
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(window.app.GetPersist()->ShowSections(), 1);
    EXPECT_EQ(rows, QStringList({"AxisOffsetDialog", "DrawData"}));
    EXPECT_EQ(text, QStringLiteral("K=1\r\n"));
}
