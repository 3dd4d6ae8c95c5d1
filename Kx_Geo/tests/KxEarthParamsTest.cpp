// KxEarthParams: the usual ranges of earth radius and refraction coefficient, the questions outside them and the
// answers that keep or refuse a value. Bessel 1841's semi-axes: a = 6377397.155 m, b = a (1 - 1/299.1528128).

#include "obs/KxEarthParams.h"
#include "refsys/KxEllipsoid.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
// Built at the first call and kept until the program ends, so the reference and the address taken
// from it stay valid.
const KxEllipsoid& BesselForTest()
{
    static const KxEllipsoid bessel(QStringLiteral("Bessel"), 6377397.155, 6377397.155 * (1 - 1 / 299.1528128));
    return bessel;
}
} // namespace

TEST(KxEarthParams, RadiiInsideTheRangeAskNothing)
{
    KxRecordingFeedback feedback;
    // Without an ellipsoid the fixed range applies; 6350 km and 6400 km themselves are accepted.
    for (const double radius : {6350000.0, 6371000.0, 6400000.0})
        EXPECT_EQ(KxEarthParams::CheckEarthRadius(radius, nullptr, feedback), 1) << radius;
    // Bessel: from b - 10 km = 6346078.96 m to a + 10 km = 6387397.16 m
    for (const double radius : {6346079.0, 6387397.0})
        EXPECT_EQ(KxEarthParams::CheckEarthRadius(radius, &BesselForTest(), feedback), 1) << radius;
    // One feedback serves all five radii, so a question from any of them would show here.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxEarthParams, RadiusOutsideAsksAndTakesTheAnswer)
{
    KxRecordingFeedback feedback;
    // The answers are used in the order queued: the first call is refused with -2 and returns 0,
    // the second is confirmed with 1 and returns 1.
    feedback.AnswerNext(-2);
    feedback.AnswerNext(1);
    EXPECT_EQ(KxEarthParams::CheckEarthRadius(6500000, nullptr, feedback), 0);
    EXPECT_EQ(KxEarthParams::CheckEarthRadius(6500000, nullptr, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 2);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.module, QStringLiteral("Geo"));
    EXPECT_EQ(q.helpId, 23650u);
    EXPECT_EQ(q.picture, 1080u);
    EXPECT_EQ(q.flags, 10u);
    // The radius is given in metres and shown in kilometres with three decimals.
    EXPECT_TRUE(q.Message().startsWith(QStringLiteral("Der Erdradius scheint mit 6500.000 km außerhalb")))
        << q.Message().toStdString();
}

TEST(KxEarthParams, RadiusOutsideTheEllipsoidNamesItsAxes)
{
    KxRecordingFeedback feedback;
    // The answer 2 refuses the value just as -2 does in the test before.
    feedback.SetDefaultAnswer(2);
    // 6346000 m lies 79 m below the lower limit b - 10 km = 6346078.96 m.
    EXPECT_EQ(KxEarthParams::CheckEarthRadius(6346000, &BesselForTest(), feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().startsWith(
        QStringLiteral("Der Erdradius mit 6346.000 km passt nicht zur Größe des Ellipsoides mit den Halbmessern "
                       "6377.397 km und 6356.079 km.")))
        << feedback.Questions()[0].question.Message().toStdString();
}

TEST(KxEarthParams, RefractionRange)
{
    KxRecordingFeedback feedback;
    // With a refusal as the default answer, a result of 1 can only come from a value that raised
    // no question. Both limits, -2 and 2, belong to the range.
    feedback.SetDefaultAnswer(-2);
    EXPECT_EQ(KxEarthParams::CheckRefraction(-2, feedback), 1);
    EXPECT_EQ(KxEarthParams::CheckRefraction(2, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(KxEarthParams::CheckRefraction(2.5, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(QStringLiteral("mit 2.50 außerhalb")));
}

TEST(KxEarthParams, FormatEarthRadius)
{
    // True gives whole metres, false gives kilometres with three decimals: 6371.0004 is shown as
    // 6371.000.
    EXPECT_EQ(KxEarthParams::FormatEarthRadius(6371000.4, true), QStringLiteral("6371000"));
    EXPECT_EQ(KxEarthParams::FormatEarthRadius(6371000.4, false), QStringLiteral("6371.000"));
}
