// The MDD point and line file: the fixtures written by data/mdd/make_mdd_fixtures.py from the record columns are read
// into their records (the arc radius against numpy) and the writer writes them byte for byte.

#include "mdd/KxMddFile.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
QString MddFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("mdd/") + QString::fromUtf8(name));
}

class KxMddFileTest : public kxrebtest::FileTest
{
protected:
    // Reads the whole file through a fresh reader of the given type. The failed open is a
    // non-fatal expectation because a fatal assertion cannot stand in a function that returns a
    // value.
    std::vector<kxrebtest::ReadPoint> Load(const QString& path, int type)
    {
        KxMddFile file(type);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    // Collects the questions the file asks. Each test gets its own fixture object, so a count of
    // questions covers that test alone.
    KxRecordingFeedback feedback;
};

// The record of kind 0x20 opens the polyline and its vertices follow. A record of kind 1 stands
// between two vertices and carries the arc radius in the place of x, so the arc A-B-C needs one
// after A and one after B.
TEST_F(KxMddFileTest, TheWriterGroupsThePointsAndMarksTheVertexKinds)
{
    // P3 of group G2 stands between G1's points, the polyline of G1 comes after them; the arc records mark B as
    // an arc's middle.
    const std::vector<kxrebtest::Point> records = {
        {u"              P1", 4500000.125, 5600000.5, 12.5, 7, "3|A0|G1"},
        {u"              P2", 1.0, 2.0, 0.0, 3, "4||G1"},
        {u"              P3", 10.0, 5600000.25, 1234.56, 7, "6||G2"},
        {u"        MDD-0001", 0, 0, 0, 0x20, "12||G1"},
        {u"               A", 100, 200, 1, 7, "5||G1"},
        {u"                ", 17.5, 0, 0, 1, ""},
        {u"               B", 110, 207, 2, 7, "5||G1"},
        {u"                ", 17.5, 0, 0, 1, ""},
        {u"               C", 125, 204, 3, 7, "5||G1"},
    };
    KxMddFile file(KxMddFile::kLineType);
    file.SetFeedback(&feedback);
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("out.mdd"), records), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("out.mdd")).toStdString(), kxrebtest::Bytes(MddFixture("written.mdd")).toStdString());
    // A successful save must pass without any question to the user.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxMddFileTest, ReadingGivesPointsFirstThenPolylinesWithTheirArcRadius)
{
    QFile radiusFile(MddFixture("radius.txt"));
    ASSERT_TRUE(radiusFile.open(QIODevice::ReadOnly));
    const double radius = radiusFile.readAll().trimmed().toDouble();
    ASSERT_NE(radius, 0.0);
    // The plain points in reverse file order; P3's height in column 45 leaves its northing as it is.
    kxrebtest::ExpectPoints(Load(MddFixture("written.mdd"), KxMddFile::kLineType),
                            {{u"              P3", 10, 5600000.25, 1234.56, 7, "006||G2"},
                             {u"              P2", 1, 2, 0, 3, "004||G1"},
                             {u"              P1", 4500000.13, 5600000.5, 12.5, 7, "003|A0|G1"},
                             {u"        MDD-0001", 0, 0, 0, 0x20, "012||G1"},
                             {u"               A", 100, 200, 1, 7, "005||G1"},
                             {u"                ", radius, 0, 0, 1, ""},
                             {u"               B", 110, 207, 2, 7, "005||G1"},
                             {u"                ", radius, 0, 0, 1, ""},
                             {u"               C", 125, 204, 3, 7, "005||G1"}},
                            true);
}

// The same file is read under both types. The line type yields S1 and two polylines, the first
// ending on Q1 again; the point type yields the six distinct points in reverse, with Q1 once and
// no polyline headers.
TEST_F(KxMddFileTest, AClosingVertexReturnsToTheFirstAndAnArcWithoutEndStaysAVertex)
{
    struct Case
    {
        int type;
        QStringList names;
    };
    const auto names = [](const char* text) { return QString::fromUtf8(text).split(u' '); };
    for (const Case& c : {Case{KxMddFile::kLineType, names("S1 MDD-0001 Q1 Q2 Q3 Q1 MDD-0002 R1 R2")},
                          Case{KxMddFile::kPointType, names("R2 R1 S1 Q3 Q2 Q1")}}) {
        const std::vector<kxrebtest::ReadPoint> read = Load(MddFixture("closed.mdd"), c.type);
        QStringList got;
        for (const kxrebtest::ReadPoint& record : read) {
            // Names come padded with blanks on the left, so they are trimmed before the
            // comparison.
            got << record.name.trimmed();
            EXPECT_NE(record.validity, 1u) << "no arc record";
        }
        EXPECT_EQ(got, c.names) << c.type;
    }
    // The 52-character record has no attribute 0; the header is attribute 1.
    const std::vector<kxrebtest::ReadPoint> read = Load(MddFixture("closed.mdd"), KxMddFile::kLineType);
    // front() on an empty vector is undefined, so the test has to stop here if nothing was read.
    ASSERT_FALSE(read.empty());
    // The absent attribute leaves an empty place between the bars; the ones behind it do not move
    // up.
    EXPECT_EQ(KxObjInfoText::ToString(read.front().info), QStringLiteral("002||H"));
}

TEST_F(KxMddFileTest, AForeignFileIsNamedAndNotOpened)
{
    // One line of plain text and one starting with an asterisk: neither gives the reader a point
    // record, so the open must fail with a single question.
    kxrebtest::WriteText(Path("foreign.mdd"), "this is no MDD file\r\n* header only\r\n");
    KxMddFile file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(Path("foreign.mdd"), 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.helpId, 6730u);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("nicht das Format MDD")));
}

TEST_F(KxMddFileTest, AValueTooWideForItsFieldFailsTheSaveAndKeepsTheOldFile)
{
    // The earlier content has to be there first, otherwise an untouched file could not be told
    // from one newly written.
    kxrebtest::WriteText(Path("old.mdd"), "old content\r\n");
    KxMddFile file;
    file.SetFeedback(&feedback);
    const tag_OBJINFO info = kxrebtest::Info("1||G");
    ASSERT_EQ(file.Open(Path("old.mdd"), 4), 1);
    EXPECT_EQ(file.Write(u"              P1", 1.0, 2.0, 0.0, 3, &info, nullptr), 1);
    // Write still returns 1 for the value that does not fit. The failure shows in the 0 from
    // Close, so a caller that checks only Write would miss it.
    EXPECT_EQ(file.Write(u"              P2", 1.0e12, 2.0, 0.0, 3, &info, nullptr), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(kxrebtest::Bytes(Path("old.mdd")), QByteArray("old content\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The message has to name P2, the point that does not fit, and not P1, which was accepted
    // before it.
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("P2")));
}

TEST_F(KxMddFileTest, TheRegistryMakesThePointAndTheLineFile)
{
    // The registry is asked with an upper-case extension and a path this test does not create, so
    // the class must be chosen without reading any content.
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    for (const int type : {KxMddFile::kPointType, KxMddFile::kLineType}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path("ANY.MDD"), static_cast<unsigned>(type), &store, 0, feedback);
        // The cast gives null if the registry made another kind of file, and the assertion stops
        // before the pointer is used.
        auto* mdd = dynamic_cast<KxMddFile*>(file.get());
        ASSERT_NE(mdd, nullptr) << type;
        EXPECT_EQ(mdd->GetType(), type);
        EXPECT_EQ(mdd->CanBatch(), 3);
        EXPECT_EQ(mdd->CanHandleArcsInLines(), 1);
        EXPECT_EQ(mdd->HasLoadDialog(), 0);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
