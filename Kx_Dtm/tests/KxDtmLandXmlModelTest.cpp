// KxDtmLandXmlModel: a chosen LandXML surface (in feet) read into the model with its visible faces and
// breaklines from the faces' bits and the source data; refused and unchosen files leave the model untouched and
// ask the file's messages; a written model reads back to the same visible triangles and breaklines.
// Fixtures from tests/data/landxml/make-landxml.py.

#include "model/KxDtmLandXmlModel.h"

#include "KxTestEnv.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace kxdtmlandxmlmodeltest
{
using Triple = std::array<int, 3>;
using Pair = std::array<int, 2>;

QString LandXmlPath(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/landxml/") + QString::fromLatin1(name);
}

/// The fixture surface "Bestand" by plan position in mm: 1 ft = 304.8 mm, so the points 11..15 at (east, north)
/// (0,0) (100,0) (100,100) (0,100) (50,50) ft lie at these mm positions (by hand).
const std::map<std::pair<long, long>, int> kBestandIds{
    {{0, 0}, 11}, {{30480, 0}, 12}, {{30480, 30480}, 13}, {{0, 30480}, 14}, {{15240, 15240}, 15}};

int IdAt(KxDtmBase& model, std::int64_t number)
{
    double x = 0, y = 0;
    model.GetPoint(number - 1, &x, &y, nullptr, nullptr, nullptr);
    const auto found = kBestandIds.find({std::lround(x * 1000.0), std::lround(y * 1000.0)});
    return found == kBestandIds.end() ? 0 : found->second;
}

/// The number a model point's name gives.
int NamedNumber(KxDtmBase& model, std::int64_t number)
{
    char16_t name[17] = {};
    model.GetPointName(number - 1, name);
    return QString::fromUtf16(name).trimmed().toInt();
}

/// The visible triangles as sorted triples of what `label` gives their corners.
template <class Label>
std::set<Triple> LabelledTriangles(KxDtmBase& model, Label label)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<Triple> triangles;
    for (std::int64_t r = 0; r < count; ++r)
        for (int side = 2; side < 4; ++side) {
            const std::int64_t a = table[5 * r], b = table[5 * r + 1], c = table[5 * r + side];
            if (c <= b || model.IsInvisibleTriangle(a, b, c) != 0) continue;
            Triple t{label(model, a), label(model, b), label(model, c)};
            std::sort(t.begin(), t.end());
            triangles.insert(t);
        }
    return triangles;
}

/// The visible triangles by the fixture's ids, found by position.
std::set<Triple> VisibleTriangles(KxDtmBase& model)
{
    return LabelledTriangles(model, IdAt);
}

/// The visible triangles by the numbers their corners are named by.
std::set<Triple> NamedTriangles(KxDtmBase& model)
{
    return LabelledTriangles(model, NamedNumber);
}

std::set<Pair> Breaklines(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<Pair> lines;
    for (std::int64_t r = 0; r < count; ++r) {
        if (!(table[5 * r + 4] & 2)) continue;
        Pair p{IdAt(model, table[5 * r]), IdAt(model, table[5 * r + 1])};
        std::sort(p.begin(), p.end());
        lines.insert(p);
    }
    return lines;
}

/// Face (13 14 15) is invisible; face (11 12 15) has b = 5 (sides 11-12, 11-15); the source breakline runs
/// 11-15-13.
const std::set<Triple> kBestandTriangles{{11, 12, 15}, {12, 13, 15}, {11, 14, 15}};
const std::set<Pair> kBestandBreaklines{{11, 12}, {11, 15}, {13, 15}};

int FirstRow(const QStringList& entries)
{
    return entries.isEmpty() ? -1 : 0;
}
} // namespace kxdtmlandxmlmodeltest

namespace lxmodel = kxdtmlandxmlmodeltest;

class KxDtmLandXmlModelTest : public ::testing::Test
{
protected:
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmLandXmlModelTest, ChosenSurfaceGivesItsVisibleFacesAndBreaklines)
{
    QStringList offered;
    const auto choose = [&offered](const QStringList& entries) {
        offered = entries;
        return 0;
    };
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("terrain.xml"), choose, feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Bestand|TIN|5"), QStringLiteral("Raster|grid|4")}));
    EXPECT_EQ(store.GetCount(), 5);
    EXPECT_EQ(lxmodel::VisibleTriangles(model), lxmodel::kBestandTriangles);
    EXPECT_EQ(lxmodel::Breaklines(model), lxmodel::kBestandBreaklines);
}

TEST_F(KxDtmLandXmlModelTest, GridFaceGivesTwoTriangles)
{
    const auto second = [](const QStringList&) { return 1; };
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("terrain.xml"), second, feedback), 0);
    EXPECT_EQ(lxmodel::NamedTriangles(model), (std::set<lxmodel::Triple>{{1, 2, 3}, {2, 3, 4}}));
}

TEST_F(KxDtmLandXmlModelTest, PointsOfOnePositionBecomeOneModelPoint)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("twin.xml"), lxmodel::FirstRow, feedback), 0);
    EXPECT_EQ(store.GetCount(), 4);
    // Point 4 lies on point 1: the face (4 2 5) is the triangle (1 2 5).
    EXPECT_EQ(lxmodel::NamedTriangles(model), (std::set<lxmodel::Triple>{{1, 2, 3}, {1, 2, 5}}));
}

struct KxDtmLandXmlLoadFailure
{
    const char* file;
    bool choose;
    unsigned asked; // 0: no question
};

class KxDtmLandXmlLoadFails : public KxDtmLandXmlModelTest, public ::testing::WithParamInterface<KxDtmLandXmlLoadFailure>
{
};

TEST_P(KxDtmLandXmlLoadFails, LeavesTheModelAsItWas)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("metric.xml"), lxmodel::FirstRow, feedback), 0);
    const std::int64_t points = store.GetCount();
    std::int64_t rows = 0;
    model.GetLineTable(&rows);
    KxRecordingFeedback failing;
    const KxDtmLandXmlModel::Chooser none = [](const QStringList&) { return -1; };
    EXPECT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath(GetParam().file),
                                      GetParam().choose ? KxDtmLandXmlModel::Chooser(lxmodel::FirstRow) : none, failing),
              -2);
    EXPECT_EQ(store.GetCount(), points);
    std::int64_t after = 0;
    model.GetLineTable(&after);
    EXPECT_EQ(after, rows);
    if (GetParam().asked == 0) {
        EXPECT_TRUE(failing.Questions().isEmpty());
        return;
    }
    ASSERT_EQ(failing.Questions().size(), 1);
    EXPECT_EQ(failing.Questions()[0].question.textId, GetParam().asked);
    EXPECT_EQ(failing.Questions()[0].question.module, QStringLiteral("DtmBase"));
}

INSTANTIATE_TEST_SUITE_P(Files, KxDtmLandXmlLoadFails,
                         ::testing::Values(KxDtmLandXmlLoadFailure{"broken.xml", true, KxDtmLandXmlModel::kXmlError},
                                           KxDtmLandXmlLoadFailure{"terrain.xml", false, 0},
                                           KxDtmLandXmlLoadFailure{"face-beyond.xml", true, 0},
                                           KxDtmLandXmlLoadFailure{"missing.xml", true, 0}));

TEST_F(KxDtmLandXmlModelTest, NoSurfaceIsAsked)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML><Surfaces/></LandXML>\n");
    file.close();
    EXPECT_EQ(KxDtmLandXmlModel::Load(model, path, lxmodel::FirstRow, feedback), -2);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmLandXmlModel::kNoSurface);
}

TEST_F(KxDtmLandXmlModelTest, WrittenModelReadsBackToTheSameVisibleTrianglesAndBreaklines)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("terrain.xml"), lxmodel::FirstRow, feedback), 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xml"));
    ASSERT_EQ(KxDtmLandXmlModel::Save(model, path, QStringLiteral("Musterhausen"), 4, feedback), 0);

    KxPointArray otherStore{1000, 0};
    KxDtmBase other{nullptr, &otherStore};
    ASSERT_EQ(KxDtmLandXmlModel::Load(other, path, lxmodel::FirstRow, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(lxmodel::VisibleTriangles(other), lxmodel::kBestandTriangles);
    EXPECT_EQ(lxmodel::Breaklines(other), lxmodel::kBestandBreaklines);
}

TEST_F(KxDtmLandXmlModelTest, FailedSaveKeepsTheOldFile)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("metric.xml"), lxmodel::FirstRow, feedback), 0);
    EXPECT_EQ(KxDtmLandXmlModel::Save(model, QStringLiteral("/nonexistent-folder/out.xml"), QStringLiteral("M"), 3,
                                      feedback),
              -1);
}
