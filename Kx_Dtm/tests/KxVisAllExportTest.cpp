// The VIS-All export over the recording double: one run of a fixture project whose call log equals the committed
// one, the geometry it sends against numpy (tests/data/visall/visall_oracle.py: gable ridges, ridge heights,
// counter-clockwise triangles, line sizes, a breakline vertex), the messages and error lines that reach the
// feedback, and the connection and run cases as one table.

#include "KxTestEnv.h"
#include "KxVisAllBauLos3.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxVisAllRecorder.h"
#include "visall/KxVisAll.h"
#include "visall/KxVisAllRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <functional>

namespace kxvisallexporttest
{
using namespace kxvisallbaulos;

// Builds the flag array for the exporter; the order of the values is the order of their indices.
KxUIntArray Flags(std::initializer_list<std::uint64_t> values)
{
    KxUIntArray flags;
    for (std::uint64_t value : values)
        flags.Add(value);
    return flags;
}

// One export run with its inputs, doubles and results. A test changes fields after construction,
// calls Go and then reads created, lineSize, the log and the feedback. The defaults are a complete
// run into a new document. Some tests use just the inputs and doubles and drive the exporter
// themselves.
struct VisRun
{
    KxVisAllFixtureProject project;
    KxVisAllFixtureTerrain terrain;
    KxVisAllRecorder vis;
    KxRecordingFeedback feedback;
    QStringList mapping = Mapping();
    QStringList pointSelection{QStringLiteral("K1")};
    QStringList lineSelection{QStringLiteral("ZAUN"), QStringLiteral("WEG")};
    QStringList areaCodes{QStringLiteral("ZAUN"), QStringLiteral("ZAUN")};
    // The version as one number with a digit for each part: 1999 stands for 1.9.9.9.
    int version = 2500;
    // 1 makes a new document, 0 asks for the one open in VIS-All.
    int newDocument = 1;
    KxUIntArray flags = Flags({0, 1, 1, 1, 1, 1});
    bool buildings = true, points = true, lines = true, dtm = true;
    // Stays -1 until Go has called Create, so a run that was not started differs from the 0 of a
    // refused one.
    int created = -1;
    double lineSize = 0;

    VisRun()
    {
        FillProject(project);
        FillTerrain(terrain);
        vis.UseInterfaceNames();
        // Templates: the symbol of kind 8 is 2 m high; the line profile of kind 2 is 0.5 by 0.25; the second
        // line type has a template line (kind 512).
        vis.Answer(QStringLiteral("VisTemplateStore.GetTemplateKind"), {8});
        vis.Answer(QStringLiteral("VisTemplateA.GetSize"), {1.0, 2.0, 0.5});
        // Answers to the same call are used up in the order they were queued. The kind of the
        // symbol therefore has to stand before those of the line types, as Go exports points
        // before lines.
        vis.Answer(QStringLiteral("VisTemplateStore.GetTemplateKind"), {2});
        vis.Answer(QStringLiteral("VisProfileTemplate.GetSize"), {0.5, 0.25});
        vis.Answer(QStringLiteral("VisTemplateStore.GetTemplateKind"), {512});
        vis.Answer(QStringLiteral("VisColorScheme.GetIdentifier"), {QStringLiteral("{SCHEMA-1}")});
    }
    void Go()
    {
        // The first feature number comes from the clock, so the time is fixed before the exporter
        // is made. The two pairs known in these tests fit (seconds modulo 2^21) * 1024: 1705312800
        // leaves 328224, and that gives 336101376.
        kxw::ManualClock clock(1'000'000, QDateTime::fromSecsSinceEpoch(kRunSeconds, QTimeZone::utc()));
        // The exporter is local to Go, so it is already destroyed when a test counts the open
        // references.
        KxVisAll exporter(&feedback, version, &project, newDocument, flags, &mapping, QString());
        created = exporter.Create(vis, &terrain);
        // Taken before the early return, so lineSize is also set when Create gives 0.
        lineSize = exporter.GetFactor();
        if (!created)
            return;
        // Called for an open document as well, whose origin the exporter leaves alone; the case
        // with Projekt_2 checks that.
        exporter.SetOriginOfNewDocument();
        if (buildings)
            exporter.ExportBuildings(kBuildingSettings);
        if (points)
            exporter.ExportPoints(&pointSelection, {kSymbols});
        if (lines)
        {
            // ExportLines takes the address of the list, so it needs a variable that lives through
            // the call.
            const QStringList profiles{kProfiles};
            exporter.ExportLines(&lineSelection, &profiles, 1, &areaCodes);
        }
        // The surface is sent only after ExportDTMLines has returned a non-zero result; a 0 there
        // ends the run without it.
        if (dtm && exporter.ExportDTMLines(terrain))
            exporter.ExportDTM(terrain);
    }
    // Gives the rest of each log line after the prefix, in call order. A prefix should end in a
    // space or go on into the arguments: that keeps longer call names out and leaves just the
    // values to compare.
    QStringList Calls(const QString& prefix) const
    {
        QStringList calls;
        for (const QString& line : vis.Log())
            if (line.startsWith(prefix))
                calls << line.mid(prefix.size());
        return calls;
    }
    // The text ids in the order asked. A question that brings its own text shows up as 0.
    QList<unsigned> AskedIds() const
    {
        QList<unsigned> ids;
        for (const auto& asked : feedback.Questions())
            ids << asked.question.textId;
        return ids;
    }
};

// Empty parts are dropped, so the final newline adds no entry. If the file cannot be opened, the
// single line returned names its path, so the comparison fails with the path in its output.
QStringList ReadLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace kxvisallexporttest

TEST(KxVisAllExport, TheFixtureRunsCallLogEqualsTheCommittedLogAndGivesEveryReferenceBack)
{
    using namespace kxvisallexporttest;
    VisRun run;
    run.Go();
    ASSERT_EQ(run.created, 1);
    const QStringList expected = ReadLog(kxtest::DataPath(QStringLiteral("visall/run.log")));
    // On a difference this run's log is written to gtest's temporary folder in the form of the
    // committed one, one call per line, so that the two files can be compared as a whole.
    if (run.vis.Log() != expected)
    {
        QFile out(QString::fromStdString(::testing::TempDir()) + QStringLiteral("visall-run.log"));
        if (out.open(QIODevice::WriteOnly))
            out.write(run.vis.Log().join(u'\n').toUtf8() + '\n');
    }
    EXPECT_EQ(run.vis.Log(), expected);
    // Go has destroyed the exporter by now, so a count above 0 means a reference that was taken
    // and not given back.
    EXPECT_EQ(run.vis.OpenReferences(), 0);
}

TEST(KxVisAllExport, TheRunsRidgesTrianglesAndBreaklineAgreeWithNumpy)
{
    using namespace kxvisallexporttest;
    VisRun run;
    run.Go();
    // visall_oracle.py: gable 20x8 139.8 204 120.2 204; square 155 200.1 155 209.9; ridge heights of the six
    // corners 3.5 4 3 3.5 3.5; the ridge height 8 of the settings on the gables.
    const QStringList ridges = run.Calls(QStringLiteral("VisBuilding.AddRidgePoint "));
    // H1 is 20 m by 8 m: its ridge runs at half the width, y = 204, and ends 0.2 m inside the
    // walls; that of the 10 m square ends 0.1 m inside. The six-cornered outline takes its own
    // ridge lines: 110.5 less the outline's 101 and the 6.0 of the settings is 3.5. Point numbers
    // start at 0 again for each building.
    const QStringList expectedRidges{QStringLiteral("0 139.8 204 8"),   QStringLiteral("1 120.2 204 8"),
                                     QStringLiteral("0 155 200.1 8"),   QStringLiteral("1 155 209.9 8"),
                                     QStringLiteral("0 172 202 3.5"),   QStringLiteral("1 175 205 4"),
                                     QStringLiteral("2 172 215 3"),     QStringLiteral("3 185 202 3.5"),
                                     QStringLiteral("4 188 208 3.5")};
    EXPECT_EQ(ridges, expectedRidges);
    // One segment for each gable, then the ridge lines of the third building: three points give 0
    // 1 and 1 2, two points give 3 4. There is no segment 2 3, as the two lines stay separate.
    EXPECT_EQ(run.Calls(QStringLiteral("VisBuilding.AddRidgeSegment ")),
              (QStringList{QStringLiteral("0 1"), QStringLiteral("0 1"), QStringLiteral("0 1"), QStringLiteral("1 2"),
                           QStringLiteral("3 4")}));
    // visall_oracle.py: the visible triangles counter-clockwise seen from above, as model point indices.
    const int base = 336101376;
    // The model holds its third triangle as 1 5 2, which is clockwise from above, so it has to go
    // out as 1 2 5. The two triangles marked as hidden, one with 1 and one with 2, do not appear.
    const int order[][3] = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}, {3, 4, 7}, {4, 5, 8}};
    QStringList triangles;
    for (const auto& t : order)
        triangles << QStringLiteral("%1 %2 %3").arg(base + t[0]).arg(base + t[1]).arg(base + t[2]);
    EXPECT_EQ(run.Calls(QStringLiteral("VisHorizon.AddTriangle ")), triangles);
    // visall_oracle.py: line size 0.05 puts the breakline vertex at 100 lies at 99.98333333.
    EXPECT_NEAR(run.lineSize, 0.05, 1e-15);
    // With x and y in the prefix, what remains is the height. The contour at 100 and the breakline
    // both start at 300 200, and contours are exported first, so the breakline is the second hit:
    // 100 - 0.05 / 3 = 99.98333333.
    const QStringList vertices = run.Calls(QStringLiteral("VisPolyline.AddVertex 300 200 "));
    ASSERT_EQ(vertices.size(), 2) << "the contour at 100 and the breakline";
    EXPECT_NEAR(vertices[1].toDouble(), 99.98333333, 1e-8);
}

TEST(KxVisAllExport, TheRunsErrorLinesAndMessagesReachTheFeedbackInOrder)
{
    using namespace kxvisallexporttest;
    VisRun run;
    run.Go();
    // The notes follow the steps of Go: buildings, points, lines. P2 has no height, and L5 starts
    // at P2. The ridge line F3, which leaves its outline, is passed over without a note.
    const QStringList notes{
        QStringLiteral("VIS-All: Die Firstlinie F0 ist keine 3D-Linie und konnte aufgrund der im Dialog gewählten "
                       "Optionen nicht nach VIS-All exportiert werden."),
        QStringLiteral("VIS-All: Der Punkt P2 hat keine gültige Höhe und konnte nicht nach VIS-All exportiert werden."),
        QStringLiteral("VIS-All: Die Linie L5 ist keine 3D-Linie und konnte nicht nach VIS-All exportiert werden.")};
    EXPECT_EQ(run.feedback.Notes(), notes);
    // The polylines L3 and L4 hold one arc each. The arcs are counted over the run and told in one
    // message, not one by one.
    ASSERT_EQ(run.feedback.Questions().size(), 1);
    EXPECT_EQ(run.feedback.Messages().value(0),
              QStringLiteral("Es konnten 2 Bögen nicht exportiert werden. Es wurden stattdessen die Sehnen exportiert."));
    const QStringList statuses{
        QStringLiteral("Status: VIS-All wird gestartet..."),      QStringLiteral("Status: Gebäude werden generiert..."),
        QStringLiteral("Status: Gebäude werden exportiert..."),   QStringLiteral("Status: Symbole werden generiert..."),
        QStringLiteral("Status: Symbole werden exportiert..."),   QStringLiteral("Status: Linien/Flächen werden generiert..."),
        QStringLiteral("Status: Linien/Flächen werden exportiert..."), QStringLiteral("Status: Höhenlinien werden generiert..."),
        QStringLiteral("Status: Höhenlinien werden exportiert..."), QStringLiteral("Status: Bruchkanten werden generiert..."),
        QStringLiteral("Status: Bruchkanten werden exportiert..."), QStringLiteral("Status: DGM-Punkte werden generiert..."),
        QStringLiteral("Status: DGM-Punkte werden exportiert..."), QStringLiteral("Status: DGM wird generiert..."),
        QStringLiteral("Status: DGM wird exportiert...")};
    // Each step reports twice, first generating and then exporting, so a changed order of the
    // steps shows up here as well.
    EXPECT_EQ(run.feedback.Texts(), statuses);
    EXPECT_EQ(run.terrain.clears, 2) << "the line marks cleared before and after the chains";
}

namespace kxvisallexporttest
{
// Counts a call with or without arguments. The space added to the name keeps a longer call name
// that begins the same from being counted.
int CountOf(const QStringList& log, const QString& call)
{
    int n = 0;
    for (const QString& line : log)
        n += line == call || line.startsWith(call + u' ') ? 1 : 0;
    return n;
}

// Sends the run into an open document whose objects lie around the given east and 250 north. The
// fixture's points span 100 to 230 east and 200 to 300 north, with the centre 165 / 250, so an
// east of 165 + d lies d metres away. 2110 is the lowest version for which the extent is asked.
void OpenDocumentAt(VisRun& run, double east)
{
    run.newDocument = 0;
    run.version = 2110;
    // The extent of the document's objects in VIS-All's frame: east and north are its x and z.
    run.vis.Answer(QStringLiteral("VisDocumentExtent.GetExtent"),
                   {0, east - 10.0, 0.0, 240.0, east + 10.0, 20.0, 260.0});
}

// dtm stays on: Go still passes through ExportDTMLines, which has to succeed with the flags at 0
// before the surface is sent.
void SurfaceOnly(VisRun& run)
{
    run.flags = Flags({0, 0, 0, 0, 0, 0});
    run.buildings = run.points = run.lines = false;
}
} // namespace kxvisallexporttest

TEST(KxVisAllExport, ConnectionAndRunCases)
{
    using namespace kxvisallexporttest;
    const QString farAway =
        QStringLiteral("Die einzufügenden Objekte liegen mehr als 1000 m von den bestehenden Objekten entfernt.");
    // One row of the table: setUp changes the run before Go, check looks at it afterwards.
    struct Case
    {
        const char* what;
        std::function<void(VisRun&)> setUp;
        std::function<void(const VisRun&)> check;
    };
    const Case cases[] = {
        {"version 1.9.9.9: told that 2.0 is needed, nothing is made or sent",
         [](VisRun& r) { r.version = 1999; },
         [](const VisRun& r) {
             EXPECT_EQ(r.created, 0);
             EXPECT_EQ(r.AskedIds(), QList<unsigned>{18673u});
             // The version number alone decides, before a single call goes to VIS-All.
             EXPECT_TRUE(r.vis.Log().isEmpty());
         }},
        {"VIS-All cannot be made: no export",
         [](VisRun& r) {
             // Refuse takes the text of the call as it stands in the log. The refused call is
             // logged too, which is why one line is expected and not none.
             r.vis.Refuse(QStringLiteral("provider.CreateObject {08899F12-5C59-42C1-B2AD-E51EBD4305AB} "
                                         "{C252F1DD-4C89-4533-8032-76326F43FB54}"));
         },
         [](const VisRun& r) {
             EXPECT_EQ(r.created, 0);
             EXPECT_EQ(r.vis.Log().size(), 1);
         }},
        {"an open document 1200 m away: told, the export goes on",
         [](VisRun& r) { OpenDocumentAt(r, 165.0 + 1200.0); },
         [&](const VisRun& r) {
             // value(0) gives an empty string when there was no message, so the case then fails in
             // the comparison instead of reading past the end of the list.
             EXPECT_EQ(r.feedback.Messages().value(0), farAway);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisApplication.NewDocument")), 0);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.Update")), 1);
         }},
        {"an open document 900 m away: nothing told",
         [](VisRun& r) { OpenDocumentAt(r, 165.0 + 900.0); },
         [&](const VisRun& r) { EXPECT_FALSE(r.feedback.Messages().contains(farAway)); }},
        {"before 2110 the open document's extent is not asked",
         [](VisRun& r) {
             // OpenDocumentAt sets the version to 2110, so the lower number has to be assigned
             // after it.
             OpenDocumentAt(r, 165.0 + 1200.0);
             r.version = 2109;
         },
         [&](const VisRun& r) {
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisDocumentExtent.GetExtent")), 0);
             EXPECT_FALSE(r.feedback.Messages().contains(farAway));
         }},
        {"the open document asked for while none is open: told, a new document of the project's name",
         [](VisRun& r) {
             r.newDocument = 0;
             // The empty answer means that no application is running. The run then goes on as if a
             // new document had been asked for, origin included.
             r.vis.Answer(QStringLiteral("VisConnector.GetRunningApplication"), {});
         },
         [](const VisRun& r) {
             EXPECT_EQ(r.AskedIds().value(0), 18665u);
             // The hyphens of Bau-Los-3 become underscores in the name of the document.
             EXPECT_EQ(r.Calls(QStringLiteral("VisApplication.NewDocument ")), QStringList{QStringLiteral("\"Bau_Los_3\"")});
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisOrigin.Set3DOrigin")), 1) << "the new one gets the origin";
         }},
        {"horizons Projekt and Projekt_1 in the open document: the new one is Projekt_2",
         [](VisRun& r) {
             r.project.name = QStringLiteral("Projekt");
             r.newDocument = 0;
             // The answers serve three passes over the horizons. Projekt is found at the first
             // entry, Projekt_1 at the second, and Projekt_2 passes both and reaches the end. That
             // takes 1 + 2 + 2 valid answers and one false, with five names to go with them.
             for (bool valid : {true, true, true, true, true, false})
                 r.vis.Answer(QStringLiteral("VisHorizonEnumerator.IsValid"), {valid});
             for (const char* name : {"Projekt", "Projekt", "Projekt_1", "Projekt", "Projekt_1"})
                 r.vis.Answer(QStringLiteral("VisHorizonEnumerator.GetName"), {QString::fromUtf8(name)});
         },
         [](const VisRun& r) {
             EXPECT_EQ(r.Calls(QStringLiteral("VisTerrain.CreateHorizon ")), QStringList{QStringLiteral("\"Projekt_2\"")});
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisOrigin.Set3DOrigin")), 0);
         }},
        {"extent 400 m by 400 m: line size 0.1",
         [](VisRun& r) {
             r.project.hasExtent = true;
             // In the three extent cases the line size rises with the shorter side (70, 300, 400
             // m). Neither the longer side (500, 1000, 400 m) nor the area puts the results in
             // that order.
             r.project.extent = KxRect(0, 0, 400, 400);
         },
         [](const VisRun& r) { EXPECT_NEAR(r.lineSize, 0.1, 1e-15); }},
        {"extent 300 m by 1000 m: line size 0.05",
         [](VisRun& r) {
             r.project.hasExtent = true;
             r.project.extent = KxRect(0, 0, 300, 1000);
         },
         [](const VisRun& r) { EXPECT_NEAR(r.lineSize, 0.05, 1e-15); }},
        {"extent 70 m by 500 m: line size 0.0166666665",
         [](VisRun& r) {
             r.project.hasExtent = true;
             r.project.extent = KxRect(0, 0, 70, 500);
         },
         [](const VisRun& r) { EXPECT_NEAR(r.lineSize, 0.0166666665, 1e-15); }},
        {"a surface-only run ends its progress at 100 %",
         [](VisRun& r) { SurfaceOnly(r); },
         [](const VisRun& r) {
             ASSERT_FALSE(r.feedback.Percents().isEmpty());
             // The last report has to be 100 even though the steps before the surface were not
             // run.
             EXPECT_DOUBLE_EQ(r.feedback.Percents().back(), 100.0);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.Update")), 1);
         }},
        {"a stop at the tenth progress report: the buildings, the first point and the first line stay, no surface",
         [](VisRun& r) { r.feedback.StopAtProgress(10); },
         [](const VisRun& r) {
             // Three buildings, the point P1 and one line make five features. The equal count of
             // EndEdit shows that the stop leaves none of them open.
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisFeature.BeginEdit")), 5);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisFeature.EndEdit")), 5);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.SetPoints")), 0);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.Update")), 0);
             EXPECT_EQ(r.vis.OpenReferences(), 0);
         }},
        {"a gradient without colours: one colour (0, 255, 0) and Update",
         [](VisRun& r) {
             SurfaceOnly(r);
             // Heights and colours belong together by index, so both lists are emptied.
             r.terrain.gradientHeights.clear();
             r.terrain.gradientColors.clear();
         },
         [](const VisRun& r) {
             EXPECT_EQ(r.Calls(QStringLiteral("VisColorScheme.SetColor ")), QStringList{QStringLiteral("0 255 0")});
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisColorScheme.AddColorStop")), 0);
             EXPECT_EQ(r.Calls(QStringLiteral("VisHorizon.SetSingleColor ")), QStringList{QStringLiteral("true")});
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.Update")), 1);
         }},
        {"a gradient of one band: its colour, single colour",
         [](VisRun& r) {
             SurfaceOnly(r);
             r.terrain.gradientHeights = {100.0};
             // The red part is the lowest byte: 0x11, 0x22 and 0x33 arrive as 17 34 51.
             r.terrain.gradientColors = {0x00332211u};
         },
         [](const VisRun& r) {
             EXPECT_EQ(r.Calls(QStringLiteral("VisColorScheme.SetColor ")), QStringList{QStringLiteral("17 34 51")});
             EXPECT_EQ(r.Calls(QStringLiteral("VisHorizon.SetSingleColor ")), QStringList{QStringLiteral("true")});
         }},
        {"a refused roof ends that roof only: the building still ends its edit, later steps still run",
         [](VisRun& r) { r.vis.Refuse(QStringLiteral("VisBuilding.AddRidgePoint 0 139.8 204 8")); },
         [](const VisRun& r) {
             // The two counts are compared with each other, so the check is on balanced edits and
             // does not depend on the number of features.
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisFeature.EndEdit")),
                       CountOf(r.vis.Log(), QStringLiteral("VisFeature.BeginEdit")));
             // P1 comes after the buildings in Go, so its one SetX shows that the run went on past
             // the refused roof.
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisPointGeometry.SetX")), 1);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.SetPoints")), 0) << "cancelled: no surface";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new run for each case, so that queued answers, refusals and recorded messages do not
        // carry over into the next.
        VisRun run;
        c.setUp(run);
        run.Go();
        c.check(run);
    }
}

TEST(KxVisAllExport, FeatureNumbersAndModelPointNumbersStayBelow2To31NearTheTopOfTheRange)
{
    using namespace kxvisallexporttest;
    VisRun run;
    // 2097151 s gives the first number 2^31 - 1024; the model's 3000 points would pass 2^31 - 1 from there.
    for (int i = 0; i < 3000; ++i)
        run.terrain.points.push_back({400.0 + i, 200.0, 100.0});
    // 2097151 is 2^21 - 1, so the base is 2097151 * 1024 = 2147482624. With 9 + 3000 points
    // numbered from there the last would be 2147485632, which is 1985 above the largest signed
    // 32-bit number.
    kxw::ManualClock clock(1'000'000, QDateTime::fromSecsSinceEpoch(2097151, QTimeZone::utc()));
    KxVisAll exporter(&run.feedback, 2500, &run.project, 1, run.flags, &run.mapping, QString());
    ASSERT_EQ(exporter.GetNumberBase(), 2147482624);
    ASSERT_EQ(exporter.Create(run.vis, &run.terrain), 1);
    // The feature is created before the model points are numbered, so both kinds of number have to
    // stay in range within the same run.
    exporter.ExportPoints(&run.pointSelection, {kSymbols});
    exporter.ExportDTM(run.terrain);
    // The count and the bracket in the prefix make the rest of the line begin with the first
    // number; the section below then ends it at the closing bracket.
    const QStringList numbers = run.Calls(QStringLiteral("VisTerrain.SetPoints 3009 ["));
    ASSERT_EQ(numbers.size(), 1);
    const QStringList model = numbers[0].section(u']', 0, 0).split(u',');
    ASSERT_EQ(model.size(), 3009);
    const qint64 first = model.front().toLongLong();
    EXPECT_GT(first, 0);
    // First and last differ by the count less one, as numbers without gaps do.
    EXPECT_EQ(model.back().toLongLong(), first + 3008);
    EXPECT_LE(model.back().toLongLong(), 2147483647);
    // K1 is the selected code, and of its two points P2 has no height, so one feature is created.
    const QStringList features = run.Calls(QStringLiteral("VisFeatureType.CreateFeature "));
    ASSERT_EQ(features.size(), 1);
    EXPECT_GT(features[0].toLongLong(), 0);
    EXPECT_LE(features[0].toLongLong(), 2147483647);
}

namespace kxvisallexporttest
{
// The settings of the export dialog for the fixture: every row ticked, breaklines and contours chosen.
KxVisAllRunSettings RunSettings()
{
    KxVisAllRunSettings s;
    s.dtm = s.points = s.lines = s.buildings = 1;
    s.contours = s.breaklines = 1;
    s.areas = 1;
    s.buildingSettings = kBuildingSettings;
    s.mapping = Mapping();
    s.symbols = {kSymbols};
    s.profiles = {kProfiles};
    s.pointSelection = {QStringLiteral("K1")};
    s.lineSelection = {QStringLiteral("ZAUN"), QStringLiteral("WEG")};
    s.areaCodes = {QStringLiteral("ZAUN"), QStringLiteral("ZAUN")};
    s.hasAreaCodes = true;
    return s;
}
} // namespace kxvisallexporttest

TEST(KxVisAllRun, VersionsQuestionsAndTheEndOfARun)
{
    using namespace kxvisallexporttest;
    // version is queued as the connector's answer, and an empty list queues none. asked holds the
    // expected text ids in order. setUp and check may be null, so the loop tests them before
    // calling.
    struct Case
    {
        const char* what;
        QVariantList version;
        std::function<void(KxVisAllRunSettings&, VisRun&)> setUp;
        // 1 also comes back when the version was too low or the start failed. 0 is for a run that
        // was not begun: nothing ticked, or the question declined.
        int result;
        QList<unsigned> asked;
        std::function<void(const VisRun&)> check;
    };
    const Case cases[] = {
        {"1.9.9.9: told that 2.0 is needed and that VIS-All could not be started, nothing sent",
         {1, 9, 9, 9}, nullptr, 1, {18673u, 18505u},
         [](const VisRun& r) { EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisApplication.NewDocument")), 0); }},
        {"2.0.1 with points ticked: only the surface",
         {2, 0, 1, 0}, nullptr, 1, {18589u},
         [](const VisRun& r) {
             // Points, lines and buildings are ticked as well, but no feature is begun for them;
             // just the surface goes out.
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisFeature.BeginEdit")), 0);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.SetPoints")), 1);
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisTerrain.Update")), 1);
         }},
        {"2.0.2 exports the points",
         {2, 0, 2, 0},
         [](KxVisAllRunSettings& s, VisRun&) { s.dtm = s.lines = s.buildings = 0; }, 1, {18677u},
         [](const VisRun& r) {
             // One step above the version of the case before, and now P1 is sent. P2 is noted, and
             // a run with such notes ends with the message 18677.
             EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("VisPointGeometry.SetX")), 1);
             EXPECT_EQ(r.feedback.Notes().size(), 1) << "the point without height";
         }},
        {"a connector without a version answer: not started, no export",
         {}, nullptr, 1, {18505u},
         [](const VisRun& r) { EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("provider.CreateObject {08899F12-5C59-42C1-B2AD-E51EBD4305AB} {C252F1DD-4C89-4533-8032-76326F43FB54}")), 0); }},
        {"nothing ticked: nothing happens",
         {2, 5, 0, 0},
         [](KxVisAllRunSettings& s, VisRun&) { s.dtm = s.points = s.lines = s.buildings = 0; }, 0, {},
         [](const VisRun& r) { EXPECT_TRUE(r.vis.Log().isEmpty()); }},
        {"the replaced-definitions question declined: nothing sent, the dialog stays",
         {2, 5, 0, 0},
         [](KxVisAllRunSettings& s, VisRun& r) {
             // The buttons are part of the string, set off by bars. As the question brings its own
             // text, it is recorded with the text id 0.
             s.question = QStringLiteral("Ersetzt\n\nWollen sie fortfahren? | &Ja | &Nein");
             r.feedback.AnswerNext(-2);
         },
         0, {0u},
         [](const VisRun& r) { EXPECT_EQ(CountOf(r.vis.Log(), QStringLiteral("provider.CreateObject")), 0); }},
        {"a question but only buildings and the terrain model ticked: not asked",
         {2, 5, 0, 0},
         [](KxVisAllRunSettings& s, VisRun&) {
             s.question = QStringLiteral("Ersetzt | &Ja | &Nein");
             // The question concerns points and lines; with both off it is not shown although its
             // text is set.
             s.points = s.lines = 0;
         },
         1, {18677u}, nullptr},
        {"the fixture: error lines written, told at the end",
         {2, 5, 0, 0}, nullptr, 1, {18670u, 18677u},
         [](const VisRun& r) {
             // The same three notes as in a run through Go. 18670 is the message about the two
             // arcs, so the cases that leave the lines out do not expect it.
             EXPECT_EQ(r.feedback.Notes().size(), 3);
             EXPECT_EQ(r.vis.Log().value(0), QStringLiteral("provider.MinimizeOrRestore 0"));
             EXPECT_TRUE(r.vis.Log().contains(QStringLiteral("provider.MinimizeOrRestore 1")));
             EXPECT_EQ(r.vis.OpenReferences(), 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Here just project, terrain, vis and feedback of VisRun are used. Its version, flags and
        // step switches have no effect, as the settings and the connector's answer take their
        // place.
        VisRun run;
        KxVisAllRunSettings settings = RunSettings();
        if (!c.version.isEmpty())
            run.vis.Answer(QStringLiteral("VisVersion.GetVersion"), c.version);
        if (c.setUp)
            c.setUp(settings, run);
        kxw::ManualClock clock(1'000'000, QDateTime::fromSecsSinceEpoch(kRunSeconds, QTimeZone::utc()));
        EXPECT_EQ(KxVisAllRun::Run(settings, run.project, &run.terrain, run.vis, run.feedback), c.result);
        EXPECT_EQ(run.AskedIds(), c.asked);
        if (c.check)
            c.check(run);
    }
}

TEST(KxVisAllExport, ARidgeLineWithAVertexOnItsOutlineIsNoRidgeOfIt)
{
    using namespace kxvisallexporttest;
    // The unchanged fixture gives the ridge points to compare with. In it the square carries the
    // gable from the settings, because its own line F0 has no heights.
    VisRun plain;
    plain.Go();
    const QStringList without = plain.Calls(QStringLiteral("VisBuilding.AddRidgePoint "));
    // A second ridge line in the square outline H2 (150..160 by 200..210), starting on its west side or 2 mm
    // inside it.
    const struct
    {
        double startX;
        // 150.0005 is 0.5 mm inside the west side and still counts as lying on it, while 150.002
        // is 2 mm inside and does not.
        bool taken;
    } cases[] = {{150.0, false}, {150.0005, false}, {150.002, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.startX);
        VisRun run;
        // AddPoint gives the index of the new point and the next call takes the one after it, so
        // from + 1 below is R2.
        const auto from = run.project.AddPoint("R1", c.startX, 205, 105, "GEB");
        run.project.AddPoint("R2", 155, 207, 105, "GEB");
        run.project.AddLine("F4", "GEB", {from, from + 1});
        run.Go();
        const QStringList ridges = run.Calls(QStringLiteral("VisBuilding.AddRidgePoint "));
        if (c.taken)
            EXPECT_NE(ridges, without) << "inside: a ridge line of the square";
        else
            EXPECT_EQ(ridges, without) << "on the border (within 1 mm): outside";
    }
}
