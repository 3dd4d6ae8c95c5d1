// A start that opens a project while sessions run offers them in "Projekt öffnen": the chosen session takes every
// file in command-line order and the start ends; "Neue Sitzung" opens the files here; Cancel ends the start with
// nothing opened; "Nicht mehr anzeigen" switches the offer off; a session that goes away midway leaves the rest of
// the files to the start. Without the setting, or for a drawing named first, nothing is offered. A path handed
// over while a dialog is open opens after it closes, and only files open.

#include "KxSelectSessionDialog.h"
#include "OrtelaTestSupport.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxLocalChannel.h"
#include "project/KxHandOverListener.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using ortelatest::TestOrtela;

/// A running session on a thread of its own, listening under `name` with `title`, that takes up to `count` paths
/// and ends then or when it is destroyed.
class HandOverFakeSession
{
public:
    HandOverFakeSession(const QString& name, const QString& title, int count)
    {
        std::promise<bool> listening;
        std::future<bool> ready = listening.get_future();
        m_thread = std::thread([this, name, title, count, &listening] {
            QEventLoop loop;
            KxHandOverListener listener(
                [&](const QString& path) {
                    QMutexLocker lock(&m_mutex);
                    m_paths.append(path);
                    if (m_paths.size() == count)
                        loop.quit();
                },
                [title] { return title; });
            QTimer stopper;
            QObject::connect(&stopper, &QTimer::timeout, [&] {
                if (m_stop)
                    loop.quit();
            });
            stopper.start(20);
            const bool ok = listener.Listen(name);
            listening.set_value(ok);
            if (ok)
                loop.exec();
        });
        m_listening = ready.get();
    }
    ~HandOverFakeSession()
    {
        m_stop = true;
        m_thread.join();
    }

    bool IsListening() const { return m_listening; }
    QStringList Paths()
    {
        QMutexLocker lock(&m_mutex);
        return m_paths;
    }
    /// The paths once `count` arrived, or those of the first 5 s: the listener answers the sender before it hands
    /// the path on, so the last path may still be on its way when the second start returns.
    QStringList PathsWhenTaken(qsizetype count)
    {
        const QDeadlineTimer deadline(5000);
        while (Paths().size() < count && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Paths();
    }

private:
    std::thread m_thread;
    QMutex m_mutex;
    QStringList m_paths;
    std::atomic<bool> m_stop = false;
    bool m_listening = false;
};

struct HandOverStart
{
    HandOverStart()
    {
        a = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
        b = ortelatest::CopyProject(dir.path(), QStringLiteral("b"));
        app.SetHandOverTitle(prefix);
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    }
    QString Name(const char* id) const { return prefix + QLatin1Char('-') + QLatin1String(id); }
    QStringList OpenNames() const
    {
        QStringList names;
        for (int i = 0; i < app.GetCoorDocCount(); ++i)
            names << QFileInfo(app.GetCoorDoc(i)->GetPathName()).fileName();
        return names;
    }

    const QString prefix = QStringLiteral("OrtelaHandOver-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir dir;
    QString a;
    QString b;
    ortelatest::TempDataHome data;
    TestOrtela app;
};

/// A script for the session choice that records the lines and chooses one (-1: Cancel), ticking "Nicht mehr anzeigen"
/// when asked.
kxw::test::ModalDriver::DialogScript ChooseSession(QStringList& lines, int line, bool doNotShow = false)
{
    return [&lines, line, doNotShow](kxw::test::UiProbe& d) {
        auto* list = dynamic_cast<KxListCtrl*>(d.ctrl(KxSelectSessionDialog::kListId));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            lines << list->GetItemText(row, 0);
        if (doNotShow)
            d.click(KxSelectSessionDialog::kDoNotShowId);
        if (line < 0) {
            d.click(IDCANCEL);
            return;
        }
        list->SetCurSel(line);
        d.click(IDOK);
    };
}
} // namespace

TEST(OrtelaHandOverTest, TheChosenSessionTakesEveryFileInOrderAndTheStartEnds)
{
    HandOverStart start;
    HandOverFakeSession first(start.Name("101"), QStringLiteral("ORTELA - Nord.KX"), 2);
    HandOverFakeSession second(start.Name("102"), QStringLiteral("ORTELA - Sued.KX"), 2);
    ASSERT_TRUE(first.IsListening() && second.IsListening());
    kxw::test::ModalDriver modal;
    QStringList lines;
    modal.onModal(KxSelectSessionDialog::kTemplateId, ChooseSession(lines, 2));

    EXPECT_FALSE(start.app.InitInstance({start.a, start.b}));
    EXPECT_EQ(lines, QStringList({QStringLiteral("Neue Sitzung"), QStringLiteral("ORTELA - Nord.KX"),
                                  QStringLiteral("ORTELA - Sued.KX")}));
    EXPECT_EQ(second.PathsWhenTaken(2), QStringList({start.a, start.b}));
    EXPECT_TRUE(first.Paths().isEmpty());
    EXPECT_EQ(start.app.GetCoorDocCount(), 0);
    EXPECT_EQ(KxCoreServices::Get().GetSetting(KxSelectSessionDialog::kSessionsSetting), 1);
}

TEST(OrtelaHandOverTest, ASessionThatGoesAwayLeavesTheRemainingFilesToTheStart)
{
    HandOverStart start;
    HandOverFakeSession session(start.Name("101"), QStringLiteral("ORTELA - Nord.KX"), 1);
    ASSERT_TRUE(session.IsListening());
    kxw::test::ModalDriver modal;
    QStringList lines;
    modal.onModal(KxSelectSessionDialog::kTemplateId, ChooseSession(lines, 1));

    ASSERT_TRUE(start.app.InitInstance({start.a, start.b}));
    EXPECT_EQ(session.PathsWhenTaken(1), QStringList{start.a});
    EXPECT_EQ(start.OpenNames(), QStringList{QStringLiteral("b.KX")});
}

TEST(OrtelaHandOverTest, NewSessionOpensTheFilesHereAndCancelOpensNothing)
{
    for (const int line : {0, -1}) {
        SCOPED_TRACE(line);
        HandOverStart start;
        HandOverFakeSession session(start.Name("101"), QStringLiteral("ORTELA - Nord.KX"), 1);
        ASSERT_TRUE(session.IsListening());
        kxw::test::ModalDriver modal;
        QStringList lines;
        modal.onModal(KxSelectSessionDialog::kTemplateId, ChooseSession(lines, line, line < 0));

        EXPECT_EQ(start.app.InitInstance({start.a, start.b}), line == 0);
        EXPECT_EQ(lines.size(), 2);
        EXPECT_EQ(start.OpenNames(), line == 0 ? QStringList({QStringLiteral("a.KX"), QStringLiteral("b.KX")})
                                               : QStringList());
        EXPECT_TRUE(session.Paths().isEmpty());
        // "Nicht mehr anzeigen" with Cancel changes nothing.
        EXPECT_EQ(KxCoreServices::Get().GetSetting(KxSelectSessionDialog::kSessionsSetting), 1);
    }
}

TEST(OrtelaHandOverTest, DoNotShowAgainSwitchesTheOfferOffForLaterStarts)
{
    HandOverStart start;
    HandOverFakeSession session(start.Name("101"), QStringLiteral("ORTELA - Nord.KX"), 2);
    ASSERT_TRUE(session.IsListening());
    kxw::test::ModalDriver modal;
    QStringList lines;
    modal.onModal(KxSelectSessionDialog::kTemplateId, ChooseSession(lines, 1, true));

    EXPECT_FALSE(start.app.InitInstance({start.a, start.b}));
    EXPECT_EQ(session.PathsWhenTaken(2), QStringList({start.a, start.b}));
    KxCoreServices::Get().DiscardSettings();  // read back from the files
    EXPECT_EQ(KxCoreServices::Get().GetSetting(KxSelectSessionDialog::kSessionsSetting), 0);
}

TEST(OrtelaHandOverTest, NothingIsOfferedWithoutTheSettingOrForADrawingNamedFirst)
{
    for (const bool drawingFirst : {false, true}) {
        SCOPED_TRACE(drawingFirst);
        HandOverStart start;
        HandOverFakeSession session(start.Name("101"), QStringLiteral("ORTELA - Nord.KX"), 1);
        ASSERT_TRUE(session.IsListening());
        if (!drawingFirst)
            KxCoreServices::Get().SetSetting(0, KxSelectSessionDialog::kSessionsSetting);
        kxw::test::ModalDriver modal;  // any dialog fails the test
        modal.onAnyBox(1);             // the drawing of a project copy is not there
        const QString drawing = QFileInfo(start.a).absolutePath() + QStringLiteral("/plan.M");
        const QStringList files = drawingFirst ? QStringList({drawing, start.a}) : QStringList({start.a});

        EXPECT_TRUE(start.app.InitInstance(files));
        EXPECT_TRUE(modal.dialogs().isEmpty());
        EXPECT_TRUE(start.OpenNames().contains(QStringLiteral("a.KX")));
        EXPECT_TRUE(session.Paths().isEmpty());
    }
}

TEST(OrtelaHandOverTest, APathHandedOverWhileADialogIsOpenWaitsForItAndOnlyFilesOpen)
{
    HandOverStart start;
    ASSERT_TRUE(start.app.InitInstance({}));
    const QString name = KxDrawApp::HandOverName(start.prefix);
    auto handOver = [&name](const QString& path) {
        auto sent = std::async(std::launch::async, [&] { return kxw::LocalChannel::Send(name, path, 2000, 3000); });
        const QDeadlineTimer deadline(10000);
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return sent.get();
    };
    kxw::test::ModalDriver modal;
    int openWhileDialog = -1;
    modal.onModal(KxSelectSessionDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(handOver(start.dir.path()), kxw::LocalChannel::Result::Sent);  // a folder: answered, not opened
        EXPECT_EQ(handOver(start.a), kxw::LocalChannel::Result::Sent);
        const QDeadlineTimer wait(500);  // the line's retries run meanwhile
        while (!wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        openWhileDialog = start.app.GetCoorDocCount();
        d.click(IDCANCEL);
    });
    KxSelectSessionDialog dialog({QStringLiteral("ORTELA - Nord.KX")});
    dialog.DoModal();

    EXPECT_EQ(openWhileDialog, 0);
    const QDeadlineTimer deadline(5000);
    while (start.app.GetCoorDocCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(start.OpenNames(), QStringList{QStringLiteral("a.KX")});
}
