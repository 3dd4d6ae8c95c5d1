// The main point rule of the main-point files: lines and arcs keep the start radius's curvature, a clothoid runs
// from the start to the end radius, and where its parameter and length give another end curvature than the end
// radius that one holds, with the sign of the start radius, of the end radius where the start radius is 0, else of
// the parameter. The curvatures of the geometric cases follow from k = 1/R and the clothoid's k2 - k1 = L / A^2.

#include "axis/formats/KxAxisRebElement.h"

#include <gtest/gtest.h>

TEST(KxAxisRebElement, TheCurvaturesOfLinesArcsAndClothoidsFollowTheirRadiiAndParameters)
{
    struct Case
    {
        const char* what;
        double r0, a0, length, r1;
        double k1, k2;
    };
    const Case cases[] = {
        {"straight", 0.0, 0.0, 100.0, 300.0, 0.0, 0.0},
        {"arc to the left", -250.0, 0.0, 70.0, 0.0, -0.004, -0.004},
        {"radius of 0.4 mm is none", 0.0004, 0.0, 10.0, 0.0, 0.0, 0.0},
        {"entry clothoid to the right", 0.0, 120.0, 48.0, 300.0, 0.0, 1.0 / 300.0},
        {"entry clothoid to the left", 0.0, 100.0, 40.0, -250.0, 0.0, -0.004},
        {"exit clothoid", 300.0, -120.0, 48.0, 0.0, 1.0 / 300.0, 0.0},
        {"clothoid between two arcs", 500.0, 100.0, 20.0, 250.0, 0.002, 0.004},
        // A and the length give 0.004, the end radius 0.002: the end radius's sign goes with A's value.
        {"end radius at odds, start radius 0", 0.0, 100.0, 40.0, -500.0, 0.0, -0.004},
        {"end radius at odds", 1000.0, 100.0, 30.0, 500.0, 0.001, 0.004},
    };
    for (const Case& c : cases) {
        KxAxisRebMainPoint from;
        from.station = 1000.0;
        from.radius = c.r0;
        from.a = c.a0;
        double k1 = 1.0;
        double k2 = 1.0;
        KxAxisRebElement::Curvatures(from, 1000.0 + c.length, c.r1, KxAxisRebElement::Reb040(), &k1, &k2);
        EXPECT_NEAR(k1, c.k1, 1e-12) << c.what;
        EXPECT_NEAR(k2, c.k2, 1e-12) << c.what;
    }
}
