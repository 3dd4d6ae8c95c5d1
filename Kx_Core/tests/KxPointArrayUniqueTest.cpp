// Point store: the question after a fast load when a project demands unique names but the loaded
// points repeat some of them, answered through the test modal driver.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
const QString kQuestion = QString::fromUtf8(
    "In diesem Projekt müssen die Punktnamen eindeutig sein. Es wurden jedoch 2 Punktnamen (A, B) gefunden, die "
    "zu verschiedenen Punkten gehören.\n\nSie können alle mehrfachen Punkte automatisch löschen, so dass nur der "
    "jeweils erste Punkt pro Punktname bleibt, oder Sie können die allgemeinen Projekteinstellungen ändern.");
const QStringList kButtons = {QString::fromUtf8("&Punkte löschen"), QStringLiteral("&Mehrfache zulassen")};

/// An application with a main window, as QueryBox needs one to ask.
class KxPointArrayUniqueTest : public ::testing::Test
{
protected:
    KxPointArrayUniqueTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        app.SetSetting(0, KxCoreApp::kMax8);
        app.SetSetting(1, KxCoreApp::kUnique);
    }

    /// Fast-loads A and B twice each, far enough apart not to merge, and C once.
    void LoadRepeatedNames()
    {
        store.AskUniqueNames(1);
        store.InitFastLoad();
        store.AddPoint(u"A", 10.0, 10.0, 0.0, 3, nullptr, nullptr);
        store.AddPoint(u"B", 20.0, 20.0, 0.0, 3, nullptr, nullptr);
        store.AddPoint(u"A", 110.0, 10.0, 0.0, 3, nullptr, nullptr);
        store.AddPoint(u"C", 30.0, 30.0, 0.0, 3, nullptr, nullptr);
        store.AddPoint(u"B", 120.0, 20.0, 0.0, 3, nullptr, nullptr);
        store.FinishFastLoad(KxFeedback::Default());
    }

    QStringList Points() const
    {
        QStringList points;
        for (std::int64_t i = 0; i < store.GetCount(); ++i) {
            double x, y, z;
            store.GetPoint(i, &x, &y, &z);
            points << store.GetName(i).trimmed() + u'@' + QString::number(x);
        }
        return points;
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    KxPointArray store{1000, 0};
};

struct AnswerCase
{
    std::int64_t answer;
    QStringList points; // name@x in storage order after the load
    int unique;         // the core setting UNIQUE afterwards
};
} // namespace

TEST_F(KxPointArrayUniqueTest, TheAnswerDecidesBetweenDeletingRepeatedPointsAndAllowingThem)
{
    const AnswerCase cases[] = {
        // Deleting keeps the first point of each name, the one loaded first.
        {kxw::MessageBoxRecord::ResultOfButton(kButtons.indexOf(QString::fromUtf8("&Punkte löschen"))),
         {"A@10", "B@20", "C@30"},
         1},
        // Allowing them, or closing the box, keeps every point and turns the demand off for this run.
        {kxw::MessageBoxRecord::ResultOfButton(kButtons.indexOf(QStringLiteral("&Mehrfache zulassen"))),
         {"A@10", "B@20", "A@110", "C@30", "B@120"},
         0},
        {2, {"A@10", "B@20", "A@110", "C@30", "B@120"}, 0},
    };
    for (const AnswerCase& c : cases) {
        app.SetSetting(1, KxCoreApp::kUnique);
        store.Empty();
        kxw::test::ModalDriver modal;
        modal.onBox(kQuestion, c.answer);
        LoadRepeatedNames();
        ASSERT_EQ(modal.boxes().size(), 1) << "answer " << c.answer;
        EXPECT_EQ(modal.boxes()[0].labels, kButtons);
        EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("PtArray"));
        EXPECT_EQ(Points(), c.points) << "answer " << c.answer;
        EXPECT_EQ(app.GetSetting(KxCoreApp::kUnique), c.unique) << "answer " << c.answer;
        EXPECT_EQ(store.GetIndex(u"C"), c.points.indexOf(QStringLiteral("C@30"))) << "the name order must follow";
    }
}

TEST_F(KxPointArrayUniqueTest, UniqueNamesAreNotQuestioned)
{
    kxw::test::ModalDriver modal; // any box would fail the test
    store.AskUniqueNames(1);
    store.InitFastLoad();
    store.AddPoint(u"A", 10.0, 10.0, 0.0, 3, nullptr, nullptr);
    store.AddPoint(u"B", 20.0, 20.0, 0.0, 3, nullptr, nullptr);
    store.FinishFastLoad(KxFeedback::Default());
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(store.GetCount(), 2);
}
