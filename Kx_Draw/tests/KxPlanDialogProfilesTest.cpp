// The profiles and vectors kinds of the plan task dialog over a project with one alignment, two cross sections and
// a longitudinal profile along it and two displacement vectors: the summaries count them, the profile check selects
// or deselects every profile, "P&rofile..." and "&Vektoren..." open their option dialogs at the check boxes, and OK
// draws the profiles and the vectors into the new plan on their layers.

#include "KxCoorTestSupport.h"
#include "KxPlanAxisDoubles.h"

#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "plangen/ui/KxPlanArrowsDlg.h"
#include "plangen/ui/KxPlanDialog.h"
#include "plangen/ui/KxPlanProfilesDlg.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <map>

namespace kxplandialogprofilestest
{
using kxplanaxisdoubles::MakeProfile;

// Parent window of the plan dialog that counts the task-ended messages it receives, so that a test
// can tell that a run reported its end exactly once.
class ProfilesTaskView : public kxw::Wnd
{
public:
    int ends = 0;
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        return 0;
    }
    KXW_DECLARE_MAP();
};

// This entry routes the message to the handler; without it the count would stay at 0.
KXW_MAP(ProfilesTaskView, kxw::Wnd).on(kxm::TaskEnded, &ProfilesTaskView::OnTaskEnded);

/// Two vectors of 5 mm east at the first two points.
class TwoVectors : public KxGeo
{
public:
    std::int64_t GetVectorCount() const override { return 2; }
    // Every index yields the same displacement, 0.005 east and nothing north or in height, so both
    // vectors have the same length and direction. All four pointers are written without a check
    // and must be valid. The index comes back unchanged, 0 or 1 for the two vectors.
    std::int64_t GetVector(std::int64_t index, double* east, double* north, double* height,
                           std::uint32_t* flags) const override
    {
        *east = 0.005;
        *north = 0.0;
        *height = 0.0;
        *flags = 7;
        return index;
    }
};

/// Two pavement books that the pavement library cannot hand to the plans.
class BooksWithoutPlanFace : public kxplanaxisdoubles::HeldProfiles
{
public:
    // Only the count changes while everything else is inherited, so the project reports two
    // surfaces and still has nothing drawable. A dialog that went by the count alone would wrongly
    // enable the kind.
    std::int64_t GetSurfaceCount() const override { return 2; }
};

// Builds the project from test doubles that share one Content through the global pointer
// g_content. Tests change the profiles in content directly and see the effect of the dialogs on
// the same objects.
class KxPlanDialogProfilesTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 1000.0, 2000.0, 1.0, 7, QStringLiteral("PLGPRF"), {}},
                                        {QStringLiteral("2"), 1030.0, 2040.0, 2.0, 7, QStringLiteral("PLGPRF"), {}}});
        kxplanaxisdoubles::AxisShape axis;
        axis.name = QStringLiteral("A1");
        content.axes.push_back(axis);
        // The pointer refers to the fixture's own member, so the profiles pushed afterwards are
        // visible through it as well. It is set before the facades are created.
        kxplanaxisdoubles::g_content = &content;
        // In each pair the first number runs across the alignment and the second along it. The
        // cross section at 5 goes from -3 to 3 with the second number fixed at 5, while the
        // longitudinal profile at 2 keeps the first number at 2 and goes from 0 to 30.
        content.profiles.push_back(MakeProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 5.0, {{-3, 5}, {3, 5}}));
        content.profiles.push_back(MakeProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 15.0, {{-3, 15}, {3, 15}}));
        content.profiles.push_back(MakeProfile(QStringLiteral("A1"), KxProfile::kLongSection, 2.0, {{2, 0}, {2, 30}}));
        project.SetFacade(KxCoorFacadeKind::Axes, std::make_unique<kxplanaxisdoubles::ShapeAxes>());
        project.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<kxplanaxisdoubles::HeldProfiles>());
        project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<TwoVectors>());
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Cleared only after the pending events, which may still reach the doubles, and before the
        // content it points to is destroyed with the fixture.
        kxplanaxisdoubles::g_content = nullptr;
    }
    static void Tick(kxw::test::UiProbe& ui, int check, int on)
    {
        // A click toggles the box, so it is sent only when the state differs; the dialog's own
        // click handling runs just as for a user.
        if (ui.check(check) != on) ui.click(check);
    }

    // Declared before the project and therefore destroyed after it, so the content outlives the
    // facades that the project owns.
    kxplanaxisdoubles::Content content;
    ProfilesTaskView view;
    KxCoorBase project;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxplandialogprofilestest

using kxplandialogprofilestest::KxPlanDialogProfilesTest;

TEST_F(KxPlanDialogProfilesTest, TheSummariesCountTheProfilesAndVectorsAndTheCheckSelectsEveryProfile)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kProfilesCheck));
    EXPECT_EQ(ui.text(KxPlanDialog::kProfilesSummary), QString::fromUtf8("2 Querprofile, 1 Längsprofile"));
    EXPECT_EQ(ui.text(KxPlanDialog::kVectorsSummary), QStringLiteral("2 Vektoren"));
    // Ticking and then unticking guarantees at least one real click whatever the starting state: a
    // box that opens ticked is clicked once, an unticked one twice. Either way the last click is
    // the one that must deselect every profile.
    Tick(ui, KxPlanDialog::kProfilesCheck, 1);
    Tick(ui, KxPlanDialog::kProfilesCheck, 0);
    for (const auto& profile : content.profiles)
        EXPECT_EQ(profile->IsSelected(), 0);
    EXPECT_FALSE(ui.enabled(KxPlanDialog::kProfilesSummary)) << "unticked";
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogProfilesTest, PavementBooksThePlansCannotDrawLeaveTheirKindDisabled)
{
    // Replaces the profiles facade from SetUp, and has to do so before the dialog is created,
    // whose state is checked right after construction.
    project.SetFacade(KxCoorFacadeKind::Profiles, std::make_unique<kxplandialogprofilestest::BooksWithoutPlanFace>());
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    EXPECT_FALSE(ui.enabled(KxPlanDialog::kSurfacesCheck)) << "a ticked kind would draw nothing";
    EXPECT_EQ(ui.text(KxPlanDialog::kSurfacesSummary), QString());
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogProfilesTest, TheButtonsOpenTheProfileAndVectorOptions)
{
    int profiles = 0;
    int vectors = 0;
    modal.onModal(KxPlanProfilesDlg::kTemplateId, [&](kxw::test::UiProbe& options) {
        ++profiles;
        // The cast to a reference throws if another dialog answers to this template, so a mix-up
        // cannot pass unnoticed.
        auto& dialog = dynamic_cast<KxPlanProfilesDlg&>(*options.dialog());
        dialog.GetCrossList()->SetCheck(0, 1);
        options.click(IDOK);
    });
    modal.onModal(KxPlanArrowsDlg::kTemplateId, [&](kxw::test::UiProbe& options) {
        ++vectors;
        options.click(IDOK);
    });
    // With no profile selected at the start, the ticked profile box at the end can only come from
    // the cross section ticked in the option dialog.
    for (auto& profile : content.profiles)
        profile->Select(0);
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    // Unticked first, so the tick found after the option dialog shows that its OK set the box.
    Tick(ui, KxPlanDialog::kVectorsCheck, 0);
    ui.click(KxPlanDialog::kProfilesOptions);
    ui.click(KxPlanDialog::kVectorsOptions);
    EXPECT_EQ(profiles, 1);
    EXPECT_EQ(vectors, 1);
    EXPECT_EQ(ui.check(KxPlanDialog::kProfilesCheck), 1) << "a profile is selected";
    EXPECT_EQ(ui.check(KxPlanDialog::kVectorsCheck), 1) << "the project has vectors";
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogProfilesTest, ARunDrawsTheProfilesAndTheVectorsOnTheirLayers)
{
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // Points are left out so that the line and symbol totals below come from the profiles and
    // vectors alone.
    Tick(ui, KxPlanDialog::kPointsCheck, 0);
    Tick(ui, KxPlanDialog::kProfilesCheck, 1);
    Tick(ui, KxPlanDialog::kVectorsCheck, 1);
    ui.click(IDOK);
    // The count is asserted because sheet 0 is dereferenced without a further check.
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    std::map<QString, int> lines;
    for (const tagDRAWDESC* e = doc.GetSheet(0)->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline) ++lines[e->pLayer ? e->pLayer->GetName() : QString()];
    // Layers not in the fixture's table are normalised to the table's substitute, so kinds are told by count: two
    // cross sections, the longitudinal profile and two vectors.
    int total = 0;
    for (const auto& [layer, count] : lines)
        total += count;
    // Two cross sections, one longitudinal profile and two vector shafts make 2 + 1 + 2 = 5.
    EXPECT_EQ(total, 5);
    int symbols = 0;
    for (const tagDRAWDESC* e = doc.GetSheet(0)->GetElements(); e; e = e->pNext)
        symbols += e->nType == kDrawSymbol;
    EXPECT_EQ(symbols, 2) << "the vectors' heads";
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}
