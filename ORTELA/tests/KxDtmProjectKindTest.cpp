// The terrain model as a data kind of a real project: the project file names the ".G" file, the project loads it
// through the model's facade, keeps it untouched while the model is unchanged, writes it through the facade when
// the model changed, keeps it when the model cannot be written, and keeps it as it is without the model's maker.

#include "KxDtmRegisterComputationResources.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmkindtest
{
// Each test works on its own copy of a small terrain model in a temporary folder, beside a project
// file written by hand, so it may save over its input freely. A test opens the project, perhaps
// changes the model through the base, calls SaveDatabase and then compares file bytes, the
// modified flag and the model's file name. The maker that turns the file into a model is set on
// KxProject itself, not on one base, so it is shared by all tests here and has to be put back
// after each one.
QByteArray DtmKindBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing output fails the comparison with a
    // filled source instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxDtmProjectKindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        ASSERT_TRUE(dir.isValid());
        // The saves to another place need this folder to exist beforehand.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
        ASSERT_TRUE(
            QFile::copy(ortelatest::LibraryDataPath(QStringLiteral("Kx_Dtm"), QStringLiteral("native/square-ansi.G")),
                        Path("P.G")));
        // The local QFile closes when SetUp returns, which flushes the text to disk before a test
        // opens the project.
        QFile project(Path("P.KX"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        // The entry holds only the extension; the base name comes from the project file. P.KX
        // therefore loads P.G, and a save as Q.KX brings Q.G.
        project.write("!project\r\nDATA=G\r\n");
    }

    // One test clears the maker. Without this line the tests after it would open their projects
    // without a model.
    void TearDown() override { KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, KxDtmFacade::Make); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    /// Opens the project into the base; the model is the base's, made by the installed maker.
    void Open(KxCoorBase& base, const QString& name)
    {
        // ASSERT_EQ leaves only this helper: a failed load is recorded, but the calling test runs
        // on.
        ASSERT_EQ(base.LoadDatabase(Path(name), 0, feedback), 1) << feedback.Notes().join(u'\n').toStdString();
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmProjectKindTest, AnOpenedModelIsUnchangedAndSavesElsewhereByteForByte)
{
    KxCoorBase project;
    Open(project, QStringLiteral("P.KX"));
    KxDtm* dtm = project.GetDtm(0);
    ASSERT_NE(dtm, nullptr);
    EXPECT_EQ(dtm->IsValid(), 1);
    EXPECT_EQ(dtm->GetPointCount(), 4);
    EXPECT_EQ(dtm->GetModified(), 0);
    QString changed;
    EXPECT_EQ(project.WasModified(changed, nullptr), 0) << changed.toStdString();

    ASSERT_EQ(project.SaveDatabase(Path("out/Q.KX"), QString(), 1, 0, feedback), 1);
    EXPECT_EQ(DtmKindBytes(Path("out/Q.G")), DtmKindBytes(Path("P.G")));
    EXPECT_TRUE(DtmKindBytes(Path("out/Q.KX")).contains("DATA=G"));
}

TEST_F(KxDtmProjectKindTest, AChangedModelIsWrittenAndReopensWithTheChange)
{
    {
        // The inner block ends this project before the files are opened again, so the second base
        // can only know the change from disk.
        KxCoorBase project;
        Open(project, QStringLiteral("P.KX"));
        const std::u16string name = u"5";
        // The point has to be in the project first: ConnectPoint takes the index returned here and
        // adds that point to the model, which raises its count from 4 to 5.
        const std::int64_t inside =
            project.GetPointArray()->AddPoint(name.c_str(), 0x7, 5.0, 4.0, 100.0, nullptr, nullptr, -1, nullptr, 1);
        KxDtm* dtm = project.GetDtm(0);
        ASSERT_EQ(dtm->ConnectPoint(inside, 0, false, feedback), 1);
        ASSERT_EQ(dtm->GetModified(), 1);
        ASSERT_EQ(project.SaveDatabase(Path("P.KX"), QString(), 1, 0, feedback), 1);
        // A save to the project's own path clears the flag; the autosave copy further down must
        // not.
        EXPECT_EQ(dtm->GetModified(), 0);
        // The model's own save (asked when it is emptied) goes to the project's file, not to the save's temporary.
        EXPECT_EQ(dynamic_cast<KxDtmFacade*>(dtm)->GetDtmBase()->GetFileName(), Path("P.G"));
    }
    KxCoorBase reopened;
    Open(reopened, QStringLiteral("P.KX"));
    ASSERT_NE(reopened.GetDtm(0), nullptr);
    EXPECT_EQ(reopened.GetDtm(0)->GetPointCount(), 5);
    EXPECT_EQ(reopened.GetDtm(0)->GetModified(), 0);
}

TEST_F(KxDtmProjectKindTest, AnAutosaveCopyLeavesAChangedModelChanged)
{
    KxCoorBase project;
    Open(project, QStringLiteral("P.KX"));
    KxDtm* dtm = project.GetDtm(0);
    const std::u16string name = u"5";
    const std::int64_t inside =
        project.GetPointArray()->AddPoint(name.c_str(), 0x7, 5.0, 4.0, 100.0, nullptr, nullptr, -1, nullptr, 1);
    ASSERT_EQ(dtm->ConnectPoint(inside, 0, false, feedback), 1);

    // Unlike an ordinary save, this one passes the project's name and a 0 after it. The model is
    // written beside the copy but stays changed and keeps P.G as its file.
    ASSERT_EQ(project.SaveDatabase(Path("out/~TEMP1.KX"), QStringLiteral("P"), 0, 0, feedback), 1);

    EXPECT_NE(DtmKindBytes(Path("out/~TEMP1.G")), DtmKindBytes(Path("P.G")));
    EXPECT_EQ(dtm->GetModified(), 1) << "the project itself is not saved";
    EXPECT_EQ(dynamic_cast<KxDtmFacade*>(dtm)->GetDtmBase()->GetFileName(), Path("P.G"));
}

TEST_F(KxDtmProjectKindTest, AModelThatCannotBeWrittenKeepsItsFileAndTheSaveSaysSo)
{
    KxCoorBase project;
    Open(project, QStringLiteral("P.KX"));
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(0));
    ASSERT_NE(dtm, nullptr);
    dtm->GetDtmBase()->ClearLines();
    // The flag is needed as well: an unchanged model would be carried over as a file, and its
    // refusal to be written would never come into play.
    dtm->SetModified(1);
    // Shows first that the facade refuses this model, so the project save below really meets the
    // refusal.
    ASSERT_EQ(dtm->SaveFile(Path("out/refused.G"), feedback), 0);
    const QByteArray before = DtmKindBytes(Path("P.G"));

    // The project save still answers 1; the refusal shows only in the last note, which names P.G.
    ASSERT_EQ(project.SaveDatabase(Path("P.KX"), QString(), 1, 0, feedback), 1);

    EXPECT_EQ(DtmKindBytes(Path("P.G")), before);
    EXPECT_TRUE(DtmKindBytes(Path("P.KX")).contains("DATA=G"));
    ASSERT_FALSE(feedback.Notes().isEmpty());
    EXPECT_TRUE(feedback.Notes().back().contains(QStringLiteral("P.G"))) << feedback.Notes().back().toStdString();
}

TEST_F(KxDtmProjectKindTest, WithoutTheMakerTheFileGoesWithTheProjectAsItIs)
{
    // Has to come before the project is opened, because the load is where the maker would be used.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, nullptr);
    KxCoorBase project;
    Open(project, QStringLiteral("P.KX"));
    EXPECT_EQ(project.GetDtm(1), nullptr);

    ASSERT_EQ(project.SaveDatabase(Path("out/Q.KX"), QString(), 1, 0, feedback), 1);

    EXPECT_EQ(DtmKindBytes(Path("out/Q.G")), DtmKindBytes(Path("P.G")));
    EXPECT_TRUE(DtmKindBytes(Path("out/Q.KX")).contains("DATA=G"));
}
} // namespace kxdtmkindtest
