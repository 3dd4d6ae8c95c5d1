// The cylinder fit of the 3D objects from the start values its model proposes (the axis from the points' second
// moments, radius 1 m) and the dialog that lets the user confirm them, against scipy's least_squares on pillars
// measured all around, from one side only, and on a tilted pipe: data/objects3d/cylinder_fit_reference.py wrote
// data/objects3d/cylinder_fit_reference.txt.

#include "KxTestEnv.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects3d/KxO3DCylinderStart.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/ui/KxInitCylindDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxo3dcylinderfittest
{
// One reference cylinder: the measured points as three parallel arrays, and the numbers the fit
// must reach. In expected, indices 0 to 2 hold the axis point, 3 the bearing, 4 the zenith, 5 the
// radius and 6 the rms.
struct FitCase
{
    QString name;
    std::vector<double> x, y, z;
    std::vector<double> expected; // axis point (m), bearing, zenith (gon), radius, rms (m)
};

// Reads the tagged lines in order: "case" opens a new entry, and the "P" and "E" lines after it
// add to that entry, so their order in the file matters. Other tags are ignored. A file that can't
// be opened gives an empty list.
std::vector<FitCase> ReadCases()
{
    QFile in(kxtest::DataPath(QStringLiteral("objects3d/cylinder_fit_reference.txt")));
    std::vector<FitCase> cases;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f[0] == QStringLiteral("case")) {
            cases.push_back(FitCase{f[1], {}, {}, {}, {}});
        } else if (f[0] == QStringLiteral("P") && !cases.empty()) {
            cases.back().x.push_back(f[1].toDouble());
            cases.back().y.push_back(f[2].toDouble());
            cases.back().z.push_back(f[3].toDouble());
        } else if (f[0] == QStringLiteral("E") && !cases.empty()) {
            // Starts at 1 because f[0] is the tag, which puts the first number at expected[0].
            for (int i = 1; i < f.size(); ++i)
                cases.back().expected.push_back(f[i].toDouble());
        }
    }
    return cases;
}

// Compares direction, radius, position of the axis and rms separately, so that a failure shows
// which part of the fit is off.
TEST(KxO3DCylinderFitTest, CoarseDifferencesLeftTheFitAboveTheMinimumFromItsOwnStartValues)
{
    const std::vector<FitCase> cases = ReadCases();
    // Without this check an unreadable reference file would leave the loop with nothing to do and
    // the test would pass.
    ASSERT_EQ(cases.size(), 3u);
    for (const FitCase& c : cases) {
        const auto n = static_cast<std::int64_t>(c.x.size());
        const std::vector<double> offsets(c.x.size(), 0.0), weights(c.x.size(), 1.0);
        // Nobody decides: the fit starts from the values its model proposes.
        KxRecordingFeedback feedback;
        const KxO3Dcylinder cylinder(c.x.data(), c.y.data(), c.z.data(), offsets.data(), weights.data(), n, 5e-5,
                                     feedback);
        ASSERT_TRUE(cylinder.IsValid()) << c.name.toStdString();
        // Exactly one decision was put to the feedback, so the start values did go through it.
        ASSERT_EQ(feedback.Decisions().size(), 1);
        double w[3];
        cylinder.GetMainVector(w);
        // An axis has no preferred sense, so the vector is turned to point upwards; otherwise the
        // same line could give a bearing 200 gon away.
        if (w[2] < 0.0)
            for (double& component : w)
                component = -component;
        const double gonPerRadian = 200.0 / 3.14159265358979323846;
        // East comes first in atan2, so the angle runs clockwise from north. Adding 400 before
        // fmod brings it into 0 to 400: a vector due west gives -100, then 300 gon.
        const double bearing = std::fmod(std::atan2(w[0], w[1]) * gonPerRadian + 400.0, 400.0);
        const double zenith = std::atan2(std::hypot(w[0], w[1]), w[2]) * gonPerRadian;
        const std::vector<double>& e = c.expected;
        // The bearing of an axis 0.03 gon off the vertical moves with its tip: compare the tip's direction.
        EXPECT_NEAR(bearing * std::sin(zenith / gonPerRadian), e[3] * std::sin(e[4] / gonPerRadian), 1e-6)
            << c.name.toStdString();
        EXPECT_NEAR(zenith, e[4], 1e-6) << c.name.toStdString();
        EXPECT_NEAR(cylinder.GetRadius(), e[5], 1e-6) << c.name.toStdString();
        double a, b, t;
        // The fit may place its axis point anywhere along the axis, so only the offsets a and b
        // across it are tested, and t is left out.
        cylinder.GlobalToLocal(e[0], e[1], e[2], &a, &b, &t);
        EXPECT_LT(std::hypot(a, b), 1e-6) << c.name.toStdString();
        double sum = 0.0;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            const double d = cylinder.GetRadialDeviation(c.x[i], c.y[i], c.z[i], &t);
            sum += d * d;
        }
        // The tolerance can be tighter than that of the parameters because near the minimum the
        // rms changes only with the square of their errors.
        EXPECT_NEAR(std::sqrt(sum / double(n)), e[6], 1e-9) << c.name.toStdString();
    }
}

TEST(KxO3DCylinderFitTest, TheStartDialogShowsTheProposalToThreeDecimalsAndCancelStopsTheFit)
{
    kxw::test::ModalDriver modal;
    // The handler is registered before Show, since Show returns only once the dialog has been
    // closed.
    modal.onModal(KxInitCylindDialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxInitCylindDialog::kBearing), QStringLiteral("123.457"));
        EXPECT_EQ(d.text(KxInitCylindDialog::kRadius), QStringLiteral("1.000"));
        d.type(KxInitCylindDialog::kRadius, QStringLiteral("0.4"));
        d.click(IDOK);
    });
    KxO3DCylinderStart start(123.456789, 2.5, 1.0);
    EXPECT_TRUE(KxDecisionDialogs::Show(start));
    EXPECT_FALSE(start.cancelled);
    // The bearing was not typed over, yet it returns as the three decimals displayed, not as
    // 123.456789.
    EXPECT_DOUBLE_EQ(start.azimuth, 123.457);
    EXPECT_DOUBLE_EQ(start.radius, 0.4);

    // Now the dialog is opened by the fit itself, through the feedback passed to the constructor,
    // and cancelling must leave the cylinder invalid.
    modal.onModal(KxInitCylindDialog::kTemplate, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    const FitCase c = ReadCases().front();
    const std::vector<double> offsets(c.x.size(), 0.0), weights(c.x.size(), 1.0);
    KxDialogFeedback program(nullptr);
    const KxO3Dcylinder cylinder(c.x.data(), c.y.data(), c.z.data(), offsets.data(), weights.data(),
                                 static_cast<std::int64_t>(c.x.size()), 5e-5, program);
    EXPECT_FALSE(cylinder.IsValid());
}
} // namespace kxo3dcylinderfittest
