// The LSS line file: the fixtures written by data/lss/make_lss_fixtures.py are read into their polylines and the
// writer writes the marks of first and last vertices byte for byte.

#include "lss/KxLssLinFile.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
QString LssFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("lss/") + QString::fromUtf8(name));
}

QStringList LssNames(const std::vector<kxrebtest::ReadPoint>& records)
{
    QStringList names;
    for (const kxrebtest::ReadPoint& record : records)
        names << record.name.trimmed();
    return names;
}

class KxLssLinFileTest : public kxrebtest::FileTest
{
protected:
    std::vector<kxrebtest::ReadPoint> Load(const QString& path)
    {
        KxLssLinFile file;
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxLssLinFileTest, TheWriterMarksTheFirstAndLastVertexOfEveryPolyline)
{
    // Two polylines of code 7 and a single vertex between them; P0 before any polyline keeps its own code; the
    // arc record writes nothing.
    const std::vector<kxrebtest::Point> records = {
        {u"              P0", 1, 2, 0, 3, "3"},      {u"        L-000001", 0, 0, 0, 0x20, "7"},
        {u"              V1", 10, 20, 1.5, 7, "9"},  {u"                ", 5, 0, 0, 1, ""},
        {u"              V2", 11, 21, 1.25, 7, "9"}, {u"              V3", 12, 22, 1, 7, "9"},
        {u"        L-000002", 0, 0, 0, 0x20, "5"},   {u"              S1", 5, 5, 5, 7, ""},
        {u"        L-000003", 0, 0, 0, 0x20, "7"},   {u"              W1", 30, 40, 2, 7, ""},
        {u"              W2", 31, 41, 2, 7, ""},
    };
    KxLssLinFile file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(kxrebtest::WritePoints(file, Path("out.001"), records), 1);
    EXPECT_EQ(kxrebtest::Bytes(Path("out.001")).toStdString(), kxrebtest::Bytes(LssFixture("written.001")).toStdString());
}

TEST_F(KxLssLinFileTest, TwoPolylinesOfOneCodeAreReadBackAndASingleVertexIsAPoint)
{
    const std::vector<kxrebtest::ReadPoint> read = Load(LssFixture("written.001"));
    kxrebtest::ExpectPoints(read,
                            {{u"              P0", 1, 2, 0, 3, "3"},
                             {u"              S1", 5, 5, 5, 7, "5"},
                             {u"        L-000001", 0, 0, 0, 0x20, "7"},
                             {u"              V1", 10, 20, 1.5, 7, "7"},
                             {u"              V2", 11, 21, 1.25, 7, "7"},
                             {u"              V3", 12, 22, 1, 7, "7"},
                             {u"        L-000002", 0, 0, 0, 0x20, "7"},
                             {u"              W1", 30, 40, 2, 7, "7"},
                             {u"              W2", 31, 41, 2, 7, "7"}},
                            true);
    // Written again and read once more: the same records.
    KxLssLinFile again;
    std::vector<kxrebtest::Point> records;
    std::vector<std::string> infos;
    infos.reserve(read.size());
    for (const kxrebtest::ReadPoint& r : read)
        infos.push_back(KxObjInfoText::ToString(r.info).toStdString());
    for (std::size_t k = 0; k < read.size(); ++k)
        records.push_back({read[k].name.toStdU16String(), read[k].x, read[k].y, read[k].z, read[k].validity,
                           infos[k].c_str()});
    EXPECT_EQ(kxrebtest::WritePoints(again, Path("again.001"), records), 1);
    EXPECT_EQ(LssNames(Load(Path("again.001"))), LssNames(read));
}

TEST_F(KxLssLinFileTest, ARecordJoinsEveryOpenPolylineOfItsCode)
{
    // A1 and B1 begin two polylines of code 8; C ends both; D comes after them as a plain point, as does the
    // code-2 record N1; the line that is no record is passed over.
    EXPECT_EQ(LssNames(Load(LssFixture("read.001"))),
              QString::fromUtf8("N1 D L-000001 A1 C L-000002 B1 C").split(u' '));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxLssLinFileTest, AForeignFileIsNamedAndAnEmptyOneGivesNothing)
{
    kxrebtest::WriteText(Path("foreign.001"), "hello, world\r\n3, P, 1, 2, 3\r\n");
    KxLssLinFile file;
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(Path("foreign.001"), 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.helpId, 6740u);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("nicht das LSS-Format")));

    kxrebtest::WriteText(Path("empty.001"), "");
    EXPECT_TRUE(Load(Path("empty.001")).empty());
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxLssLinFileTest, TheRegistryMakesTheLineFile)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("ANY.001"), KxLssLinFile::kType, &store, 0, feedback);
    auto* lss = dynamic_cast<KxLssLinFile*>(file.get());
    ASSERT_NE(lss, nullptr);
    EXPECT_EQ(lss->GetType(), KxLssLinFile::kType);
    EXPECT_EQ(lss->CanBatch(), 3);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
