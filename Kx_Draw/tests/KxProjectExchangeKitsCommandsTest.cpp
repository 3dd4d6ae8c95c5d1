// The project's point and line commands with the formats of other systems' kits and databases: without the TP3 kit
// and without GEOgraf each says why and changes nothing; with the kit's double a TP3 project loads through its load
// dialog (the layer pages of points, or of points and lines); a GND-Edit text form loads its point addresses through
// the points dialog; with GEOgraf's library double found through the settings, a save of points or lines opens the
// connection dialog with its sheet lists disabled.

#include "project/KxTaskDispatch.h"

#include "coorbase/KxCoorBase.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "geograf/GGFUNCTIONS.h"
#include "geograf/KxHhkParDecision.h"
#include "geograf/ui/KxSelBlattDialog.h"
#include "points/KxPointArray.h"
#include "tests/KxCoorTestSupport.h"
#include "tests/KxDataFoldersFixture.h"
#include "tests/KxRecordingParts.h"
#include "testsupport/KxGGOrderDouble.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTopconProjectDouble.h"
#include "testsupport/KxUiProbe.h"
#include "tp3/KxTopcon.h"
#include "tp3/KxTopconTP3LoadDecision.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

namespace kxprojectexchangekitstest
{
using KxKitsCommandsHost = KxChosenFileTaskHost;

// Returns the point names in store order. A count, order or name that differs between two calls
// makes the lists unequal, so comparing them shows whether a command added, removed or renamed a
// point. Names are trimmed so that padding in the store does not count as a difference.
QStringList KitsCommandsNames(KxCoorBase& project)
{
    QStringList names;
    KxPointArray* store = project.GetPointArray();
    for (std::int64_t i = 0; i < store->GetCount(); ++i)
        names << store->GetName(i).trimmed();
    return names;
}

// Gives each test its own small project and temporary folder, so neither points nor files carry
// over from one test to the next. The tests set a path and type on a host, run the command through
// KxTaskDispatch and then read the host's feedback and the project.
class KxProjectExchangeKitsCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::BuildSmallProject(project);
        ASSERT_TRUE(folder.isValid());
    }
    // The project maker is static and would outlive the test. It is cleared here because the test
    // without the kits depends on none being installed, and TearDown also runs after a failed
    // ASSERT.
    void TearDown() override { KxTopcon::SetProjectMaker(nullptr); }

    QTemporaryDir folder;
    KxCoorBase project;
};

TEST_F(KxProjectExchangeKitsCommandsTest, WithoutTheKitsEachCommandSaysWhyAndChangesNothing)
{
    // Taken once before all cases. As no case may change the project, each one is held against
    // this same list.
    const QStringList before = KitsCommandsNames(project);
    // Each row pairs a command with a file type: 34037 and 34079 load and save points, 34039 and
    // 34080 load and save lines. The type decides which foreign system is needed, and so which
    // message is expected.
    const struct
    {
        unsigned command, type;
        const char* file;
        const char* message;
    } cases[] = {
        {34037, 59, "alt.tp3", "Die TP3-Schnittstelle (Topcon 3DMC) ist in dieser Programmversion nicht verfügbar."},
        {34039, 88, "alt.tp3", "Die TP3-Schnittstelle (Topcon 3DMC) ist in dieser Programmversion nicht verfügbar."},
        {34080, 88, "neu.tp3", "Die TP3-Schnittstelle (Topcon 3DMC) ist in dieser Programmversion nicht verfügbar."},
        {34037, 35, "alt.par", "GEOgraf ist auf Ihrem Rechner anscheinend nicht installiert"},
        {34079, 35, "neu.par", "GEOgraf ist auf Ihrem Rechner anscheinend nicht installiert"},
    };
    // Only the files of the load rows are created. The "neu" names of the save rows stay absent,
    // so the checks at the end can tell that a refused save left no file behind.
    for (const QString& name : {QStringLiteral("alt.tp3"), QStringLiteral("alt.par")}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alt");
    }
    for (const auto& c : cases) {
        // A new host for each row keeps its messages apart, so a text from an earlier row cannot
        // satisfy a later one.
        KxKitsCommandsHost asking{&project};
        asking.path = folder.filePath(QString::fromLatin1(c.file));
        asking.type = c.type;
        KxTaskDispatch::Execute(c.command, asking);
        ASSERT_FALSE(asking.feedback.Messages().isEmpty()) << c.command << " " << c.type;
        // The messages are joined and searched, so further messages may accompany the expected
        // one. The text is read as UTF-8 because of its umlaut.
        EXPECT_TRUE(asking.feedback.Messages().join(u'|').contains(QString::fromUtf8(c.message)))
            << asking.feedback.Messages().join(u'|').toStdString();
        EXPECT_EQ(KitsCommandsNames(project), before) << c.command;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("neu.tp3"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("neu.par"))));
}

TEST_F(KxProjectExchangeKitsCommandsTest, ATp3ProjectLoadsThroughItsLoadDialog)
{
    // The maker hands out a new double at each call and passes its ownership to the caller. It has
    // to be installed before the command runs, or the load ends with the message that the
    // interface is not available.
    KxTopcon::SetProjectMaker([] { return std::make_unique<KxTopconProjectDouble>(); });
    KxTopconProjectDouble::Data data;
    data.layers.push_back({QStringLiteral("Gelaende"), true, 0, {}, {}});
    data.layers.back().points = {{100.0, 200.0, 10.0, QStringLiteral("T1"), QString(), 0x01},
                                 {110.0, 200.0, 11.0, QStringLiteral("T2"), QString(), 0x01}};
    // The polyline runs through the same two positions as the points T1 and T2, so one layer
    // offers both kinds to the load.
    data.layers.back().polylines = {{{{100.0, 200.0, 10.0, 0.0}, {110.0, 200.0, 11.0, 0.0}}, false}};
    KxKitsCommandsHost host{&project};
    host.path = folder.filePath(QStringLiteral("baustelle.tp3"));
    // The double keeps the data under this path, so the path the host answers with must be the
    // same one.
    ASSERT_TRUE(KxTopconProjectDouble::Put(host.path, data));
    host.type = 88;
    // Returning true confirms the dialog with the values it opened with, so the test covers a load
    // with the proposed layers.
    host.feedback.DecideWith([](KxDecision&) { return true; });
    // The small project already has lines, so the count is taken first and the load is measured as
    // one more.
    const std::int64_t lines = project.GetLineCount();
    KxTaskDispatch::Execute(34039, host);
    EXPECT_EQ(host.feedback.Decisions(), QStringList{QStringLiteral("5912: Topcon3D Projekt laden")});
    const QStringList names = KitsCommandsNames(project);
    EXPECT_TRUE(names.contains(QStringLiteral("T1")) && names.contains(QStringLiteral("T2")))
        << names.join(u',').toStdString();
    EXPECT_EQ(project.GetLineCount(), lines + 1);
}

TEST_F(KxProjectExchangeKitsCommandsTest, TheTp3LoadDialogShowsThePointLayersAloneForPointsAndBothForLines)
{
    KxTopcon::SetProjectMaker([] { return std::make_unique<KxTopconProjectDouble>(); });
    KxTopconProjectDouble::Data data;
    // The layer gets one point and no polyline. The line run must still fill its list of line
    // layers, so that list does not depend on the layer holding a line.
    data.layers.push_back({QStringLiteral("Gelaende"), true, 0, {}, {}});
    data.layers.back().points = {{100.0, 200.0, 10.0, QStringLiteral("T1"), QString(), 0x01}};
    const QString path = folder.filePath(QStringLiteral("seiten.tp3"));
    ASSERT_TRUE(KxTopconProjectDouble::Put(path, data));
    // Both runs read the same stored project. Only command and type differ, so a difference in the
    // dialog's pages comes from these alone.
    for (const auto& [command, type, lines] : {std::tuple{34037u, 59u, false}, std::tuple{34039u, 88u, true}}) {
        SCOPED_TRACE(command);
        KxKitsCommandsHost host{&project};
        host.path = path;
        host.type = type;
        bool asked = false;
        const bool withLines = lines; // clang before 16 captures no structured binding in a lambda
        host.feedback.DecideWith([&](KxDecision& decision) {
            // The cast to a reference throws when another decision arrives, so the test fails
            // there instead of reading fields of the wrong dialog.
            auto& load = dynamic_cast<KxTopconTP3LoadDecision&>(decision);
            // Records that the dialog was reached. Without this flag the expectations in the
            // lambda would be skipped unnoticed if no decision came up.
            asked = true;
            EXPECT_EQ(load.WithLines(), withLines);
            EXPECT_EQ(load.pointLayers, QStringList{QStringLiteral("Gelaende|1")});
            EXPECT_EQ(load.lineLayers.isEmpty(), !withLines);
            // Declines the dialog once its fields have been read, as this test looks at the pages
            // and not at a load.
            return false;
        });
        KxTaskDispatch::Execute(command, host);
        EXPECT_TRUE(asked);
        EXPECT_EQ(host.feedback.Decisions(), QStringList{QStringLiteral("5912: Topcon3D Projekt laden")});
    }
}

TEST_F(KxProjectExchangeKitsCommandsTest, AGndEditTextFormLoadsItsPointAddressesThroughThePointsDialog)
{
    KxKitsCommandsHost host{&project};
    host.path = folder.filePath(QStringLiteral("strecke.dbb"));
    {
        QFile file(host.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three records describe the one address G1. The record starting with 12 gives 1020.1230
        // and 2030.4560, the one starting with 13 gives 101.2500. The expected z of 101.25 shows
        // that the height comes from the latter, not from the 100.000 in the first record.
        file.write("11G1         HP  1         100.000\r\n"
                   "12G1         1ER0                   1020.1230     2030.4560  1 0\r\n"
                   "13G1         1R00                    101.2500  1 0\r\n");
    }
    host.type = 47;
    host.feedback.DecideWith([](KxDecision&) { return true; });
    KxTaskDispatch::Execute(34037, host);
    EXPECT_EQ(host.feedback.Decisions(), QStringList{QStringLiteral("7430: Punkte aus GND-Edit (DB AG) laden")});
    KxPointArray* store = project.GetPointArray();
    // Stays at -1 when no name matches. The ASSERT below then ends the test before the value is
    // used as an index, and prints the load's messages.
    std::int64_t found = -1;
    for (std::int64_t i = 0; i < store->GetCount(); ++i)
        if (store->GetName(i).trimmed() == QStringLiteral("G1")) found = i;
    ASSERT_GE(found, 0) << host.feedback.Messages().join(u'|').toStdString();
    double x = 0, y = 0, z = 0;
    store->GetPoint(found, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 1020.123);
    EXPECT_DOUBLE_EQ(y, 2030.456);
    EXPECT_DOUBLE_EQ(z, 101.25);
}

/// With a settings store that names GEOgraf's folder, where the library double is found.
class KxProjectGeografCommandsTest : public KxDataFoldersFixture
{
protected:
    // The base fixture goes first because it provides the app whose settings store is written
    // here. The folder must be stored and the loader installed before a test runs its command.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        kxcoortest::BuildSmallProject(project);
        QString folder = QStringLiteral("/opt/gg");
        // The library is looked up through this setting. It is asserted because a failed write
        // would show up later only as a dialog that does not open.
        ASSERT_TRUE(app.GetPersist()->SaveKey(1, QStringLiteral("GEOgraf"), QStringLiteral("PATH"), &folder));
        GGFUNCTIONS::SetLoader(&loader);
    }
    void TearDown() override
    {
        // A script still unused means that an expected box or dialog never opened, which fails the
        // test even if its other checks hold.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // The loader is a member of this fixture but is known to a static place. The pointer is
        // taken back and the function table unloaded while the member still exists, so that
        // nothing reaches a destroyed loader afterwards.
        GGFUNCTIONS::SetLoader(nullptr);
        GGFUNCTIONS::Table().Unload();
        KxDataFoldersFixture::TearDown();
    }

    KxCoorBase project;
    KxGGOrderLoader loader;
    kxw::test::ModalDriver modal;
};

TEST_F(KxProjectGeografCommandsTest, SavingPointsOrLinesOpensTheConnectionDialogWithItsListsDisabled)
{
    using D = KxSelBlattDialog;
    // The point save runs with type 35 and the line save with type 63. Both must open the same
    // dialog.
    for (const auto& [command, type] : {std::pair{34079u, 35u}, std::pair{34080u, 63u}}) {
        SCOPED_TRACE(command);
        KxKitsCommandsHost host{&project};
        // The type in the name gives neu35.par and neu63.par, so the second run does not meet the
        // order of the first, and the final lookup by path finds only its own.
        host.path = temp.filePath(QStringLiteral("neu%1.par").arg(type));
        host.type = type;
        // Starts at a value that differs from the expected 1, so a decision that never arrives
        // cannot pass for a new order.
        int writeMode = -1;
        // The decision goes on to the real dialog, which the script answers.
        host.feedback.DecideWith([&writeMode](KxDecision& decision) {
            auto& connection = dynamic_cast<KxHhkParDecision&>(decision);
            // Read before the dialog is shown, so it is the mode the command proposed and not one
            // changed by the dialog.
            writeMode = connection.writeMode;
            KxDialogFeedback shown;
            return shown.Decide(decision);
        });
        bool shown = false;
        // Both scripts are registered before the command runs, because Execute does not return
        // until the dialogs it opens have been answered.
        modal.onBoxId(D::kChangedText, -2); // "&Nein": the code table goes to the order unsaved
        modal.onModal(D::kTemplateId, [&shown](kxw::test::UiProbe& d) {
            shown = true;
            EXPECT_EQ(d.caption(), QStringLiteral("Verbindung zu GEOgraf"));
            EXPECT_EQ(d.comboItems(D::kSheet), QStringList{QStringLiteral("ALLES")});
            EXPECT_EQ(d.comboItems(D::kPlotBox), QStringList{QStringLiteral("ALLES")});
            EXPECT_FALSE(d.enabled(D::kSheet));
            EXPECT_FALSE(d.enabled(D::kPlotBox));
            // Confirms the dialog. This lets the command go on and write the order that is looked
            // up below.
            d.click(IDOK);
        });
        KxTaskDispatch::Execute(command, host);
        EXPECT_TRUE(shown) << host.feedback.Messages().join(u'|').toStdString();
        EXPECT_EQ(host.feedback.Decisions(), QStringList{QStringLiteral("6150: Verbindung zu GEOgraf")});
        EXPECT_EQ(writeMode, 1) << "a new order";
        // The double files its orders by path, so an entry under the host's path shows that the
        // save reached the library with the chosen name.
        EXPECT_NE(KxGGOrderDouble::At(host.path), nullptr) << "the order is written";
    }
}
} // namespace kxprojectexchangekitstest
