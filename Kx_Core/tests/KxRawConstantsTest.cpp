// The coordinate offsets proposed for instruments with a limited coordinate range, worked out by hand from the
// rule "whole multiples of the range's width and height below the extent's minimum".
#include "instruments/KxRawConstants.h"

#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
TEST(KxRawConstants, OffsetsAreWholeRangesBelowTheExtent)
{
    struct Case
    {
        KxRect allowed;
        double east;
        double north;
        int messages;
    };
    // The points of a village survey: east 385 200 to 385 700 m, north 5 712 300 to 5 712 750 m.
    const KxRect box(385200.0, 5712300.0, 385700.0, 5712750.0);
    const Case cases[] = {
        {KxRect(0.0, 0.0, 100000.0, 100000.0), 300000.0, 5700000.0, 0},
        // A negative minimum is raised to 0: ranges of 50 000 m.
        {KxRect(-50000.0, -50000.0, 50000.0, 50000.0), 350000.0, 5700000.0, 0},
        // Too narrow for the extent: the message, and offsets of 100 m steps all the same.
        {KxRect(0.0, 0.0, 100.0, 1000.0), 385200.0, 5712000.0, 1},
        // An empty range keeps the offsets as they were.
        {KxRect(0.0, 0.0, 0.0, 0.0), -1.0, -1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowed.Width());
        KxRecordingFeedback feedback;
        double east = -1.0;
        double north = -1.0;
        int asked = 0;
        KxRawConstants::ProposeConstantsForBox(box, c.allowed, east, north, 0, &asked, feedback);
        EXPECT_DOUBLE_EQ(east, c.east);
        EXPECT_DOUBLE_EQ(north, c.north);
        EXPECT_EQ(feedback.Questions().size(), c.messages);
        EXPECT_EQ(asked, 1);
    }
}

TEST(KxRawConstants, TheMessageComesOnceAndNotWhenQuiet)
{
    const KxRect box(0.0, 0.0, 500.0, 500.0);
    const KxRect narrow(0.0, 0.0, 100.0, 100.0);
    KxRecordingFeedback feedback;
    double east = 0.0;
    double north = 0.0;
    int asked = 0;
    KxRawConstants::ProposeConstantsForBox(box, narrow, east, north, 1, &asked, feedback);
    EXPECT_EQ(asked, 0);
    KxRawConstants::ProposeConstantsForBox(box, narrow, east, north, 0, &asked, feedback);
    KxRawConstants::ProposeConstantsForBox(box, narrow, east, north, 0, &asked, feedback);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("Der Koordinatenbereich des Tachymeters")));
}
} // namespace
