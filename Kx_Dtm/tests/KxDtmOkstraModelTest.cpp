// KxDtmOkstraModel with the OKSTRA class library as the test double: loading a chosen model of a file onto the
// project's point store (coinciding points reused, new ones named after the corner or "triangle-corner"), its
// triangles and breaklines; writing the visible triangles with their side kinds and, from schema version 2 on,
// the breakline chains; the refusals and cancellations; and a round trip model -> file -> model.

#include "model/KxDtmOkstraModel.h"

#include "KxDtmOkstraTestShapes.h"

#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmOkstraLoadDecision.h"
#include "model/KxDtmOkstraSaveDecision.h"
#include "objects/KxObjectType.h"
#include "okstra/KxOkstraFile.h"
#include "points/KxPointArray.h"
#include "tests/KxOklabiTestSession.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

namespace kxdtmokstramodeltest
{
// Offsets of the size of real plan coordinates. A double still resolves better than a billionth of
// a metre there, so the shifts of a few micrometres used below survive the addition.
constexpr double kEast = 3500000.0;
constexpr double kNorth = 5600000.0;

/// A corner of a file triangle: plan position relative to kEast / kNorth, height and name.
struct OkstraCorner
{
    // The name may be empty, as with kP6, but not null.
    double east;
    double north;
    double z;
    const char* name;
};

// P1 to P4 are the corners of a square of 10 m with P5 at its centre; P6 lies 5 m below the side
// P1-P2. The six heights all differ, so a height tells which corner it belongs to.
const OkstraCorner kP1{0, 0, 100, "P1"};
const OkstraCorner kP2{10, 0, 101, "P2"};
const OkstraCorner kP3{10, 10, 102, "P3"};
const OkstraCorner kP4{0, 10, 103, "P4"};
const OkstraCorner kP5{5, 5, 104, "P5"};
const OkstraCorner kP6{5, -5, 99, ""};

using OkstraSpot = std::pair<double, double>;
using OkstraTriple = std::array<OkstraSpot, 3>;
using OkstraSegment = std::pair<OkstraSpot, OkstraSpot>;

// Uses the same sums as OkstraTriangle, so positions built by either can be compared with == and
// need no tolerance.
OkstraSpot SpotOf(const OkstraCorner& corner)
{
    return {kEast + corner.east, kNorth + corner.north};
}

// Puts the smaller end first, by east and then by north, so a line is the same set entry in either
// direction. P2-P5 and P5-P2 both become P5-P2, because 5 is less than 10.
OkstraSegment SegmentOf(OkstraSpot a, OkstraSpot b)
{
    return a < b ? OkstraSegment{a, b} : OkstraSegment{b, a};
}

// Character k of kinds belongs to side k, which lies opposite corner k, so the text needs at least
// three characters. "211" for P1, P2, P5 marks side 0, the one between corners 1 and 2: P2-P5.
OK_DTMTRIANGLE OkstraTriangle(std::int64_t number, const OkstraCorner& a, const OkstraCorner& b,
                              const OkstraCorner& c, const char* kinds = "111")
{
    OK_DTMTRIANGLE triangle;
    triangle.number = number;
    const OkstraCorner* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        triangle.x[k] = kEast + corners[k]->east;
        triangle.y[k] = kNorth + corners[k]->north;
        triangle.z[k] = corners[k]->z;
        triangle.pointName[k] = QString::fromUtf8(corners[k]->name);
        triangle.sideKind[k] = QString(QLatin1Char(kinds[k]));
    }
    return triangle;
}

// The breakline gets positions and heights but no corner names, so loading can match its points to
// corners only by where they lie.
OK_DTMBREAKLINE OkstraBreakline(std::initializer_list<OkstraCorner> corners)
{
    OK_DTMBREAKLINE line;
    for (const OkstraCorner& corner : corners)
        line.points.push_back({kEast + corner.east, kNorth + corner.north, corner.z});
    return line;
}

/// The file's model: four triangles round P5 (side P2-P5 a breakline in the first), triangle 17 below P1-P2 with a
/// nameless third corner, and the breakline P1-P5-P3 whose last point lies on no corner at its end.
KxOkstraDtmModel OkstraFileModel()
{
    KxOkstraDtmModel model;
    model.header = {QStringLiteral("Urgelände"), QStringLiteral("Bestand"), QStringLiteral("1"),
                    QStringLiteral("Dreiecksvermaschung"), QStringLiteral("id-1")};
    // The fifth triangle has number 17 instead of 5, so a point name made from the number can be
    // told from one made from the list position.
    model.triangles = {OkstraTriangle(1, kP1, kP2, kP5, "211"), OkstraTriangle(2, kP2, kP3, kP5),
                       OkstraTriangle(3, kP3, kP4, kP5), OkstraTriangle(4, kP4, kP1, kP5),
                       OkstraTriangle(17, kP1, kP2, kP6)};
    model.triangles[1].objectType[1] = QStringLiteral("OkstraTestBaum"); // P3
    model.triangles[0].objectType[0] = QStringLiteral("OkstraTestMast"); // P1: the project point's type stays
    // The last point has no corner to connect to, so the chain yields two segments, P1-P5 and
    // P5-P3. With side P2-P5 of the first triangle the model has three.
    model.breaklines = {OkstraBreakline({kP1, kP5, kP3, OkstraCorner{50, 50, 0, ""}})};
    return model;
}

// The fixture's store starts empty and each test adds the project points it needs. Loading and
// saving go through the session, whose lists stand for the files' contents.
class KxDtmOkstraModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store.SetFeedback(&feedback);
        // Loading fails if the file does not exist, so one is written; the models themselves come
        // from the session.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<okstra/>");
        // A model without triangles takes position 0. A load that ignored the chosen position 1
        // would get this one.
        KxOkstraDtmModel other;
        other.header.name = QStringLiteral("Planum");
        session.dtmsToRead.models = {other, OkstraFileModel()};
    }

    /// Answers the load decision with the list position, the save decision as the dialog would with the version.
    void Decide(int position, const QString& version)
    {
        // The position and version are captured by value, because the handler is called long after
        // Decide has returned.
        feedback.DecideWith([position, version](KxDecision& decision) {
            if (auto* load = dynamic_cast<KxDtmOkstraLoadDecision*>(&decision)) {
                load->selection = position;
                return true;
            }
            // The cast to a reference throws for any other kind of decision, so an unexpected
            // question fails the test instead of being confirmed.
            auto& save = dynamic_cast<KxDtmOkstraSaveDecision&>(decision);
            // The save decision has no values of its own to fill here: the version and model
            // record go straight into the file it refers to, as after OK in the dialog.
            save.file->SetSchemaVersion(version);
            save.file->DTMSet({QStringLiteral("neu.cte"), QStringLiteral("Gelände"), QStringLiteral("1"), {}, {}});
            return true;
        });
    }

    // Validity 7 makes a plain project point, and 0x87, which is 7 with bit 0x80 added, a point of
    // the model.
    std::int64_t AddStorePoint(const char* name, std::uint32_t validity, double east, double north, double z)
    {
        // The local string keeps the UTF-16 text alive until AddPoint has returned.
        const std::u16string text = QString::fromUtf8(name).toStdU16String();
        return store.AddPoint(text.c_str(), validity, kEast + east, kNorth + north, z, nullptr, nullptr, -1, nullptr,
                              0);
    }

    // Looks the point up by position within 1e-5 m. An empty result can mean that there is no
    // point or that its name is blank.
    QString NameAt(const OkstraCorner& corner)
    {
        const std::int64_t index = store.GetNearestPoint(kEast + corner.east, kNorth + corner.north, 0.0, 1e-5, 1e20,
                                                         true);
        return index < 0 ? QString() : KxPointArray::TrimName(store.GetName(index)).toString();
    }

    QTemporaryDir dir;
    // The initialiser calls dir, so dir has to be declared before it.
    QString path = dir.filePath(QStringLiteral("dgm.cte"));
    KxOklabiTestSession session;
    KxRecordingFeedback feedback;
    KxPointArray store{1000, 0};
    // The model keeps a pointer to the store. Declared after it, the model is built later and
    // destroyed earlier.
    KxDtmBase model{nullptr, &store};
};

/// The messages of the OKSTRA file class (module "Okstra"); the triangulation may add its own.
QStringList OkstraMessages(const KxRecordingFeedback& recorded)
{
    QStringList messages;
    for (const KxRecordingFeedback::Asked& asked : recorded.Questions())
        if (asked.question.module == QStringLiteral("Okstra")) messages.append(asked.question.Message());
    return messages;
}

using kxdtmokstrashapes::OkstraBreaklineSegments;
using kxdtmokstrashapes::OkstraVisibleTriangles;

// The expected set of visible triangles. Sorting the corners of each one makes the comparison
// independent of the corner it starts with and of its direction.
std::set<OkstraTriple> OkstraFileTriangles()
{
    std::set<OkstraTriple> triangles;
    for (const auto& corners : {std::array{kP1, kP2, kP5}, std::array{kP2, kP3, kP5}, std::array{kP3, kP4, kP5},
                                std::array{kP4, kP1, kP5}, std::array{kP1, kP2, kP6}}) {
        OkstraTriple triple{SpotOf(corners[0]), SpotOf(corners[1]), SpotOf(corners[2])};
        std::sort(triple.begin(), triple.end());
        triangles.insert(triple);
    }
    return triangles;
}

/// The height of the file corner at the plan position; -1 for none.
double OkstraHeightAt(const OkstraSpot& spot)
{
    // Exact comparison is enough, since the stored positions come from the same sums as SpotOf.
    for (const OkstraCorner& corner : {kP1, kP2, kP3, kP4, kP5, kP6})
        if (SpotOf(corner) == spot) return corner.z;
    return -1.0;
}

// P2-P5 comes from the side kind of the first triangle, the other two from the breakline chain.
const std::set<OkstraSegment> kOkstraFileBreaklines{SegmentOf(SpotOf(kP2), SpotOf(kP5)),
                                                    SegmentOf(SpotOf(kP1), SpotOf(kP5)),
                                                    SegmentOf(SpotOf(kP5), SpotOf(kP3))};

TEST_F(KxDtmOkstraModelTest, LoadBuildsTheChosenModelOnTheProjectPoints)
{
    // This point lies exactly on P1 but has another name, so reuse by position can be told from a
    // match by name.
    const std::int64_t kept = AddStorePoint("A100", 7, kP1.east, kP1.north, 100.0);
    // A default record serves as the value to expect for a point without an object type.
    const tag_OBJINFO noType;
    AddStorePoint("P7", 0x87, 20, 20, 90.0); // a model point the file does not cover
    Decide(1, QString());

    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);

    ASSERT_EQ(feedback.Decisions().size(), 1);
    EXPECT_TRUE(feedback.Decisions().at(0).startsWith(QStringLiteral("18310")));
    // The two points stored beforehand and the five corners P2 to P6 make 7. Without the reuse of
    // A100 there would be 8.
    EXPECT_EQ(store.GetCount(), 7) << "P1 of the file is the project's A100";
    EXPECT_EQ(KxPointArray::TrimName(store.GetName(kept)), QStringLiteral("A100"));
    EXPECT_EQ(store.GetValidity(kept), 0x87u) << "the reused point becomes a model point";
    tag_OBJINFO info;
    store.GetInfo(kept, &info);
    EXPECT_EQ(info.pObjType, noType.pObjType) << "the reused point keeps its object type";
    // P3 is new to the store, so it takes the object type from the file, unlike the reused P1.
    store.GetInfo(store.GetNearestPoint(kEast + kP3.east, kNorth + kP3.north, 1e-5, true), &info);
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("OkstraTestBaum"));
    EXPECT_EQ(NameAt(kP2), QStringLiteral("P2"));
    // The nameless corner is named after triangle 17 and its corner index 2, counted from 0.
    EXPECT_EQ(NameAt(kP6), QStringLiteral("17-2"));
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(store.GetPoint(store.GetNearestPoint(kEast + 5, kNorth - 5, 1e-5, true), &x, &y, &z), 0x87u);
    EXPECT_EQ(z, 99.0);
    EXPECT_EQ(OkstraVisibleTriangles(model), OkstraFileTriangles()) << "what the file does not cover is hidden";
    EXPECT_EQ(OkstraBreaklineSegments(model), kOkstraFileBreaklines);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDtmOkstraModelTest, ABreaklineAlongTheOuterBorderKeepsTheBorder)
{
    AddStorePoint("P7", 0x87, 20, 20, 90.0); // its triangles are hidden, so P1-P6 borders the model
    KxOkstraDtmModel file = OkstraFileModel();
    // P6-P1 is a side of triangle 17 only, so this breakline runs along the edge of the visible
    // model.
    file.breaklines.push_back(OkstraBreakline({kP6, kP1}));
    session.dtmsToRead.models = {KxOkstraDtmModel{}, file};
    Decide(1, QString());

    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);

    // The line functions count the model's points from 1, the store its points from 0. The store
    // index is therefore turned into a position in the model's subset, and 1 is added.
    const auto numberAt = [this](const OkstraCorner& corner) {
        return store.DtmSubset().GetIndex(store.GetNearestPoint(kEast + corner.east, kNorth + corner.north, 1e-5, true)) +
               1;
    };
    // Line numbers start at 1, so 0 means that the two points have no line between them.
    const std::int64_t line = model.GetLineIndex(numberAt(kP1), numberAt(kP6));
    ASSERT_NE(line, 0);
    // Both flags have to be set together: marking the breakline must add to the border flag and
    // not overwrite it.
    EXPECT_EQ(model.GetLineInfo(line) & (KxDtmCore::kOuterBorder | KxDtmCore::kBreakLine),
              KxDtmCore::kOuterBorder | KxDtmCore::kBreakLine);
    EXPECT_EQ(OkstraVisibleTriangles(model), OkstraFileTriangles());
}

TEST_F(KxDtmOkstraModelTest, CornersWithinTheToleranceShareOnePoint)
{
    struct Case
    {
        // The two triangles get the same shift, so a shift that is too large adds one point in
        // all, not one for each triangle.
        double shift; ///< of P5 in the second and third triangle (m, east)
        std::int64_t points;
    };
    // Shifts of 4 and 9 micrometres stay within the reach of 10 and leave the six corners; 20
    // micrometres is beyond it and gives a seventh point.
    for (const Case& c : {Case{0.000004, 6}, Case{-0.000009, 6}, Case{0.00002, 7}}) {
        // Each case has its own session, store and model, so no points of the case before are
        // found again. The list holds one model, hence position 0.
        KxOklabiTestSession library;
        KxOkstraDtmModel file = OkstraFileModel();
        for (const std::size_t t : {std::size_t{1}, std::size_t{2}}) {
            file.triangles[t].x[2] += c.shift;
            file.triangles[t].pointName[2] = QStringLiteral("P5b"); // the position decides, not the name
        }
        library.dtmsToRead.models = {file};
        KxPointArray points(1000, 0);
        points.SetFeedback(&feedback);
        KxDtmBase dtm(nullptr, &points);
        Decide(0, QString());
        ASSERT_EQ(KxDtmOkstraModel::Load(dtm, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0) << c.shift;
        EXPECT_EQ(points.GetCount(), c.points) << c.shift;
    }
}

TEST_F(KxDtmOkstraModelTest, ACornerTakesTheNearerOfAProjectPointAndANewPoint)
{
    // A project point Q5 lies 8 micrometres east of P5. The first triangle's P5, 3 micrometres west, is beyond
    // its reach and becomes a new point; the third triangle's P5, 4 micrometres east, reaches both and takes
    // the nearer Q5; the others, on P5, take the new point.
    const std::int64_t project = AddStorePoint("Q5", 7, kP5.east + 0.000008, kP5.north, 104.0);
    KxOkstraDtmModel file = OkstraFileModel();
    // From here to Q5 it is 3 + 8 = 11 micrometres, just over the reach of 10.
    file.triangles[0].x[2] = kEast + kP5.east - 0.000003;
    // Q5 is 8 - 4 = 4 micrometres away and the new point 4 + 3 = 7, so both are in reach and the
    // distance decides. Taking the first point found could give the wrong one.
    file.triangles[2].x[2] = kEast + kP5.east + 0.000004;
    session.dtmsToRead.models = {KxOkstraDtmModel{}, file};
    Decide(1, QString());

    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);

    EXPECT_EQ(store.GetCount(), 7) << "six corners and Q5";
    EXPECT_EQ(store.GetValidity(project), 0x87u) << "Q5 became a model point through the third triangle";
}

TEST_F(KxDtmOkstraModelTest, LoadFailsWithoutAModelOrAChoiceAndLeavesTheProjectAlone)
{
    struct Case
    {
        const char* what;
        bool noModels;
        bool missingFile;
        int position;
        bool confirm;
        // The number of decisions expected: without a file or a model to offer, the load fails
        // before the user is asked.
        int decisions;
    };
    // "no position" is confirmed but leaves -1, so confirming alone is not enough to load. The
    // last two cases would confirm as well but never get that far.
    const Case cases[] = {
        {"cancelled", false, false, 1, false, 1},     {"no position", false, false, -1, true, 1},
        {"no terrain model", true, false, 0, true, 0}, {"file missing", false, true, 0, true, 0},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback recorded;
        KxOklabiTestSession library;
        // Without this assignment the session's list stays empty, which stands for a file without
        // a terrain model.
        if (!c.noModels) library.dtmsToRead.models = {OkstraFileModel()};
        KxPointArray points(1000, 0);
        points.SetFeedback(&recorded);
        KxDtmBase dtm(nullptr, &points);
        const int position = c.position;
        const bool confirm = c.confirm;
        recorded.DecideWith([position, confirm](KxDecision& decision) {
            dynamic_cast<KxDtmOkstraLoadDecision&>(decision).selection = position;
            return confirm;
        });
        const QString file = c.missingFile ? dir.filePath(QStringLiteral("fehlt.cte")) : path;
        EXPECT_EQ(KxDtmOkstraModel::Load(dtm, file, KxCoreServices::Get().GetObjectTypes(), recorded), -2) << c.what;
        EXPECT_EQ(recorded.Decisions().size(), c.decisions) << c.what;
        // Neither points nor lines may be left behind, so a failed load has to end before it adds
        // anything to the store.
        EXPECT_EQ(points.GetCount(), 0) << c.what;
        EXPECT_EQ(dtm.GetLineCount(), 0) << c.what;
    }
}

TEST_F(KxDtmOkstraModelTest, SaveWritesTheVisibleTrianglesWithTheirBreaklineSides)
{
    // P7 is a model point outside the file's triangles. It gives the model hidden triangles, which
    // the save has to leave out.
    AddStorePoint("P7", 0x87, 20, 20, 90.0);
    // One handler serves both calls: the load takes position 1 from it, the save version 1.015.
    Decide(1, QStringLiteral("1.015"));
    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);

    const QString target = dir.filePath(QStringLiteral("neu.cte"));
    ASSERT_EQ(KxDtmOkstraModel::Save(model, target, feedback), 0);

    ASSERT_EQ(session.dtmsWritten.size(), 1u);
    const KxOklabiTestSession::DtmWrite& written = session.dtmsWritten[0];
    EXPECT_EQ(written.path, target);
    EXPECT_TRUE(written.output.showProgress) << "the library's progress is on again when the file is written";
    EXPECT_EQ(written.output.model.description, QStringLiteral("Gelände"));
    EXPECT_TRUE(written.output.breaklines.empty()) << "schema version 1.015 takes no breaklines";
    std::set<OkstraTriple> triangles;
    // The numbers have to rise but may have gaps, because a hidden triangle uses up a number
    // without being written.
    std::int64_t lastNumber = 0;
    for (const OK_DTMTRIANGLE& triangle : written.output.triangles) {
        EXPECT_GT(triangle.number, lastNumber) << "numbers as the enumeration counts";
        lastNumber = triangle.number;
        OkstraTriple triple;
        for (int k = 0; k < 3; ++k) {
            triple[static_cast<std::size_t>(k)] = {triangle.x[k], triangle.y[k]};
            EXPECT_TRUE(triangle.pointName[k].isEmpty());
            EXPECT_TRUE(triangle.objectType[k].isEmpty());
            EXPECT_EQ(triangle.pointIndex[k], -1);
        }
        // A second loop, since the positions are complete only after the first one.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(triangle.z[k], OkstraHeightAt(triple[static_cast<std::size_t>(k)]));
        // Ascending here means by east, then by north.
        EXPECT_TRUE(std::is_sorted(triple.begin(), triple.end())) << "corners in ascending model order";
        for (int side = 0; side < 3; ++side) {
            // Side k joins the two corners other than k: side 0 joins 1 and 2, side 1 joins 2 and
            // 0, side 2 joins 0 and 1.
            const int a = (side + 1) % 3, b = (side + 2) % 3;
            const bool breakline = kOkstraFileBreaklines.count(SegmentOf(triple[static_cast<std::size_t>(a)],
                                                                          triple[static_cast<std::size_t>(b)])) != 0;
            EXPECT_EQ(triangle.sideKind[side], breakline ? QStringLiteral("2") : QStringLiteral("1"))
                << "triangle " << triangle.number << " side " << side;
        }
        // The sides were checked by corner position, so sorting has to wait until here. It also
        // keeps the set comparison meaningful if the order check above has failed.
        std::sort(triple.begin(), triple.end());
        triangles.insert(triple);
    }
    EXPECT_EQ(written.output.triangles.size(), 5u) << "the hidden triangles round P7 are not written";
    EXPECT_EQ(triangles, OkstraFileTriangles());
    // Were only the five written triangles counted, the last number would be 5.
    EXPECT_GT(lastNumber, 5) << "hidden triangles count in the numbering";
}

TEST_F(KxDtmOkstraModelTest, BreaklineChainsAreWrittenFromSchemaVersion2On)
{
    struct Case
    {
        const char* version;
        bool chains;
    };
    // The versions lie on both sides of the limit. "10.001" shows that the main version is
    // compared as a number: as text, "10" would come before "2".
    for (const Case& c : {Case{"1.015", false}, Case{"1.999", false}, Case{"2.017", true}, Case{"10.001", true}}) {
        KxOklabiTestSession library;
        library.dtmsToRead.models = {OkstraFileModel()};
        KxPointArray points(1000, 0);
        points.SetFeedback(&feedback);
        KxDtmBase dtm(nullptr, &points);
        Decide(0, QString::fromUtf8(c.version));
        ASSERT_EQ(KxDtmOkstraModel::Load(dtm, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0) << c.version;
        std::int64_t rows = 0;
        const std::int64_t* table = dtm.GetLineTable(&rows);
        // The table has five values for each row. It is copied because the pointer leads to the
        // model's own table, where a change made by the save would go unnoticed.
        const std::vector<std::int64_t> before(table, table + 5 * rows);

        ASSERT_EQ(KxDtmOkstraModel::Save(dtm, dir.filePath(QStringLiteral("neu.cte")), feedback), 0) << c.version;

        ASSERT_EQ(library.dtmsWritten.size(), 1u) << c.version;
        const KxOkstraDtmOutput& output = library.dtmsWritten[0].output;
        EXPECT_EQ(output.schemaVersion, QString::fromUtf8(c.version));
        std::set<OkstraSegment> segments;
        for (const OK_DTMBREAKLINE& line : output.breaklines) {
            EXPECT_TRUE(line.name.isEmpty());
            // Each point is joined to the one before it, so a chain of n points gives n - 1
            // segments. The set does not depend on how the save splits the lines into chains.
            for (std::size_t k = 1; k < line.points.size(); ++k) {
                segments.insert(SegmentOf({line.points[k - 1].x, line.points[k - 1].y},
                                          {line.points[k].x, line.points[k].y}));
                EXPECT_EQ(line.points[k].z, OkstraHeightAt({line.points[k].x, line.points[k].y}));
            }
        }
        // The older versions still mark breaklines through the side kinds; only the separate
        // chains are left out.
        EXPECT_EQ(segments, c.chains ? kOkstraFileBreaklines : std::set<OkstraSegment>{}) << c.version;
        // The table is fetched again, since an earlier pointer need not be valid after the save.
        table = dtm.GetLineTable(&rows);
        EXPECT_EQ(std::vector<std::int64_t>(table, table + 5 * rows), before) << "writing leaves the model as it was";
    }
}

TEST_F(KxDtmOkstraModelTest, AModelWhoseEveryTriangleIsHiddenWritesAnEmptyTriangleList)
{
    Decide(1, QStringLiteral("2.017"));
    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);
    // Lines are numbered from 1 up to and including the count. With the flag on every line, no
    // triangle stays visible.
    for (std::int64_t line = 1; line <= model.GetLineCount(); ++line)
        model.SetLineInfo(line, KxDtmCore::kInHole);

    // Nothing to write is not an error: the save returns 0 and the file is still written, with
    // empty lists.
    ASSERT_EQ(KxDtmOkstraModel::Save(model, dir.filePath(QStringLiteral("leer.cte")), feedback), 0);

    ASSERT_EQ(session.dtmsWritten.size(), 1u);
    EXPECT_TRUE(session.dtmsWritten[0].output.triangles.empty());
    EXPECT_TRUE(session.dtmsWritten[0].output.breaklines.empty());
}

TEST_F(KxDtmOkstraModelTest, AStopInTheProgressWritesTheTrianglesCollectedSoFar)
{
    for (const OkstraCorner& corner : {kP1, kP2, kP3, kP4, kP5})
        AddStorePoint(corner.name, 0x87, corner.east, corner.north, corner.z);
    // The square with its centre point gives four triangles. The silent feedback keeps the
    // triangulation's own progress out of the recording one.
    ASSERT_EQ(model.TriangulateAll(1, KxFeedback::Silent(), 0.001, 1), 1);
    ASSERT_EQ(OkstraVisibleTriangles(model).size(), 4u);
    Decide(0, QStringLiteral("2.017"));
    // The third report asks for the stop. By then two of the four triangles have been collected,
    // and these are written.
    feedback.StopAtProgress(3);

    // A stop is not a cancellation: the result is 0, as for a complete save, where a refused
    // decision gives -2.
    ASSERT_EQ(KxDtmOkstraModel::Save(model, dir.filePath(QStringLiteral("halb.cte")), feedback), 0);

    ASSERT_EQ(session.dtmsWritten.size(), 1u);
    EXPECT_EQ(session.dtmsWritten[0].output.triangles.size(), 2u);
}

TEST_F(KxDtmOkstraModelTest, TheWaitPaneShowsTheEnumerationsPercentHalved)
{
    for (const OkstraCorner& corner : {kP1, kP2, kP3, kP4, kP5, kP6})
        AddStorePoint(corner.name, 0x87, corner.east, corner.north, corner.z);
    // Triangulated with the silent feedback, so the percentages compared at the end come from the
    // save alone.
    ASSERT_EQ(model.TriangulateAll(1, KxFeedback::Silent(), 0.001, 1), 1);
    QList<double> halved;
    std::int64_t a = 0, b = 0, c = 0;
    double percent = 0.0;
    // Runs the same enumeration as the save to get the expected values: the first call passes 1 to
    // start, the following ones 0 to go on, and a result of 0 ends it.
    for (std::int64_t n = model.GetNextTriangle(&a, &b, &c, 1, &percent); n;
         n = model.GetNextTriangle(&a, &b, &c, 0, &percent))
        halved.append(percent / 2.0);
    // 25 after halving is 50 percent of the enumeration.
    ASSERT_GT(halved.last(), 25.0) << "the fixture reaches past half of the enumeration";
    Decide(0, QStringLiteral("1.015"));

    ASSERT_EQ(KxDtmOkstraModel::Save(model, dir.filePath(QStringLiteral("neu.cte")), feedback), 0);

    // The whole list is compared, so a report left out, repeated or not halved shows.
    EXPECT_EQ(feedback.Percents(), halved);
}

TEST_F(KxDtmOkstraModelTest, SaveRefusesAnUnfitModelAndWritesNothingOnCancel)
{
    // Three models that cannot be saved: one with two points, one with three points but no lines
    // yet, and one without a point store.
    KxPointArray twoPoints(1000, 0);
    KxDtmBase tooSmall(nullptr, &twoPoints);
    for (const OkstraCorner& corner : {kP1, kP2}) {
        const std::u16string name = QString::fromUtf8(corner.name).toStdU16String();
        twoPoints.AddPoint(name.c_str(), 0x87, kEast + corner.east, kNorth + corner.north, corner.z, nullptr, nullptr,
                           -1, nullptr, 0);
    }
    KxPointArray noLines(1000, 0);
    KxDtmBase untriangulated(nullptr, &noLines);
    for (const OkstraCorner& corner : {kP1, kP2, kP3}) {
        const std::u16string name = QString::fromUtf8(corner.name).toStdU16String();
        noLines.AddPoint(name.c_str(), 0x87, kEast + corner.east, kNorth + corner.north, corner.z, nullptr, nullptr,
                         -1, nullptr, 0);
    }
    KxDtmBase withoutStore(nullptr, nullptr);
    Decide(0, QStringLiteral("2.017"));
    const QString target = dir.filePath(QStringLiteral("neu.cte"));
    EXPECT_EQ(KxDtmOkstraModel::Save(tooSmall, target, feedback), -1);
    EXPECT_EQ(KxDtmOkstraModel::Save(untriangulated, target, feedback), -1);
    EXPECT_EQ(KxDtmOkstraModel::Save(withoutStore, target, feedback), -1);
    // Checked before the load below, which adds a decision of its own.
    EXPECT_TRUE(feedback.Decisions().isEmpty()) << "an unfit model asks nothing";

    // Now a fit model is needed, so that the save gets as far as asking.
    Decide(1, QString());
    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);
    // Replaces the handler and declines. The result -2 tells a cancelled save from the -1 of an
    // unfit model.
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(KxDtmOkstraModel::Save(model, target, feedback), -2);
    EXPECT_TRUE(session.dtmsWritten.empty());
    EXPECT_TRUE(OkstraMessages(feedback).isEmpty());
}

TEST_F(KxDtmOkstraModelTest, SaveWithoutTheClassLibraryFailsWithItsMessageAndWritesNothing)
{
    Decide(1, QStringLiteral("2.017"));
    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);
    const QString target = dir.filePath(QStringLiteral("neu.cte"));
    // Install returns the session that was in place; with null there is none during the save.
    KxOklabiSession* installed = KxOklabiSession::Install(nullptr);

    // The result is kept and checked later, so the session is back in place before a failed check
    // can end the test.
    const int result = KxDtmOkstraModel::Save(model, target, feedback);

    KxOklabiSession::Install(installed);
    EXPECT_EQ(result, -1) << "never reported as written";
    EXPECT_FALSE(QFile::exists(target));
    // The session is still alive and would show a write that had reached it by some other way.
    EXPECT_TRUE(session.dtmsWritten.empty());
    const QStringList messages = OkstraMessages(feedback);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains(KxOkstraFile::LibraryMissingText()));
}

TEST_F(KxDtmOkstraModelTest, ARoundTripThroughTheFileKeepsTheVisibleTrianglesAndTheBreaklines)
{
    // Its triangles are hidden, so they must not turn up in the reloaded model.
    AddStorePoint("P7", 0x87, 20, 20, 90.0);
    Decide(1, QStringLiteral("2.017"));
    ASSERT_EQ(KxDtmOkstraModel::Load(model, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);
    ASSERT_EQ(KxDtmOkstraModel::Save(model, dir.filePath(QStringLiteral("neu.cte")), feedback), 0);
    ASSERT_EQ(session.dtmsWritten.size(), 1u);
    const KxOkstraDtmOutput& output = session.dtmsWritten[0].output;
    // What the save handed to the session becomes what the next load reads. The path only has to
    // name an existing file, so the one from the set-up serves again.
    KxOkstraDtmModel written;
    written.header = output.model;
    written.triangles = output.triangles;
    written.breaklines = output.breaklines;
    session.dtmsToRead.models = {written};

    // An empty second store, so every point of the reloaded model comes from the file.
    KxPointArray points(1000, 0);
    points.SetFeedback(&feedback);
    KxDtmBase reloaded(nullptr, &points);
    Decide(0, QString());
    ASSERT_EQ(KxDtmOkstraModel::Load(reloaded, path, KxCoreServices::Get().GetObjectTypes(), feedback), 0);

    // Point-index triples: each position stands for the original store's index of the point there.
    const auto originalIndex = [this](const OkstraSpot& spot) {
        // Positions from both models are looked up in the first store. The comparison then rests
        // on point identity within 1e-5 m and not on equal coordinates.
        return store.GetNearestPoint(spot.first, spot.second, 1e-5, true);
    };
    const auto indexTriples = [&originalIndex](const std::set<OkstraTriple>& triangles) {
        std::set<std::array<std::int64_t, 3>> triples;
        for (const OkstraTriple& triangle : triangles) {
            std::array<std::int64_t, 3> triple{originalIndex(triangle[0]), originalIndex(triangle[1]),
                                               originalIndex(triangle[2])};
            // Sorted again, because the order of the indices need not follow the order of the
            // positions.
            std::sort(triple.begin(), triple.end());
            triples.insert(triple);
        }
        return triples;
    };
    const auto indexPairs = [&originalIndex](const std::set<OkstraSegment>& segments) {
        std::set<std::pair<std::int64_t, std::int64_t>> pairs;
        // std::minmax returns references to the two temporary indices. They are copied into the
        // set within the same statement; kept in an auto variable, they would dangle.
        for (const OkstraSegment& segment : segments)
            pairs.insert(std::minmax(originalIndex(segment.first), originalIndex(segment.second)));
        return pairs;
    };
    EXPECT_EQ(points.GetCount(), 6) << "the six file corners, not the hidden P7";
    EXPECT_EQ(indexTriples(OkstraVisibleTriangles(reloaded)), indexTriples(OkstraVisibleTriangles(model)));
    EXPECT_EQ(indexPairs(OkstraBreaklineSegments(reloaded)), indexPairs(OkstraBreaklineSegments(model)));
    // Guards the comparison above, which two empty sets would pass as well.
    EXPECT_EQ(OkstraBreaklineSegments(reloaded).size(), 3u);
}
} // namespace kxdtmokstramodeltest
