#include "engine/KxScaleInput.h"

#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

// Site plans and plan frames take one denominator (decimal comma allowed); other sheets split "h,v" at the first
// comma from the second to the next-to-last character. Denominators below 0.001 are refused with the message of
// the part that failed. Scales: sheet 1 : 1000, horizontal 1 : 1000, vertical 1 : 100.
TEST(KxScaleInputTest, ParserTable)
{
    struct Case
    {
        unsigned kind;
        const char* text;
        unsigned message;
        double xZoom;
        double yZoom;
    };
    const Case cases[] = {
        {kSheetSitePlan, "500", 0, 2.0, 2.0},
        {kSheetSitePlan, "2000", 0, 0.5, 0.5},
        {kSheetSitePlan, "1000,5", 0, 1.0 / 1.0005, 1.0 / 1.0005},
        {kSheetSitePlan, "0", 10041, 0.0, 0.0},
        {kSheetSitePlan, "", 10041, 0.0, 0.0},
        {kSheetSitePlan, "0,0005", 10041, 0.0, 0.0},
        {kSheetPlanFrame, "0", 10041, 0.0, 0.0},
        {kSheetPlanFrame, "250", 0, 4.0, 4.0},
        {kSheetProfilePlan, "1000,100", 0, 1.0, 1.0},
        {kSheetProfilePlan, "500,50", 0, 2.0, 2.0},
        {kSheetCrossSection, "500,100", 0, 2.0, 1.0},
        {kSheetProfilePlan, "500", 0, 2.0, 2.0},
        {kSheetProfilePlan, "1,5", 0, 1000.0, 20.0},
        {kSheetProfilePlan, ",5", 0, 2000.0, 2000.0},
        {kSheetProfilePlan, "500,", 0, 2.0, 2.0},
        {kSheetProfilePlan, "0", 10042, 0.0, 0.0},
        {kSheetProfilePlan, "0,100", 10042, 0.0, 0.0},
        {kSheetProfilePlan, "1000,0", 10043, 0.0, 0.0},
        {kSheetDrawing, "abc", 10042, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const kxscaleinput::KxScaleInputResult r =
            kxscaleinput::ParseScaleInput(QString::fromUtf8(c.text), c.kind, 0.001, 0.001, 0.01);
        EXPECT_EQ(r.message, c.message) << c.kind << " '" << c.text << "'";
        EXPECT_NEAR(r.xZoom, c.xZoom, 1e-12) << c.kind << " '" << c.text << "'";
        EXPECT_NEAR(r.yZoom, c.yZoom, 1e-12) << c.kind << " '" << c.text << "'";
    }
    const kxscaleinput::KxScaleInputResult none = kxscaleinput::ParseScaleInput(QStringLiteral("500"), 0, 0.0, 0, 0);
    EXPECT_EQ(none.message, 0u);
    EXPECT_EQ(none.xZoom, 0.0);
    EXPECT_EQ(kxscaleinput::ParseScaleInput(QStringLiteral("500,50"), kSheetProfilePlan, 0.001, 0.001, 0.0).xZoom,
              0.0);
}

// A refusal is shown with module "DrawCore", the dialog's title as help id and picture 1050; the zoom outputs stay.
TEST(KxScaleInputTest, RefusalShownAndZoomKept)
{
    struct Case
    {
        unsigned kind;
        const char* text;
        unsigned help;
        const char* message;
    };
    const Case cases[] = {
        {kSheetSitePlan, "0", 10038, "Maßstabsangabe nicht erkannt (Beispiel: 1 : 100)"},
        {kSheetPlanFrame, "0", 10040, "Maßstabsangabe nicht erkannt (Beispiel: 1 : 100)"},
        {kSheetProfilePlan, "0", 10040, "Längs-Maßstab nicht erkannt (Beispiel 1 : 1000)"},
        {kSheetProfilePlan, "1000,0", 10040, "Höhenmaßstab nicht erkannt (Beispiel 1 : 1000, 1: 100)"},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        double x = 7.0, y = 8.0;
        EXPECT_EQ(kxscaleinput::ReadScaleInput(QString::fromUtf8(c.text), c.kind, 0.001, 0.001, 0.01, feedback, &x, &y),
                  0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& q = feedback.Questions()[0].question;
        EXPECT_EQ(q.module, QStringLiteral("DrawCore"));
        EXPECT_EQ(q.helpId, c.help);
        EXPECT_EQ(q.picture, 1050u);
        EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(x, 7.0);
        EXPECT_EQ(y, 8.0);
    }
    KxRecordingFeedback feedback;
    double x = 0.0, y = 0.0;
    EXPECT_EQ(kxscaleinput::ReadScaleInput(QStringLiteral("500,100"), kSheetProfilePlan, 0.001, 0.001, 0.01, feedback,
                                           &x, &y),
              1);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
