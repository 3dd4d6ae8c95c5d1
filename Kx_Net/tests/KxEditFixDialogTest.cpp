// The control-point editor: the values it keeps per point and coordinate (unchecking remembers a weighted or fixed
// standard error, checking again brings it back), the differences it writes (inserted, replaced, deleted records; a
// change below the tolerance is not written; 0.00002 mm is stored as fixed), and the dialog offscreen: one list per
// coordinate of the kind, check marks and texts following the coupling, OK as one undo group, Cancel touching
// nothing, a negative standard error refused with a beep.

#include "wizard/ui/KxEditFixDialog.h"
#include "KxNetFacadeFixture.h"
#include "KxNetRegisterResources.h"
#include "KxTestEnv.h"
#include "app/ui/KxCoreApp.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "list/ui/KxListCore.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingBeep.h"
#include "wizard/KxFixSigmas.h"
#include "wizard/ui/KxSyncControlPtList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>

namespace kxeditfixtest
{
// Checks the control-point editor on two levels: KxFixSigmas alone, as the store of standard
// errors per coordinate and point, and the dialog that shows these values in lists and writes the
// differences to the network on OK. A test builds a network, opens the dialog, changes lists or
// sends button commands, and then reads the lists, the observation records or the undo stack.
// Roles 1, 2 and 3 are easting, northing and height, and list 0 has the point names. List rows
// count from 0, the point numbers in the records from 1.
std::vector<unsigned char> Bytes(const KxNetwork& network)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(network.GetObsCount()) * sizeof(KxNetObs));
    // Whole records are copied, so a comparison covers all their fields. An empty table is skipped
    // because data() may be null then, which memcpy does not allow.
    if (!bytes.empty()) std::memcpy(bytes.data(), network.GetObsTable(nullptr, nullptr), bytes.size());
    return bytes;
}

void Press(kxw::Wnd& window, unsigned id)
{
    // Sent, not posted: the command has run when the call returns. The bare id leaves the
    // notification code in the high word at 0, which means a button click.
    window.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

/// A spatial network over A, B, C: A's easting fixed, B's northing weighted with 10 mm, C's height with 5 mm.
class KxEditFixDialogTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        KxNetFacadeFixture::SetUp();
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
        // The dialog goes first, while its parent window and the main window are still there.
        dialog.reset();
        app.SetMainWnd(nullptr);
        // The temporary folder is deleted with the fixture, so the process must not be left inside
        // it.
        QDir::setCurrent(previousFolder);
    }
    void Spatial()
    {
        const std::vector<std::int64_t> p = AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}});
        // In a control record the number after the point names the coordinate, 1 to 3, instead of
        // a second point, and a standard error of 0.0 means fixed. The distance A-B is the one
        // record here that is no control record.
        MakeNetwork(KxNetwork::kSpatial, p,
                    {{kxNetFixed, 0, 1, 1, 0.0, 0.0},
                     {kxNetFixed, 0, 2, 2, 0.0, 0.010},
                     {kxNetFixed, 0, 3, 3, 0.0, 0.005},
                     {kxNetDistance, 0, 1, 2, 100.0, 0.003}});
    }
    void Open()
    {
        dialog.reset(KxEditFixDialog::Create(&host, facade.GetNetwork(), nullptr));
        ASSERT_NE(dialog, nullptr);
    }
    /// The control records as (point, mark, standard error in micrometres).
    std::vector<std::array<std::int64_t, 3>> Controls() const
    {
        std::vector<std::array<std::int64_t, 3>> rows;
        std::int64_t count = 0;
        const std::int64_t first = facade.GetNetwork()->GetObsBlock(kxNetFixed, &count);
        for (std::int64_t i = first; i < first + count; ++i) {
            const KxNetObs& r = facade.GetNetwork()->GetObs(i);
            // Whole micrometres compare exactly where doubles might not: 0.007 m becomes 7000.
            // Differences of less than half a micrometre do not show in the result.
            rows.push_back({r.from, r.to, std::llround(r.sigma * 1e6)});
        }
        return rows;
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxtest::DataFolders folders;
    KxCoreApp app;
    kxw::Wnd host;
    // Declared last, so that it is destroyed before the host window and the application.
    std::unique_ptr<KxEditFixDialog> dialog;
};

TEST_F(KxEditFixDialogTest, UncheckingRemembersTheStandardErrorThatCheckingBringsBack)
{
    Spatial();
    KxFixSigmas sigmas(*facade.GetNetwork());
    // B's northing weighted with 10 mm, A's easting fixed: both come back after unchecking (their text stays).
    const struct
    {
        int role;
        std::size_t row;
        // The text is in mm and the value in metres: "10.0" comes back as 0.010. A fixed
        // coordinate comes back as 0.0 in the same way, so remembering is not tied to a value
        // above zero.
        const char* shown;
        double back;
    } cases[] = {{2, 1, "10.0", 0.010}, {1, 0, "0.0", 0.0}};
    for (const auto& c : cases) {
        EXPECT_LT(sigmas.ReadUnchecked(c.role, c.row, QString::fromLatin1(c.shown), 0), KxFixSigmas::kRecord);
        EXPECT_NEAR(sigmas.ReadChecked(c.role, c.row, QString(), 0), c.back, 1e-7) << c.role;
    }
    // A's height has no record in this network, so unchecking finds nothing to keep, and checking
    // it afterwards starts with 0.0, that is fixed.
    EXPECT_EQ(sigmas.ReadUnchecked(3, 0, QString(), 0), KxFixSigmas::kNone) << "nothing remembered";
    EXPECT_EQ(sigmas.ReadChecked(3, 0, QString(), 0), 0.0);
}

// The coordinate lists keep their ticks and standard errors in list data files by point name: a file saved from the
// eastings loads into the northings point by point (their coordinate texts differ, and A and C share an easting).
TEST_F(KxEditFixDialogTest, TicksAndStandardErrorsSavedToAListDataFileComeBackByPointName)
{
    Spatial();
    Open();
    KxSyncControlPtList* eastings = dialog->List(1);
    KxSyncControlPtList* northings = dialog->List(2);
    ASSERT_NE(eastings, nullptr);
    ASSERT_NE(northings, nullptr);
    ASSERT_EQ(eastings->GetExchangeType(), KxListCore::ExchangeFile);
    // Joins tick and standard error of each row. Coordinates are left out, because the comparison
    // runs between eastings and northings.
    const auto state = [](KxListCtrl& list) {
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << QStringLiteral("%1 %2").arg(list.GetCheck(row)).arg(list.GetItemText(row, 1));
        return rows;
    };
    const QStringList saved = state(*eastings);
    ASSERT_EQ(saved.size(), 3);
    ASSERT_TRUE(saved[0].startsWith(u'1')) << "A's easting is fixed";
    // The lists have to differ beforehand, or the comparison after the import would hold without
    // any import.
    ASSERT_NE(state(*northings), saved);
    const QString file = temp.filePath(QStringLiteral("Anschluss.LDX"));
    eastings->ExportList(file);
    ASSERT_TRUE(QFileInfo::exists(file));
    northings->ImportList(file);
    EXPECT_EQ(state(*northings), saved);
}

TEST_F(KxEditFixDialogTest, ALargerEditorGivesTheListsTheRoomAndKeepsOkInTheCorner)
{
    Spatial();
    Open();
    QWidget* window = dialog->GetWidget();
    const auto gap = [window](const QWidget* control) {
        return QSize(window->width() - control->geometry().right(), window->height() - control->geometry().bottom());
    };
    QWidget* ok = dialog->GetDlgItem(IDOK)->GetWidget();
    QWidget* eastings = dialog->List(1)->GetWidget();
    QWidget* couple = dialog->GetDlgItem(KxEditFixDialog::kCoupleEN)->GetWidget();
    const QSize okGap = gap(ok);
    const QSize list = eastings->size();
    const int coupleLeft = couple->x();
    window->resize(window->width() + 80, window->height() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(gap(ok), okGap);
    EXPECT_GT(eastings->width(), list.width());
    // The list takes all 40 pixels of the added height; of the 80 in width only some gain is
    // asked.
    EXPECT_EQ(eastings->height(), list.height() + 40);
    EXPECT_GT(couple->x(), coupleLeft) << "the coupling button moves with the lists";
}

// The tool bar in place of "Bar" carries the two commands with their tool tips; a click sets the typed standard error
// for the ticked points of the active list, and a button is enabled only while there is something to set.
TEST_F(KxEditFixDialogTest, TheToolBarSetsTheStandardErrorOfTheTickedPoints)
{
    Spatial();
    Open();
    KxToolBarCtrl* bar = &dialog->ToolBar();
    ASSERT_TRUE(bar->IsWindow());
    EXPECT_FALSE(dialog->GetDlgItem(KxEditFixDialog::kBar)->IsWindowVisible()) << "the bar stands in its place";
    QAction* ticked = bar->FindButton(KxEditFixDialog::kSetChecked);
    QAction* selected = bar->FindButton(KxEditFixDialog::kSetSelected);
    ASSERT_NE(ticked, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(ticked->toolTip(), QStringLiteral("Standardabweichung der angehakten Punkte setzen"));
    EXPECT_EQ(selected->toolTip(), QStringLiteral("Standardabweichung der (blau) markierten Punkte setzen"));
    EXPECT_TRUE(ticked->isEnabled()) << "A's easting is ticked";
    EXPECT_FALSE(selected->isEnabled()) << "no row is selected";
    KxSyncControlPtList* eastings = dialog->List(1);
    const QString before = eastings->GetItemText(0, 1);
    dialog->SetDlgItemText(KxEditFixDialog::kSigma, QStringLiteral("4"));
    ticked->trigger();
    EXPECT_NE(eastings->GetItemText(0, 1), before);
    EXPECT_NEAR(eastings->GetItemText(0, 1).toDouble(), 4.0, 1e-9);
    EXPECT_TRUE(eastings->GetItemText(1, 1).isEmpty()) << "an unticked point gets nothing";
}

TEST_F(KxEditFixDialogTest, TheCouplingCarriesValues)
{
    Spatial();
    const struct
    {
        int role;
        // 0 leaves each coordinate alone, 1 ties easting and northing, 2 ties all three.
        int coupling;
        double east, north, height;
    } cases[] = {{1, 0, 0.004, 0.010, 0.005}, {1, 1, 0.004, 0.004, 0.005}, {1, 2, 0.004, 0.004, 0.004},
                 {3, 1, 0.0, 0.010, 0.004},   {3, 2, 0.004, 0.004, 0.004}, {2, 1, 0.004, 0.004, 0.005}};
    for (const auto& c : cases) {
        // A new store for each case: Set changes the store and not the network, so each case
        // starts again from B with 10 mm in the northing and nothing else.
        KxFixSigmas sigmas(*facade.GetNetwork());
        const double before[4] = {0, sigmas.Get(1, 1), sigmas.Get(2, 1), sigmas.Get(3, 1)};
        sigmas.Set(c.role, 1, 0.004, c.coupling);
        // Easting and northing are apart from the height below coupling 2. A height set then
        // leaves the easting at its former value, and an easting or northing leaves the height, so
        // the table's number for that coordinate is not used in these cases.
        EXPECT_EQ(sigmas.Get(1, 1), c.role == 3 && c.coupling < 2 ? before[1] : c.east) << c.role << c.coupling;
        EXPECT_EQ(sigmas.Get(2, 1), c.north) << c.role << c.coupling;
        EXPECT_EQ(sigmas.Get(3, 1), c.role != 3 && c.coupling < 2 ? before[3] : c.height) << c.role << c.coupling;
    }
}

TEST_F(KxEditFixDialogTest, OkTurnsCheckMarksIntoInsertedReplacedAndDeletedRecordsInOneUndoGroup)
{
    Spatial();
    const std::vector<unsigned char> before = Bytes(*facade.GetNetwork());
    Open();
    KxSyncControlPtList& east = *dialog->List(1);
    KxSyncControlPtList& north = *dialog->List(2);
    KxSyncControlPtList& height = *dialog->List(3);
    // The button switches the default coupling 1 off. With it on, a tick changed in the eastings
    // would carry over to the northings and blur the counts below.
    Press(*dialog, KxEditFixDialog::kCoupleEN); // no coupling: each list alone
    ASSERT_EQ(dialog->GetCoupling(), 0);
    ASSERT_EQ(east.GetItemCount(), 3);
    EXPECT_EQ(east.GetCheck(0), 1);
    EXPECT_EQ(north.GetCheck(1), 1);
    EXPECT_EQ(height.GetCheck(2), 1);
    east.SetCheck(0, 0);                          // A's easting: deleted
    north.SetItemText(1, 1, QStringLiteral("7")); // B's northing: replaced by 7 mm
    // The message carries just the handle of the list and no row, so the changed row is made
    // current first.
    north.SetCurSel(1);
    dialog->SendMessage(kxm::ListChanged, 0, north.GetSafeHwnd().toLParam());
    // No ListChanged for this row: it has no record yet, and the tick set after the text brings it
    // in.
    height.SetItemText(0, 1, QStringLiteral("0.00002")); // A's height: inserted, fixed
    height.SetCheck(0, 1);
    height.SetItemText(2, 1, QStringLiteral("5.0000001")); // C's height: below the tolerance, kept
    height.SetCurSel(2);
    dialog->SendMessage(kxm::ListChanged, 0, height.GetSafeHwnd().toLParam());
    Press(*dialog, IDOK);
    // A's record for the easting is gone and one for its height is new, so there are still three;
    // B has its 7 mm, and C keeps 5 mm.
    const std::vector<std::array<std::int64_t, 3>> expected = {{1, 3, 0}, {2, 2, 7000}, {3, 3, 5000}};
    EXPECT_EQ(Controls(), expected);
    EXPECT_EQ(dialog->LastCounts().inserted, 1);
    EXPECT_EQ(dialog->LastCounts().replaced, 1);
    EXPECT_EQ(dialog->LastCounts().deleted, 1);
    ASSERT_GT(project.undo.GetCount(), 0);
    project.undo.Undo();
    EXPECT_EQ(Bytes(*facade.GetNetwork()), before) << "one undo step takes everything back";
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxEditFixDialogTest, CancelLeavesTheTableAsItWas)
{
    Spatial();
    const std::vector<unsigned char> before = Bytes(*facade.GetNetwork());
    Open();
    // Both directions are tried, a new tick and a removed one; neither may reach the records or
    // the undo stack without OK.
    dialog->List(1)->SetCheck(1, 1);
    dialog->List(3)->SetCheck(2, 0);
    Press(*dialog, IDCANCEL);
    EXPECT_EQ(Bytes(*facade.GetNetwork()), before);
    EXPECT_EQ(project.undo.GetCount(), 0);
}

TEST_F(KxEditFixDialogTest, CheckMarksAndTextsFollowTheCoupling)
{
    Spatial();
    Open();
    ASSERT_EQ(dialog->GetCoupling(), 1) << "eastings and northings coupled by default";
    KxSyncControlPtList& east = *dialog->List(1);
    east.SetCheck(2, 1);
    EXPECT_EQ(dialog->List(2)->GetCheck(2), 1);
    EXPECT_EQ(dialog->List(2)->GetItemText(2, 1), east.GetItemText(2, 1));
    EXPECT_EQ(dialog->List(3)->GetCheck(2), 1) << "C's height was checked before and stays";
    EXPECT_EQ(dialog->List(3)->GetItemText(2, 1), QStringLiteral("5.00"));
    EXPECT_EQ(dialog->HintText(), QStringLiteral("Standardabweichung (mm) für Ost und Nord gekoppelt"));
    Press(*dialog, KxEditFixDialog::kCoupleNH);
    ASSERT_EQ(dialog->GetCoupling(), 2);
    // B's easting now carries over to the height as well, which the coupling 1 above left alone.
    east.SetCheck(1, 1);
    EXPECT_EQ(dialog->List(3)->GetCheck(1), 1);
    EXPECT_EQ(dialog->HintText(), QStringLiteral("Standardabweichung (mm) für Ost, Nord und Höhe gekoppelt"));
}

TEST_F(KxEditFixDialogTest, AViewClickMakesThePointCurrentAndWithCtrlTogglesItsMark)
{
    Spatial();
    // A point of the project but not of the network, so a click on it has to be passed over with
    // 0.
    const std::int64_t outside = project.Add(QStringLiteral("X"), 5, 5, 5);
    Open();
    KxSyncControlPtList& east = *dialog->List(1);
    const std::int64_t c = facade.GetNetwork()->GetPointIndex(2);
    EXPECT_EQ(dialog->CatchPoint(outside), 0) << "no network point";
    EXPECT_EQ(dialog->CatchPoint(c), 1);
    EXPECT_EQ(east.GetCurSel(), 2);
    EXPECT_EQ(dialog->List(0)->GetCurSel(), 2) << "the selection is passed on";
    EXPECT_EQ(east.GetCheck(2), 0);
    // 0x11 is the virtual key code of Ctrl. The key state is a shared instance, so the key is
    // released right after the call; otherwise later clicks would toggle marks too.
    kxw::KeyState::Instance().SetDown(0x11, true);
    dialog->CatchPoint(c);
    kxw::KeyState::Instance().SetDown(0x11, false);
    EXPECT_EQ(east.GetCheck(2), 1);
    EXPECT_EQ(dialog->List(2)->GetCheck(2), 1) << "coupled northing";
}

TEST_F(KxEditFixDialogTest, AVerticalNetworkShowsOnlyElevations)
{
    const std::vector<std::int64_t> p = AddPoints({{"H1", 0, 0, 10}, {"H2", 100, 0, 11}});
    MakeNetwork(KxNetwork::kVertical, p, {{kxNetFixed, 0, 1, 3, 0.0, 0.0}, {kxNetLevelled, 0, 1, 2, 1.0, 0.001}});
    Open();
    EXPECT_EQ(dialog->GetTemplateId(), unsigned(KxEditFixDialog::kVertical));
    // Code that asks for a list has to expect null for a coordinate that the kind of network does
    // not have.
    EXPECT_EQ(dialog->List(1), nullptr);
    EXPECT_EQ(dialog->List(2), nullptr);
    ASSERT_NE(dialog->List(3), nullptr);
    EXPECT_EQ(dialog->List(3)->GetCheck(0), 1);
    EXPECT_EQ(dialog->List(0)->GetItemText(1, 0), QStringLiteral("H2"));
    EXPECT_EQ(dialog->ActiveRole(), 3);
}

TEST_F(KxEditFixDialogTest, ANegativeStandardErrorBeepsAndChangesNothing)
{
    Spatial();
    Open();
    kxw::RecordingBeep beep;
    dialog->SetDlgItemText(KxEditFixDialog::kSigma, QStringLiteral("-3"));
    Press(*dialog, KxEditFixDialog::kSetChecked);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(dialog->List(2)->GetItemText(1, 1), QStringLiteral("10.00"));
    dialog->SetDlgItemText(KxEditFixDialog::kSigma, QStringLiteral("3"));
    // A's easting is ticked in the active list and gets 3 mm; the default coupling hands the same
    // 0.003 m to A's northing, which had no record before.
    Press(*dialog, KxEditFixDialog::kSetChecked);
    EXPECT_EQ(dialog->List(1)->GetItemText(0, 1), QStringLiteral("3.00")) << "the checked rows of the active list";
    EXPECT_EQ(dialog->Sigmas().Get(2, 0), 0.003) << "coupled northing";
}
} // namespace kxeditfixtest
