// The profile plan wizards: station groups over two projects (stations within 0.00005 m are one), the packed label
// thinning, the station list's "Vollständige Stationen wählen", the refusals of the pages with their messages, the
// bands page's order and labels, and the cross-section run with its list of failed stations. The drawing is a
// recording stand-in: it answers its plans as tokens and fails the stations it is told to.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectCodeDecision.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxProfStationGroups.h"
#include "profile_plans/ui/KxProfPage1.h"
#include "profile_plans/ui/KxProfPage3.h"
#include "profile_plans/ui/KxProfPage6.h"
#include "profile_plans/ui/KxLprofPlanDialog.h"
#include "profile_plans/ui/KxProfAlignDialog.h"
#include "profile_plans/ui/KxQprofPlanDialog.h"
#include "profile_plans/ui/KxStationListCtrl.h"
#include "profile_plans/ui/KxXprofPlanDialog.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "surface/KxSurface.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxStringList.h"
#include "wizard/ui/KxStepSheet.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace kxprofplanwizardtest
{
// Gives the project the axis A1, a straight line from (0, 0) to (1000, 0), so a station equals the
// x coordinate along it. The axes are made before the profiles facade is returned, because
// AddProfile passes the facade's axes to each profile and names A1 as its alignment.
KxProfilesFacade* Prepare(KxTestProject& project)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(1000.0, 0.0)}),
        0);
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

// Adds a profile of five points, 5 m apart, at height 100. For a cross section the place is the
// station and the points run across the axis from -10 to 10. For another type the place is the
// distance from the axis and the points run along it: 50 + x gives the stations 40, 45, 50, 55 and
// 60.
void AddProfile(KxProfilesFacade& profiles, unsigned type, double place)
{
    auto profile = std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A1"), type, place);
    for (double x = -10.0; x <= 10.0; x += 5.0) {
        if (type == KxProfile::kCrossSection) profile->AddPoint(QString(), x, place, 100.0, nullptr, 7);
        else profile->AddPoint(QString(), place, 50.0 + x, 100.0, nullptr, 7);
    }
    // The facade takes over the profile, so nothing may use the local pointer after this. Index -1
    // adds a profile instead of replacing one, which lets the tests call this repeatedly and build
    // up a list whose order is the order of the calls.
    profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
}

/// The drawing as the wizards see it: records the plans asked for and fails the positions listed.
class RecordingDrawing : public KxProfilePlanDrawing
{
public:
    // Takes the place of the drawing installed so far and remembers it; the destructor puts it
    // back. Such objects therefore have to be destroyed in the reverse order of their creation. As
    // a member of the fixture this one is installed before SetUp runs, and so before a wizard can
    // ask for a drawing.
    RecordingDrawing() { m_previous = KxProfilePlanDrawing::Get(); KxProfilePlanDrawing::Set(this); }
    ~RecordingDrawing() override { KxProfilePlanDrawing::Set(m_previous); }

    int HasDrawing(int) override { return 1; }
    // There is no plan behind the pointer returned, just a non-null answer that counts as success.
    // That is why DeletePlan has nothing to free.
    KxProfileSet* InitPlan(const KxProfilePlanRequest&) override { return Token(); }
    void DeletePlan(KxProfileSet*) override {}
    // Both outputs are optional and are written only when the caller passes an address. The
    // reference height 94 lies 1 m below the lowest height reported.
    double GetRefHeight(KxProfileSet*, double* low, double* high) override
    {
        if (low) *low = 95.0;
        if (high) *high = 105.0;
        return 94.0;
    }
    unsigned GetPlanType(const KxProfileSet*) override { return type; }
    void GetLayoutMinMaxSt(const KxProfileSet*, double* first, double* last) override
    {
        *first = 0.0;
        *last = 100.0;
    }
    // An empty name means that no layout file is chosen and gives no bands. A test that sets the
    // band count must also name a file, or the wizard is told 0.
    int GetLayoutBands(const QString& file) override { return file.isEmpty() ? 0 : bands; }
    int HasWaterLine(const QString&) override { return water; }
    void GetAxisOptions(const QString&, int switches[6]) override
    {
        for (int i = 0; i < 6; ++i) switches[i] = 0;
    }
    // The id is constant, so a run that asks for one series and hands it to each plan leaves
    // nothing but 7 in the recorded series.
    long NewSeriesId() override { return 7; }
    void ClearSheetSelection() override {}
    void ReloadLayouts() override {}
    // The request is recorded before the failure check, so requests counts the attempts and not
    // the plans made. The band names are replaced after that check and therefore belong to the
    // last plan that succeeded; a failed one leaves them as they were.
    KxProfileSet* DrawPlan(const KxProfilePlanRequest& request, KxFeedback&) override
    {
        requests.push_back(request);
        // The number is read at the time of the call. -1 marks a plan asked for outside a series,
        // which keeps it distinct from the 7 that NewSeriesId hands out.
        series.push_back(request.seriesId ? *request.seriesId : -1);
        // The position is a computed double, so it is compared within 1e-6 and not for equality.
        // That is still far below the 0.00005 m within which stations are merged, so a
        // neighbouring group is not failed by mistake.
        for (double fail : failing)
            if (std::fabs(fail - request.position) < 1e-6) return nullptr;
        bandNames.clear();
        // Reading stops at the first null entry or after 20 bands, and a request without a band
        // array gives no names. The names are copied as text, so a test can read them after the
        // wizard has changed or released its bands.
        for (int i = 0; request.bands && i < 20 && request.bands[i]; ++i) bandNames.push_back(request.bands[i]->strName);
        return Token();
    }
    // The answer is the number of requests so far, failed ones included, so it is at least 1 once
    // a plan has been asked for.
    int SelectSheetOf(const KxProfileSet*) override { return static_cast<int>(requests.size()); }
    void DetachPlan(KxProfileSet*) override { ++detached; }
    void ShowSheet(int) override {}

    unsigned type = 3;
    int bands = 0;
    int water = 0;
    std::vector<double> failing;
    std::vector<KxProfilePlanRequest> requests;
    std::vector<long> series;
    QStringList bandNames;
    int detached = 0;

private:
    // The address of a member serves as the plan. It is non-null and stays the same for the life
    // of the object, but it does not point to a KxProfileSet and must never be dereferenced. Two
    // plans cannot be told apart by it.
    KxProfileSet* Token() { return reinterpret_cast<KxProfileSet*>(&m_token); }
    int m_token = 0;
    KxProfilePlanDrawing* m_previous = nullptr;
};

// Members are destroyed in reverse order: the projects first, then the drawing, the feedback, the
// host and the windows. A wizard refers to several of them, so it has to be gone before that
// begins, which TearDown sees to. Keep this in mind when adding or moving a member.
class KxProfPlanWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resources are registered before a dialog is created, since the wizards build their
        // pages from dialog templates.
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ours = Prepare(here);
        theirs = Prepare(second);
        // The order counts: here has index 0 and second index 1 among the open projects. The band
        // test relies on it when it moves row 1 to the top and expects second to become the first
        // band.
        KxTestProject::SetOpenProjects({&here, &second});
    }
    void TearDown() override
    {
        // The list of open projects holds plain pointers to the fixture's members, so it is
        // emptied before they are destroyed. The wizard is deleted next, while its project, host
        // and feedback still exist.
        KxTestProject::SetOpenProjects({});
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        // Events that the deleted wizard left in the queue are handled here, while the application
        // and window members are still alive, and do not run into the next test.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    template <class D>
    D* Start()
    {
        // The host's task pointer is the one through which the wizard is deleted, by TearDown or
        // by the test itself. Start overwrites it without deleting, so a test that opens a second
        // wizard must delete the first one beforehand. The feedback is set before the dialog is
        // returned, so that refusals are recorded from the first page on.
        auto* dialog = new D(here.base(), &host);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        return dialog;
    }
    /// The text ids of the questions asked, in order.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : feedback.Questions()) ids.push_back(asked.question.textId);
        return ids;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    KxRecordingFeedback feedback;
    RecordingDrawing drawing;
    KxTestProject here;
    KxTestProject second;
    KxProfilesFacade* ours = nullptr;
    KxProfilesFacade* theirs = nullptr;
};
/// Every control shown on a page lies inside it, and "&Weiter >>" has the size of its template (50 x 14).
void ExpectPagesWhole(KxProfPlanDialog& dialog, const char* wizard)
{
    for (int i = 0; i < dialog.GetPageCount(); ++i) {
        KxStepPage* page = dialog.GetPage(i);
        ASSERT_TRUE(page && page->GetWidget()) << wizard << " page " << i;
        const QRect inside = page->GetWidget()->rect();
        // Direct children alone are checked, because the geometry of a deeper widget is relative
        // to its own parent and not to the page. Hidden controls are passed over: they may lie
        // anywhere until a choice on the page shows them.
        for (QWidget* child : page->GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                EXPECT_TRUE(inside.contains(child->geometry()))
                    << wizard << " page " << i << ": " << child->objectName().toStdString() << " cut";
        kxw::Wnd* button = page->GetDlgItem(IDOK);
        ASSERT_TRUE(button && button->GetWidget()) << wizard << " page " << i;
        // The template's 50 x 14 are dialog units that depend on the font. The page converts them
        // itself, so the comparison holds whatever the pixel size of a unit is.
        EXPECT_EQ(button->GetWidget()->size(), page->MapDialogRect(QRect(0, 0, 50, 14)).size()) << wizard << " page " << i;
    }
}

/// The gap between "&Weiter >>" and the bottom right corner of each page.
std::vector<QSize> ButtonGaps(KxProfPlanDialog& dialog)
{
    std::vector<QSize> gaps;
    for (int i = 0; i < dialog.GetPageCount(); ++i) {
        dialog.GetSheet()->SetActivePage(i);  // a page follows its size when it is shown
        const QWidget* page = dialog.GetPage(i)->GetWidget();
        const QRect button = dialog.GetPage(i)->GetDlgItem(IDOK)->GetWidget()->geometry();
        // QRect::right() and bottom() name the last pixel inside the rectangle, so each value is
        // one more than the free pixels. With a page 300 wide and a button whose last column is
        // 289, the gap is 11 while 10 columns are free. Both measurements use the same rule, so
        // comparing them is exact.
        gaps.emplace_back(page->width() - button.right(), page->height() - button.bottom());
    }
    return gaps;
}

/// A larger wizard keeps every page whole with "&Weiter >>" in its corner, and gives the lists the room.
void ExpectPagesFollowTheWindow(KxProfPlanDialog& dialog, const char* wizard, int listId)
{
    const std::vector<QSize> before = ButtonGaps(dialog);
    KxStepPage* listPage = nullptr;
    // Takes the first page that has the list. A wizard without one passes 0, which matches no
    // control; listPage then stays null and the size checks at the end are left out.
    for (int i = 0; i < dialog.GetPageCount() && !listPage; ++i)
        if (dialog.GetPage(i)->GetDlgItem(listId)) listPage = dialog.GetPage(i);
    const QSize list = listPage ? listPage->GetDlgItem(listId)->GetWidget()->size() : QSize();
    QWidget* window = dialog.GetWidget();
    window->resize(window->width() + 60, window->height() + 40);
    QCoreApplication::processEvents();
    // Equal gaps after the window grew by 60 x 40 mean that the button moved with the corner.
    // ButtonGaps also shows each page in turn, which brings the pages to the new size before
    // ExpectPagesWhole and the list sizes are looked at. It leaves the last page active.
    EXPECT_EQ(ButtonGaps(dialog), before) << wizard;
    ExpectPagesWhole(dialog, wizard);
    if (!listPage) return;
    const QSize grown = listPage->GetDlgItem(listId)->GetWidget()->size();
    EXPECT_GT(grown.width(), list.width()) << wizard;
    EXPECT_GT(grown.height(), list.height()) << wizard;
}

// Makes a line of three points at 0, 100 and 200 with the heights 100, 101 and 102 and activates
// it, as the line profile wizard needs one to start from. The names are filled with blanks on the
// left to 16 characters, so "L1" follows 14 blanks. A failed assertion here leaves just this
// helper, not the calling test.
void AddLine(KxTestProject& project)
{
    std::vector<std::int64_t> indices;
    for (int i = 0; i < 3; ++i) {
        const std::u16string name = QStringLiteral("L%1").arg(i + 1).rightJustified(16, u' ').toStdU16String();
        indices.push_back(project->GetPointArray()->AddPoint(name.c_str(), 7, 100.0 * i, 0.0, 100.0 + i, nullptr,
                                                             nullptr, -1, nullptr, 1));
    }
    ASSERT_GE(project->AddPolyline(QString(), indices.data(), std::int64_t(indices.size())), 0);
    project.ActivateItem(1, 0);
}
} // namespace kxprofplanwizardtest

using namespace kxprofplanwizardtest;

TEST(KxProfStationGroups, StationsWithinTheToleranceFormOneGroupAcrossProjects)
{
    struct Case
    {
        double second;
        size_t groups;
    };
    // The first case differs by 0.00004, within the tolerance of 0.00005, and gives one group. The
    // second differs by 0.0001, twice the tolerance, and gives two.
    for (const Case c : {Case{100.00004, 1}, Case{100.0001, 2}}) {
        KxTestProject a;
        KxTestProject b;
        AddProfile(*Prepare(a), KxProfile::kCrossSection, 100.0);
        AddProfile(*Prepare(b), KxProfile::kCrossSection, c.second);
        const auto groups = KxProfStationGroups::BuildCross({QStringLiteral("A1")}, {a.get(), b.get()});
        ASSERT_EQ(groups.size(), c.groups) << c.second;
        if (c.groups == 1) {
            EXPECT_EQ(groups[0].count, 2u) << "HZ 2";
        }
        // With all groups ticked both projects are found in either case: once from a single group
        // holding two profiles, once from two groups holding one each.
        EXPECT_EQ(KxProfStationGroups::CollectProjects(groups, std::vector<bool>(groups.size(), true)).size(), 2u);
    }
}

TEST(KxProfStationGroups, GroupsStandInAscendingStationOrderWhateverTheOrderOfTheProfiles)
{
    KxTestProject a;
    KxProfilesFacade* profiles = Prepare(a);
    // 10.00003 comes last and lies 0.00003 from the group already made at 10.0, so it raises that
    // count to 2. The group keeps the position of the profile that opened it, which is why exactly
    // 10.0 is expected below.
    for (double station : {30.0, 10.0, 20.0, 10.00003}) AddProfile(*profiles, KxProfile::kCrossSection, station);
    const auto groups = KxProfStationGroups::BuildCross({QStringLiteral("A1")}, {a.get()});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_DOUBLE_EQ(groups[0].position, 10.0);
    EXPECT_EQ(groups[0].count, 2u) << "a later profile of the same project and station still counts";
    EXPECT_DOUBLE_EQ(groups[1].position, 20.0);
    EXPECT_DOUBLE_EQ(groups[2].position, 30.0);
}

TEST(KxProfStationGroups, AProfileBetweenTwoGroupsJoinsTheLowerAsFilingOneAfterTheOtherDoes)
{
    // 100.00008 lies beyond the tolerance of 100.0 and makes its own group; 100.00004, filed last, lies within the
    // tolerance of both and joins the lower one.
    KxTestProject a;
    KxTestProject b;
    KxProfilesFacade* first = Prepare(a);
    AddProfile(*first, KxProfile::kCrossSection, 100.0);
    AddProfile(*first, KxProfile::kCrossSection, 100.00008);
    AddProfile(*Prepare(b), KxProfile::kCrossSection, 100.00004);
    const auto groups = KxProfStationGroups::BuildCross({QStringLiteral("A1")}, {a.get(), b.get()});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_DOUBLE_EQ(groups[0].position, 100.0);
    EXPECT_EQ(groups[0].count, 2u);
    // byProject follows the order of the projects handed to BuildCross, so index 1 is b. The
    // pointer is compared, not just the count, to show that the lower group received b's own
    // profile.
    EXPECT_EQ(groups[0].byProject[1], b->GetFacade(KxCoorFacadeKind::Profiles) ? dynamic_cast<KxProfilesFacade*>(b->GetFacade(KxCoorFacadeKind::Profiles))->GetProfile(0) : nullptr);
    EXPECT_DOUBLE_EQ(groups[1].position, 100.00008);
    EXPECT_EQ(groups[1].count, 1u);
}

TEST(KxProfPlanDialog, TheLabelThinningIsPackedIntoOneValueAndBack)
{
    // The outputs start at -1, a value that neither call below should give, so an output left
    // unwritten would be noticed.
    int mode = -1, count = -1;
    double tolerance = -1.0;
    // The first argument, the switch, comes back as the return value and the other three through
    // the pointers. The tolerance is compared with a margin because it shares one double with the
    // other values and may lose its last digits.
    EXPECT_EQ(KxProfPlanDialog::UnpackThinning(KxProfPlanDialog::PackThinning(1, 1, 3, 0.25), &mode, &count, &tolerance), 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(tolerance, 0.25, 1e-6);
    EXPECT_EQ(KxProfPlanDialog::UnpackThinning(0.0, &mode, &count, &tolerance), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(count, 0);
    EXPECT_NEAR(tolerance, 0.0, 1e-6);
}

TEST_F(KxProfPlanWizardTest, CompleteStationsAreTickedByKeyAlsoAfterSorting)
{
    for (double s : {10.0, 20.0, 30.0}) AddProfile(*ours, KxProfile::kCrossSection, s);
    // Together with ours this gives three groups with the keys 0, 1 and 2 for 10, 20 and 30. The
    // station 10.00004 joins 10, so the counts are 2, 1 and 2; because they differ, the menu gains
    // its entry.
    for (double s : {10.00004, 30.0}) AddProfile(*theirs, KxProfile::kCrossSection, s);
    auto* dialog = Start<KxQprofPlanDialog>();
    KxStationListCtrl* list = dialog->StationPage().StationList();
    ASSERT_EQ(list->GetItemCount(), 3);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    EXPECT_EQ(list->AppendSelMenu(&menu), 1);
    // The first call sorts ascending and the second on the same column turns the order round. Row
    // 0 then shows the station 30 with key 2, so row number and key no longer agree.
    list->Sort(0);
    list->Sort(0);
    EXPECT_EQ(list->GetKey(0), 2u) << "sorted descending";
    list->PerformSelection(KxStationListCtrl::kSelectComplete);
    std::set<std::uint64_t> ticked;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetCheck(row)) ticked.insert(list->GetKey(row));
    EXPECT_EQ(ticked, (std::set<std::uint64_t>{0u, 2u})) << "10 and 30 are in both projects, 20 only in ours";
}

TEST_F(KxProfPlanWizardTest, WithEqualCountsTheMenuOffersNoCompleteStations)
{
    // The second project has no profiles, so both groups count 1. None is more complete than the
    // other, and the choice would make no difference.
    for (double s : {10.0, 20.0}) AddProfile(*ours, KxProfile::kCrossSection, s);
    auto* dialog = Start<KxQprofPlanDialog>();
    kxw::Menu menu;
    menu.CreatePopupMenu();
    dialog->StationPage().StationList()->AppendSelMenu(&menu);
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        EXPECT_NE(menu.GetMenuItemID(i), KxStationListCtrl::kSelectComplete);
}

TEST_F(KxProfPlanWizardTest, TheCrossSectionPagesRefuseBadInputWithTheirMessages)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    auto* dialog = Start<KxQprofPlanDialog>();
    KxStationListCtrl* list = dialog->StationPage().StationList();
    // The station is ticked when the wizard opens, so it has to be unticked to get below the
    // required minimum of one.
    list->SetCheck(0, 0);
    dialog->StationPage().OnOK();
    ASSERT_EQ(Asked(), (std::vector<unsigned>{17553}));
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("mindestens 1 ")));
    EXPECT_EQ(dialog->GetPageIndex(), 0) << "the page stays";
    EXPECT_EQ(list->GetCheck(0), 0) << "and keeps its values";

    kxw::test::UiProbe width(&dialog->WidthPage());
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(dialog->WidthPage().GetDlgItem(KxProfPage5::kPosition))) combo->SetCurSel(1);
    // The page's OnOK is called directly although the sheet still shows page 0, so the width check
    // can be tested without first passing the pages before it.
    dialog->WidthPage().OnOK();
    EXPECT_EQ(Asked().back(), 17592u) << "a centred axis needs a width";
}

TEST_F(KxProfPlanWizardTest, ALayoutFileWithTooFewBandsIsRefusedWith4And3)
{
    KxTestProject third;
    KxTestProject fourth;
    for (KxTestProject* p : {&third, &fourth}) AddProfile(*Prepare(*p), KxProfile::kCrossSection, 10.0);
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    AddProfile(*theirs, KxProfile::kCrossSection, 10.0);
    // The four projects must be open before the wizard starts. Each has a profile at station 10,
    // so the single group holds four profiles and needs four bands, one more than the layout file
    // offers.
    KxTestProject::SetOpenProjects({&here, &second, &third, &fourth});
    drawing.bands = 3;
    auto* dialog = Start<KxQprofPlanDialog>();
    dialog->LayoutPage().Output() = 1;
    dialog->LayoutPage().ControlFile() = QStringLiteral("DREI.PRM");
    dialog->LayoutPage().UpdateData(false);
    dialog->LayoutPage().OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().last().question.textId, 17564u);
    EXPECT_TRUE(feedback.Messages().last().contains(QString::fromUtf8("werden 4 Bänder benötigt")));
    EXPECT_TRUE(feedback.Messages().last().contains(QString::fromUtf8("nur für 3 Bänder")));
}

TEST_F(KxProfPlanWizardTest, TheLongitudinalPageWantsOneProfileAndARisingStationRange)
{
    AddProfile(*ours, KxProfile::kLongSection, 0.0);
    AddProfile(*ours, KxProfile::kLongSection, 5.0);
    auto* dialog = Start<KxLprofPlanDialog>();
    KxProfPage2& page = dialog->ProfilePage();
    ASSERT_EQ(page.ProfileList()->GetItemCount(), 2);
    // One profile is ticked from the start, so ticking row 1 makes two and brings the first
    // refusal. Unticking it again leaves one, which lets the next OnOK get as far as the station
    // check.
    page.ProfileList()->SetCheck(1, 1);
    page.OnOK();
    EXPECT_EQ(Asked().back(), 17562u);
    page.ProfileList()->SetCheck(1, 0);
    // Both fields now hold the same text. An empty range is refused just like a falling one, as
    // the end has to lie beyond the start.
    page.SetDlgItemText(KxProfPage2::kToStation, page.GetDlgItemText(KxProfPage2::kFromStation));
    page.OnOK();
    EXPECT_EQ(Asked().back(), 17563u);
    EXPECT_EQ(dialog->GetPageIndex(), 0);
}

TEST_F(KxProfPlanWizardTest, AxisGradientAndMirrorExcludeEachOtherInBothOrders)
{
    AddProfile(*ours, KxProfile::kLongSection, 0.0);
    auto* dialog = Start<KxLprofPlanDialog>();
    KxProfPage3& page = dialog->LayoutPage();
    page.Mirror() = 1;
    kxw::test::ModalDriver modal;
    bool opened = false;
    // The handler has to be in place before OnAxisGradient, because the modal dialog does not
    // return until something closes it. Escape does so here, and the flag proves that the dialog
    // really appeared.
    modal.onModal(KxProfAlignDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        opened = true;
        ui.pressKey(Qt::Key_Escape);
    });
    page.OnAxisGradient();
    EXPECT_TRUE(opened) << "the button opens the alignment band dialog";
    EXPECT_EQ(Asked().back(), 17573u) << "gradient chosen after mirror";
    // Mirror is the setting that gives way, whichever of the two was chosen last. The second half
    // sets the gradient first and ends with mirror cleared as well.
    EXPECT_EQ(page.Mirror(), 0);
    page.Gradient() = 1;
    page.UpdateData(false);
    page.Mirror() = 1;
    page.OnOK();
    EXPECT_EQ(Asked().back(), 17573u) << "mirror chosen after the gradient";
    EXPECT_EQ(page.Mirror(), 0);
    EXPECT_EQ(Asked().size(), 2u);
}

TEST_F(KxProfPlanWizardTest, ABandDraggedToTheTopBecomesBandOneAndItsLabelTheAlias)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    AddProfile(*theirs, KxProfile::kCrossSection, 10.0);
    auto* dialog = Start<KxQprofPlanDialog>();
    KxProfPage8& bands = dialog->BandPage();
    bands.FillBandList();
    ASSERT_EQ(bands.BandList()->GetItemCount(), 2);
    bands.MoveRow(1, 0);
    bands.SetDlgItemText(KxProfPage8::kLabel, QStringLiteral("Bestand"));
    // Leaving the page is what stores the label typed for the current row. It goes both to the
    // band and to the alias of the band's project, so the move has to come first: the label then
    // belongs to second and not to here.
    bands.OnKillActive();
    ASSERT_EQ(bands.GetBandRecordCount(), 2);
    EXPECT_EQ(bands.GetBand(0)->pBase, second.get());
    EXPECT_EQ(bands.GetBand(0)->strName, QStringLiteral("Bestand"));
    EXPECT_EQ(second->GetNameAlias(), QStringLiteral("Bestand"));
    EXPECT_EQ(bands.GetBand(1)->pBase, here.get());
}

TEST_F(KxProfPlanWizardTest, TwelveStationsOfWhichSevenFailAreReportedOnceFivePerLine)
{
    for (int i = 0; i < 12; ++i) AddProfile(*ours, KxProfile::kCrossSection, 10.0 * (i + 1));
    // The stations run from 10 to 120 and the first seven, 10 to 70, fail. Five plans remain, so
    // the run as a whole still counts as a success and CreatePlan answers 1.
    for (int i = 0; i < 7; ++i) drawing.failing.push_back(10.0 * (i + 1));
    auto* dialog = Start<KxQprofPlanDialog>();
    dialog->CreatePage().StartProcess(0u);
    ASSERT_EQ(dialog->CreatePlan(&dialog->CreatePage(), 0.0, 100.0), 1);
    dialog->CreatePage().EndProcess();
    // Twelve requests show that a failed station does not stop the run. The failures are gathered
    // and reported in one question at the end.
    EXPECT_EQ(drawing.requests.size(), 12u);
    ASSERT_EQ(Asked(), (std::vector<unsigned>{17624}));
    const QString message = feedback.Messages().last();
    EXPECT_TRUE(message.contains(QStringLiteral("von 7 Profilen"))) << message.toStdString();
    // Section 1 is the second line, below the heading. The seven failed stations all lie below 100
    // m and contain "0+0" once each, so counting it counts stations: five here, which leaves two
    // for the next line.
    const QString firstLine = message.section(u'\n', 1, 1);
    EXPECT_EQ(firstLine.count(QStringLiteral("0+0")), 5) << firstLine.toStdString();
    EXPECT_EQ(std::set<long>(drawing.series.begin(), drawing.series.end()), std::set<long>{7}) << "one series";
    EXPECT_EQ(drawing.detached, 0) << "plans of a series stay connected";
}

TEST_F(KxProfPlanWizardTest, TheWalkReachesStartAndMakesOnePlanPerTickedStationThenSavesItsSection)
{
    for (double s : {10.0, 20.0}) AddProfile(*ours, KxProfile::kCrossSection, s);
    auto* dialog = Start<KxQprofPlanDialog>();
    for (int step = 0; step < 6; ++step) {
        // The index is checked before each step, so a page that refuses stops the walk at once.
        // The number of questions in the message shows whether a refusal was the reason.
        ASSERT_EQ(dialog->GetPageIndex(), step) << Asked().size();
        dialog->GetPage(step)->OnOK();
    }
    ASSERT_EQ(dialog->GetPageIndex(), 6);
    kxw::test::UiProbe last(&dialog->CreatePage());
    EXPECT_EQ(last.text(IDOK), QStringLiteral("&Start"));
    EXPECT_FALSE(dialog->IsCreated());
    dialog->CreatePage().OnOK();
    EXPECT_EQ(drawing.requests.size(), 2u);
    EXPECT_TRUE(host.ended) << "the wizard finished after the plans";
    EXPECT_TRUE(Asked().empty());
}

TEST_F(KxProfPlanWizardTest, NothingToDrawKeepsTheWizardOnItsLastPageAndSaysSo)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    auto* dialog = Start<KxQprofPlanDialog>();
    for (int step = 0; step < 6; ++step) dialog->GetPage(step)->OnOK();
    // The station is unticked after the walk, because the first page would have refused to go on
    // without one. This reaches the case in which the last page itself finds nothing to draw.
    dialog->StationPage().StationList()->SetCheck(0, 0);
    dialog->CreatePage().OnOK();
    EXPECT_TRUE(drawing.requests.empty());
    EXPECT_EQ(Asked(), (std::vector<unsigned>{1004}));
    EXPECT_EQ(dialog->GetPageIndex(), 6);
    EXPECT_FALSE(host.ended);
}

TEST_F(KxProfPlanWizardTest, EveryPageOfTheThreeWizardsShowsWholeInItsNarrowedSheetAndFollowsALargerWindow)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    AddProfile(*ours, KxProfile::kLongSection, 0.0);
    AddLine(here);
    ExpectPagesWhole(*Start<KxQprofPlanDialog>(), "cross sections");
    ExpectPagesFollowTheWindow(*static_cast<KxProfPlanDialog*>(host.task), "cross sections", KxProfPage1::kStationList);
    // Start just replaces the pointer, so the finished wizard is deleted first. Otherwise it would
    // outlive the test and stay connected to the projects.
    delete host.task;
    host.task = Start<KxLprofPlanDialog>();
    ExpectPagesWhole(*static_cast<KxProfPlanDialog*>(host.task), "longitudinal");
    ExpectPagesFollowTheWindow(*static_cast<KxProfPlanDialog*>(host.task), "longitudinal", KxProfPage2::kProfileList);
    delete host.task;
    host.task = Start<KxXprofPlanDialog>();
    ExpectPagesWhole(*static_cast<KxProfPlanDialog*>(host.task), "line profile");
    ExpectPagesFollowTheWindow(*static_cast<KxProfPlanDialog*>(host.task), "line profile", 0);
}

TEST_F(KxProfPlanWizardTest, TheProjectFunctionStartsTheWizardOfItsCommand)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    AddProfile(*ours, KxProfile::kLongSection, 0.0);
    struct Case
    {
        unsigned taskId;
        int arg;
        const char* title;
    };
    for (const Case c : {Case{34229, 1, "Zeichne Querprofile"}, Case{34220, 0, "Zeichne Längsprofil"}}) {
        // A new call is made for each case, so that the availability checked below comes from this
        // run and not from the one before.
        KxTaskCall call;
        call.function = QStringLiteral("RunPlanDialog");
        call.taskId = c.taskId;
        call.arg = c.arg;
        call.project = here.base();
        call.view = &host;
        call.feedback = &feedback;
        KxTaskDialog* dialog = ours->RunTask(call);
        ASSERT_TRUE(dialog) << c.taskId;
        EXPECT_TRUE(call.available);
        EXPECT_EQ(kxw::test::UiProbe(dialog).caption(), QString::fromUtf8(c.title));
        // The dialog was not opened through Start, so the test deletes it itself before the next
        // case begins.
        delete dialog;
    }
}

TEST_F(KxProfPlanWizardTest, TheSectionIsWrittenOnlyAfterPlansWereMade)
{
    KxStoredSettings settings(QStringLiteral("QprofPlanDialog"), {}, {{QStringLiteral("FIXH"), 0}});
    settings.Reset();
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    auto* cancelled = Start<KxQprofPlanDialog>();
    // The value differs from the stored 0, so saving on cancel would show in the check below.
    cancelled->HeightPage().Following() = 1;
    cancelled->OnCancel();
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("FIXH")), 0) << "closed without plans: nothing saved";
    delete host.task;
    host.task = nullptr;
    // The first wizard set this flag when it was cancelled. It is cleared so that the next check
    // on it can be met by the second wizard alone.
    host.ended = false;

    auto* dialog = Start<KxQprofPlanDialog>();
    for (int step = 0; step < 6; ++step) dialog->GetPage(step)->OnOK();
    // Set after the walk, so that the pages passed on the way cannot change it again before the
    // plans are made and the section is written.
    dialog->HeightPage().Following() = 1;
    dialog->CreatePage().OnOK();
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("FIXH")), 1) << "saved after the plans";
    settings.Restore();
}

TEST_F(KxProfPlanWizardTest, TheLineProfileLivesInTheProjectAsLongAsItsWizardAndANothingDoneRunKeepsTheWizard)
{
    AddLine(here);
    const std::int64_t before = ours->GetCount();
    auto* dialog = Start<KxXprofPlanDialog>();
    ASSERT_TRUE(dialog->GetTempProfile());
    EXPECT_EQ(ours->GetCount(), before + 1);
    EXPECT_EQ(dialog->GetTempProfile()->GetType(), static_cast<unsigned>(KxProfile::kLongSection));
    // A longitudinal plan is requested by its distance from the axis, so that value makes the
    // single plan of this wizard fail.
    drawing.failing.push_back(dialog->GetTempProfile()->GetAxisDist());
    for (int step = 0; step < 3; ++step) dialog->GetPage(step)->OnOK();
    dialog->CreatePage().OnOK();
    ASSERT_EQ(drawing.requests.size(), 1u);
    EXPECT_EQ(drawing.requests[0].type, 1u);
    // DrawPlan returns for a failed position before it collects names, so the list is still as
    // empty as at the start.
    EXPECT_EQ(drawing.bandNames.size(), 0) << "the failed plan kept no band list";
    EXPECT_EQ(Asked(), (std::vector<unsigned>{1004})) << "a failed line profile says that nothing was done";
    EXPECT_EQ(dialog->GetPageIndex(), 3);
    EXPECT_FALSE(host.ended);
    delete host.task;
    host.task = nullptr;
    // Deleting the wizard also removes the profile it added to the project, and the count falls
    // back from before + 1 to before.
    EXPECT_EQ(ours->GetCount(), before) << "the temporary profile left with its wizard";
}

TEST_F(KxProfPlanWizardTest, WithTheGradientTheLayoutPageChoosesTheFirstLaneOfEachSideWhereNoneIsChosen)
{
    KxAxis* axis = ours->GetAxes()->GetAxis(QStringLiteral("A1"));
    ASSERT_TRUE(axis);
    ASSERT_EQ(axis->AddVtElement(100.0, 110.0, 0.0, 1000.0, 0.0, 0.0), 1);
    KxSurface* book = ours->GetSurface(QStringLiteral("A1"), 1);
    ASSERT_TRUE(book);
    // Each side gets two lanes, negative numbers on the left and positive ones on the right, with
    // a point at both ends of the 1000 m axis.
    for (const int lane : {-1, -2, 1, 2})
        for (const double station : {0.0, 1000.0})
            ASSERT_GE(book->AddPoint(lane, 3.0, station, -2.5, 7, 0.0, 0.0), 0);
    book->SetSelLlane(nullptr);
    // The right side has its second lane chosen, not the first. If the page overwrote an existing
    // choice with its default, lane 0 would stand there and the test would notice.
    book->SetSelRlane(book->GetRlane(1));
    AddProfile(*ours, KxProfile::kLongSection, 0.0);
    auto* dialog = Start<KxLprofPlanDialog>();
    KxProfPage3& page = dialog->LayoutPage();
    page.OnSetActive();
    page.Gradient() = 1;
    page.UpdateData(false);
    page.OnOK();
    EXPECT_EQ(book->GetSelLlane(), book->GetLlane(0)) << "none was chosen on the left";
    EXPECT_EQ(book->GetSelRlane(), book->GetRlane(1)) << "the right lane chosen stays";
}

TEST_F(KxProfPlanWizardTest, TheStationPreviewDrawsWithThePensOfTheDrawingLibraryInTheLayerColours)
{
    // Solid pens of width 1 are geometric with round ends and joins; the unticked current row's pen is dotted.
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // The layer colours keep red in the lowest byte, then green and blue. The fallback 0x0000FF
    // therefore becomes pure red and 0xFF0000 pure blue.
    const auto colour = [](std::uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); };
    const QColor selection = colour(layers ? layers->GetSelColor() : 0x0000FFu);
    const QColor active = colour(layers ? layers->GetActiveColor() : 0xFF0000u);
    const KxProfPage1::PreviewPens pens = KxProfPage1::MakePreviewPens();
    const struct
    {
        const char* row;
        QPen pen;
        QColor colour;
        Qt::PenStyle style;
    } cases[] = {{"ticked", pens.ticked, selection, Qt::SolidLine},
                 {"current and ticked", pens.current, active, Qt::SolidLine},
                 {"current, not ticked", pens.currentUnticked, active, Qt::DotLine}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(c.pen.color(), c.colour);
        EXPECT_EQ(c.pen.width(), 1);
        EXPECT_EQ(c.pen.style(), c.style);
        if (c.style == Qt::SolidLine) {
            EXPECT_EQ(c.pen.capStyle(), Qt::RoundCap);
            EXPECT_EQ(c.pen.joinStyle(), Qt::RoundJoin);
        }
    }
}

TEST_F(KxProfPlanWizardTest, TheChosenWaterTypesSymbolStandsOnTheFaceOfItsButtonBesideTheCode)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    AddLine(here);
    // The drawing must report a water line before the layout file is chosen, as the height page
    // shows the button for the water type only with such a layout.
    drawing.water = 1;
    auto* wizard = Start<KxQprofPlanDialog>();
    wizard->GetSheet()->SetActivePage(1);
    auto* layout = static_cast<KxProfPage3*>(wizard->GetPage(1));
    layout->ControlFile() = QStringLiteral("WASSER.PRM");
    layout->CheckRadioButton(KxProfPage3::kStandard, KxProfPage3::kWithFile, KxProfPage3::kWithFile);
    layout->OnWithFile();
    wizard->GetSheet()->SetActivePage(5);
    auto* height = static_cast<KxProfPage6*>(wizard->GetPage(5));
    kxw::Wnd* item = height->GetDlgItem(KxProfPage6::kWaterType);
    ASSERT_TRUE(item && item->GetWidget());
    auto* button = qobject_cast<QAbstractButton*>(item->GetWidget());
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isHidden()) << "the layout has a water line";
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    ASSERT_NE(types, nullptr);
    KxStringList list(1);
    types->FillCodeList(list);
    // Takes the first code that is not blank, since a blank one would leave no text to check on
    // the button. If there is none, chosen ends at the count and the assertion stops the test
    // before the list is read.
    std::int64_t chosen = 0;
    while (chosen < list.GetCount() && list.GetString(chosen).trimmed().isEmpty()) ++chosen;
    ASSERT_LT(chosen, list.GetCount());
    const QString code = list.GetString(chosen);
    // Answers the choice of an object code with the entry found above. For another kind of
    // decision it returns false and so does not claim to have answered it. The index is captured
    // by value, so the handler does not depend on the local variable.
    feedback.DecideWith([chosen](KxDecision& decision) {
        auto* choice = dynamic_cast<KxObjectCodeDecision*>(&decision);
        if (!choice) return false;
        choice->selection = {chosen};
        return true;
    });
    // Checking the radio button does not run its handler, so OnWaterModeClicked follows to bring
    // the page into the code mode before the type is asked for.
    height->CheckRadioButton(KxProfPage6::kWaterConstant, KxProfPage6::kWaterCode, KxProfPage6::kWaterCode);
    height->OnWaterModeClicked();
    height->OnWaterType();
    EXPECT_EQ(button->text(), code);
    EXPECT_FALSE(button->icon().isNull()) << "the type's picture is on the button";
    // A margin of 3 pixels stays above and below the picture. A button 26 high gives a side of 20,
    // and the square placed at (3, 3) then ends 3 pixels before the lower edge.
    const int side = button->height() - 6;
    EXPECT_EQ(button->iconSize(), QSize(side, side)) << "a square as high as the face";
    EXPECT_TRUE(button->rect().contains(QRect(QPoint(3, 3), button->iconSize())));
}

TEST_F(KxProfPlanWizardTest, OnlyTheFirstStepOfAWizardWithAStationPageTakesClicksAndOnlyALeftPressOnThePlan)
{
    AddProfile(*ours, KxProfile::kCrossSection, 10.0);
    AddProfile(*ours, KxProfile::kCrossSection, 20.0);
    const unsigned alignmentsAndProfiles = KxTaskDialog::kWantAxis | KxTaskDialog::kWantProfile;
    struct Case
    {
        const char* wizard;
        bool picks;
    };
    for (const Case c : {Case{"cross sections", true}, Case{"line profile", false}}) {
        delete host.task;
        host.task = nullptr;
        // The two branches create different classes, so both are cast to the common base to give
        // the conditional one type.
        KxProfPlanDialog* dialog = c.picks ? static_cast<KxProfPlanDialog*>(Start<KxQprofPlanDialog>())
                                           : static_cast<KxProfPlanDialog*>(Start<KxXprofPlanDialog>());
        ASSERT_EQ(dialog->GetPageIndex(), 0) << c.wizard;
        // The mask is compared as a whole: the picking wizard wants exactly alignments and
        // profiles, and one bit more or less would count as a difference.
        EXPECT_EQ(dialog->Wanted() == alignmentsAndProfiles, c.picks) << c.wizard;
        EXPECT_EQ(dialog->CatchProf(1), c.picks ? 1 : 0) << c.wizard << ": the cross section at 20";
        // The project holds two cross sections with the indices 0 and 1, so 2 is the first index
        // past the end and is refused rather than read.
        EXPECT_EQ(dialog->CatchProf(2), 0) << c.wizard << ": no such cross section";
        EXPECT_EQ(dialog->CatchCoords(10.0, 0.0, 1.0, 0), 0) << c.wizard << ": a move is no click";
        // The last argument tells a left press, 1, from a mere move, 0. The point (10, 0) lies on
        // the axis A1 at station 10, where the first cross section stands.
        EXPECT_EQ(dialog->CatchCoords(10.0, 0.0, 1.0, 1), c.picks ? 1 : 0) << c.wizard << ": a left press at 10";
        dialog->SetValid(0, 1, 0);
        dialog->GotoPage(1);
        ASSERT_EQ(dialog->GetPageIndex(), 1) << c.wizard;
        EXPECT_NE(dialog->Wanted(), alignmentsAndProfiles) << c.wizard;
        // Index 0 is a valid cross section, so the refusal comes from the step the wizard is on
        // and not from the index.
        EXPECT_EQ(dialog->CatchProf(0), 0) << c.wizard << ": the second step takes no click";
        EXPECT_EQ(dialog->CatchCoords(10.0, 0.0, 1.0, 1), 0) << c.wizard << ": the second step takes no click";
    }
}
