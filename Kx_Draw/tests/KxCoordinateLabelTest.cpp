// KxCoordinateLabel: the world coordinates of a plan point as the sheet converts them (origin 2500000 / 5600000 at
// 1 : 500, so plan (10, 4) is 2500050 / 5600020), to the chosen decimals; two lines stand one text height higher,
// three lines one and a half; the label is middle left and refers to the point.

#include "measure/KxCoordinateLabel.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

namespace kxcoordinatelabeltest
{
using C = KxCoordinateLabel;

// Supplies a document with one finished site plan sheet, through which the labels convert plan
// positions to world coordinates. The sheet pointer is obtained from the document and is not
// released by the fixture.
class KxCoordinateLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        // The factor 100 / 500 is 0.2 plan units for one metre. The conversion back divides by it:
        // plan x 10 is 50 m and plan y 4 is 20 m from the origin.
        const double params[8] = {2500000.0, 5600000.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxCoordinateLabelTest, TextsShowTheWorldCoordinatesToTheChosenDecimals)
{
    struct Case
    {
        int position, height, decimals, heightDecimals, unit;
        const char* expected;
    };
    // The position and height switches choose the lines, and each kind has its own number of
    // decimals: 12.345 gives 12.3 with one and 12.35 with two. Unit 1 adds " m" to each line. With
    // both switches off the text is empty, not a lone line break.
    const Case cases[] = {
        {1, 0, 3, 3, 0, "2500050.000\r\n5600020.000"},
        {1, 1, 2, 1, 1, "2500050.00 m\r\n5600020.00 m\r\n12.3 m"},
        {0, 1, 3, 2, 0, "12.35"},
        {0, 0, 3, 3, 0, ""},
    };
    for (const Case& c : cases) {
        C::Options options;
        options.position = c.position;
        options.height = c.height;
        options.decimals = c.decimals;
        options.heightDecimals = c.heightDecimals;
        options.unit = c.unit;
        EXPECT_EQ(C::Text(*sheet, options, 10.0, 4.0, 12.345), QString::fromUtf8(c.expected));
    }
}

TEST_F(KxCoordinateLabelTest, LabelsStandHigherByTheirLines)
{
    struct Case
    {
        int position, height;
        double raise;
    };
    // Text height 2 mm: 0.2 plan units.
    const Case cases[] = {{1, 0, 0.2}, {1, 1, 0.3}, {0, 1, 0.0}};
    // The raise grows by half a text height for each line after the first: 0 for one line, 0.1 * 2
    // = 0.2 for the two of a position, 0.3 when the height joins them.
    for (const Case& c : cases) {
        C::Options options;
        options.position = c.position;
        options.height = c.height;
        options.deltaXMm = 1.0;
        // The label is placed from 10.5 but refers to the point at 10.0, so a mix-up of the two
        // positions shows in the checks below.
        tagDRAWDESC* e = C::Make(*sheet, options, KxDimensionLabel::Style(), 10.5, 4.0, 10.0, 4.0, 7.0);
        ASSERT_NE(e, nullptr);
        const KxTextElement::Values v = KxTextElement::ValuesOf(e);
        // The shift of 1 mm is 0.1 plan units, on the same measure by which 2 mm of text height
        // are 0.2: 10.5 + 0.1 = 10.6.
        EXPECT_NEAR(v.x, 10.6, 1e-12);
        EXPECT_NEAR(v.y, 4.0 + c.raise, 1e-12);
        EXPECT_NEAR(v.refX, 10.0, 1e-12);
        EXPECT_NEAR(v.refY, 4.0, 1e-12);
        EXPECT_NEAR(v.refZ, 7.0, 1e-12);
        EXPECT_EQ(v.anchor, KxDimensionLabel::kMiddleLeft);
        // Make hands the element over to the caller, and it is never added to a sheet here, so the
        // test has to free it.
        KxDrawBase::FreeElement(e);
    }
    // Only the position is switched off; the height keeps its default. Make then has no line to
    // show and returns null instead of an empty element.
    C::Options none;
    none.position = 0;
    EXPECT_EQ(C::Make(*sheet, none, KxDimensionLabel::Style(), 0, 0, 0, 0, 0), nullptr);
}
} // namespace kxcoordinatelabeltest
