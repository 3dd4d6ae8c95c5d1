// The lists of the index correction and the distance-meter calibration through the report writer and the
// program's standard templates, against golden text in tests/data/calib/.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"
#include "calib/KxEdmCalibration.h"
#include "calib/KxIndexCorrection.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"

#include <tuple>

#include <QRegularExpression>

namespace
{
class KxCalibListsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("calib"), folders.settings));
    }
    static std::string CalibGolden(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("calib/") + QString::fromLatin1(name))))
            .toStdString();
    }
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxCalibListsTest, IndexCorrectionListsEveryPairByStation)
{
    KxRawData data(feedback, &Reports());
    int64_t counts[100] = {};
    ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("calib/index.z")), 2, nullptr, nullptr, counts, 1), 1);
    KxIndexCorrection index(data);
    index.SetCounts(counts);
    index.TakeInstrumentValues();
    ASSERT_TRUE(index.Evaluate(1, Reports()));
    EXPECT_EQ(ListText().toStdString(), CalibGolden("list-index.txt"));
}

TEST_F(KxCalibListsTest, CalibrationListsParametersPillarsAndDistances)
{
    // Three pillars of the fixture's baseline with three distances of instrument 3 are enough for the layout.
    KxPtCalcTaskProject project;
    project.points = {{QStringLiteral("P1"), KxPoint3D(385210.0, 5712340.0, 100.0), 7},
                      {QStringLiteral("P2"), KxPoint3D(385227.194444, 5712366.154182, 100.35), 7},
                      {QStringLiteral("P3"), KxPoint3D(385253.311214, 5712405.949593, 100.62), 7}};
    KxEdmCalibration calib(6371000.0, 0.0, feedback);
    auto instrument = std::make_unique<KxInstrument>(1);
    KxInstruments table(1);
    table.GetInstrument(3)->CopyTo(*instrument);
    calib.SetInstrument(std::move(instrument));
    for (const char* name : {"P1", "P2", "P3"})
        ASSERT_GE(calib.AddPillar(QStringLiteral("%1").arg(QString::fromLatin1(name), 16), project), 0);
    for (const auto& [f, t, d] : {std::tuple{0, 1, 31.3158}, std::tuple{0, 2, 78.9185}, std::tuple{1, 2, 47.6030}})
        calib.AddObservation({f, t, 1, 210, 180, 15, 980, d});
    calib.BuildLineSystem();
    calib.SetPillarEstimated(1, true);
    calib.SetParamEstimated(1, false);
    KxPrisms prisms(1);
    ASSERT_EQ(calib.Compute(prisms, Reports()), KxEdmCalibration::kComputed);
    // The date of the calibration is today's: written as <date> in the golden text.
    QString text = ListText();
    text.replace(QRegularExpression(QStringLiteral("am \\S+\\n")), QStringLiteral("am <date>\n"));
    EXPECT_EQ(text.toStdString(), CalibGolden("list-calibration.txt"));
}
