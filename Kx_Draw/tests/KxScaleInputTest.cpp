// The scale typed into a drawing window's scale box: one number on plans, horizontal and vertical numbers on
// section sheets, and the messages of entries that are not understood.

#include "engine/KxScaleInput.h"

#include <gtest/gtest.h>

namespace
{
TEST(KxScaleInputTest, ParseTable)
{
    struct Case
    {
        const char* text;
        unsigned type;
        unsigned error;
        double xZoom;
        double yZoom;
    };
    // Plans at 1 : 500 (scale 1/500); section sheets at 1 : 1000 horizontally and 1 : 100 vertically.
    const double s = 1.0 / 500;
    const Case cases[] = {
        {"500", 0, 0, 1.0, 1.0},
        {"250", 0, 0, 2.0, 2.0},
        {"250", 4, 0, 2.0, 2.0},
        {"1000,5", 0, 0, 500.0 / 1000.5, 500.0 / 1000.5}, // decimal comma on plans
        {"0", 0, KxScaleInput::kErrorPlan, 0.0, 0.0},
        {"", 0, KxScaleInput::kErrorPlan, 0.0, 0.0},
        {"abc", 0, KxScaleInput::kErrorPlan, 0.0, 0.0},
        {"0.0009", 0, KxScaleInput::kErrorPlan, 0.0, 0.0},
        {"1000,100", 1, 0, 1.0, 1.0},
        {"500,50", 2, 0, 2.0, 2.0},
        {"1000", 1, 0, 1.0, 1.0}, // one number serves both axes
        {"2000, 100", 1, 0, 0.5, 1.0},
        {"0", 1, KxScaleInput::kErrorHorizontal, 0.0, 0.0},
        {"0,100", 2, KxScaleInput::kErrorHorizontal, 0.0, 0.0},
        {"1000,0", 1, KxScaleInput::kErrorVertical, 0.0, 0.0},
        {"1000,x", 3, KxScaleInput::kErrorVertical, 0.0, 0.0},
        {"1000,", 1, 0, 1.0, 1.0}, // a comma at the end does not split; it is a decimal comma
        {"1,5", 1, 0, 1000.0, 20.0},  // a comma at the second character splits
        {",5", 2, 0, 2000.0, 2000.0}, // a leading comma does not split; it is a decimal comma
    };
    for (const Case& c : cases) {
        const KxScaleInput::Result r = KxScaleInput::Parse(QString::fromUtf8(c.text), c.type, s, 1.0 / 1000, 1.0 / 100);
        EXPECT_EQ(r.error, c.error) << c.text << " type " << c.type;
        EXPECT_NEAR(r.xZoom, c.xZoom, 1e-12) << c.text << " type " << c.type;
        EXPECT_NEAR(r.yZoom, c.yZoom, 1e-12) << c.text << " type " << c.type;
    }
}

TEST(KxScaleInputTest, SplitAtTheFirstInnerComma)
{
    struct Case
    {
        const char* text;
        bool split;
        const char* horizontal;
        const char* vertical;
    };
    const Case cases[] = {
        {"1000,100", true, "1000", "100"}, {"1,2", true, "1", "2"},     {",100", false, ",100", ""},
        {"100,", false, "100,", ""},       {"1,5,2", true, "1", "5,2"}, {"500", false, "500", ""},
    };
    for (const Case& c : cases) {
        QString h;
        QString v;
        EXPECT_EQ(KxScaleInput::Split(QString::fromUtf8(c.text), &h, &v), c.split) << c.text;
        EXPECT_EQ(h, QString::fromUtf8(c.horizontal)) << c.text;
        EXPECT_EQ(v, QString::fromUtf8(c.vertical)) << c.text;
    }
}

TEST(KxScaleInputTest, TitleAndSingleScaleByType)
{
    EXPECT_EQ(KxScaleInput::TitleId(0), KxScaleInput::kTitlePlan);
    EXPECT_EQ(KxScaleInput::TitleId(1), KxScaleInput::kTitleSection);
    EXPECT_EQ(KxScaleInput::TitleId(4), KxScaleInput::kTitleSection);
    EXPECT_EQ(KxScaleInput::IsSingleScale(4), 1);
    EXPECT_EQ(KxScaleInput::IsSingleScale(2), 0);
}
} // namespace
