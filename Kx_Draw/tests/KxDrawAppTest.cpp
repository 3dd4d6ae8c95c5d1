// The drawing application without windows: templates and their document strings, the recent-file list, the ProVI
// exit code, the answers without projects, the empty project for imports, and overlays of closed projects.

#include "project/ui/KxDrawApp.h"

#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxObjectTypePro.h"
#include "data/KxOverFrameLink.h"
#include "framework/KxDocManager.h"
#include "framework/KxDocView.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxLocalChannel.h"
#include "platform/KxMessages.h"
#include "project/KxHandOverListener.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxCoorList.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverFrame.h"
#include "project/ui/KxOverView.h"
#include "stdfile/KxObjInfoText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>
#include <future>
#include <gtest/gtest.h>

namespace
{
/// Sends the path from another thread, as a second start of the program would, while this one runs its events.
kxw::LocalChannel::Result DrawAppSendPath(const QString& title, const QString& path)
{
    // Send waits for an answer that the listener gives from this thread's event loop. Called
    // directly on this thread it would block the very loop it waits for, so it runs on a thread of
    // its own.
    auto sent = std::async(std::launch::async, [&] { return kxw::LocalChannel::Send(title, path, 2000, 5000); });
    QElapsedTimer timer;
    timer.start();
    // A wait of zero milliseconds only polls the future, and processEvents does the real work
    // between polls. After ten seconds the loop gives up, and get() then waits for whatever result
    // Send ends with.
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return sent.get();
}

/// The main frame as the project database sees it: records the running commands.
class KxTaskRecordingFrame : public KxOverFrameLink
{
public:
    // Install hands back the link that was in place before, and the destructor puts it back.
    // Recorders must therefore end in the reverse order of their making, which local variables do
    // by themselves.
    KxTaskRecordingFrame() { m_previous = Install(this); }
    ~KxTaskRecordingFrame() override { Install(m_previous); }
    void StartTask(unsigned commandId) override { tasks << QStringLiteral("Start %1").arg(commandId); }
    void CloseTask(unsigned commandId) override { tasks << QStringLiteral("Close %1").arg(commandId); }

    // Starts and closes share one list, so a test can check their order across both kinds, as in
    // "Start 57600" followed by "Close 57600".
    QStringList tasks;

private:
    KxOverFrameLink* m_previous = nullptr;
};

/// A view that records the hints it was told.
class KxHintRecordingView : public KxDocView
{
public:
    // Keeps sender and hint in order of arrival and leaves the third argument out, as it plays no
    // part in the comparisons.
    void OnUpdate(KxDocView* sender, long hint, void*) override { hints.push_back({sender, hint}); }
    std::vector<std::pair<KxDocView*, long>> hints;
};
} // namespace

// The object types of codes met in point files outlive every application; the layer each was bound to goes with
// the application's layer table and is bound again in the next application's table.
TEST(KxDrawAppTest, CodesMetInFilesLoseTheLayersOfAnApplicationThatWentAndBindTheNextOnes)
{
    // The types outlive the application, so a fixed code could already be known from an earlier
    // run in the same process. The UUID makes sure that the code is met here for the first time.
    const QString code = QStringLiteral("LAYERGONE-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Declared outside the block, so that the type can still be examined after the first
    // application has ended.
    KxObjectType* type = nullptr;
    QString layerName;
    {
        KxProjectTestApp first;
        type = KxObjInfoText::TypeOfCode(code);
        ASSERT_NE(type->GetLayer(), nullptr);
        // The name is copied while the layer exists, because the layer itself goes with the first
        // application's table.
        layerName = type->GetLayerName();
    }
    // The type must hold null here and not the address of the destroyed layer.
    EXPECT_EQ(type->GetLayer(), nullptr);

    KxProjectTestApp second;
    // The same address proves that the type was kept and not made anew. Asking for the code a
    // second time is also the step after which the layer of the second application is expected.
    ASSERT_EQ(KxObjInfoText::TypeOfCode(code), type);
    KxLayer* layer = type->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer, KxCoreServices::Get().GetLayers()->GetLayer(layerName, 1));
    // A recognisable colour is set on the layer from the table, so that reading it back through
    // the type shows that both lead to the same layer.
    layer->SetColor(0x00123456);
    KxObjectTypePro presentation(type, KxCoreServices::Get()); // reads the layer's colour through the type
    EXPECT_EQ(presentation.GetColor(), KxLayer::GetRgbColor(type->GetPen(), 0x00123456));
}

TEST(KxDrawAppTest, TemplatesCarryTheirDocumentStringsAndRegisterOnce)
{
    KxProjectTestApp app;
    KxCoorDocTemplate* coor = app.AddCoorTemplate(1);
    KxMultiDocTemplate* draw = app.AddDrawTemplate(1);
    ASSERT_NE(app.GetDocManager(), nullptr);
    // Registering the same template again returns the existing one, so the count below is 2, one
    // project template and one drawing template, and not 3.
    EXPECT_EQ(app.AddCoorTemplate(1), coor);
    EXPECT_EQ(app.GetDocManager()->GetTemplateCount(), 2);
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::windowTitle), QStringLiteral("ORTELA"));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::docName), QStringLiteral("Projekt"));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::filterName), QStringLiteral("KX Projekt Datei (*.KX;*.KXZ;*.KXM)"));
    // These are the patterns of the filter name without their star: "*.KX;*.KXZ;*.KXM" gives .KX,
    // .KXZ and .KXM, in that order.
    EXPECT_EQ(coor->GetExtensions(), (QStringList{QStringLiteral(".KX"), QStringLiteral(".KXZ"), QStringLiteral(".KXM")}));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::regFileTypeId), QStringLiteral("KX.ORTELA.Project"));
    EXPECT_EQ(coor->GetDocString(KxMultiDocTemplate::regFileTypeName), QStringLiteral("ORTELA Projekt"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::windowTitle), QStringLiteral("Planfenster"));
    // Qt treats a null and an empty string as equal, so either would pass.
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::docName), QString());
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::filterName), QStringLiteral("M-Datei (*.M;*.MF;*.MFZ)"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::regFileTypeId), QStringLiteral("KX.ORTELA.Plan"));
    EXPECT_EQ(draw->GetDocString(KxMultiDocTemplate::regFileTypeName), QStringLiteral("ORTELA Plan"));
}

TEST(KxDrawAppTest, OnlyProjectFilesEnterTheRecentFileList)
{
    KxProjectTestApp app;
    // Of the six paths only those ending in .kx or .KX enter, whatever their letter case; .KXZ,
    // .KXM and .MF stay out. "/p/a.kx" is added twice but must appear once.
    for (const char* path : {"/p/a.kx", "/p/b.KXZ", "/p/c.KXM", "/p/d.MF", "/p/e.KX", "/p/a.kx"})
        app.AddToRecentFileList(QString::fromLatin1(path));
    EXPECT_EQ(app.GetRecentFiles(), (QStringList{QStringLiteral("/p/a.kx"), QStringLiteral("/p/e.KX")}));
}

TEST(KxDrawAppTest, ExitCodeTellsProViWhatWasSaved)
{
    struct Case
    {
        std::vector<unsigned> saves;
        int expected;
    };
    // In these cases 11 comes out when some save has the lowest bit set: 3 is 2 + 1, and in {4, 1}
    // the second save has it. Saves of 2 or 0 give 10, so a save without changed kinds still
    // differs from no save.
    const Case cases[] = {
        {{}, 7},          // nothing saved: the framework's code
        {{2}, 10},        // a terrain model saved
        {{0}, 10},        // a save without changed kinds
        {{4, 1}, 11},     // points and lines among the saved kinds
        {{3}, 11},
    };
    for (const Case& c : cases) {
        // A fresh application for each case, so that the kinds saved in one do not carry over into
        // the next.
        KxProjectTestApp app;
        for (unsigned kinds : c.saves)
            app.SetProVISaved(kinds);
        // 7 is neither 10 nor 11, which makes it visible when the code passed in comes through
        // unchanged.
        EXPECT_EQ(app.ExitInstance(7), c.expected);
    }
}

TEST(KxDrawAppTest, WithoutProjectsTheQuestionsAnswerNone)
{
    KxProjectTestApp app;
    EXPECT_EQ(app.GetCoorDocCount(), 0);  // before the template exists
    EXPECT_EQ(app.GetCoorDoc(0), nullptr);
    app.AddCoorTemplate(1);
    // -1 and not 0, because 0 is the position of the first project.
    EXPECT_EQ(app.GetCoorDocIndex(), -1);
    EXPECT_EQ(app.GetActiveFrameType(), -1);
    QString message;
    EXPECT_EQ(app.CheckPrecision(3, &message), 1);
    EXPECT_EQ(app.GetCoorFrame(), nullptr);
    EXPECT_EQ(app.GetCoorModifiedCount(), 0);
}

TEST(KxDrawAppTest, EmptyProjectForAnImportIsMadeAtTheEnd)
{
    KxProjectTestApp app;
    // Declared after the application and so destroyed before it, which puts the previous link back
    // while the application still exists.
    KxTaskRecordingFrame taskBar;
    app.AddCoorTemplate(1);
    QTemporaryDir folder;
    // The first project takes position 0, so the empty one has to be appended and cannot simply be
    // the first.
    ASSERT_NE(app.OpenDocumentFile(CopyProjectA(folder.path())), nullptr);
    EXPECT_EQ(app.CreateEmptyCoorDoc(), 1);  // no active project: a new one at position 1
    ASSERT_EQ(app.GetCoorDocCount(), 2);
    EXPECT_EQ(app.GetCoorDoc(1)->IsEmpty(), 1);
    // An unnamed project takes the document name of the project template as its title.
    EXPECT_EQ(app.GetCoorDoc(1)->GetTitle(), QStringLiteral("Projekt"));
    // Opening ends the open task of the main frame; the new project runs as the task New.
    EXPECT_EQ(taskBar.tasks, (QStringList{QStringLiteral("Close 57601"), QStringLiteral("Start 57600"),
                                          QStringLiteral("Close 57600")}));
}

TEST(KxDrawAppTest, OverlaysOfClosedProjectsAreSkipped)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    KxCoorDoc* shown = app.StartCoorView();
    KxCoorDoc* behind = app.StartCoorView();
    ASSERT_NE(behind, nullptr);
    shown->AddOverlay(behind, 1);
    // A null overlay is not recorded: the count below stays 1 and the entry at 0 is still the real
    // one.
    shown->AddOverlay(nullptr, 0);
    EXPECT_EQ(shown->GetOverlayCount(), 1);
    EXPECT_EQ(shown->GetOverlay(0), behind);
    EXPECT_EQ(shown->IsOverlay(behind), 1);
    // Closing a project leaves its place in the overlay list. The count stays 1 while the entry
    // answers null, so code that walks the overlays has to check every entry before using it.
    app.GetCoorTemplate()->CloseDocument(behind);
    EXPECT_EQ(shown->GetOverlayCount(), 1);
    EXPECT_EQ(shown->GetOverlay(0), nullptr);
    KxRect box;
    box.SetRectEmpty();
    // With its only overlay closed there is nothing to measure, and the answer is 0.
    EXPECT_EQ(shown->GetOverlayMinMaxBox(box), 0);
}

TEST(KxDrawAppTest, ProjectViewsAreToldEveryDocumentUpdate)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    KxCoorDoc* doc = app.StartCoorView();
    ASSERT_NE(doc, nullptr);
    KxHintRecordingView main;
    // Held by pointer so that it can be destroyed in the middle of the test, while its document is
    // still open.
    auto list = std::make_unique<KxHintRecordingView>();
    doc->AddView(&main);
    doc->AddView(list.get());
    app.UpdateAllDocuments();
    doc->GetBase()->RefreshView(4);  // the database's refresh reaches the views through the document
    // The sender is left out of its own update: main does not receive hint 2, while the list
    // receives it with main as the sender.
    doc->UpdateAllViews(&main, 2, nullptr);
    // Hint 6 comes from UpdateAllDocuments and hint 4 from the database refresh, both without a
    // sender and thus meant for all views.
    EXPECT_EQ(main.hints, (std::vector<std::pair<KxDocView*, long>>{{nullptr, 6}, {nullptr, 4}}));
    EXPECT_EQ(list->hints, (std::vector<std::pair<KxDocView*, long>>{{nullptr, 6}, {nullptr, 4}, {&main, 2}}));
    list.reset();  // a view that goes leaves its document
    EXPECT_EQ(doc->GetViews(), std::vector<KxDocView*>{&main});
    // This view lives on the stack and is taken out by hand, the other way for a view to leave
    // besides being destroyed.
    doc->RemoveView(&main);
    EXPECT_TRUE(doc->GetViews().empty());
}

TEST(KxDrawAppTest, ProjectOpenedUnderTheMainFrameGetsItsWindowWhichClosesIt)
{
    KxProjectTestApp app;
    // Declared after the application and therefore destroyed first, which is why the test ends by
    // setting the main window to null.
    KxOverFrame mainFrame;
    ASSERT_TRUE(ShowMainFrame(mainFrame, app));
    app.AddCoorTemplate(1);
    QTemporaryDir folder;
    // The cast gives null both when opening fails and when the document is of another type, so one
    // check covers both.
    auto* doc = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(folder.path())));
    ASSERT_NE(doc, nullptr);
    QCoreApplication::processEvents();
    KxCoorFrame* frame = doc->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetBase(), doc->GetBase());
    // The three views are the main view, the overview and the list, each looked up in the next
    // lines.
    EXPECT_EQ(doc->GetViews().size(), 3u);
    EXPECT_NE(doc->GetMainView(), nullptr);
    EXPECT_NE(doc->GetOverView(), nullptr);
    EXPECT_NE(doc->GetCoorList(), nullptr);
    EXPECT_EQ(mainFrame.GetProjectFrames(), std::vector<KxCoorFrame*>{frame});
    EXPECT_EQ(app.GetCoorDocIndex(), 0);
    EXPECT_EQ(app.GetActiveFrameType(), 1);
    EXPECT_EQ(app.GetCoorFrame(), frame);

    // A second folder gives the copy a path of its own. With the same path the project that is
    // already open would be found and no second one opened.
    QTemporaryDir second;
    auto* other = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(second.path())));
    ASSERT_NE(other, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.GetCoorDocIndex(), 1);  // the new window is the active one
    // A project can be brought to the front by its document or by its database; the index follows
    // either way, from 1 to 0 and back to 1.
    app.ActivateCoorDoc(doc);
    EXPECT_EQ(app.GetCoorDocIndex(), 0);
    app.ActivateDatabase(other->GetBase());
    EXPECT_EQ(app.GetCoorDocIndex(), 1);
    other->GetFrame()->SendMessage(kxm::WM_CLOSE, 0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(app.GetCoorDocCount(), 1);

    doc->GetBase()->GetUndo()->SaveRecord(0, 0, 0, nullptr, 37);
    ASSERT_EQ(doc->SaveAuto(1), 1);
    // Checked before closing, because the later test for the file's absence would also pass if it
    // had never been written.
    ASSERT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("~TEMP1.KX"))));
    frame->SendMessage(kxm::WM_CLOSE, 0, 0);  // the window closes its project
    QCoreApplication::processEvents();
    EXPECT_EQ(app.GetCoorDocCount(), 0);
    EXPECT_TRUE(mainFrame.GetProjectFrames().empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("~TEMP1.KX"))));
    // The main frame is destroyed before the application, which must not keep a pointer to it.
    app.SetMainWnd(nullptr);
}

TEST(KxDrawAppTest, PathHandedOverBySecondStartOpensTheProject)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    QTemporaryDir folder;
    const QString project = CopyProjectA(folder.path());
    // The channel is found by its name, so a random title keeps test programs that run at the same
    // time from reaching each other's listener.
    const QString title = QStringLiteral("KxDrawAppTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(app.StartHandOverListener(title));
    // The listener is started with the bare title, while the sender has to use the name
    // HandOverName makes from it.
    EXPECT_EQ(DrawAppSendPath(KxDrawApp::HandOverName(title), project), kxw::LocalChannel::Result::Sent);
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    // The title is the file name without folder and extension, here "a" for a.KX.
    EXPECT_EQ(app.GetCoorDoc(0)->GetTitle(), QStringLiteral("a"));
    EXPECT_EQ(DrawAppSendPath(KxDrawApp::HandOverName(title), project), kxw::LocalChannel::Result::Sent);  // open already: found
    EXPECT_EQ(app.GetCoorDocCount(), 1);
}

// Run as a child of PathHandedOverBySecondProcessOpensTheProject only: the second start that hands its path over.
TEST(KxDrawAppHandOverChild, HandsThePathOver)
{
    // The parent passes its values through the environment. In an ordinary run of all tests the
    // variable is not set and the test skips itself.
    const QString title = qEnvironmentVariable("KX_HANDOVER_TITLE");
    if (title.isEmpty()) GTEST_SKIP() << "runs as a child process only";
    // No helper thread is needed here, since the listener runs in the parent process and this one
    // has no events to serve.
    EXPECT_EQ(kxw::LocalChannel::Send(title, qEnvironmentVariable("KX_HANDOVER_PATH"), 5000, 10000),
              kxw::LocalChannel::Result::Sent);
}

TEST(KxDrawAppTest, PathHandedOverBySecondProcessOpensTheProject)
{
    KxProjectTestApp app;
    app.AddCoorTemplate(1);
    QTemporaryDir folder;
    const QString project = CopyProjectA(folder.path());
    const QString title = QStringLiteral("KxDrawAppTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The listener has to be up before the child starts, or the child could find nobody to send
    // to.
    ASSERT_TRUE(app.StartHandOverListener(title));

    QProcess child;
    // Setting a process environment replaces the whole of it, so the two variables are added to a
    // copy of the present one and the child keeps its search paths and other settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KX_HANDOVER_TITLE"), KxDrawApp::HandOverName(title));
    env.insert(QStringLiteral("KX_HANDOVER_PATH"), project);
    child.setProcessEnvironment(env);
    // Only the child's errors are shown: its summary would read as this program's to the test driver.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The test program starts itself again, with a filter that selects just the sending test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KxDrawAppHandOverChild.HandsThePathOver")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // The listener answers from this event loop while the child waits for it.
    QElapsedTimer timer;
    timer.start();
    // Waiting with waitForFinished would block the events the child depends on. The limit of 60
    // seconds turns a hanging child into a failed check.
    while (child.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(child.state(), QProcess::NotRunning);
    // An exit code means something only after a normal end, so the exit status is looked at first.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    // Exit code 0 alone is not enough, as a skipped test gives it too. The open project shows that
    // the path really arrived.
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    EXPECT_EQ(app.GetCoorDoc(0)->GetTitle(), QStringLiteral("a"));
    EXPECT_TRUE(app.IsCoorDocLoaded(project));
}

TEST(KxDrawAppTest, SecondStartFindsTheFirstListening)
{
    const QString title = QStringLiteral("KxDrawAppTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // This listener stands in for the first program and takes the name, so the application's own
    // attempt with the same title has to fail.
    KxHandOverListener first(nullptr);
    ASSERT_TRUE(first.Listen(KxDrawApp::HandOverName(title)));
    KxProjectTestApp app;
    EXPECT_FALSE(app.StartHandOverListener(title));
}
