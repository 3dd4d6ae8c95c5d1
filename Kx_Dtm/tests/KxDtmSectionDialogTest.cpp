// The section task "Schnitte..." and its sub-dialogs over open projects whose models are the planes
// z = 100 + 0.01 x (the task's own) and z = 101 - 0.01 x (points every 10 m over 0..100). Expected areas: scipy's
// integral of |h1 - h2| on both sides of the crossing at x = 50 (data/sections/section_areas.py); the hatched
// outlines' areas by numpy's shoelace sum and their label points against shapely (data/profile_plans/polygon_label.py).

#include "tasks/ui/KxDtmSectionDialog.h"
#include "KxDtmLineTaskFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "elements/KxAreaElement.h"
#include "facade/KxDtmFacade.h"
#include "facade/ui/KxDtmTaskDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>

namespace kxdtmsectiondialogtest
{
/// The drawing: records the plans and their bands; the layout file has `bands` bands.
class SectionDrawing : public KxProfilePlanDrawing
{
public:
    // The drawing in place before is remembered here and put back by the destructor, so these
    // objects have to be destroyed in the reverse order of their creation.
    SectionDrawing() : m_previous(KxProfilePlanDrawing::Get())
    {
        KxProfilePlanDrawing::Set(this);
        const double transformation[8] = {0.0, 95.0, 1.0, 0.0, 0.0, 10.0, 120.0, 80.0};
        // A section point at station 50 and height 100.5 lands at 50 cm along and (100.5 - 95) *
        // 10 = 55 cm up, well inside the sheet of 120 by 80.
        sheet.Start(transformation, 0, 1, 0);
    }
    ~SectionDrawing() override { KxProfilePlanDrawing::Set(m_previous); }

    int HasDrawing(int) override { return 1; }
    KxProfileSet* InitPlan(const KxProfilePlanRequest&) override { return nullptr; }
    void DeletePlan(KxProfileSet*) override {}
    double GetRefHeight(KxProfileSet*, double*, double*) override { return 0.0; }
    unsigned GetPlanType(const KxProfileSet*) override { return 2; }
    void GetLayoutMinMaxSt(const KxProfileSet*, double*, double*) override {}
    // The answer ignores the file name: a test sets `bands` to play a control file with too few or
    // enough bands.
    int GetLayoutBands(const QString&) override { return bands; }
    int HasWaterLine(const QString&) override { return 0; }
    void GetAxisOptions(const QString&, int*) override {}
    long NewSeriesId() override { return 1; }
    void ClearSheetSelection() override {}
    void ReloadLayouts() override {}
    KxProfileSet* DrawPlan(const KxProfilePlanRequest& request, KxFeedback&) override
    {
        QStringList names;
        // The list ends at the first null pointer or after 20 entries, so a full array needs no
        // terminator; a null array gives no names.
        for (int i = 0; request.bands && i < 20 && request.bands[i]; ++i)
            names << request.bands[i]->strName;
        // Copies are kept because the request belongs to the caller. Without values the scale is
        // recorded as 0.
        plans.push_back({request.axisName, names, request.values ? request.values[0] : 0.0});
        return &m_plan;
    }
    // DrawPlan hands out the address of the one m_plan, so any other pointer, null included, gets
    // no sheet.
    KxDrawSheet* GetProfileSheet(const KxProfileSet* plan) override { return plan == &m_plan ? &sheet : nullptr; }
    // The index of the plan drawn last, or -1 as long as nothing has been drawn.
    int SelectSheetOf(const KxProfileSet*) override { return static_cast<int>(plans.size()) - 1; }
    void DetachPlan(KxProfileSet*) override { ++detached; }
    void ShowSheet(int index) override { shown = index; }

    // What one DrawPlan call asked for, in the order of the calls; `lengthScale` is the first of
    // the request's values.
    struct Plan
    {
        QString axis;
        QStringList bands;
        double lengthScale;
    };
    int bands = 0;
    std::vector<Plan> plans;
    int detached = 0;
    int shown = -1;

    /// The sheet of every plan: 1 cm per metre along, 10 cm per metre in height above 95 m.
    KxDrawData data{KxCoreServices::Get()};
    // Takes the address of `data`, which therefore has to stay declared before it: members are
    // built in that order and destroyed in the reverse one.
    KxDrawSheet sheet{120.0, 80.0, &data, 2, QStringLiteral("Schnitt")};

private:
    KxProfilePlanDrawing* m_previous = nullptr;
    KxDtmProfileSet m_plan{nullptr, 0, KxDtmProfileSet::kTypeLongitudinal};
};

// Each test starts with two open projects, whose models cross at x = 50, and with its own
// recording drawing. Further models are added with Plane() before Start(), after which the test
// drives the dialog through its fields and handlers and reads the results from `feedback`, `host`
// and `drawing`.
class KxDtmSectionDialogTest : public KxDtmLineTaskFixture
{
protected:
    void SetUp() override
    {
        KxDtmLineTaskFixture::SetUp();
        // The order counts: Start() pairs `own` with projects.front(), so the task's own model
        // must be the first one made.
        own = Plane(100.0, 0.01);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(Plane(101.0, -0.01), nullptr);
    }
    /// A further open project whose model is the plane z = z0 + ax x.
    KxDtmFacade* Plane(double z0, double ax, int side = 10)
    {
        KxTestProject& project = projects.emplace_back();
        project.SetAlias(QStringLiteral("Projekt %1").arg(projects.size()));
        std::vector<std::int64_t> all;
        // `side` is the number of grid cells along each edge of the 100 m square: 10 gives 121
        // points every 10 m, 1 just the four corners, which is enough for a plane.
        const double step = 100.0 / side;
        for (int j = 0; j <= side; ++j)
            for (int i = 0; i <= side; ++i) {
                // A running number, padded on the left to 16 characters, keeps the names distinct:
                // with side = 10 the first point of the second row (j = 1, i = 0) is number 12.
                const std::u16string name = QString::number(j * (side + 1) + i + 1).rightJustified(16, u' ').toStdU16String();
                // The height depends on the east coordinate alone, so a section parallel to the
                // east axis has the same profile at whatever north coordinate it runs.
                all.push_back(project->GetPointArray()->AddPoint(name.c_str(), 7, step * i, step * j, z0 + ax * step * i,
                                                                 nullptr, nullptr, -1, nullptr, 1));
            }
        auto* dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        // A separate recorder keeps messages of the triangulation out of `feedback`, whose list
        // the tests compare as a whole.
        KxRecordingFeedback silent;
        // Null stands for a missing facade as well as for a failed triangulation; callers check it
        // before they go on.
        return dtm && dtm->Triangulate(all.data(), std::int64_t(all.size()), 0, silent) == 1 ? dtm : nullptr;
    }
    // Builds the list anew on each call, in the order of creation, with the task's own project
    // first.
    std::vector<KxProject*> Open()
    {
        std::vector<KxProject*> list;
        for (KxTestProject& project : projects)
            list.push_back(project.get());
        return list;
    }
    KxDtmSectionDialog* Start()
    {
        // Reset before the new task exists, so that a later true can only come from this dialog.
        host.ended = false;
        // The dialog gets a function instead of a list, so the open projects are looked up when it
        // asks for them. The raw pointer is good only until the ended task is deleted by the host
        // during Settle().
        auto* dialog = new KxDtmSectionDialog(&host, projects.front().base(), *own, [this] { return Open(); });
        dialog->SetFeedback(&feedback);
        host.task = dialog;
        return dialog;
    }
    /// The task shown as the active window, as it is when the user clicks into its fields.
    KxDtmSectionDialog* StartActive()
    {
        KxDtmSectionDialog* dialog = Start();
        dialog->ShowWindow(kxm::SW_SHOW);
        dialog->GetWidget()->activateWindow();
        // Showing and activating take effect through events; without this round the focus set next
        // could go to a window that is not active yet.
        Settle();
        return dialog;
    }
    // Fills in the start point A and the end point E as typed text. The first field already
    // creates the row in the list, so no further call is needed before OnOK().
    static void Line(KxDtmSectionDialog* dialog, const char* ax, const char* ay, const char* ex, const char* ey)
    {
        dialog->SetDlgItemText(KxDtmSectionDialog::kAEast, QString::fromLatin1(ax));
        dialog->SetDlgItemText(KxDtmSectionDialog::kANorth, QString::fromLatin1(ay));
        dialog->SetDlgItemText(KxDtmSectionDialog::kEEast, QString::fromLatin1(ex));
        dialog->SetDlgItemText(KxDtmSectionDialog::kENorth, QString::fromLatin1(ey));
    }
    // Counts the axes stored in project k, to show whether the task left any of its own behind.
    std::int64_t Axes(int k)
    {
        return dynamic_cast<KxAxesFacade*>(projects[k]->MakeFacade(KxCoorFacadeKind::Axes))->GetCount();
    }
    std::int64_t Profiles(int k)
    {
        return dynamic_cast<KxProfilesFacade*>(projects[k]->MakeFacade(KxCoorFacadeKind::Profiles))->GetCount();
    }

    // A deque, because adding at its end leaves the existing elements where they are: `own` and
    // the project pointers held by a running dialog must survive further calls of Plane().
    std::deque<KxTestProject> projects;
    KxDtmFacade* own = nullptr;
    KxRecordingFeedback feedback;
    // Declared last and so destroyed first, which puts the previous drawing back while the rest of
    // the fixture still exists.
    SectionDrawing drawing;
};
} // namespace kxdtmsectiondialogtest

using namespace kxdtmsectiondialogtest;

// Here the test owns the dialog through the unique_ptr; it is not handed to host.task, which would
// make two owners.
TEST_F(KxDtmSectionDialogTest, TheCommandOpensTheTerrainModelsSectionTask)
{
    KxTaskCall call;
    call.function = QStringLiteral("RunSectionDialog");
    call.project = projects.front().base();
    call.view = &host;
    std::unique_ptr<KxTaskDialog> dialog(KxDtmTaskDialogs::Run(call, *own));
    EXPECT_TRUE(call.available);
    EXPECT_NE(dynamic_cast<KxDtmSectionDialog*>(dialog.get()), nullptr);
}

TEST_F(KxDtmSectionDialogTest, TypingStartsTheListAndNextAppendsTheFollowingName)
{
    KxDtmSectionDialog* dialog = Start();
    EXPECT_EQ(dialog->RowCount(), 0);
    // A single coordinate is enough to create the row. The list rounds to three decimals, 1.23456
    // to 1.235.
    dialog->SetDlgItemText(KxDtmSectionDialog::kAEast, QStringLiteral("1.23456"));
    ASSERT_EQ(dialog->RowCount(), 1);
    EXPECT_EQ(dialog->RowText(0, 0), QStringLiteral("Achse 01")) << "AxisName Achse 00 counted on";
    EXPECT_EQ(dialog->RowText(0, 1), QStringLiteral("1.235"));
    // The next entry gets a row and a name at once, while the fields are emptied for its
    // coordinates.
    dialog->OnNextEntry();
    ASSERT_EQ(dialog->RowCount(), 2);
    EXPECT_EQ(dialog->RowText(1, 0), QStringLiteral("Achse 02"));
    EXPECT_TRUE(dialog->GetDlgItemText(KxDtmSectionDialog::kAEast).isEmpty());
}

// The last argument of CatchCoords tells a cursor move (0) from a click (1), and the focused field
// decides whether the point goes to A or E.
TEST_F(KxDtmSectionDialogTest, ClicksFillAThenEAndTheRubberLineFollowsTheCursorOnlyForE)
{
    KxDtmSectionDialog* dialog = StartActive();
    kxw::test::UiProbe probe(dialog);
    probe.focus(KxDtmSectionDialog::kAEast);
    EXPECT_EQ(dialog->CatchCoords(12.3456, 35.0, 0.001, 0), 0) << "no rubber line before A";
    EXPECT_EQ(dialog->CatchCoords(12.3456, 35.0, 0.001, 1), 1);
    // The field keeps the clicked value with all its decimals; only the list row below shows it
    // rounded, as 12.346.
    EXPECT_EQ(dialog->GetDlgItemText(KxDtmSectionDialog::kAEast), QStringLiteral("12.3456"));
    probe.focus(KxDtmSectionDialog::kEEast);
    EXPECT_EQ(dialog->CatchCoords(50.0, 36.0, 0.001, 0), 1);
    EXPECT_EQ(dialog->HasRubberLine(), 1);
    // The click that sets E completes the line, so the rubber line has to go with it.
    EXPECT_EQ(dialog->CatchCoords(80.0, 35.0, 0.001, 1), 1);
    EXPECT_EQ(dialog->HasRubberLine(), 0);
    ASSERT_EQ(dialog->RowCount(), 1);
    EXPECT_EQ(dialog->RowText(0, 1), QStringLiteral("12.346"));
    EXPECT_EQ(dialog->RowText(0, 3), QStringLiteral("80.000"));
}

TEST_F(KxDtmSectionDialogTest, TheRubberLineOutlivesRedrawsAndGoesWhenTheDialogMovesSizesOrLosesTheActivation)
{
    KxDtmSectionDialog* dialog = StartActive();
    kxw::test::UiProbe probe(dialog);
    probe.focus(KxDtmSectionDialog::kAEast);
    ASSERT_EQ(dialog->CatchCoords(10.0, 40.0, 0.001, 1), 1);
    probe.focus(KxDtmSectionDialog::kEEast);
    // One pixel a metre, the view's top left corner at (0, 100): A at (10, 60), the cursor at (90, 60) on the screen.
    const auto follow = [&] { return dialog->CatchCoords(90.0, 40.0, 0.001, 0); };
    // Paints the dialog's part of the view into a fresh white picture and counts the teal pixels
    // on row 100 - 40 = 60 between A and the cursor. The line is dotted, so fewer than all 81
    // pixels are expected.
    const auto painted = [&] {
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        kxw::DC dc(&painter);
        dialog->Draw(&dc, 1.0, 0.0, 1.0, 100.0, 0x000000FFu, 1.0);
        // The painter has to finish before the pixels are read from the picture it draws on.
        painter.end();
        int teal = 0;
        for (int x = 10; x <= 90; ++x)
            teal += picture.pixel(x, 60) == qRgb(0, 128, 128) ? 1 : 0;
        return teal;
    };
    ASSERT_EQ(follow(), 1);
    const int line = painted();
    EXPECT_GT(line, 20) << "the dotted line from A to the cursor";
    // Each call starts with an empty picture, so equal counts show that drawing neither uses up
    // the line nor toggles it.
    EXPECT_EQ(painted(), line) << "the next redraw of the view paints it again";

    QWidget* window = dialog->GetWidget();
    window->move(window->pos() + QPoint(30, 20));
    Settle();
    EXPECT_EQ(dialog->HasRubberLine(), 0) << "moved";
    EXPECT_EQ(painted(), 0);

    ASSERT_EQ(follow(), 1);
    const auto geometry = [&](int id) { return dialog->GetDlgItem(id)->GetWidget()->geometry(); };
    // Both rectangles are taken before the resize, as the checks below compare the growth with
    // them.
    const QRect list = geometry(KxDtmSectionDialog::kList), group = geometry(KxDtmSectionDialog::kListGroup);
    const QSize wider = window->size() + QSize(40, 30);
    window->resize(wider);
    Settle();
    EXPECT_EQ(window->size(), wider) << "the window can be sized";
    EXPECT_EQ(geometry(KxDtmSectionDialog::kList).size(), list.size() + QSize(40, 30)) << "the list grows with it";
    // Only the right and bottom edges move, by 40 and 30; the top left corner stays.
    EXPECT_EQ(geometry(KxDtmSectionDialog::kListGroup), group.adjusted(0, 0, 40, 30)) << "and its group box around it";
    EXPECT_EQ(dialog->HasRubberLine(), 0) << "sized";

    ASSERT_EQ(follow(), 1);
    host.GetWidget()->show();
    host.GetWidget()->activateWindow();
    Settle();
    EXPECT_EQ(dialog->HasRubberLine(), 1) << "the main window took the activation (a click into the view)";

    // The dialog must be active again first, otherwise the other window would not take the
    // activation from it.
    window->activateWindow();
    Settle();
    ASSERT_EQ(follow(), 1);
    QWidget other;
    other.show();
    other.activateWindow();
    Settle();
    EXPECT_EQ(dialog->HasRubberLine(), 0) << "another window took the activation";
    EXPECT_EQ(painted(), 0);
}

// The first OK meets an empty list, the second a row with one of its four coordinates. Each gives
// its own message, and neither ends the task or draws a plan.
TEST_F(KxDtmSectionDialogTest, EmptyAndIncompleteLinesAreRefusedInGerman)
{
    KxDtmSectionDialog* dialog = Start();
    dialog->OnOK();
    dialog->SetDlgItemText(KxDtmSectionDialog::kAEast, QStringLiteral("1"));
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), (QStringList{QStringLiteral("Bitte geben Sie eine Schnittachse an."),
                                                QStringLiteral("Bitte geben Sie die fehlenden Koordinaten der "
                                                               "Schnittachse an.")}));
    EXPECT_FALSE(host.ended);
    EXPECT_TRUE(drawing.plans.empty());
}

// The line at north 35 runs between the grid rows 30 and 40 and ends 1 m inside the models. At x =
// 1 the heights are 100.01 and 100.99, so each side of the crossing is a triangle of 0.5 * 49 *
// 0.98 = 24.01 m².
TEST_F(KxDtmSectionDialogTest, ASectionThroughTwoModelsIsDrawnWithFillAndCutAndLeavesTheProjectsAsTheyWere)
{
    KxDtmSectionDialog* dialog = Start();
    // The task's own model is not in this list, so one entry means two models, the number for
    // which the area box is enabled.
    ASSERT_EQ(dialog->SectionModels().size(), 1u);
    EXPECT_TRUE(dialog->GetDlgItem(KxDtmSectionDialog::kDimension)->IsWindowEnabled());
    Line(dialog, "1", "35", "99", "35");
    dialog->CheckDlgButton(KxDtmSectionDialog::kDimension, 1);
    dialog->OnOK();
    // The host deletes the ended task on the next round of events.
    const std::vector<std::pair<int, double>> areas = dialog->LastAreas();
    Settle();
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(drawing.plans.size(), 1u);
    EXPECT_EQ(drawing.plans[0].bands, (QStringList{QStringLiteral("Projekt 1"), QStringLiteral("Projekt 2")}));
    EXPECT_EQ(drawing.plans[0].lengthScale, 100.0);
    EXPECT_EQ(drawing.detached, 1) << "the plan keeps its drawing when the profiles go";
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].first, -1) << "ABTRAG first";
    EXPECT_EQ(areas[1].first, 1);
    for (const auto& area : areas)
        EXPECT_NEAR(area.second, 24.01, 1e-6);
    // The axis and the profiles needed for the section may exist only while it is drawn; both
    // projects must end without them.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Axes(k), 0) << k;
        EXPECT_EQ(Profiles(k), 0) << k;
    }
}

TEST_F(KxDtmSectionDialogTest, TheFillAndCutAreasAreHatchedIntoThePlanWithTheirShoelaceAreaInside)
{
    KxDtmSectionDialog* dialog = Start();
    Line(dialog, "1", "35", "99", "35");
    dialog->CheckDlgButton(KxDtmSectionDialog::kDimension, 1);
    dialog->OnOK();
    Settle();
    struct Hatch
    {
        // One hatched area with the text that belongs to it; `outline` and `labelAt` are in
        // station and height, not in sheet centimetres.
        QString layer;
        std::vector<KxPoint> outline;
        KxAreaRecord record;
        QString label;
        KxPoint labelAt;
    };
    std::vector<Hatch> hatches;
    KxDrawSheet& sheet = drawing.sheet;
    // Relies on the order of the elements: a text is taken as the label of the area before it if
    // both lie on the same layer.
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
        if (e->nType == kDrawArea) {
            Hatch hatch{layer, {}, KxAreaElement::Read(e), QString(), KxPoint()};
            // Each vertex takes four slots, the first two being its position. PlanToUtm turns it
            // back into metres; in sheet units the 24.01 m² would come out ten times as large,
            // because heights are drawn at ten times the length scale.
            const double* body = KxDrawDesc::Slots(e);
            for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(e); ++k)
                hatch.outline.push_back(sheet.PlanToUtm(body[4 * k], body[4 * k + 1]));
            hatches.push_back(hatch);
        } else if (e->nType == kDrawText && !hatches.empty() && hatches.back().layer == layer) {
            hatches.back().label =
                QString::fromUtf16(KxDrawRecords::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr));
            hatches.back().labelAt = sheet.PlanToUtm(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
        }
    }
    ASSERT_EQ(hatches.size(), 2u);
    EXPECT_EQ(hatches[0].layer, QStringLiteral("ABTRAG")) << "the own model lies below the other one up to 49 m";
    EXPECT_EQ(hatches[1].layer, QStringLiteral("AUFTRAG"));
    // Indexed like `hatches`: the cut is hatched at -45 degrees, the fill at 45, so the two stay
    // distinguishable.
    const double rotations[] = {-45.0, 45.0};
    for (std::size_t k = 0; k < hatches.size(); ++k) {
        SCOPED_TRACE(k);
        const Hatch& hatch = hatches[k];
        EXPECT_DOUBLE_EQ(hatch.record.patternFactor, 0.2);
        EXPECT_DOUBLE_EQ(hatch.record.patternAngle, rotations[k]);
        QStringList outline;
        // 17 significant digits bring a double through text and back unchanged, so the script
        // works on exactly the outline that was drawn.
        for (const KxPoint& p : hatch.outline)
            outline << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
        QString missing, error;
        const QString script = kxtest::DataPath(QStringLiteral("profile_plans/polygon_label.py"));
        const QStringList area =
            kxtest::RunPythonOracle(script, QStringList{QStringLiteral("area")} + outline, missing, error);
        // If the script cannot run for want of something it needs, the test is skipped; any other
        // failure shows as a wrong number of result lines.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_EQ(area.size(), 1) << error.toStdString();
        // The sign of the sum depends on the direction in which the ring runs, and only its size
        // is wanted.
        const double shoelace = std::fabs(area[0].split(u' ')[0].toDouble());
        EXPECT_NEAR(shoelace, 24.01, 1e-6);
        EXPECT_EQ(hatch.label, FormatDouble(shoelace, 2) + QStringLiteral(" m²"));
        const QStringList inside = kxtest::RunPythonOracle(
            script,
            QStringList{QStringLiteral("inside"), QString::number(hatch.labelAt.x, 'g', 17),
                        QString::number(hatch.labelAt.y, 'g', 17)} +
                outline,
            missing, error);
        ASSERT_EQ(inside.size(), 1) << error.toStdString();
        EXPECT_TRUE(inside[0].startsWith(u'1')) << "the label stands inside its area";
    }
}

// With a third model there is no single pair of surfaces to take fill and cut between, so the box
// must be neither usable nor checked.
TEST_F(KxDtmSectionDialogTest, WithThreeModelsTheAreaBoxIsOffAndDisabled)
{
    ASSERT_NE(Plane(102.0, 0.0), nullptr);
    KxDtmSectionDialog* dialog = Start();
    EXPECT_EQ(dialog->SectionModels().size(), 2u);
    EXPECT_FALSE(dialog->GetDlgItem(KxDtmSectionDialog::kDimension)->IsWindowEnabled());
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxDtmSectionDialog::kDimension), 0);
}

TEST_F(KxDtmSectionDialogTest, AControlFileWithTooFewBandsIsRefusedAndTheDialogStaysUsable)
{
    const QString file = temp.filePath(QStringLiteral("EIN.PRM"));
    QFile prm(file);
    // Only this file is created. FEHLT.PRM stays absent, so the first round of the loop fails on
    // the file itself and the second on its number of bands.
    ASSERT_TRUE(prm.open(QIODevice::WriteOnly));
    prm.write("1\n");
    prm.close();
    KxDtmSectionDialog* dialog = Start();
    Line(dialog, "1", "35", "99", "35");
    drawing.bands = 1;
    KxSectionOutDialog::Values layout;
    layout.mode = 1;
    layout.file = temp.filePath(QStringLiteral("FEHLT.PRM"));
    for (const QString& path : {layout.file, file}) {
        // Registered before OnLayout(), because the modal dialog would otherwise wait for input
        // and the call would not return.
        modal.onModal(KxSectionOutDialog::kTemplateId, [&path](kxw::test::UiProbe& d) {
            d.click(KxSectionOutDialog::kWithFile);
            d.dialog()->SetDlgItemText(KxSectionOutDialog::kPath, path);
            d.click(IDOK);
        });
        dialog->OnLayout();
        dialog->OnOK();
    }
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die ausgewählte PRM-Datei ist ungültig.")));
    EXPECT_TRUE(feedback.Messages()[1].startsWith(
        QStringLiteral("Um die Profile zu zeichnen, werden 2 Bänder benötigt. Die gewählten Profilparameter sind "
                       "aber nur für 1 Bänder vorbereitet.")));
    EXPECT_FALSE(host.ended);
    // Two models need two bands. The layout is not chosen again, so the plan also shows that the
    // dialog kept it after the refusal.
    drawing.bands = 2;
    dialog->OnOK();
    Settle();
    EXPECT_EQ(drawing.plans.size(), 1u) << "the same dialog draws once the file fits";
}

// The limit lies at one half: 0.4 rounds to 0 and is refused, 0.5 rounds to 1 and passes. Blank
// text is refused too.
TEST_F(KxDtmSectionDialogTest, TheLayoutRefusesAScaleThatRoundsToZero)
{
    EXPECT_FALSE(KxSectionOutDialog::IsValidScale(QStringLiteral("0.4")));
    EXPECT_TRUE(KxSectionOutDialog::IsValidScale(QStringLiteral("0.5")));
    EXPECT_FALSE(KxSectionOutDialog::IsValidScale(QStringLiteral(" ")));
    KxRecordingFeedback said;
    // The first OK must leave the dialog open, or the typing after it would have no fields to go
    // to.
    modal.onModal(KxSectionOutDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxSectionOutDialog::kLengthScale, QStringLiteral("0.4"));
        d.click(IDOK);
        d.type(KxSectionOutDialog::kLengthScale, QStringLiteral("0.5"));
        d.type(KxSectionOutDialog::kHeightScale, QStringLiteral("50"));
        d.click(IDOK);
    });
    KxSectionOutDialog dialog(KxSectionOutDialog::Values{});
    dialog.SetFeedback(&said);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(said.Messages(), QStringList{QStringLiteral("Bitte geben Sie einen Längsmaßstab an.")});
    // The rounding serves the check alone: the accepted scale stays 0.5 and does not become 1.
    EXPECT_EQ(KxSectionOutDialog::Summary(dialog.GetValues()), QStringLiteral("Standard, Maßstab 1 : 0.5 / 50, Ref frei"));
}

// A number outside 0 to 10 does not hold up the OK; the default of 2 decimals stays instead. 10
// and 0 are the ends of the range and are kept.
TEST_F(KxDtmSectionDialogTest, TheAreaDialogKeepsDecimalsFromZeroToTenOnly)
{
    for (const auto& [typed, kept] : {std::pair{"11", 2.0}, std::pair{"-1", 2.0}, std::pair{"10", 10.0},
                                      std::pair{"0", 0.0}}) {
            // The init capture makes a variable of its own, since a structured binding cannot be
            // captured directly before C++20.
            modal.onModal(KxSectionAreDialog::kTemplateId, [typed = typed](kxw::test::UiProbe& d) {
            d.type(KxSectionAreDialog::kDecimals, QString::fromLatin1(typed));
            d.type(KxSectionAreDialog::kTextHeight, QStringLiteral("3.5"));
            d.click(IDOK);
        });
        KxSectionAreDialog dialog(KxSectionAreDialog::Values{});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetValues().text[1], kept) << typed;
        EXPECT_NEAR(dialog.GetValues().text[0], 0.35, 1e-12) << "mm shown, cm kept";
    }
}

TEST_F(KxDtmSectionDialogTest, TheSampleLabelShowsTheUnitAndAFactorBelowATenthOfAPerMilleShowsNothing)
{
    // One sample area of about 423.12 m² in several units: divided by 10000 it gives 0.042 ha, by
    // about 4046.86 it gives 0.1046 acres.
    EXPECT_EQ(KxSectionAreDialog::SampleText(0, 0), QStringLiteral("423"));
    EXPECT_EQ(KxSectionAreDialog::SampleText(1, 2), QString::fromUtf8("423.12 m²"));
    EXPECT_EQ(KxSectionAreDialog::SampleText(6, 3), QStringLiteral("0.042 ha"));
    EXPECT_EQ(KxSectionAreDialog::SampleText(9, 4), QStringLiteral("0.1046 acres"));
    // True as soon as one pixel differs from white, so neither the font nor the position of the
    // text matters.
    const auto painted = [](KxSectionAreDialog& dialog) {
        QImage image(200, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        dialog.PaintSample(painter, image.rect());
        painter.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != QColor(Qt::white).rgb()) return true;
        return false;
    };
    std::vector<bool> shown;
    modal.onModal(KxSectionAreDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxSectionAreDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        shown.push_back(painted(*dialog));
        // Nothing but the factor changes between the two paintings, so the empty second picture is
        // due to it.
        d.type(KxSectionAreDialog::kFactor, QStringLiteral("0.0009"));
        shown.push_back(painted(*dialog));
        d.click(IDCANCEL);
    });
    KxSectionAreDialog dialog(KxSectionAreDialog::Values{});
    dialog.DoModal();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

// With the two models of SetUp() there are 21: the task's own and 20 others. One section takes 20
// in all, so 19 of the others are preselected.
TEST_F(KxDtmSectionDialogTest, TwentyFurtherModelsAreRefusedNineteenTaken)
{
    for (int k = 0; k < 19; ++k)
        ASSERT_NE(Plane(100.0 + k, 0.0, 1), nullptr);
    KxDtmSectionDialog* dialog = Start();
    ASSERT_EQ(dialog->SectionModels().size(), 19u) << "all other models take part, up to the limit";
    dialog->OnSectionPoints();
    KxSectionPtsDialog* points = dialog->PointsDialog();
    ASSERT_NE(points, nullptr);
    points->SetFeedback(&feedback);
    dialog->OnOK();
    EXPECT_FALSE(host.ended) << "no OK while the points dialog is open";
    auto* list = points->GetDlgItem(KxSectionPtsDialog::kList);
    ASSERT_NE(list, nullptr);
    auto* rows = dynamic_cast<KxListCtrl*>(list);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetItemCount(), 20);
    // The last row is the one left out by the limit. Checking it makes 20 others plus the own
    // model, one too many.
    rows->SetCheck(19, 1);
    points->OnOK();
    // The section dialog reports to the same recorder, so a single message also shows that its
    // blocked OK said nothing.
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("Es können maximal 20 DGM in die Profilschnitte einbezogen werden.")});
    // Unchecking another row brings the number back to 19, and the points dialog, still open after
    // the refusal, can now close.
    rows->SetCheck(0, 0);
    points->OnOK();
    Settle();
    EXPECT_EQ(dialog->PointsDialog(), nullptr);
    EXPECT_EQ(dialog->SectionModels().size(), 19u);
    EXPECT_EQ(dialog->GetDlgItemText(KxDtmSectionDialog::kPointsInfo), QStringLiteral("1 + 19 DGM, Schnitt mit DGM-Linien"));
}
