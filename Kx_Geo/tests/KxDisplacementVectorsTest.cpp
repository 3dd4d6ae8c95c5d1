// KxDisplacementVectors: upkeep under point deletion and its undo (nested too), sizes, the arrow shapes (short
// arrows without head, the head's corners), the tooltip beside a 5 cm vector and drawing into an image with a stop.

#include "obsanalysis/KxDisplacementVectors.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(KxDisplacementVectors, DeletedPointsVectorComesBackOnUndo)
{
    KxDisplacementVectors vectors;
    vectors.Add(2, 0.003, 0.004, 0, 0);
    vectors.Add(3, 0.010, 0, 0.002, KxDisplacementVectors::kHeight);
    vectors.Add(7, 0, 0.001, 0, 0);
    vectors.UpdatePoints(2, -1); // point 2 deleted
    EXPECT_EQ(vectors.Get(0, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(vectors.Get(1, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(vectors.Get(2, nullptr, nullptr, nullptr, nullptr), 6);
    vectors.UpdatePoints(2, -1); // the next point, now at 2, deleted too
    EXPECT_EQ(vectors.Get(1, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(vectors.Get(2, nullptr, nullptr, nullptr, nullptr), 5);
    EXPECT_NEAR(vectors.GetAveSize(true), 0.001, 1e-15) << "only the live vector counts";

    vectors.UpdatePoints(2, 1); // the second deletion undone
    double dx = 0, dz = 0;
    std::uint32_t flags = 0;
    EXPECT_EQ(vectors.Get(1, &dx, nullptr, &dz, &flags), 2);
    EXPECT_DOUBLE_EQ(dx, 0.010);
    EXPECT_DOUBLE_EQ(dz, 0.002);
    EXPECT_EQ(flags, 7u) << "1 and 2 are always set";
    EXPECT_EQ(vectors.Get(0, nullptr, nullptr, nullptr, nullptr), -1) << "the first deletion still stands";
    vectors.UpdatePoints(2, 1); // the first deletion undone
    EXPECT_EQ(vectors.Get(0, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(vectors.Get(1, nullptr, nullptr, nullptr, nullptr), 3);
    EXPECT_EQ(vectors.Get(2, nullptr, nullptr, nullptr, nullptr), 7);

    vectors.UpdatePoints(0, 2); // two points inserted in front
    EXPECT_EQ(vectors.GetIndex(9), 2);
    EXPECT_EQ(vectors.GetIndex(7), -1);
    EXPECT_THROW(vectors.Get(3, nullptr, nullptr, nullptr, nullptr), std::invalid_argument);
}

TEST(KxDisplacementVectors, Sizes)
{
    KxDisplacementVectors vectors;
    EXPECT_EQ(vectors.GetAveSize(true), 0);
    EXPECT_EQ(vectors.GetMaxSize(false), 0);
    vectors.Add(0, 0.003, 0.004, -0.006, 4);
    vectors.Add(1, 0.006, 0.008, 0.002, 4);
    EXPECT_NEAR(vectors.GetAveSize(true), 0.0075, 1e-15);
    EXPECT_NEAR(vectors.GetMaxSize(true), 0.010, 1e-15);
    EXPECT_NEAR(vectors.GetAveSize(false), 0.004, 1e-15);
    EXPECT_NEAR(vectors.GetMaxSize(false), 0.006, 1e-15);
}

// At 40 pixels per centimetre (4000 per metre): a 1 mm shift at vector scale 1 is 4 pixels, a line without head;
// at scale 10 it is 40 pixels with a head; 0.5 mm (2 pixels) is not drawn; scale 0.2 gives no head at all.
TEST(KxDisplacementVectors, ArrowShapes)
{
    struct Case
    {
        double dx;
        double scale;
        bool drawn;
        bool head;
        double length;
    };
    const Case cases[] = {
        {0.001, 1, true, false, 4}, {0.001, 10, true, true, 40}, {0.0005, 1, false, false, 0},
        {1.0, 0.2, true, false, 800}, {0.008, 1, true, true, 32},
    };
    for (const Case& c : cases) {
        const auto arrow = KxDisplacementVectors::ArrowOf(QPointF(10, 10), c.dx, 0, 4000, c.scale);
        ASSERT_EQ(arrow.has_value(), c.drawn) << c.dx << " " << c.scale;
        if (!arrow)
            continue;
        EXPECT_NEAR(arrow->line.length(), c.length, 1e-9);
        EXPECT_EQ(arrow->head.has_value(), c.head) << c.dx << " " << c.scale;
    }
    // Scale 2 (A = 6), 80 pixels east: apex 6 back from the end, base 6 + 30 back and 6 to either side.
    const auto arrow = KxDisplacementVectors::ArrowOf(QPointF(0, 0), 0, -0.01, 4000, 2);
    ASSERT_TRUE(arrow && arrow->head);
    EXPECT_EQ(arrow->line.p2(), QPointF(0, 80)) << "a southward shift points down the screen";
    const QPolygonF& head = *arrow->head;
    ASSERT_EQ(head.size(), 3);
    EXPECT_NEAR(head[0].y(), 74, 1e-9);
    EXPECT_NEAR(head[1].y(), 44, 1e-9);
    EXPECT_NEAR(std::abs(head[1].x() - head[2].x()), 12, 1e-9);
}

TEST(KxDisplacementVectors, TipTextBesideAVector)
{
    KxObsTestPoints points({{QStringLiteral("P"), -1, 100, 200, 50}});
    KxDisplacementVectors vectors;
    vectors.Add(0, 0.0004, 0, 0, 0); // too short for a tooltip
    vectors.Add(0, 0.05, 0, 0.002, KxDisplacementVectors::kHeight);
    EXPECT_EQ(vectors.GetTipText(points, 100.025, 200.004, 0.01).toStdString(), "0.050 / 0.000 / 0.002");
    EXPECT_EQ(vectors.GetTipText(points, 100.025, 200.02, 0.01), QString()) << "2 cm off the line";
    EXPECT_EQ(vectors.GetTipText(points, 99.99, 200, 0.01), QString()) << "behind the start";
    KxDisplacementVectors plan;
    plan.Add(0, 0.03, 0.04, 0.5, 0);
    EXPECT_EQ(plan.GetTipText(points, 100.03, 200.04, 0.01).toStdString(), "0.030 / 0.040");
}

TEST(KxDisplacementVectors, DrawsIntoAnImageAndStops)
{
    KxObsTestPoints points({{QStringLiteral("P"), -1, 10, 90, 0}, {QStringLiteral("Q"), -1, 50, 50, 0}});
    KxDisplacementVectors vectors;
    vectors.Add(0, 0.1, 0, 0, 0);
    vectors.Add(1, 0, 0.1, 0, 0);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const KxScreenMapping mapping{1, 0, 1, 100}; // one pixel per metre, y0 at the top
    KxRecordingFeedback feedback;
    {
        QPainter painter(&image);
        // 0.4 px per cm and scale 10: a 10 cm shift is 40 pixels.
        EXPECT_EQ(vectors.Draw(painter, points, mapping, Qt::red, 0.4, 10, -1, feedback), 1);
    }
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red)) << "P's arrow runs east from (10, 10)";
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red)) << "Q's arrow runs north from (50, 50)";
    EXPECT_EQ(image.pixelColor(70, 70), QColor(Qt::white));

    QImage stopped(100, 100, QImage::Format_RGB32);
    stopped.fill(Qt::white);
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    {
        QPainter painter(&stopped);
        EXPECT_EQ(vectors.Draw(painter, points, mapping, Qt::red, 0.4, 10, -1, stop), 0);
    }
    EXPECT_EQ(stopped.pixelColor(30, 10), QColor(Qt::red));
    EXPECT_EQ(stopped.pixelColor(50, 30), QColor(Qt::white)) << "drawing stopped after the first arrow";
}
