// KxDtmReb58Model: a model built from one horizon of an REB file's 058/049 records over the file's points and
// written again; the visible triangles and breaklines survive the round trip, refusals leave the model as it was.
// Fixtures from tests/data/reb58/make-reb58.py; its comment gives the model.

#include "model/KxDtmReb58Model.h"

#include "KxDtmReb58Lines.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmReb58File.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// Declared at global scope: the same line inside the namespace below would declare a different
// function, and the fixture's call would not link.
void KxDtmReb58ModelRegisterResources(::kxw::ResourceRegistry& r);

namespace kxdtmreb58modeltest
{
using Reb58NameTriple = std::array<QString, 3>;
using Reb58NamePair = std::array<QString, 2>;

// Turns a model number, which counts from 1, into a point name. GetPointName takes an index from
// 0, so number 1 reads index 0. Trimming lets a name with padding compare equal to "P1".
QString Reb58ModelName(KxDtmBase& model, std::int64_t number)
{
    // QString::fromUtf16 gets no length here and stops at the first zero, so the buffer is zeroed
    // and has room for 16 characters and the terminator.
    char16_t name[17] = {};
    model.GetPointName(number - 1, name);
    return QString::fromUtf16(name).trimmed();
}

/// The visible triangles as sorted name triples.
std::set<Reb58NameTriple> Reb58VisibleTriangles(KxDtmBase& model)
{
    std::set<Reb58NameTriple> triangles;
    for (const auto& numbers : KxDtmReb58VisibleTriangleNumbers(model)) {
        Reb58NameTriple names{Reb58ModelName(model, numbers[0]), Reb58ModelName(model, numbers[1]),
                              Reb58ModelName(model, numbers[2])};
        // Sorting drops the corner order: P5, P1, P2 and P2, P5, P1 both become P1, P2, P5. The
        // comparisons therefore say nothing about orientation or starting corner.
        std::sort(names.begin(), names.end());
        triangles.insert(names);
    }
    return triangles;
}

std::set<Reb58NamePair> Reb58Breaklines(KxDtmBase& model)
{
    std::set<Reb58NamePair> lines;
    for (const auto& numbers : KxDtmReb58BreaklineNumbers(model)) {
        Reb58NamePair names{Reb58ModelName(model, numbers[0]), Reb58ModelName(model, numbers[1])};
        // A breakline has no direction here: P5 to P1 and P1 to P5 give the same pair.
        std::sort(names.begin(), names.end());
        lines.insert(names);
    }
    return lines;
}

// Four triangles around the shared corner P5. The names within an entry must stand in ascending
// order, as the helpers sort theirs; {"P4", "P1", "P5"} would never match.
const std::set<Reb58NameTriple> kReb58SquareTriangles{
    {"P1", "P2", "P5"}, {"P2", "P3", "P5"}, {"P3", "P4", "P5"}, {"P1", "P4", "P5"}};
const std::set<Reb58NamePair> kReb58SquareBreaklines{{"P1", "P5"}, {"P3", "P5"}};

class KxDtmReb58ModelTest : public ::testing::Test
{
protected:
    // Another suite in the same test program may have registered the strings already; an empty
    // result for one of them is taken as the sign that registration is still due.
    static void SetUpTestSuite()
    {
        if (kxw::LoadString(KxDtmReb58Model::kCornerNotFound).isEmpty())
            KxDtmReb58ModelRegisterResources(kxw::ResourceRegistry::Instance());
    }

    // The store must be declared before the model, which receives its address: members are built
    // in this order and destroyed in reverse, so the store outlives the model.
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};
} // namespace kxdtmreb58modeltest

using namespace kxdtmreb58modeltest;

TEST_F(KxDtmReb58ModelTest, HorizonBuildsItsTrianglesAndBreaklines)
{
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0)
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(Reb58VisibleTriangles(model), kReb58SquareTriangles);
    EXPECT_EQ(Reb58Breaklines(model), kReb58SquareBreaklines);
    // All file points enter the project, also P6 that no triangle of the horizon uses.
    EXPECT_EQ(store.GetCount(), 6);
}

TEST_F(KxDtmReb58ModelTest, RoundTripKeepsTrianglesAndBreaklines)
{
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    QStringList records;
    // Saved under horizon 3 although it was loaded from horizon 1, so the reload with 3 also shows
    // that the records carry the number given to Save.
    ASSERT_EQ(KxDtmReb58Model::Save(model, 3, KxDtmReb58File::kSingleLines, records, feedback), 0);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const QString& r) { return r.startsWith("58"); }), 4);

    // A second store and model, so that nothing left from the first load can pass for data read
    // back from the records.
    KxPointArray againStore{1000, 0};
    KxDtmBase again{nullptr, &againStore};
    ASSERT_EQ(KxDtmReb58Model::Load(again, KxDtmReb58SquarePoints(), records, 3, feedback), 0);
    EXPECT_EQ(Reb58VisibleTriangles(again), kReb58SquareTriangles);
    // Single lines: the border segments ("49  1  ") are not read back, so the breaklines are exactly the old ones.
    EXPECT_EQ(Reb58Breaklines(again), kReb58SquareBreaklines);
}

TEST_F(KxDtmReb58ModelTest, ConnectedLinesBringTheBorderBackAsBreaklines)
{
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    QStringList records;
    ASSERT_EQ(KxDtmReb58Model::Save(model, 3, KxDtmReb58File::kConnectedLines, records, feedback), 0);
    KxPointArray againStore{1000, 0};
    KxDtmBase again{nullptr, &againStore};
    ASSERT_EQ(KxDtmReb58Model::Load(again, KxDtmReb58SquarePoints(), records, 3, feedback), 0);
    EXPECT_EQ(Reb58VisibleTriangles(again), kReb58SquareTriangles);
    std::set<Reb58NamePair> expected = kReb58SquareBreaklines;
    // The two inner lines and the four sides of the square make six. P1 to P4 is the closing side,
    // written in sorted order like the others.
    expected.insert({{"P1", "P2"}, {"P2", "P3"}, {"P3", "P4"}, {"P1", "P4"}});
    EXPECT_EQ(Reb58Breaklines(again), expected);
}

TEST_F(KxDtmReb58ModelTest, LayoutZeroWritesTrianglesOnly)
{
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    QStringList records;
    ASSERT_EQ(KxDtmReb58Model::Save(model, 3, 0, records, feedback), 0);
    // The count has to be checked as well, because all_of is also true for an empty list.
    EXPECT_EQ(records.size(), 4);
    EXPECT_TRUE(std::all_of(records.begin(), records.end(), [](const QString& r) { return r.startsWith("58"); }));
}

TEST_F(KxDtmReb58ModelTest, RefusalsLeaveTheModelAsItWas)
{
    // The model is filled first, so "unchanged" means that four triangles and six points are still
    // there, not just that an empty model stayed empty.
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    const std::set<Reb58NameTriple> before = Reb58VisibleTriangles(model);
    const std::int64_t storeBefore = store.GetCount();

    std::vector<KxDtmFilePoint> twoPoints = KxDtmReb58SquarePoints();
    twoPoints.resize(2);
    std::vector<KxDtmFilePoint> sameName = KxDtmReb58SquarePoints();
    // The sixth point takes the name of another one, which makes "P1" ambiguous for the records
    // that refer to it.
    sameName[5].name = QStringLiteral("P1");
    // Load returns 0 for the first two refusals as it does for a successful build, so the result
    // alone does not tell them apart; the text id of the question does. A missing corner has its
    // own result, -2.
    struct Case
    {
        const char* what;
        std::vector<KxDtmFilePoint> points;
        const char* file;
        int result;
        unsigned message;
    };
    const Case cases[] = {
        {"two points", twoPoints, "square.reb", 0, KxDtmReb58Model::kTooFewOrAmbiguous},
        {"a name twice", sameName, "square.reb", 0, KxDtmReb58Model::kTooFewOrAmbiguous},
        {"a corner that is no point", KxDtmReb58SquarePoints(), "missing.reb", -2, KxDtmReb58Model::kCornersMissing},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the expected single question is the one this case
        // asked.
        KxRecordingFeedback asked;
        EXPECT_EQ(KxDtmReb58Model::Load(model, c.points, KxDtmReb58FixtureLines(c.file), 1, asked), c.result) << c.what;
        ASSERT_EQ(asked.Questions().size(), 1) << c.what;
        EXPECT_EQ(asked.Questions().front().question.textId, c.message) << c.what;
        EXPECT_EQ(Reb58VisibleTriangles(model), before) << c.what;
        EXPECT_EQ(store.GetCount(), storeBefore) << c.what;
    }
}

TEST_F(KxDtmReb58ModelTest, MissingCornerIsNamedInTheErrorEntries)
{
    EXPECT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("missing.reb"), 1, feedback), -2);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes().front(), QStringLiteral("DtmBase: Der Dreieckspunkt P33 wurde nicht gefunden."));
}

TEST_F(KxDtmReb58ModelTest, LinePointThatIsNoPointBreaksItsLine)
{
    // An unknown point in a line is milder than an unknown corner: Load still returns 0, the
    // triangles are complete, and of the two breaklines P1-P5 is lost while P3-P5 stays. A note
    // names the point.
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("line-missing.reb"), 1, feedback), 0);
    EXPECT_EQ(Reb58VisibleTriangles(model), kReb58SquareTriangles);
    EXPECT_EQ(Reb58Breaklines(model), (std::set<Reb58NamePair>{{"P3", "P5"}}));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("Eine Linie verweist auf den Punkt P99.")));
}

TEST_F(KxDtmReb58ModelTest, DuplicateNamesAreWrittenAsModelNumbers)
{
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    char16_t name[17] = {};
    model.GetPointName(0, name);
    // GetPointName takes a model index but SetNames a store index; GetRealIndex translates the
    // second model point into its place in the store.
    const std::int64_t second = model.GetRealIndex(1);
    ASSERT_GE(store.SetNames(name, &second, 1), 0);
    // Confirms that the new name is visible through the model; without a real duplicate the rest
    // would test nothing.
    ASSERT_EQ(Reb58ModelName(model, 1), Reb58ModelName(model, 2));
    QStringList records;
    ASSERT_EQ(KxDtmReb58Model::Save(model, 3, 0, records, feedback), 0);
    std::vector<KxDtmReb58Triangle> triangles;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmReb58File::ReadTriangles(records, 3, triangles, defect));
    ASSERT_EQ(triangles.size(), 4U);
    // Four triangles give 12 corner names, of which 5 are distinct. Had the two points been
    // written under their shared name, they would fall together and leave 4.
    std::set<QString> corners;
    for (const auto& t : triangles)
        corners.insert(t.names.begin(), t.names.end());
    // The 5 corners of the square under their model numbers 1..6 (P6 is a model point too, on hidden lines only).
    for (const QString& corner : corners) {
        bool ok = false;
        const int number = corner.toInt(&ok);
        EXPECT_TRUE(ok && number >= 1 && number <= 6) << corner.toStdString();
    }
    EXPECT_EQ(corners.size(), 5U);
}

TEST_F(KxDtmReb58ModelTest, StoppedProgressOrEmptyModelFailsTheWrite)
{
    QStringList records;
    // This has to come before the Load below, while the model is still empty.
    EXPECT_EQ(KxDtmReb58Model::Save(model, 3, 0, records, feedback), -1);
    ASSERT_EQ(KxDtmReb58Model::Load(model, KxDtmReb58SquarePoints(), KxDtmReb58FixtureLines("square.reb"), 1, feedback), 0);
    // The stop is set on a recorder of its own, so that it affects this Save and not the Load
    // before it.
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    EXPECT_EQ(KxDtmReb58Model::Save(model, 3, KxDtmReb58File::kSingleLines, records, stopping), -1);
}
