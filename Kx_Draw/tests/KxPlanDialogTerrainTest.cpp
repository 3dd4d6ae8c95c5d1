// The four terrain kinds of the plan task dialog on a small project with a terrain model face: without a valid model
// they are unticked and disabled; with one their summaries count the model's lines and contour heights and describe
// its height steps and shading; OK draws height steps, shading and contours (their breaklines extended first when
// the stored surface respects breaklines, reset after the contours) and then the model's lines, each on its layers.

#include "KxCoorTestSupport.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxPersistence.h"
#include "objects/KxLayer.h"
#include "plangen/ui/KxContourDialog.h"
#include "plangen/ui/KxPlanDialog.h"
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
#include <gtest/gtest.h>

#include <map>

namespace kxplandialogterraintest
{
// Parent window of the plan dialog; it counts task-ended messages, which the map below routes to
// its handler.
class TerrainTaskView : public kxw::Wnd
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

KXW_MAP(TerrainTaskView, kxw::Wnd).on(kxm::TaskEnded, &TerrainTaskView::OnTaskEnded);

/// A model face over the project's area: a closed border of five segments, two contour heights of categories 0
/// and 1 traced as one straight line each, one batch of height-step areas (classes 0 and 2) and one of shading; it
/// records what the run asks in order.
class KxTerrainFace : public KxDtm
{
public:
    int IsValid() const override { return valid; }
    // Only the first switch matters here: the answer is 5 or 0, which gives the "5 DGM Linien" of
    // the summary.
    std::int64_t CountLines(const int enable[4]) override { return enable[0] ? 5 : 0; }
    // Makes the border available again. The face serves several runs in one test, so a run that
    // did not clear the marks first would get no lines the second time.
    void ClearLineMarks() override { handed = false; }
    // Hands out the border once for kind 1. Other kinds and repeated calls also return 1, so only
    // the emptied list tells the caller that nothing is left.
    int GetDtmLines(int kind, std::vector<std::int64_t>& points) override
    {
        points.clear();
        if (kind == 1 && !handed) {
            calls << QStringLiteral("lines");
            // Six indices describe five segments because the first corner is repeated at the end;
            // the drawn ring therefore has six vertices.
            points = {0, 1, 2, 3, 4, 0};
            handed = true;
        }
        return 1;
    }
    // The index must lie between 0 and 4, as it is used on the table unchecked. The corners lie
    // within the area spanned by the two project points, (0, 0) to (480, 280).
    int GetModelPoint(std::int64_t index, double* x, double* y, double* z) const override
    {
        const double corners[5][2] = {{10, 10}, {400, 10}, {470, 150}, {300, 270}, {20, 200}};
        *x = corners[index][0];
        *y = corners[index][1];
        *z = 5.0;
        return 1;
    }
    std::vector<double> GetContourHeights(double) override { return heights; }
    std::vector<std::uint32_t> GetContourCategories() override { return categories; }
    // Both lists are replaced together; entry i of the categories belongs to entry i of the
    // heights. The contour options test reads them back to see what the dialog stored.
    void SetContourHeights(const std::vector<double>& h, const std::vector<std::uint32_t>& c) override
    {
        heights = h;
        categories = c;
    }
    // Neither limit is a round number, so the contour dialog has to round inwards: 12.4 becomes 20
    // and 61.8 becomes 60 at a spacing of 10.
    int GetMinMaxHeight(double* minimum, double* maximum) const override
    {
        *minimum = 12.4;
        *maximum = 61.8;
        return 1;
    }
    // Traces one straight line of five vertices, with x from 50 to 250 and y at five times the
    // level: level 10 lies at y = 50, level 20 at y = 100. The output is reset first, so vertices
    // of an earlier level cannot mix in.
    std::int64_t GetContourLines(const double[8], double level, PlanContours& lines, KxFeedback&, double,
                                 double) override
    {
        calls << QStringLiteral("contour %1").arg(level);
        lines = PlanContours();
        for (int i = 0; i < 5; ++i) {
            lines.x.push_back(50.0 + 50.0 * i);
            lines.y.push_back(level * 5.0);
        }
        // An end is the index just past a line's last vertex, so a single line of five vertices
        // ends at 5.
        lines.ends = {5};
        return 1;
    }
    // The sign chooses the summary text: -1 describes the fixed step of 0.5, while 0 or more is
    // shown as a number of heights and colour steps.
    std::int64_t GetGradientStepCount() const override { return steps; }
    double GetGradientStep() const override { return 0.5; }
    int GetViewShadingMode() const override { return shadingMode; }
    int GetViewShadingClasses() const override { return 4; }
    // The whole batch comes with the restart call, and a following call returns 0, which ends a
    // caller's loop. Only the restart is recorded, so the number of follow-up calls does not
    // affect the expected order.
    std::int64_t GetColorGradientAreas(const double[8], const KxRect&, double, PlanAreas& out, int restart,
                                       KxFeedback&, double, double) override
    {
        if (!restart) return 0;
        calls << QStringLiteral("steps");
        // Class 1 is skipped on purpose of the check on layer names: classes 0 and 2 must land on
        // HOEHENSTUFE_001 and HOEHENSTUFE_003, so numbering by position would be noticed.
        out = Squares({0, 2}, {0x00FF00, 0x0000FF});
        return 2;
    }
    // Works in batches like the height steps, but with a single area of class 0, drawn on
    // SCHATTENSTUFE_001.
    std::int64_t GetTriangleShading(const double[8], const KxRect&, PlanAreas& out, int restart, KxFeedback&,
                                    double, double) override
    {
        if (!restart) return 0;
        calls << QStringLiteral("shading");
        out = Squares({0}, {0x808080});
        return 1;
    }
    std::int64_t ExtendRidgeLines() override
    {
        calls << QStringLiteral("extend");
        return 3;
    }
    void ResetRidgeLines() override { calls << QStringLiteral("reset"); }

    /// Squares of 20 m from (100, 100) on, one per class.
    static PlanAreas Squares(const std::vector<int>& classes, const std::vector<std::int64_t>& colours)
    {
        PlanAreas areas;
        for (std::size_t k = 0; k < classes.size(); ++k) {
            // Square k starts at 100 + 30k, so the first covers x from 100 to 120 and the second
            // from 130 to 150, with a gap of 10 between them.
            const double x0 = 100.0 + 30.0 * double(k);
            for (const auto& d : {std::array<double, 2>{0, 0}, {20, 0}, {20, 20}, {0, 20}}) {
                areas.x.push_back(x0 + d[0]);
                areas.y.push_back(100.0 + d[1]);
                areas.z.push_back(5.0);
            }
            // Taken after the four corners are added, so the ends are 4 and 8. The first corner is
            // not repeated; the areas are stored open.
            areas.ends.push_back(std::uint32_t(areas.x.size()));
        }
        areas.classes = classes;
        areas.colors = colours;
        return areas;
    }

    // Tests change these values directly through the fixture's pointer, and do so before they
    // create the dialog that reads them.
    int valid = 1;
    std::vector<double> heights{10.0, 20.0};
    std::vector<std::uint32_t> categories{0, 1};
    std::int64_t steps = -1;
    int shadingMode = 0;
    // True once the border has been handed out, until the marks are cleared.
    bool handed = false;
    // Grows over all runs of a test; a test that compares several runs has to clear it between
    // them.
    QStringList calls;
};

// Gives each test a project whose terrain model is the recording face, and keeps a pointer to that
// face for setting its answers and reading its calls.
class KxPlanDialogTerrainTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 0.0, 0.0, 1.0, 7, QStringLiteral("PLGDTM"), {}},
                                        {QStringLiteral("2"), 480.0, 280.0, 2.0, 7, QStringLiteral("PLGDTM"), {}}});
        auto face = std::make_unique<KxTerrainFace>();
        // The pointer is taken before the move, since the unique pointer is empty afterwards. The
        // project owns the face, so this pointer holds only while that facade stays in place.
        dtm = face.get();
        project.SetFacade(KxCoorFacadeKind::Dtm, std::move(face));
        // Switches on the four items 8 to 11. The sizes of items 10 and 11 are what the summaries
        // show as density factor and contrast.
        for (unsigned item = 8; item <= 11; ++item)
            project.SetShowOfItem(item, 1);
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// Sets the check box by clicking it when it differs.
    static void Tick(kxw::test::UiProbe& ui, int check, int on)
    {
        if (ui.check(check) != on) ui.click(check);
    }
    // Writes one option to the application's stored settings. The value is passed by address, so
    // its type T has to be the one the reader of that key expects. Store before the dialog is
    // created, so that it finds the value.
    template <class T> void Store(const char* section, const char* key, T value)
    {
        app.GetPersist()->SaveKey(1, QString::fromLatin1(section), QString::fromLatin1(key), &value);
    }
    /// Per layer of the drawn sheet: its polylines' vertex counts and its number of areas.
    struct Drawn
    {
        std::vector<std::int64_t> lines;
        int areas = 0;
    };
    // Groups the elements by layer name, with an empty name for those without a layer. A row
    // appears for any kind of element, so a layer's presence alone does not prove a line or an
    // area; the tests therefore look at the row's contents too.
    static std::map<QString, Drawn> ByLayer(const KxDrawSheet& sheet)
    {
        std::map<QString, Drawn> drawn;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            Drawn& row = drawn[e->pLayer ? e->pLayer->GetName() : QString()];
            if (e->nType == kDrawPolyline) row.lines.push_back(KxDrawDesc::VertexCount(e));
            if (e->nType == kDrawArea) ++row.areas;
        }
        return drawn;
    }

    // Same order as kOptions below, since one index is used for a kind's check box and its button.
    static constexpr int kChecks[] = {KxPlanDialog::kDtmLinesCheck, KxPlanDialog::kContoursCheck,
                                      KxPlanDialog::kStepsCheck, KxPlanDialog::kShadingCheck};
    static constexpr int kOptions[] = {KxPlanDialog::kDtmLinesOptions, KxPlanDialog::kContoursOptions,
                                       KxPlanDialog::kStepsOptions, KxPlanDialog::kShadingOptions};

    TerrainTaskView view;
    KxCoorBase project;
    // Not owned; the face belongs to the project.
    KxTerrainFace* dtm = nullptr;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxplandialogterraintest

using kxplandialogterraintest::KxPlanDialogTerrainTest;

TEST_F(KxPlanDialogTerrainTest, WithoutAValidModelTheTerrainKindsAreUntickedAndDisabled)
{
    dtm->valid = 0;
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kChecks[i]);
        EXPECT_EQ(ui.check(kChecks[i]), 0);
        EXPECT_FALSE(ui.enabled(kChecks[i]));
        EXPECT_FALSE(ui.enabled(kOptions[i]));
        // The control numbers are laid out so that a kind's summary is its check box plus 2.
        // Renumbering the controls breaks this line without a compile error.
        EXPECT_EQ(ui.text(kChecks[i] + 2), QString());
    }
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogTerrainTest, TheSummariesCountTheModelsLinesAndHeightsAndDescribeItsStepsAndShading)
{
    // These appear again in the expected texts, 2.5 as the density factor of the steps and 1.5 as
    // the contrast of the shading.
    project.SetSizeOfItem(10, 2.5);
    project.SetSizeOfItem(11, 1.5);
    // The rows cover the three shading modes, and for the steps a negative, a positive and a zero
    // count. Zero must read "0 Höhen und Farbstufen." and not fall back to the fixed step.
    const struct
    {
        int triangles;
        std::int64_t steps;
        int shading;
        const char* lines;
        const char* stepsText;
        const char* shadingText;
    } cases[] = {
        {0, -1, 0, "5 DGM Linien", "Höhenstufe 0.500 (Dichtefaktor=2.5).", "Max. 999 Neigungen (Kontrast=1.5)."},
        {1, 5, 1, "5 DGM Linien, Dreiecksnummern", "5 Höhen und Farbstufen.", "4 Neigungsklassen."},
        {1, 0, 2, "5 DGM Linien, Dreiecksnummern", "0 Höhen und Farbstufen.",
         "Max. 999 Schattenstufen (Kontrast=1.5)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // This setting adds "Dreiecksnummern" to the line summary. A new dialog is created for
        // each row, after the settings and the model's answers are in place.
        Store("PlanDtmLineDialog", "SHOW5", c.triangles);
        dtm->steps = c.steps;
        dtm->shadingMode = c.shading;
        auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
        kxw::test::UiProbe ui(dialog);
        for (int check : kChecks)
            Tick(ui, check, 1);
        EXPECT_EQ(ui.text(KxPlanDialog::kDtmLinesSummary), QString::fromUtf8(c.lines));
        EXPECT_EQ(ui.text(KxPlanDialog::kContoursSummary), QString::fromUtf8("2 Höhenlinien"));
        EXPECT_EQ(ui.text(KxPlanDialog::kStepsSummary), QString::fromUtf8(c.stepsText));
        EXPECT_EQ(ui.text(KxPlanDialog::kShadingSummary), QString::fromUtf8(c.shadingText));
        EXPECT_TRUE(ui.enabled(KxPlanDialog::kContoursSummary));
        // The box was ticked above, so this click unticks it, and the summary has to follow at
        // once.
        ui.click(KxPlanDialog::kContoursCheck);
        EXPECT_FALSE(ui.enabled(KxPlanDialog::kContoursSummary)) << "unticked";
        ui.click(IDCANCEL);
        delete dialog;
    }
}

TEST_F(KxPlanDialogTerrainTest, AModelWithoutContourHeightsOffersTheOptionsButNotTheCheck)
{
    // The options stay available because they are the way to give the model heights; only the
    // check box, which would have nothing to draw, is disabled.
    dtm->heights.clear();
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    kxw::test::UiProbe ui(dialog);
    EXPECT_FALSE(ui.enabled(KxPlanDialog::kContoursCheck));
    EXPECT_TRUE(ui.enabled(KxPlanDialog::kContoursOptions));
    EXPECT_EQ(ui.text(KxPlanDialog::kContoursSummary), QString());
    ui.click(IDCANCEL);
    delete dialog;
}

TEST_F(KxPlanDialogTerrainTest, TheRunDrawsStepsShadingContoursAndThenTheModelsLinesEachOnItsLayers)
{
    // The stored breakline setting decides only about "extend", which must come before any surface
    // is computed. The reset is expected in both rows, after the last contour and before the
    // model's lines.
    const struct
    {
        int breaklines;
        QStringList calls;
    } cases[] = {
        {1, {"extend", "steps", "shading", "contour 10", "contour 20", "reset", "lines"}},
        {0, {"steps", "shading", "contour 10", "contour 20", "reset", "lines"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breaklines);
        Store("PlanContourDialog", "PAR7", c.breaklines);
        // Both rows use the same face, so calls of the first run would otherwise be compared again
        // in the second.
        dtm->calls.clear();
        // A new document for each row keeps the sheet count at 1 and the result at index 0. It is
        // declared before the dialog, which is deleted at the end of the pass while the document
        // still exists.
        KxDrawDoc target{KxCoreServices::Get()};
        auto* dialog = new KxPlanDialog(&project, &view, -1, &target);
        dialog->SetFeedback(feedback);
        kxw::test::UiProbe ui(dialog);
        Tick(ui, KxPlanDialog::kPointsCheck, 0);
        for (int check : kChecks)
            Tick(ui, check, 1);
        ui.click(IDOK);
        // Joined into one string, the comparison covers order, number and names of the calls
        // together.
        EXPECT_EQ(dtm->calls.join(u','), c.calls.join(u','));
        ASSERT_EQ(target.GetSheetCount(-1), 1);
        const auto drawn = ByLayer(*target.GetSheet(0));
        ASSERT_EQ(drawn.count(QStringLiteral("DGM_GRENZE")), 1u);
        EXPECT_EQ(drawn.at(QStringLiteral("DGM_GRENZE")).lines, std::vector<std::int64_t>{6}) << "a closed ring";
        // The layer number is the contour category plus one: height 10 with category 0 goes to
        // HOEHENLINIEN1, height 20 with category 1 to HOEHENLINIEN2.
        for (const char* layer : {"HOEHENLINIEN1", "HOEHENLINIEN2"}) {
            ASSERT_EQ(drawn.count(QString::fromLatin1(layer)), 1u) << layer;
            EXPECT_EQ(drawn.at(QString::fromLatin1(layer)).lines, std::vector<std::int64_t>{5}) << layer;
        }
        for (const char* layer : {"HOEHENSTUFE_001", "HOEHENSTUFE_003", "SCHATTENSTUFE_001"}) {
            ASSERT_EQ(drawn.count(QString::fromLatin1(layer)), 1u) << layer;
            EXPECT_EQ(drawn.at(QString::fromLatin1(layer)).areas, 1) << layer;
        }
        delete dialog;
    }
}

TEST_F(KxPlanDialogTerrainTest, OnlyTheModelsLinesNeitherExtendNorResetTheBreaklines)
{
    // The setting asks for extended breaklines, so the missing "extend" below is due to the
    // absence of a surface kind and not to the setting.
    Store("PlanContourDialog", "PAR7", 1);
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // The box for the model's lines is not touched, so the test relies on the dialog opening with
    // it ticked.
    for (int check : {KxPlanDialog::kPointsCheck, KxPlanDialog::kContoursCheck, KxPlanDialog::kStepsCheck,
                      KxPlanDialog::kShadingCheck})
        if (ui.check(check)) ui.click(check);
    ui.click(IDOK);
    EXPECT_EQ(dtm->calls.join(u','), QStringLiteral("lines"));
    EXPECT_EQ(view.ends, 1);
    delete dialog;
}

TEST_F(KxPlanDialogTerrainTest, TheContourOptionsEditTheModelsHeightsAndTickTheKind)
{
    QStringList proposed;
    // This dialog is recognised by its title, not by a template number as the other option dialogs
    // are.
    modal.onModal(KxContourDialog::kContoursTitle, [&](kxw::test::UiProbe& dialog) {
        auto& sheet = dynamic_cast<KxContourDialog&>(*dialog.dialog());
        // The controls sit on the page, so they need a probe of their own; OK belongs to the
        // surrounding dialog and is clicked through the outer probe.
        kxw::test::UiProbe page(sheet.GetHeightsPage());
        // Emptying the list removes the heights 10 and 20, so only newly added ones reach the
        // model. The proposed range is read before adding anything.
        page.click(KxContourPage1::kDeleteAllId);
        proposed = QStringList{page.text(KxContourPage1::kFromId), page.text(KxContourPage1::kToId)};
        page.select(KxContourPage1::kCategoryId, 2);
        page.click(KxContourPage1::kAddId);
        dialog.click(IDOK);
    });
    auto* dialog = new KxPlanDialog(&project, &view, -1, &doc);
    dialog->SetFeedback(feedback);
    kxw::test::UiProbe ui(dialog);
    // Starting unticked shows that confirming the options is what ticks the kind.
    Tick(ui, KxPlanDialog::kContoursCheck, 0);
    ui.click(KxPlanDialog::kContoursOptions);
    EXPECT_EQ(proposed, (QStringList{"20.000", "60.000"})) << "the model's range";
    // From 20 to 60 in steps of 10 gives five heights, each with the category 2 chosen on the
    // page; the summary then counts these five.
    EXPECT_EQ(dtm->heights, (std::vector<double>{20.0, 30.0, 40.0, 50.0, 60.0}));
    EXPECT_EQ(dtm->categories, (std::vector<std::uint32_t>{2, 2, 2, 2, 2}));
    EXPECT_EQ(ui.check(KxPlanDialog::kContoursCheck), 1);
    EXPECT_EQ(ui.text(KxPlanDialog::kContoursSummary), QString::fromUtf8("5 Höhenlinien"));
    ui.click(IDCANCEL);
    delete dialog;
}
