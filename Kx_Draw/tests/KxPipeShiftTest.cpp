// The pipe and its project line: the generated points and their attribute texts, encoding and decoding without
// loss (rows at stations, unset components, the head point, no rows, a single row), the refusal of lines whose
// points were edited elsewhere, the write in one undo group, the gap filling, the zero point and the geometry.

#include "pipes/KxPipeShift.h"
#include "KxCoorLineTableTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxpipeshifttest
{
using kxlinetabletest::Project;
using kxlinetabletest::Snapshot;

constexpr double kPipeUnset = KxPipeShift::kUnset;

struct PipeTestRow
{
    double station, l, a, b;
};

/// A pipe R1 at (1000, 2000, 100), bearing 50, zenith 150, length 30 m, diameter 100 mm, A axis 120, with rows.
std::unique_ptr<KxPipeShift> MakeTestPipe(const QString& name, const std::vector<PipeTestRow>& rows)
{
    auto pipe = std::make_unique<KxPipeShift>(KxCoreServices::Get());
    pipe->SetName(name);
    pipe->SetDescription(QStringLiteral("Bohrung Nord"));
    pipe->SetDate(QStringLiteral("01.03.2020"));
    pipe->SetPosition(1000.0, 2000.0, 100.0);
    pipe->SetPolar(50.0, 150.0, 30.0);
    pipe->SetParams(120.0, 100.0);
    for (const PipeTestRow& row : rows)
        pipe->AddShift(row.station, row.l, row.a, row.b);
    return pipe;
}

std::vector<PipeTestRow> PipeRowsOf(KxPipeShift& pipe)
{
    std::vector<PipeTestRow> rows;
    KxRecordingFeedback feedback;
    for (int i = 0; i < pipe.GetCount(); ++i) {
        PipeTestRow row{};
        pipe.GetShift(i, &row.station, &row.l, &row.a, &row.b, 0, feedback);
        rows.push_back(row);
    }
    return rows;
}

QString PointAttributes(KxCoorBase& base, std::int64_t index)
{
    tag_OBJINFO info;
    base.GetPointArray()->GetInfo(index, &info);
    return info.attributes;
}

void SetPointAttributes(KxCoorBase& base, std::int64_t index, const QString& attributes)
{
    tag_OBJINFO info;
    base.GetPointArray()->GetInfo(index, &info);
    info.attributes = attributes;
    base.GetPointArray()->SetPointCode(index, &info);
}

/// A project with one other point and the pipe written into it.
struct PipeProject : Project
{
    explicit PipeProject(const std::vector<PipeTestRow>& rows)
    {
        Add(QStringLiteral("9"), 0.0, 0.0, 0.0);
        pipe = MakeTestPipe(QStringLiteral("R1"), rows);
        written = pipe->UpdateCoorBase(&base, feedback);
    }
    KxCoorLine* PipeLine() { return base.GetLine(base.GetLineCount() - 1); }

    KxRecordingFeedback feedback;
    std::unique_ptr<KxPipeShift> pipe;
    int written = 0;
};
} // namespace kxpipeshifttest

using namespace kxpipeshifttest;

TEST(KxPipeShiftTest, ThePipeLineCarriesNamedPointsWithTheAttributeLayout)
{
    PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}, {2.5, 0.125, kPipeUnset, 3.0}});
    ASSERT_EQ(p.written, 1);
    KxCoorLine* line = p.PipeLine();
    ASSERT_EQ(line->GetVertexCount(), 3);
    EXPECT_EQ(line->GetName(0), QStringLiteral("R1"));
    EXPECT_EQ(line->GetObjType(), 0);
    const char* names[] = {"R1_001", "R1_002", "R1_003"};
    const char* attributes[] = {"INC|Bohrung Nord|01.03.2020|50.0000|150.0000|30.0000|100.0000|120.0000",
                                "INC|0.000||1.5000|-2.2500", "INC|2.500|0.1250||3.0000"};
    for (int n = 0; n < 3; ++n) {
        const std::int64_t point = line->GetIndexOfVertex(n);
        EXPECT_EQ(p.base.GetPointName(point, 0), QString::fromLatin1(names[n]));
        EXPECT_EQ(PointAttributes(p.base, point), QString::fromLatin1(attributes[n]));
        EXPECT_EQ(p.base.GetPointValidity(point) & 7u, 7u);
    }
    EXPECT_EQ(p.pipe->GetCoorLine(), line);
}

TEST(KxPipeShiftTest, EncodingAndDecodingGiveThePipeBackUnchanged)
{
    struct Case
    {
        const char* name;
        std::vector<PipeTestRow> rows;
        std::int64_t vertices;
    };
    const Case cases[] = {
        {"rows at stations with unset components",
         {{0.0, 0.0, 1.5, kPipeUnset}, {1.25, kPipeUnset, -0.5, 2.0}, {7.5, 3.25, kPipeUnset, kPipeUnset}},
         4},
        {"no rows", {}, 2},
        {"exactly one row", {{4.0, kPipeUnset, 2.5, kPipeUnset}}, 2},
        {"one row of zeros at station 0", {{0.0, 0.0, 0.0, 0.0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipeProject p(c.rows);
        ASSERT_EQ(p.written, 1);
        EXPECT_EQ(p.PipeLine()->GetVertexCount(), c.vertices);
        KxPipeShift read(p.PipeLine(), KxCoreServices::Get());
        EXPECT_EQ(read.IsEqual(*p.pipe), 1);
        EXPECT_EQ(read.GetObjType(), p.pipe->GetObjType());
        EXPECT_EQ(read.GetDescription(), QStringLiteral("Bohrung Nord"));
        double x, y, z, az, zen, len, aAz, diam;
        read.GetPosition(&x, &y, &z, 1);
        read.GetPolar(&az, &zen, &len);
        read.GetParams(&aAz, &diam);
        EXPECT_EQ((std::vector<double>{x, y, z, az, zen, len, aAz, diam}),
                  (std::vector<double>{1000.0, 2000.0, 100.0, 50.0, 150.0, 30.0, 120.0, 100.0}));
        const std::vector<PipeTestRow> rows = PipeRowsOf(read);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].station, c.rows[i].station);
            EXPECT_EQ(rows[i].l, c.rows[i].l);
            EXPECT_EQ(rows[i].a, c.rows[i].a);
            EXPECT_EQ(rows[i].b, c.rows[i].b);
        }
    }
}

TEST(KxPipeShiftTest, UnsetComponentsReadAsNotSetOrAsZero)
{
    PipeProject p({{1.0, kPipeUnset, 2.0, kPipeUnset}});
    KxPipeShift read(p.PipeLine(), KxCoreServices::Get());
    KxRecordingFeedback feedback;
    double s, l, a, b;
    ASSERT_EQ(read.GetShift(0, &s, &l, &a, &b, 0, feedback), 1);
    EXPECT_EQ(l, 1e100);
    EXPECT_EQ(b, 1e100);
    ASSERT_EQ(read.GetShift(0, &s, &l, &a, &b, 1, feedback), 1);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(read.GetShift(1, &s, &l, &a, &b, 0, feedback), 0);
    EXPECT_TRUE(feedback.Messages().isEmpty()); // decoding leaves nothing to fill
}

TEST(KxPipeShiftTest, PipesWithoutRowsAreListedForEditingButNotByName)
{
    PipeProject p({});
    auto second = MakeTestPipe(QStringLiteral("R2"), {{1.0, 1.0, 1.0, 1.0}, {2.0, 2.0, 2.0, 2.0}});
    ASSERT_EQ(second->UpdateCoorBase(&p.base, p.feedback), 1);
    QStringList names;
    EXPECT_EQ(KxPipeShift::GetPipeNames(&p.base, &names), 1);
    EXPECT_EQ(names, QStringList{QStringLiteral("R2")});
    EXPECT_EQ(KxPipeShift::GetPipe(&p.base, QStringLiteral("R1")), nullptr);
    ASSERT_NE(KxPipeShift::GetPipe(&p.base, QStringLiteral("R2")), nullptr);
    KxRecordingFeedback feedback;
    const auto pipes = KxPipeShift::ReadPipes(&p.base, feedback);
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_EQ(pipes[0]->GetName(), QStringLiteral("R1"));
    EXPECT_EQ(pipes[0]->GetCount(), 0);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST(KxPipeShiftTest, ALineWhosePointsWereEditedElsewhereIsReportedAndLeftAlone)
{
    struct Case
    {
        const char* name;
        int vertex;          // the point whose attributes are replaced
        const char* changed; // its new attributes
        const char* reason;
    };
    const Case cases[] = {
        {"head attributes removed", 0, "", "Dem Kopfpunkt fehlt die Rohrkennung \"INC\"."},
        {"head attributes reordered", 0, "INC|01.03.2020|Bohrung Nord|150.0000|Nord|30.0000|100.0000|120.0000",
         "Attribut 5 des Kopfpunkts ist keine Zahl."},
        {"shift attributes moved on", 1, "INC||0.000|1.5000|-2.2500",
         "Punkt 2 der Rohrlinie: die Station ist keine Zahl."},
        {"marker of a shift point lost", 2, "2.500|0.1250||3.0000", "Punkt 3 der Rohrlinie: die Rohrkennung \"INC\" fehlt."},
        {"stations out of order", 2, "INC|0.000|0.1250||3.0000", "Punkt 3 der Rohrlinie: die Stationen steigen nicht an."},
        {"a further attribute", 1, "INC|0.000||1.5000|-2.2500|x", "Punkt 2 der Rohrlinie: unerwartetes Attribut 6."},
        {"no shift set", 1, "INC|0.000|||", "Punkt 2 der Rohrlinie: keine Verschiebung gesetzt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}, {2.5, 0.125, kPipeUnset, 3.0}});
        SetPointAttributes(p.base, p.PipeLine()->GetIndexOfVertex(c.vertex), QString::fromUtf8(c.changed));
        const auto before = Snapshot(p.base);
        KxRecordingFeedback feedback;
        EXPECT_TRUE(KxPipeShift::ReadPipes(&p.base, feedback).empty());
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_EQ(feedback.Messages()[0].toStdString(),
                  "Das Rohr R1 kann nicht gelesen werden und bleibt unverändert:\n\n" + std::string(c.reason));
        EXPECT_EQ(KxPipeShift::IsValidCoorLine(p.PipeLine()), 0);
        KxPipeShift untouched(KxCoreServices::Get());
        untouched.SetName(QStringLiteral("X"));
        EXPECT_EQ(untouched.SetCoorLine(p.PipeLine()), 0);
        EXPECT_EQ(untouched.GetName(), QStringLiteral("X"));
        EXPECT_EQ(untouched.GetCoorLine(), nullptr);
        EXPECT_TRUE(Snapshot(p.base) == before);
    }
}

TEST(KxPipeShiftTest, ADeletedPipePointIsReported)
{
    PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}, {2.5, 0.125, kPipeUnset, 3.0}});
    KxRecordingFeedback asked;
    asked.SetDefaultAnswer(1);
    ASSERT_EQ(p.base.DeletePoint(p.PipeLine()->GetIndexOfVertex(1), 0, asked), 1);
    ASSERT_EQ(p.PipeLine()->GetVertexCount(), 2); // the row at 2.5 alone is left, without the one-row mark
    KxRecordingFeedback feedback;
    EXPECT_TRUE(KxPipeShift::ReadPipes(&p.base, feedback).empty());
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Das Rohr R1 kann nicht gelesen werden")));
}

TEST(KxPipeShiftTest, WritingInOneUndoGroupIsTakenBackByOneUndo)
{
    PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}, {2.5, 0.125, kPipeUnset, 3.0}});
    const auto before = Snapshot(p.base);
    const auto pipes = KxPipeShift::ReadPipes(&p.base, p.feedback);
    ASSERT_EQ(pipes.size(), 1u);
    pipes[0]->AddShift(5.0, 1.0, 1.0, 1.0);
    p.base.GetUndo()->StartGroup(0, 0);
    ASSERT_EQ(pipes[0]->UpdateCoorBase(&p.base, p.feedback), 1);
    p.base.GetUndo()->CloseGroup();
    EXPECT_EQ(p.base.GetPointArray()->GetCount(), 5); // point 9, the head and three rows: the old ones are gone
    ASSERT_EQ(p.base.GetLineCount(), 1);
    KxPipeShift rewritten(p.base.GetLine(0), KxCoreServices::Get());
    EXPECT_EQ(rewritten.GetCount(), 3);
    p.base.Undo();
    EXPECT_TRUE(Snapshot(p.base) == before);
}

TEST(KxPipeShiftTest, RemovingThePipeTakesItsLineAndPointsAndNothingElse)
{
    PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}});
    ASSERT_EQ(p.pipe->RemoveFromCoorBase(&p.base, p.feedback), 1);
    EXPECT_EQ(p.base.GetLineCount(), 0);
    ASSERT_EQ(p.base.GetPointArray()->GetCount(), 1);
    EXPECT_EQ(p.base.GetPointName(0, 0), QStringLiteral("9"));
    EXPECT_EQ(p.pipe->GetCoorLine(), nullptr);
    EXPECT_EQ(p.pipe->RemoveFromCoorBase(&p.base, p.feedback), 1); // unbound: nothing to do
}

TEST(KxPipeShiftTest, GapFillingExtrapolatesBeforeAndInterpolatesBetween)
{
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.AddShift(0.0, 1.0, KxPipeShift::kLongitudinal);
    pipe.AddShift(1.0, 2.0, KxPipeShift::kLongitudinal);
    pipe.AddShift(2.0, 4.0, KxPipeShift::kAcrossA);
    pipe.AddShift(3.0, 5.0, KxPipeShift::kAcrossA);
    pipe.AddShift(3.0004, 7.0, KxPipeShift::kAcrossB); // within 0.001 m: the row at 3 takes it
    ASSERT_EQ(pipe.GetCount(), 4);
    KxRecordingFeedback feedback;
    double s, l, a, b;
    // A: row 0 extrapolated through rows 2 and 3 (4 + (5 - 4) * (0 - 2) = 2), row 1 between rows 0 and 2.
    // L after its last value and B before its only one stay unset.
    const double expected[4][3] = {{1.0, 2.0, kPipeUnset}, {2.0, 3.0, kPipeUnset}, {kPipeUnset, 4.0, kPipeUnset}, {kPipeUnset, 5.0, 7.0}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(pipe.GetShift(i, &s, &l, &a, &b, 0, feedback), 1);
        EXPECT_EQ(l, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(a, expected[i][1]) << i;
        EXPECT_EQ(b, expected[i][2]) << i;
    }
    ASSERT_EQ(feedback.Questions().size(), 1); // once: the filling is done
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 12950u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("2 Messwerte waren nicht gesetzt")));
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Davon konnten 1 Werte")));
}

TEST(KxPipeShiftTest, AWholeRowAtAStationTakenIsIgnored)
{
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.AddShift(1.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(pipe.AddShift(1.0009, 9.0, 9.0, 9.0), 1);
    EXPECT_EQ(pipe.AddShift(0.5, 2.0, 2.0, 2.0), 2);
    KxRecordingFeedback feedback;
    double s, l, a, b;
    pipe.GetShift(0, &s, &l, &a, &b, 0, feedback);
    EXPECT_EQ(s, 0.5); // the table stays sorted
    pipe.GetShift(1, &s, &l, &a, &b, 0, feedback);
    EXPECT_EQ(l, 1.0);
}

TEST(KxPipeShiftTest, ExchangingTheZeroPointMovesItToTheOtherEnd)
{
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.AddShift(0.0, 0.0, 0.0, kPipeUnset);
    pipe.AddShift(1.0, 2.0, 3.0, 1.0);
    pipe.AddShift(2.0, 5.0, kPipeUnset, 4.0);
    pipe.ExchangeShift();
    KxRecordingFeedback feedback;
    // Walked from the last row: L references 5, A 3 (its last set value), B 4.
    const double expected[3][3] = {{-5.0, -3.0, kPipeUnset}, {-3.0, 0.0, -3.0}, {0.0, kPipeUnset, 0.0}};
    for (int i = 0; i < 3; ++i) {
        double s, l, a, b;
        pipe.GetShift(i, &s, &l, &a, &b, 0, feedback);
        EXPECT_EQ(l, expected[i][0]) << i;
        EXPECT_EQ(a, expected[i][1]) << i;
        EXPECT_EQ(b, expected[i][2]) << i;
    }
}

TEST(KxPipeShiftTest, TheEndPointLiesAlongTheBore)
{
    // Hand computation: 150 gon = 135 degrees; sin = 0.70710678, cos = -0.70710678; bearing 100 gon is east.
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.SetPosition(100.0, 200.0, 50.0);
    pipe.SetPolar(100.0, 150.0, 10.0);
    double x, y, z;
    pipe.GetPosition(&x, &y, &z, 0);
    EXPECT_NEAR(x, 107.0710678, 1e-6);
    EXPECT_NEAR(y, 200.0, 1e-6);
    EXPECT_NEAR(z, 42.9289322, 1e-6);
    pipe.AddShift(20.0, 1.0, 1.0, 1.0); // a station beyond the length lengthens the pipe
    pipe.GetPosition(&x, &y, &z, 0);
    EXPECT_NEAR(x, 114.1421356, 1e-6);
    const double none[3] = {0.0, 0.0, 0.0};
    double axis[3];
    ASSERT_EQ(pipe.GetShiftPoint(10.0, none, axis, 0, nullptr), 1);
    EXPECT_NEAR(axis[0], 107.0710678, 1e-6);
    EXPECT_NEAR(axis[2], 42.9289322, 1e-6);
}

TEST(KxPipeShiftTest, AVerticalPipeUsesBearingZeroAndItsShiftsLieAcrossTheBore)
{
    KxPipeShift pipe(KxCoreServices::Get());
    pipe.SetPosition(10.0, 20.0, 30.0);
    pipe.SetPolar(133.0, 200.0, 5.0); // straight down: the bearing does not count
    pipe.SetParams(100.0, 50.0);
    double x, y, z;
    pipe.GetPosition(&x, &y, &z, 0);
    EXPECT_NEAR(x, 10.0, 1e-6);
    EXPECT_NEAR(y, 20.0, 1e-6);
    EXPECT_NEAR(z, 25.0, 1e-6);
    // 10 mm across at station 2: the point stays at the station's height and lies 1 cm off the axis.
    const double shifts[3] = {0.0, 10.0, 0.0};
    double out[3];
    ASSERT_EQ(pipe.GetShiftPoint(2.0, shifts, out, 2, nullptr), 1);
    EXPECT_NEAR(out[2], 28.0, 1e-6);
    EXPECT_NEAR(std::hypot(out[0] - 10.0, out[1] - 20.0), 0.01, 1e-6);
    const double along[3] = {300.0, 0.0, 0.0};
    ASSERT_EQ(pipe.GetShiftPoint(2.0, along, out, 1, nullptr), 1);
    EXPECT_NEAR(out[2], 28.3, 1e-6); // 0.3 m less along the downward bore
    EXPECT_EQ(pipe.GetShiftPoint(0, out, 1, nullptr), 0); // no rows
}

TEST(KxPipeShiftTest, EqualityComparesTextsGeometryAndRowCountOnly)
{
    auto a = MakeTestPipe(QStringLiteral("R1"), {{1.0, 1.0, 1.0, 1.0}});
    auto b = a->Copy();
    EXPECT_EQ(a->IsEqual(*b), 1);
    b->AddShift(1.0, 5.0, KxPipeShift::kAcrossA); // row values do not count
    EXPECT_EQ(a->IsEqual(*b), 1);
    b->SetPosition(1000.0005, 2000.0, 100.0);
    EXPECT_EQ(a->IsEqual(*b), 1);
    b->SetPosition(1000.002, 2000.0, 100.0);
    EXPECT_EQ(a->IsEqual(*b), 0);
    a->SetPolar(50.0, 160.0, 30.0); // 60 gon from horizontal: steep enough for the A axis to count
    auto c = a->Copy();
    c->SetParams(300.0, 100.0);
    EXPECT_EQ(a->IsEqual(*c), 0);
    c->SetPolar(50.0, 100.0, 30.0);
    a->SetPolar(50.0, 100.0, 30.0); // horizontal: the A axis is not compared
    EXPECT_EQ(a->IsEqual(*c), 1);
    c->SetDate(QStringLiteral("02.03.2020"));
    EXPECT_EQ(a->IsEqual(*c), 0);
}

TEST(KxPipeShiftTest, TheTaskWritesRemovedAndModifiedPipesInOneUndoGroup)
{
    PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}});
    auto second = MakeTestPipe(QStringLiteral("R2"), {{1.0, 1.0, 1.0, 1.0}, {2.0, 2.0, 2.0, 2.0}});
    ASSERT_EQ(second->UpdateCoorBase(&p.base, p.feedback), 1);
    const auto before = Snapshot(p.base);
    auto pipes = KxPipeShift::ReadPipes(&p.base, p.feedback);
    ASSERT_EQ(pipes.size(), 2u);
    pipes[1]->SetDescription(QStringLiteral("neu vermessen"));
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxPipeShift::WritePipes(&p.base, {pipes[0].get()}, {pipes[1].get()}, feedback), 1);
    ASSERT_EQ(p.base.GetLineCount(), 1);
    EXPECT_EQ(KxPipeShift(p.base.GetLine(0), KxCoreServices::Get()).GetDescription(), QStringLiteral("neu vermessen"));
    EXPECT_EQ(p.base.GetPointArray()->GetCount(), 4); // point 9 and the three points of R2
    p.base.Undo();
    EXPECT_TRUE(Snapshot(p.base) == before);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST(KxPipeShiftTest, AWriteThatFailsPartWayLeavesTheProjectAsItWas)
{
    PipeProject p({{0.0, kPipeUnset, 1.5, -2.25}});
    auto second = MakeTestPipe(QStringLiteral("R2"), {{1.0, 1.0, 1.0, 1.0}});
    ASSERT_EQ(second->UpdateCoorBase(&p.base, p.feedback), 1);
    // R2's line taken out of the project behind the pipe's back: its removal must fail.
    std::unique_ptr<KxCoorLine> detached(p.base.ReplaceLine(1, nullptr, -1, 0));
    const auto before = Snapshot(p.base);
    auto first = KxPipeShift::ReadPipes(&p.base, p.feedback);
    ASSERT_EQ(first.size(), 1u);
    KxCoorLine* bound = first[0]->GetCoorLine();
    first[0]->AddShift(3.0, 1.0, 1.0, 1.0);
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxPipeShift::WritePipes(&p.base, {}, {first[0].get(), second.get()}, feedback), 0);
    EXPECT_TRUE(Snapshot(p.base) == before);
    EXPECT_EQ(first[0]->GetCoorLine(), bound);
    EXPECT_EQ(p.base.GetLine(0), bound);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Die Rohre konnten nicht in das Projekt geschrieben werden (Rohr R2).")));
}
