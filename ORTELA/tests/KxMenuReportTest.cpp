// The menu report's judgement of what it saw. On a project opened in the program, a greyed command is said to wait
// for what its rule needs, and is a fault once that is there (a selection made); a command with no handler has
// nothing behind it. Its check of a results file fails on a crash, a hang, a modal window it had to close, a
// command greyed wrongly and a "nicht verfügbar" outside the list, and on a line of the list that no longer holds
// in a walked window.

#include "KxMenuReport.h"
#include "KxMenuReportActive.h"
#include "KxMenuReportReason.h"
#include "KxMenuReportWatch.h"
#include "KxTestEnv.h"
#include "OrtelaLibraryFixtures.h"
#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace kxmenureporttest
{
using ortelatest::TestOrtela;

struct KxMenuReportReasonTest : testing::Test
{
    void SetUp() override
    {
        for (const char* extension : {".KX", ".L"}) {
            const QString name = QStringLiteral("equal") + QString::fromLatin1(extension);
            const QString target = QDir(folder.path()).filePath(name);
            ASSERT_TRUE(QFile::copy(ortelatest::LibraryDataPath(QStringLiteral("Kx_Draw"), QStringLiteral("ptnames/") + name),
                                    target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_NE(app.OpenDocumentFile(QDir(folder.path()).filePath(QStringLiteral("equal.KX"))), nullptr);
        ASSERT_NE(dynamic_cast<KxCoorFrame*>(app.GetActiveFrame()), nullptr);
        project = app.GetCoorDoc(0)->GetBase();
        ASSERT_GT(project->GetPointCount(), 0);
    }

    QTemporaryDir folder;
    ortelatest::TempDataHome data;
    TestOrtela app;
    kxw::test::ModalDriver modal;
    KxCoorBase* project = nullptr;
};

/// "Bearbeiten > Auswahl > Aufheben" of the project window: enabled by selected points.
constexpr unsigned kClearSelection = 34007;

TEST_F(KxMenuReportReasonTest, AGreyedCommandWaitsForWhatItsRuleNeeds)
{
    const KxMenuReportReason::Answer answer = KxMenuReportReason::Of(app, kClearSelection);
    EXPECT_EQ(answer.text, QStringLiteral("wartet auf: ausgewählte Punkte"));
    EXPECT_FALSE(answer.fault);
    EXPECT_EQ(KxMenuReportReason::Of(app, 34282).text, QStringLiteral("wartet auf: Polardaten"));
}

TEST_F(KxMenuReportReasonTest, ACommandGreyedAlthoughItsDataAreThereIsAFault)
{
    project->SetPointSel(0, 1);
    const KxMenuReportReason::Answer answer = KxMenuReportReason::Of(app, kClearSelection);
    EXPECT_TRUE(answer.fault);
    EXPECT_TRUE(answer.text.startsWith(KxMenuReportReason::FaultMarker())) << answer.text.toStdString();
}

TEST_F(KxMenuReportReasonTest, ACommandWithoutHandlerHasNothingBehindIt)
{
    // "Fenster > Symbole anordnen" of the main frame's menu.
    EXPECT_EQ(KxMenuReportReason::Of(app, 57649).text, QStringLiteral("kein Befehl dahinter"));
}

TEST_F(KxMenuReportReasonTest, AGreyedCommandNamesEachThingItWaitsFor)
{
    EXPECT_EQ(KxMenuReportReason::Of(app, kClearSelection).needs, QStringList{QStringLiteral("ausgewählte Punkte")});
    // Copying waits for one of two active items: one need with its alternatives.
    EXPECT_EQ(KxMenuReportReason::Of(app, 34011).needs,
              QStringList{QStringLiteral("ein aktiver Punkt oder eine aktive Linie")});
}

struct ActiveCase
{
    const char* need;
    bool found;
};

TEST_F(KxMenuReportReasonTest, TheActiveItemANeedNamesIsFoundOnlyWhereTheProjectHoldsOne)
{
    // The project holds points, and no lines, terrain model, network, alignments, profiles or 3D objects.
    ASSERT_EQ(project->GetLineCount(0), 0);
    const ActiveCase cases[] = {
        {"ein aktiver Punkt", true},
        {"eine aktive Linie oder ein aktiver Punkt", true},
        {"eine aktive Linie", false},
        {"ein aktiver Punkt im DGM", false},
        {"ein aktiver Punkt im Netz", false},
        {"eine aktive Achse", false},
        {"eine aktive DGM-Grenze", false},
        {"eine aktive Ebene", false},
        {"Punkte", false},
    };
    for (const ActiveCase& test : cases) {
        KxMenuReportActive::Item item;
        EXPECT_EQ(KxMenuReportActive::For(*project, QString::fromUtf8(test.need), item), test.found) << test.need;
        if (!test.found) continue;
        EXPECT_EQ(item.kind, unsigned(KxCoorBase::kActivePoint)) << test.need;
        EXPECT_EQ(item.index, 0) << test.need;
    }
}

TEST_F(KxMenuReportReasonTest, ACommandWaitingForAnActivePointRunsOnceThePointIsActive)
{
    KxMenuReportActive::Item item;
    const KxMenuReportReason::Answer greyed = KxMenuReportReason::Of(app, 34011);
    ASSERT_EQ(greyed.needs.size(), 1);
    ASSERT_TRUE(KxMenuReportActive::For(*project, greyed.needs[0], item));
    project->ActivateItem(item.kind, item.index);
    // Greyed now would be a fault: what it waits for is there.
    EXPECT_TRUE(KxMenuReportReason::Of(app, 34011).fault);
}

/// The lines of a results file by command id: verdict and note.
QMap<unsigned, QStringList> MenuReportResultsById(const QString& path)
{
    QMap<unsigned, QStringList> byId;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return byId;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        if (fields.size() == 5) byId[fields[3].toUInt()] = QStringList{fields[1], fields[4]};
    }
    return byId;
}

TEST(KxMenuReportWalk, EachCommandMeetsTheSampleJobAsShippedWithTheActiveItemItWaitsFor)
{
    // The sample job's project sorts after the second project of the sample (Baugrube, without lines): the walk
    // is over the job's own. Deleting the selection (points and lines) changes the job; the line directory after
    // it meets the job's lines, and editing a line gets a line made active first.
    constexpr unsigned kDeleteSelection = 34086;
    constexpr unsigned kLineDirectory = 34033;
    constexpr unsigned kEditLine = 34031;
    QTemporaryDir folder;
    const QString results = folder.filePath(QStringLiteral("results.tsv"));
    const QString sample = kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen"));
    int status = KxMenuReportWatch::kStartAgainExitCode;
    for (int start = 0; start < 4 && status == KxMenuReportWatch::kStartAgainExitCode; ++start) {
        KxMenuReport report(KxMenuReport::Window::Project, sample, results, 10, {});
        report.WalkOnly({kDeleteSelection, kLineDirectory, kEditLine});
        status = report.Run();
    }
    ASSERT_EQ(status, 0);
    const QMap<unsigned, QStringList> byId = MenuReportResultsById(results);
    ASSERT_EQ(byId.size(), 3);
    EXPECT_TRUE(byId[kDeleteSelection][1].contains(QStringLiteral("weiter mit einer frischen Kopie")))
        << byId[kDeleteSelection].join(u' ').toStdString();
    EXPECT_EQ(byId[kLineDirectory][0], QStringLiteral("öffnet")) << byId[kLineDirectory].join(u' ').toStdString();
    EXPECT_EQ(byId[kEditLine][0], QStringLiteral("öffnet")) << byId[kEditLine].join(u' ').toStdString();
    EXPECT_TRUE(byId[kEditLine][1].startsWith(QStringLiteral("zuvor aktiv gesetzt: eine aktive Linie")))
        << byId[kEditLine].join(u' ').toStdString();
}

TEST(KxMenuReportWalk, ThePlanWindowIsWalkedOverTheSitePlanAndOverTheProfilePlan)
{
    // "Ansicht > Alles horizontal" works on a long or cross profile plan only.
    constexpr unsigned kZoomAllHorizontal = 33150;
    const struct
    {
        const char* word;
        const char* name;
        const char* verdict;
    } cases[] = {{"plan", "Planfenster", "gegraut"}, {"profilplan", "Profilplanfenster", "läuft"}};
    const QString sample = kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen"));
    for (const auto& test : cases) {
        KxMenuReport::Window window = KxMenuReport::Window::Main;
        ASSERT_TRUE(KxMenuReport::ParseWindow(QString::fromLatin1(test.word), window)) << test.word;
        QTemporaryDir folder;
        const QString results = folder.filePath(QStringLiteral("results.tsv"));
        KxMenuReport report(window, sample, results, 10, {});
        report.WalkOnly({kZoomAllHorizontal});
        ASSERT_EQ(report.Run(), 0) << test.word;
        QFile file(results);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << test.word;
        const QStringList fields = QString::fromUtf8(file.readLine()).section(u'\n', 0, 0).split(u'\t');
        ASSERT_EQ(fields.size(), 5) << test.word;
        EXPECT_EQ(fields[0], QString::fromUtf8(test.name));
        EXPECT_EQ(fields[1], QString::fromUtf8(test.verdict)) << test.word << " " << fields[4].toStdString();
    }
}

// What the job holds is met: a point outside the network and the alignment without gradient are found among the
// items the walk sets active, the site plan's raster image is among the elements it selects, and the profile plan's
// cross sections are tied to the job's profiles again, so that the commands on them are tried instead of greyed.
TEST(KxMenuReportWalk, TheCommandsOnWhatTheJobHoldsAreTried)
{
    const struct
    {
        KxMenuReport::Window window;
        unsigned id;
        const char* verdict;
        const char* note;
    } cases[] = {
        {KxMenuReport::Window::Project, 34346, "läuft", "zuvor aktiv gesetzt: ein aktiver Punkt"}, // Punkt hinzufügen
        {KxMenuReport::Window::Project, 34192, "öffnet", "zuvor aktiv gesetzt: eine aktive Achse"}, // Gradiente > Neu
        {KxMenuReport::Window::Plan, 33073, "läuft", ""},                                          // World-Dateien
        {KxMenuReport::Window::ProfilePlan, 33194, "öffnet", "Fenster \"Plan-ID übertragen\""},    // ID übertragen
    };
    const QString sample = kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.id);
        QTemporaryDir folder;
        const QString results = folder.filePath(QStringLiteral("results.tsv"));
        int status = KxMenuReportWatch::kStartAgainExitCode;
        for (int start = 0; start < 4 && status == KxMenuReportWatch::kStartAgainExitCode; ++start) {
            KxMenuReport report(test.window, sample, results, 10, {});
            report.WalkOnly({test.id});
            status = report.Run();
        }
        ASSERT_EQ(status, 0);
        const QMap<unsigned, QStringList> byId = MenuReportResultsById(results);
        ASSERT_TRUE(byId.contains(test.id));
        EXPECT_EQ(byId[test.id][0], QString::fromUtf8(test.verdict)) << byId[test.id].join(u' ').toStdString();
        EXPECT_TRUE(byId[test.id][1].startsWith(QString::fromUtf8(test.note))) << byId[test.id].join(u' ').toStdString();
    }
}

struct CheckCase
{
    const char* what;
    QStringList results;
    int expected;
};

const QString kListed = QStringLiteral("Projektfenster\tListe > Vergleiche > Bauwerke...\t34441\tdie Netzausgleichung");
const QString kListedAnswer =
    QStringLiteral("Projektfenster\tnicht verfügbar\tListe > Vergleiche > Bauwerke...\t34441\tfehlt: die Netzausgleichung");
const QString kRuns = QStringLiteral("Hauptfenster\tläuft\tFenster > Überlappend\t57650\t");

TEST(KxMenuReportCheck, FailsOnEachKindOfFaultAndOnAListThatNoLongerHolds)
{
    const CheckCase cases[] = {
        {"all well", {kRuns, kListedAnswer}, 0},
        {"crash", {kRuns, kListedAnswer, QStringLiteral("Hauptfenster\tübersprungen\tHilfe > Info\t57664\tstürzt ab")}, 1},
        {"hang",
         {kRuns, kListedAnswer, QStringLiteral("Hauptfenster\tübersprungen\tHilfe > Info\t57664\thängt (länger als 10 s)")},
         1},
        {"modal window",
         {kRuns, kListedAnswer,
          QStringLiteral("Hauptfenster\tübersprungen\tHilfe > Info\t57664\tblockiert: ein eigenes modales Fenster")},
         1},
        {"greyed wrongly",
         {kRuns, kListedAnswer,
          QStringLiteral("Projektfenster\tgegraut\tBearbeiten > Auswahl > Aufheben\t34007\t") +
              KxMenuReportReason::FaultMarker() + QStringLiteral(": gegraut, obwohl seine Bedingung erfüllt ist")},
         1},
        {"greyed for a reason",
         {kRuns, kListedAnswer,
          QStringLiteral("Projektfenster\tgegraut\tBearbeiten > Auswahl > Aufheben\t34007\twartet auf: ausgewählte Punkte")},
         0},
        {"not available outside the list",
         {kRuns, kListedAnswer,
          QStringLiteral("Projektfenster\tnicht verfügbar\t3D-Objekte > Kugel > Neu...\t34426\tfehlt: die Verwaltung")},
         1},
        {"listed command available now",
         {kRuns, QStringLiteral("Projektfenster\töffnet\tListe > Vergleiche > Bauwerke...\t34441\tDialog 1 \"V\"")},
         1},
        {"listed command of a window not walked", {kRuns}, 0},
        // Skipped for a reason of its own (it would end the program) is no fault.
        {"skipped", {kRuns, kListedAnswer, QStringLiteral("Hauptfenster\tübersprungen\tDatei > Beenden\t57665\tbeendet das Programm")},
         0},
    };
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("unavailable.txt"));
    QFile listFile(list);
    ASSERT_TRUE(listFile.open(QIODevice::WriteOnly));
    listFile.write("# a comment\n" + kListed.toUtf8() + '\n');
    listFile.close();
    for (const CheckCase& test : cases) {
        const QString results = folder.filePath(QStringLiteral("results.tsv"));
        QFile file(results);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test.results.join(u'\n').toUtf8() + '\n');
        file.close();
        EXPECT_EQ(KxMenuReport::Check(results, list), test.expected) << test.what;
    }
    EXPECT_EQ(KxMenuReport::Check(folder.filePath(QStringLiteral("missing.tsv")), list), 1) << "no results";
}
} // namespace kxmenureporttest
