// The control-point fits (plane Helmert, heights, affine with 5 and 6 parameters, spatial with 7 and 8 parameters)
// against least-squares solutions of numpy and scipy on synthetic pairs (tests/data/ctrltrans/fits.txt,
// written by make-fit-fixtures.py with the solver beside each case), the elimination of planted 0.5 m
// blunders and its stops, and the spatial fit of turned sets (the start search) against PROJ's cct
// (tests/data/ctrltrans/spatial.txt, the command line in its head).

#include "ctrltrans/KxAffineFits.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "ctrltrans/KxSpatial8Fits.h"
#include "ctrltrans/KxSpatialFits.h"

#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxctrlfitstest
{
// Absolute limit in metres for rms values, sigma0 and transformed points. Matrix elements and
// shifts go through ExpectRelative instead, because their magnitudes differ too much for one
// absolute limit.
constexpr double kResidualTolerance = 1e-5; // 0.01 mm

// names[i] belongs to pairs[i]. PairStores walks the pairs and reads the name at the same index,
// so a case put together by hand has to fill both lists to the same length.
struct FitCase
{
    QStringList header;                 // "scale ...", "mode ...", ...
    QList<QList<double>> pairs;         // sx sy sz tx ty tz weight [height weight]
    QStringList names;
    QMap<QString, QList<double>> expect;

    // Returns the word after the key, counted from 0: for "scales 2 3", index 1 gives 3. A missing
    // key or word gives 0.0. section() counts empty fields, so the words of a header line have to
    // be separated by exactly one space.
    double Value(const QString& key, int index = 0) const
    {
        for (const QString& line : header)
            if (line.section(u' ', 0, 0) == key)
                return line.section(u' ', index + 1, index + 1).toDouble();
        return 0.0;
    }
    // Column 6 holds the weight of a pair, column 7 the separate height weight of the
    // eight-parameter cases. value() gives 0.0 for a pair that has no such column.
    std::vector<double> Weights(int column = 6) const
    {
        std::vector<double> w;
        for (const QList<double>& p : pairs)
            w.push_back(p.value(column));
        return w;
    }
};

// The first word of a line decides where it goes. An unreadable file shows only as an empty map,
// which FixturesAreThere turns into a failure.
QMap<QString, FitCase> ReadCases(const QString& file)
{
    QMap<QString, FitCase> cases;
    QFile in(kxtest::DataFolder() + file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    FitCase* current = nullptr;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f[0] == u"case") {
            // operator[] creates the case on first sight, and a repeated name continues the same
            // one. The pointer stays valid while later cases are inserted, as the map does not
            // move its existing entries.
            current = &cases[f[1]];
        } else if (!current) {
            // Lines ahead of the first "case" belong to nothing and are dropped.
            continue;
        } else if (f[0] == u"pair") {
            // The name is word 1 and the numbers start at word 2: "pair P1 0 0 0 5 5 0 1" gives
            // the name P1 and columns 0 to 6, the last being the weight.
            current->names << f[1];
            QList<double> values;
            for (int i = 2; i < f.size(); ++i)
                values << f[i].toDouble();
            current->pairs << values;
        } else if (f[0] == u"expect") {
            QList<double> values;
            for (int i = 2; i < f.size(); ++i)
                values << f[i].toDouble();
            // Assigned, not appended: a second "expect" line with the same key in a case replaces
            // the first.
            current->expect[f[1]] = values;
        } else {
            // Lines with other keywords are kept whole, since Value() splits them again when
            // asked.
            current->header << line;
        }
    }
    return cases;
}

const QMap<QString, FitCase>& Cases()
{
    // Read once, on the first call, and then shared by the tests. A test that alters a case has to
    // copy it first.
    static const QMap<QString, FitCase> cases = ReadCases(QStringLiteral("/ctrltrans/fits.txt"));
    return cases;
}

/// Two stores holding the pairs of a case as source and target points of equal names, both with position
/// and height, and the pair arrays in case order.
struct PairStores
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    KxIntArray sourceIndices;
    KxIntArray targetIndices;

    // The validity bits say which components a point carries: 7 is position and height, 3 position
    // without height, 4 height without position. One mask applies to all points of a store.
    explicit PairStores(const FitCase& c, std::uint32_t sourceValidity = 7, std::uint32_t targetValidity = 7)
    {
        for (int i = 0; i < c.pairs.size(); ++i) {
            const QList<double>& p = c.pairs[i];
            const std::u16string name = c.names[i].toStdU16String();
            // The index returned by the store is what gets recorded, so entry i of both index
            // arrays refers to pair i of the case, which is also the position of its weight.
            sourceIndices.Add(source.AddPoint(name.c_str(), sourceValidity, p[0], p[1], p[2], nullptr, nullptr, -1,
                                              nullptr, 1));
            targetIndices.Add(target.AddPoint(name.c_str(), targetValidity, p[3], p[4], p[5], nullptr, nullptr, -1,
                                              nullptr, 1));
        }
    }
    // The result holds pointers to the members, so this object has to outlive it. Elimination can
    // also write through them into the source store.
    KxCtrlPairs Pairs() { return KxCtrlPairs{&source, &target, &sourceIndices, &targetIndices}; }
};

void ExpectRelative(double actual, double expected, double relative, const QString& what)
{
    // Relative only for magnitudes above 1: with 1e-6 an expected 500000 may differ by 0.5, while
    // an expected 0.001 still gets the absolute 1e-6. Without the lower bound of 1, an expected 0
    // would demand exact equality.
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected))) << what.toStdString();
}

void ExpectParams(const KxTransformation& t, const QList<double>& expected, const std::vector<int>& indices,
                  const QString& name)
{
    // A key missing from the fixture arrives as an empty list, and this check keeps the loop from
    // reading past its end. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(expected.size(), static_cast<qsizetype>(indices.size())) << name.toStdString();
    for (size_t i = 0; i < indices.size(); ++i)
        ExpectRelative(t.GetParam(indices[i]), expected[i], 1e-6, name + " parameter " + QString::number(i));
}

/// The image of the reference point near the pairs (the shifts seen from there; far from the origin they
/// carry the matrix's last digits): expected = reference point, then its image.
void ExpectImage(const KxTransformation& t, const QList<double>& expected, int dimensions)
{
    // Two dimensions need four numbers (x, y and their image), three need six, so the image starts
    // at expected[dimensions].
    ASSERT_EQ(expected.size(), 2 * dimensions);
    double p[3] = {0, 0, 0};
    // A plane fit is asked for position only (mask 3) with height 0, and the loop below then
    // leaves p[2] out.
    t.TransPoint(expected[0], expected[1], dimensions == 3 ? expected[2] : 0.0, p, dimensions == 3 ? 7 : 3);
    for (int k = 0; k < dimensions; ++k)
        EXPECT_NEAR(p[k], expected[dimensions + k], kResidualTolerance) << "image " << k;
}

// The order has to match the "params" lines of the fixture, since the comparison is by position.
// kA21 and kA22 are left out because they follow from kA11 and kA12; the Helmert test checks that
// relation itself.
std::vector<int> HelmertIndices()
{
    return {KxTransformation::kA11, KxTransformation::kA12, KxTransformation::kTx, KxTransformation::kTy};
}

TEST(KxCtrlFits, FixturesAreThere)
{
    // Looking up an unknown name in the const map gives an empty case instead of an error, so a
    // missing fixture file would otherwise show up only as confusing failures in the fits.
    EXPECT_GE(Cases().size(), 14);
}

TEST(KxCtrlFits, PlaneHelmertAgreesWithLeastSquares)
{
    for (const QString& name : {QStringLiteral("helmert-free"), QStringLiteral("helmert-given")}) {
        SCOPED_TRACE(name.toStdString());
        // On a const map operator[] returns a copy, and binding it to the reference keeps that
        // copy alive to the end of the loop body.
        const FitCase& c = Cases()[name];
        PairStores stores(c);
        const std::vector<double> weights = c.Weights();
        KxTransformation t;
        KxCtrlFitRecord record;
        ASSERT_EQ(KxGeometry::CalcHelmertParams(stores.Pairs(), weights, c.Value("scale"), t, record), 1);
        ExpectParams(t, c.expect["params"], HelmertIndices(), name);
        EXPECT_DOUBLE_EQ(t.GetParam(KxTransformation::kA21), -t.GetParam(KxTransformation::kA12));
        EXPECT_DOUBLE_EQ(t.GetParam(KxTransformation::kA22), t.GetParam(KxTransformation::kA11));
        EXPECT_NEAR(record.residuals[0], c.expect["rms"][0], kResidualTolerance);
        EXPECT_NEAR(record.residuals[1], c.expect["rms"][1], kResidualTolerance);
        // Slot 2 of the residuals belongs to the heights, which a plane fit does not estimate, so
        // the third rms value of the fixture is compared with slot 3.
        EXPECT_NEAR(record.residuals[3], c.expect["rms"][2], kResidualTolerance);
        EXPECT_NEAR(record.precision[0], c.expect["sigma0"][0], kResidualTolerance);
        // the switched-off weight keeps its value, the unusable one stays 0
        EXPECT_EQ(weights[4], -1.5);
    }
}

TEST(KxCtrlFits, HeightShiftAndScaleAgreeWithLeastSquares)
{
    for (const QString& name : {QStringLiteral("height-free"), QStringLiteral("height-given")}) {
        SCOPED_TRACE(name.toStdString());
        const FitCase& c = Cases()[name];
        PairStores stores(c);
        KxTransformation t;
        KxCtrlFitRecord record;
        ASSERT_EQ(CalcHeightParams(stores.Pairs(), c.Weights(), c.Value("scale"), t, record), 1);
        // Order in the fixture: height scale, height shift, rms of the heights.
        const QList<double>& e = c.expect["height"];
        ExpectRelative(t.GetParam(KxTransformation::kA33), e[0], 1e-6, name);
        ExpectRelative(t.GetParam(KxTransformation::kTz), e[1], 1e-6, name);
        EXPECT_NEAR(record.residuals[2], e[2], kResidualTolerance);
        EXPECT_EQ(t.GetParam(KxTransformation::kA11), 1.0); // the plane part stays
    }
}

TEST(KxCtrlFits, HeightScaleFallsBackToOne)
{
    // source heights all equal, or falling where the target rises, or a single pair: a pure shift
    struct Row { QList<double> sourceHeights, targetHeights; double shift; };
    // Row 1 has no spread in the source heights, so the shift is the difference of the means, 13 -
    // 10 = 3. Row 2 would give a scale of -1 (the source rises by 2, the target falls by 2); with
    // scale 1 the shift is 13 - 11 = 2. Row 3 has one pair: 10.25 - 10 = 0.25.
    const QList<Row> rows = {{{10, 10, 10}, {12, 13, 14}, 3.0},
                             {{10, 11, 12}, {14, 13, 12}, 2.0},
                             {{10}, {10.25}, 0.25}};
    for (const Row& row : rows) {
        FitCase c;
        for (int i = 0; i < row.sourceHeights.size(); ++i) {
            c.names << QStringLiteral("H%1").arg(i);
            // Position is identical on both sides, so the pairs differ in height alone. The last
            // number is the weight in column 6.
            c.pairs << QList<double>{100.0 * i, 50.0 * i, row.sourceHeights[i], 100.0 * i, 50.0 * i,
                                     row.targetHeights[i], 1.0};
        }
        PairStores stores(c);
        KxTransformation t;
        KxCtrlFitRecord record;
        // The 0.0 is not applied as a scale: the result expected below is 1.0.
        ASSERT_EQ(CalcHeightParams(stores.Pairs(), c.Weights(), 0.0, t, record), 1);
        EXPECT_EQ(t.GetParam(KxTransformation::kA33), 1.0);
        EXPECT_NEAR(t.GetParam(KxTransformation::kTz), row.shift, 1e-12);
    }
}

TEST(KxCtrlFits, AffineFitsAgreeWithLeastSquares)
{
    // The shifts are missing on purpose. ExpectImage checks them through a point near the pairs.
    const std::vector<int> indices = {KxTransformation::kA11, KxTransformation::kA12, KxTransformation::kA21,
                                      KxTransformation::kA22};
    for (const QString& name : {QStringLiteral("affine6"), QStringLiteral("affine5")}) {
        SCOPED_TRACE(name.toStdString());
        const FitCase& c = Cases()[name];
        PairStores stores(c);
        KxTransformation t;
        KxCtrlFitRecord record;
        // A positive "mode" selects six parameters. A case without that header line would run with
        // five, because Value() then gives 0.
        const auto mode = c.Value("mode") > 0 ? KxAffineMode::SixParameters : KxAffineMode::FiveParameters;
        ASSERT_EQ(CalcAffineParams(stores.Pairs(), c.Weights(), t, record, mode), 1);
        ExpectParams(t, c.expect["matrix"], indices, name);
        ExpectImage(t, c.expect["image"], 2);
        EXPECT_NEAR(record.residuals[0], c.expect["rms"][0], kResidualTolerance);
        EXPECT_NEAR(record.residuals[1], c.expect["rms"][1], kResidualTolerance);
        EXPECT_NEAR(record.residuals[3], c.expect["rms"][2], kResidualTolerance);
        // sigma0 is looked up for five parameters only, so the six-parameter case can do without
        // that entry.
        if (mode == KxAffineMode::FiveParameters) {
            EXPECT_NEAR(record.precision[0], c.expect["sigma0"][0], kResidualTolerance);
        }
    }
}

TEST(KxCtrlFits, SpatialSevenParametersAgreeWithLeastSquares)
{
    // Row by row, as the nine numbers of the "matrix" line are compared by position.
    const std::vector<int> matrix = {KxTransformation::kA11, KxTransformation::kA12, KxTransformation::kA13,
                                     KxTransformation::kA21, KxTransformation::kA22, KxTransformation::kA23,
                                     KxTransformation::kA31, KxTransformation::kA32, KxTransformation::kA33};
    for (const QString& name : {QStringLiteral("spatial7-free"), QStringLiteral("spatial7-given")}) {
        SCOPED_TRACE(name.toStdString());
        const FitCase& c = Cases()[name];
        PairStores stores(c);
        KxTransformation t;
        KxCtrlFitRecord record;
        KxSpatialRotation rotation;
        // On success this fit returns the number of iterations, not a plain 1, and 0 means no fit.
        // The count depends on the data, so only its sign is tested here.
        ASSERT_GT(CalcSpatialParams(stores.Pairs(), c.Weights(), c.Value("scale"), t, record, rotation), 0);
        ExpectParams(t, c.expect["matrix"], matrix, name);
        ExpectImage(t, c.expect["image"], 3);
        EXPECT_EQ(t.IsType3D(), 1);
    }
}

TEST(KxCtrlFits, SpatialEightParametersAgreeWithLeastSquares)
{
    const std::vector<int> matrix = {KxTransformation::kA11, KxTransformation::kA12, KxTransformation::kA13,
                                     KxTransformation::kA21, KxTransformation::kA22, KxTransformation::kA23,
                                     KxTransformation::kA31, KxTransformation::kA32, KxTransformation::kA33};
    // the estimated height scale converges slowly (tilt steps shrinking by 0.97): a stop on the step alone
    // left it 2e-6 off scipy's
    for (const QString& name : {QStringLiteral("spatial8-estimated"), QStringLiteral("spatial8-given"),
                                QStringLiteral("spatial8-tied")}) {
        SCOPED_TRACE(name.toStdString());
        const FitCase& c = Cases()[name];
        PairStores stores(c);
        // Plan and height weights are separate because a pair can take part in one and not in the
        // other.
        const KxSpatial8Weights weights{c.Weights(6), c.Weights(7)};
        KxTransformation t;
        double angles[3] = {0, 0, 0};
        // In and out: the scales of the header go in, and after the call the same array holds the
        // scales of the fit, compared below.
        double scales[2] = {c.Value("scales", 0), c.Value("scales", 1)};
        // The fixture stores both modes as plain integers that are cast to the enums. Renumbering
        // an enumerator would silently change what these cases test.
        ASSERT_EQ(CalcSpatial8Params(stores.Pairs(), weights, t, angles, scales,
                                     static_cast<KxPlanScale>(static_cast<int>(c.Value("modes", 0))),
                                     static_cast<KxHeightScale>(static_cast<int>(c.Value("modes", 1)))),
                  1);
        ExpectParams(t, c.expect["matrix"], matrix, name);
        ExpectImage(t, c.expect["image"], 3);
        EXPECT_NEAR(scales[0], c.expect["scales"][0], 1e-6);
        EXPECT_NEAR(scales[1], c.expect["scales"][1], 1e-6);
    }
}

TEST(KxCtrlFits, IdenticalSetsConvergeInTheSecondIteration)
{
    // A copy, since the targets are overwritten below and the cases are shared with the other
    // tests.
    FitCase c = Cases()["spatial7-free"];
    for (QList<double>& p : c.pairs) {
        // Each target becomes its own source, so the exact answer is scale 1 and no rotation.
        p[3] = p[0], p[4] = p[1], p[5] = p[2];
    }
    PairStores stores(c);
    KxTransformation t;
    KxCtrlFitRecord record;
    KxSpatialRotation rotation;
    // The return value is the iteration count, so this also pins the stopping rule: a looser or
    // tighter one could shift it even where the parameters stay right.
    EXPECT_EQ(CalcSpatialParams(stores.Pairs(), c.Weights(), 0.0, t, record, rotation), 2);
    EXPECT_NEAR(t.GetScale(7), 1.0, 1e-12);
    for (const double angle : rotation.angles)
        EXPECT_NEAR(angle, 0.0, 1e-9);
}

TEST(KxCtrlFits, EliminationRemovesThePlantedBlunder)
{
    struct Row { const char* name; int off; };
    // The number is the index of the planted pair, counted from 0: 2 is the third pair.
    for (const Row row : {Row{"helmert-blunder-all", 2}, Row{"affine-blunder", 1}, Row{"spatial7-blunder", 1}}) {
        SCOPED_TRACE(row.name);
        const FitCase& c = Cases()[QString::fromLatin1(row.name)];
        // Keeps this table and the fixture in step. A case without an "off" entry gives -1 and
        // fails here, before a fit is run.
        ASSERT_EQ(c.expect["off"].value(0, -1), row.off);
        PairStores stores(c);
        // Passed in empty: the checked fits fill the vector themselves, with one weight for each
        // pair.
        std::vector<double> weights;
        KxTransformation t;
        KxCtrlFitRecord record;
        KxSpatialRotation rotation;
        const QString name = QString::fromLatin1(row.name);
        int fitted = 0;
        // The prefix of the case name selects the fit, so a new row needs a name that starts
        // accordingly.
        if (name.startsWith(u"helmert"))
            fitted = CalcHelmertParamsChecked(stores.Pairs(), weights, 0.0, t, record);
        else if (name.startsWith(u"affine"))
            fitted = CalcAffineParamsChecked(stores.Pairs(), weights, t, record);
        else
            fitted = CalcSpatialParamsChecked(stores.Pairs(), weights, 0.0, t, record, rotation);
        ASSERT_EQ(fitted, 1);
        // A removed pair keeps its magnitude and turns negative: weight 1 becomes -1. That tells
        // it apart from 0, a pair that could not be used at all.
        for (int i = 0; i < static_cast<int>(weights.size()); ++i)
            EXPECT_EQ(weights[i], i == row.off ? -1.0 : 1.0) << i;
    }
}

TEST(KxCtrlFits, AffineEliminationOfFourPairsDependsOnTheBlunderedPoint)
{
    // four pairs, one 0.5 m off in east. At a corner of a square the similarity leaves it 0.25 m (half the
    // blunder: 8 coordinates, 4 parameters), below the 0.3 m limit: nothing is removed. Near the centroid
    // its residual stays above the limit: it is switched off, and with three pairs left nothing more goes.
    struct Row { QList<QList<double>> pairs; std::vector<double> expected; };
    // The share of a blunder absorbed by the similarity is 1/n + r²/Σr², with r the distance from
    // the centroid. For a corner of the square that is 1/4 + 5000/20000 = 1/2, which leaves 0.25 m
    // of the 0.5 m.
    const QList<QList<double>> corner = {{0, 0, 0, 0.5, 0, 0, 1}, {100, 0, 0, 100, 0, 0, 1},
                                         {0, 100, 0, 0, 100, 0, 1}, {100, 100, 0, 100, 100, 0, 1}};
    // The centroid is (32.5, 32.5), so the last point has r² = 12.5 against a sum of 13350. Only
    // about 0.251 is absorbed and some 0.37 m remains, above the limit.
    const QList<QList<double>> inner = {{0, 0, 0, 0, 0, 0, 1}, {100, 0, 0, 100, 0, 0, 1},
                                        {0, 100, 0, 0, 100, 0, 1}, {30, 30, 0, 30.5, 30, 0, 1}};
    for (const Row& row : {Row{corner, {1, 1, 1, 1}}, Row{inner, {1, 1, 1, -1}}}) {
        FitCase c;
        c.pairs = row.pairs;
        for (int i = 0; i < c.pairs.size(); ++i)
            c.names << QStringLiteral("F%1").arg(i);
        PairStores stores(c);
        std::vector<double> weights;
        KxTransformation t;
        KxCtrlFitRecord record;
        // 1 is expected for both sets: a blunder that stays below the limit does not make the fit
        // fail.
        ASSERT_EQ(CalcAffineParamsChecked(stores.Pairs(), weights, t, record), 1);
        EXPECT_EQ(weights, row.expected);
    }
}

TEST(KxCtrlFits, HelmertAfterEliminationIsTheFitWithoutTheBlunder)
{
    const FitCase& all = Cases()["helmert-blunder-all"];
    PairStores stores(all);
    // Preset to 7 so that the 0 written for a removed point can be told from a slot nobody
    // touched.
    for (std::int64_t i = 0; i < stores.source.GetCount(); ++i)
        stores.source.SetUserData(i, 7, 0);
    std::vector<double> weights;
    KxTransformation t;
    KxCtrlFitRecord record;
    ASSERT_EQ(CalcHelmertParamsChecked(stores.Pairs(), weights, 0.0, t, record), 1);
    // The expected values come from the separate case solved without the blunder, so the last fit
    // has to run after the removal and not keep the parameters of the full set.
    ExpectParams(t, Cases()["helmert-blunder"].expect["params"], HelmertIndices(), QStringLiteral("blunder"));
    // the removed pair's source point is marked in its first user slot, the others keep theirs
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(stores.source.GetUserData(stores.sourceIndices.GetAt(i), 0), i == 2 ? 0u : 7u) << i;
}

TEST(KxCtrlFits, EliminationStopsAtTheMinimumAndPrefersTheLowerIndex)
{
    // two pairs 0.5 m apart from a shift: nothing removed. Six pairs, the first two the same 0.5 m
    // blunder (equal candidates), minimum 5: only the lower index goes.
    const QList<QList<double>> twoPairs = {{0, 0, 0, 10, 10, 0, 1}, {100, 0, 0, 110.5, 10, 0, 1}};
    // The first two pairs agree in all coordinates and so have equal residuals; only the order can
    // decide. Removing one leaves five pairs, the minimum, so the second stays although it is just
    // as far off.
    const QList<QList<double>> equal = {{0, 0, 0, 0.5, 0, 0, 1},     {0, 0, 0, 0.5, 0, 0, 1},
                                        {100, 0, 0, 100, 0, 0, 1},   {0, 100, 0, 0, 100, 0, 1},
                                        {100, 100, 0, 100, 100, 0, 1}, {50, 150, 0, 50, 150, 0, 1}};
    struct Row { QList<QList<double>> pairs; std::int64_t minimum; std::vector<double> expected; };
    for (const Row& row : {Row{twoPairs, 2, {1, 1}}, Row{equal, 5, {-1, 1, 1, 1, 1, 1}}}) {
        FitCase c;
        c.pairs = row.pairs;
        for (int i = 0; i < c.pairs.size(); ++i)
            c.names << QStringLiteral("E%1").arg(i);
        PairStores stores(c);
        // Filled here because the plain fit takes its weights as given, unlike the checked
        // variants, which start from an empty vector.
        std::vector<double> weights(c.pairs.size(), 1.0);
        KxTransformation t;
        KxCtrlFitRecord record;
        // The elimination is handed a finished transformation, so a fit has to come first.
        ASSERT_EQ(KxGeometry::CalcHelmertParams(stores.Pairs(), weights, 0.0, t, record), 1);
        EliminateControlPoints(stores.Pairs(), weights, t, row.minimum, 0.1);
        EXPECT_EQ(weights, row.expected);
    }
}

TEST(KxCtrlFits, TooFewOrUnusablePairsGiveNoFit)
{
    const FitCase& c = Cases()["spatial7-free"];
    PairStores stores(c);
    KxTransformation t;
    KxCtrlFitRecord record;
    KxSpatialRotation rotation;
    std::vector<double> two(c.pairs.size(), 0.0);
    // Weight 0 takes a pair out of the fit, so the full set stands in for one of two pairs.
    two[0] = two[1] = 1.0;
    EXPECT_EQ(CalcSpatialParams(stores.Pairs(), two, 0.0, t, record, rotation), 0);
    EXPECT_EQ(CalcAffineParams(stores.Pairs(), two, t, record, KxAffineMode::SixParameters), 0);
    // The similarity mode of the affine fit refuses two pairs as well, although CalcHelmertParams
    // accepts two.
    EXPECT_EQ(CalcAffineParams(stores.Pairs(), two, t, record, KxAffineMode::Similarity), 0);
    std::vector<double> one(c.pairs.size(), 0.0);
    one[0] = 1.0;
    EXPECT_EQ(KxGeometry::CalcHelmertParams(stores.Pairs(), one, 0.0, t, record), 0);
    // source points without heights: no pair takes part in the spatial fit
    PairStores plan(c, 3, 7);
    std::vector<double> weights;
    EXPECT_EQ(CalcSpatialParamsChecked(plan.Pairs(), weights, 0.0, t, record, rotation), 0);
    // The vector is still brought to the length of the pairs, with 0 for each unusable one, so a
    // caller can index it even after a failed fit.
    EXPECT_EQ(weights, std::vector<double>(c.pairs.size(), 0.0));
    // After the failed calls the transformation still reads as the identity.
    EXPECT_TRUE(t.GetParam(KxTransformation::kA11) == 1.0 && t.GetParam(KxTransformation::kTx) == 0.0);
}

// The same rotation can be written as two different angle triples, so a set carries both and the
// test accepts either.
struct TurnedSet
{
    FitCase pairs;
    QList<double> angles, alternative;
    double scale = 0;
};

QMap<QString, TurnedSet> ReadTurnedSets()
{
    QMap<QString, TurnedSet> sets;
    QFile in(kxtest::DataFolder() + QStringLiteral("/ctrltrans/spatial.txt"));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return sets;
    TurnedSet* set = nullptr;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        // Runs of spaces are skipped here, so the columns of this file may be aligned.
        const QStringList f = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        if (f.isEmpty() || f[0].startsWith(u'#'))
            continue;
        if (f[0] == u"set")
            set = &sets[f[1]];
        else if (!set)
            continue;
        else if (f[0] == u"angles")
            set->angles = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
        else if (f[0] == u"alternative")
            set->alternative = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
        else if (f[0] == u"scale")
            set->scale = f[1].toDouble();
        // Tested apart from the chain above, which has no branch for pairs. The weight 1.0 is
        // appended because the file has none and the row needs the same seven columns as a FitCase
        // pair.
        if (set && f[0] == u"pair") {
            set->pairs.names << f[1];
            set->pairs.pairs << QList<double>{f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
                                              f[6].toDouble(), f[7].toDouble(), 1.0};
        }
    }
    return sets;
}

bool SameAngles(const double shown[3], const QList<double>& expected)
{
    // The remainder by 400 gon, a full circle, makes angles on both sides of zero comparable:
    // 399.9999999 against 0 gives -0.0000001 and counts as equal.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(std::remainder(shown[i] - expected[i], 400.0)) > 1e-6)
            return false;
    return true;
}

TEST(KxCtrlFits, TurnedSetsMatchProjAndATiltedOneNeedsTheStartSearch)
{
    const QMap<QString, TurnedSet> sets = ReadTurnedSets();
    ASSERT_EQ(sets.size(), 2);
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const TurnedSet& set = it.value();
        ASSERT_EQ(set.pairs.pairs.size(), 5);
        PairStores stores(set.pairs);
        std::vector<double> weights;
        KxTransformation t;
        KxCtrlFitRecord record;
        KxSpatialRotation rotation;
        // The checked variant returns 1 on success, not the iteration count of the plain fit.
        ASSERT_EQ(CalcSpatialParamsChecked(stores.Pairs(), weights, 0.0, t, record, rotation), 1);
        // tilted by 110 gon about the north axis, the first attempt from the identity needs more than 100
        // iterations: a turned start matrix is taken
        const bool turnedStart = std::fabs(rotation.startAngles[0]) > 0.1 || std::fabs(rotation.startAngles[1]) > 0.1;
        // Works in both directions: the tilted set has to leave the identity start, and the other
        // set has to keep it.
        EXPECT_EQ(turnedStart, it.key() == u"tilted110");
        KxRecordingFeedback feedback;
        double shown[3] = {0, 0, 0};
        double shownScale = 0;
        ASSERT_EQ(SpatialDisplayAngles(t, rotation, shown, &shownScale, feedback), 1);
        EXPECT_NEAR(shownScale, set.scale, 1e-9);
        // The triples are compared as a whole. Mixing angles from both would describe a different
        // rotation.
        EXPECT_TRUE(SameAngles(shown, set.angles) || SameAngles(shown, set.alternative))
            << shown[0] << " " << shown[1] << " " << shown[2];
        // Checks the transformation on the points themselves, independent of how its rotation is
        // split into angles.
        for (const QList<double>& p : set.pairs.pairs) {
            double moved[3] = {0, 0, 0};
            t.TransPoint(p[0], p[1], p[2], moved, 7);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(moved[k], p[3 + k], 1e-4) << k;
        }
    }
}

TEST(KxCtrlFits, SpatialEightParametersRemoveAPlanBlunderAndKeepTheRoles)
{
    // the estimated set with all weights 1 and P3 0.5 m off in east; P6 has a source without height (no
    // part at all), P7 a target without position (a height pair only)
    FitCase c = Cases()["spatial8-estimated"];
    // Row 2 is P3 and column 3 its target east. The case is a copy, so the shared fixture keeps
    // its value.
    c.pairs[2][3] += 0.5;
    // Built by hand because PairStores gives all points of a store the same validity, while here
    // single points lack a component.
    KxPointArray source(1000, 0), target(1000, 0);
    KxIntArray sourceIndices, targetIndices;
    for (int i = 0; i < c.pairs.size(); ++i) {
        const std::u16string name = c.names[i].toStdU16String();
        const QList<double>& p = c.pairs[i];
        sourceIndices.Add(source.AddPoint(name.c_str(), i == 5 ? 3u : 7u, p[0], p[1], p[2], nullptr, nullptr, -1,
                                          nullptr, 1));
        targetIndices.Add(target.AddPoint(name.c_str(), i == 6 ? 4u : 7u, p[3], p[4], p[5], nullptr, nullptr, -1,
                                          nullptr, 1));
    }
    const KxCtrlPairs pairs{&source, &target, &sourceIndices, &targetIndices};
    KxSpatial8Weights weights;
    KxTransformation t;
    double angles[3] = {0, 0, 0};
    double scales[2] = {0, 0};
    ASSERT_EQ(CalcSpatial8ParamsChecked(pairs, weights, t, angles, scales), 1);
    // P3 is switched off in plan. P6 has a position on both sides and still gets 0, as its missing
    // source height excludes it altogether; P7 has no target position.
    EXPECT_EQ(weights.plan, (std::vector<double>{1, 1, -1, 1, 1, 0, 0}));
    // P3 keeps its height weight: a blunder in plan costs the pair its plan role only. P7 counts
    // here, as both its heights exist.
    EXPECT_EQ(weights.height, (std::vector<double>{1, 1, 1, 1, 1, 0, 1}));
    // No modes were passed, and with the defaults the height scale comes out as exactly 1.
    EXPECT_EQ(scales[1], 1.0);
}
} // namespace kxctrlfitstest
