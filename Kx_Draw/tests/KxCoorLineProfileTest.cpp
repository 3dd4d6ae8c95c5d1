// KxCoorLine::CanDraw: heights enough for a long section, the extent of stations and heights, and the questions.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
using kxcoorlinetest::At;

/// Heights 100.2, 101.0 and one point without height (validity 3), along 250 m.
std::unique_ptr<KxPointArray> ProfileStore()
{
    return kxcoorlinetest::MakeStore({{0, 0, 100.2}, {100, 0, 101.0}, {250, 0, 0.0, 3}});
}

TEST(KxCoorLineCanDrawTest, ExtentSpansLengthAndHeights)
{
    auto store = ProfileStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    KxRect extent;
    KxRecordingFeedback feedback;
    EXPECT_EQ(line->CanDraw(&extent, 0, feedback), 1) << "silent: partly missing heights still draw";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_DOUBLE_EQ(extent.left, 0.0);
    EXPECT_DOUBLE_EQ(extent.right, 250.0);
    EXPECT_DOUBLE_EQ(extent.bottom, 100.2);
    EXPECT_DOUBLE_EQ(extent.top, 101.0);
}

TEST(KxCoorLineCanDrawTest, PartlyMissingHeightsAreAsked)
{
    auto store = ProfileStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    EXPECT_EQ(line->CanDraw(nullptr, 1, feedback), 1);
    feedback.AnswerNext(-2);
    EXPECT_EQ(line->CanDraw(nullptr, 1, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Von den 3 Linienpunkten haben nur 2 eine Höhe. Profil trotzdem "
                                                     "zeichnen?"));
    auto full = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1)});
    EXPECT_EQ(full->CanDraw(nullptr, 1, feedback), 1);
    EXPECT_EQ(feedback.Messages().size(), 2) << "all heights there: nothing asked";
}

TEST(KxCoorLineCanDrawTest, FewerThanTwoHeightsAreTold)
{
    auto store = ProfileStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(1), At(2)});
    KxRect extent;
    KxRecordingFeedback feedback;
    EXPECT_EQ(line->CanDraw(&extent, 1, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Linie hat weniger als 2 Punkte")));
    EXPECT_EQ(line->CanDraw(&extent, 0, feedback), 0);
    EXPECT_EQ(feedback.Messages().size(), 1) << "silent";
    EXPECT_DOUBLE_EQ(extent.bottom, 101.0);
}
} // namespace
