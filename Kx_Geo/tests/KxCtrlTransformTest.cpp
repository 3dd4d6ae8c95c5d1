// KxCtrlTransform: pairs by name with their roles, weights (1, 1000 for the fixed point), the review hook
// (when it is asked, what a cancel gives), the source points carried into the target store and the pairs
// recorded in the transformation. Target = source turned by 0.1 rad and shifted, heights + 2.5 m.

#include "ctrltrans/KxCtrlTransform.h"

#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxctrltransformtest
{
struct Stores
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};

    /// Adds a pair of one name with the validities; the target is the source moved (plus `offset` m east).
    void Add(const char16_t* name, std::uint32_t sourceValidity, std::uint32_t targetValidity, double x, double y,
             double z, double offset = 0)
    {
        const double c = std::cos(0.1), s = std::sin(0.1);
        source.AddPoint(name, sourceValidity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
        target.AddPoint(name, targetValidity, 100 + c * x + s * y + offset, 200 - s * x + c * y, z + 2.5, nullptr,
                        nullptr, -1, nullptr, 1);
    }
};

/// Four plan-and-height pairs, a height-only pair H and a source point without partner.
void FillStandard(Stores& stores, double offsetOfB = 0)
{
    stores.Add(u"A", 7, 7, 0, 0, 10);
    stores.Add(u"B", 7, 7, 100, 0, 11, offsetOfB);
    stores.Add(u"C", 7, 7, 100, 100, 12);
    stores.Add(u"D", 7, 7, 0, 100, 13);
    stores.Add(u"H", 4, 4, 0, 0, 14);
    stores.source.AddPoint(u"X", 7, 50, 50, 20, nullptr, nullptr, -1, nullptr, 1);
}

/// The recorded weights (plan, height) of the control point of the name.
std::pair<double, double> RecordedWeights(const KxTransformation& t, const QString& name)
{
    double plan = -1, height = -1;
    t.GetCtrlWeight(name, &plan, &height);
    return {plan, height};
}

struct ReviewerScope
{
    int calls = 0;
    bool accept = true;
    KxCtrlTransform::Reviewer previous;
    explicit ReviewerScope(bool acceptReview = true) : accept(acceptReview)
    {
        previous = KxCtrlTransform::SetReviewer([this](KxCtrlReview& review) {
            ++calls;
            EXPECT_TRUE(review.transformation != nullptr);
            EXPECT_TRUE(review.source != nullptr && review.target != nullptr);
            return accept;
        });
    }
    ~ReviewerScope() { KxCtrlTransform::SetReviewer(previous); }
};

TEST(KxCtrlTransform, FitsPlaneAndHeightsOverThePairsOfEqualNames)
{
    Stores stores;
    FillStandard(stores);
    KxRect extent;
    KxCtrlTransformRequest request;
    request.kind = 7;
    request.extent = &extent;
    double residuals[5] = {1, 1, 1, 1, 1};
    bool cancelled = true;
    const auto t = KxCtrlTransform::Transform(&stores.source, &stores.target, request, residuals, &cancelled);
    ASSERT_TRUE(t);
    EXPECT_FALSE(cancelled);
    EXPECT_NEAR(t->GetParam(KxTransformation::kA11), std::cos(0.1), 1e-12);
    EXPECT_NEAR(t->GetParam(KxTransformation::kA12), std::sin(0.1), 1e-12);
    EXPECT_NEAR(t->GetParam(KxTransformation::kTx), 100, 1e-9);
    EXPECT_NEAR(t->GetParam(KxTransformation::kTz), 2.5, 1e-9);
    EXPECT_EQ(t->GetParam(KxTransformation::kA33), 1.0); // heights: a shift only
    for (const double r : residuals)
        EXPECT_NEAR(r, 0.0, 1e-9);
    // the extent holds the target positions of the four plan pairs
    EXPECT_NEAR(extent.Width(), std::cos(0.1) * 100 + std::sin(0.1) * 100, 1e-6);
}

TEST(KxCtrlTransform, TooFewPairsGiveNothing)
{
    struct Row { unsigned kind; std::uint32_t validity; };
    // one plan pair for a plane fit; no height pair for a height fit
    for (const Row row : {Row{3, 7}, Row{7, 7}, Row{4, 3}}) {
        Stores stores;
        stores.Add(u"A", row.validity, row.validity, 0, 0, 10);
        if (row.kind == 4)
            stores.Add(u"B", 3, 3, 100, 0, 10);
        KxCtrlTransformRequest request;
        request.kind = row.kind;
        EXPECT_FALSE(KxCtrlTransform::Transform(&stores.source, &stores.target, request, nullptr, nullptr))
            << row.kind;
    }
}

TEST(KxCtrlTransform, RecordsEachPairWithTheWeightsOfItsRoles)
{
    struct Row { unsigned kind; double planOfH, heightOfH, planOfA, heightOfA; };
    // A is the fixed point (1000 in both roles), H shares only heights
    for (const Row row : {Row{7, 0, 1, 1000, 1000}, Row{3, 0, 0, 1000, 0}, Row{4, 0, 1, 0, 1000}}) {
        Stores stores;
        FillStandard(stores);
        KxCtrlTransformRequest request;
        request.kind = row.kind;
        request.fixedPoint = stores.source.GetIndex(u"               A");
        ASSERT_GE(request.fixedPoint, 0);
        request.recordCtrlPoints = true;
        const auto t = KxCtrlTransform::Transform(&stores.source, &stores.target, request, nullptr, nullptr);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetCtrlPointCount(), 5);
        EXPECT_EQ(RecordedWeights(*t, QStringLiteral("H")), std::make_pair(row.planOfH, row.heightOfH)) << row.kind;
        EXPECT_EQ(RecordedWeights(*t, QStringLiteral("A")), std::make_pair(row.planOfA, row.heightOfA)) << row.kind;
    }
}

TEST(KxCtrlTransform, ReviewIsShownAsAsked)
{
    struct Row { int review; double offsetOfB; int calls; };
    // review 1 only after an elimination (B 0.5 m off), review 2 always, review 0 never
    for (const Row row : {Row{1, 0, 0}, Row{1, 0.5, 1}, Row{2, 0, 1}, Row{0, 0.5, 0}}) {
        Stores stores;
        FillStandard(stores, row.offsetOfB);
        stores.Add(u"E", 7, 7, 50, 150, 10);
        ReviewerScope reviewer;
        KxCtrlTransformRequest request;
        request.review = row.review;
        EXPECT_TRUE(KxCtrlTransform::Transform(&stores.source, &stores.target, request, nullptr, nullptr));
        EXPECT_EQ(reviewer.calls, row.calls) << row.review << " " << row.offsetOfB;
    }
}

TEST(KxCtrlTransform, CancelledReviewGivesNothing)
{
    Stores stores;
    FillStandard(stores);
    ReviewerScope reviewer(false);
    KxCtrlTransformRequest request;
    request.review = 2;
    bool cancelled = false;
    EXPECT_FALSE(KxCtrlTransform::Transform(&stores.source, &stores.target, request, nullptr, &cancelled));
    EXPECT_TRUE(cancelled);
}

TEST(KxCtrlTransform, AppendAllCarriesEverySourcePointIntoTheTarget)
{
    Stores stores;
    FillStandard(stores);
    KxCtrlTransformRequest request;
    request.kind = 7;
    request.appendAll = true;
    ASSERT_TRUE(KxCtrlTransform::Transform(&stores.source, &stores.target, request, nullptr, nullptr));
    const std::int64_t x = stores.target.GetIndex(u"               X");
    ASSERT_GE(x, 0);
    double e = 0, n = 0, h = 0;
    EXPECT_EQ(stores.target.GetPoint(x, &e, &n, &h), 7u);
    EXPECT_NEAR(e, 100 + std::cos(0.1) * 50 + std::sin(0.1) * 50, 1e-9);
    EXPECT_NEAR(n, 200 - std::sin(0.1) * 50 + std::cos(0.1) * 50, 1e-9);
    EXPECT_NEAR(h, 22.5, 1e-9);
    EXPECT_EQ(stores.target.GetCount(), 6); // the pairs merge with their targets
}
} // namespace kxctrltransformtest
