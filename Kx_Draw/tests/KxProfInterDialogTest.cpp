// The interpolation task on its template: the work sheet "Zwischenprofile" that comes with the task and goes with
// OK and with Cancel, the end plans on offer and 11774 when there is none, rows made for a point range ("L1-R1" on
// lines of 5 and 4 points gives 4 rows, a repeated range adds none) and one by one (a pair joined already beeps),
// the question 11776 before another end plan is taken, 11778 without stations, and the new plans of OK with the
// start plan's id and layout.

#include "profile/ui/KxProfInterDialog.h"

#include "KxEditProfTestSupport.h"
#include "api/KxAxisLink.h"
#include "api/KxLineAxis.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "api/KxProfilePool.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "profile/KxProfileNewPlans.h"
#include "testsupport/KxRecordingBeep.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofinterdialogtest
{
using kxeditproftest::KxEditProfileSet;

/// A plan of the run that the interpolation takes as neighbour, recording its layout.
class InterPlan : public KxEditProfileSet
{
public:
    using KxEditProfileSet::KxEditProfileSet;
    // Any set passed in gets 1, so a test decides which plans are on offer by their stations
    // alone.
    int IsContiguous(const KxProfileSet*) const override { return 1; }
    KxAxis* GetBestAxis() const override { return nullptr; }
    // A null array is tolerated, otherwise the caller must offer room for 23 doubles. The band and
    // object arguments stay untouched, and the null result means no profile parameters come back.
    KxProfParam* GetLayout(double* values, tagPROFBAND**, tag_OBJINFO*, tag_OBJINFO*, tag_OBJINFO*) const override
    {
        if (values)
            for (int i = 0; i < 23; ++i) values[i] = layout[static_cast<std::size_t>(i)];
        return nullptr;
    }
    void SetLayout(const double* values, tagPROFBAND**, const tag_OBJINFO*, const tag_OBJINFO*,
                   const tag_OBJINFO*) override
    {
        if (values) std::copy(values, values + 23, layout.begin());
    }
    // Keeps what CopyProfile returns and not the pointer passed in, so this plan takes no
    // ownership of the argument.
    int AddProfPtr(KxProfile* profile) override
    {
        profiles.push_back(KxProfile::CopyProfile(*profile, -1));
        return 1;
    }
    // Starts as all zeros, so a value set on the start plan and found again in a new plan must
    // have been carried over.
    std::array<double, 23> layout{};
};

/// The window that hosts the task: it notes the task's end message.
class InterTaskHost : public kxw::Wnd
{
public:
    // Nothing in the host sets this back. The fixture's Open clears it, so that a second task is
    // not taken as ended because of the first.
    bool ended = false;
    kxw::LRESULT OnTaskEnded()
    {
        ended = true;
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    KXW_DECLARE_MAP();
};

// The end message reaches the flag through this map alone; without the first entry ended would
// stay false whatever the task does.
KXW_MAP(InterTaskHost, kxw::Wnd)
    .on(kxm::TaskEnded, &InterTaskHost::OnTaskEnded)
    .on(kxm::TaskDraw, &InterTaskHost::OnTaskDraw);

/// The alignments of one project, so that the project's profiles know it.
class ProjectAxes : public KxAxes
{
public:
    // Not owned: the project is a local of the test that sets it.
    KxProject* project = nullptr;
    KxProject* GetCoorBase() const override { return project; }
};

/// The project's profiles: none of its own, only the tie to its alignments.
class ProjectProfiles : public KxProfiles
{
public:
    KxAxes* GetAxes() const override { return g_axes; }
    KxProject* GetCoorBase() const override { return g_axes ? g_axes->GetCoorBase() : nullptr; }
    // Static because the facade maker is a lambda without captures that creates the object itself,
    // so there is no other way to hand it the alignments. It points to a local of the test and has
    // to be cleared before that goes.
    static inline KxAxes* g_axes = nullptr;
};

/// A straight alignment running east: station s at offset d lies at (s, -d) in plan.
class EastLineAxis : public KxLineAxis
{
public:
    QString GetName() const override { return QStringLiteral("A1"); }
    // Every station used on this alignment has to lie from 0 to 5000; the crossing test gets as
    // far as 2100.
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0.0;
        *last = 5000.0;
        return 1;
    }
    int IsClosed(double) const override { return 0; }
    std::int64_t GetVtElementCount() const override { return 0; }
    // The sign of the offset turns round in y: station 1050 at offset 2 gives (1050, -2). Any
    // station is accepted, since the range is not checked here.
    int GetPosition(double station, double offset, double* x, double* y) const override
    {
        *x = station;
        *y = -offset;
        return 1;
    }
    int GetStation(double, double, double, double, double, double, double[2], double[2]) const override { return 0; }
    int GetElevation(double, double*) const override { return 0; }
    void Draw(kxw::DC&, const double[4], double, double, double) const override {}
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest&, KxReports&) const override { return 0; }
};

/// The alignment library's link as far as the plan positions go: every alignment reads as the straight one.
class EastAxisLink : public KxAxisLink
{
public:
    std::shared_ptr<KxAxis> CopyAxis(const KxAxis&) const override { return nullptr; }
    // The axis passed in is deliberately not read, because AlignedAxes hands out a pointer with no
    // real axis behind it. Each call makes a new line axis that belongs to the caller.
    std::unique_ptr<KxLineAxis> GetLineAxis(const KxAxis&) const override { return std::make_unique<EastLineAxis>(); }
    QString FormatStation(double station, int decimals) const override { return QString::number(station, 'f', decimals); }
    int AppendCopy(KxAxes&, const KxAxis&, int) const override { return 0; }
    int EditStations(KxCoorBase*, KxAxis&, std::vector<double>&, kxw::Wnd*) const override { return 0; }
};

/// Alignments that hold "A1": the profiles name it, the link reads it; the drawing side never looks inside.
class AlignedAxes : public KxAxes
{
public:
    // The result is an address and nothing more: it is not null and is the same for every name,
    // but using it as a KxAxis would be undefined behaviour. It works only together with
    // EastAxisLink, which ignores the axis.
    KxAxis* GetAxis(const QString&) const override { return reinterpret_cast<KxAxis*>(&m_handle); }

private:
    // Mutable because GetAxis is const and reinterpret_cast cannot take the const away; the
    // alignment makes the address fit for a pointer to a class.
    alignas(std::max_align_t) mutable unsigned char m_handle[sizeof(std::max_align_t)] = {};
};

/// Points of a horizon-0 line at (offset, elevation).
std::vector<KxPoint> Row(int count, double elevation)
{
    std::vector<KxPoint> points;
    // The offsets spread evenly from -4 to 4 and each point lies 0.1 higher than the one before:
    // Row(3, 100.0) gives (-4, 100.0), (0, 100.1) and (4, 100.2). The max keeps a single point
    // from dividing by zero; it lands at -4. A count of 0 gives an empty line.
    for (int k = 0; k < count; ++k) points.emplace_back(-4.0 + 8.0 * k / std::max(1, count - 1), elevation + 0.1 * k);
    return points;
}

// Plan puts plans into the document, Open starts the task on one of them, and the plans that OK
// creates are caught in made. The maker is global state, so it is swapped in SetUp and put back in
// TearDown.
class KxProfInterDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    void SetUp() override
    {
        KxEditProfFixture::SetUp();
        ASSERT_TRUE(host.Create(new QWidget));
        // The former maker is kept for TearDown. This one captures the fixture, so it must not
        // stay installed once the fixture is gone.
        previousMaker = KxProfilePool::SetMaker([this](KxProfilePool&, const KxProfileSetRequest& request) {
            auto* set = new InterPlan(QStringLiteral("neu %1").arg(request.value), request.value);
            // Only noted here: the plan is returned to the caller, and the pointers in made must
            // not be deleted. The request's value becomes the plan's station.
            made.push_back(set);
            return set;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, because it was given the document and the feedback, which the
        // base class's TearDown comes after.
        dialog.reset();
        KxProfilePool::SetMaker(previousMaker);
        KxEditProfFixture::TearDown();
    }
    // Draws a plan with one section at the station and returns a plain pointer for the test to
    // look at; the plan itself is handed over to the document.
    InterPlan* Plan(const QString& name, double station, const std::vector<KxPoint>& points)
    {
        auto set = std::make_unique<InterPlan>(name, station);
        set->profiles.push_back(kxeditproftest::Section(&axes, station, points));
        InterPlan* raw = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        // The sheet is found by its plan, so this lookup has to follow DrawProfile.
        raw->sheet = doc.GetSheet(doc.GetSheetIndex(raw));
        const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 40.0, 30.0};
        raw->sheet->Start(params, 0, 0, 0);
        return raw;
    }
    void Open(InterPlan* start)
    {
        host.ended = false;
        // Takes the plan's first profile as the start line, so the plan needs at least one. Start
        // runs before the assignment destroys an earlier dialog; tests that open twice reset the
        // old one first, or two tasks would overlap.
        dialog = KxProfInterDialog::Start(&host, start->sheet, start->profiles[0].get(), 0, -1, &doc, feedback);
        ASSERT_TRUE(dialog);
        // Several rounds, so that an event posted while another is handled also gets its turn
        // before the test looks at the result.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    kxw::ComboBox* Combo(unsigned id) const { return dialog->GetDlgItemAs<kxw::ComboBox>(int(id)); }
    // Returns a count and not a yes or no, so a second work sheet left behind by an earlier task
    // would show up too.
    int WorkSheets()
    {
        int count = 0;
        for (int i = 0; i < doc.GetSheetCount(); ++i)
            if (doc.GetSheet(i)->GetName() == QStringLiteral("Zwischenprofile")) ++count;
        return count;
    }
    // Entry 1 of the mode combo is the point range and entry 0 the single pair. The range is typed
    // after the switch of mode.
    void RangeMode(const QString& range)
    {
        Combo(KxProfInterDialog::kModeCombo)->UserSelect(1);
        dialog->SetDlgItemText(int(KxProfInterDialog::kRangeEdit), range);
    }
    // Counts list rows and not joined lines: in single mode an empty row for the next pair follows
    // the last line, so one line gives 2 rows. CompleteLines leaves out such unfilled rows.
    int Rows() const { return dialog->GetLineList()->GetItemCount(); }

    InterTaskHost host;
    KxProfilePool::Maker previousMaker;
    std::vector<InterPlan*> made;
    // Declared after the host, so even without TearDown it would be destroyed before the window it
    // was started on.
    std::unique_ptr<KxProfInterDialog> dialog;
};

TEST_F(KxProfInterDialogTest, TheWorkSheetComesWithTheTaskAndGoesWithOkAndCancel)
{
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 101.0));
    // Both passes use the same start plan, so the second one also shows that a cancelled task
    // leaves the plan fit for another.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "Cancel" : "OK");
        Open(start);
        EXPECT_EQ(WorkSheets(), 1);
        EXPECT_EQ(dialog->GetSheet(), dialog->GetWorkSheet());
        // There are two plans in the document but one entry: the start plan is not offered as its
        // own end.
        EXPECT_EQ(Combo(KxProfInterDialog::kEndCombo)->GetCount(), 1);
        EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kStartLabel)),
                  QStringLiteral("km 1+000 - Profilline ") + KxObjectTypes::GetHorizonCode(0, 1));
        EXPECT_GT(dialog->GetEndOffset(), 0.0);
        if (pass == 0) {
            dialog->OnCancel();
            EXPECT_TRUE(host.ended);
        } else {
            RangeMode(QStringLiteral("L1-R1"));
            dialog->OnAddLine();
            // Reads as station 1050, which lies between the two plans at 1000 and 1100 and is
            // therefore accepted.
            dialog->SetDlgItemText(int(KxProfInterDialog::kStationEdit), QStringLiteral("1+050"));
            dialog->OnOK();
            EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
            EXPECT_TRUE(host.ended);
            // The list is not cleared between the passes, so one plan in total also proves that
            // Cancel made none.
            EXPECT_EQ(made.size(), 1u);
        }
        // The work sheet is checked after the dialog's destruction, since OnOK and OnCancel by
        // themselves do not have to remove it.
        dialog.reset();
        EXPECT_EQ(WorkSheets(), 0);
    }
}

TEST_F(KxProfInterDialogTest, ARangeJoinsThePointsInOrderUpToTheShorterLineAndOnlyOnce)
{
    // The start offsets are -4, -2, 0, 2, 4 and the end offsets -4, -1.333, 1.333, 4. Points are
    // joined by their place in the line, so the fifth start point finds no partner.
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(5, 100.0));
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(4, 101.0));
    Open(start);
    RangeMode(QStringLiteral("L1-R1"));
    dialog->OnAddLine();
    EXPECT_EQ(Rows(), 4);
    dialog->OnAddLine();
    EXPECT_EQ(Rows(), 4);
    KxListCtrl* list = dialog->GetLineList();
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("-4.000"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("101.000"));
    // The fourth row joins the fourth points: offset 2 on the start line with offset 4 on the end
    // line. Joining by equal offset would give other values here.
    EXPECT_EQ(list->GetItemText(3, 0), QStringLiteral("2.000"));
    EXPECT_EQ(list->GetItemText(3, 2), QStringLiteral("4.000"));

    RangeMode(QStringLiteral("R9"));
    dialog->OnAddLine();
    // A total of one question also shows that the repeated range above was passed over without a
    // message.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfInterDialog::kNoPairText);
    EXPECT_EQ(Rows(), 4);
}

TEST_F(KxProfInterDialogTest, APairJoinedAlreadyBeepsInSingleMode)
{
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 101.0));
    Open(start);
    kxw::RecordingBeep beep;
    Combo(KxProfInterDialog::kModeCombo)->UserSelect(0);
    // Both passes type the same pair, the second start point (0, 100.1) and the third end point
    // (4, 101.2). The first joins them and the second has to be turned down.
    for (int pass = 0; pass < 2; ++pass) {
        dialog->SetDlgItemText(int(KxProfInterDialog::kDist1Edit), QStringLiteral("0.000"));
        dialog->SetDlgItemText(int(KxProfInterDialog::kHeight1Edit), QStringLiteral("100.100"));
        dialog->SetDlgItemText(int(KxProfInterDialog::kDist2Edit), QStringLiteral("4.000"));
        dialog->SetDlgItemText(int(KxProfInterDialog::kHeight2Edit), QStringLiteral("101.200"));
        dialog->OnAddLine();
    }
    // Exactly one beep: the first pass must be silent.
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    // The row that was turned down keeps its four values and still counts as complete, so there
    // are two lines although the pair was joined once.
    EXPECT_EQ(dialog->CompleteLines().size(), 2u);
    std::vector<int> rows;
    const std::vector<KxProfInterpolation::Line> lines = dialog->CompleteLines(&rows);
    // The key is built from the point indices, counted from 0: start point 1 times the factor plus
    // end point 2.
    EXPECT_EQ(lines[0].key, 1 * KxProfInterpolation::kKeyFactor + 2);
}

TEST_F(KxProfInterDialogTest, AnotherEndPlanIsTakenOnlyAfterTheQuestion)
{
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 101.0));
    Plan(QStringLiteral("km 1+200"), 1200.0, Row(3, 102.0));
    Open(start);
    RangeMode(QStringLiteral("L1-R1"));
    dialog->OnAddLine();
    ASSERT_EQ(Rows(), 3);
    KxProfile* first = dialog->GetEndProfile();
    // The answer has to be laid ready before the selection, because the question comes up inside
    // UserSelect. Answer 2 declines, and then the rows, the end profile and the combo entry must
    // all be as before.
    feedback.AnswerNext(2);
    Combo(KxProfInterDialog::kEndCombo)->UserSelect(1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfInterDialog::kChangeEndText);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(dialog->GetEndProfile(), first);
    EXPECT_EQ(Combo(KxProfInterDialog::kEndCombo)->GetCurSel(), 0);

    // Answer 1 accepts. The rows go, since they joined points of the end plan that is being left.
    feedback.AnswerNext(1);
    Combo(KxProfInterDialog::kEndCombo)->UserSelect(1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_NE(dialog->GetEndProfile(), first);
}

TEST_F(KxProfInterDialogTest, AStartPlanAtTheHighestStationClosesWith11774)
{
    // The other plan lies below the start station. It shows that an end plan has to lie further
    // along, not merely at another station.
    Plan(QStringLiteral("km 0+900"), 900.0, Row(3, 100.0));
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    Open(start);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfInterDialog::kNoEndText);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Zur Station %1 gibt es keine")
                                                      .arg(KxProfileNewPlans::FormatStation(1000.0, 3))))
        << feedback.Messages()[0].toStdString();
    // No button was pressed: the task has ended by itself during Open.
    EXPECT_TRUE(host.ended);
}

TEST_F(KxProfInterDialogTest, OkRefusesNoStationsAndMakesPlansWithTheStartIdAndLayout)
{
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    start->id = 77;
    // Values other than the initial zeros, so that finding them in the new plans proves the
    // copying.
    start->layout[0] = 250.0;
    start->layout[1] = 50.0;
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 110.0));
    Open(start);
    RangeMode(QStringLiteral("L1-R1"));
    dialog->OnAddLine();
    // Both entries are valid numbers but name the start and the end station, where plans already
    // stand. Neither counts, so nothing is left to make.
    dialog->SetDlgItemText(int(KxProfInterDialog::kStationEdit), QStringLiteral("1+000.000;1+100"));
    dialog->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfInterDialog::kNoStationText);
    EXPECT_TRUE(made.empty());

    dialog->SetDlgItemText(int(KxProfInterDialog::kStationEdit), QStringLiteral("1+025;1+000.000;1+050.000"));
    // The start station is dropped from the list without a question as long as others remain, here
    // 1025 and 1050.
    EXPECT_EQ(dialog->GetStations(), (std::vector<double>{1025.0, 1050.0}));
    dialog->OnOK();
    ASSERT_EQ(made.size(), 2u);
    for (InterPlan* plan : made) {
        EXPECT_EQ(plan->id, 77);
        EXPECT_EQ(plan->layout[0], 250.0);
        EXPECT_EQ(plan->layout[1], 50.0);
        ASSERT_EQ(plan->profiles.size(), 1u);
        // One point for each of the three joined rows.
        EXPECT_EQ(plan->profiles[0]->GetPointCount(), 3);
    }
    // 1+025: a quarter of the way up; the reference height below the lowest point.
    EXPECT_NEAR(made[0]->profiles[0]->GetPoint(0).elevation, 102.5, 1e-9);
    EXPECT_LT(made[0]->layout[5], 102.5);
    EXPECT_EQ(WorkSheets(), 1) << "the work sheet goes with the task";
    dialog.reset();
    EXPECT_EQ(WorkSheets(), 0);
}

TEST_F(KxProfInterDialogTest, AStationWhosePlanLacksTheLineGetsItThereAndTheOthersGetNewPlans)
{
    ProjectAxes projectAxes;
    KxCoorBase project;
    projectAxes.project = &project;
    // Set before the task runs, since ProjectProfiles looks here each time it is asked for its
    // alignments or project.
    ProjectProfiles::g_axes = &projectAxes;
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Profiles,
                              [](KxProject&) -> std::unique_ptr<KxCoorFacade> { return std::make_unique<ProjectProfiles>(); });
    project.MakeFacade(KxCoorFacadeKind::Profiles);
    // Plan builds its section on the fixture's own alignments, which do not lead to this project.
    // The section is therefore replaced by one on projectAxes; otherwise the plan at 1+050 could
    // not be found through the project.
    const auto plan = [&](const QString& name, double station, const std::vector<KxPoint>& points, int position) {
        InterPlan* set = Plan(name, station, {});
        set->profiles.clear();
        set->profiles.push_back(kxeditproftest::Section(&projectAxes, station, points, position));
        return set;
    };
    InterPlan* start = plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0), 0);
    plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 110.0), 0);
    // Has its own line of two points at another position, so the interpolated line is missing here
    // and has to be added beside it.
    InterPlan* middle = plan(QStringLiteral("km 1+050"), 1050.0, {{-1.0, 90.0}, {1.0, 90.0}}, 2);
    start->id = 9;
    Open(start);
    RangeMode(QStringLiteral("L1-R1"));
    dialog->OnAddLine();
    dialog->SetDlgItemText(int(KxProfInterDialog::kStationEdit), QStringLiteral("1+025;1+050"));
    dialog->OnOK();
    // The facade maker and g_axes are global and are reset before the checks, so a failing ASSERT
    // cannot leave them set for the next test.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Profiles, nullptr);
    ProjectProfiles::g_axes = nullptr;
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(made.size(), 1u) << "1+050 has a plan of the project";
    EXPECT_DOUBLE_EQ(made[0]->GetStation(), 1025.0);
    EXPECT_EQ(made[0]->id, 9);
    // Still one profile: the line was merged into the existing one, not added as a second. It then
    // holds 2 own points and 3 new ones.
    ASSERT_EQ(middle->profiles.size(), 1u);
    KxProfile& joined = *middle->profiles[0];
    EXPECT_EQ(joined.GetPointCount(), 5);
    EXPECT_EQ(joined.GetPointCount(0, 0, -1), 3) << "the line went into the plan that lacked it";
    EXPECT_EQ(joined.GetPointCount(0, -2, 1), 2) << "its own line stays";
}

TEST_F(KxProfInterDialogTest, RowsCrossingInPlanAreCountedSelectedAndStopOkWhileRowsTouchingAtAnEndDoNot)
{
    struct Case
    {
        const char* name;
        double lastDist1, lastDist2;
        bool crosses;
    };
    // Rows -4 -> -4 and 0 -> 4 run beside each other; the last row crosses the second in the middle (1+050, -2) or
    // meets it at its end only.
    const Case cases[] = {{"crossing in the middle", 4.0, 0.0, true}, {"touching at the end", 4.0, 4.0, false}};
    EastAxisLink link;
    // The link is global; the former one is kept and put back after the loop, because this one is
    // a local.
    KxAxisLink* previous = KxAxisLink::Set(&link);
    AlignedAxes aligned;
    double base = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on its own pair of plans, further down the alignment.
        base += 1000.0;
        // Plans and questions of the first case would spoil the second: made is emptied, while the
        // questions pile up in the feedback and are compared with the count taken here.
        made.clear();
        const qsizetype asked = feedback.Questions().size();
        const auto plan = [&](const QString& name, double station, double elevation) {
            InterPlan* set = Plan(name, station, {});
            set->profiles.clear();
            set->profiles.push_back(kxeditproftest::Section(&aligned, station, Row(3, elevation)));
            return set;
        };
        InterPlan* start = plan(QStringLiteral("start %1").arg(base), base, 100.0);
        plan(QStringLiteral("end %1").arg(base), base + 100.0, 101.0);
        Open(start);
        Combo(KxProfInterDialog::kModeCombo)->UserSelect(0);
        // At base 1000 the second row runs from (1000, 0) to (1100, -4). A last row from offset 4
        // to 0 passes through (1050, -2) as well, while one from 4 to 4 shares just the end (1100,
        // -4).
        const double rows[][2] = {{-4.0, -4.0}, {0.0, 4.0}, {c.lastDist1, c.lastDist2}};
        for (const auto& row : rows) {
            dialog->SetDlgItemText(int(KxProfInterDialog::kDist1Edit), QString::number(row[0], 'f', 3));
            dialog->SetDlgItemText(int(KxProfInterDialog::kHeight1Edit),
                                   QString::number(100.0 + 0.1 * (row[0] + 4.0) / 4.0, 'f', 3));
            dialog->SetDlgItemText(int(KxProfInterDialog::kDist2Edit), QString::number(row[1], 'f', 3));
            dialog->SetDlgItemText(int(KxProfInterDialog::kHeight2Edit),
                                   QString::number(101.0 + 0.1 * (row[1] + 4.0) / 4.0, 'f', 3));
            dialog->OnAddLine();
        }
        ASSERT_EQ(dialog->CompleteLines().size(), 3u);
        // Selects the last row, so that the selection found after OK on row 1 must come from the
        // crossing check.
        dialog->GetLineList()->SetCurSel(2);
        dialog->SetDlgItemText(int(KxProfInterDialog::kStationEdit), KxProfileNewPlans::FormatStation(base + 50.0, 3));
        dialog->OnOK();
        if (c.crosses) {
            ASSERT_EQ(feedback.Questions().size(), asked + 1);
            EXPECT_EQ(feedback.Questions().back().question.textId, KxProfInterDialog::kCrossingText);
            EXPECT_TRUE(feedback.Messages().back().startsWith(
                QStringLiteral("Die Interpolationslinien schneiden sich im Grundriss. Es wurden 1 Schnittpunkte")))
                << feedback.Messages().back().toStdString();
            EXPECT_EQ(dialog->GetLineList()->GetCurSel(), 1) << "the first row of the crossing";
            // The edits must follow the selection: they show the pair of the second row and not
            // the last one typed.
            EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kDist1Edit)), QStringLiteral("0.000"));
            EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kDist2Edit)), QStringLiteral("4.000"));
            EXPECT_TRUE(made.empty()) << "OK stops";
            EXPECT_FALSE(host.ended);
        } else {
            EXPECT_EQ(feedback.Questions().size(), asked) << feedback.Messages().join(u'\n').toStdString();
            // Sharing an end point is no crossing, so the one station asked for gets its plan.
            EXPECT_EQ(made.size(), 1u);
        }
        dialog.reset();
    }
    KxAxisLink::Set(previous);
}

TEST_F(KxProfInterDialogTest, AClickOnTheIncompleteLastRowDeletesItAndAddsTheLineOfTheEdits)
{
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 101.0));
    Open(start);
    Combo(KxProfInterDialog::kModeCombo)->UserSelect(0);
    // Fills the edits in the order of the row's columns; an empty text clears the edit and leaves
    // the row incomplete.
    const auto type = [this](const char* d1, const char* h1, const char* d2, const char* h2) {
        dialog->SetDlgItemText(int(KxProfInterDialog::kDist1Edit), QString::fromLatin1(d1));
        dialog->SetDlgItemText(int(KxProfInterDialog::kHeight1Edit), QString::fromLatin1(h1));
        dialog->SetDlgItemText(int(KxProfInterDialog::kDist2Edit), QString::fromLatin1(d2));
        dialog->SetDlgItemText(int(KxProfInterDialog::kHeight2Edit), QString::fromLatin1(h2));
    };
    type("0.000", "100.100", "4.000", "101.200");
    dialog->OnAddLine();
    KxListCtrl* list = dialog->GetLineList();
    ASSERT_EQ(Rows(), 2);
    // The new last row is begun and left: the first row is clicked, then the last one.
    type("-4.000", "", "", "");
    // The edits write through to the selected last row at once, without OnAddLine.
    ASSERT_EQ(list->GetItemText(1, 0), QStringLiteral("-4.000"));
    list->SetCurSel(0);
    // Called by hand after SetCurSel, standing in for the notice that a click in the list would
    // give.
    dialog->OnLineSelChanged();
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kDist1Edit)), QStringLiteral("0.000"));
    list->SetCurSel(1);
    dialog->OnLineSelChanged();
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("0.000"));
    EXPECT_EQ(list->GetItemText(1, 0), QString()) << "the begun row is gone, an empty one is there";
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kDist1Edit)), QString());
    EXPECT_EQ(dialog->CompleteLines().size(), 1u);
    // A complete row and the first row are only loaded.
    list->SetCurSel(0);
    dialog->OnLineSelChanged();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kHeight2Edit)), QStringLiteral("101.200"));
}

TEST_F(KxProfInterDialogTest, LettersInAPointEditAreRefusedInGermanByTheAddingAndByOk)
{
    InterPlan* start = Plan(QStringLiteral("km 1+000"), 1000.0, Row(3, 100.0));
    Plan(QStringLiteral("km 1+100"), 1100.0, Row(3, 101.0));
    Open(start);
    Combo(KxProfInterDialog::kModeCombo)->UserSelect(0);
    dialog->SetDlgItemText(int(KxProfInterDialog::kDist1Edit), QStringLiteral("0.000"));
    dialog->SetDlgItemText(int(KxProfInterDialog::kHeight1Edit), QStringLiteral("abc"));
    dialog->SetDlgItemText(int(KxProfInterDialog::kDist2Edit), QStringLiteral("4.000"));
    dialog->SetDlgItemText(int(KxProfInterDialog::kHeight2Edit), QStringLiteral("101.200"));
    const QString refused = QStringLiteral("Bitte geben Sie eine Zahl ein (mit Punkt als Dezimalzeichen).");
    dialog->OnAddLine();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().back(), refused);
    // In single mode an accepted line would have brought an empty row after it and made this 2.
    EXPECT_EQ(Rows(), 1) << "no new row after the refused one";
    // The focus goes to the edit at fault and its text stays, so the entry can be corrected in
    // place.
    const kxw::Ctrl* focus = dialog->GetFocusCtrl();
    EXPECT_TRUE(focus && focus->GetDlgCtrlID() == int(KxProfInterDialog::kHeight1Edit));
    EXPECT_EQ(dialog->GetDlgItemText(int(KxProfInterDialog::kHeight1Edit)), QStringLiteral("abc"));
    // OK with that row (complete, but no number) makes no plan either.
    dialog->SetDlgItemText(int(KxProfInterDialog::kStationEdit), QStringLiteral("1+050"));
    dialog->OnOK();
    // One question from the adding and one from OK. A row with four filled cells counts as
    // complete whatever they hold, so OK has to check the numbers again.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().back(), refused);
    EXPECT_FALSE(host.ended);
    EXPECT_TRUE(made.empty());
}

} // namespace
