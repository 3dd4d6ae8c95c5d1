// The volume wizard over two open projects whose cross sections lie 0.5 m apart: the walk from "&Positionen" to
// "&Start" draws one plan per station, computes the position between both projects' horizons (closed by automatic
// verticals) and hatches one area into each plan; the pages refuse a run without a checked position (17734) and
// without a list kind (17710); the position dialog refuses equal horizons (17714) and an empty name (17713); the
// limits typed as "100;200:300" become a limit and a range. The drawing is a stand-in that answers plans of its own;
// after the run every plan holds copies of its profiles.

#include "profile_plans/ui/KxProfVolumeDialog.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxProfileSet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxProfVolume.h"
#include "profile_plans/ui/KxPositionDialog.h"
#include "profile_plans/ui/KxProfEllingDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kxprofvolumedialogtest
{
/// A plan of the stand-in drawing: its station, and the areas hatched into it.
class VolumeDialogPlan : public KxProfileSet
{
public:
    explicit VolumeDialogPlan(double station) : m_station(station) {}
    unsigned GetPlanType() const override { return 2; }
    QString GetPlanName() const override { return QString(); }
    double GetStation() const override { return m_station; }
    int NeedRedraw() override { return 0; }
    int Draw(KxDrawSheet*) override { return 1; }
    void GetPlanSize(double* width, double* height) const override { *width = *height = 10.0; }
    int IsAdditionalItem(const tagDRAWDESC*) const override { return 0; }
    int HasPtrStatus() const override { return 1; }
    // Counts the calls, so a test can tell that a plan was asked for its own copies exactly once.
    int PtrToMem() override { return ++copied; }
    void Undo() override {}
    void Redo() override {}
    int CanRedo() const override { return 0; }
    KxUndoMemory* GetUndo() override { return nullptr; }
    // Keeps the point count of the area and reports success. One entry in hatched therefore stands
    // for one hatched area, and an empty vector means that nothing was computed into this plan.
    int HatchArea(const double*, const double*, std::int64_t count, KxPattern*, double, double, KxDrawSheet*,
                  const QString&, const double*, const double*) override
    {
        hatched.push_back(count);
        return 1;
    }
    std::vector<std::int64_t> hatched;
    int copied = 0;

private:
    double m_station;
};

// Puts itself in place as the current drawing when constructed and restores the previous one when
// destroyed, so it must not outlive its fixture. It owns the plans it hands out: the vector holds
// unique pointers, so a plan's address stays valid while further plans are added.
class VolumePlanDrawing : public KxProfilePlanDrawing
{
public:
    VolumePlanDrawing() { m_previous = KxProfilePlanDrawing::Get(); KxProfilePlanDrawing::Set(this); }
    ~VolumePlanDrawing() override { KxProfilePlanDrawing::Set(m_previous); }
    int HasDrawing(int) override { return available; }
    KxProfileSet* InitPlan(const KxProfilePlanRequest&) override { return nullptr; }
    // Counts the request but keeps the plan, so the tests can still look at it afterwards.
    void DeletePlan(KxProfileSet*) override { ++deletedPlans; }
    double GetRefHeight(KxProfileSet*, double*, double*) override { return 95.0; }
    unsigned GetPlanType(const KxProfileSet*) override { return 3; }
    void GetLayoutMinMaxSt(const KxProfileSet*, double* first, double* last) override { *first = *last = 0.0; }
    int GetLayoutBands(const QString&) override { return 0; }
    int HasWaterLine(const QString&) override { return 0; }
    void GetAxisOptions(const QString&, int switches[6]) override
    {
        for (int i = 0; i < 6; ++i) switches[i] = 0;
    }
    long NewSeriesId() override { return 7; }
    void ClearSheetSelection() override {}
    void ReloadLayouts() override {}
    // Adds one plan at the requested position and one sheet. The sheet count is separate from the
    // plans, so a test can start with sheets that have no plan here.
    KxProfileSet* DrawPlan(const KxProfilePlanRequest& request, KxFeedback&) override
    {
        plans.push_back(std::make_unique<VolumeDialogPlan>(request.position));
        ++sheets;
        // The user holds Escape down from this plan on.
        if (static_cast<int>(plans.size()) == escapeAfter) kxw::KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
        return plans.back().get();
    }
    int SelectSheetOf(const KxProfileSet*) override { return static_cast<int>(plans.size()); }
    void DetachPlan(KxProfileSet*) override {}
    void ShowSheet(int index) override { shown = index; }
    int GetSheetCount() override { return sheets; }
    // Resets the sheet count and leaves the plans in place. Plans drawn later then start at sheet
    // 0 again.
    void DeleteAllSheets() override
    {
        sheets = 0;
        ++deletions;
    }
    int SaveDrawing() override
    {
        // Counted before the result is known, so a failing save still shows up as one attempt.
        ++saves;
        return saveResult;
    }
    // The second number is one past the last sheet: three new sheets behind four old ones give 4
    // and 7.
    void SetSheetSelection(int first, int end) override { selection = {first, end}; }

    std::vector<std::unique_ptr<VolumeDialogPlan>> plans;
    // Answer to HasDrawing. A test sets it to 0 to make the run fail and back to 1 to let the next
    // one through.
    int available = 1;
    int sheets = 0;
    int deletions = 0;
    int deletedPlans = 0;
    // The number of plans after which Escape goes down. At -1 it matches no plan count, so the key
    // stays up; at 2 it goes down while the second plan is being drawn.
    int escapeAfter = -1;
    int saves = 0;
    int saveResult = 1;
    int shown = -1;
    // The pair -1, -1 means that no selection was ever set, which one test relies on.
    std::pair<int, int> selection{-1, -1};

private:
    KxProfilePlanDrawing* m_previous = nullptr;
};

// Gives the project its name and a straight axis A1 from 0 to 1000 along x, then returns its
// profiles. The axis has to exist first, since the sections added later refer to it by name.
KxProfilesFacade* Prepare(KxTestProject& project, const QString& alias)
{
    project->SetNameAlias(alias);
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(1000.0, 0.0)}),
        0);
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// A flat cross section 20 m wide at the height (points without HZ code).
void AddSection(KxProfilesFacade& profiles, double station, double height)
{
    auto profile = std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A1"), KxProfile::kCrossSection, station);
    // Five points at -10, -5, 0, 5 and 10. The step is exact in binary, so the comparison with
    // 10.0 includes the last point and the section gets its full 20 m.
    for (double x = -10.0; x <= 10.0; x += 5.0) profile->AddPoint(QString(), x, station, height, nullptr, 7);
    profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
}
} // namespace kxprofvolumedialogtest

using namespace kxprofvolumedialogtest;

// Every test gets two open projects with sections at stations 10, 20 and 30. The wizard belongs to
// host.task, whichever way it was made, and is deleted from there. Questions go to the recording
// feedback, so nothing waits for a user.
class KxProfVolumeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ours = Prepare(here, QStringLiteral("Bestand"));
        theirs = Prepare(second, QStringLiteral("Aushub"));
        for (double s : {10.0, 20.0, 30.0}) {
            // Heights 100.0 and 99.5 over a width of 20 m leave an area of 0.5 * 20 = 10 square
            // metres at each station.
            AddSection(*ours, s, 100.0);
            AddSection(*theirs, s, 99.5);
        }
        // The open list holds the addresses of fixture members, so TearDown has to empty it before
        // they are destroyed.
        KxTestProject::SetOpenProjects({&here, &second});
    }
    void TearDown() override
    {
        KxTestProject::SetOpenProjects({});
        app.SetMainWnd(nullptr);
        // The wizard was created with the host as its parent and has to go while the host still
        // exists. Deleting a null task does nothing, so a test without a wizard passes here too.
        // The event rounds below let work posted by the deletion finish before the members are
        // destroyed.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The returned pointer is borrowed: host.task keeps the wizard, and TearDown deletes it. The
    // wizard stays alive after it has ended, which lets tests read its volume set after the run.
    KxProfVolumeDialog* Start()
    {
        auto* dialog = new KxProfVolumeDialog(here.base(), &host);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        return dialog;
    }
    /// A position between both projects over 0 .. 100, closed by automatic verticals, in the set and its list.
    void AddPosition(KxProfVolumeDialog& dialog)
    {
        // Builds the position directly, without the position dialog, so the tests of the walk do
        // not depend on that dialog.
        KxProfVolume& set = dialog.GetVolume();
        auto position = std::make_unique<KxPosition>(set.GetHorizons(), ours, QStringLiteral("A1"), dialog.Feedback(),
                                                     KxCoreServices::Get().GetReports(1));
        position->SetName(QStringLiteral("Boden"));
        KxPosition::Interval interval;
        interval.end = 100.0;
        // The numbers are indexes into the set's horizon list: 0 is the upper horizon from
        // "Bestand", 1 the lower one from "Aushub". The two entries between and after them close
        // the sides automatically.
        interval.horizons = {0, KxPosition::kAutoVertical, 1, KxPosition::kAutoVertical};
        position->AddInterval(interval);
        // A null answer means that the set has taken the position. A failed ASSERT leaves just
        // this helper, not the calling test, and is allowed here because the helper returns void.
        ASSERT_EQ(set.AddPosition(std::move(position)), nullptr);
        // The set was changed behind the page's back, so its list has to be filled again to agree.
        dialog.PositionsPage().FillPositionList();
    }
    /// The wizard with the position, walked to its last page, the set unchanged.
    KxProfVolumeDialog* WalkToStart()
    {
        KxProfVolumeDialog* dialog = Start();
        AddPosition(*dialog);
        // Confirms pages 0 to 6 in turn, which leads to page 7, the run page. A refusing page
        // would keep the index back, and the check below reports that. It is an EXPECT because an
        // ASSERT cannot stand in a function that returns a value.
        for (int step = 0; step < 7; ++step) dialog->GetPage(step)->OnOK();
        EXPECT_EQ(dialog->GetPageIndex(), 7);
        // Cleared last, since adding the position or walking the pages may set the flag.
        dialog->GetVolume().SetModified(false);
        return dialog;
    }
    // The text numbers in the order asked, repeats included. The list grows over the whole test,
    // so later comparisons also see the earlier questions.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : feedback.Questions()) ids.push_back(asked.question.textId);
        return ids;
    }

    // Members are destroyed in reverse order: the projects first, then the drawing, which puts the
    // previous one back, and the application last, after the windows. Keep app in first place when
    // adding members.
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    KxRecordingFeedback feedback;
    VolumePlanDrawing drawing;
    KxTestProject here;
    KxTestProject second;
    // Borrowed from the two projects in SetUp and not deleted here.
    KxProfilesFacade* ours = nullptr;
    KxProfilesFacade* theirs = nullptr;
};

TEST_F(KxProfVolumeDialogTest, BothWizardsRunStepShowsTheDesignationAndTheProgress)
{
    // The run step that the volume and the Elling wizard share, opened in each on its last page.
    const struct
    {
        const char* name;
        // The functions of one row belong together: runPage casts the wizard down to the class
        // that make has created. Mixing the rows would make that static_cast invalid.
        std::function<KxProfPlanWizard*(KxCoorBase*, kxw::Wnd*)> make;
        std::function<KxProfRunPage&(KxProfPlanWizard&)> runPage;
        int designation;
        int progressBar;
        int progressText;
    } cases[] = {
        {"volume",
         [](KxCoorBase* base, kxw::Wnd* parent) -> KxProfPlanWizard* { return new KxProfVolumeDialog(base, parent); },
         [](KxProfPlanWizard& w) -> KxProfRunPage& { return static_cast<KxProfVolumeDialog&>(w).RunPage(); },
         KxProfVol3::kLabel, KxProfVol3::kProgressBar, KxProfVol3::kProgressText},
        {"Elling",
         [](KxCoorBase* base, kxw::Wnd* parent) -> KxProfPlanWizard* {
             return new KxProfEllingDialog(base, 0, parent);
         },
         [](KxProfPlanWizard& w) -> KxProfRunPage& { return static_cast<KxProfEllingDialog&>(w).RunPage(); },
         KxProfEll3::kDesignation, KxProfEll3::kProgressBar, KxProfEll3::kProgressText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxProfPlanWizard* wizard = c.make(here.base(), &host);
        host.task = wizard;
        // No position is added here, so pages 0 to 6 are declared valid by hand to open the way to
        // page 7.
        for (int page = 0; page < 7; ++page) wizard->SetValid(page, 1, 0);
        wizard->GotoPage(7);
        KxProfRunPage& run = c.runPage(*wizard);
        kxw::test::UiProbe page(&run);
        EXPECT_EQ(page.text(IDOK), QStringLiteral("&Start"));
        page.type(c.designation, QStringLiteral("Los 3"));
        // Moves the typed text from the control into the page. Designation() is read after that.
        ASSERT_TRUE(run.UpdateData(true));
        EXPECT_EQ(run.Designation(), QStringLiteral("Los 3"));
        // ShowProcess has two forms: a string goes to the progress text, a number to the bar.
        run.ShowProcess(QStringLiteral("Querprofil 2 von 5"));
        EXPECT_EQ(page.text(c.progressText), QStringLiteral("Querprofil 2 von 5"));
        run.ShowProcess(42.6);
        auto* bar = dynamic_cast<kxw::ProgressCtrl*>(run.GetDlgItem(c.progressBar));
        ASSERT_NE(bar, nullptr);
        // 42.6 is rounded to 43; cutting off the fraction would give 42.
        EXPECT_EQ(bar->GetPos(), 43);
        // The wizard of this round goes before the next one is made, as the host has one task at a
        // time. If an ASSERT leaves the loop early, TearDown deletes the wizard instead.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
}

TEST_F(KxProfVolumeDialogTest, TheWalkDrawsAPlanPerStationComputesTheVolumeAndHatchesEachPlan)
{
    KxProfVolumeDialog* dialog = Start();
    ASSERT_EQ(dialog->GetVolume().GetHorizons().size(), 2u) << "one entry per project without HZ codes";
    // The order matters: AddPosition refers to these entries by index, 0 for "Bestand" and 1 for
    // "Aushub".
    EXPECT_EQ(dialog->GetVolume().GetHorizons()[0].name, QStringLiteral("Bestand"));
    AddPosition(*dialog);
    ASSERT_EQ(dialog->PositionsPage().StationList()->GetItemCount(), 3);
    for (int step = 0; step < 7; ++step) {
        // Checked before each step, so a page that refuses is named at once, together with the
        // questions it asked.
        ASSERT_EQ(dialog->GetPageIndex(), step) << ::testing::PrintToString(Asked());
        dialog->GetPage(step)->OnOK();
    }
    ASSERT_EQ(dialog->GetPageIndex(), 7);
    kxw::test::UiProbe last(&dialog->RunPage());
    EXPECT_EQ(last.text(IDOK), QStringLiteral("&Start"));
    dialog->GetVolume().SetModified(false);
    // The whole run happens inside this call, so plans and volume can be checked directly after
    // it.
    dialog->RunPage().OnOK();
    ASSERT_EQ(drawing.plans.size(), 3u);
    for (const auto& plan : drawing.plans) {
        EXPECT_EQ(plan->hatched.size(), 1u) << plan->GetStation();
        EXPECT_EQ(plan->copied, 1) << "the plan keeps its own copies after the run";
    }
    // The area is 20.0 * 0.5 = 10 at every station and the sections reach from 10 to 30, which
    // makes 10 * 20 = 200. The position's interval 0 to 100 is wider, but the volume covers just
    // the stretch between the first and the last section.
    EXPECT_NEAR(dialog->GetVolume().GetPosition(0)->GetVolume(), 20.0 * 0.5 * 20.0, 1e-9);
    EXPECT_TRUE(host.ended) << "the wizard finished after the run";
    EXPECT_TRUE(Asked().empty()) << ::testing::PrintToString(Asked());
}

TEST_F(KxProfVolumeDialogTest, WithoutACheckedPositionOrAListKindThePagesStay)
{
    KxProfVolumeDialog* dialog = Start();
    // With no position in the set the first page asks once and stays. The same wizard is used
    // further down, so the refusal must leave it usable.
    dialog->PositionsPage().OnOK();
    EXPECT_EQ(dialog->GetPageIndex(), 0);
    EXPECT_EQ(Asked(), (std::vector<unsigned>{KxProfVol3::kNoPositionText}));
    AddPosition(*dialog);
    // Six steps, not seven: they end on page 6, the options page, which is the one to be refused.
    for (int step = 0; step < 6; ++step) dialog->GetPage(step)->OnOK();
    ASSERT_EQ(dialog->GetPageIndex(), 6);
    KxProfVol2& options = dialog->OptionsPage();
    options.m_shortList = 0;
    // Writes the cleared member to the controls, so that page and controls agree whichever of them
    // OnOK reads.
    options.UpdateData(false);
    options.OnOK();
    EXPECT_EQ(dialog->GetPageIndex(), 6);
    EXPECT_EQ(Asked().back(), KxProfVol2::kNoListText);
    EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral("Bitte wählen Sie zumindest eine der Optionen")));
}

TEST_F(KxProfVolumeDialogTest, TypedLimitsBecomeALimitAndARangeAndAFailingPartComesBack)
{
    KxProfVolumeDialog* dialog = Start();
    AddPosition(*dialog);
    KxPosition* position = dialog->GetVolume().GetPosition(0);
    // The semicolon separates the parts and the colon makes a range: "5" becomes a limit at 5,
    // "25:28" one from 25 to 28. An empty answer means that every part was taken.
    EXPECT_EQ(dialog->PositionsPage().AddLimits(*position, QStringLiteral("5;25:28")), QString());
    ASSERT_EQ(position->GetLimitCount(), 2);
    EXPECT_DOUBLE_EQ(position->GetLimit(0).begin, 5.0);
    EXPECT_DOUBLE_EQ(position->GetLimit(1).begin, 25.0);
    EXPECT_DOUBLE_EQ(position->GetLimit(1).end, 28.0);
    // A hyphen makes a range as well. "40-45" is added, "20" meets the section at station 20 and
    // comes back, and "50" is not reached: the count goes from 2 to 3, not to 4.
    EXPECT_EQ(dialog->PositionsPage().AddLimits(*position, QStringLiteral("40-45;20;50")), QStringLiteral("20"))
        << "a limit on a station of the list is refused; the part before it stays";
    EXPECT_EQ(position->GetLimitCount(), 3);
    EXPECT_EQ(Asked(), (std::vector<unsigned>{KxPosition::kLimitExistsText}));
}

TEST_F(KxProfVolumeDialogTest, ThePositionDialogRefusesEqualHorizonsAndAnEmptyName)
{
    KxProfVolumeDialog* dialog = Start();
    KxProfVolume& set = dialog->GetVolume();
    std::vector<unsigned> afterEqual;
    std::vector<unsigned> afterEmptyName;
    kxw::test::ModalDriver modal;
    // Drives the whole dialog in one opening. The refusals go to the recording feedback and return
    // at once, so the handler can note them and carry on. Capturing by reference is fine because
    // the handler runs within EditPosition.
    modal.onModal(KxPositionDialog::kTemplateId, [&](kxw::test::UiProbe& box) {
        // The upper horizon is left as the dialog opens, so choosing entry 0 below it makes both
        // equal and the add is refused.
        box.select(KxPositionDialog::kLower, 0);
        box.click(KxPositionDialog::kAdd);
        afterEqual = Asked();
        box.select(KxPositionDialog::kLower, 1);
        box.click(KxPositionDialog::kLeftCheck);
        box.click(KxPositionDialog::kRightCheck);
        EXPECT_FALSE(box.visible(KxPositionDialog::kUpperExtension)) << "both sides automatic";
        box.click(KxPositionDialog::kAdd);
        // Refused for lack of a name, with the dialog staying open and the added row kept. The
        // second OK then succeeds once the name is typed.
        box.click(IDOK);
        afterEmptyName = Asked();
        box.type(KxPositionDialog::kName, QStringLiteral("Boden"));
        box.click(IDOK);
    });
    // Index -1 makes a new position; an index from 0 on opens an existing one.
    ASSERT_TRUE(dialog->PositionsPage().EditPosition(-1));
    EXPECT_EQ(afterEqual, (std::vector<unsigned>{KxPositionDialog::kEqualText}));
    // The questions add up, so the second snapshot still begins with the refusal of the equal
    // horizons.
    EXPECT_EQ(afterEmptyName, (std::vector<unsigned>{KxPositionDialog::kEqualText, KxPositionDialog::kNoNameText}));
    ASSERT_EQ(set.GetPositionCount(), 1);
    const KxPosition& made = *set.GetPosition(0);
    EXPECT_EQ(made.GetName(), QStringLiteral("Boden"));
    ASSERT_EQ(made.GetIntervalCount(), 1);
    EXPECT_EQ(made.GetInterval(0).horizons,
              (std::array<int, 4>{0, KxPosition::kAutoVertical, 1, KxPosition::kAutoVertical}));
    EXPECT_EQ(dialog->PositionsPage().PositionList()->GetItemCount(), 1);
}

TEST_F(KxProfVolumeDialogTest, TheIntervalColumnsAndThePositionFileFiltersHaveNumbersOfTheirOwn)
{
    // The position files' filter was registered under 17716, the number of the interval list's column heads: the
    // text registered last stood in both places.
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    const struct
    {
        int id;
        const char* text;
    } cases[] = {
        {17716, "Von Station|Bis Station|Typ     "},
        {17720, "Standard (*.H)|*.H|Datenart 68 (*.068,*.D68,*.6D)|*.068;*.D68;*.6D||"},
        {17721, "Standard (*.H)|*.H||"},
    };
    // An unregistered number turns into an empty string, so the comparison fails and prints the
    // number instead of reading an empty optional.
    for (const auto& c : cases)
        EXPECT_EQ(registry.FindString(c.id).value_or(QString()), QString::fromUtf8(c.text)) << c.id;
}

TEST_F(KxProfVolumeDialogTest, ACancelWhileThePlansAreDrawnKeepsThoseDrawnAndComputesAndWritesNothing)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    // The control file is looked for under its bare name in the current directory. A temporary one
    // keeps it apart from other tests and from earlier runs.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    KxProfVolumeDialog* dialog = WalkToStart();
    // Set directly on the members without UpdateData, since the options page has already been
    // confirmed and its OnOK is not called again.
    dialog->OptionsPage().m_reb = 1;
    dialog->OptionsPage().m_overview = 0;
    // Escape is down after the second of three plans: the user answers "&Ja" to the question whether to stop.
    drawing.escapeAfter = 2;
    kxw::test::ModalDriver modal;
    modal.onBox(QStringLiteral("Soll der Prozess abgebrochen werden?"), 1);
    dialog->RunPage().OnOK();
    // The key state is shared by the whole process. Left down, Escape would also cancel the runs
    // of later tests.
    kxw::KeyState::Instance().Reset();
    ASSERT_EQ(drawing.plans.size(), 2u) << "no plan after the cancel";
    EXPECT_EQ(drawing.sheets, 2) << "the plans drawn so far stay";
    EXPECT_EQ(drawing.deletedPlans, 0);
    EXPECT_EQ(drawing.deletions, 0);
    for (const auto& plan : drawing.plans) EXPECT_TRUE(plan->hatched.empty()) << "nothing computed";
    // The volume keeps its initial 0.0, as the computation comes after the drawing of the plans.
    EXPECT_EQ(dialog->GetVolume().GetPosition(0)->GetVolume(), 0.0);
    EXPECT_EQ(Asked().back(), KxProfVol3::kCancelledText);
    // After a cancel the wizard stays open and its button reads "&Start" again, so the user can
    // run it once more.
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(kxw::test::UiProbe(&dialog->RunPage()).text(IDOK), QStringLiteral("&Start"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("REB21013.6D")))) << "no control file after a cancel";
    QDir::setCurrent(previous);
}

TEST_F(KxProfVolumeDialogTest, ABeginStationAloneIsALimitAtOneStationAndIntervalsAndLimitsComeBackApart)
{
    KxProfVolumeDialog* dialog = Start();
    KxProfVolume& set = dialog->GetVolume();
    // Fills both station fields and adds the row. An empty second text leaves the end open, which
    // is how the limit at one station is entered.
    const auto enter = [](kxw::test::UiProbe& box, const QString& from, const QString& to) {
        box.type(KxPositionDialog::kFrom, from);
        box.type(KxPositionDialog::kTo, to);
        box.click(KxPositionDialog::kAdd);
    };
    kxw::test::ModalDriver modal;
    modal.onModal(KxPositionDialog::kTemplateId, [&](kxw::test::UiProbe& box) {
        box.type(KxPositionDialog::kName, QStringLiteral("Boden"));
        box.select(KxPositionDialog::kLower, 1);
        // The later interval is entered first on purpose: the checks below expect 0 to 50 ahead of
        // 50 to 100. The shared station 50 does not count as an overlap.
        enter(box, QStringLiteral("50"), QStringLiteral("100"));
        enter(box, QStringLiteral("0"), QStringLiteral("50"));
        // Switches the kind of the rows that follow. The two rows above were added as intervals,
        // the next one becomes a limit.
        box.click(KxPositionDialog::kLimitKind);
        enter(box, QStringLiteral("30"), QString());
        box.click(IDOK);
    });
    ASSERT_TRUE(dialog->PositionsPage().EditPosition(-1));
    ASSERT_EQ(set.GetPositionCount(), 1);
    const KxPosition& made = *set.GetPosition(0);
    ASSERT_EQ(made.GetIntervalCount(), 2);
    EXPECT_EQ(std::pair(made.GetInterval(0).begin, made.GetInterval(0).end), std::pair(0.0, 50.0));
    EXPECT_EQ(std::pair(made.GetInterval(1).begin, made.GetInterval(1).end), std::pair(50.0, 100.0));
    ASSERT_EQ(made.GetLimitCount(), 1);
    EXPECT_EQ(made.GetLimitKind(0), KxPosition::kUserLimit);
    EXPECT_EQ(made.GetLimitStation(0, true), 30.0);
    EXPECT_EQ(made.GetLimitStation(0, false), 30.0) << "the begin station alone: begin = end";

    // Opened again, the dialog shows the three rows apart in station order, and OK leaves them so.
    std::vector<std::tuple<double, double, int>> rows;
    modal.onModal(KxPositionDialog::kTemplateId, [&](kxw::test::UiProbe& box) {
        auto* shown = dynamic_cast<KxPositionDialog*>(box.dialog());
        ASSERT_NE(shown, nullptr);
        // The values are copied out because the rows belong to the dialog, which is gone when they
        // are compared.
        for (const KxPositionDialog::Row& row : shown->GetRows()) rows.emplace_back(row.begin, row.end, row.kind);
        box.click(IDOK);
    });
    ASSERT_TRUE(dialog->PositionsPage().EditPosition(0));
    // Kind 1 is an interval and 0 a limit. The rows are sorted by their begin, so the limit at 30
    // stands between the intervals although it lies inside the first one.
    EXPECT_EQ(rows, (std::vector<std::tuple<double, double, int>>{{0.0, 50.0, 1}, {30.0, 30.0, 0}, {50.0, 100.0, 1}}));
    const KxPosition& again = *set.GetPosition(0);
    // Confirming without a change must neither double the rows nor turn the limit into an
    // interval.
    EXPECT_EQ(again.GetIntervalCount(), 2);
    ASSERT_EQ(again.GetLimitCount(), 1);
    EXPECT_EQ(again.GetLimitStation(0, false), 30.0);
}

TEST_F(KxProfVolumeDialogTest, AFailedRunSaysSoAndStaysWithStartAndTheRebOptionWritesTheControlFile)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    KxProfVolumeDialog* dialog = Start();
    AddPosition(*dialog);
    for (int step = 0; step < 7; ++step) dialog->GetPage(step)->OnOK();
    ASSERT_EQ(dialog->GetPageIndex(), 7);
    dialog->GetVolume().SetModified(false);
    dialog->OptionsPage().m_reb = 1;
    dialog->OptionsPage().m_overview = 0;
    // Without a drawing the run fails before it has written anything. The same wizard is started
    // again below, which shows that a failure leaves it usable.
    drawing.available = 0;
    dialog->RunPage().OnOK();
    kxw::test::UiProbe page(&dialog->RunPage());
    EXPECT_EQ(page.text(IDOK), QStringLiteral("&Start"));
    EXPECT_EQ(Asked(), (std::vector<unsigned>{KxProfVol3::kCancelledText}));
    EXPECT_FALSE(host.ended);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("REB21013.6D")))) << "no control file after a failed run";

    drawing.available = 1;
    dialog->RunPage().OnOK();
    EXPECT_TRUE(host.ended);
    // The last question counts here, because the list still begins with the one from the failed
    // run.
    EXPECT_EQ(Asked().back(), KxProfVolumeDialog::kRebWrittenText);
    QFile file(folder.filePath(QStringLiteral("REB21013.6D")));
    // Opened without the text flag, so the line ends stay as written and the checks for "\r\n"
    // below see the real bytes.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("00 ORTELA 21.013")) << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith("99\r\n"));
    EXPECT_TRUE(text.contains("\r\n68     10    10000       30000          90        91")) << text.toStdString();
    QDir::setCurrent(previous);
}

/// The question whether the sheets already in the drawing go before the plans, by its answer.
struct SheetsCase
{
    const char* name;
    // The answer given to the question. saveResult is what SaveDrawing then returns; runs, saves
    // and deletions are the outcome expected.
    std::int64_t answer;
    int saveResult;
    bool runs;
    int saves;
    int deletions;
};

// Takes over the fixture with its two projects and adds the parameter, so the helpers and the
// clean-up are the same as in the plain tests.
class KxProfVolumeSheetsTest : public KxProfVolumeDialogTest, public ::testing::WithParamInterface<SheetsCase>
{
};

TEST_P(KxProfVolumeSheetsTest, SheetsInTheDrawingAreSavedRemovedOrKeptAsAnsweredBeforeThePlans)
{
    const SheetsCase& c = GetParam();
    // Four sheets without plans: the plan list stays empty, and what it holds afterwards comes
    // from this run.
    drawing.sheets = 4;
    drawing.saveResult = c.saveResult;
    KxProfVolumeDialog* dialog = WalkToStart();
    dialog->OptionsPage().m_overview = 0;
    // The answer has to be laid ready first, since the question is asked inside OnOK.
    feedback.AnswerNext(c.answer);
    dialog->RunPage().OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    // The first question is taken, not the last: a run that stops asks a second one, which is
    // checked further down.
    const KxQuestion& asked = feedback.Questions().first().question;
    EXPECT_EQ(asked.textId, KxProfVolumeDialog::kClearSheetsText);
    EXPECT_EQ(asked.module, QStringLiteral("ProfVol"));
    EXPECT_EQ(feedback.Messages().first(),
              QString::fromUtf8("Es werden jetzt 3 Querprofilpläne  gezeichnet.\n\nIm Planfenster gibt es bereits 4 "
                                "Pläne. Möchten Sie diese Pläne entfernen?"))
        << "three stations to draw, no overview, four sheets";
    EXPECT_EQ(drawing.saves, c.saves);
    EXPECT_EQ(drawing.deletions, c.deletions);
    EXPECT_EQ(host.ended, c.runs);
    // A run that stops must leave the drawing untouched. This also holds when saving fails: the
    // save was tried once, but the sheets are not removed.
    if (!c.runs) {
        EXPECT_TRUE(drawing.plans.empty()) << "nothing drawn";
        EXPECT_EQ(drawing.sheets, 4) << "the sheets stay as they were";
        EXPECT_EQ(Asked().back(), KxProfVol3::kCancelledText);
        return;
    }
    ASSERT_EQ(drawing.plans.size(), 3u);
    // Index of the first new sheet. After a removal it is 0, giving the selection 0 to 3 and sheet
    // 2 as current; with the four old sheets kept it is 4, giving 4 to 7 and sheet 6.
    const int first = c.deletions ? 0 : 4;
    EXPECT_EQ(drawing.selection, std::make_pair(first, first + 3)) << "without the overview the new sheets are selected";
    EXPECT_EQ(drawing.shown, first + 2) << "the last new sheet is current";
}

// "SaveFails" is the case that fixes the order: one save, no deletion, no run. "Cancel" and
// "Closed" are different answers with the same outcome, neither saving nor removing anything.
INSTANTIATE_TEST_SUITE_P(
    Answers, KxProfVolumeSheetsTest,
    ::testing::Values(SheetsCase{"SaveFirst", KxProfVolumeDialog::kSaveSheetsFirst, 1, true, 1, 1},
                      SheetsCase{"SaveFails", KxProfVolumeDialog::kSaveSheetsFirst, 0, false, 1, 0},
                      SheetsCase{"Remove", KxProfVolumeDialog::kRemoveSheets, 1, true, 0, 1},
                      SheetsCase{"Keep", KxProfVolumeDialog::kKeepSheets, 1, true, 0, 0},
                      SheetsCase{"Cancel", -4, 1, false, 0, 0},
                      SheetsCase{"Closed", 2, 1, false, 0, 0}),
    [](const ::testing::TestParamInfo<SheetsCase>& info) { return std::string(info.param.name); });

TEST_F(KxProfVolumeDialogTest, WithTheOverviewTheQuestionNamesItAndTheNewSheetsAreNotSelected)
{
    // A single sheet is enough to bring up the question.
    drawing.sheets = 1;
    KxProfVolumeDialog* dialog = WalkToStart();
    dialog->OptionsPage().m_overview = 1;
    feedback.AnswerNext(KxProfVolumeDialog::kKeepSheets);
    dialog->RunPage().OnOK();
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().first().startsWith(
        QString::fromUtf8("Es werden jetzt 3 Querprofilpläne  und eine Übersicht gezeichnet.")))
        << feedback.Messages().first().toStdString();
    // Still the initial pair, so SetSheetSelection was not called with other values.
    EXPECT_EQ(drawing.selection, std::make_pair(-1, -1));
    EXPECT_TRUE(host.ended);
}

/// The bytes of every file of the folder, by name.
std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Takes the files directly in the folder, without subfolders. Comparing two such maps finds
    // changed bytes as well as added or missing files.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly)) files[info.fileName()] = file.readAll();
    }
    return files;
}

/// How the wizard ends before both projects are saved again.
struct EndCase
{
    const char* name;
    // True starts the run, false cancels the wizard on its last page. In both cases the projects
    // must come out unchanged.
    bool run;
};

class KxProfVolumeFilesTest : public KxProfVolumeDialogTest, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(KxProfVolumeFilesTest, BothProjectsSavedAgainEqualTheirFilesBeforeByteForByte)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Bestand")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Aushub")));
    const QString ourFolder = folder.filePath(QStringLiteral("Bestand"));
    const QString theirFolder = folder.filePath(QStringLiteral("Aushub"));
    // Used before and after the wizard with the same paths, so the second call writes over the
    // first files. If the first project fails to save, the second is not tried and the result is
    // false.
    const auto save = [&] {
        return here.SaveAs(ourFolder + QStringLiteral("/Bestand.KX"), feedback) == 1 &&
               second.SaveAs(theirFolder + QStringLiteral("/Aushub.KX"), feedback) == 1;
    };
    ASSERT_TRUE(save());
    // These two maps hide the fixture's pointers of the same names for the rest of the test.
    const std::map<QString, QByteArray> ours = FilesOf(ourFolder);
    const std::map<QString, QByteArray> theirs = FilesOf(theirFolder);
    // Guards the comparison at the end: two empty maps would be equal and prove nothing.
    ASSERT_GE(ours.size(), 2u) << "the project file and its data files";

    KxProfVolumeDialog* dialog = WalkToStart();
    // Keeps the control file out of this test, which does not change the current directory.
    dialog->OptionsPage().m_reb = 0;
    if (GetParam().run) {
        dialog->RunPage().OnOK();
        ASSERT_EQ(drawing.plans.size(), 3u);
    } else {
        dialog->OnCancel();
        EXPECT_TRUE(drawing.plans.empty());
    }
    EXPECT_TRUE(host.ended);
    ASSERT_TRUE(save());
    // Any trace left in a project by the position, the plans or the run would change its saved
    // bytes and show up here.
    EXPECT_EQ(FilesOf(ourFolder), ours);
    EXPECT_EQ(FilesOf(theirFolder), theirs);
}

INSTANTIATE_TEST_SUITE_P(Ends, KxProfVolumeFilesTest,
                         ::testing::Values(EndCase{"AfterTheRun", true}, EndCase{"AfterCancel", false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });
