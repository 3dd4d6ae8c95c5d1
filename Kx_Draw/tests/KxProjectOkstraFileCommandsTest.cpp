// The project's point and line commands with the OKSTRA format (types 55 and 87): without the class library each
// answers that it is missing and changes nothing; with the library's double a project saved as type 87 loads again
// with its names, positions and codes through the chosen feature meanings.

#include "project/KxTaskDispatch.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "okstra/KxOkstraFile.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "okstra/KxOkstraSaveDecision.h"
#include "points/KxPointArray.h"
#include "tests/KxCoorTestSupport.h"
#include "tests/KxRecordingParts.h"
#include "testsupport/KxOklabiDouble.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace
{
using KxOkstraCommandsHost = KxChosenFileTaskHost;

/// What a project holds: "name x y code" per point in store order, "name n" per line with its vertex count.
QStringList OkstraCommandsContent(KxCoorBase& project)
{
    // The project becomes plain text so that two states, or two different projects, can be
    // compared with one list comparison. The height z is read but not written into the text, so a
    // difference in height alone goes unnoticed.
    QStringList content;
    KxPointArray* store = project.GetPointArray();
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        store->GetPoint(i, &x, &y, &z);
        tag_OBJINFO info;
        store->GetInfo(i, &info);
        // Coordinates carry nine decimals, so a shift far below a millimetre still shows. A point
        // without an object type gets an empty code instead of a null access.
        content << QStringLiteral("%1 %2 %3 %4")
                       .arg(store->GetName(i).trimmed())
                       .arg(x, 0, 'f', 9)
                       .arg(y, 0, 'f', 9)
                       .arg(info.pObjType ? info.pObjType->GetCode() : QString());
    }
    // Only the name and the vertex count of a line are kept, not which points it runs through.
    for (std::int64_t k = 0; k < project.GetLineCount(); ++k)
        content << QStringLiteral("%1 %2").arg(project.GetLine(k)->GetName(0).trimmed()).arg(project.GetLine(k)->GetCountInArray());
    return content;
}

class KxProjectOkstraFileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::BuildSmallProject(project);
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
    KxCoorBase project;
    // The host takes the address of the project, so the project has to be declared before it and
    // outlives it.
    KxOkstraCommandsHost host{&project};
};
} // namespace

TEST_F(KxProjectOkstraFileCommandsTest, WithoutTheClassLibraryEachCommandSaysSoAndChangesNothing)
{
    const QString existing = folder.filePath(QStringLiteral("alt.xml"));
    {
        // The inner scope closes the file, so its content is on disk before a command opens it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<okstra/>");
    }
    const QStringList before = OkstraCommandsContent(project);
    // The first two commands get the file that exists, the last two a name that does not exist
    // yet; the file checks after the loop rely on this split.
    const struct
    {
        unsigned command, type;
        const char* file;
        unsigned message;
    } cases[] = {{34037, 55, "alt.xml", 8003},
                 {34039, 87, "alt.xml", 8003},
                 {34079, 55, "neu.xml", 8004},
                 {34080, 87, "neu.xml", 8004}};
    for (const auto& c : cases) {
        // Each case has its own host, so a question or message recorded for one command cannot
        // satisfy the checks of the next.
        KxOkstraCommandsHost asking{&project};
        asking.path = folder.filePath(QString::fromLatin1(c.file));
        asking.type = c.type;
        KxTaskDispatch::Execute(c.command, asking);
        const QList<KxRecordingFeedback::Asked> asked = asking.feedback.Questions();
        // The list must hold an entry before last() may be read.
        ASSERT_FALSE(asked.isEmpty()) << c.command;
        EXPECT_EQ(asked.last().question.textId, c.message) << c.command;
        EXPECT_TRUE(asking.feedback.Messages().last().contains(KxOkstraFile::LibraryMissingText())) << c.command;
        EXPECT_EQ(OkstraCommandsContent(project), before) << c.command;
    }
    // A save that cannot run must not leave an empty file behind either.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("neu.xml"))));
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("<okstra/>"));
}

TEST_F(KxProjectOkstraFileCommandsTest, AProjectSavedAsType87LoadsAgainThroughTheChosenMeanings)
{
    // The test before this one makes no such double, and there the same commands report the
    // library as missing.
    KxOklabiDouble library;
    ASSERT_TRUE(library.UseFolders(folder.path(), {"1014"}));
    {
        // The file name matches the version chosen in the save decision below: list "Alle", 2 and
        // 17. An empty file is enough here.
        QFile list(folder.filePath(QStringLiteral("fb/fb-Alle-217.csv")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    }
    // The meanings must differ from one another, because the table is inverted for loading; two
    // codes with one meaning would come back as one code. The empty key serves objects without a
    // code.
    const std::map<QString, QString> meanings{{"BAUM", "Baum"}, {"GEB", "Gebaeude"}, {"ZAUN", "Zaun"}, {"", "Sonstiges"}};
    std::map<QString, QString> codes;
    for (const auto& [code, meaning] : meanings) codes[meaning] = code;
    // One handler serves both directions and tells them apart by the type of the decision. It
    // refers to the local tables, so it may be called only while this test runs.
    const auto decide = [&](KxDecision& decision) {
        if (auto* save = dynamic_cast<KxOkstraSaveDecision*>(&decision)) {
            KxOkstraFile& file = save->GetFile();
            file.SetSchemaVersion(QStringLiteral("1.014"));
            file.SetFblVersion(2, 17, QStringLiteral("Alle"));
            // The code is looked up with at(), which throws for a code missing from the table, so
            // an unexpected code fails the test instead of being saved with an empty meaning.
            for (auto* map : {file.GetCodePoints(), file.GetCodeLines()})
                for (auto& [code, choice] : *map) choice.first = meanings.at(code);
            for (auto& [code, choice] : *file.GetCodeAreas()) choice.second = false;
            save->accepted = true;
        }
        if (auto* load = dynamic_cast<KxOkstraLoadDecision*>(&decision)) {
            // When loading, the maps are keyed by the meaning and the code is the choice, the
            // reverse of saving: "BAUM" is saved as "Baum" and "Baum" becomes "BAUM" again.
            for (auto* map : {load->GetFile().GetCodePoints(), load->GetFile().GetCodeLines()})
                for (auto& [meaning, choice] : *map) choice.first = codes.at(meaning);
            load->accepted = true;
        }
        return true;
    };
    host.feedback.DecideWith(decide);
    host.path = folder.filePath(QStringLiteral("projekt.xml"));
    host.type = 87;
    KxTaskDispatch::Execute(34080, host);
    ASSERT_TRUE(QFile::exists(host.path)) << host.feedback.Messages().join(u'|').toStdString();
    // The list is compared whole, so a second decision during the save would fail as well.
    EXPECT_EQ(host.feedback.Decisions(), QStringList{"8020: Speichere OKSTRA-Daten"});

    // The target starts empty, so whatever it holds afterwards came from the file.
    KxCoorBase loaded;
    KxOkstraCommandsHost loader{&loaded};
    loader.feedback.DecideWith(decide);
    loader.path = host.path;
    loader.type = 87;
    KxTaskDispatch::Execute(34039, loader);
    EXPECT_EQ(loader.feedback.Decisions(), QStringList{"8000: Lade OKSTRA-Daten"});
    QStringList expected = OkstraCommandsContent(project);
    QStringList got = OkstraCommandsContent(loaded);
    // The lines come back named by their number in the file.
    expected.replaceInStrings(QStringLiteral("L1 5"), QStringLiteral("LI_0001 5"));
    expected.replaceInStrings(QStringLiteral("L2 3"), QStringLiteral("LI_0002 3"));
    expected.sort();
    // Both lists are sorted, so the order in which the objects come back from the file does not
    // count.
    got.sort();
    EXPECT_EQ(got, expected);
}
