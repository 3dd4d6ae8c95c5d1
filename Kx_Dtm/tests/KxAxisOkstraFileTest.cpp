// OKSTRA alignments through a recording double of the OKSTRA class library session: directions 0 and pi/2 load at
// 100 and 0 gon, two chosen gradients give two alignments "alignment_gradient" with their own gradients, one chosen
// of three keeps the plain name, the save writes types 2, 12 and 0 for an arc, a clothoid and a Bloss curve and the
// break points with the middle radius that load back to the same gradient, and an unchecked alignment stays out.

#include "axis/formats/KxAxisOkstraFile.h"
#include "KxDtmRegisterComputationResources.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "okstra/KxOklabiSession.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisokstrafiletest
{
/// The class library as far as the alignments need it: the data set it reads, the data set it was asked to write.
class RecordingSession : public KxOklabiSession
{
public:
    void ReadPlan(const QString&, bool, KxOkstraPlanData&) override {}
    void WritePlan(const QString&, const KxOkstraPlanOutput&) override {}
    void ReadDtms(const QString&, bool, KxOkstraDtmFileData&) override {}
    void WriteDtm(const QString&, bool, const KxOkstraDtmOutput&) override {}
    QStringList SchemaVersions() override { return {QStringLiteral("1.015")}; }
    std::vector<QStringList> DtmTypes() override { return {}; }
    void ReadAxes(const QString&, bool, KxOkstraAxisFileData& data) override { data = file; }
    void WriteAxes(const QString& path, const KxOkstraAxisOutput& output) override
    {
        written = output;
        writtenPath = path;
    }

    KxOkstraAxisFileData file;
    KxOkstraAxisOutput written;
    QString writtenPath;
};

class OkstraTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
    void SetUp() override
    {
        previous = KxOklabiSession::Install(&session);
        path = folder.filePath(QStringLiteral("achsen.xml"));
        QFile probe(path);
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    }
    void TearDown() override { KxOklabiSession::Install(previous); }

    static OK_AXIS_HZELEMENT Straight(double direction, double station)
    {
        OK_AXIS_HZELEMENT r;
        r.type = 1;
        r.startX = 1000.0;
        r.startY = 2000.0;
        r.station = station;
        r.length = 50.0;
        r.direction = direction;
        return r;
    }

    RecordingSession session;
    KxOklabiSession* previous = nullptr;
    QTemporaryDir folder;
    QString path;
};

TEST_F(OkstraTest, DirectionsTurnIntoBearingsAndChosenGradientsIntoAlignments)
{
    KxOkstraAxisModel plain;
    plain.header.name = QStringLiteral("A1");
    plain.horizontal = {Straight(0.0, 0.0), Straight(M_PI / 2.0, 50.0)};
    KxOkstraAxisModel three;
    three.header.name = QStringLiteral("B");
    three.header.description = QStringLiteral("Nord");
    three.horizontal = {Straight(0.0, 0.0)};
    for (int g = 0; g < 3; ++g) {
        three.header.gradients.push_back({QStringLiteral("G%1").arg(g + 1), QString(), QString(), QString(), QString(),
                                          false});
        three.gradients.push_back({{0.0, 100.0 + g, 0.0}, {50.0, 101.0 + g, 0.0}});
    }
    session.file.axes = {plain, three};
    struct Case
    {
        std::vector<bool> chosen;
        QStringList names;
    };
    for (const Case& c : {Case{{true, false, true}, {"A1", "B_G1", "B_G3"}}, Case{{false, true, false}, {"A1", "B"}}}) {
        KxRecordingFeedback feedback;
        feedback.DecideWith([&](KxDecision& decision) {
            auto* load = dynamic_cast<KxAxisOkstraLoadDecision*>(&decision);
            if (!load) return false;
            for (std::size_t g = 0; g < 3; ++g)
                (*load->axes)[1].gradients[g].chosen = c.chosen[g];
            return true;
        });
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(KxAxisOkstraFile().Read(path, feedback, axes), 1);
        QStringList names;
        for (const auto& axis : axes)
            names.append(axis->GetName());
        EXPECT_EQ(names, c.names);
        EXPECT_NEAR(axes[0]->GetHzElement(0)->GetStart(nullptr), 100.0, 1e-9) << "east";
        EXPECT_NEAR(std::fmod(axes[0]->GetHzElement(1)->GetStart(nullptr), 400.0), 0.0, 1e-7) << "north (the factor 63.66197723)";
        double h = 0.0;
        axes.back()->GetVtElementStart(0, &h, nullptr, nullptr);
        EXPECT_NEAR(h, c.chosen[2] ? 102.0 : 101.0, 1e-12) << "its own gradient";
    }
    KxRecordingFeedback cancelled;
    std::vector<std::unique_ptr<KxAxis>> none;
    EXPECT_EQ(KxAxisOkstraFile().Read(path, cancelled, none), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(OkstraTest, SavingWritesTheTypesAndTheBreakPointsThatLoadBackAndLeavesUncheckedOnesOut)
{
    KxAxis axis(QStringLiteral("Achse 1"));
    ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 0.001, kHzLinear));
    KxPoint end;
    double phi = axis.GetHzElement(0)->GetEnd(&end);
    ASSERT_TRUE(axis.AddHzElement(end.x, end.y, phi, 100.0, 200.0, 0.001, 0.001, kHzLinear));
    phi = axis.GetHzElement(1)->GetEnd(&end);
    ASSERT_TRUE(axis.AddHzElement(end.x, end.y, phi, 200.0, 260.0, 0.001, 0.0, kHzBloss));
    ASSERT_TRUE(axis.AddVtElement(100.0, 103.0, 0.0, 150.0, 0.0, 1.0 / 3000.0));
    ASSERT_TRUE(axis.AddVtElement(103.0, 101.5, 150.0, 260.0, 1.0 / 3000.0, 0.0));
    axis.SetGradientArc(1);
    KxAxis other(QStringLiteral("Achse 2"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 10.0)}, 0.0);
    KxRecordingReports reports;
    KxAxisOkstraFile file;
    file.SetReports(&reports);
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision& decision) {
        auto* save = dynamic_cast<KxAxisOkstraSaveDecision*>(&decision);
        if (!save) return false;
        save->chosen[1] = false;
        save->author = QStringLiteral("Vermessung");
        return true;
    });
    ASSERT_EQ(file.Write(path, {&axis, &other}, feedback), 1);
    ASSERT_EQ(session.written.axes.size(), 1u) << "the unchecked alignment stays out";
    EXPECT_EQ(session.written.author, QStringLiteral("Vermessung"));
    const KxOkstraAxisModel& saved = session.written.axes.front();
    EXPECT_EQ(saved.header.name, QStringLiteral("Achse 1"));
    ASSERT_EQ(saved.horizontal.size(), 3u);
    EXPECT_EQ(saved.horizontal[0].type, 12);
    EXPECT_EQ(saved.horizontal[1].type, 2);
    EXPECT_EQ(saved.horizontal[2].type, 0);
    EXPECT_EQ(reports.log.filter(QStringLiteral("Elementtyp 0")).size(), 1);
    EXPECT_TRUE(reports.log.contains(QStringLiteral("EndSum ") + QStringLiteral("Ein oder mehrere Achsen konnten "
                                                                                 "nicht im OKSTRA-Format gespeichert "
                                                                                 "werden. Bitte beachten Sie die "
                                                                                 "Hinweise in der ERR-Datei.")));
    ASSERT_EQ(saved.gradients.size(), 1u);
    const std::vector<OK_AXIS_VTELEMENT>& vt = saved.gradients.front();
    ASSERT_EQ(vt.size(), 3u);
    EXPECT_DOUBLE_EQ(vt[1].station, 150.0);
    EXPECT_DOUBLE_EQ(vt[1].elevation, 103.0);
    EXPECT_NEAR(vt[1].radius, 3000.0, 1e-9);
    EXPECT_EQ(vt[0].radius, 0.0);
    EXPECT_EQ(vt[2].radius, 0.0);
    KxAxis back(QStringLiteral("zurück"));
    file.LoadOkstra(back, saved.horizontal, vt);
    ASSERT_EQ(back.GetVtElementCount(), 2);
    for (std::int64_t i = 0; i < 2; ++i) {
        double h1 = 0.0, h2 = 0.0, k1 = 0.0, k2 = 0.0;
        EXPECT_DOUBLE_EQ(back.GetVtElementStart(i, &h1, nullptr, &k1), axis.GetVtElementStart(i, &h2, nullptr, &k2));
        EXPECT_DOUBLE_EQ(h1, h2);
        EXPECT_NEAR(k1, k2, 1e-15);
    }
    EXPECT_NEAR(back.GetHzElement(1)->GetStart(nullptr), axis.GetHzElement(1)->GetStart(nullptr), 1e-9);
}
} // namespace kxaxisokstrafiletest
