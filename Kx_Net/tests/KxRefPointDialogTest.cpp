// The reference point selection offscreen: one line per candidate name, ticked for the reference points; too few
// ticks keep it open with the network kind's minimum (27793), OK hands the ticked candidates' network points over in
// list order, Cancel keeps the list, a click in the view makes the clicked point's candidate current.

#include "wizard/ui/KxRefPointDialog.h"
#include "KxNetRegisterResources.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxNetFacade.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "wizard/ui/KxControlPtList.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxrefpointtest
{
// Delivers a button's command directly, so the dialog has already accepted or refused when the
// call returns.
void Press(kxw::Wnd& window, unsigned id)
{
    window.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

class KxRefPointDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        app.GetPersist()->ResetChain();
        KxNetRegisterResources();
        auto* widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        host.Create(widget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        // The dialog refers to the network, the reference list and the host, so it is destroyed
        // before the main window is withdrawn and the members go.
        dialog.reset();
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// A network of the kind over A, B, C, D; the candidates D, B, A, C with B and C as reference points.
    void Open(unsigned kind)
    {
        // The dialog must be gone before the network and the list it works on are replaced below.
        dialog.reset();
        // The points are added once per test and serve every later Open. The size is read before
        // each push, so A, B, C and D lie at 0, 10, 20 and 30.
        if (stores.empty())
            for (const char* name : {"A", "B", "C", "D"})
                stores.push_back(project.Add(QString::fromLatin1(name), 10.0 * stores.size(), 0, 0));
        network = KxNetFacade::CreateNetwork(project, kind);
        network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
        references = {1, 2};
        // The candidates are deliberately not in network order: rows 0 to 3 are D, B, A, C, which
        // are the network indices 3, 1, 0, 2. A mix-up of row and index would show in the tests.
        // The dialog writes its result into the references passed here.
        dialog = std::make_unique<KxRefPointDialog>(*network, references, QStringList{"D", "B", "A", "C"}, &host,
                                                    nullptr, feedback);
        ASSERT_NE(dialog->List(), nullptr);
    }
    // Clears every row first, so that exactly the given rows are ticked whatever the reference
    // points had ticked before.
    static void Tick(KxListCtrl& list, std::initializer_list<int> rows)
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetCheck(row, 0);
        for (int row : rows)
            list.SetCheck(row, 1);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxtest::DataFolders folders;
    KxCoreApp app;
    KxTaskEndHost host;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> network;
    std::vector<std::int64_t> stores;
    std::vector<std::int64_t> references;
    std::unique_ptr<KxRefPointDialog> dialog;
};

TEST_F(KxRefPointDialogTest, OneLinePerCandidateTickedForTheReferencePoints)
{
    Open(KxNetwork::kPlan);
    KxControlPtList& list = *dialog->List();
    ASSERT_EQ(list.GetItemCount(), 4);
    const char* names[] = {"D", "B", "A", "C"};
    // The references 1 and 2 are B and C, which stand in rows 1 and 3 of the candidate list.
    const int ticks[] = {0, 1, 0, 1};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list.GetItemText(row, 0), QString::fromLatin1(names[row])) << row;
        EXPECT_EQ(list.GetCheck(row), ticks[row]) << row;
    }
}

TEST_F(KxRefPointDialogTest, TooFewTicksKeepItOpenWithTheKindsMinimum)
{
    const struct
    {
        unsigned kind;
        std::initializer_list<int> rows;
        // The spatial and plan cases tick one row fewer than the minimum, two of three and one of
        // two. The vertical case ticks none, so an empty selection is covered too.
        int minimum;
    } cases[] = {{KxNetwork::kSpatial, {0, 1}, 3}, {KxNetwork::kPlan, {2}, 2}, {KxNetwork::kVertical, {}, 2}};
    for (const auto& c : cases) {
        Open(c.kind);
        const auto asked = feedback.Questions().size();
        Tick(*dialog->List(), c.rows);
        Press(*dialog, IDOK);
        ASSERT_EQ(feedback.Questions().size(), asked + 1) << c.kind;
        const KxQuestion& q = feedback.Questions().last().question;
        EXPECT_EQ(q.textId, 27793u);
        EXPECT_EQ(q.module, QStringLiteral("NetDlgs"));
        EXPECT_EQ(q.Message(), QStringLiteral("Bitte mindestens %1 Datumspunkte wählen.").arg(c.minimum));
        EXPECT_EQ(references, (std::vector<std::int64_t>{1, 2})) << "the list is kept";
        EXPECT_EQ(host.ended, 0) << "still open";
    }
}

TEST_F(KxRefPointDialogTest, OkHandsTheTickedCandidatesOverInListOrderAndCancelKeepsTheList)
{
    Open(KxNetwork::kPlan);
    // The ticks are changed before Cancel, otherwise an unchanged list would prove nothing.
    Tick(*dialog->List(), {0, 2});
    Press(*dialog, IDCANCEL);
    EXPECT_EQ(references, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(host.ended, 1);
    dialog.reset();
    Open(KxNetwork::kPlan);
    Tick(*dialog->List(), {0, 2, 3});
    Press(*dialog, IDOK);
    // Rows 0, 2 and 3 are ticked. They hold D, A and C, so the network indices come out as 3, 0, 2
    // and not sorted.
    EXPECT_EQ(references, (std::vector<std::int64_t>{3, 0, 2})) << "D, A, C";
    // The host is shared by both dialogs and its counter runs on: one end by Cancel, one by OK.
    EXPECT_EQ(host.ended, 2);
}

TEST_F(KxRefPointDialogTest, AClickInTheViewMakesTheCandidateCurrent)
{
    Open(KxNetwork::kPlan);
    EXPECT_EQ(dialog->CatchPoint(network->GetPointIndex(0)), 1);
    EXPECT_EQ(dialog->List()->GetCurSel(), 2) << "A";
    // No point of this project has the store number 99. The click is still reported as taken, but
    // the current row stays where it was.
    EXPECT_EQ(dialog->CatchPoint(std::int64_t{99}), 1) << "always taken";
    EXPECT_EQ(dialog->List()->GetCurSel(), 2);
}
} // namespace kxrefpointtest
