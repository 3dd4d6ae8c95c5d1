// The main frame: the task bar records running tasks and their history (also when the project database reports
// them), a locked bar ignores them, and without a task bar nothing happens; the hand-over of a path from another
// instance is read within its block and opened through the document manager; closing asks once about two or more
// changed projects.

#include "project/ui/KxOverFrame.h"

#include "KxProjectWindowTestSupport.h"
#include "data/KxOverFrameLink.h"
#include "framework/KxDocManager.h"
#include "framework/KxMultiDocTemplate.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxMessages.h"
#include "project/ui/KxTaskBar.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxprojecttest::ProjectWindows;

/// A template that records the files it is asked to open.
class RecordingTemplate : public KxMultiDocTemplate
{
public:
    // The list belongs to the test and the template keeps only its address, so the test can still
    // read it after the template has moved into the document manager.
    explicit RecordingTemplate(QStringList* opened)
        : KxMultiDocTemplate(10010, QStringLiteral("ORTELA\nProjekt\nProjekt\nKX Projekt Datei (*.KX)\n.KX\n\n")),
          m_opened(opened)
    {}
    int OpenDocumentFile(const QString& path) override
    {
        // The path is noted before the base class opens it, so the list shows the request whatever
        // the opening returns.
        m_opened->append(path);
        return KxMultiDocTemplate::OpenDocumentFile(path);
    }

private:
    QStringList* m_opened;
};

// Lays the text out as raw 16-bit units in the machine's byte order. size() counts units, not
// bytes, hence the factor 2: "ab" gives 4 bytes, or 6 with its zero.
QByteArray Utf16Block(const QString& text, bool terminated)
{
    QByteArray block(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    if (terminated) block.append(2, '\0');
    return block;
}
} // namespace

TEST(KxOverFrameTest, TaskBarRecordsRunningTasksAndTheirHistory)
{
    ProjectWindows windows;
    KxOverFrame& frame = windows.frame;
    const KxTaskBar& bar = *frame.GetTaskBar();
    ASSERT_EQ(KxOverFrameLink::Get(), &frame) << "the project database reaches the frame";

    // The call goes through the link, not the frame, to show that tasks reported by the project
    // database reach the same bar.
    KxOverFrameLink::Get()->StartTask(34311);
    EXPECT_EQ(bar.GetRunningTask(), 34311u);
    EXPECT_EQ(bar.GetCurrentCmd(), 34311u);
    EXPECT_FALSE(bar.GetWidget()->isEnabled()) << "the list is disabled while a task runs";
    KxOverFrameLink::Get()->CloseTask(34311);
    EXPECT_EQ(bar.GetRunningTask(), 0u);
    EXPECT_TRUE(bar.GetWidget()->isEnabled());

    // The start under the lock must leave no running task; the same command is started again after
    // unlocking and then counts.
    frame.LockTaskBar(1);
    frame.StartTask(34328);
    EXPECT_EQ(bar.GetRunningTask(), 0u) << "a locked bar records nothing";
    frame.LockTaskBar(0);

    frame.StartTask(34328);
    frame.CloseTask(34328);
    frame.StartTask(34323);
    // 34323 is deliberately left open here, so that the switch itself has a task to close.
    frame.SwitchTaskBar(1);
    EXPECT_EQ(bar.GetRunningTask(), 0u) << "switching closes the running task";
    EXPECT_TRUE(bar.GetHistory().empty()) << "the drawing list has its own history";
    frame.SwitchTaskBar(0);
    // The first list comes back complete and in starting order, including 34323, which was ended
    // by the switch and not by CloseTask.
    EXPECT_EQ(bar.GetHistory(), (std::vector<unsigned>{34311, 34328, 34323}));
    EXPECT_EQ(bar.GetCurrentCmd(), 34323u);

    // Three entries have the positions 0 to 2. Two steps back lead from 2 to 0, and the third must
    // stay at 0 instead of running below the start.
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxTaskBar::kBack), 0);
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxTaskBar::kBack), 0);
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxTaskBar::kBack), 0);
    EXPECT_EQ(bar.GetHistoryPos(), 0);
    EXPECT_EQ(bar.GetCurrentCmd(), 34311u);
    for (int i = 0; i < 3; ++i)
        frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxTaskBar::kForward), 0);
    EXPECT_EQ(bar.GetHistoryPos(), 2) << "forward at the end changes nothing";
    EXPECT_EQ(bar.GetCurrentCmd(), 34323u);
}

TEST(KxOverFrameTest, WithoutTaskBarTheTaskOperationsDoNothing)
{
    KxCoreApp app;
    // The frame is created directly, without the ProjectWindows helper, and has no task bar. Each
    // call below therefore has to cope with a null bar.
    KxOverFrame frame;
    ASSERT_TRUE(frame.CreateFrame());
    frame.StartTask(34311);
    frame.SwitchTaskBar(1);
    frame.ExecuteTask();
    frame.CloseTask(34311);
    EXPECT_EQ(frame.GetTaskBar(), nullptr);
    EXPECT_TRUE(frame.GetIdleMessage().isEmpty());
}

TEST(KxOverFrameTest, HandOverTextEndsAtItsZeroOrAtTheBlock)
{
    struct Case
    {
        QByteArray block;
        QString text;
    };
    // Five bytes: two whole characters and one spare byte, so the length is not a multiple of the
    // character size.
    QByteArray odd = Utf16Block(QStringLiteral("ab"), false);
    odd.append('x');
    // The third row puts a second text behind the first zero, and the result must stop at that
    // zero. An empty block gives an empty text.
    const Case cases[] = {
        {Utf16Block(QStringLiteral("/daten/Straße.KX"), true), QStringLiteral("/daten/Straße.KX")},
        {Utf16Block(QStringLiteral("a.KX"), false), QStringLiteral("a.KX")}, // no zero: read up to the end only
        {Utf16Block(QStringLiteral("a.KX"), true) + Utf16Block(QStringLiteral("rest"), true), QStringLiteral("a.KX")},
        {odd, QStringLiteral("ab")}, // a half character at the end is left out
        {QByteArray(), QString()},
    };
    // The block is printed as hex because its zero bytes would make a plain text message
    // unreadable.
    for (const Case& c : cases)
        EXPECT_EQ(KxOverFrame::CopyDataText(c.block), c.text) << c.block.toHex().toStdString();
}

TEST(KxOverFrameTest, HandedOverPathRestoresTheFrameAndOpensThroughTheDocumentManager)
{
    ProjectWindows windows;
    QStringList opened;
    auto manager = std::make_unique<KxDocManager>();
    // The template is handed over to the manager, and the manager to the application; only the
    // list of opened paths stays within the test's reach.
    manager->AddDocTemplate(std::make_unique<RecordingTemplate>(&opened));
    windows.app.SetDocManager(std::move(manager));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.KX"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Minimized first, so that both outcomes show: an empty text must leave the window down, a
    // real path must bring it back up.
    windows.frame.GetMainWindow()->showMinimized();
    // The block holds just the two zero bytes. The message still counts as handled and returns 1,
    // although nothing is opened or restored.
    EXPECT_EQ(windows.frame.OnCopyData(Utf16Block(QString(), true)), 1);
    EXPECT_TRUE(opened.isEmpty()) << "an empty text does nothing";
    EXPECT_TRUE(windows.frame.GetMainWindow()->isMinimized());

    EXPECT_EQ(windows.frame.OnCopyData(Utf16Block(path, true)), 1);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_FALSE(windows.frame.GetMainWindow()->isMinimized());
}

TEST(KxOverFrameTest, ClosingAsksOnceAboutTwoOrMoreChangedProjects)
{
    // Each row gives the number of changed projects and the button chosen, then what must follow.
    // With no question the answer is not used, so the first row has 0 there.
    struct Case
    {
        int changed;
        std::int64_t answer;
        int questions;
        bool closed;
        QList<unsigned> saves; // save commands that reached each changed project
    };
    const Case cases[] = {
        {1, 0, 0, true, {}},       // one changed project: the framework asks it alone
        {2, 2, 1, false, {}},      // cancelled: nothing closes
        {2, -2, 1, true, {}},      // discard: closes without saving here
        {2, 1, 1, true, {0xE103}}, // save all first
    };
    for (const Case& c : cases) {
        // Every row needs fresh windows, because a row that closes the frame leaves nothing for
        // the next one to work with.
        ProjectWindows windows;
        kxw::test::ModalDriver modal;
        auto& a = windows.Open(QStringLiteral("a"), QStringLiteral("/daten/a.KX"));
        auto& b = windows.Open(QStringLiteral("Messung1"));
        windows.Open(QStringLiteral("c"), QStringLiteral("/daten/c.KX"));
        // Marks the project as changed. In the first row Messung1 stays unmarked, and no question
        // comes although it has no file, so a missing path alone does not count here.
        a.base.PrepareSaveAs();
        if (c.changed == 2) b.base.PrepareSaveAs();
        QString question;
        modal.onBoxMatching(
            [&question](const kxw::MessageBoxRecord& box) {
                question = box.text;
                return true;
            },
            c.answer, c.questions);
        // SendMessage returns only after the close has been handled, question included, so the
        // results can be checked at once.
        windows.frame.SendMessage(kxm::WM_CLOSE);
        EXPECT_EQ(modal.boxes().size(), c.questions) << c.changed << "/" << c.answer;
        // Without a question the list of boxes is empty, and front() must not be called on it.
        if (c.questions) {
            // Project c is open but unchanged, so it must be absent from the text.
            EXPECT_EQ(question, QStringLiteral("Die folgenden Projekte wurden geändert oder neu erstellt:\n\n"
                                               "- a\n- Messung1\n"));
            EXPECT_EQ(modal.boxes().front().labels,
                      (QStringList{QStringLiteral("Alle &speichern"), QStringLiteral("Änderungen &verwerfen"),
                                   QStringLiteral("&Abbrechen")}));
        }
        EXPECT_EQ(windows.frame.IsWindow(), !c.closed) << c.changed << "/" << c.answer;
        // Both changed projects get the save command exactly once when all are saved, and none
        // when the user discards or cancels.
        EXPECT_EQ(a.doc->commands, c.saves) << c.changed << "/" << c.answer;
        EXPECT_EQ(b.doc->commands, c.saves) << c.changed << "/" << c.answer;
    }
}

TEST(KxOverFrameTest, CollectionListsTheProjectsWithFilesAndOffersToSaveTheOthersFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectWindows windows;
    windows.Open(QStringLiteral("a"), dir.filePath(QStringLiteral("a.KX")));
    auto& unsaved = windows.Open(QStringLiteral("Messung1"));
    windows.Open(QStringLiteral("b"), dir.filePath(QStringLiteral("sub/b.KX")));
    kxw::test::ModalDriver modal;
    // Two boxes are expected in turn. The test document only records the save command and gets no
    // path from it, so Messung1 still has no file and the second box reports that it is left out.
    modal.onBoxContaining(QStringLiteral("noch nicht gespeichert"), 1);
    modal.onBoxContaining(QStringLiteral("kann deshalb nicht zur Sammlung hinzugefügt werden"), 1);

    const QString collection = dir.filePath(QStringLiteral("set.KXM"));
    // The result is 1 even though one of the three projects could not be added.
    EXPECT_EQ(windows.frame.SaveCollection(collection), 1);
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_TRUE(modal.boxes().front().text.startsWith(QStringLiteral("Von den 3 geöffneten Projekten sind 1 Projekt")));
    EXPECT_EQ(unsaved.doc->commands, QList<unsigned>{0xE103}) << "\"Alle speichern\" saves the unsaved project";
    EXPECT_TRUE(modal.boxes().back().text.contains(QStringLiteral("Messung1")));
    QFile file(collection);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Guards the indices 3 to 5 used below.
    ASSERT_GE(lines.size(), 6);
    // Splitting at the line feed leaves the carriage return on each line. The paths are relative
    // to the collection's own folder, with a forward slash for the subfolder.
    EXPECT_EQ(lines[3], QByteArray("a.KX\r"));
    EXPECT_EQ(lines[4], QByteArray("sub/b.KX\r"));
    // The empty piece behind the last line end shows that no entry follows sub/b.KX.
    EXPECT_EQ(lines[5], QByteArray());
}

TEST(KxOverFrameTest, TaskBarNamesCommandsByTheirMenuPathAndShowsThemInItsBox)
{
    // The text joins the menu titles from the bar down to the item; a command without an entry,
    // such as 40000, gives an empty text.
    EXPECT_EQ(KxTaskBar::EntryText(34329, 0), QStringLiteral("Berechnen / Polarpunkte"));
    EXPECT_EQ(KxTaskBar::EntryText(34002, 0), QStringLiteral("Bearbeiten / Auswahl / Im Rechteck"));
    EXPECT_TRUE(KxTaskBar::EntryText(40000, 0).isEmpty());

    ProjectWindows windows;
    KxOverFrame& frame = windows.frame;
    const KxTaskBar& bar = *frame.GetTaskBar();
    ASSERT_NE(bar.GetBox(), nullptr);
    frame.StartTask(34329);
    kxw::TestCmdUI execute;
    execute.m_nID = KxTaskBar::kExecute;
    ASSERT_TRUE(execute.DoUpdate(&frame, false));
    EXPECT_FALSE(execute.enabled) << "execute is greyed while a task runs";
    frame.CloseTask(34329);
    // Set back to true by hand, since the first update left it false and the next check would
    // otherwise pass without any work by the handler.
    execute.enabled = true;
    execute.DoUpdate(&frame, false);
    EXPECT_FALSE(execute.enabled) << "without a project the polar points cannot run";
    EXPECT_EQ(bar.GetBox()->currentText(), QStringLiteral("Berechnen / Polarpunkte"));
    EXPECT_EQ(bar.GetBox()->currentData().toUInt(), 34329u);
    EXPECT_EQ(bar.GetBox()->count(), 2) << "the task and \"HTML Hilfe\"";
}

TEST(KxOverFrameTest, TaskBoxIs280PointsWideInEightPointMicrosoftSansSerif)
{
    ProjectWindows windows;
    const QComboBox* box = windows.frame.GetTaskBar()->GetBox();
    ASSERT_NE(box, nullptr);
    // The expected sizes are worked out from the screen's own resolution, so the test holds on any
    // display.
    const int dpiX = windows.app.GetScreenResolution(1);
    const int dpiY = windows.app.GetScreenResolution(2);
    // A point is 1/72 inch: at 96 dpi, 280 points are about 373 pixels and the 8 point font is
    // about 11 pixels high.
    EXPECT_EQ(box->width(), kxw::MulDiv(280, dpiX, 72));
    EXPECT_EQ(box->font().family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(box->font().pixelSize(), kxw::MulDiv(8, dpiY, 72));
    EXPECT_EQ(box->font().weight(), QFont::Normal);
    EXPECT_LE(box->maxVisibleItems() * box->fontMetrics().height(), 600) << "the list drops down 600 pixels at most";
}
