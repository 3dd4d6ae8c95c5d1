// Transforming the shown sheet from the plan view (33201 with a datum, 33202 with parameters) over a geodetic part
// that stands in for the real one: the run sees the sheet unlocked and gets the mode, the transformed elements and
// the sheet's new reference system come back in one undo step, the area follows the moved elements, the lock is
// restored; a sheet in or with peepholes is refused with message 10082; without the geodetic part nothing happens;
// the menu entries are enabled for site plans and free drawings only.

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "api/KxGeo.h"
#include "api/KxSheetFace.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <memory>
#include <vector>

namespace kxdrawviewtransformtest
{
using kxviewtest::KxPlanViewTest;

const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
/// How far the stand-in moves every symbol (plan centimetres): far beyond the sheet's 100 cm.
constexpr double kShift = 1000.0;

/// The geodetic part of the test: it moves every symbol of the sheet by kShift to the right, each replacement
/// recorded, and gives the sheet the DHDN system; it notes what it was asked and what the sheet looked like.
class KxShiftingGeo : public KxGeo
{
public:
    int TransDrawSheet(KxSheetFace& sheet, int mode, KxFeedback&) override
    {
        modes.push_back(mode);
        auto* drawing = dynamic_cast<KxDrawSheet*>(&sheet);
        lockedDuringRun = drawing ? drawing->IsLocked() : -1;
        if (!confirm) return 0;
        KxDrawBase& store = sheet.SheetElements();
        std::vector<tagDRAWDESC*> symbols;
        for (tagDRAWDESC* e = store.GetNextOf(nullptr); e; e = store.GetNextOf(e))
            if (e->nType == kDrawSymbol) symbols.push_back(e);
        for (tagDRAWDESC* e : symbols) {
            tagDRAWDESC* moved = KxDrawBase::CopyElement(e, 0);
            KxDrawDesc::Slots(moved)[0] += kShift;
            sheet.ReplaceSheetElement(store.GetPrevOfElement(e), e, moved, 1);
        }
        sheet.SetSheetDatum(kGk3, QString(), 1);
        return 1;
    }
    static inline std::vector<int> modes;
    static inline int lockedDuringRun = -1;
    static inline bool confirm = true;
};

std::unique_ptr<KxCoorFacade> MakeShiftingGeo(KxProject&)
{
    return std::make_unique<KxShiftingGeo>();
}

/// Records what an update handler sets.
class KxEnableState : public kxw::ItemCmdUI
{
public:
    void Enable(bool on) override
    {
        enabled = on ? 1 : 0;
        m_bEnableChanged = true;
    }
    int enabled = -1;
};

class KxDrawViewTransformTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxShiftingGeo::modes.clear();
        KxShiftingGeo::lockedDuringRun = -1;
        KxShiftingGeo::confirm = true;
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, MakeShiftingGeo);
    }
    void TearDown() override
    {
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, nullptr);
        KxPlanViewTest::TearDown();
    }
    /// A site plan with one symbol at (20, 10), shown in the view.
    void SheetWithSymbol(unsigned type = kSheetSitePlan)
    {
        sheet = AddSheet(QStringLiteral("A"), type);
        sheet->AddSymbol(1, 20.0, 10.0, 0.5, 0.0);
        OpenView(sheet);
    }
    std::vector<double> SymbolXs() const
    {
        std::vector<double> xs;
        for (tagDRAWDESC* e = sheet->GetNextOf(nullptr); e; e = sheet->GetNextOf(e))
            if (e->nType == kDrawSymbol) xs.push_back(KxDrawDesc::Slots(e)[0]);
        return xs;
    }
    void Command(unsigned id) { view.SendMessage(kxm::WM_COMMAND, id, 0); }

    kxw::test::ModalDriver modal;
    KxDrawSheet* sheet = nullptr;
};

// Both commands hand their mode to the geodetic part, which runs on the unlocked sheet; afterwards the lock is back,
// the area holds the moved symbol, and one undo brings back the symbol, the sheet's system and its area.
TEST_F(KxDrawViewTransformTest, ARunIsOneUndoStepAndTheAreaFollowsTheElements)
{
    SheetWithSymbol();
    for (const auto& [command, mode] : {std::pair{33201u, 0}, std::pair{33202u, 1}}) {
        sheet->LockEdit(1);
        double width = 0.0, height = 0.0;
        sheet->GetSize(&width, &height);
        const std::vector<double> before = SymbolXs();
        KxRect box;
        ASSERT_EQ(sheet->ExceedArea(&box), 1) << "the symbol and the dot fill too little of the sheet";

        KxShiftingGeo::modes.clear();
        Command(command);
        ASSERT_EQ(KxShiftingGeo::modes.size(), 1u);
        EXPECT_EQ(KxShiftingGeo::modes.back(), mode);
        EXPECT_EQ(KxShiftingGeo::lockedDuringRun, 0) << "the run sees the sheet unlocked";
        EXPECT_EQ(sheet->IsLocked(), 1) << "and the lock is restored";
        QString geoid;
        EXPECT_FALSE(sheet->GetSheetDatum(&geoid).isEmpty());
        EXPECT_EQ(sheet->GetSheetDatum(&geoid), sheet->GetDatum(0, 0)->GetDefinition(geoid));
        EXPECT_EQ(sheet->ExceedArea(&box), 0) << "the area was fitted to the elements";
        double newWidth = 0.0, newHeight = 0.0;
        sheet->GetSize(&newWidth, &newHeight);
        EXPECT_GT(newWidth, kShift - 30.0);
        EXPECT_EQ(sheet->GetSelectedCount(nullptr, 0, 0), 0);

        sheet->LockEdit(0);
        double x = 0.0, y = 0.0;
        sheet->EditUndo(&x, &y);
        const std::vector<double> undone = SymbolXs();
        ASSERT_EQ(undone.size(), before.size());
        for (std::size_t i = 0; i < undone.size(); ++i)
            EXPECT_NEAR(undone[i], before[i], 1e-6);
        EXPECT_TRUE(sheet->GetSheetDatum(&geoid).isEmpty()) << "the sheet had no system";
        double undoneWidth = 0.0, undoneHeight = 0.0;
        sheet->GetSize(&undoneWidth, &undoneHeight);
        EXPECT_NEAR(undoneWidth, width, 1e-4);
        EXPECT_NEAR(undoneHeight, height, 1e-4);
        EXPECT_EQ(sheet->CanUndo(), 0) << "the whole run was one step";
    }
}

// A cancelled run changes nothing and leaves no undo step; the lock is restored all the same.
TEST_F(KxDrawViewTransformTest, ACancelledRunLeavesTheSheetAsItWas)
{
    KxShiftingGeo::confirm = false;
    SheetWithSymbol();
    sheet->LockEdit(1);
    const std::vector<double> before = SymbolXs();
    Command(33202);
    EXPECT_EQ(KxShiftingGeo::modes.size(), 1u);
    EXPECT_EQ(SymbolXs(), before);
    EXPECT_EQ(sheet->IsLocked(), 1);
    EXPECT_EQ(sheet->CanUndo(), 0);
}

// The frame sheet holding a peephole and the child sheet it shows are both refused with message 10082, and the
// geodetic part is not asked.
TEST_F(KxDrawViewTransformTest, ASheetInOrWithPeepholesIsRefused)
{
    // The message box shows only under a main window.
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    KxDrawSheet* child = AddSheet(QStringLiteral("Kind"));
    KxDrawSheet* frame = AddSheet(QStringLiteral("Rahmen"), kSheetSitePlan);
    AddPeephole(frame, child, 20.0, 10.0, 60.0, 40.0);
    OpenView(frame);
    for (KxDrawSheet* shown : {frame, child}) {
        view.SetSheet(shown);
        modal.onBox(QStringLiteral("Der Plan wird entweder in einem anderen Plan als Durchblick verwendet oder besitzt "
                                   "selber Durchblicke auf andere Pläne und kann daher nicht transformiert werden."),
                    1);
        Command(33201);
        ASSERT_EQ(modal.boxes().size(), shown == frame ? 1 : 2);
        EXPECT_EQ(modal.boxes().back().picture, 1105u);
        EXPECT_TRUE(KxShiftingGeo::modes.empty());
    }
    EXPECT_EQ(frame->CanUndo(), 0);
    EXPECT_EQ(child->CanUndo(), 0);
    app.SetMainWnd(nullptr);
}

// Without the geodetic part the command does nothing, not even an empty undo step.
TEST_F(KxDrawViewTransformTest, WithoutTheGeodeticPartNothingHappens)
{
    KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Geo, nullptr);
    SheetWithSymbol();
    const std::vector<double> before = SymbolXs();
    Command(33201);
    EXPECT_EQ(SymbolXs(), before);
    EXPECT_EQ(sheet->CanUndo(), 0);
    EXPECT_EQ(sheet->IsLocked(), 0);
}

// Enabled while a site plan (0) or a free drawing (3) is shown; disabled for the other types and without a sheet.
TEST_F(KxDrawViewTransformTest, TheMenuEntriesFollowTheSheetType)
{
    SheetWithSymbol();
    auto enabled = [this](unsigned command) {
        KxEnableState state;
        EXPECT_TRUE(view.OnCmdMsg(command, kxw::CN_UPDATE_COMMAND_UI, &state, nullptr));
        return state.enabled;
    };
    for (unsigned type = 0; type <= 5; ++type) {
        sheet->SetType(type);
        for (unsigned command : {33201u, 33202u})
            EXPECT_EQ(enabled(command), type == kSheetSitePlan || type == kSheetDrawing ? 1 : 0) << "type " << type;
    }
    sheet->SetType(kSheetSitePlan);
    view.SetSheet(nullptr);
    EXPECT_EQ(enabled(33201), 0);
    EXPECT_EQ(enabled(33202), 0);
}
} // namespace kxdrawviewtransformtest
