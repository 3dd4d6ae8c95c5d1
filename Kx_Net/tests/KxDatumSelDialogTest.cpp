// The partial minimum norm of the adjustment wizard's datum page offscreen: Next opens the datum point selection
// over every network point and waits for it (a second Next only beeps), too few ticked points keep it open with
// the kind's minimum, OK hands the ticked points to the engine in list order and the wizard moves on to a fresh
// adjustment page, Cancel keeps the list, and the view's point clicks reach the selection through the wizard.

#include "KxNetRegisterResources.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/KxAdjustSession.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustLager.h"
#include "wizard/ui/KxAdjustPage2.h"
#include "wizard/ui/KxAdjustRunPage.h"
#include "wizard/ui/KxDatumSelDialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <numeric>

namespace kxdatumseltest
{
// Walks a real wizard over a network loaded from file and steers it by command messages.
// SendMessage returns only after the window has handled the command, so page changes and an opened
// or closed selection can be checked on the next line. Most tests first bring a free network to
// the datum page, open the selection from there, act in it, and then compare the current page and
// the session's datum points. Wizard, selection and tests all refer to the one network held by the
// fixture, which must outlive the wizard.
void Press(kxw::Wnd& window, unsigned id)
{
    window.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

class KxDatumSelDialogTest : public ::testing::Test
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
    // The wizard goes first, while its parent window and network still exist. The application then
    // drops its pointer to host, which is destroyed before app because it is declared later.
    // Leaving the temporary folder comes before temp removes it, since Windows refuses to delete a
    // current directory.
    void TearDown() override
    {
        wizard.reset();
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// A free network of the kind from the file, its wizard on the datum page with the partial minimum norm ticked.
    void StartFree(unsigned kind, const char* file)
    {
        // The old wizard holds a plain pointer to the old network, so it has to go before the next
        // line replaces that network. This matters when one test calls the helper several times.
        wizard.reset();
        network = KxNetFacade::CreateNetwork(project, kind);
        ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QString::fromLatin1(file)), feedback))
            << feedback.Messages().join(u'\n').toStdString();
        std::int64_t count = 0;
        // The number of fixed entries is read once before the loop, because each deletion changes
        // the block.
        network->GetObsBlock(kxNetFixed, &count);
        // The same position is deleted each time, as the remaining entries move up; counting the
        // index up would skip every second one.
        for (std::int64_t k = 0; k < count; ++k)
            ASSERT_TRUE(network->DeleteObs(0, 0, nullptr));
        ASSERT_TRUE(network->IsFreeNetwork());
        wizard.reset(KxAdjustDialog::Create(&host, network.get(), nullptr));
        ASSERT_NE(wizard, nullptr);
        wizard->SetFeedback(&feedback);
        // Presses Next on whichever page is current until the datum page is reached. The index is
        // remembered before each press, so a page that refuses to move on ends the loop with its
        // messages instead of repeating forever.
        while (Current() != wizard->DatumPage()) {
            const int at = wizard->GetPageIndex();
            Press(*Current(), IDOK);
            ASSERT_NE(wizard->GetPageIndex(), at) << feedback.Messages().join(u'\n').toStdString();
        }
        kxw::test::UiProbe(wizard->DatumPage()).click(KxAdjustLager::kPartial);
    }
    KxStepPage* Current() const { return wizard->GetPage(wizard->GetPageIndex()); }
    /// Next on the datum page: the selection it opened, or null.
    KxDatumSelDialog* OpenSelection()
    {
        Press(*wizard->DatumPage(), IDOK);
        return wizard->DatumPage()->Selection();
    }
    /// Ticks exactly the given rows.
    static void Tick(KxListCtrl& list, std::initializer_list<int> rows)
    {
        // All rows are cleared first because the selection opens with points already ticked. The
        // given rows are then ticked in the order of the argument, which lets a test tick them out
        // of list order.
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetCheck(row, 0);
        for (int row : rows)
            list.SetCheck(row, 1);
    }
    // Returns a copy, and an empty list when the session has no datum points, so callers compare
    // sizes and contents without a null check.
    std::vector<std::int64_t> EngineDatum() const
    {
        const std::vector<std::int64_t>* datum = wizard->Session().GetDatumPoints(false);
        return datum ? *datum : std::vector<std::int64_t>{};
    }

    // Taken when the fixture is constructed, before SetUp installs the data folders, so TearDown
    // can go back to it.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxtest::DataFolders folders;
    KxCoreApp app;
    kxw::Wnd host;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    // Declared before the wizard and after the project: members are destroyed in reverse, so the
    // wizard goes before the network it points to, and the network before its project.
    std::unique_ptr<KxNetwork> network;
    std::unique_ptr<KxAdjustDialog> wizard;
};

TEST_F(KxDatumSelDialogTest, NextOpensTheSelectionWithEveryNetworkPointTickedAndWaits)
{
    StartFree(KxNetwork::kPlan, "netfile/plan.N");
    KxDatumSelDialog* selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(wizard->GetPageIndex(), wizard->IndexOf(wizard->DatumPage()));
    ASSERT_NE(selection->List(), nullptr);
    KxListCtrl& list = *selection->List();
    ASSERT_EQ(list.GetItemCount(), network->GetNetPointCount());
    for (int row = 0; row < list.GetItemCount(); ++row) {
        EXPECT_EQ(list.GetCheck(row), 1) << row;
        EXPECT_EQ(list.GetItemText(row, 0), network->GetNetPointName(row).trimmed()) << row;
        // The key of a row is the point's index in the project, not its row number; rows follow
        // the order of the network's points.
        EXPECT_EQ(static_cast<std::int64_t>(list.GetKey(row)), network->GetPointIndex(row)) << row;
    }
    kxw::RecordingBeep beep;
    Press(*wizard->DatumPage(), IDOK);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    EXPECT_EQ(wizard->DatumPage()->Selection(), selection) << "a second Next opens nothing";
    EXPECT_EQ(wizard->GetPageIndex(), wizard->IndexOf(wizard->DatumPage()));
}

TEST_F(KxDatumSelDialogTest, TooFewTickedPointsKeepTheSelectionOpenWithTheKindsMinimum)
{
    // Each kind is paired with its own minimum: two points for plan and levelling networks, three
    // for spatial ones.
    const struct
    {
        unsigned kind;
        const char* file;
        int minimum;
    } cases[] = {{KxNetwork::kPlan, "netfile/plan.N", 2},
                 {KxNetwork::kVertical, "netfile/levelling.N", 2},
                 {KxNetwork::kSpatial, "wizard/spatial.N", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StartFree(c.kind, c.file);
        KxDatumSelDialog* selection = OpenSelection();
        ASSERT_NE(selection, nullptr);
        ASSERT_GE(selection->List()->GetItemCount(), c.minimum);
        // One point fewer than needed: a minimum of 2 gives row 0, a minimum of 3 gives rows 0 and
        // 1.
        std::vector<int> rows(static_cast<std::size_t>(c.minimum - 1));
        std::iota(rows.begin(), rows.end(), 0);
        Tick(*selection->List(), {});
        for (int row : rows)
            selection->List()->SetCheck(row, 1);
        // The recorder is shared by all cases and keeps earlier messages, so the check is for one
        // more than before, not for a fixed total.
        const qsizetype asked = feedback.Questions().size();
        Press(*selection, IDOK);
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        const KxQuestion& q = feedback.Questions().back().question;
        EXPECT_EQ(q.Message(), QStringLiteral("Bitte mindestens %1 Datumspunkte wählen.").arg(c.minimum));
        EXPECT_EQ(q.module, QStringLiteral("NetDlgs"));
        EXPECT_EQ(q.helpId, 28040u);
        EXPECT_EQ(q.picture, 1085u);
        EXPECT_EQ(wizard->DatumPage()->Selection(), selection) << "still open";
        // A refused OK must not pass on the short choice; the engine still holds every network
        // point.
        EXPECT_EQ(EngineDatum().size(), static_cast<std::size_t>(network->GetNetPointCount())) << "list untouched";
    }
}

TEST_F(KxDatumSelDialogTest, OkHandsTheTickedPointsToTheEngineAndTheWizardMovesOnToAFreshAdjustment)
{
    StartFree(KxNetwork::kPlan, "netfile/plan.N");
    KxDatumSelDialog* selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    ASSERT_GE(selection->List()->GetItemCount(), 4);
    // Row 3 is ticked before row 1 on purpose: the engine must get 1, 3, which shows that the
    // order comes from the list and not from the ticking.
    Tick(*selection->List(), {3, 1});
    Press(*selection, IDOK);
    // The selection is gone after OK, so the old pointer is not used again until OpenSelection
    // supplies a new one.
    EXPECT_EQ(wizard->DatumPage()->Selection(), nullptr);
    EXPECT_EQ(EngineDatum(), (std::vector<std::int64_t>{1, 3})) << "list order";
    EXPECT_EQ(Current(), wizard->AdjustmentPage());
    EXPECT_EQ(kxw::test::UiProbe(wizard->AdjustmentPage()).text(KxAdjustRunPage::kAction), QStringLiteral("Start"));
    // Back on the datum page the selection opens with the chosen points ticked.
    ASSERT_EQ(wizard->GotoPage(wizard->IndexOf(wizard->DatumPage())), 1);
    EXPECT_EQ(kxw::test::UiProbe(wizard->DatumPage()).check(KxAdjustLager::kPartial), 1);
    selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    // The ticks come from the stored datum points, 1 and 3, and no longer from the default of
    // every point.
    for (int row = 0; row < selection->List()->GetItemCount(); ++row)
        EXPECT_EQ(selection->List()->GetCheck(row), row == 1 || row == 3 ? 1 : 0) << row;
}

TEST_F(KxDatumSelDialogTest, CancelKeepsTheListAndStillMovesOn)
{
    StartFree(KxNetwork::kPlan, "netfile/plan.N");
    KxDatumSelDialog* selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    // Two points would be enough for OK in a plan network, so the full count found below shows
    // that Cancel discarded a valid choice.
    Tick(*selection->List(), {0, 1});
    Press(*selection, IDCANCEL);
    EXPECT_EQ(wizard->DatumPage()->Selection(), nullptr);
    EXPECT_EQ(EngineDatum().size(), static_cast<std::size_t>(network->GetNetPointCount()));
    EXPECT_EQ(Current(), wizard->AdjustmentPage());
}

TEST_F(KxDatumSelDialogTest, TheSelectionOpensAgainInTheSizeTheUserLeftItIn)
{
    StartFree(KxNetwork::kPlan, "netfile/plan.N");
    KxDatumSelDialog* selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    const QRect first = selection->GetClientRect();
    const QRect frame = selection->GetWindowRect();
    // The window grows by 60 and 40 pixels from its own frame, keeping its top left corner.
    selection->MoveWindow(frame.left(), frame.top(), frame.width() + 60, frame.height() + 40);
    const QSize resized = selection->GetClientRect().size();
    // Without a real change of size the last comparison would hold even if nothing were
    // remembered.
    ASSERT_NE(resized, first.size());
    // Closing by Cancel is enough to keep the size, though it discards the ticks.
    Press(*selection, IDCANCEL);
    ASSERT_EQ(wizard->GotoPage(wizard->IndexOf(wizard->DatumPage())), 1);
    selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetClientRect().size(), resized);
}

TEST_F(KxDatumSelDialogTest, ViewClicksOnNetworkPointsMakeTheirLineCurrent)
{
    StartFree(KxNetwork::kPlan, "netfile/plan.N");
    // The point is added to the project after the network was loaded, so it has a valid index but
    // no line in the selection.
    const std::int64_t outside = project.Add(QStringLiteral("OUTSIDE"), 1000.0, 2000.0, 0.0);
    EXPECT_EQ(wizard->CatchPoint(network->GetPointIndex(2)), 0) << "no selection open: not taken";
    KxDatumSelDialog* selection = OpenSelection();
    ASSERT_NE(selection, nullptr);
    // A click counts as taken, with 1, only when the selection is open and lists the point; the
    // point at network position 2 makes row 2 current.
    EXPECT_EQ(wizard->CatchPoint(network->GetPointIndex(2)), 1);
    EXPECT_EQ(selection->List()->GetCurSel(), 2);
    EXPECT_EQ(wizard->CatchPoint(outside), 0);
    // A click that is not taken leaves the current line where it was.
    EXPECT_EQ(selection->List()->GetCurSel(), 2);
}

TEST_F(KxDatumSelDialogTest, ANetworkWithControlGoesOnAtOnce)
{
    // The network is set up here without StartFree, which would delete the fixed entries and tick
    // the partial minimum norm. With the control kept, Next has no datum points to ask for and
    // goes straight to the adjustment page.
    network = KxNetFacade::CreateNetwork(project, KxNetwork::kPlan);
    ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QStringLiteral("netfile/plan.N")), feedback));
    wizard.reset(KxAdjustDialog::Create(&host, network.get(), nullptr));
    ASSERT_NE(wizard, nullptr);
    wizard->SetFeedback(&feedback);
    while (Current() != wizard->DatumPage())
        Press(*Current(), IDOK);
    Press(*wizard->DatumPage(), IDOK);
    EXPECT_EQ(wizard->DatumPage()->Selection(), nullptr);
    EXPECT_EQ(Current(), wizard->AdjustmentPage());
}
} // namespace kxdatumseltest
