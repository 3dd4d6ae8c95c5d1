// The project's load and save commands of points, lines and vertex connections run the file dialog of their kind:
// they propose the project's file name and the default type of the kind, hand the chosen type and options to the
// project, and a line load empties the undo memory first (nothing is loaded when that is refused).

#include "project/KxTaskDispatch.h"

#include "KxNASFixtureChoices.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "tests/KxCoorTestSupport.h"
#include "tests/KxRecordingParts.h"
#include "utilities/KxDecision.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{
/// A host whose file dialog records the proposal and answers with the test's choice.
class KxFileCommandsHost : public KxRecordingTaskHost
{
public:
    using KxRecordingTaskHost::KxRecordingTaskHost;
    // Stands in for the file dialog. Without an answer it returns false, as a cancelled dialog
    // would; with one, the answer changes the choice in place and the command goes on with it.
    bool AskCoorFile(unsigned command, bool save, KxCoorFileChoice& choice) override
    {
        log.append(QStringLiteral("AskCoorFile %1 %2").arg(command).arg(save ? "save" : "open"));
        // The copy must be taken before the answer runs, since that overwrites path and type in
        // the same object.
        proposed = choice;
        if (!answer) return false;
        answer(choice);
        return true;
    }
    // What the command proposed at its last file dialog, before the test's choice was applied.
    KxCoorFileChoice proposed;
    // Left empty it means cancel. It stays set after use, so a test that runs several commands
    // replaces it whenever path or type should change.
    std::function<void(KxCoorFileChoice&)> answer;
};

// A file that cannot be opened gives the same empty array as an empty file, so a check for content
// also covers a save that wrote no file.
QByteArray FileCommandsBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts with three points and the polyline L1 through them. A test sets host.answer to
// the path and type a user would choose, runs a command by number and then looks at the file, the
// log or the project.
class KxProjectFileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The points go in before the line, because the line refers to them by name.
        kxcoortest::AddPoints(project, {kxparttest::Point("1", 100, 100, 10), kxparttest::Point("2", 110, 100, 11),
                                        kxparttest::Point("3", 110, 110, 12)});
        kxcoortest::AddLine(project, QStringLiteral("L1"), QString(), {"1", "2", "3"});
        // The registry belongs to the core services and is only borrowed here. Tests ask it for
        // the default types instead of repeating type numbers.
        registry = KxCoreServices::Get().GetStdType();
        ASSERT_NE(registry, nullptr);
    }
    QTemporaryDir dir;
    KxCoorBase project;
    // Declared after the project it points to, so it is built later and destroyed earlier than the
    // project.
    KxFileCommandsHost host{&project};
    KxStdType* registry = nullptr;
};
} // namespace

TEST_F(KxProjectFileCommandsTest, LoadCommandsProposeTheDefaultTypeOfTheirKind)
{
    // A line is made active so that the missing activeLine in the other dialogs is a matter of the
    // command and not of the project having none.
    project.ActivateLine(project.GetLine(0));
    const struct
    {
        unsigned id;
        unsigned kind;
    } cases[] = {{34037, KxStdType::kPoints}, {34039, KxStdType::kLines}, {34040, KxStdType::kVertices}};
    for (const auto& c : cases) {
        // The log is compared as a whole, so it must hold the entries of one command only. As no
        // answer is set, the dialog counts as cancelled and no "Start" entry may follow.
        host.log.clear();
        KxTaskDispatch::Execute(c.id, host);
        EXPECT_EQ(host.log, (QStringList{"CanEdit", QStringLiteral("AskCoorFile %1 open").arg(c.id)})) << c.id;
        EXPECT_EQ(host.proposed.kind, c.kind) << c.id;
        // The second argument separates loading (1) from saving (0), as the point save in the next
        // test shows.
        EXPECT_EQ(host.proposed.type, registry->GetDefaultType(c.kind, 1)) << c.id;
        EXPECT_EQ(host.proposed.path, project.ProposeFileName(QString())) << c.id;
    }
    // The loop ends with 34040, so this looks at the proposal for vertex connections. The point
    // command is then run again to show the opposite case.
    EXPECT_EQ(host.proposed.activeLine, nullptr) << "only the point dialog gets the active polyline";
    KxTaskDispatch::Execute(34037, host);
    EXPECT_EQ(host.proposed.activeLine, project.GetLine(0));
}

TEST_F(KxProjectFileCommandsTest, SavingPointsWritesTheChosenTypeAndOnlyTheSelectedPoints)
{
    // Point 2 is selected before both saves. The first save must still write every point, so a
    // selection has no effect until the choice asks for it.
    project.SetPointSel(project.GetPointIndex(QStringLiteral("2")), 1);
    const QString all = dir.filePath(QStringLiteral("all.K"));
    const QString selected = dir.filePath(QStringLiteral("sel.K"));
    host.answer = [&](KxCoorFileChoice& choice) {
        choice.path = all;
        choice.type = 0;
    };
    KxTaskDispatch::Execute(34079, host);
    EXPECT_EQ(host.proposed.type, registry->GetDefaultType(KxStdType::kPoints, 0));
    host.answer = [&](KxCoorFileChoice& choice) {
        choice.path = selected;
        choice.type = 0;
        // The only difference to the first save besides the path. It limits the output to the
        // selected point.
        choice.onlySelected = 1;
    };
    KxTaskDispatch::Execute(34079, host);
    const QByteArray allBytes = FileCommandsBytes(all);
    const QByteArray selectedBytes = FileCommandsBytes(selected);
    EXPECT_TRUE(allBytes.contains("110.000") && allBytes.contains("100.000")) << allBytes.constData();
    // Points 2 and 3 both have an x of 110, so a file with all points would hold two such lines. A
    // count of one shows that point 3 was left out.
    int pointLines = 0;
    for (const QByteArray& line : selectedBytes.split('\n'))
        if (line.contains("110.000")) ++pointLines;
    EXPECT_EQ(pointLines, 1) << "only point 2 is written: " << selectedBytes.constData();
}

TEST_F(KxProjectFileCommandsTest, ALineLoadEmptiesTheUndoMemoryFirstAndLoadsNothingWhenThatIsRefused)
{
    const QString lines = dir.filePath(QStringLiteral("p.L"));
    // The line is written to a file first and then deleted. This gives a file worth loading and a
    // project with an entry in its undo memory.
    ASSERT_EQ(project.SaveLineFile(lines, 6, 4, 0, 0, 0, 0, nullptr, host.GetFeedback()), 1);
    ASSERT_EQ(project.DeleteLine(std::int64_t{0}, 1), 1);
    // With an empty undo memory there would be nothing to ask about, and the refusal below could
    // not be tested.
    ASSERT_NE(project.CanUndo(), 0);
    host.answer = [&](KxCoorFileChoice& choice) { choice.path = lines; };

    host.feedback.AnswerNext(2); // the undo question closed
    KxTaskDispatch::Execute(34039, host);
    // The file dialog still came up, but the "Start" entry that the second run logs is missing, so
    // the refusal stopped the command before the load.
    EXPECT_EQ(host.log, (QStringList{"CanEdit", "AskCoorFile 34039 open"})) << "nothing is loaded";
    ASSERT_EQ(host.feedback.Questions().size(), 1);
    EXPECT_EQ(project.GetLineCount(), 0);
    // The refused load must leave the undo memory as it was, so the deletion can still be taken
    // back.
    EXPECT_NE(project.CanUndo(), 0);

    host.log.clear();
    host.feedback.AnswerNext(1); // the undo memory is emptied
    KxTaskDispatch::Execute(34039, host);
    // The third entry, after the edit check and the file dialog. value() gives an empty text when
    // the log is shorter, so a missing start fails the comparison instead of reading past the end.
    EXPECT_EQ(host.log.value(2), QStringLiteral("Start 34039"));
    // Empty even after the line has been loaded, so the load itself adds no undo step either.
    EXPECT_EQ(project.CanUndo(), 0);
    EXPECT_EQ(project.GetLineCount(), 1);
}

TEST_F(KxProjectFileCommandsTest, SaveCommandsDoNothingForAProjectWithoutPoints)
{
    KxCoorBase empty;
    KxFileCommandsHost emptyHost{&empty};
    for (unsigned id : {34079u, 34080u, 34081u}) {
        KxTaskDispatch::Execute(id, emptyHost);
        // Only the file dialog is ruled out. Other entries, such as the edit check, may appear in
        // the log.
        EXPECT_FALSE(emptyHost.log.join(u',').contains(QStringLiteral("AskCoorFile"))) << id;
    }
}

TEST_F(KxProjectFileCommandsTest, TheRebDataTypes001And030SaveAndLoadPointsAndLinesThroughTheirColumnDialog)
{
    host.feedback.DecideWith([](KxDecision&) { return true; }); // the column dialog confirmed as it opens
    // Each row saves with one command and loads with its counterpart under the same type. Types 12
    // and 31 hold points, 60 and 62 lines. The types of data type 030 write coordinates without a
    // decimal point, so 100.0 appears as 100000 and the height 10.0 as 10000.
    const struct
    {
        unsigned save, load;
        unsigned type;
        const char* name;
        const char* firstLine;
    } cases[] = {
        {34079, 34037, 12, "p.d01", "001               1     100.000     100.000   10.000"},
        {34079, 34037, 31, "p.d30", "30                 1                                  100000    100000     10000"},
        {34080, 34039, 60, "l.d01", "001               1     100.000     100.000   10.000   1"},
        {34080, 34039, 62, "l.d30", "30       1         1                                  100000    100000     10000"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        host.answer = [&](KxCoorFileChoice& choice) {
            choice.path = path;
            choice.type = c.type;
        };
        // Put in place before the save, so that a question it asks is answered with 1 instead of
        // staying open.
        host.feedback.AnswerNext(1);
        KxTaskDispatch::Execute(c.save, host);
        const QList<QByteArray> lines = FileCommandsBytes(path).split('\n');
        // Three records, each ended by a line break, split into three parts and an empty rest: 3 +
        // 1 = 4. The ASSERT also protects the access to the first part below.
        ASSERT_EQ(lines.size(), 4) << c.name;
        // The split happens at the line feed, so the carriage return is still at the end of the
        // record and is added to the expected text.
        EXPECT_EQ(lines[0], QByteArray(c.firstLine) + '\r') << c.name;

        // Loading into an empty project means that the counts below come from the file alone.
        KxCoorBase loaded;
        KxFileCommandsHost loader{&loaded};
        loader.feedback.DecideWith([](KxDecision&) { return true; });
        // The same choice serves the load, so it reads the file just written, with the same type.
        loader.answer = host.answer;
        KxTaskDispatch::Execute(c.load, loader);
        EXPECT_EQ(loaded.GetPointCount(), 3) << c.name;
        EXPECT_EQ(loaded.GetLineCount(), c.load == 34039 ? 1 : 0) << c.name;
    }
    // One column dialog for each of the four saves. The loads report to the feedback of their own
    // hosts and are not counted here.
    EXPECT_EQ(host.feedback.Decisions().size(), 4);
}

// The instrument formats of Sokkia and Zeiss save the project's points and load them back through the commands.
TEST_F(KxProjectFileCommandsTest, SokkiaAndZeissPointFilesSaveAndLoadThroughTheCommands)
{
    // Each type takes the full way from the project to a file and into an empty project. The type
    // in the file name keeps the six files apart.
    for (const unsigned type : {20u, 21u, 25u, 26u, 27u, 28u}) {
        SCOPED_TRACE(type);
        const QString path = dir.filePath(QStringLiteral("p%1.dat").arg(type));
        host.answer = [&](KxCoorFileChoice& choice) {
            choice.path = path;
            choice.type = type;
        };
        KxTaskDispatch::Execute(34079, host);
        ASSERT_FALSE(FileCommandsBytes(path).isEmpty());

        KxCoorBase loaded;
        KxFileCommandsHost loader{&loaded};
        loader.answer = host.answer;
        KxTaskDispatch::Execute(34037, loader);
        ASSERT_EQ(loaded.GetPointCount(), 3);
        // The point is searched by name rather than by position. The flag makes the test fail when
        // no point matches, as the checks in the loop would then not run at all.
        bool found = false;
        for (std::int64_t i = 0; i < loaded.GetPointCount(); ++i) {
            // Room for 16 characters and a closing zero. The name is read at its full width of 16,
            // so its padding has to be trimmed before the comparison.
            char16_t name[17] = {};
            double x = 0, y = 0, z = 0;
            const std::uint32_t validity = loaded.GetPoint(i, name, &x, &y, &z, nullptr);
            if (QString::fromUtf16(name, 16).trimmed() != QStringLiteral("3"))
                continue;
            found = true;
            // All three low bits must be set: 1 + 2 + 4 = 7. If one were missing, for example with
            // a result of 3, a coordinate could match and the test would still fail.
            EXPECT_EQ(validity & 7, 7u);
            EXPECT_NEAR(x, 110.0, 1e-9);
            EXPECT_NEAR(y, 110.0, 1e-9);
            EXPECT_NEAR(z, 12.0, 1e-9);
        }
        EXPECT_TRUE(found) << "the point 3 is loaded under its name";
    }
}

TEST_F(KxProjectFileCommandsTest, LandXmlSavesAndLoadsPointsAndLinesThroughItsChoices)
{
    // The save and load choices confirmed as they open; type 46 holds points only, type 80 the polyline too.
    host.feedback.DecideWith([](KxDecision&) { return true; });
    // Both rows write the same points. The last column is the number of lines expected after
    // loading: none for the point type, one for the line type.
    const struct
    {
        unsigned save, load;
        unsigned type;
        const char* name;
        std::int64_t lines;
    } cases[] = {
        {34079, 34037, 46, "p.xml", 0},
        {34080, 34039, 80, "l.xml", 1},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        host.answer = [&](KxCoorFileChoice& choice) {
            choice.path = path;
            choice.type = c.type;
        };
        KxTaskDispatch::Execute(c.save, host);
        // Pins the number format as well as the values: the position 110 is written with four
        // decimals, the height 12 with five.
        EXPECT_TRUE(FileCommandsBytes(path).contains("<CgPoint name=\"3\">110.0000 110.0000 12.00000</CgPoint>"))
            << c.name;

        KxCoorBase loaded;
        KxFileCommandsHost loader{&loaded};
        loader.feedback.DecideWith([](KxDecision&) { return true; });
        loader.answer = host.answer;
        KxTaskDispatch::Execute(c.load, loader);
        EXPECT_EQ(loaded.GetPointCount(), 3) << c.name;
        EXPECT_EQ(loaded.GetLineCount(), c.lines) << c.name;
        // Each loader has its own feedback, so exactly one load dialog is expected per row, while
        // the two save dialogs collect on the shared host.
        EXPECT_EQ(loader.feedback.Decisions(), QStringList{QStringLiteral("7410: LandXML laden")}) << c.name;
    }
    EXPECT_EQ(host.feedback.Decisions(),
              QStringList({QStringLiteral("7420: LandXML speichern"), QStringLiteral("7420: LandXML speichern")}));
}

TEST_F(KxProjectFileCommandsTest, TheRebNameLists048And049SaveAndLoadTheConnectionsOfThePoints)
{
    // The expected bytes are the whole file with its line ending, so column positions count too.
    // Such a file lists point names without coordinates.
    const struct
    {
        unsigned type;
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {101, "v.d48", "48     10          1         2         3\r\n"},
        {102, "v.d49", "49     10  1       1         2         3\r\n"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        host.answer = [&](KxCoorFileChoice& choice) {
            choice.path = path;
            choice.type = c.type;
        };
        KxTaskDispatch::Execute(34081, host);
        EXPECT_EQ(FileCommandsBytes(path), c.bytes) << c.name;
        // The line is removed after saving so that the count of one can only come from the load.
        // The points stay, since the loaded names 1, 2 and 3 have to be found in the project. The
        // next row then saves the line loaded here.
        ASSERT_EQ(project.DeleteLine(std::int64_t{0}, 1), 1);
        ASSERT_EQ(project.GetLineCount(), 0);
        host.feedback.AnswerNext(1); // the undo memory is emptied
        KxTaskDispatch::Execute(34040, host);
        EXPECT_EQ(project.GetLineCount(), 1) << c.name;
    }
}

TEST_F(KxProjectFileCommandsTest, NasDocumentsLoadThroughTheImportWizardAsPointsOrAsPointsAndLines)
{
    // The coordinate-file fixture of the NAS format: two building points, two special building lines, a building.
    const QString path = dir.filePath(QStringLiteral("coordfile.xml"));
    // The command works on a copy in the temporary folder, and a missing fixture ends the test
    // here.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../Kx_Core/tests/data/nasfile/coordfile.xml")), path));
    QList<int> asked;
    // Other decisions are simply confirmed. For the import wizard the type is noted and the
    // fixture's classes are chosen before confirming, so the load has something to take in.
    host.feedback.DecideWith([&asked](KxDecision& decision) {
        auto* nas = dynamic_cast<KxNASFileDecision*>(&decision);
        if (!nas) return true;
        asked.append(nas->type);
        kxcoortest::ChooseNASFixtureClasses(*nas);
        return true;
    });
    // The project keeps its three points, so the import is measured as two more, which makes five.
    const std::int64_t points = project.GetPointCount();
    host.answer = [&](KxCoorFileChoice& choice) {
        choice.path = path;
        choice.type = 800;
    };
    KxTaskDispatch::Execute(34037, host);
    EXPECT_EQ(project.GetPointCount(), points + 2) << "the two building points";
    // This one is L1 from the fixture's setup.
    EXPECT_EQ(project.GetLineCount(), 1) << "no lines from the points type";
    EXPECT_GE(project.GetPointIndex(QStringLiteral("Gebaeudepunkt_1")), 0);

    // The same document is loaded again into the same project, now with the line type 83.
    host.answer = [&](KxCoorFileChoice& choice) {
        choice.path = path;
        choice.type = 83;
    };
    host.feedback.AnswerNext(1); // the undo memory may be emptied
    KxTaskDispatch::Execute(34039, host);
    // L1 was there before, and the import adds three lines: 1 + 3 = 4.
    EXPECT_EQ(project.GetLineCount(), 4) << "the special building line, the building and the closed line";
    EXPECT_EQ(asked, (QList<int>{800, 83})) << "the wizard of each type";
}

TEST_F(KxProjectFileCommandsTest, LinesSavedAsNasWriteTheDeliveryFileOfTheBuildingSurvey)
{
    // A separate project with large coordinates and object codes, as the delivery file takes its
    // object classes from the codes of points and lines.
    KxCoorBase survey;
    std::vector<kxcoortest::PointSpec> points{kxparttest::Point("B1", 512000, 5700000, 0),
                                              kxparttest::Point("B2", 512010, 5700000, 0),
                                              kxparttest::Point("B3", 512020, 5700001, 0)};
    // Every point gets the code before the points are handed over, because they are added from
    // this list.
    for (kxcoortest::PointSpec& p : points)
        p.code = QStringLiteral("AX_BesondererGebaeudepunkt");
    kxcoortest::AddPoints(survey, points);
    kxcoortest::AddLine(survey, QStringLiteral("Kante"), QStringLiteral("AX_BesondereGebaeudelinie"),
                        {"B1", "B2", "B3"});
    KxFileCommandsHost saver{&survey};
    const QString path = dir.filePath(QStringLiteral("GB_12-2027.xml"));
    saver.answer = [&](KxCoorFileChoice& choice) {
        choice.path = path;
        choice.type = 83;
    };
    // Applies to whatever questions come up during the save, so their number does not matter to
    // the test.
    saver.feedback.SetDefaultAnswer(1);
    KxTaskDispatch::Execute(34080, saver);
    ASSERT_TRUE(QFile::exists(path));
    // The line runs through B1, B2 and B3, three vertices. The note about more than two must
    // appear, yet the line is still written, as the count at the end shows.
    EXPECT_TRUE(saver.feedback.Notes().join(u'\n').contains(QStringLiteral("besitzt mehr als 2 St\u00fctzpunkte")))
        << saver.feedback.Notes().join(u'\n').toStdString();

    QString missing, error;
    // The written file is read by a separate Python script, so the check does not depend on the
    // program's own reader. It needs a Python the helper can start; problems come back in two
    // texts that must both be empty before the rows are used.
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("../../../Kx_Core/tests/data/nas/nas_delivery_oracle.py")), {path}, missing,
        error);
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // each vertex a building point with its position feature, then the line
    EXPECT_TRUE(rows.contains(QStringLiteral("count AX_BesondererGebaeudepunkt 3"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("count AX_PunktortAG 3")));
    // The position of B3, the only point whose second coordinate ends in 1, must arrive with three
    // decimals.
    EXPECT_TRUE(rows.contains(QStringLiteral("point DE_0000000000006 512020.000 5700001.000")));
    EXPECT_TRUE(rows.contains(QStringLiteral("count AX_BesondereGebaeudelinie 1")));
}

TEST_F(KxProjectFileCommandsTest, MaXmlLoadsPointsAndLinesThroughItsSheet)
{
    // Three design points and a polyline through two of them; type 801 takes the points only, 89 the line too.
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tps:MAXML xmlns:tps=\"http://www.topcon.com/maxml\">\n"
        "<tps:PlanEntities>\n"
        "<tps:DesignPoint id=\"a\"><tps:Station><tps:Name>M1</tps:Name><tps:Position><tps:NEH><tps:North>1</tps:North>"
        "<tps:East>2</tps:East><tps:Height>3</tps:Height></tps:NEH></tps:Position></tps:Station></tps:DesignPoint>\n"
        "<tps:DesignPoint id=\"b\"><tps:Station><tps:Name>M2</tps:Name><tps:Position><tps:NEH><tps:North>5</tps:North>"
        "<tps:East>6</tps:East></tps:NEH></tps:Position></tps:Station></tps:DesignPoint>\n"
        "<tps:DesignPoint id=\"c\"><tps:Station><tps:Name>M3</tps:Name><tps:Position><tps:NEH><tps:North>9</tps:North>"
        "<tps:East>9</tps:East></tps:NEH></tps:Position></tps:Station></tps:DesignPoint>\n"
        "<tps:Polyline id=\"p\"><tps:Name>Z</tps:Name><tps:PointRef idRef=\"a\"/><tps:PointRef idRef=\"b\"/>"
        "</tps:Polyline>\n</tps:PlanEntities>\n</tps:MAXML>\n";
    const QString path = dir.filePath(QStringLiteral("plan.mxl"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
    }
    const struct
    {
        unsigned load;
        unsigned type;
        std::int64_t lines;
    } cases[] = {{34037, 801, 0}, {34039, 89, 1}};
    // Both rows read the same document into a new project each, so the line count depends on
    // command and type only.
    for (const auto& c : cases) {
        KxCoorBase loaded;
        KxFileCommandsHost loader{&loaded};
        loader.feedback.DecideWith([](KxDecision&) { return true; });
        loader.answer = [&](KxCoorFileChoice& choice) {
            choice.path = path;
            choice.type = c.type;
        };
        KxTaskDispatch::Execute(c.load, loader);
        // M2 and M3 have no height in the document and must still be loaded, so all three points
        // count.
        EXPECT_EQ(loaded.GetPointCount(), 3) << c.type;
        EXPECT_EQ(loaded.GetLineCount(), c.lines) << c.type;
        EXPECT_EQ(loader.feedback.Decisions(), QStringList{QStringLiteral("7602: MaXML Import")}) << c.type;
        // A confirmed sheet is the only contact with the user; any further question would fail the
        // test.
        EXPECT_TRUE(loader.feedback.Questions().isEmpty()) << "no notice that the format is missing";
    }
}

TEST_F(KxProjectFileCommandsTest, DxfCoordinateFilesSaveAndLoadPointsLoadPolylinesAndRefuseToSaveLines)
{
    host.feedback.DecideWith([](KxDecision&) { return true; });
    const QString points = dir.filePath(QStringLiteral("p.dxf"));
    host.answer = [&](KxCoorFileChoice& choice) {
        choice.path = points;
        choice.type = 14;
    };
    KxTaskDispatch::Execute(34079, host);
    const QByteArray bytes = FileCommandsBytes(points);
    EXPECT_TRUE(bytes.contains("AC1009")) << "the first-run choice writes R12";
    // Each entity name stands on a line of its own, so counting it together with the line break
    // gives one hit per saved point.
    EXPECT_EQ(bytes.count("POINT\n"), 3) << bytes.constData();

    KxCoorBase loaded;
    KxFileCommandsHost loader{&loaded};
    loader.feedback.DecideWith([](KxDecision&) { return true; });
    loader.answer = host.answer;
    KxTaskDispatch::Execute(34037, loader);
    EXPECT_EQ(loaded.GetPointCount(), 3);
    EXPECT_EQ(loader.feedback.Decisions(), QStringList{QStringLiteral("6000: DXF-Blöcke als Punkte laden")});

    // A closed square as a polyline: one line of four points.
    const QString square = dir.filePath(QStringLiteral("l.dxf"));
    {
        QFile file(square);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Group 90 announces four vertices and group 70 with value 1 closes the polyline. The
        // pairs of groups 10 and 20 give the corners (0,0), (10,0), (10,10) and (0,10).
        file.write("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nZAUN\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n"
                   "10\n10\n20\n10\n10\n0\n20\n10\n0\nENDSEC\n0\nEOF\n");
    }
    KxCoorBase lines;
    KxFileCommandsHost lineLoader{&lines};
    lineLoader.feedback.DecideWith([](KxDecision&) { return true; });
    lineLoader.answer = [&](KxCoorFileChoice& choice) {
        choice.path = square;
        choice.type = 61;
    };
    KxTaskDispatch::Execute(34039, lineLoader);
    EXPECT_EQ(lines.GetLineCount(), 1);
    // The closing edge leads back to the first corner and adds no fifth point.
    EXPECT_EQ(lines.GetPointCount(), 4);

    const QString refused = dir.filePath(QStringLiteral("linien.dxf"));
    host.answer = [&](KxCoorFileChoice& choice) {
        choice.path = refused;
        // The same type that loaded the polyline above, now with the save command, which must
        // refuse it.
        choice.type = 61;
    };
    KxTaskDispatch::Execute(34080, host);
    EXPECT_FALSE(QFile::exists(refused));
    bool told = false;
    // The host also served the point save, so all its questions are searched for the one with this
    // text number instead of expecting it at a fixed place.
    for (const auto& asked : host.feedback.Questions())
        told = told || asked.question.textId == 6032u;
    EXPECT_TRUE(told) << "lines are not written to DXF (6032)";
}
