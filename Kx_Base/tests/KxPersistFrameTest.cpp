// Tests of the single-document main frame (placement at the first activation only, the maximize-box
// rule, the bar state, Escape to the Exit command, closing under a running computation, the progress
// without the status-bar lock) and of what both main frames do with the editor's find data.

#include "editor/KxFindData.h"
#include "framework/KxDocManager.h"
#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxTextView.h"
#include "KxTestInstallation.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace kxw;
using kxtest::ReadAll;
using kxtest::WriteFile;

namespace
{
const QString kCloseWarningPersistFrame = QStringLiteral("Ein Prozess läuft noch");

/// A text view that counts its deletion.
class CountedTextView : public KxTextView
{
public:
    CountedTextView(Wnd* parent, int* deleted)
        : KxTextView(QString(), 1, parent, KxTextView::kAllControls, 0, 1), m_deleted(deleted)
    {
        EnableTopControls(1);  // the producer is done
    }
    ~CountedTextView() override { ++*m_deleted; }

private:
    int* m_deleted;
};

/// Closes a modeless text view of the frame by its Close button; the number of views deleted.
int CloseTextViewOf(Wnd& frame)
{
    int deleted = 0;
    auto* view = new CountedTextView(&frame, &deleted);
    EXPECT_EQ(deleted, 0);
    view->GetDlgItem(KxTextView::kCloseId)->SendMessage(kxm::BM_CLICK);
    QCoreApplication::processEvents();
    return deleted;
}

struct SilentFindWindow : KxFindInst
{
    void SetFindText(const QString& history, const std::array<int, 6>&) override { told.append(history); }
    QStringList told;
};

/// An application with a user folder and a screen of 1600 x 1000.
class PersistFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.SetMonitors({QRect(0, 0, 1600, 1000)});
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        userFile = temp.path() + QStringLiteral("/usr/KxUser.INI");
    }
    /// A frame with a tool bar "Standard" at the top, not yet activated.
    std::unique_ptr<KxPersistFrame> MakeFrame(bool maximizeBox = true)
    {
        auto frame = std::make_unique<KxPersistFrame>();
        EXPECT_TRUE(frame->CreateFrame(QStringLiteral("Test"), nullptr, maximizeBox));
        auto* bar = new QToolBar(QStringLiteral("Standard"));
        bar->setObjectName(QStringLiteral("Standard"));
        frame->GetMainWindow()->addToolBar(Qt::TopToolBarArea, bar);
        app.SetMainWnd(frame.get());
        return frame;
    }
    void StoreSection(const QByteArray& lines)
    {
        WriteFile(userFile, "[" + app.GetAppName().toUtf8() + "-Frame]\r\n" + lines);
    }

    FakeScreenInfo screen;
    QTemporaryDir temp;
    KxWinApp app;
    QString userFile;
};
} // namespace

TEST_F(PersistFrameTest, PlacementOnTheFirstActivationOnly)
{
    const struct
    {
        QByteArray stored;
        bool maximizeBox;
        QRect initRect;  // given by SetInitRect (empty: none)
        QRect expected;
        bool maximized;
    } cases[] = {
        {"", true, {}, QRect(10, 10, 590, 490), false},                                  // the defaults
        {"", true, QRect(50, 60, 800, 400), QRect(50, 60, 800, 400), false},             // the initial rectangle
        {"LEFT=100\r\nTOP=90\r\nRIGHT=300\r\nBOTTOM=190\r\n", true, QRect(50, 60, 800, 400), QRect(100, 90, 500, 300),
         false},                                                                         // stored wins, 500 x 300
        {"MAXIMI=1\r\n", true, {}, QRect(10, 10, 590, 490), true},
        {"MAXIMI=1\r\n", false, {}, QRect(10, 10, 590, 490), false},                     // needs the maximize box
    };
    for (const auto& c : cases) {
        StoreSection(c.stored);
        auto frame = MakeFrame(c.maximizeBox);
        if (!c.initRect.isEmpty())
            frame->SetInitRect(c.initRect);
        frame->ActivateFrame(kxm::SW_SHOW);
        QMainWindow* window = frame->GetMainWindow();
        EXPECT_EQ(window->isMaximized(), c.maximized) << c.stored.constData();
        if (!c.maximized) {
            EXPECT_EQ(window->geometry(), c.expected) << c.stored.constData();
        }
        window->showNormal();
        window->setGeometry(QRect(300, 200, 640, 480));
        frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);  // later activations change nothing
        EXPECT_EQ(window->geometry(), QRect(300, 200, 640, 480));
        EXPECT_FALSE(window->isMaximized());
    }
}

TEST_F(PersistFrameTest, PlacementAndBarStateComeBackAfterClosing)
{
    {
        auto frame = MakeFrame();
        frame->ActivateFrame(kxm::SW_SHOW);
        QMainWindow* window = frame->GetMainWindow();
        window->setGeometry(QRect(120, 80, 700, 450));
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("Standard"));
        window->addToolBar(Qt::LeftToolBarArea, bar);
        frame->SendMessage(kxm::WM_CLOSE);
        EXPECT_FALSE(frame->IsWindow());
    }
    const QByteArray file = ReadAll(userFile);
    const qsizetype section = file.indexOf("[" + app.GetAppName().toUtf8() + "-Frame]");
    ASSERT_GE(section, 0) << file.constData();
    for (const char* line : {"LEFT=120\r\n", "TOP=80\r\n", "RIGHT=820\r\n", "BOTTOM=530\r\n", "MAXIMI=0\r\n"})
        EXPECT_GT(file.indexOf(line), section) << line;

    auto frame = MakeFrame();
    frame->ActivateFrame(kxm::SW_SHOW);
    QMainWindow* window = frame->GetMainWindow();
    EXPECT_EQ(window->geometry(), QRect(120, 80, 700, 450));
    EXPECT_EQ(window->toolBarArea(window->findChild<QToolBar*>(QStringLiteral("Standard"))), Qt::LeftToolBarArea);
}

TEST_F(PersistFrameTest, EscapeOpensTheMenuAtExit)
{
    auto frame = MakeFrame();
    QMainWindow* window = frame->GetMainWindow();
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Öffnen"))->setData(57601);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Beenden"));
    exit->setData(int(KxPersistFrame::kExitCommand));
    frame->ActivateFrame(kxm::SW_SHOW);

    Msg escape{frame->GetSafeHwnd(), kxm::WM_KEYDOWN, WPARAM(kxm::VK_ESCAPE), 0, 0, {}};
    EXPECT_TRUE(frame->PreTranslateMessage(escape));
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(file->activeAction(), exit);
    file->close();

    Msg other{frame->GetSafeHwnd(), kxm::WM_KEYDOWN, WPARAM(kxm::VK_F1), 0, 0, {}};
    EXPECT_FALSE(frame->PreTranslateMessage(other));
}

TEST_F(PersistFrameTest, ConfirmedCloseWaitsForTheComputationAndForgetsTheFindWindows)
{
    test::ModalDriver modal;
    auto frame = MakeFrame();
    auto status = std::make_unique<KxStatusBar>();
    ASSERT_TRUE(status->CreateBar(frame.get(), frame->GetMainWindow(), 2));
    frame->ActivateFrame(kxm::SW_SHOW);
    QCoreApplication::processEvents();  // the status bar lays out its panes
    SilentFindWindow findWindow;
    app.GetFindData()->AddFindInst(&findWindow);

    ASSERT_EQ(frame->StartProcess(0, 0), 1);
    EXPECT_NE(status->GetDlgItem(KxPersMDIFrame::kProgressId), nullptr);
    EXPECT_EQ(status->IsLocked(), 0);  // the single-document frame does not lock pane 0
    EXPECT_EQ(frame->StartProcess(0, 0), 1);

    modal.onBoxContaining(kCloseWarningPersistFrame, 1);  // "&Nein"
    frame->SendMessage(kxm::WM_CLOSE);
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_EQ(frame->ShowProcess(20), 1);
    EXPECT_EQ(app.GetFindData()->GetFindInstCount(), 0);

    modal.onBoxContaining(kCloseWarningPersistFrame, -2);  // " &Ja doch"
    frame->SendMessage(kxm::WM_CLOSE);
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_EQ(frame->ShowProcess(30), 0);
    frame->EndProcess();
    EXPECT_EQ(status->GetDlgItem(KxPersMDIFrame::kProgressId), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(frame->IsWindow());
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(PersistFrameTest, ActivatedMDIFrameReloadsTheFindSettings)
{
    KxFindData& data = *app.GetFindData();
    SilentFindWindow findWindow;
    data.AddFindInst(&findWindow);
    KxPersMDIFrame frame;
    ASSERT_TRUE(frame.CreateFrame(QStringLiteral("Test")));
    app.SetMainWnd(&frame);
    frame.ShowWindow(kxm::SW_SHOW);
    const QString history = QStringLiteral("Zaun") + QChar(0x7F);
    WriteFile(userFile, "[FindDlg]\r\nTEXT=" + history.toUtf8() + "\r\nCASE=1\r\n");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(frame.GetMainWindow(), &activate);
    EXPECT_EQ(findWindow.told, QStringList{history});

    frame.DestroyWindow();
    EXPECT_EQ(data.GetFindInstCount(), 0);
    app.SetMainWnd(nullptr);
}

TEST_F(PersistFrameTest, MDIFrameCountsTheDocumentsOfTheFirstTemplate)
{
    KxPersMDIFrame frame;
    EXPECT_EQ(frame.GetDocCount(), 0);  // no document manager yet
    auto docs = std::make_unique<KxDocManager>(temp.path() + QStringLiteral("/share"));
    KxMultiDocTemplate* project =
        docs->AddDocTemplate(std::make_unique<KxMultiDocTemplate>(1, QStringLiteral("\nProjekt\nProjekt\nProjekte\n.KX")));
    KxMultiDocTemplate* drawing =
        docs->AddDocTemplate(std::make_unique<KxMultiDocTemplate>(2, QStringLiteral("\nZeichnung\nZeichnung\nZeichnungen\n.KXD")));
    app.SetDocManager(std::move(docs));
    project->AddDocument(QStringLiteral("/jobs/a.kx"));
    project->AddDocument(QStringLiteral("/jobs/b.kx"));
    drawing->AddDocument(QStringLiteral("/jobs/c.kxd"));
    EXPECT_EQ(frame.GetDocCount(), 2);
}

TEST_F(PersistFrameTest, BothFramesDeleteTheirModelessTextViewWhenTheUserClosesIt)
{
    KxPersMDIFrame multi;
    ASSERT_TRUE(multi.CreateFrame(QStringLiteral("ORTELA")));
    EXPECT_EQ(CloseTextViewOf(multi), 1);
    auto single = MakeFrame();
    EXPECT_EQ(CloseTextViewOf(*single), 1);
    // Another window named in the message is not the frame's to delete.
    Wnd other;
    other.Create(new QWidget);
    EXPECT_EQ(single->SendMessage(KxPersistFrame::kTextViewClosed, 0, other.GetSafeHwnd().toLParam()), 0);
    EXPECT_TRUE(other.IsWindow());
    app.SetMainWnd(nullptr);
}
