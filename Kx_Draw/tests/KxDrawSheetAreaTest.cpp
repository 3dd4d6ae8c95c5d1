// The sheet's area and scale: the content box with and without margin, the comparison of the content with
// the paper, the scales before and after Start and their texts on profile plans and cross sections.

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
/// A started sheet of the type and paper size at the scales (paper over world), on a layer table of its own.
class KxDrawSheetAreaTest : public ::testing::Test
{
protected:
    void Begin(KxDrawSheet& sheet, double width, double height, double hzScale, double vtScale)
    {
        sheet.SetLayers(&layers);
        double params[8] = {0.0, 0.0, 100.0 * hzScale, 0.0, 0.0, 100.0 * vtScale, width, height};
        sheet.Start(params, 0, 1, 1);
        sheet.SetLayer(QStringLiteral("LAYER0"), 0);
    }

    /// A closed rectangle as one polyline.
    static void Rectangle(KxDrawSheet& sheet, double x1, double y1, double x2, double y2)
    {
        sheet.AddToLine(x1, y1, 0);
        sheet.AddToLine(x2, y1, 1);
        sheet.AddToLine(x2, y2, 1);
        sheet.AddToLine(x1, y2, 1);
        sheet.AddToLine(x1, y1, 1);
        sheet.Close();
    }

    KxLayers layers{0};
};
} // namespace

// The margin grows with the size of the box and doubles for fewer than 20 boxes, but never drops below 2.
TEST_F(KxDrawSheetAreaTest, MarginFollowsBoxSizeAndCount)
{
    struct Case
    {
        const char* what;
        int elements;
        double width;
        double height;
        double margin;
    } const cases[] = {
        {"5 elements spanning 100 by 50", 5, 100.0, 50.0, 7.0},
        {"25 elements spanning 100 by 50", 25, 100.0, 50.0, 3.5},
        {"5 small elements: at least 2", 5, 10.0, 10.0, 2.0},
    };
    for (const Case& c : cases) {
        KxDrawSheet sheet(300.0, 200.0, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
        Begin(sheet, 300.0, 200.0, 0.001, 0.001);
        // The first element spans the whole box, the others lie inside it.
        Rectangle(sheet, 10.0, 20.0, 10.0 + c.width, 20.0 + c.height);
        for (int i = 1; i < c.elements; ++i)
            Rectangle(sheet, 11.0, 21.0, 12.0, 22.0);
        KxRect box;
        ASSERT_EQ(sheet.GetMinMaxBox(&box, 1, false), 1) << c.what;
        EXPECT_NEAR(box.left, 10.0 - c.margin, 1e-9) << c.what;
        EXPECT_NEAR(box.bottom, 20.0 - c.margin, 1e-9) << c.what;
        EXPECT_NEAR(box.right, 10.0 + c.width + c.margin, 1e-9) << c.what;
        EXPECT_NEAR(box.top, 20.0 + c.height + c.margin, 1e-9) << c.what;
    }
}

// Without margin site plans, profile plans and cross sections keep half a unit around their content, other
// sheets none; an empty sheet has no box.
TEST_F(KxDrawSheetAreaTest, BoxWithoutMarginByType)
{
    struct Case
    {
        unsigned type;
        double rim;
    } const cases[] = {{kSheetSitePlan, 0.5},
                       {kSheetProfilePlan, 0.5},
                       {kSheetCrossSection, 0.5},
                       {kSheetDrawing, 0.0},
                       {kSheetPlanFrame, 0.0}};
    for (const Case& c : cases) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, c.type, QStringLiteral("Plan"));
        Begin(sheet, 60.0, 40.0, 0.001, 0.001);
        KxRect box;
        EXPECT_EQ(sheet.GetMinMaxBox(&box, 0, false), 0) << c.type;
        Rectangle(sheet, 5.0, 6.0, 25.0, 16.0);
        ASSERT_EQ(sheet.GetMinMaxBox(&box, 0, false), 1) << c.type;
        EXPECT_DOUBLE_EQ(box.left, 5.0 - c.rim) << c.type;
        EXPECT_DOUBLE_EQ(box.top, 16.0 + c.rim) << c.type;
    }
}

// Each element alone on a drawing (no rim): a centred text reaches left of and below its insertion point; a
// symbol whose drawing is not resolved and an image that is not loaded count by their reference points.
TEST_F(KxDrawSheetAreaTest, ElementBoxesAsTheStoreMeasuresThem)
{
    tagDRAWDESC* text = KxDrawBase::AllocElement(kDrawText, 5);
    text->nInfo = 22;
    double* t = KxDrawDesc::Slots(text);
    t[0] = t[9] = 10.0;
    t[1] = t[10] = 10.0;
    t[KxDrawDesc::kTextHeight] = 1.0;
    t[KxDrawDesc::kTextWidth] = 1.0;
    t[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    std::memcpy(KxDrawBase::GetPointersOfElement(text, nullptr), u"Mitte", 10);
    tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
    double* s = KxDrawDesc::Slots(symbol);
    s[0] = 3.0;
    s[1] = 4.0;
    s[3] = 2.0;
    tagDRAWDESC* image = KxDrawBase::AllocElement(kDrawImage, 4);
    KxDrawDesc::Slots(image)[0] = 7.0;
    KxDrawDesc::Slots(image)[1] = 8.0;
    KxDrawDesc::Slots(image)[2] = 1.0;
    struct Case
    {
        const char* name;
        tagDRAWDESC* e;
        double centreX;
        double centreY;
        double minWidth;
        double maxWidth;
    } const cases[] = {
        {"centred text", text, 10.0, 10.0, 2.0, 5.0},
        {"symbol without its drawing", symbol, 3.0, 4.0, 0.0, 0.0},
        {"image not loaded", image, 7.0, 8.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
        Begin(sheet, 60.0, 40.0, 0.001, 0.001);
        sheet.AddElement(c.e, 0);
        KxRect box;
        ASSERT_EQ(sheet.GetMinMaxBox(&box, 0, false), 1);
        EXPECT_NEAR((box.left + box.right) / 2.0, c.centreX, 1e-9);
        EXPECT_GE(box.Width(), c.minWidth);
        EXPECT_LE(box.Width(), c.maxWidth);
        if (c.e == text) {
            EXPECT_LT(box.bottom, 10.0);
        }
    }
}

// The box is cached until the store invalidates it; elements on hidden layers count only when asked for all.
TEST_F(KxDrawSheetAreaTest, BoxCacheAndHiddenLayers)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
    Begin(sheet, 60.0, 40.0, 0.001, 0.001);
    Rectangle(sheet, 0.0, 0.0, 10.0, 10.0);
    sheet.SetLayer(QStringLiteral("VERSTECKT"), 0);
    Rectangle(sheet, 0.0, 0.0, 50.0, 30.0);
    sheet.GetLayer(QStringLiteral("VERSTECKT"))->SetVisible(0);

    KxRect box;
    ASSERT_EQ(sheet.GetMinMaxBox(&box, 0, true), 1);
    EXPECT_DOUBLE_EQ(box.right, 10.0);
    sheet.InvalidateMinMax();
    ASSERT_EQ(sheet.GetMinMaxBox(&box, 0, false), 1);
    EXPECT_DOUBLE_EQ(box.right, 50.0);
}

// The content against the 60 by 40 paper: outside by more than 2e-5, or narrower or lower than 0.9 of it.
TEST_F(KxDrawSheetAreaTest, ExceedArea)
{
    struct Case
    {
        const char* what;
        double x1, y1, x2, y2;
        int exceeds;
    } const cases[] = {
        {"50 by 30 inside: narrower than 0.9", 5.0, 5.0, 55.0, 35.0, 1},
        {"filling the paper", 0.5, 0.5, 59.5, 39.5, 0},
        {"beyond the right edge", 2.0, 2.0, 61.0, 39.0, 1},
        {"below the bottom edge", 2.0, -1.0, 59.0, 39.0, 1},
        {"full width but too low", 0.5, 0.5, 59.5, 30.0, 1},
    };
    for (const Case& c : cases) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
        Begin(sheet, 60.0, 40.0, 0.001, 0.001);
        KxRect box;
        EXPECT_EQ(sheet.ExceedArea(&box), 0) << "empty: " << c.what;
        Rectangle(sheet, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(sheet.ExceedArea(&box), c.exceeds) << c.what;
    }
}

// The sheet area joined with the visible content, with the margin of the joined box when asked.
TEST_F(KxDrawSheetAreaTest, ExtentsJoinPaperAndContent)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
    Begin(sheet, 60.0, 40.0, 0.001, 0.001);
    Rectangle(sheet, 50.0, -10.0, 80.0, 20.0);
    KxRect box;
    ASSERT_EQ(sheet.GetExtents(&box, 0), 1);
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.bottom, -10.0, 1e-9);
    EXPECT_NEAR(box.right, 80.0, 1e-9);
    EXPECT_NEAR(box.top, 40.00001, 1e-9);
    ASSERT_EQ(sheet.GetExtents(&box, 1), 1);
    const double m = ((80.0 + 50.00001) * 0.02 + 0.5) * 2.0;
    EXPECT_NEAR(box.left, -m, 1e-9);
    EXPECT_NEAR(box.top, 40.00001 + m, 1e-9);
}

// Scales are 0 until the sheet is started; the scale texts exist on profile plans and cross sections only.
TEST_F(KxDrawSheetAreaTest, ScalesAndTheirTexts)
{
    KxDrawSheet fresh(60.0, 40.0, nullptr, kSheetProfilePlan, QStringLiteral("Profil"));
    EXPECT_EQ(fresh.GetScale(), 0.0);
    EXPECT_EQ(fresh.GetVtScale(), 0.0);

    KxDrawSheet profile(60.0, 40.0, nullptr, kSheetProfilePlan, QStringLiteral("Profil"));
    Begin(profile, 60.0, 40.0, 0.001, 0.01);
    EXPECT_DOUBLE_EQ(profile.GetHzScale(), 0.001);
    EXPECT_DOUBLE_EQ(profile.GetVtScale(), 0.01);
    double scales[2] = {-1.0, -1.0};
    EXPECT_EQ(profile.FormatScaleLS(scales), QStringLiteral("1 : 1000 / 1 : 100"));
    EXPECT_DOUBLE_EQ(scales[0], 0.001);
    EXPECT_DOUBLE_EQ(scales[1], 0.01);
    EXPECT_EQ(profile.FormatScaleCS(nullptr), QString());

    KxDrawSheet site(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    Begin(site, 60.0, 40.0, 0.002, 0.002);
    scales[0] = scales[1] = -1.0;
    EXPECT_EQ(site.FormatScaleLS(scales), QString());
    EXPECT_EQ(scales[0], -1.0);
    EXPECT_EQ(scales[1], -1.0);

    KxDrawSheet section(60.0, 40.0, nullptr, kSheetCrossSection, QStringLiteral("Querprofil"));
    Begin(section, 60.0, 40.0, 0.002, 0.01);
    EXPECT_EQ(section.FormatScaleCS(nullptr), QStringLiteral("1 : 500 / 1 : 100"));
}

// Fitting the paper to an area moves the elements so that the area's corner becomes the origin, and the
// sheet's origin in the world follows; undo applies the recorded block, which leaves the sheet as it was.
TEST_F(KxDrawSheetAreaTest, FitEntireAreaAndUndo)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    sheet.SetLayers(&layers);
    double params[8] = {1000.0, 2000.0, 0.1, 0.0, 0.0, 0.1, 60.0, 40.0};
    sheet.Start(params, 0, 1, 1);
    sheet.SetLayer(QStringLiteral("LAYER0"), 0);
    Rectangle(sheet, 10.0, 5.0, 70.0, 30.0);
    const double worldX = sheet.PlanToUtm(10.0, 5.0).x;

    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    KxRect area(10.0, 5.0, 80.0, 35.0);
    ASSERT_EQ(sheet.FitEntireArea(area, 1, 1, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("B x H alt = 60.0 x 40.0 cm")))
        << feedback.Messages()[0].toStdString();
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("B x H neu = 70.0 x 30.0 cm")));
    double width = 0.0, height = 0.0;
    sheet.GetSize(&width, &height);
    EXPECT_DOUBLE_EQ(width, 70.0);
    EXPECT_DOUBLE_EQ(height, 30.0);
    std::vector<tagPOLYVERTEX> v;
    KxDrawBase::GetVerticesOfPolyline(sheet.GetElements(), v, 1);
    EXPECT_NEAR(v[0].x, 0.0, 1e-9);
    EXPECT_NEAR(v[0].y, 0.0, 1e-9);
    EXPECT_NEAR(sheet.PlanToUtm(0.0, 0.0).x, worldX, 1e-9);

    double x = 0.0, y = 0.0;
    sheet.EditUndo(&x, &y);
    sheet.GetSize(&width, &height);
    EXPECT_NEAR(width, 60.00001, 1e-9);
    EXPECT_NEAR(height, 40.00001, 1e-9);
    v.clear();
    KxDrawBase::GetVerticesOfPolyline(sheet.GetElements(), v, 1);
    EXPECT_NEAR(v[0].x, 10.0, 1e-9);
    EXPECT_NEAR(v[0].y, 5.0, 1e-9);
    EXPECT_NEAR(sheet.PlanToUtm(0.0, 0.0).x, 1000.0, 1e-9);
}

// "Nein" keeps the sheet and counts as done; "Abbrechen" and a closed box give 0.
TEST_F(KxDrawSheetAreaTest, FitEntireAreaAnswers)
{
    const struct
    {
        std::int64_t answer;
        int result;
    } cases[] = {{-2, 1}, {-3, 0}, {2, 0}};
    for (const auto& c : cases) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
        Begin(sheet, 60.0, 40.0, 0.001, 0.001);
        Rectangle(sheet, 10.0, 5.0, 70.0, 30.0);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        KxRect area(10.0, 5.0, 80.0, 35.0);
        EXPECT_EQ(sheet.FitEntireArea(area, 1, 1, feedback), c.result) << c.answer;
        double width = 0.0, height = 0.0;
        sheet.GetSize(&width, &height);
        EXPECT_NEAR(width, 60.00001, 1e-9) << c.answer;
        EXPECT_EQ(sheet.CanUndo(), 0) << c.answer;
    }
}

// A new horizontal scale of a profile plan from 1:1000 to 1:500 doubles its width and keeps its height;
// undo gives back parameters and size.
TEST_F(KxDrawSheetAreaTest, SetTransParametersScalesTheSize)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetProfilePlan, QStringLiteral("Profil"));
    Begin(sheet, 60.0, 40.0, 0.001, 0.01);
    const double params[6] = {0.0, 0.0, 0.2, 0.0, 0.0, 1.0};
    sheet.SetTransParameters(params, 1);
    double width = 0.0, height = 0.0;
    sheet.GetSize(&width, &height);
    EXPECT_NEAR(width, 120.00002, 1e-9);
    EXPECT_NEAR(height, 40.00001, 1e-9);
    EXPECT_DOUBLE_EQ(sheet.GetHzScale(), 0.002);

    double x = 0.0, y = 0.0;
    sheet.EditUndo(&x, &y);
    sheet.GetSize(&width, &height);
    EXPECT_NEAR(width, 60.00001, 1e-9);
    EXPECT_DOUBLE_EQ(sheet.GetHzScale(), 0.001);
}

// Texts placed away from their anchor keep a proportional distance after a scale change; texts on their
// anchor stay; undo brings the old position back.
TEST_F(KxDrawSheetAreaTest, ScaleTextPositions)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    Begin(sheet, 60.0, 40.0, 0.001, 0.001);
    sheet.AddText(15.0, 12.0, 0.3, QStringLiteral("versetzt"));
    sheet.SetTextAttributes(10.0, 10.0, 0.0, 0.0, 1, 0, 0xFFFFFFu);
    sheet.AddText(20.0, 20.0, 0.3, QStringLiteral("am Anker"));
    sheet.Close();

    EXPECT_EQ(sheet.ScaleTextPositions(2.0, 0.5, 1), 1);
    const double* moved = KxDrawDesc::Slots(sheet.GetElements());
    EXPECT_DOUBLE_EQ(moved[KxDrawDesc::kTextX], 20.0);
    EXPECT_DOUBLE_EQ(moved[KxDrawDesc::kTextX + 1], 11.0);
    EXPECT_DOUBLE_EQ(moved[KxDrawDesc::kTextRefX], 10.0);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(sheet.GetElements()->pNext)[KxDrawDesc::kTextX], 20.0);

    double x = 0.0, y = 0.0;
    sheet.EditUndo(&x, &y);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(sheet.GetElements())[KxDrawDesc::kTextX], 15.0);

    EXPECT_EQ(sheet.ScaleTextPositions(3.0, 3.0, 0), 1);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(sheet.GetElements())[KxDrawDesc::kTextX], 25.0);
    sheet.LockEdit(1);
    EXPECT_EQ(sheet.ScaleTextPositions(2.0, 2.0, 1), 0);
}
