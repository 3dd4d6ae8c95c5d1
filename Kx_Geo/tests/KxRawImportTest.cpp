// Importing raw tachymeter data for a project: the Z-file chosen through the feedback, the project named after the
// imported file when it has no name yet, the project's name standing in for a missing file name, the refraction
// command of the program over the chosen file, and the point-code conversion of the names that lines connect to.

#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"
#include "KxVertexFileRecords.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "rawfile/KxZFileChoiceDecision.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxRefraCalcDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QFileInfo>

namespace kxrawimporttest
{
/// A project that tells its name as a document does (the path, else the title) and records every naming.
class KxNamedProject : public KxPtCalcTaskProject
{
public:
    QString path;
    QString title;
    QStringList named; ///< "path force argument" of each SetNameExt

    QString GetName(int full) const override
    {
        if (full)
            return path.isEmpty() ? title : path;
        return QFileInfo(title).fileName();
    }
    void SetNameExt(const QString& name, int force, int argument) override
    {
        named << QStringLiteral("%1 %2 %3").arg(name).arg(force).arg(argument);
    }
};

/// One observation record of set-up 1 with prism 1 and target height 1.500 m, the line information after the "|".
QString Reading(int line, const char* name, const char* info)
{
    return QStringLiteral("%1 20 0101500 ").arg(line, 4) + QString::fromLatin1(name).rightJustified(16) +
           QStringLiteral("     50.0000    10.00000   100.00000  |") + QString::fromLatin1(info);
}

class KxRawImportTest : public KxTachyReductionFiles
{
protected:
    void SetUp() override
    {
        KxTachyReductionFiles::SetUp();
        // Vertex files without their comment block.
        comment = KxCoreServices::Get().GetSetting(27);
        KxCoreServices::Get().SetSetting(0, 27);
    }
    void TearDown() override
    {
        KxCoreServices::Get().SetSetting(comment, 27);
        // The point-code table stays with the program's object types: nothing is converted by the next test.
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        types->SetPkuFileName(temp.filePath(QStringLiteral("NONE.PKU")));
        types->InitPkuConvert();
        types->SetPkuFileName(QString());
        KxTachyReductionFiles::TearDown();
    }

    static void WriteLines(const QString& file, const QStringList& lines)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    int comment = 0;
};

TEST_F(KxRawImportTest, AnUnnamedProjectIsNamedAfterTheImportedZFileOnlyOnSuccess)
{
    const QString empty = temp.filePath(QStringLiteral("empty.z"));
    WriteLines(empty, {QStringLiteral("   1 04 000KX01     Musterhausen")});
    struct Case
    {
        const char* what;
        bool chosen;
        QString file;
        int result;
        QStringList named;
    };
    const Case cases[] = {
        {"a Z-file with stations", true, path, 1, {path + QStringLiteral(" 0 1")}},
        {"a Z-file without readings", true, empty, 0, {}},
        {"nothing chosen", false, path, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingFeedback asking;
        asking.DecideWith([&](KxDecision& decision) {
            auto* choice = dynamic_cast<KxZFileChoiceDecision*>(&decision);
            if (!choice || choice->levelling || !c.chosen)
                return false;
            choice->choice = {1, {c.file}, 0, QString()};
            return true;
        });
        KxNamedProject project;
        KxRawData data(asking, nullptr);
        data.SetProject(&project);
        int hasTime = -1;
        EXPECT_EQ(data.ImportRawFile(1, &hasTime, nullptr, nullptr), c.result);
        EXPECT_EQ(project.named, c.named);
        if (c.result == 1) {
            EXPECT_EQ(data.GetFileName(), path);
            EXPECT_EQ(hasTime, 1);
            EXPECT_GT(data.GetStationCount(), 0);
        }
    }
}

TEST_F(KxRawImportTest, WithoutAZFileTheProjectsNameWithTheExtensionZStandsIn)
{
    struct Case
    {
        const char* path;
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/proj/Halle.KX", "Halle.KX", "/data/proj/Halle.Z"},
        {"/data/v1.2/README", "README", "/data/v1.2/README.Z"}, // a dot in a folder name is no extension
        {"", "Neu.KX", "Neu.Z"},                               // a new project: its title
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        KxNamedProject project;
        project.path = QString::fromLatin1(c.path);
        project.title = QString::fromLatin1(c.title);
        KxRawData data(feedback, nullptr);
        EXPECT_EQ(data.GetFileName(), QString()) << "no project";
        data.SetProject(&project);
        EXPECT_EQ(data.GetFileName(), QString::fromLatin1(c.expected));
    }
    KxNamedProject project;
    project.path = QStringLiteral("/data/proj/Halle.KX");
    KxRawData data(feedback, nullptr);
    data.SetProject(&project);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(data.GetFileName(), path) << "a file read is the file";
}

// The program's refraction command: the user picks the Z-file in the raw file dialog, the determination dialog
// opens over it, and the unnamed project takes the file's name.
TEST_F(KxRawImportTest, TheRefractionCommandReadsTheChosenFileAndNamesTheProject)
{
    const QString chosen = folders.work + QStringLiteral("FIELD.Z");
    ASSERT_TRUE(QFile::copy(path, chosen));
    QDir::setCurrent(folders.work);
    KxNamedProject project;
    KxGeoFacade geo(project);
    kxw::test::ModalDriver modal;
    QString caption;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& files) {
        caption = files.caption();
        auto* list = dynamic_cast<KxFileDlgList*>(files.dialog()->GetDlgItem(1154));
        ASSERT_NE(list, nullptr);
        list->SelectNames({QStringLiteral("FIELD.Z")});
        files.click(IDOK);
    });
    bool opened = false;
    modal.onModal(KxRefraCalcDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        opened = true;
        d.click(IDCANCEL);
    });
    KxTaskCall call;
    call.function = QStringLiteral("EvaluateRefraction");
    EXPECT_EQ(geo.RunTask(call), nullptr);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(caption, QStringLiteral("Rohmessdaten laden")) << "the raw file dialog, device types included";
    EXPECT_TRUE(opened);
    EXPECT_EQ(project.named, QStringList{QFileInfo(chosen).absoluteFilePath() + QStringLiteral(" 0 1")});
}

// Point to point: a name written in a reading's line code is a field name and goes through the point-code table
// like the readings' own names; "-" connects to the previous reading, whose name is converted already.
TEST_F(KxRawImportTest, NamesToConnectToGoThroughThePointCodeTableOfTheImport)
{
    const QString pku = temp.filePath(QStringLiteral("FIELD.PKU"));
    WriteLines(pku, {QStringLiteral("1***").leftJustified(16) + QStringLiteral("51***").leftJustified(16)});
    const QString zFile = temp.filePath(QStringLiteral("lines.z"));
    WriteLines(zFile, {QStringLiteral("   1 10 0101550               S1                                      |"),
                       Reading(2, "1001", ""), Reading(3, "1002", "|1001"), Reading(4, "1003", "|-"),
                       Reading(5, "1004", "|1009")});
    struct Case
    {
        int pkuMethod;
        QStringList records;
    };
    const Case cases[] = {
        {0, {"L-000001 32", "1001 4", "1002 4", "1003 4"}},
        {1, {"L-000001 32", "51001 4", "51002 4", "51003 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pkuMethod);
        KxRecordingFeedback asking;
        KxRawData data(asking, nullptr);
        ASSERT_EQ(data.ImportRawFile({1, {zFile}, c.pkuMethod, pku}, 0, nullptr, nullptr, nullptr), 1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
        const QString out = temp.filePath(QStringLiteral("lines.v"));
        QFile::remove(out);
        ASSERT_EQ(data.MakeLines(1, 0, 0, out, 4, {}, KxCoreServices::Get()), 1);
        EXPECT_TRUE(asking.Questions().isEmpty()) << "a line came out";
        EXPECT_EQ(kxvertexfiletest::VertexRecords(out, asking), c.records);
    }
}
} // namespace kxrawimporttest
