// The network as a data kind of a real project: a network set up in the project counts as a change, is written
// into the ".N" file the project file names, and comes back with the project when it is opened again.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxNetTestPlanSetup.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnetprojectkindtest
{
// The station helper addresses these points by position, so reordering them changes who sights
// whom.
constexpr KxNetTestPoint kNetKindPoints[] = {
    {u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}, {u"D", 1100, 2100}};

// A file that cannot be opened gives an empty array, so the search for text in it fails as an
// ordinary test failure.
QByteArray NetKindBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(KxNetProjectKindTest, ANetworkSetUpInTheProjectIsSavedAndReopened)
{
    KxGeoRegisterComputationResources();
    KxNetRegisterComputationResources();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("P.KX"));
    KxRecordingFeedback feedback;

    auto project = std::make_unique<KxCoorBase>();
    // Stations at A and D each sight the other three points. A null result means the set-up
    // failed, and the feedback then tells why.
    const KxNetFacade* net = KxNetTestPlanSetup(
        *project, kNetKindPoints,
        {KxNetTestStation(kNetKindPoints, 0, {1, 2, 3}), KxNetTestStation(kNetKindPoints, 3, {1, 2, 0})}, feedback);
    ASSERT_NE(net, nullptr) << feedback.Messages().join(u'\n').toStdString();
    QString changes;
    ASSERT_TRUE(project->WasModified(changes, nullptr));
    EXPECT_TRUE(changes.contains(QStringLiteral("Netz"))) << changes.toStdString();
    // This refers to the network inside the project, so everything compared after reopening is
    // copied into locals first.
    const KxNetwork& saved = *net->GetNetwork();
    const unsigned type = saved.GetType();
    const int measured = saved.IsMeasured();
    const QStringList names = saved.GetNetPointNames();
    std::vector<KxNetObs> records;
    for (std::int64_t n = 0; n < saved.GetObsCount(); ++n)
        records.push_back(saved.GetObs(n));
    // With no records the comparison loop at the end would run zero times and pass without
    // checking anything.
    ASSERT_FALSE(records.empty());

    ASSERT_EQ(project->SaveDatabase(path, QString(), 1, 0, feedback), 1);
    EXPECT_TRUE(NetKindBytes(path).contains("DATA=N")) << NetKindBytes(path).toStdString();
    EXPECT_EQ(net->GetModified(), 0) << "what was saved is no change to ask about";
    // Closing the first project leaves the files as the only source of what is read next; net and
    // saved are invalid from here.
    project.reset();

    KxCoorBase reopened;
    ASSERT_EQ(reopened.LoadDatabase(path, 0, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    // Asking with 0 makes no facade, so a non-null result shows that loading the project brought
    // it back.
    auto* back = dynamic_cast<KxNetFacade*>(reopened.GetNet(0));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetNetwork(), nullptr);
    EXPECT_EQ(back->GetModified(), 0);
    const KxNetwork& read = *back->GetNetwork();
    EXPECT_EQ(read.GetType(), type);
    EXPECT_EQ(read.IsMeasured(), measured);
    EXPECT_EQ(read.GetNetPointNames(), names);
    // The sizes must agree before the loop, which reads the reopened network at each index of the
    // saved records.
    ASSERT_EQ(read.GetObsCount(), static_cast<std::int64_t>(records.size()));
    for (std::size_t n = 0; n < records.size(); ++n) {
        const KxNetObs& r = read.GetObs(static_cast<std::int64_t>(n));
        EXPECT_EQ(r.type, records[n].type) << "record " << n;
        EXPECT_EQ(r.group, records[n].group) << "record " << n;
        EXPECT_EQ(r.from, records[n].from) << "record " << n;
        EXPECT_EQ(r.to, records[n].to) << "record " << n;
        // At the standard precision the file's rows keep four decimals (m or gon), their standard errors five.
        EXPECT_NEAR(r.value, records[n].value, 0.5e-4) << "record " << n;
        // Both tolerances are half a unit of the last decimal kept, the most that rounding can
        // shift a number: 141.42136 kept as 141.4214 is 0.00004 off, within 0.00005.
        EXPECT_NEAR(r.sigma, records[n].sigma, 0.5e-5) << "record " << n;
    }
}
} // namespace kxnetprojectkindtest
