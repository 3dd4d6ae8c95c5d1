// KxTwoPointFit: the similarity through two project points and their typed coordinates, the scale question
// (ratio outside 1 ± 1e-4, with 6 decimals), the distribution question, the local system proposed from the
// two names, and the refusals.

#include "app/KxCoreServices.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "ctrltrans/KxTwoPointFit.h"

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxtwopointfittest
{
/// Points 1 (0, 0) and 2 (100, 100); with `far` a third point 1000 m away widens the project.
void Fill(KxPointArray& points, bool far)
{
    // The tests look points up by these names. The pair lies on the diagonal, sqrt(2) * 100 =
    // 141.42136 apart, so both the distance and the turn onto an axis have known values.
    points.AddPoint(u"1", 3, 0, 0, 0, nullptr, nullptr, -1, nullptr, 1);
    points.AddPoint(u"2", 3, 100, 100, 0, nullptr, nullptr, -1, nullptr, 1);
    // With this point the extent grows to 1000 by 1000, and points 1 and 2 cover only a tenth of
    // it in each direction.
    if (far)
        points.AddPoint(u"3", 3, 1000, 1000, 0, nullptr, nullptr, -1, nullptr, 1);
}

TEST(KxTwoPointFit, AsksAboutTheScaleOnlyOutsideOneInTenThousand)
{
    // `answer` is the reply given to a question: 1 accepts the scale and 2 declines it, which
    // leaves no fit. The first row deviates by 9e-5 and asks nothing, so its 0 is not used; the
    // others deviate by 2e-4, above and below 1.
    struct Row { double factor; int questions; std::int64_t answer; bool fitted; };
    const double d = std::sqrt(2.0) * 100;
    for (const Row row : {Row{1.00009, 0, 0, true}, Row{1.0002, 1, 2, false}, Row{1.0002, 1, 1, true},
                          Row{0.9998, 1, 1, true}}) {
        // Points, feedback and results are new for each row, so the question count starts at zero.
        KxPointArray points(1000, 0);
        Fill(points, false);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(row.answer);
        // The typed positions lie d * factor apart on one axis while the project points lie d
        // apart, so the ratio of the distances is exactly `factor`.
        const KxTwoPointInput input{QStringLiteral("1"), QStringLiteral("2"), 500, 600, 500 + d * row.factor, 600};
        KxTransformation t;
        KxCtrlFitRecord record;
        EXPECT_EQ(KxTwoPointFit::Compute(points, input, false, t, record, feedback), row.fitted) << row.factor;
        // An assertion that stops the test, because the first question is indexed next.
        ASSERT_EQ(feedback.Questions().size(), row.questions) << row.factor;
        if (row.questions) {
            // The ratio is expected in brackets with six decimals, for example (1.000200).
            EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(
                QString::asprintf("(%.6f)", row.factor)))
                << feedback.Questions()[0].question.Message().toStdString();
        }
        if (row.fitted) {
            // point 1 lands on (500, 600), point 2 on the east axis through it
            EXPECT_NEAR(t.TransPoint(0, 0).x, 500, 1e-9);
            EXPECT_NEAR(t.TransPoint(0, 0).y, 600, 1e-9);
            EXPECT_NEAR(t.TransPoint(100, 100).y, 600, 1e-9);
            EXPECT_NEAR(t.GetScale(3), row.factor, 1e-12);
            // Compared exactly: the fitted scale must not reach these two height parameters, even
            // when `factor` is not 1.
            EXPECT_EQ(t.GetParam(KxTransformation::kTz), 0.0);
            EXPECT_EQ(t.GetParam(KxTransformation::kA33), 1.0);
        }
    }
}

TEST(KxTwoPointFit, ProposedLocalSystemGivesATurnWithScaleOne)
{
    KxPointArray points(1000, 0);
    Fill(points, false);
    const int decimals = KxCoreServices::Get().GetDecimals(2);
    const QString distance =
        KxTwoPointFit::ProposedDistance(points, QStringLiteral("1"), QStringLiteral("2"), decimals);
    EXPECT_EQ(distance, QStringLiteral("141.4214")); // the distance decimals of the standard level
    EXPECT_TRUE(KxTwoPointFit::ProposedDistance(points, QStringLiteral("1"), QStringLiteral("9"), decimals).isEmpty());
    KxRecordingFeedback feedback;
    // The rounded text serves as the typed distance: 141.4214 / 141.42136 is about 1.0000003, far
    // inside 1e-4, so no scale question arises and the scale is 1 only to within 1e-6.
    const KxTwoPointInput input{QStringLiteral("1"), QStringLiteral("2"), 0, 0, distance.toDouble(), 0};
    KxTransformation t;
    KxCtrlFitRecord record;
    ASSERT_TRUE(KxTwoPointFit::Compute(points, input, false, t, record, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_NEAR(t.GetScale(3), 1.0, 1e-6);
    // Angles are in gon: the 45 degree diagonal gives 50.
    EXPECT_NEAR(t.GetAngle(2), 50.0, 1e-6); // the diagonal turned onto the east axis
}

TEST(KxTwoPointFit, WideProjectAsksAboutTheDistribution)
{
    KxPointArray points(1000, 0);
    Fill(points, true);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(2);
    // The typed coordinates equal the project ones, so the ratio is 1 and any question can only
    // concern the distribution.
    const KxTwoPointInput input{QStringLiteral("1"), QStringLiteral("2"), 0, 0, 100, 100};
    KxTransformation t;
    KxCtrlFitRecord record;
    EXPECT_TRUE(KxTwoPointFit::Compute(points, input, false, t, record, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // The same input with the flag set now asks, and answer 2 declines the fit. The call before
    // recorded nothing, so the single question counted below comes from this one.
    EXPECT_FALSE(KxTwoPointFit::Compute(points, input, true, t, record, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Formatted(), kxctrltexts::PoorDistribution());
}

TEST(KxTwoPointFit, MissingNamesAndOnePositionGiveNoFit)
{
    KxPointArray points(1000, 0);
    Fill(points, false);
    // Same position as point 1, so the pair has distance zero and no ratio can be formed.
    points.AddPoint(u"4", 3, 0, 0, 0, nullptr, nullptr, -1, nullptr, 1);
    KxRecordingFeedback feedback;
    // Answer 1 would accept a question, so a false result here is a refusal by the fit itself.
    feedback.SetDefaultAnswer(1);
    KxTransformation t;
    KxCtrlFitRecord record;
    const KxTwoPointInput missing{QStringLiteral("1"), QStringLiteral("9"), 0, 0, 100, 100};
    EXPECT_FALSE(KxTwoPointFit::Compute(points, missing, false, t, record, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const KxTwoPointInput same{QStringLiteral("1"), QStringLiteral("4"), 0, 0, 100, 100};
    EXPECT_FALSE(KxTwoPointFit::Compute(points, same, false, t, record, feedback));
    // Both refused calls were given the same `t`, and this element still has its identity value.
    EXPECT_EQ(t.GetParam(KxTransformation::kA11), 1.0);
}
} // namespace kxtwopointfittest
