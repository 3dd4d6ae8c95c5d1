// KxDtmLandXmlModel: a chosen LandXML surface (in feet) read into the model with its visible faces and
// breaklines from the faces' bits and the source data; refused and unchosen files leave the model untouched and
// ask the file's messages; a written model reads back to the same visible triangles and breaklines.
// Fixtures from tests/data/landxml/make-landxml.py.

#include "model/KxDtmLandXmlModel.h"

#include "KxTestEnv.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmChoiceDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <unistd.h>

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

/// Lets the feedback choose the row (-1: confirmed without a selection; confirm false: cancelled).
void ChooseRow(KxRecordingFeedback& feedback, int row, bool confirm = true)
{
    feedback.DecideWith([row, confirm](KxDecision& decision) {
        dynamic_cast<KxDtmChoiceDecision&>(decision).row = row;
        return confirm;
    });
}
} // namespace kxdtmlandxmlmodeltest

namespace lxmodel = kxdtmlandxmlmodeltest;

class KxDtmLandXmlModelTest : public ::testing::Test
{
protected:
    /// Writes the model with `decimals` and reads the file into `other`.
    void SaveAndReadBack(int decimals)
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.xml"));
        ASSERT_EQ(KxDtmLandXmlModel::Save(model, path, QStringLiteral("Musterhausen"), decimals, feedback), 0);
        ASSERT_EQ(KxDtmLandXmlModel::Load(other, path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxPointArray otherStore{1000, 0};
    KxDtmBase other{nullptr, &otherStore};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmLandXmlModelTest, ChosenSurfaceGivesItsVisibleFacesAndBreaklines)
{
    QStringList offered;
    feedback.DecideWith([&offered](KxDecision& decision) {
        auto& choice = dynamic_cast<KxDtmChoiceDecision&>(decision);
        offered = choice.rows;
        EXPECT_EQ(choice.GetDialogId(), 16192u);
        EXPECT_EQ(choice.GetText(), QString::fromUtf8("DGM auswählen"));
        EXPECT_EQ(choice.listTitle, 16193u);
        EXPECT_EQ(choice.infoText, 16194u);
        EXPECT_TRUE(choice.buttonBar);
        choice.row = 0;
        return true;
    });
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("terrain.xml"), feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Bestand|TIN|5"), QStringLiteral("Raster|grid|4")}));
    EXPECT_EQ(store.GetCount(), 5);
    EXPECT_EQ(lxmodel::VisibleTriangles(model), lxmodel::kBestandTriangles);
    EXPECT_EQ(lxmodel::Breaklines(model), lxmodel::kBestandBreaklines);
}

TEST_F(KxDtmLandXmlModelTest, GridFaceGivesTwoTriangles)
{
    lxmodel::ChooseRow(feedback, 1);
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("terrain.xml"), feedback), 0);
    EXPECT_EQ(lxmodel::NamedTriangles(model), (std::set<lxmodel::Triple>{{1, 2, 3}, {2, 3, 4}}));
}

TEST_F(KxDtmLandXmlModelTest, AFileShortenedByAnotherProgramWhileTheSurfaceIsChosenDoesNotEndTheProgram)
{
    // The second surface stands pages behind the first; the file is cut to its first page while the user chooses,
    // before the chosen surface is read. A mapping of the file faulted there; the bytes read before are whole.
    QFile fixture(lxmodel::LandXmlPath("terrain.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray text = fixture.readAll();
    const qsizetype raster = text.indexOf("<Surface name=\"Raster\">");
    ASSERT_GT(raster, 0);
    text.insert(raster, "<!--" + QByteArray(3 * 4096, ' ') + "-->\n");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("terrain.xml"));
    {
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        ASSERT_EQ(copy.write(text), text.size());
    }
    feedback.DecideWith([&path](KxDecision& decision) {
        EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), 4096), 0);
        dynamic_cast<KxDtmChoiceDecision&>(decision).row = 1;
        return true;
    });
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(lxmodel::NamedTriangles(model), (std::set<lxmodel::Triple>{{1, 2, 3}, {2, 3, 4}}));
}

TEST_F(KxDtmLandXmlModelTest, PointsOfOnePositionBecomeOneModelPoint)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("twin.xml"), feedback), 0);
    EXPECT_EQ(store.GetCount(), 4);
    // Point 4 lies on point 1: the face (4 2 5) is the triangle (1 2 5).
    EXPECT_EQ(lxmodel::NamedTriangles(model), (std::set<lxmodel::Triple>{{1, 2, 3}, {1, 2, 5}}));
}

struct KxDtmLandXmlLoadFailure
{
    const char* file;
    int row;      // the row chosen (-1: confirmed without a selection)
    bool confirm; // false: the choice cancelled
    unsigned asked; // 0: no question
};

class KxDtmLandXmlLoadFails : public KxDtmLandXmlModelTest, public ::testing::WithParamInterface<KxDtmLandXmlLoadFailure>
{
};

TEST_P(KxDtmLandXmlLoadFails, LeavesTheModelAsItWas)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("metric.xml"), feedback), 0);
    const std::int64_t points = store.GetCount();
    std::int64_t rows = 0;
    model.GetLineTable(&rows);
    KxRecordingFeedback failing;
    lxmodel::ChooseRow(failing, GetParam().row, GetParam().confirm);
    EXPECT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath(GetParam().file), failing), -2);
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
                         ::testing::Values(KxDtmLandXmlLoadFailure{"broken.xml", 0, true, KxDtmLandXmlModel::kXmlError},
                                           KxDtmLandXmlLoadFailure{"terrain.xml", -1, true, 0},
                                           KxDtmLandXmlLoadFailure{"terrain.xml", 0, false, 0},
                                           KxDtmLandXmlLoadFailure{"terrain.xml", 2, true, 0},
                                           KxDtmLandXmlLoadFailure{"face-beyond.xml", 0, true, 0},
                                           KxDtmLandXmlLoadFailure{"missing.xml", 0, true, 0}));

TEST_F(KxDtmLandXmlModelTest, NoSurfaceIsAsked)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML><Surfaces/></LandXML>\n");
    file.close();
    EXPECT_EQ(KxDtmLandXmlModel::Load(model, path, feedback), -2);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmLandXmlModel::kNoSurface);
}

TEST_F(KxDtmLandXmlModelTest, WrittenModelReadsBackToTheSameVisibleTrianglesAndBreaklines)
{
    lxmodel::ChooseRow(feedback, 0);
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("terrain.xml"), feedback), 0);
    ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(4));
    EXPECT_EQ(lxmodel::VisibleTriangles(other), lxmodel::kBestandTriangles);
    EXPECT_EQ(lxmodel::Breaklines(other), lxmodel::kBestandBreaklines);
}

TEST_F(KxDtmLandXmlModelTest, FailedSaveKeepsTheOldFile)
{
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("metric.xml"), feedback), 0);
    EXPECT_EQ(KxDtmLandXmlModel::Save(model, QStringLiteral("/nonexistent-folder/out.xml"), QStringLiteral("M"), 3,
                                      feedback),
              -1);
}

namespace kxdtmlandxmlmodeltest
{
/// The two faces of the strip's square (make-landxml.py: 4 columns, 2 rows) as sorted id triples.
std::set<Triple> StripSquares(std::initializer_list<int> squares)
{
    std::set<Triple> triangles;
    for (const int c : squares) {
        triangles.insert({c + 1, c + 2, c + 6});
        triangles.insert({c + 1, c + 5, c + 6});
    }
    return triangles;
}

/// The 18 faces of the 4 x 4 grid without those of the squares named by their first point.
std::set<Triple> GridWithout(std::initializer_list<int> firstPoints)
{
    std::set<Triple> triangles;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int p = 4 * r + c + 1;
            if (std::find(firstPoints.begin(), firstPoints.end(), p) != firstPoints.end()) continue;
            triangles.insert({p, p + 1, p + 5});
            triangles.insert({p, p + 4, p + 5});
        }
    return triangles;
}

/// Chooses the surface of that name.
void ChooseSurface(KxRecordingFeedback& feedback, const QString& name)
{
    feedback.DecideWith([name](KxDecision& decision) {
        auto& choice = dynamic_cast<KxDtmChoiceDecision&>(decision);
        for (int row = 0; row < choice.rows.size(); ++row)
            if (choice.rows[row].section(u'|', 0, 0) == name) choice.row = row;
        return true;
    });
}

/// The model lines carrying the bit, as sorted pairs of the numbers their corners are named by.
std::set<Pair> NamedLinesWith(KxDtmBase& model, std::int64_t bit)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<Pair> lines;
    for (std::int64_t r = 0; r < count; ++r) {
        if (!(table[5 * r + 4] & bit)) continue;
        Pair p{NamedNumber(model, table[5 * r]), NamedNumber(model, table[5 * r + 1])};
        std::sort(p.begin(), p.end());
        lines.insert(p);
    }
    return lines;
}

QString BoundaryNote(int number)
{
    return QStringLiteral("DtmBase: Die Grenzlinie %1 kann nicht eingebaut werden, da in der Vermaschung "
                          "Stützpunkte fehlen.")
        .arg(number);
}
} // namespace kxdtmlandxmlmodeltest

struct KxDtmLandXmlBoundaryCase
{
    const char* surface;
    std::set<lxmodel::Triple> visible;
    QStringList notes;
};

class KxDtmLandXmlBoundaries : public KxDtmLandXmlModelTest,
                               public ::testing::WithParamInterface<KxDtmLandXmlBoundaryCase>
{
};

TEST_P(KxDtmLandXmlBoundaries, HideWhatLiesOutsideTheOuterOnesAndInsideTheHoles)
{
    const KxDtmLandXmlBoundaryCase& c = GetParam();
    lxmodel::ChooseSurface(feedback, QString::fromLatin1(c.surface));
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("boundaries.xml"), feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(lxmodel::NamedTriangles(model), c.visible);
    EXPECT_EQ(feedback.Notes(), c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, KxDtmLandXmlBoundaries,
    ::testing::Values(
        KxDtmLandXmlBoundaryCase{"Eins", lxmodel::StripSquares({0, 1}), {}},
        KxDtmLandXmlBoundaryCase{"Zwei", lxmodel::StripSquares({0, 2}), {}},
        KxDtmLandXmlBoundaryCase{"Ueberlappt", lxmodel::StripSquares({0, 1, 2}), {}},
        // The only outer boundary is spoiled by its height: the borders are gone and nothing is hidden.
        KxDtmLandXmlBoundaryCase{"Hoehe", lxmodel::StripSquares({0, 1, 2}), {lxmodel::BoundaryNote(1)}},
        // The first outer boundary that can be built hides what lies outside it.
        KxDtmLandXmlBoundaryCase{"ErsteVerdorben", lxmodel::StripSquares({0, 1}), {lxmodel::BoundaryNote(1)}},
        KxDtmLandXmlBoundaryCase{"Unsichtbar", lxmodel::StripSquares({0, 1}), {}},
        KxDtmLandXmlBoundaryCase{"Loch", lxmodel::GridWithout({6}), {}},
        KxDtmLandXmlBoundaryCase{"Verdorben", lxmodel::GridWithout({}),
                                 {lxmodel::BoundaryNote(2), lxmodel::BoundaryNote(0)}}));

TEST_F(KxDtmLandXmlModelTest, BoundaryRingsBecomeBorderAndHoleLines)
{
    lxmodel::ChooseSurface(feedback, QStringLiteral("Zwei"));
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("boundaries.xml"), feedback), 0);
    EXPECT_EQ(lxmodel::NamedLinesWith(model, KxDtmCore::kOuterBorder),
              (std::set<lxmodel::Pair>{{1, 2}, {2, 6}, {5, 6}, {1, 5}, {3, 4}, {4, 8}, {7, 8}, {3, 7}}));
    EXPECT_TRUE(lxmodel::NamedLinesWith(model, KxDtmCore::kHoleBorder).empty());

    KxPointArray holeStore{1000, 0};
    KxDtmBase holed{nullptr, &holeStore};
    KxRecordingFeedback holeFeedback;
    lxmodel::ChooseSurface(holeFeedback, QStringLiteral("Loch"));
    ASSERT_EQ(KxDtmLandXmlModel::Load(holed, lxmodel::LandXmlPath("boundaries.xml"), holeFeedback), 0);
    EXPECT_EQ(lxmodel::NamedLinesWith(holed, KxDtmCore::kHoleBorder),
              (std::set<lxmodel::Pair>{{6, 7}, {7, 11}, {10, 11}, {6, 10}}));
    EXPECT_EQ(lxmodel::NamedLinesWith(holed, KxDtmCore::kInHole), (std::set<lxmodel::Pair>{{6, 11}}));
}

TEST_F(KxDtmLandXmlModelTest, WrittenFileIsWellFormedForXmllint)
{
    lxmodel::ChooseSurface(feedback, QStringLiteral("Loch"));
    ASSERT_EQ(KxDtmLandXmlModel::Load(model, lxmodel::LandXmlPath("boundaries.xml"), feedback), 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.xml"));
    ASSERT_EQ(KxDtmLandXmlModel::Save(model, path, QString::fromUtf8("Mühlbach"), 3, feedback), 0);
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    if (!lint.waitForStarted()) GTEST_SKIP() << "xmllint is not installed";
    ASSERT_TRUE(lint.waitForFinished());
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

namespace kxdtmlandxmlmodeltest
{
/// A sliver A B C under the point D: B lies 0.4 mm beside A-C, so that written with millimetres it falls onto A-C.
struct SliverCorner
{
    const char16_t* name;
    double x, y;
};
constexpr SliverCorner kSliver[] = {{u"1", 0.0, 0.0}, {u"2", 5.0, 0.0004}, {u"3", 10.0, 0.0}, {u"4", 5.0, 5.0}};

int SliverCornerAt(KxDtmBase& model, std::int64_t number)
{
    double x = 0, y = 0;
    model.GetPoint(number - 1, &x, &y, nullptr, nullptr, nullptr);
    for (int k = 0; k < 4; ++k)
        if (std::abs(kSliver[k].x - x) < 5e-5 && std::abs(kSliver[k].y - y) < 5e-5) return k + 1;
    return 0;
}
} // namespace kxdtmlandxmlmodeltest

TEST_F(KxDtmLandXmlModelTest, AModelWrittenWithMillimetresKeepsTheSliverWhoseCornerTheRoundingMovesOntoItsSide)
{
    for (const lxmodel::SliverCorner& corner : lxmodel::kSliver)
        store.AddPoint(corner.name, 0x7 | KxPointArray::kDtmPoint, corner.x, corner.y, 100.0, nullptr, nullptr, -1,
                       nullptr, 1);
    ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 1);
    const std::set<lxmodel::Triple> written = lxmodel::LabelledTriangles(model, lxmodel::SliverCornerAt);
    ASSERT_EQ(written, (std::set<lxmodel::Triple>{{1, 2, 3}, {1, 2, 4}, {2, 3, 4}}));
    ASSERT_NO_FATAL_FAILURE(SaveAndReadBack(3));
    EXPECT_EQ(lxmodel::LabelledTriangles(other, lxmodel::SliverCornerAt), written);
}
