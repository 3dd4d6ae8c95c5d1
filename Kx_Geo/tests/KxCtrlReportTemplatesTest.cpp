// The reports of the control-point tasks through the program's standard templates, in gon and in degrees: every field
// the reports set has its place and none is set twice where it is shown once (any question of the report writer fails
// the test, KxObsListFiles), no value overflows its picture, and the lists show the fitted numbers. The set is turned
// by 100 gon and shifted by (1000, 2000, 2.5), so every fit is exact.

#include "KxObsListFiles.h"
#include "app/KxCoreServices.h"
#include "ctrltrans/KxAffineFits.h"
#include "ctrltrans/KxCtrlImport.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlReports.h"
#include "api/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "ctrltrans/KxSpatial8Fits.h"
#include "ctrltrans/KxSpatialFits.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

namespace kxctrlreporttemplatestest
{
// Builds five control-point pairs that fit exactly, runs the plane, height, affine, spatial and
// 8-parameter fits over them and writes the reports into one list. AllReports returns that list as
// text and ExpectFittedNumbers searches it for titles and numbers; the two tests differ only in
// the angle unit and the unit text they look for. Pairs and inputs are built from addresses of the
// fixture's stores and of locals in AllReports, so a report has to be written while these exist. A
// fit has to run before its report, which is handed the transformation the fit filled.
class KxCtrlReportTemplatesTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // QFile::copy does not overwrite: it returns false if the destination exists. A failed
        // ASSERT in SetUp also keeps the test body from running, so no report is written without
        // this file.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.DEG")),
                                folders.program + QStringLiteral("ORTELA.DEG")));
        // (x, y, z) -> (1000 + y, 2000 - x, z + 2.5); X has no partner.
        for (const auto& [name, x, y, z] : {std::tuple{u"A", 0.0, 0.0, 10.0}, std::tuple{u"B", 100.0, 0.0, 11.0},
                                            std::tuple{u"C", 0.0, 100.0, 12.0}, std::tuple{u"D", 100.0, 100.0, 13.0},
                                            std::tuple{u"E", 50.0, 30.0, 14.0}}) {
            // The two index lists grow together: entry i of both belongs to the same pair, and the
            // weights are read in that order too.
            sourceIndices.Add(source.AddPoint(name, 7, x, y, z, nullptr, nullptr, -1, nullptr, 1));
            targetIndices.Add(target.AddPoint(name, 7, 1000 + y, 2000 - x, z + 2.5, nullptr, nullptr, -1, nullptr, 1));
        }
        // The returned index is dropped on purpose: X is in the source store but in no pair, so it
        // stays a point to be transformed.
        source.AddPoint(u"X", 7, 50, 50, 20, nullptr, nullptr, -1, nullptr, 1);
    }
    KxCtrlPairs Pairs() { return KxCtrlPairs{&source, &target, &sourceIndices, &targetIndices}; }
    // Weights, transformation and record are stored as addresses, so the arguments must outlive
    // the returned input; a temporary would leave it dangling. Height weights are not set here,
    // the 8-parameter report adds them itself.
    KxCtrlReportInput Input(const std::vector<double>& weights, const KxTransformation& t, const KxCtrlFitRecord& r)
    {
        KxCtrlReportInput input;
        input.sourceName = QStringLiteral("Quelle");
        input.targetName = QStringLiteral("Ziel");
        input.pairs = Pairs();
        input.weights = &weights;
        input.transformation = &t;
        input.record = &r;
        return input;
    }

    /// Every report of the tasks into the list, in the angle unit (1 degrees, 2 gon).
    QString AllReports(int angleUnit)
    {
        app.SetSetting(angleUnit, KxCoreServices::kAngle);
        // The null string is no silent way out: it holds none of the titles, so
        // ExpectFittedNumbers fails on it.
        if (Reports().OpenFiles() != 1) return QString();
        // One weight per pair, A to E; X is in no pair and gets none.
        const std::vector<double> ones(5, 1.0);
        KxTransformation plane, height, affine5, affine6, spatial;
        KxCtrlFitRecord planeRecord, heightRecord, affine5Record, affine6Record, spatialRecord;
        // The EXPECT checks do not stop the run, so one failing fit or report still lets the later
        // ones be tried.
        EXPECT_EQ(KxGeometry::CalcHelmertParams(Pairs(), ones, 0.0, plane, planeRecord), 1);
        EXPECT_EQ(KxCtrlReports::WriteHelmert(Reports(), Input(ones, plane, planeRecord), 0), 1);
        EXPECT_EQ(CalcHeightParams(Pairs(), ones, 0.0, height, heightRecord), 1);
        EXPECT_EQ(KxCtrlReports::WriteHeight(Reports(), Input(ones, height, heightRecord)), 1);
        // The combined report gets one transformation for both parts. The plane fit is copied, so
        // that the original stays as it was, and the copy takes over the parameters read from the
        // height fit.
        KxTransformation both(plane);
        double heightParams[12] = {};
        height.GetParams(heightParams, 12);
        both.SetVtParams(heightParams);
        // Both inputs share the combined transformation, but each keeps the record of its own fit.
        EXPECT_EQ(KxCtrlReports::WritePlanAndHeight(Reports(), Input(ones, both, planeRecord),
                                                    Input(ones, both, heightRecord), 0),
                  1);
        EXPECT_EQ(CalcAffineParams(Pairs(), ones, affine5, affine5Record, KxAffineMode::FiveParameters), 1);
        EXPECT_EQ(KxCtrlReports::WriteAffine(Reports(), Input(ones, affine5, affine5Record), 0), 1);
        EXPECT_EQ(CalcAffineParams(Pairs(), ones, affine6, affine6Record, KxAffineMode::SixParameters), 1);
        // The last argument goes with the mode of the fit: 0 for the five-parameter report, 1 for
        // the six-parameter one.
        EXPECT_EQ(KxCtrlReports::WriteAffine(Reports(), Input(ones, affine6, affine6Record), 1), 1);
        KxSpatialRotation rotation;
        // Here any positive result counts as success, while the other fits must return exactly 1.
        // The rotation filled by this call supplies the angles of the next report.
        EXPECT_GT(CalcSpatialParams(Pairs(), ones, 0.0, spatial, spatialRecord, rotation), 0);
        EXPECT_EQ(KxCtrlReports::WriteSpatial7(Reports(), Input(ones, spatial, spatialRecord), rotation.angles,
                                               spatial.GetScale(7), 0),
                  1);
        KxTransformation spatial8;
        KxCtrlFitRecord spatial8Record;
        double angles[3] = {0, 0, 0}, scales[2] = {0, 0};
        EXPECT_EQ(CalcSpatial8Params(Pairs(), {ones, ones}, spatial8, angles, scales, KxPlanScale::Estimated,
                                     KxHeightScale::Estimated),
                  1);
        // The 8-parameter fit takes no record, so this one is still in its initial state when the
        // report gets it.
        KxCtrlReportInput input8 = Input(ones, spatial8, spatial8Record);
        input8.heightWeights = &ones;
        EXPECT_EQ(KxCtrlReports::WriteSpatial8(Reports(), input8, angles, scales, 0, 0), 1);
        // The stores go in with the target first, the reverse of the pairs, and the names handed
        // to WriteReport follow the same order: Ziel, then Quelle.
        KxCtrlImport import(&target, &source);
        import.ApplyLimit(false, 1e6);
        import.ApplyLimit(true, 1e6);
        import.WriteReport(Reports(), false, QStringLiteral("Ziel"), QStringLiteral("Quelle"));
        import.WriteReport(Reports(), true, QStringLiteral("Ziel"), QStringLiteral("Quelle"));
        return ListText();
    }
    static void ExpectFittedNumbers(const QString& list)
    {
        for (const char* title : {"Lage-Einpassung nach HELMERT", "Höhen-Einpassung", "Affine Lage-Einpassung",
                                  "7-Parameter-Transformation", "8-Parameter-Transformation",
                                  "Einpassung in Lage (nach HELMERT) und in Höhe", "Passpunkt-Koordinaten aus",
                                  "Sollkoordinaten in den Passpunkten"})
            EXPECT_TRUE(list.contains(QString::fromUtf8(title))) << title;
        // This works only while all weights are 1: a switched-off pair is written with "?" as its
        // weight and would look like an overflow here.
        EXPECT_FALSE(list.contains(u'?')) << "a value overflowed its picture:\n" << list.toStdString();
        // The target of D, the height shift, and the scale of every fit.
        EXPECT_TRUE(list.contains(QStringLiteral("1100.0000"))) << list.toStdString();
        EXPECT_TRUE(list.contains(QStringLiteral("2.5000"))) << list.toStdString();
        // With ten decimals a scale wrong by 1e-9 would print as 1.0000000010 and drop out of the
        // count. Six is a lower bound; further matches do no harm.
        EXPECT_GE(list.count(QStringLiteral("1.0000000000")), 6) << list.toStdString();
    }

    // GoogleTest builds a new fixture for each test, so the points of one angle unit never add to
    // those of the other.
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    KxIntArray sourceIndices, targetIndices;
};

TEST_F(KxCtrlReportTemplatesTest, EveryFieldHasItsPlaceInGon)
{
    const QString list = AllReports(2);
    ExpectFittedNumbers(list);
    EXPECT_TRUE(list.contains(QStringLiteral(" gon"))) << list.toStdString();
}

TEST_F(KxCtrlReportTemplatesTest, EveryFieldHasItsPlaceInDegrees)
{
    const QString list = AllReports(1);
    ExpectFittedNumbers(list);
    EXPECT_TRUE(list.contains(QStringLiteral(" Grad"))) << list.toStdString();
}
} // namespace kxctrlreporttemplatestest
