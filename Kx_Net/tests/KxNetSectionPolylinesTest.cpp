// Section lines and the project's polylines: loading keeps the network points of each polyline (a vertex outside
// the network noted in the error file and counted in a message, a polyline left with one point dropped) and the
// section plan then draws the loaded lines; saving names them HN_L0001, ... and committing hands them to the
// project once.

#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork1.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxnetsectionpolylinestest
{
/// A test project with polylines through its store indices; the polylines added to it are recorded.
class LinedProject : public KxNetTestProject
{
public:
    struct Line
    {
        // Points are indices of the project's store, not of the network, so a line may name a
        // point the network lacks.
        QString name;
        std::vector<std::int64_t> points;
    };
    // The argument is ignored: the same lines are reported for every value. With lines empty the
    // count is 0, the state both tests start from.
    std::int64_t GetLineCount(int) const override { return static_cast<std::int64_t>(lines.size()); }
    QString GetLineName(std::int64_t l) const override { return lines[static_cast<std::size_t>(l)].name; }
    std::int64_t GetLineVertexCount(std::int64_t l) const override
    {
        return static_cast<std::int64_t>(lines[static_cast<std::size_t>(l)].points.size());
    }
    // Both indices go straight into operator[], so l must lie below GetLineCount and n below
    // GetLineVertexCount(l).
    std::int64_t GetLineVertex(std::int64_t l, std::int64_t n) const override
    {
        return lines[static_cast<std::size_t>(l)].points[static_cast<std::size_t>(n)];
    }
    // The new line goes to added, not to lines, so what the network commits never comes back
    // through GetLineCount. The result is the index in added, 0 for the first line.
    std::int64_t AddPolyline(const QString& name, const std::int64_t* points, std::int64_t count) override
    {
        added.push_back({name, std::vector<std::int64_t>(points, points + count)});
        return static_cast<std::int64_t>(added.size()) - 1;
    }
    std::vector<Line> lines;
    std::vector<Line> added;
};

class KxNetSectionPolylinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kVertical);
        network = dynamic_cast<KxNetwork1*>(loaded.get());
        network->SetFeedback(&feedback);
        ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QStringLiteral("plot/section-line.N")), feedback));
        KxNetRunOptions options;
        ASSERT_EQ(network->Adjust(options, feedback), 1);
        // The polylines speak in store indices, so each name is looked up in the network and its
        // number turned into the store's. The order of the names fixes store[0] as A and store[3]
        // as D.
        for (const char* name : {"A", "B", "C", "D"})
            store.push_back(network->GetPointIndex(network->GetNetIndex(QString::fromLatin1(name))));
        // X joins the project after the network was loaded and adjusted, which makes it a valid
        // store index without a network point.
        outside = project.Add(QStringLiteral("X"), 1150, 2100, 0);
    }
    // Section lines hold network point numbers, and their names are trimmed and joined, so a line
    // from D to C reads "DC".
    QString Names(const KxNetSectionLines::Line& line) const
    {
        QString names;
        for (const std::int64_t i : line)
            names += network->GetNetPointName(i).trimmed();
        return names;
    }

    // Members are destroyed in reverse order, so the network in loaded goes before the feedback
    // and the project it was given. Keep both declared above it.
    LinedProject project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> loaded;
    KxNetwork1* network = nullptr;
    std::vector<std::int64_t> store; // A, B, C, D
    std::int64_t outside = -1;
};

TEST_F(KxNetSectionPolylinesTest, LoadingKeepsTheNetworkPointsOfEachPolyline)
{
    EXPECT_FALSE(network->LoadSectionLines(nullptr)) << "no polylines";
    // The vertices are D, X, C for L1, A, B for L2 and X, B for L3. Without X they leave two, two
    // and one point.
    project.lines = {{QStringLiteral("L1"), {store[3], outside, store[2]}},
                     {QStringLiteral("L2"), {store[0], store[1]}},
                     {QStringLiteral("L3"), {outside, store[1]}}};
    ASSERT_TRUE(network->LoadSectionLines(nullptr));
    ASSERT_EQ(network->GetSectionLines().size(), 2u) << "L3 keeps one point only";
    EXPECT_EQ(Names(network->GetSectionLines()[0]), QStringLiteral("DC")) << "the polyline's order";
    EXPECT_EQ(Names(network->GetSectionLines()[1]), QStringLiteral("AB"));
    const QString notes = feedback.Notes().join(u'\n');
    EXPECT_TRUE(notes.contains(QStringLiteral("Network1: Point X of line L1 is not contained in the network")))
        << notes.toStdString();
    // One note for X in L1 and one for X in L3. The feedback has collected since SetUp, so a note
    // written while loading or adjusting would break this count too.
    EXPECT_EQ(feedback.Notes().size(), 2);
    const QString messages = feedback.Messages().join(u'\n');
    // Vertices are counted, not distinct points: X occurs in two lines and counts twice, also in
    // L3, which is dropped.
    EXPECT_TRUE(messages.contains(QStringLiteral("The lines consist of 2 vertices that are not part of the network")))
        << messages.toStdString();

    // the section plan draws the loaded lines, not those of the observations
    ASSERT_EQ(network->PrepareSectionPlan(nullptr, nullptr), 2);
    // The names are padded with blanks in the list, so the blanks are removed before comparing.
    EXPECT_EQ(network->GetSectionList().mid(1, 33).remove(u' '), QStringLiteral("D-C"));
    network->FreeSectionLines();
    ASSERT_EQ(network->PrepareSectionPlan(nullptr, nullptr), 1) << "freed: the observations' line again";
}

TEST_F(KxNetSectionPolylinesTest, SavedLinesReachTheProjectOnceWhenCommitted)
{
    // No polylines were loaded here, so the one line comes from the observations; it is the line
    // saved next.
    ASSERT_EQ(network->PrepareSectionPlan(nullptr, nullptr), 1);
    ASSERT_TRUE(network->SaveSectionLines());
    ASSERT_EQ(network->GetSavedSectionLines().size(), 1u);
    EXPECT_TRUE(project.added.empty()) << "kept by the network until committed";
    EXPECT_TRUE(feedback.Messages().join(u'\n').contains(
        QStringLiteral("1 section lines were intermediately saved in the project Muster.")));
    ASSERT_TRUE(network->CommitSectionLines());
    ASSERT_EQ(project.added.size(), 1u);
    // The name is compared with its padding: eight blanks and eight characters, 16 in all.
    EXPECT_EQ(project.added[0].name, QStringLiteral("        HN_L0001"));
    // The network hands the line over in store indices, here the full run A, B, C, D in that
    // order.
    EXPECT_EQ(project.added[0].points, store);
    EXPECT_TRUE(network->GetSavedSectionLines().empty());
    // Committing with nothing saved still succeeds; it just adds no line.
    ASSERT_TRUE(network->CommitSectionLines());
    EXPECT_EQ(project.added.size(), 1u) << "nothing twice";
}
} // namespace kxnetsectionpolylinestest
