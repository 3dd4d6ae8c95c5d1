// The file commands on the keys of two directory panes on screen (offscreen), with the jobs carried out in the
// process: new folder, rename, cut and paste between the panes, copy with the dialog, delete into a test trash,
// and the questions of the work reaching the user through the feedback the panes were given.

#include "dirview/ui/KxDirListCommands.h"
#include "KxInstalledDialogTest.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirOptionsDialog.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/ui/KxCopyDialog.h"
#include "files/ui/KxDeleteDialog.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxMkDirDialog.h"
#include "framework/KxNKCommand.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "platform/KxModalLoop.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTemporaryHome.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QUrl>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

// Two panes, each set as the other's other pane, over real folders under root, so a command runs
// from the key press to the files on disk. Answers to dialogs and menus are registered with modal
// before the key is sent, because the command asks while the key event is still being handled.
// Several answers for the same dialog are used in the order in which they were registered.
class KxDirListCommandsPanes : public kxtest::InstalledDialogTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the folder paths below are built from its root.
        InstalledDialogTest::SetUp();
        m_left = root + QStringLiteral("left/");
        m_right = root + QStringLiteral("right/");
        // Starting state: left holds the empty folder job, a.txt and b.txt; right holds its own
        // b.txt. The two b.txt differ in content, so a clash can be provoked and the surviving
        // file recognised.
        QDir().mkpath(m_left + QStringLiteral("job"));
        QDir().mkpath(m_right);
        Write(m_left + QStringLiteral("a.txt"), "alpha");
        Write(m_left + QStringLiteral("b.txt"), "beta");
        Write(m_right + QStringLiteral("b.txt"), "right b");
        m_leftPane.SetOtherDirSpace(&m_rightPane);
        m_rightPane.SetOtherDirSpace(&m_leftPane);
        // The folders are set after the files are written, so the rows exist from the start and
        // the tests can pick them without a refresh.
        m_leftPane.SetFolder(m_left);
        m_rightPane.SetFolder(m_right);
        m_leftWidget = std::make_unique<KxDirPaneWidget>(m_leftPane);
        m_rightWidget = std::make_unique<KxDirPaneWidget>(m_rightPane);
        // No test deletes the commands objects. They go with their widget, as
        // KxDirSpaceWithoutList shows at its end.
        m_leftCommands = new KxDirListCommands(*m_leftWidget, m_leftPane, 0, m_feedback);
        new KxDirListCommands(*m_rightWidget, m_rightPane, 1, m_feedback);
        KxDirListCommands::InstallJobRunner(m_feedback);
    }
    void TearDown() override
    {
        // The sender and the clipboard belong to the process, not to the fixture. Files left on
        // the clipboard would be offered for pasting in the next test, and
        // ThePaneModelsCommandsRunTheListsHandlers expects to start with nothing to paste.
        KxNKCommand::SetSender({});
        QApplication::clipboard()->clear();
        InstalledDialogTest::TearDown();
    }

    // Replaces the content of an existing file, but does not make a missing parent folder. A
    // failed ASSERT leaves just this helper; the calling test carries on with the failure
    // recorded.
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Gives a marker instead of empty bytes for a file that can't be opened, so one comparison
    // covers both "gone" and "wrong content". The drop cases below use the marker as an expected
    // value.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Finds the row by exact name, or gives -1 if there is none. Row numbers shift when a command
    // adds or removes files, so look them up again after each command instead of keeping them.
    static int Row(KxDirSpace& pane, const QString& name)
    {
        KxDirCore& core = *pane.GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (core.GetItem(row)->FileName == name)
                return row;
        return -1;
    }
    /// Selects and focuses the named row alone, as a click does.
    static void Pick(KxDirSpace& pane, KxDirPaneWidget& widget, const QString& name)
    {
        const int row = Row(pane, name);
        ASSERT_GE(row, 0) << name.toStdString();
        // The selection is made in the core, past the view, so the widget is brought up to date
        // afterwards.
        pane.GetDirCore()->SelectItemById(row, 0);
        widget.ShowPane();
    }
    // Sends the key straight to the list, so neither focus nor a visible window is needed.
    // sendEvent returns after the event has been handled, including the dialogs it opens, which is
    // why the tests check the disk on the very next line.
    static void Key(KxDirPaneWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget.GetListView(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(widget.GetListView(), &release);
    }

    QString m_left, m_right;
    // Members are destroyed in reverse order: the widgets go first, then the panes, then the
    // feedback. The widgets and their commands are built on references to the other two, so keep
    // them declared last.
    KxRecordingFeedback m_feedback;
    KxDirSpace m_leftPane, m_rightPane;
    std::unique_ptr<KxDirPaneWidget> m_leftWidget, m_rightWidget;
    // Not owned; kept for the one test that sets an editing callback.
    KxDirListCommands* m_leftCommands = nullptr;
};

TEST_F(KxDirListCommandsPanes, F7MakesTheFolderAndSelectsIt)
{
    // The first answer names the folder that SetUp made. The command reports the clash and opens
    // the dialog again, which then takes the second answer. Without that repeat "Messung 3" would
    // never be made.
    modal.onModal(KxMkDirDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("job"));
        d.pressKey(Qt::Key_Return);
    });
    modal.onModal(KxMkDirDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("Messung 3"));
        d.pressKey(Qt::Key_Return);
    });
    Key(*m_leftWidget, Qt::Key_F7);
    EXPECT_TRUE(QFileInfo(m_left + QStringLiteral("Messung 3")).isDir());
    // Row -1 stands for the current row, so this checks that the new folder has become it.
    EXPECT_EQ(m_leftPane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("Messung 3"));
    ASSERT_EQ(m_feedback.Messages().size(), 1) << "the clash with job reached the user";
    EXPECT_EQ(m_feedback.Messages().first(), QStringLiteral("Das Unterverzeichnis job gibt es bereits."));
}

TEST_F(KxDirListCommandsPanes, F2RenamesAndAnEscapingNameIsAskedAgain)
{
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("a.txt"));
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxMiniDialog::kEditId), QStringLiteral("a.txt"));
        // From left/ this name leads to root/a.txt, outside the pane's folder. It has to be
        // refused, and the check for root/a.txt below proves that nothing was moved there before
        // the second question.
        d.type(KxMiniDialog::kEditId, QStringLiteral("../a.txt"));
        d.click(IDOK);
    });
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxMiniDialog::kEditId), QStringLiteral("../a.txt")) << "the typed name comes back";
        d.type(KxMiniDialog::kEditId, QStringLiteral("Achse 1.txt"));
        d.click(IDOK);
    });
    Key(*m_leftWidget, Qt::Key_F2);
    EXPECT_EQ(Read(m_left + QStringLiteral("Achse 1.txt")), "alpha");
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("a.txt")));
    EXPECT_EQ(m_leftPane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("Achse 1.txt"));
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().first().contains(QStringLiteral("../a.txt")));
}

TEST_F(KxDirListCommandsPanes, CutGreysTheRowAndPasteInTheOtherPaneMovesIt)
{
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("a.txt"));
    Key(*m_leftWidget, Qt::Key_X, Qt::ControlModifier);
    // The indexes are fetched after the cut. A cut row answers the foreground role with grey,
    // while an untouched row gives an invalid value and so keeps the view's normal colour.
    const QModelIndex cut = m_leftWidget->GetListView()->model()->index(Row(m_leftPane, QStringLiteral("a.txt")), 0);
    EXPECT_EQ(cut.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    const QModelIndex kept = m_leftWidget->GetListView()->model()->index(Row(m_leftPane, QStringLiteral("b.txt")), 0);
    EXPECT_FALSE(kept.data(Qt::ForegroundRole).isValid());

    // The move happens here, at the paste. The right pane has no a.txt, so there is no clash and
    // no question may be recorded.
    Key(*m_rightWidget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Read(m_right + QStringLiteral("a.txt")), "alpha");
    EXPECT_FALSE(QFileInfo::exists(m_left + QStringLiteral("a.txt")));
    EXPECT_GE(Row(m_rightPane, QStringLiteral("a.txt")), 0) << "the target pane shows the new row";
    EXPECT_EQ(Row(m_leftPane, QStringLiteral("a.txt")), -1) << "the source pane lost its row";
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxDirListCommandsPanes, APastedNameClashIsAskedAndNoKeepsTheTarget)
{
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("b.txt"));
    Key(*m_leftWidget, Qt::Key_C, Qt::ControlModifier);
    // The answer is queued before the paste, since the question comes up while the key is being
    // handled.
    m_feedback.AnswerNext(-3);
    // Shift+Insert is the second key for pasting, beside Ctrl+V in the test above. The target has
    // to keep "right b"; "beta" there would mean that the clash was overwritten.
    Key(*m_rightWidget, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Read(m_right + QStringLiteral("b.txt")), "right b");
    EXPECT_EQ(Read(m_left + QStringLiteral("b.txt")), "beta");
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().first().contains(m_right + QStringLiteral("b.txt")));
}

TEST_F(KxDirListCommandsPanes, F5CopiesWithTheDialogIntoTheOtherPane)
{
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("job"));
    // Written after the pick and without a refresh: the row for job is already there, and the copy
    // has to take the folder's content from the disk.
    Write(m_left + QStringLiteral("job/p.gsi"), "sights");
    // Return accepts the dialog as it opens. That the file arrives on the right without any typing
    // shows that the other pane's folder is the proposed target.
    modal.onModal(KxCopyDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Return); });
    Key(*m_leftWidget, Qt::Key_F5);
    EXPECT_EQ(Read(m_right + QStringLiteral("job/p.gsi")), "sights");
    EXPECT_EQ(Read(m_left + QStringLiteral("job/p.gsi")), "sights");
    EXPECT_GE(Row(m_rightPane, QStringLiteral("job")), 0);
}

TEST_F(KxDirListCommandsPanes, F8DeletesIntoTheTrashAfterTheDialog)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // qgetenv gives empty bytes both for an unset variable and for one set to nothing, so whether
    // it was set is kept separately. Otherwise restoring could leave an empty variable where there
    // was none.
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QTemporaryDir data;
    // The desktop trash lies below XDG_DATA_HOME, so this sends the deleted file into the
    // temporary folder and not into the user's real trash.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("a.txt"));
    modal.onModal(KxDeleteDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxDeleteDialog::kRecycleCheck), 1);
        d.pressKey(Qt::Key_Return);
    });
    Key(*m_leftWidget, Qt::Key_F8);
    // Restored before the checks, so that a failing one cannot leave the variable changed for
    // later tests. The temporary folder itself lives to the end of the test and can still be read.
    if (had)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(QFileInfo::exists(m_left + QStringLiteral("a.txt")));
    // The trash keeps two entries for one file: the content under files and a .trashinfo record of
    // the same name under info. Both have to be there.
    EXPECT_TRUE(QFileInfo::exists(data.path() + QStringLiteral("/Trash/info/a.txt.trashinfo")));
    EXPECT_EQ(Read(data.path() + QStringLiteral("/Trash/files/a.txt")), "alpha");
    EXPECT_EQ(Row(m_leftPane, QStringLiteral("a.txt")), -1);
}

TEST_F(KxDirListCommandsPanes, DraggedRowsDropIntoTheOtherPaneCopyingByDefaultAndMovingWithShift)
{
    QAbstractItemModel* leftModel = m_leftWidget->GetListView()->model();
    QAbstractItemModel* rightModel = m_rightWidget->GetListView()->model();
    const int a = Row(m_leftPane, QStringLiteral("a.txt"));
    const int job = Row(m_leftPane, QStringLiteral("job"));
    EXPECT_TRUE(leftModel->flags(leftModel->index(a, 0)) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(leftModel->flags(leftModel->index(a, 0)) & Qt::ItemIsDropEnabled);
    EXPECT_TRUE(leftModel->flags(leftModel->index(job, 0)) & Qt::ItemIsDropEnabled);

    // Two cells of the same row are dragged, as a view does with whole rows, yet one URL is
    // expected: the model has to fold the cells of a row together. The caller owns the returned
    // data.
    std::unique_ptr<QMimeData> data(leftModel->mimeData({leftModel->index(a, 0), leftModel->index(a, 1)}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(m_left + QStringLiteral("a.txt"))});
    // Row and column -1 with an invalid parent mean the empty area, and so the pane's own folder.
    // For the left pane that is where a.txt already lies, so the drop is refused.
    EXPECT_FALSE(leftModel->canDropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex()))
        << "not into the folder the drag came from";

    // False is expected although the copy is carried out. In Qt, true would let the view accept
    // the drop action, and after an accepted move the source view removes the dragged rows itself;
    // here the file work and the panes' own update do that.
    EXPECT_FALSE(rightModel->dropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex()));
    EXPECT_EQ(Read(m_right + QStringLiteral("a.txt")), "alpha");
    EXPECT_EQ(Read(m_left + QStringLiteral("a.txt")), "alpha") << "a copy keeps the source";
    EXPECT_GE(Row(m_rightPane, QStringLiteral("a.txt")), 0);

    std::unique_ptr<QMimeData> back(rightModel->mimeData({rightModel->index(Row(m_rightPane, "b.txt"), 0)}));
    // With the row of job as parent the drop goes into that folder instead of the pane's. Left has
    // a b.txt of its own, but job has none, so there is no clash, and "right b" tells which file
    // arrived.
    leftModel->dropMimeData(back.get(), Qt::MoveAction, -1, -1, leftModel->index(Row(m_leftPane, "job"), 0));
    EXPECT_EQ(Read(m_left + QStringLiteral("job/b.txt")), "right b");
    EXPECT_FALSE(QFileInfo::exists(m_right + QStringLiteral("b.txt"))) << "Shift moves";
}

TEST_F(KxDirListCommandsPanes, ARightButtonDropAsksWithTheDropMenuAndItsChoiceDecides)
{
    QAbstractItemModel* leftModel = m_leftWidget->GetListView()->model();
    QAbstractItemModel* rightModel = m_rightWidget->GetListView()->model();
    // dropMimeData is not told which button was used, so the pane has to remember it from the
    // drag's enter event. That is why the event goes to the viewport before each drop, with data
    // of its own that is gone before the drop.
    auto enter = [&](Qt::MouseButtons buttons) {
        std::unique_ptr<QMimeData> data(KxDirFileOps::MakeDropData({m_left + QStringLiteral("a.txt")}, 0));
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), buttons, Qt::NoModifier);
        QApplication::sendEvent(m_rightWidget->GetListView()->viewport(), &event);
    };
    auto drop = [&](const QString& name, Qt::DropAction proposed) {
        std::unique_ptr<QMimeData> data(leftModel->mimeData({leftModel->index(Row(m_leftPane, name), 0)}));
        rightModel->dropMimeData(data.get(), proposed, -1, -1, QModelIndex());
    };
    // One drop with the right button: the proposed action decides which entry is the menu's
    // default, the choice decides what happens. In the third case a move is proposed, so 2098 is
    // the default, but 2097 is chosen: a.txt is copied and both panes end up with "alpha".
    struct Case
    {
        Qt::DropAction proposed;
        int choice;
        int expectedDefault;
        const char* leftAfter;  ///< a.txt's content left behind
        const char* rightAfter; ///< a.txt's content in the right pane
        const char* what;
    };
    const Case cases[] = {
        {Qt::CopyAction, 2099, 2097, "alpha", "<missing>", "cancel drops nothing"},
        {Qt::MoveAction, 0, 2098, "alpha", "<missing>", "a dismissed menu drops nothing"},
        {Qt::MoveAction, 2097, 2098, "alpha", "alpha", "copy here although move was proposed"},
        {Qt::CopyAction, 2098, 2097, "<missing>", "alpha", "move here although copy was proposed"},
    };
    for (const Case& c : cases) {
        // Puts the starting state back. The third case leaves a copy on the right, which would
        // otherwise make the fourth one run into a name clash.
        QFile::remove(m_right + QStringLiteral("a.txt"));
        if (!QFileInfo::exists(m_left + QStringLiteral("a.txt")))
            Write(m_left + QStringLiteral("a.txt"), "alpha");
        // The drag is built from the row's index, so the pane has to list a.txt again before its
        // row is looked up.
        m_leftPane.Refresh(QString(), 0, 1);
        kxw::PopupMenuRecord shown;
        // The handler refers to variables of this pass of the loop, so its menu must be shown
        // within the same pass.
        modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
            shown = menu;
            return c.choice;
        });
        enter(Qt::RightButton);
        drop(QStringLiteral("a.txt"), c.proposed);
        // A separator appears as an empty text and as command 0, so texts and commands stay
        // parallel lists.
        EXPECT_EQ(shown.texts, (QStringList{"Hierher &kopieren", "Hierher &verschieben", "", "&Abbrechen"})) << c.what;
        EXPECT_EQ(shown.commands, (QList<int>{2097, 2098, 0, 2099})) << c.what;
        EXPECT_EQ(shown.defaultCommand, c.expectedDefault) << c.what;
        EXPECT_EQ(Read(m_left + QStringLiteral("a.txt")), QByteArray(c.leftAfter)) << c.what;
        EXPECT_EQ(Read(m_right + QStringLiteral("a.txt")), QByteArray(c.rightAfter)) << c.what;
    }

    // A new file, because the last case moved a.txt to the right. No menu answer is registered:
    // the enter event with the left button has to replace the remembered right one, and the drop
    // then copies at once.
    Write(m_left + QStringLiteral("c.txt"), "gamma");
    m_leftPane.Refresh(QString(), 0, 1);
    enter(Qt::LeftButton);
    drop(QStringLiteral("c.txt"), Qt::CopyAction);
    EXPECT_EQ(Read(m_right + QStringLiteral("c.txt")), "gamma") << "a left-button drop copies without the menu";
}

TEST_F(KxDirListCommandsPanes, OurOwnMenusOfferTheListsCommandsAndCarryTheChoiceOut)
{
    QStringList background, items;
    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        background = menu.texts;
        // Chooses the entry for a new folder, whose dialog is answered by the handler below.
        return 2057;
    });
    modal.onModal(KxMkDirDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("Plan"));
        d.pressKey(Qt::Key_Return);
    });
    // With nothing selected the menu key opens the menu of the folder. With a selected row it
    // would be the menu of the items.
    for (int row = 0; row < m_leftPane.GetDirCore()->GetItemCount(); ++row)
        m_leftPane.GetDirCore()->SetSelected(row, 0);
    Key(*m_leftWidget, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(background, (QStringList{"&Neues Verzeichnis\tF7", "Neue &Datei...\tStrg+N", "&Einfügen\tStrg+V", "",
                                       "Liste auf &Zwischenablage", "Ansicht..."}));
    EXPECT_TRUE(QFileInfo(m_left + QStringLiteral("Plan")).isDir());

    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        items = menu.texts;
        // Chooses the cut entry; the clipboard checks at the end show that the path arrived and is
        // marked as cut.
        return 2064;
    });
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("b.txt"));
    // No right press came before this event, so the menu opens at once. After a press it would
    // wait for the release, as tested further down.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(100, 100));
    QApplication::sendEvent(m_leftWidget->GetListView()->viewport(), &click);
    EXPECT_TRUE(items.contains(QStringLiteral("&Umbenennen\tF2")));
    EXPECT_TRUE(items.contains(QStringLiteral("&Löschen\tEntf")));
    EXPECT_EQ(KxDirFileOps::PathsOf(QApplication::clipboard()->mimeData()), QStringList{m_left + QStringLiteral("b.txt")});
    EXPECT_EQ(KxDirFileOps::IsCutData(QApplication::clipboard()->mimeData()), 1);
}

TEST_F(KxDirListCommandsPanes, TheBackgroundMenuOffersPasteOnlyForFilesOnTheClipboardAndItsViewEntryTheOptions)
{
    for (int row = 0; row < m_leftPane.GetDirCore()->GetItemCount(); ++row)
        m_leftPane.GetDirCore()->SetSelected(row, 0);
    const struct
    {
        const char* what;
        bool files;
        bool pasteEnabled;
    } cases[] = {{"text on the clipboard", false, false}, {"a file on the clipboard", true, true}};
    for (const auto& c : cases) {
        // Not deleted here, because QClipboard takes ownership of the data passed to setMimeData.
        auto* data = new QMimeData;
        if (c.files)
            data->setUrls({QUrl::fromLocalFile(m_right + QStringLiteral("b.txt"))});
        else
            data->setText(QStringLiteral("b.txt"));
        QApplication::clipboard()->setMimeData(data);
        kxw::PopupMenuRecord shown;
        modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
            shown = menu;
            // 0 dismisses the menu: the test looks at its entries and lets none of them run.
            return 0;
        });
        Key(*m_leftWidget, Qt::Key_F10, Qt::ShiftModifier);
        // The entry is found by its command number, and its position then serves as index into the
        // parallel list of enabled flags. The entry has to be present even when it is disabled,
        // hence the ASSERT before that use.
        const qsizetype paste = shown.commands.indexOf(2063);
        ASSERT_GE(paste, 0) << c.what;
        EXPECT_EQ(shown.enabled.value(paste), c.pasteEnabled) << c.what;
        // A second entry that does not depend on the clipboard, so it stays enabled in both cases.
        // If it were missing, value() would give false for the index -1 and the check would fail.
        EXPECT_EQ(shown.enabled.value(shown.commands.indexOf(2059)), true) << c.what;
    }

    int optionsShown = 0;
    // Here the command is looked up through the text, so the number of the view entry need not be
    // known.
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        return menu.commands.at(menu.texts.indexOf(QStringLiteral("Ansicht...")));
    });
    modal.onModal(KxDirOptionsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ++optionsShown;
        d.close();
    });
    Key(*m_leftWidget, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(optionsShown, 1);
}

TEST_F(KxDirListCommandsPanes, ATemplateOfTheBackgroundMenuMakesANewFileWhoseNameIsThenEdited)
{
    // Stands in for the home folder while the menu looks for templates, so it must live until the
    // key has been handled.
    KxTemporaryHome home;
    QDir().mkpath(home.Path() + QStringLiteral("/Templates"));
    Write(home.Path() + QStringLiteral("/Templates/Bericht.txt"), "Kopf\n");
    // Takes the template's own name, which makes the new file "Bericht (2).txt". The name box then
    // offers that name for editing.
    Write(m_left + QStringLiteral("Bericht.txt"), "schon da");
    for (int row = 0; row < m_leftPane.GetDirCore()->GetItemCount(); ++row)
        m_leftPane.GetDirCore()->SetSelected(row, 0);
    QStringList background;
    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        background = menu.texts;
        return 2300;
    });
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxMiniDialog::kEditId), QStringLiteral("Bericht (2).txt"));
        d.type(KxMiniDialog::kEditId, QStringLiteral("Bericht Nord.txt"));
        d.click(IDOK);
    });
    Key(*m_leftWidget, Qt::Key_F10, Qt::ShiftModifier);
    // The first six entries are the ones checked in
    // OurOwnMenusOfferTheListsCommandsAndCarryTheChoiceOut. A template in the home folder adds a
    // separator and the submenu after them.
    EXPECT_EQ(background.mid(6), (QStringList{"", "Neu aus &Vorlage"}));
    EXPECT_EQ(Read(m_left + QStringLiteral("Bericht Nord.txt")), "Kopf\n");
    EXPECT_EQ(Read(m_left + QStringLiteral("Bericht.txt")), "schon da");
    // The numbered name was a step on the way: after the edit the file exists under the typed
    // name, and the older Bericht.txt is untouched.
    EXPECT_FALSE(QFileInfo::exists(m_left + QStringLiteral("Bericht (2).txt")));
    EXPECT_EQ(m_leftPane.GetDirCore()->GetItemName(-1, 0), QStringLiteral("Bericht Nord.txt"));
}

TEST_F(KxDirListCommandsPanes, TheRenameBoxOpensBesideTheRowBeingRenamed)
{
    // The box is placed from the position of the row on the screen, so here, unlike in most other
    // tests, the widget needs a real size and has to be shown.
    m_leftWidget->resize(600, 400);
    m_leftWidget->show();
    QTreeView* list = m_leftWidget->GetListView();
    // In screen coordinates, because the dialog's rectangle is compared with it.
    const QRect window(list->mapToGlobal(QPoint(0, 0)), list->size());
    QList<QPoint> at;
    for (const char* name : {"job", "b.txt"}) {
        Pick(m_leftPane, *m_leftWidget, QString::fromLatin1(name));
        modal.onModal(KxMiniDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            at.append(d.window()->GetWindowRect().topLeft());
            // Escape leaves the name as it is, so the rows keep their order between the two
            // passes.
            d.pressKey(Qt::Key_Escape);
        });
        Key(*m_leftWidget, Qt::Key_F2);
    }
    ASSERT_EQ(at.size(), 2);
    // The last check needs job to be listed above b.txt; this makes sure of it.
    EXPECT_LT(Row(m_leftPane, QStringLiteral("job")), Row(m_leftPane, QStringLiteral("b.txt")));
    for (const QPoint& point : at) {
        // The box starts a quarter of the way across the list: in a list 600 pixels wide, 150
        // pixels from its left edge.
        EXPECT_EQ(point.x(), window.left() + window.width() / 4);
        EXPECT_TRUE(window.contains(point)) << point.x() << "," << point.y();
    }
    EXPECT_GT(at[1].y(), at[0].y()) << "a lower row, a lower box";
}

// A right press may be the start of a drag, so a menu asked for while the button is down is held
// back until the release. Press, request and release are sent one by one to check what is open
// after each step.
TEST_F(KxDirListCommandsPanes, TheMouseMenuOpensAtTheRightButtonsReleaseSoThatARightDragCanStart)
{
    QWidget* viewport = m_leftWidget->GetListView()->viewport();
    auto button = [&](QEvent::Type type) {
        // As in real mouse events, the buttons value describes the state after the event: the
        // right button is down at a press and no longer down at its release.
        QMouseEvent event(type, QPointF(5, 5), QPointF(100, 100), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    auto askForMenu = [&] {
        QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(100, 100));
        QApplication::sendEvent(viewport, &ask);
    };
    int shown = 0;
    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        ++shown;
        // The menu opens at the global position of the request, not at the position inside the
        // viewport, which is (5, 5).
        EXPECT_EQ(menu.screenPos, QPoint(100, 100));
        return 0;
    });
    button(QEvent::MouseButtonPress);
    askForMenu();
    EXPECT_EQ(shown, 0) << "not while the button is down";
    button(QEvent::MouseButtonRelease);
    EXPECT_EQ(shown, 1);

    button(QEvent::MouseButtonPress);
    askForMenu();
    // A drag takes the button: its release never reaches the list, and the next press forgets the menu.
    button(QEvent::MouseButtonPress);
    button(QEvent::MouseButtonRelease);
    EXPECT_EQ(shown, 1) << "the menu asked for before the drag stays closed";
}

TEST_F(KxDirListCommandsPanes, ARightPressBesideTheRowsClearsTheSelectionSoThatTheFolderMenuOpens)
{
    m_leftWidget->resize(600, 400);
    m_leftWidget->show();
    QTreeView* list = m_leftWidget->GetListView();
    const struct
    {
        const char* what;
        bool onRow;
        const char* expectedEntry;
        bool stillSelected;
    } cases[] = {{"beside the rows", false, "Ansicht...", false}, {"on the selected row", true, "&Umbenennen\tF2", true}};
    for (const auto& c : cases) {
        Pick(m_leftPane, *m_leftWidget, QStringLiteral("b.txt"));
        const int row = Row(m_leftPane, QStringLiteral("b.txt"));
        // The few rows fill just the top of a list about 400 pixels high, so (300, 380) lies on
        // empty space. The widget has to be shown and sized above for both points to be
        // meaningful.
        const QPoint at = c.onRow ? list->visualRect(list->model()->index(row, 0)).center() : QPoint(300, 380);
        QStringList texts;
        modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
            texts = menu.texts;
            return 0;
        });
        // Press, request, release, in the order of a real click. The press settles the selection,
        // and the menu opened at the release is chosen by it, so the expected entry tells which of
        // the two menus came up.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QContextMenuEvent ask(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &ask);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.expectedEntry))) << c.what;
        // A press beside the rows must clear the selection, while a press on the selected row must
        // leave it, or the item menu would have nothing to act on.
        EXPECT_EQ(m_leftPane.GetDirCore()->IsSelected(row) != 0, c.stillSelected) << c.what;
    }
}

TEST_F(KxDirListCommandsPanes, BackspaceAndCtrlPageUpGoUpSelectingNothing)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Backspace, Qt::NoModifier},
                                         std::pair{Qt::Key_PageUp, Qt::ControlModifier}}) {
        // Goes into job again for each key, since the one before has left it.
        m_leftPane.SetFolder(m_left + QStringLiteral("job"));
        m_leftWidget->ShowPane();
        Key(*m_leftWidget, key, modifiers);
        EXPECT_EQ(m_leftPane.GetFolderName(0), m_left) << key;
        // The current row is "..", not job: going up leaves the folder just left unmarked.
        EXPECT_EQ(m_leftPane.GetDirCore()->GetItemName(-1, 0), QStringLiteral(".."))
            << "the folder left is not selected";
    }
}

TEST_F(KxDirListCommandsPanes, F5AndF8CopyAndDeleteAFolderShortcutAsTheLinkItself)
{
    // A file inside the target folder, so that a copy or a deletion which followed the link would
    // leave a visible trace.
    Write(m_left + QStringLiteral("job/p.gsi"), "sights");
    ASSERT_TRUE(QFile::link(m_left + QStringLiteral("job"), m_left + QStringLiteral("to job")));
    m_leftPane.Refresh(QString(), 0, 1);
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("to job"));
    // The rest of the test means something only if the pane lists the link as a link to a folder,
    // so it stops here otherwise.
    ASSERT_EQ(m_leftPane.GetDirCore()->GetFocusData(-1)->Type, KX_ITEM_FOLDERLINK);
    modal.onModal(KxCopyDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Return); });
    Key(*m_leftWidget, Qt::Key_F5);
    const QFileInfo copied(m_right + QStringLiteral("to job"));
    EXPECT_TRUE(copied.isSymLink());
    EXPECT_EQ(copied.symLinkTarget(), m_left + QStringLiteral("job"));

    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QTemporaryDir home;
    // Two levels that do not exist yet, so the deletion has to make the data folder and the trash
    // in it first.
    const QString data = home.path() + QStringLiteral("/fresh/share"); // a data folder not made yet
    qputenv("XDG_DATA_HOME", data.toUtf8());
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("to job"));
    modal.onModal(KxDeleteDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Return); });
    Key(*m_leftWidget, Qt::Key_F8);
    if (had)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    // isSymLink looks at the link itself, whereas exists() would follow it to job, which is still
    // there.
    EXPECT_FALSE(QFileInfo(m_left + QStringLiteral("to job")).isSymLink());
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Trash/files/to job")).isSymLink()) << "the link is in the trash";
    EXPECT_EQ(Read(m_left + QStringLiteral("job/p.gsi")), "sights") << "the target keeps its content";
    EXPECT_EQ(Row(m_leftPane, QStringLiteral("to job")), -1);
}

TEST_F(KxDirListCommandsPanes, ThePaneModelsCommandsRunTheListsHandlers)
{
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("a.txt"));
    // Adds job to the selection. With 0 as second argument GetSelFiles leaves folders out and
    // counts 1; with 1 it includes them and counts 2, in the order of the rows rather than of the
    // selecting.
    m_leftPane.GetDirCore()->SetSelected(Row(m_leftPane, QStringLiteral("job")), 1);
    int count = 0;
    EXPECT_EQ(m_leftPane.GetSelFiles(&count, 0), QStringList{m_left + QStringLiteral("a.txt")});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(m_leftPane.GetSelFiles(&count, 1),
              (QStringList{m_left + QStringLiteral("job"), m_left + QStringLiteral("a.txt")}));
    EXPECT_EQ(count, 2);
    // Back to a single row, so that the copy below takes a.txt without the folder.
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("a.txt"));
    EXPECT_EQ(m_rightPane.CanPaste(), 0) << "nothing on the clipboard yet";
    EXPECT_EQ(m_leftPane.Copy(), 1);
    EXPECT_EQ(m_rightPane.CanPaste(), 1);
    EXPECT_EQ(m_rightPane.Paste(), 1);
    EXPECT_EQ(Read(m_right + QStringLiteral("a.txt")), "alpha");
    EXPECT_EQ(m_leftPane.GetListCtrl(), m_leftWidget->GetListView());

    // Left has two files, a.txt and b.txt, so two are selected; after the inversion no file is.
    m_leftPane.SelectAllFiles();
    EXPECT_EQ(m_leftPane.GetDirCore()->CountSelFileItems(1, nullptr), 2);
    m_leftPane.InvertSelection();
    EXPECT_EQ(m_leftPane.GetDirCore()->CountSelFileItems(0, nullptr), 0);
    m_leftPane.GetDirCore()->SetItemFocus(Row(m_leftPane, QStringLiteral("b.txt")), 0);
    EXPECT_EQ(m_leftPane.ToggleSelect(), 1);
    // The list including folders holds nothing but b.txt, so job was not selected by the inversion
    // either. The count pointer may be null.
    EXPECT_EQ(m_leftPane.GetSelFiles(nullptr, 1), QStringList{m_left + QStringLiteral("b.txt")});

    QStringList edited;
    // The callback's result is what EditFile returns, and the path is handed on as it was given.
    m_leftCommands->SetOwnEdit([&edited](const QString& file) {
        edited << file;
        return 1;
    });
    EXPECT_EQ(m_leftPane.EditFile(m_left + QStringLiteral("b.txt"), 0, 0), 1);
    EXPECT_EQ(edited, QStringList{m_left + QStringLiteral("b.txt")}) << "the program's own editing runs";
}

// A pane can live without a list on screen. Its list commands then give 0 or null instead of
// failing, and it answers normally again once a list is attached.
TEST(KxDirSpaceWithoutList, TheListCommandsDoNothing)
{
    QTemporaryDir dir;
    KxDirSpace pane;
    pane.SetFolder(dir.path());
    EXPECT_EQ(pane.GetDirView(), nullptr);
    // The commands share the same signature, so one loop can call them through member pointers.
    for (int (KxDirSpace::*command)() : {&KxDirSpace::Copy, &KxDirSpace::Cut, &KxDirSpace::Paste, &KxDirSpace::Delete,
                                          &KxDirSpace::Rename, &KxDirSpace::SelectAllFiles, &KxDirSpace::ToggleSelect})
        EXPECT_EQ((pane.*command)(), 0);
    EXPECT_EQ(pane.CanPaste(), 0);
    EXPECT_EQ(pane.HasFocus(), 0);
    EXPECT_EQ(pane.GetListCtrl(), nullptr);
    EXPECT_EQ(pane.EditFile(dir.path() + QStringLiteral("/x"), 0, 0), 0);
    {
        KxDirPaneWidget widget(pane);
        KxRecordingFeedback feedback;
        // The constructor attaches itself to the pane. Destroying the widget at the end of the
        // block takes the commands along and must clear the pane's pointer, or the pane would go
        // on using a destroyed list.
        auto* commands = new KxDirListCommands(widget, pane, 0, feedback);
        EXPECT_EQ(pane.GetDirView(), commands);
    }
    EXPECT_EQ(pane.GetDirView(), nullptr) << "the list detaches when it goes";
}

TEST(KxDirListOptions, ANewListTakesTheOptionsOfTheDirectoryListsAndTheFolderBoxFollows)
{
    KxTemporaryHome home;
    const QString desktop = home.Path() + QStringLiteral("/Desktop");
    ASSERT_TRUE(QDir().mkpath(desktop + QStringLiteral("/Plans")));
    QTemporaryDir dir;
    // The leading dot makes the file hidden on Unix, so it is listed only when hidden files are to
    // be shown.
    QFile hidden(dir.path() + QStringLiteral("/.hidden.txt"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    KxDirSpace pane;
    pane.SetFolder(dir.path());
    KxDirPaneWidget widget(pane);
    auto hasPlans = [&pane] {
        for (int i = 0; i < pane.GetDirBox().GetCount(); ++i)
            if (pane.GetDirBox().GetItem(i).indent == 1 && pane.GetDirBox().GetItem(i).DispName == "Plans") return true;
        return false;
    };
    // Checked before the commands exist, so that the entry found afterwards must come from
    // creating them.
    ASSERT_FALSE(hasPlans());
    KxRecordingFeedback feedback;
    new KxDirListCommands(widget, pane, 0, feedback);
    // Without saved options all four are on.
    EXPECT_TRUE(hasPlans()) << "FILLVIRT: the folders of the Desktop folder in the box";
    EXPECT_EQ(pane.GetDirCore()->GetShowKB(), 1);
    // The folder was set before the options applied, so it is read again before the rows are
    // checked.
    pane.Refresh(QString(), 0, 1);
    EXPECT_EQ(pane.GetShowAll(), 1);
    bool listed = false;
    for (const tagITEMINFO* item : pane.GetDirCore()->GetRows())
        listed |= item->FileName == QStringLiteral(".hidden.txt");
    EXPECT_TRUE(listed) << "SHOWALL: hidden files listed";
    // Filling in more entries moves positions in the box, so the selection has to follow the
    // folder. The stored name ends in a slash, though SetFolder was given none.
    EXPECT_EQ(pane.GetDirBox().GetItem(pane.GetDirBox().GetCurSel()).FullName, dir.path() + QLatin1Char('/'))
        << "the box still shows the folder";
}

// Folders are counted with everything below them. The sizes come from the texts written: alpha,
// gamma and delta have 5 bytes each, beta has 4.
TEST_F(KxDirListCommandsPanes, TheSummaryCountsWhatTheSelectedFoldersHold)
{
    Write(m_left + QStringLiteral("job/c.txt"), "gamma");
    QDir().mkpath(m_left + QStringLiteral("job/sub"));
    Write(m_left + QStringLiteral("job/sub/d.txt"), "delta");
    // Makes b.txt the one write-protected file; it shows up as 1 in the third case.
    QFile(m_left + QStringLiteral("b.txt")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser);
    m_leftPane.Refresh(QString(), 0, 1);
    // The placeholder is filled per case and the result appended to a text whose own placeholder
    // is already filled, so the two cannot be mixed up.
    const QString rest = QStringLiteral("\ndavon 0 Systemdateien und\n%1 schreibgeschützte Dateien.");
    const struct
    {
        QStringList rows;
        QString summary;
        double size;
        // First case: job and job/sub make 2 folders, c.txt and d.txt 2 files of 5 + 5 = 10 bytes;
        // the text names the single selected folder. A single file gets a short text without size.
        // Third case: 5 + 4 + 10 = 19 bytes in 4 files.
        KxDirFileOps::SelectionCounts counts;
    } cases[] = {
        {{QStringLiteral("job")},
         QStringLiteral("1 Unterverzeichnis job mit\n2 Dateien insgesamt (%1)").arg(KxFileAPI::FormatSize(10)) +
             rest.arg(0),
         10,
         {2, 2, 0, 0}},
        {{QStringLiteral("a.txt")}, QStringLiteral("0 Unterverzeichnisse\n1 Datei: a.txt"), 5, {0, 1, 0, 0}},
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("job")},
         QStringLiteral("2 Unterverzeichnisse\n4 Dateien insgesamt (%1)").arg(KxFileAPI::FormatSize(19)) + rest.arg(1),
         19,
         {2, 4, 0, 1}},
    };
    KxDirFileOps ops(m_leftPane, m_feedback);
    KxDirCore& core = *m_leftPane.GetDirCore();
    for (const auto& c : cases) {
        // Sets or clears every row, so nothing stays selected from the case before.
        for (int row = 0; row < core.GetItemCount(); ++row)
            core.SetSelected(row, c.rows.contains(core.GetItem(row)->FileName) ? 1 : 0);
        KxDirFileOps::SelectionCounts counts;
        double size = 0.0;
        EXPECT_EQ(ops.CountSelectedItems(counts, &size), c.summary) << c.rows.join(u',').toStdString();
        // Sizes are whole bytes held in a double, exact at this magnitude, so a plain comparison
        // is enough.
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(counts.folders, c.counts.folders);
        EXPECT_EQ(counts.files, c.counts.files);
        EXPECT_EQ(counts.readOnlyFiles, c.counts.readOnlyFiles);
    }
    QFile(m_left + QStringLiteral("b.txt")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(KxDirListCommandsPanes, F8OnAFolderShowsWhatItHoldsInTheDeleteDialog)
{
    Write(m_left + QStringLiteral("job/c.txt"), "gamma");
    m_leftPane.Refresh(QString(), 0, 1);
    Pick(m_leftPane, *m_leftWidget, QStringLiteral("job"));
    QString shown;
    modal.onModal(KxDeleteDialog::kTemplateId, [&shown](kxw::test::UiProbe& d) {
        // Read inside the handler, because the dialog is gone once the key has been handled.
        shown = d.text(1232);
        // Escape gives up the deletion, so job/c.txt must still exist at the end.
        d.pressKey(Qt::Key_Escape);
    });
    Key(*m_leftWidget, Qt::Key_F8);
    EXPECT_EQ(shown, QStringLiteral("1 Unterverzeichnis job mit\n1 Dateien insgesamt (%1)\ndavon 0 Systemdateien und\n0 "
                                    "schreibgeschützte Dateien.")
                         .arg(KxFileAPI::FormatSize(5)));
    EXPECT_TRUE(QFileInfo::exists(m_left + QStringLiteral("job/c.txt")));
}
