// The distance-meter calibration on a synthetic pillar baseline (data/calib/make-calibration-fixture.py): eight
// pillars at bearing 37 gon, 56 slope distances of instrument 3 made from known parameters with noise. The
// reference is numpy lstsq on the same weighted design matrix; the script also holds the true values, which the
// calibration must recover within two of its sigmas.

#include "calib/KxEdmCalibration.h"
#include "KxCalibTestSupport.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace
{
using kxcalibtest::CalibReference;
using kxcalibtest::Estimate;
using kxcalibtest::ReadReference;

// The position in this array is the parameter index of KxEdmCalibration, and the text is the key
// into the reference cases and the true values. Reordering the entries would compare a parameter
// with the reference of another one.
const char* const kCalibParamNames[KxEdmCalibration::kParamCount] = {"ADD",   "PPM",   "CORR", "CYC11",
                                                                     "CYC21", "CYC12", "CYC22"};

// Shared steps of the calibration tests: SetUp reads the reference, LoadBaseline fills a
// calibration from the raw data, Choose sets the unknowns, and ExpectReference compares the
// results after Compute. Tests that need other pillars change the project before they load.
class KxEdmCalibrationTest : public KxCalibFiles
{
protected:
    void SetUp() override
    {
        // The base class sets up first, since the tests also rely on what it provides, such as the
        // feedback and the temporary folder.
        KxCalibFiles::SetUp();
        reference = ReadReference();
        ASSERT_EQ(reference.pillars.size(), 8);
        // The project works on its own list of points, so a test may move or remove pillars and
        // later restore them from the reference.
        project.points = reference.pillars;
    }
    /// Pre-reads and loads the baseline and takes instrument 3 of the table.
    void LoadBaseline(KxRawData& data, KxEdmCalibration& calib)
    {
        // The order counts: the file is pre-read, its contents are selected, and only then does
        // PostLoad load the selection that the calibration reads.
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("calib/baseline.z")), 0, nullptr, nullptr, nullptr, 1),
                  1);
        data.SelectAll(1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
        // The calibration owns the instrument it is given, and Compute writes results into it. It
        // therefore gets a separate object filled from record 3, not the record of the table.
        auto instrument = std::make_unique<KxInstrument>(1);
        data.GetInstruments()->GetInstrument(3)->CopyTo(*instrument);
        calib.SetInstrument(std::move(instrument));
        ASSERT_TRUE(calib.CheckPillars(data, 3, project));
        ASSERT_TRUE(calib.LoadObservations(data, 3, project));
        // 56 is 8 * 7, the number of ordered pairs among eight pillars.
        ASSERT_EQ(calib.GetObservations().size(), 56u);
        ASSERT_EQ(calib.GetPillars().size(), 8u);
    }
    /// Estimates the parameters named (and pillar P4 with `p4`), leaves the others fixed.
    static void Choose(KxEdmCalibration& calib, const QStringList& params, bool p4)
    {
        // Each parameter is set to true or false, so a second call replaces the earlier choice
        // instead of adding to it. Names that are not in kCalibParamNames have no effect.
        for (int r = 0; r < KxEdmCalibration::kParamCount; ++r)
            calib.SetParamEstimated(r, params.contains(QString::fromLatin1(kCalibParamNames[r])));
        // Pillar indices start at 0, so 3 is P4. The other pillars keep whatever setting they had.
        calib.SetPillarEstimated(3, p4);
    }
    /// The calibration's estimates against the lstsq reference of the case.
    void ExpectReference(const KxEdmCalibration& calib, const QString& name)
    {
        // value() returns a temporary, whose life the const reference extends to the end of the
        // function.
        const QHash<QString, Estimate>& expected = reference.cases.value(name);
        // An unknown case name yields an empty hash. Without this stop each parameter would be
        // taken for a fixed one and compared with 0.
        ASSERT_FALSE(expected.isEmpty());
        // Sigmas are compared as a ratio, so 1e-6 is a relative tolerance that does not depend on
        // their size.
        EXPECT_NEAR(calib.GetSigma0() / reference.sigma0.value(name), 1.0, 1e-6);
        for (int r = 0; r < KxEdmCalibration::kParamCount; ++r) {
            const QString param = QString::fromLatin1(kCalibParamNames[r]);
            SCOPED_TRACE(param.toStdString());
            // Two numberings meet here: GetOutput is indexed by the value number of the
            // instrument, which kParamValues supplies, while GetParamSigmas is indexed by the
            // parameter itself.
            const double value = calib.GetOutput()[static_cast<size_t>(KxEdmCalibration::kParamValues[r])];
            // A parameter that the reference case does not list was held fixed there. It must keep
            // its start value exactly and have no sigma, hence the comparisons without tolerance.
            if (!expected.contains(param)) {
                EXPECT_EQ(value, 0.0); // fixed at the table's value
                EXPECT_EQ(calib.GetParamSigmas()[static_cast<size_t>(r)], 0.0);
                continue;
            }
            EXPECT_NEAR(value, expected[param].value, 1e-6);
            EXPECT_NEAR(calib.GetParamSigmas()[static_cast<size_t>(r)] / expected[param].sigma, 1.0, 1e-6);
        }
    }

    // Stays as read during a test; the project below is the copy that tests alter.
    CalibReference reference;
    KxPtCalcTaskProject project;
    // Records what the protocol loads and prints, and can be told to fail chosen templates.
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxEdmCalibrationTest, CyclicTermsAndAPillarAreRecoveredWithinTheirSigmas)
{
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    Choose(calib, {"ADD", "PPM", "CYC11", "CYC21", "CYC12", "CYC22"}, true);
    // Six parameters and the position of P4 make seven; CORR stays fixed.
    EXPECT_EQ(calib.CountUnknowns(), 7);
    KxPrisms prisms(1);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    ExpectReference(calib, QStringLiteral("pillar"));
    // The shift of P4 is stored in the case under its own key "E4". ExpectReference looks only at
    // the seven parameter names, so the shift and its sigma are checked here.
    const Estimate shift = reference.cases.value(QStringLiteral("pillar")).value(QStringLiteral("E4"));
    // The shift is not an output of its own; it is the adjusted position along the baseline minus
    // the loaded one.
    EXPECT_NEAR(calib.GetAdjustedPillars()[3].e - calib.GetPillars()[3].e, shift.value, 1e-9);
    EXPECT_NEAR(calib.GetPillarSigmas()[3] / shift.sigma, 1.0, 1e-6);
    for (int r = 0; r < KxEdmCalibration::kParamCount; ++r) {
        const QString param = QString::fromLatin1(kCalibParamNames[r]);
        // CORR is skipped because it was not estimated: its sigma is 0, and the strict comparison
        // with 2 * 0 could not hold.
        if (!calib.IsParamEstimated(r)) continue;
        SCOPED_TRACE(param.toStdString());
        const double value = calib.GetOutput()[static_cast<size_t>(KxEdmCalibration::kParamValues[r])];
        // The comparison with the reference shows that the adjustment computes correctly; this one
        // shows that its model finds the values the distances were made from.
        EXPECT_LT(std::fabs(value - reference.truth.value(param)), 2 * calib.GetParamSigmas()[static_cast<size_t>(r)]);
    }
    EXPECT_LT(std::fabs(calib.GetAdjustedPillars()[3].e - calib.GetPillars()[3].e - reference.truth.value("E4")),
              2 * calib.GetPillarSigmas()[3]);
    // The instrument now carries the result, dated today.
    EXPECT_DOUBLE_EQ(calib.GetInstrument()->GetValue(KxInstrument::kAdd), calib.GetOutput()[KxInstrument::kAdd]);
    KxTime now;
    // The clock is read after Compute has dated the instrument, so the two times differ slightly
    // and need a tolerance.
    EXPECT_NEAR(calib.GetInstrument()->GetValue(KxInstrument::kCalDate), now.GetTime(0), 1.0 / 24);
}

TEST_F(KxEdmCalibrationTest, AFixedPillarOffItsPositionAndTheDefaultUnknownsMatchTheReference)
{
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    // Choose is deliberately not called before the first computation, so the calibration's own
    // initial selection is what gets tested.
    LoadBaseline(data, calib);
    // The defaults: addition constant and scale only, no pillar.
    EXPECT_EQ(calib.CountUnknowns(), 2);
    KxPrisms prisms(1);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    ExpectReference(calib, QStringLiteral("default"));

    // The instrument took the first result, its distance sigmas too; with the table's sigmas again the weights
    // are those of the reference, and the parameters enter linearly, so the new start does not matter.
    calib.GetInstrument()->SetValue(KxInstrument::kSigma1, 1.0);
    calib.GetInstrument()->SetValue(KxInstrument::kSigma2, 1.0);
    // P4 stays fixed although the data contain its shift, so this case has six unknowns and its
    // own reference.
    Choose(calib, {"ADD", "PPM", "CYC11", "CYC21", "CYC12", "CYC22"}, false);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    ExpectReference(calib, QStringLiteral("cyclic"));
}

TEST_F(KxEdmCalibrationTest, ARepeatedComputationStartsFromTheLoadedPillars)
{
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    Choose(calib, {"ADD", "PPM", "CYC11", "CYC21", "CYC12", "CYC22"}, true);
    KxPrisms prisms(1);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    // A copy is needed, because the second Compute fills the calibration's list anew.
    const std::vector<double> deviations = calib.GetDiagramDeviations();
    calib.GetInstrument()->SetValue(KxInstrument::kSigma1, 1.0); // the weights of the reference again
    calib.GetInstrument()->SetValue(KxInstrument::kSigma2, 1.0);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    ExpectReference(calib, QStringLiteral("pillar"));
    // The size is checked before the loop: 112 entries would mean that the second run was added to
    // the first, and the loop alone would not notice.
    ASSERT_EQ(calib.GetDiagramDeviations().size(), 56u); // emptied, not appended to
    for (size_t i = 0; i < deviations.size(); ++i)
        EXPECT_NEAR(calib.GetDiagramDeviations()[i], deviations[i], 1e-6);
}

TEST_F(KxEdmCalibrationTest, ABaselineInAnotherDirectionGivesTheSameParameters)
{
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    KxPrisms prisms(1);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    // The same pillars turned by 150 gon about P1 (and shifted): the line system is the same.
    const double a = 150.0 / 63.66197723;
    // The origin is copied, since the loop overwrites P1 first and the other pillars still need
    // its old position. P1 itself has de = dn = 0 and lands exactly on 1000 / 2000. The angle is
    // 150 / 63.66197723 = 2.356 rad.
    const KxPoint3D origin = project.points[0].position;
    for (KxPtCalcTaskProject::Point& p : project.points) {
        const double de = p.position.x - origin.x;
        const double dn = p.position.y - origin.y;
        p.position = KxPoint3D(1000 + std::cos(a) * de - std::sin(a) * dn, 2000 + std::sin(a) * de + std::cos(a) * dn,
                               p.position.z);
    }
    // A second calibration with its own raw data keeps the first results available for the
    // comparison. It has to be loaded after the loop, because LoadBaseline takes the pillars from
    // the changed project.
    KxEdmCalibration turned(6371000.0, 0.0, feedback);
    KxRawData again(feedback, &reports);
    LoadBaseline(again, turned);
    ASSERT_EQ(turned.Compute(prisms, reports), KxEdmCalibration::kComputed);
    EXPECT_NEAR(turned.GetOutput()[KxInstrument::kAdd], calib.GetOutput()[KxInstrument::kAdd], 1e-7);
    EXPECT_NEAR(turned.GetOutput()[KxInstrument::kPpm], calib.GetOutput()[KxInstrument::kPpm], 1e-6);
    // The report gives the pillars back in project coordinates.
    EXPECT_NEAR(turned.ToProject(turned.GetPillars()[5].e, turned.GetPillars()[5].n)[0], project.points[5].position.x,
                1e-6);
    EXPECT_NEAR(turned.ToProject(turned.GetPillars()[5].e, turned.GetPillars()[5].n)[1], project.points[5].position.y,
                1e-6);
}

TEST_F(KxEdmCalibrationTest, RefusalsOfTheChosenUnknowns)
{
    struct Case
    {
        const char* what;
        QStringList params;
        int pillars; ///< the first n pillars estimated
        KxEdmCalibration::Status status;
        const char* message;
    };
    // Seven parameters and two pillars make nine unknowns, which are refused by their number.
    // Eight pillars alone pass that check but leave the normal equations singular: moving all of
    // them by the same amount along the baseline changes no distance.
    const Case cases[] = {
        {"nothing estimated", {}, 0, KxEdmCalibration::kNoUnknowns, "Es wurden keine Unbekannten gewählt."},
        {"seven parameters and two pillars",
         {"ADD", "PPM", "CORR", "CYC11", "CYC21", "CYC12", "CYC22"},
         2,
         KxEdmCalibration::kTooMany,
         "Zu viele Unbekannte."},
        {"every pillar along the baseline",
         {},
         8,
         KxEdmCalibration::kSingular,
         "Die Normalgleichungen sind singulär: die gewählten Unbekannten sind durch die Strecken nicht bestimmt."},
    };
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    KxPrisms prisms(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Choose must come before the loop over the pillars. It also clears the setting of P4,
        // which the third case needs to be estimated.
        Choose(calib, c.params, false);
        for (int k = 0; k < 8; ++k)
            calib.SetPillarEstimated(k, k < c.pillars);
        // The questions add up over the cases, so the count before Compute is what shows that a
        // refusal gives exactly one message.
        const qsizetype asked = feedback.Questions().size();
        EXPECT_EQ(calib.Compute(prisms, reports), c.status);
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Questions().last().question.Message(), QString::fromUtf8(c.message));
        // A refused computation must leave the instrument as it was loaded; the next case works
        // with the same object.
        EXPECT_EQ(calib.GetInstrument()->GetValue(KxInstrument::kAdd), 0.0);
    }
}

TEST_F(KxEdmCalibrationTest, AMissingPillarStopsTheLoading)
{
    // Removing index 4 first does not move P2, which is still found at index 1.
    project.points.removeAt(4);     // P5
    project.points[1].validity = 3; // P2 without height
    KxRawData data(feedback, &reports);
    // The loading steps are written out here because LoadBaseline requires CheckPillars to
    // succeed.
    ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("calib/baseline.z")), 0, nullptr, nullptr, nullptr, 1), 1);
    data.SelectAll(1);
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    EXPECT_FALSE(calib.CheckPillars(data, 3, project));
    ASSERT_EQ(feedback.Questions().size(), 1);
    // A pillar that is absent and one without height are reported together in one list, in the
    // order of their names.
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QStringLiteral("Es fehlen folgende Pfeiler bzw. haben keine 3D-Koordinaten:\nP2, P5\n\nDie "
                             "Streckenmessung kann daher nicht geladen werden (leider)."));
    // Loading refuses too, so a caller cannot get observations to missing pillars by going on
    // after the failed check.
    EXPECT_FALSE(calib.LoadObservations(data, 3, project));
    // Another instrument has no distances at all.
    project.points = reference.pillars;
    // With all pillars restored, the only reason left for a refusal is that instrument 1 measured
    // nothing in this file.
    EXPECT_FALSE(calib.CheckPillars(data, 1, project));
    EXPECT_EQ(feedback.Questions().last().question.Message(),
              QStringLiteral("Es konnten keine Schrägdistanzen gefunden werden."));
}

TEST_F(KxEdmCalibrationTest, TheProtocolListsEveryDistanceByItsStation)
{
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    Choose(calib, {"ADD", "PPM", "CYC11", "CYC21", "CYC12", "CYC22"}, true);
    KxPrisms prisms(1);
    // Loading uses the same recorder, so the log is emptied to count only what Compute writes.
    reports.log.clear();
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    EXPECT_EQ(reports.log.count(QStringLiteral("Load Raw.CalibrateInstrument1 1")), 1);
    // One block for each of the eight stations, against a single opening block for the whole
    // protocol.
    EXPECT_EQ(reports.log.count(QStringLiteral("Load Raw.CalibrateInstrument4 0")), 8);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$KNOWN1=Unbekannt")));
    // The third parameter is CORR, which was not chosen, while the first, ADD, was.
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$KNOWN3=Fix")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$KNOWN=Unbekannt"))); // P4
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$SNAME=              P8")));
    // Each listed distance: D plus its corrections, and the deviation the diagram shows (mm).
    ASSERT_EQ(calib.GetResiduals().size(), 56u);
    for (size_t i = 0; i < calib.GetResiduals().size(); ++i) {
        const KxCalibResidual& r = calib.GetResiduals()[i];
        EXPECT_NEAR(r.corrected, r.dist + r.meteo + r.instrument + r.prism, 1e-12);
        // Put in the parts of the corrected distance, this is computed - (dist + meteo + prism).
        // The diagram thus shows the deviation before the instrument correction, which is what the
        // calibration curve has to explain. The factor 1000 turns metres into millimetres.
        EXPECT_NEAR(calib.GetDiagramDeviations()[i], (r.computed - r.corrected + r.instrument) * 1000, 1e-9);
        EXPECT_LT(std::fabs(r.Residual()), 0.001);
    }
    // 15 degC, 980 hPa and BBI 282 ppm: (282 + 0.4 - 79.5 * 980 / 288.2) ppm.
    EXPECT_NEAR(calib.GetResiduals()[0].meteo / calib.GetResiduals()[0].dist, (282.4 - 79.5 * 980 / 288.2) * 1e-6,
                1e-12);
    // The prism correction is added with its sign, so it shortens the distance by 17.5 mm.
    EXPECT_DOUBLE_EQ(calib.GetResiduals()[0].prism, -0.0175);
    // The accuracy of the distances from the residuals replaces the a-priori one.
    EXPECT_GT(calib.GetOutput()[KxInstrument::kSigma1], 0.0);
    EXPECT_LT(calib.GetOutput()[KxInstrument::kSigma1], 0.5);
}

TEST_F(KxEdmCalibrationTest, WithoutTheFirstTemplateTheResultStillHolds)
{
    // The failure has to be arranged before Compute, which loads the templates while it runs.
    reports.failingTemplates.insert(QStringLiteral("Raw.CalibrateInstrument1"));
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    KxPrisms prisms(1);
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    ExpectReference(calib, QStringLiteral("default"));
    // The protocol stops at the template that failed and does not go on to the next one, but the
    // computation still reports success and keeps its results.
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Load Raw.CalibrateInstrument2 0")));
}

TEST_F(KxEdmCalibrationTest, TheCalibrationIsStoredAsANewRecordOfToday)
{
    KxRawData data(feedback, &reports);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    LoadBaseline(data, calib);
    KxPrisms prisms(1);
    {
        // Each table lives in a block of its own, so the next one is constructed only after the
        // previous one is gone.
        KxInstruments table(1);
        EXPECT_FALSE(calib.StoreCalibration(table)); // nothing computed yet
    }
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    // The key is read after Compute, which has dated the instrument by then.
    const QString key = calib.GetInstrument()->GetKey();
    {
        KxInstruments table(1);
        ASSERT_TRUE(calib.StoreCalibration(table));
    }
    // A second calibration in the same month replaces the record of that key.
    Choose(calib, {"ADD", "PPM", "CYC11"}, false);
    // The second run estimates other unknowns than the first, so its results can be told from
    // those of the first when the record is read back.
    ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
    {
        KxInstruments table(1);
        ASSERT_TRUE(calib.StoreCalibration(table));
    }
    KxInstruments reread(1);
    // The table returns its general record type, hence the cast; null stays null through it and is
    // caught by the next check.
    auto* stored = static_cast<KxInstrument*>(reread.GetData(key, reread.GetDefaultScope(0)));
    ASSERT_NE(stored, nullptr);
    // The stored text has fewer digits than the result. Rounding to one decimal is off by at most
    // 0.05, which 0.06 covers.
    EXPECT_NEAR(stored->GetValue(KxInstrument::kCyc11), calib.GetOutput()[KxInstrument::kCyc11], 0.06);
    EXPECT_NEAR(stored->GetValue(KxInstrument::kAdd), calib.GetOutput()[KxInstrument::kAdd], 0.06);
    EXPECT_EQ(stored->GetName(), QStringLiteral("EDM3"));
    KxTime today;
    today.SetTime(calib.GetOutput()[KxInstrument::kCalDate], 0);
    // Dates are compared as months, because the table holds no finer date: its records carry
    // entries such as "03.24".
    EXPECT_EQ(KxInstrument::FormatMonth(stored->GetValue(KxInstrument::kCalDate)),
              KxInstrument::FormatMonth(today.GetTime(0)));
    // The earlier calibration of March 2024 is still there.
    EXPECT_EQ(reread.GetInstrument(3)->GetValue(KxInstrument::kCalDate), KxInstrument::ParseMonth("03.24"));
}

TEST_F(KxEdmCalibrationTest, HorizontalDistancesAreIgnoredWithANote)
{
    using namespace kxcalibtest;
    const QString path = temp.filePath(QStringLiteral("mixed.z"));
    // The readings with code 20, to P2 and P5, are the slope distances. Those with codes 50 and
    // 60, to P3 and P4, are the two that get ignored.
    ASSERT_TRUE(WriteZFile(path, {StationLine(1, QStringLiteral("P1"), 3, 210),
                                  ReadingLine(2, 20, QStringLiteral("P2"), 1, 180, 23.7, 123.4, 100),
                                  ReadingLine(3, 50, QStringLiteral("P3"), 1, 180, 54.4, 123.4, 0.62),
                                  ReadingLine(4, 60, QStringLiteral("P4"), 1, 180, 96.2, 123.4, 0),
                                  ReadingLine(5, 20, QStringLiteral("P5"), 1, 99999, 148.9, 123.4, 100)}));
    KxRawData data(feedback, &reports);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    data.SelectAll(1);
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    // Ignored distances are only a note: the check still succeeds because two usable ones remain.
    EXPECT_TRUE(calib.CheckPillars(data, 3, project));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QStringLiteral("Zur Kalibrierung können nur Schrägstrecken eines einzigen Instruments verwendet werden. "
                             "2 Horizontale Strecken wurden ignoriert. 2 Schrägdistanzen können ausgewertet werden."));
    ASSERT_TRUE(calib.LoadObservations(data, 3, project));
    ASSERT_EQ(calib.GetObservations().size(), 2u);
    // The station P1 and the targets P2 and P5; a pillar reached only by an ignored distance is
    // not taken in.
    EXPECT_EQ(calib.GetPillars().size(), 3u);
    EXPECT_EQ(calib.GetObservations()[0].th, 180.0);
    EXPECT_EQ(calib.GetObservations()[1].th, 0.0); // 99999: not given
    // The instrument height comes from the station line and applies to its readings.
    EXPECT_EQ(calib.GetObservations()[1].ih, 210.0);
}

TEST_F(KxEdmCalibrationTest, TheMeteorologicalCorrectionNeedsPressureAndAReferenceIndex)
{
    struct Case
    {
        double bbi, press;
        bool corrected;
    };
    // From 500 hPa on, in the adjustment and in the listing alike; pressure 0 is "not recorded".
    const Case cases[] = {{282, 980, true}, {282, 500, true}, {282, 499.9, false}, {282, 0, false}, {0, 980, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // Each case builds its calibration anew, because Compute changes the instrument. The
        // reference index is set on the copy only, so the table keeps its own value.
        KxEdmCalibration calib(6371000.0, 0.0, feedback);
        auto instrument = std::make_unique<KxInstrument>(1);
        KxInstruments table(1);
        table.GetInstrument(3)->CopyTo(*instrument);
        instrument->SetValue(KxInstrument::kBbi, c.bbi);
        calib.SetInstrument(std::move(instrument));
        // AddPillar must return 0, 1 and 2, as the observations below refer to the pillars by
        // these indices. The names are padded on the left to 16 characters.
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(calib.AddPillar(QStringLiteral("%1").arg(QStringLiteral("P%1").arg(k + 1), 16), project), k);
        // The distances fit together, 23.7 + 30.7 = 54.4. Three of them for the two default
        // unknowns leave one to spare.
        for (const auto& [f, t, d] : {std::tuple{0, 1, 23.7}, std::tuple{0, 2, 54.4}, std::tuple{1, 2, 30.7}})
            calib.AddObservation({f, t, 1, 210, 180, 15, c.press, d});
        // Pillars and observations were added by hand here, so the line system is built
        // explicitly, after the last pillar and before Compute.
        calib.BuildLineSystem();
        KxPrisms prisms(1);
        ASSERT_EQ(calib.Compute(prisms, reports), KxEdmCalibration::kComputed);
        // For 980 hPa this gives 12.07 ppm, 0.29 mm on 23.7 m; for 500 hPa it is 144.5 ppm, 3.4
        // mm. At 499.9 hPa the correction drops to exactly 0, so the limit itself still belongs to
        // the corrected side.
        const double expected = c.corrected ? (c.bbi + 0.4 - 79.5 * c.press / 288.2) * 1e-6 * 23.7 : 0.0;
        EXPECT_NEAR(calib.GetResiduals()[0].meteo, expected, 1e-12);
    }
}
