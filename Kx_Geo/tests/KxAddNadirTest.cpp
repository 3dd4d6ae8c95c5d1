// Storing foot points: the names by the mask's name and running number and by counting a start name up; the foot
// and height on a plane line (the height difference against interpolated line heights) and on a line in space
// (numpy closed form, below); the height options offered for plane lines, alignments with and without gradient and
// records without heights; the refusals of a constant mask under unique names and of foot names that are too long;
// all feet in one undo step.
//
// Spatial foot, numpy: u = (10, 0, 10) / |(10, 0, 10)|; a = (10, 5, 0) . u = 7.0710678; foot = a u = (5, 0, 5).

#include "linecons/KxAddNadir.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <QMap>

#include <vector>

namespace kxaddnadirtest
{
/// The alignments' face with the name masks of "*" (the name) and "#" (the number) that the foot names use.
class MaskAxes : public KxAxes
{
public:
    // The name placeholder wins when a mask holds both: "X-*" gives 1, "F#" gives 2 and a plain
    // "500" gives 0, which leaves it open to being counted up.
    int GetPointMaskType(const QString& mask) const override
    {
        return mask.contains(u'*') ? 1 : mask.contains(u'#') ? 2 : 0;
    }
    // Replaces just the first placeholder, testing them in the same order as GetPointMaskType so
    // that type and result agree. "X-*" with the name 17 becomes "X-17", "F#" with the number 2
    // becomes "F2", and a mask without a placeholder comes back unchanged.
    QString ConvertPointMask(const QString& mask, const QString& name, double, long long number, int) const override
    {
        QString result = mask;
        if (mask.contains(u'*')) return result.replace(result.indexOf(u'*'), 1, name);
        if (mask.contains(u'#')) return result.replace(result.indexOf(u'#'), 1, QString::number(number));
        return result;
    }
};

// Has the signature SetFacadeMaker expects. The project is ignored because MaskAxes keeps no
// state, and the caller owns the result.
std::unique_ptr<KxCoorFacade> MakeMaskAxes(KxProject&)
{
    return std::make_unique<MaskAxes>();
}

/// A straight alignment north from (0, 0), 100 m, with or without a gradient from 100 to 102.
class NorthAxis : public KxLineAxis
{
public:
    // The flag drives both GetVtElementCount and GetElevation, so the axis cannot report a
    // gradient and then fail to give a height on its range.
    explicit NorthAxis(bool gradient) : m_gradient(gradient) {}
    QString GetName() const override { return QStringLiteral("N"); }
    // The stations 0 to 100 match the y values of the records the tests pass, so station and y are
    // the same number.
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = 0.0;
        *last = 100.0;
        return 1;
    }
    int IsClosed(double) const override { return 0; }
    std::int64_t GetVtElementCount() const override { return m_gradient ? 1 : 0; }
    int GetPosition(double, double, double*, double*) const override { return 0; }
    // The axis is the y axis, so the foot of (x, y) is (0, y), with the signed offset x in
    // result[0] and the station y in result[1]. The point (3, 40) gives offset 3, station 40 and
    // foot (0, 40). Both range ends count as inside; beyond them it returns 0 and leaves the
    // outputs untouched.
    int GetStation(double x, double y, double sMin, double sMax, double, double, double result[2],
                   double foot[2]) const override
    {
        if (y < sMin || y > sMax) return 0;
        result[0] = x;
        result[1] = y;
        foot[0] = 0.0;
        foot[1] = y;
        return 1;
    }
    // Rises 2 m over 100 m, so station 40 has the height 100.8. Without a gradient it returns 0
    // and does not write the height, so a caller has to test the result first.
    int GetElevation(double station, double* height) const override
    {
        if (!m_gradient) return 0;
        *height = 100.0 + 0.02 * station;
        return 1;
    }
    void Draw(kxw::DC&, const double[4], double, double, double) const override {}
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest&, KxReports&) const override { return 0; }

private:
    bool m_gradient;
};

// Keeps in memory what a report would print. Values are appended under their column name, so each
// column's list follows the order in which the rows were written.
class RecordingReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        loaded << name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { values[name] << text; }
    // Numbers are kept as text with three decimals, so a test compares 10.0 as "10.000". The
    // integer overload below adds no decimals.
    void SetListValue(const QString& name, double value) override { values[name] << QString::number(value, 'f', 3); }
    void SetListValue(const QString& name, std::int64_t value) override { values[name] << QString::number(value); }
    int OutputList(int) override
    {
        ++outputs;
        return 1;
    }
    int outputs = 0;
    QStringList loaded;
    QMap<QString, QStringList> values;
};

// Both the facade maker and the unique-names setting are shared beyond one test, so SetUp installs
// them and TearDown takes them back. Unique names start switched off; a test that needs the
// refusal turns them on itself.
class KxAddNadirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, MakeMaskAxes);
        unique = KxCoreServices::Get().GetSetting(KxCoreServices::kUnique);
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    }
    void TearDown() override
    {
        KxCoreServices::Get().SetSetting(unique, KxCoreServices::kUnique);
        // Removing the maker keeps MaskAxes from reaching projects in tests that run later in the
        // same process.
        KxProject::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
    }
    // Gives every point an undo group of its own, so a later single Undo takes back the feet and
    // leaves the source points in place. Returns the index of the new point.
    std::int64_t Add(const QString& name, const KxPoint3D& p, std::uint32_t validity)
    {
        int mode = 0;
        project->StartUndoGroup(1, 0);
        const std::int64_t index = project->AddTaskPoint(name, p, validity, tag_OBJINFO(), &mode, KxFeedback::Silent());
        project->CloseUndoGroup();
        return index;
    }
    // Lists the names in index order, so feet stored later appear behind the source points.
    QStringList Names() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            names << project->GetPointName(i, 0).trimmed();
        return names;
    }
    /// The plane line (0, 0) - (0, 100) with the record heights.
    static KxAddNadir::Record At(double y, double z) { return {0.0, y, z}; }

    int unique = 0;
    KxTestProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxAddNadirTest, FootNamesFollowTheMaskTheRunningNumberOrTheCountedStartName)
{
    const std::vector<std::int64_t> points = {Add(QStringLiteral("17"), KxPoint3D(3.0, 10.0, 0.0), 3u),
                                              Add(QStringLiteral("18"), KxPoint3D(-2.0, 20.0, 0.0), 3u),
                                              Add(QStringLiteral("19"), KxPoint3D(1.0, 30.0, 0.0), 3u)};
    KxAddNadir nadir(*project, At(0.0, KxAddNadir::kNotSet), At(100.0, KxAddNadir::kNotSet), 0, points, nullptr,
                     KxCoreServices::Get(), feedback);
    const struct
    {
        const char* mask;
        int increment;
        QStringList names;
        // The mask expected after the call: counting 500 up for three points uses 500 to 502 and
        // leaves 503 as the next start name.
        const char* next;
    } cases[] = {{"X-*", 0, {"X-17", "X-18", "X-19"}, "X-*"},
                 {"F#", 0, {"F1", "F2", "F3"}, "F#"},
                 {"500", 1, {"500", "501", "502"}, "503"},
                 {"F#", 1, {"F1", "F2", "F3"}, "F#"}};
    for (const auto& c : cases) {
        // MakeFeet writes the next start name back into the options, so each case needs a fresh
        // set. The nadir itself can be reused: both "F#" cases start again at F1, so the running
        // number belongs to one call.
        KxAddNadir::Options options;
        options.mask = QString::fromLatin1(c.mask);
        options.increment = c.increment;
        QStringList names;
        for (const KxAddNadir::Foot& foot : nadir.MakeFeet(options))
            names << foot.name;
        EXPECT_EQ(names, c.names) << c.mask;
        EXPECT_EQ(options.mask, QString::fromLatin1(c.next)) << "a mask with a placeholder is never counted up";
    }
}

TEST_F(KxAddNadirTest, PlaneFeetTakeTheInterpolatedLineHeightAndTheSpatialFootIsPerpendicularInSpace)
{
    // P sits where the line's height is 101.0, half a metre below its own 101.5. N has no height,
    // which shows which options need one from the point.
    const std::vector<std::int64_t> points = {Add(QStringLiteral("P"), KxPoint3D(4.0, 50.0, 101.5), 7u),
                                              Add(QStringLiteral("N"), KxPoint3D(-4.0, 25.0, 0.0), 3u)};
    KxAddNadir plane(*project, At(0.0, 100.0), At(100.0, 102.0), 0, points, nullptr, KxCoreServices::Get(), feedback);
    // The validity pairs are for P and N, z0 is for P alone. Only the line's height gives N's foot
    // the height bit, since the original height and the difference both start from the point's
    // own.
    const struct
    {
        int height;
        std::uint32_t validity[2];
        double z0;
    } cases[] = {{KxAddNadir::kNone, {3u, 3u}, 0.0},
                 {KxAddNadir::kOriginal, {7u, 3u}, 101.5},
                 {KxAddNadir::kFromLine, {7u, 7u}, 101.0},
                 {KxAddNadir::kDifference, {7u, 3u}, 0.5}};
    for (const auto& c : cases) {
        KxAddNadir::Options options;
        options.height = c.height;
        const std::vector<KxAddNadir::Foot> feet = plane.MakeFeet(options);
        ASSERT_EQ(feet.size(), 2u);
        EXPECT_NEAR(feet[0].point.x, 0.0, 1e-12);
        EXPECT_NEAR(feet[0].point.y, 50.0, 1e-12);
        // The abscissa is the distance from the line's start, which on this line equals y.
        EXPECT_NEAR(feet[0].abscissa, 50.0, 1e-12);
        EXPECT_EQ(feet[0].validity, c.validity[0]) << c.height;
        EXPECT_EQ(feet[1].validity, c.validity[1]) << c.height << ": N has no height of its own";
        EXPECT_NEAR(feet[0].point.z, c.z0, 1e-12) << c.height;
    }

    const std::vector<std::int64_t> spatialPoint = {Add(QStringLiteral("S"), KxPoint3D(10.0, 5.0, 0.0), 7u)};
    // The flag 1 makes the line spatial. In plan the foot of S would be (10, 0); measured in space
    // it moves back to x = 5, because the line climbs at 45 degrees while S stays at height 0.
    KxAddNadir space(*project, {0.0, 0.0, 0.0}, {10.0, 0.0, 10.0}, 1, spatialPoint, nullptr, KxCoreServices::Get(), feedback);
    KxAddNadir::Options options;
    // Offered turns a wish into a height option that the line allows. Its answer has to be copied
    // into the options, because MakeFeet works from those.
    options.height = space.Offered(KxAddNadir::kNone).height;
    EXPECT_EQ(options.height, KxAddNadir::kFromLine) << "in space no height becomes the line's";
    const std::vector<KxAddNadir::Foot> feet = space.MakeFeet(options);
    ASSERT_EQ(feet.size(), 1u);
    EXPECT_NEAR(feet[0].abscissa, 7.0710678118654755, 1e-12);
    EXPECT_NEAR(feet[0].point.x, 5.0, 1e-12);
    EXPECT_NEAR(feet[0].point.y, 0.0, 1e-12);
    EXPECT_NEAR(feet[0].point.z, 5.0, 1e-12);
    // The height bit is set because the foot's height comes from the line.
    EXPECT_EQ(feet[0].validity, 7u);
}

TEST_F(KxAddNadirTest, HeightOptionsOfferedByTheLineAndThePointsHeights)
{
    const std::vector<std::int64_t> withHeight = {Add(QStringLiteral("H"), KxPoint3D(1.0, 10.0, 50.0), 7u)};
    const std::vector<std::int64_t> withoutHeight = {Add(QStringLiteral("N"), KxPoint3D(1.0, 20.0, 0.0), 3u)};
    const KxAddNadir::Record none = At(0.0, KxAddNadir::kNotSet), noneEnd = At(100.0, KxAddNadir::kNotSet);
    // The nadir receives these axes by pointer, so they are declared outside the loop and outlive
    // every nadir built in it.
    NorthAxis gradient(true), flat(false);
    const struct
    {
        const char* what;
        const std::vector<std::int64_t>* points;
        bool recordHeights;
        const KxLineAxis* axis;
        // A wanted 2 or 3 falls back to 1 where the line gives no height, and a wanted 1 falls
        // back to 0 where no point has one. In the last case "no height" means this wanted 0, not
        // the points: on a plane line it stays 0.
        int wanted;
        // The flags follow the height in the order original, from the line, difference. The
        // difference is offered in just those cases where both the point and the line have a
        // height.
        KxAddNadir::Offer offer;
    } cases[] = {
        {"plane line with heights", &withHeight, true, nullptr, 3, {3, true, true, true}},
        {"plane line without heights", &withHeight, false, nullptr, 2, {1, true, false, false}},
        {"no point has a height", &withoutHeight, true, nullptr, 1, {0, false, true, false}},
        // Records without heights (the polyline mode without a measurement line): the gradient decides alone.
        {"alignment with gradient", &withHeight, false, &gradient, 2, {2, true, true, true}},
        {"alignment without gradient", &withHeight, false, &flat, 3, {1, true, false, false}},
        {"alignment without gradient, no height", &withHeight, false, &flat, 0, {0, true, false, false}},
    };
    for (const auto& c : cases) {
        KxAddNadir nadir(*project, c.recordHeights ? At(0.0, 100.0) : none,
                         c.recordHeights ? At(100.0, 102.0) : noneEnd, 0, *c.points, c.axis, KxCoreServices::Get(), feedback);
        const KxAddNadir::Offer offer = nadir.Offered(c.wanted);
        EXPECT_EQ(offer.height, c.offer.height) << c.what;
        EXPECT_EQ(offer.original, c.offer.original) << c.what;
        EXPECT_EQ(offer.fromLine, c.offer.fromLine) << c.what;
        EXPECT_EQ(offer.difference, c.offer.difference) << c.what;
    }
}

// The records carry no heights, so the 100.8 at station 40 can come only from the axis. The
// difference is point minus line, so P at 100.0 lies below the gradient and gives -0.8.
TEST_F(KxAddNadirTest, AlignmentFeetTakeTheGradientsHeight)
{
    const std::vector<std::int64_t> points = {Add(QStringLiteral("P"), KxPoint3D(3.0, 40.0, 100.0), 7u)};
    NorthAxis gradient(true);
    KxAddNadir nadir(*project, At(0.0, KxAddNadir::kNotSet), At(100.0, KxAddNadir::kNotSet), 0, points, &gradient,
                     KxCoreServices::Get(), feedback);
    KxAddNadir::Options options;
    options.height = KxAddNadir::kDifference;
    const std::vector<KxAddNadir::Foot> feet = nadir.MakeFeet(options);
    ASSERT_EQ(feet.size(), 1u);
    EXPECT_NEAR(feet[0].abscissa, 40.0, 1e-12);
    EXPECT_NEAR(feet[0].point.x, 0.0, 1e-12);
    EXPECT_NEAR(feet[0].point.z, 100.0 - 100.8, 1e-12);
}

TEST_F(KxAddNadirTest, AConstantNameUnderUniqueNamesAndTooLongNamesAreRefusedWithNothingStored)
{
    // The first name has 14 characters, so "FP-*" makes it 17, one more than allowed. The second
    // would give only "FP-2": one name that is too long is enough to refuse them all.
    const std::vector<std::int64_t> points = {Add(QStringLiteral("ABCDEFGHIJKLMN"), KxPoint3D(1.0, 10.0, 5.0), 7u),
                                              Add(QStringLiteral("2"), KxPoint3D(1.0, 20.0, 5.0), 7u)};
    KxAddNadir nadir(*project, At(0.0, KxAddNadir::kNotSet), At(100.0, KxAddNadir::kNotSet), 0, points, nullptr,
                     KxCoreServices::Get(), feedback);
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    KxAddNadir::Options options;
    options.mask = QStringLiteral("FP");
    EXPECT_EQ(nadir.Store(options, nullptr), -1);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. Anstelle des "
                             "Platzhalters * wird der originale Punktname eingesetzt."));
    EXPECT_EQ(feedback.Questions().value(0).question.picture, 1090u);

    // With the placeholder the two names differ, so the check for a constant name passes even
    // under unique names and the length check is reached.
    options.mask = QStringLiteral("FP-*");
    EXPECT_EQ(nadir.Store(options, nullptr), -1);
    EXPECT_EQ(feedback.Messages().value(1),
              QStringLiteral("Die Namen der Fußpunkte haben eine Länge bis zu 17 Zeichen und übersteigen damit die "
                             "zulässige Länge von 16."));
    EXPECT_EQ(Names(), (QStringList{"ABCDEFGHIJKLMN", "2"}));

    // This call stores points, so it comes after the check that both refusals left the project as
    // it was.
    KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    options.mask = QStringLiteral("FP");
    options.increment = 1;
    EXPECT_EQ(nadir.Store(options, nullptr), 2) << "counting the start name up needs no check";
}

TEST_F(KxAddNadirTest, AllFeetAreStoredAndListedInOneUndoStep)
{
    const std::vector<std::int64_t> points = {Add(QStringLiteral("17"), KxPoint3D(3.0, 10.0, 7.0), 7u),
                                              Add(QStringLiteral("18"), KxPoint3D(-2.0, 20.0, 8.0), 7u)};
    KxAddNadir nadir(*project, At(0.0, KxAddNadir::kNotSet), At(100.0, KxAddNadir::kNotSet), 0, points, nullptr,
                     KxCoreServices::Get(), feedback);
    KxAddNadir::Options options;
    options.height = KxAddNadir::kOriginal;
    RecordingReports reports;
    // Store returns the number of feet stored, in contrast to the -1 of a refusal. No mask is set
    // here, so the names below show the default, "X-" followed by the point's name.
    ASSERT_EQ(nadir.Store(options, &reports), 2);
    EXPECT_EQ(Names(), (QStringList{"17", "18", "X-17", "X-18"}));
    // Indices 0 and 1 are the source points and 2 and 3 their feet, so this is the foot of 18,
    // which keeps that point's height of 8.
    const KxPoint3D stored = project->GetPoint3D(3);
    EXPECT_NEAR(stored.x, 0.0, 1e-12);
    EXPECT_NEAR(stored.y, 20.0, 1e-12);
    EXPECT_NEAR(stored.z, 8.0, 1e-12);
    // A single entry shows that the template is loaded once for the whole list and not once per
    // foot.
    EXPECT_EQ(reports.loaded, QStringList{"Geo.OffsetPoints2"});
    EXPECT_EQ(reports.values.value(QStringLiteral("$NAME2")), (QStringList{"X-17", "X-18"}));
    EXPECT_EQ(reports.values.value(QStringLiteral("ABS")), (QStringList{"10.000", "20.000"}));
    // If each foot had its own undo step, X-17 would still be there after this one call.
    project.Undo();
    EXPECT_EQ(Names(), (QStringList{"17", "18"})) << "one undo step for all feet";
}
} // namespace kxaddnadirtest
