// Standard data files: the index table, the three kinds of lookup through the folder chain of a
// temporary installation, and the preference of a project's RAHMEN.DAT and PROFIL.DAT.

#include "app/ui/KxCoreApp.h"
#include "files/KxFolders.h"
#include "KxDataFoldersFixture.h"
#include "platform/KxWnd.h"
#include "app/KxDataFiles.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
using kxtest::WriteFile;

class KxDataFilesTest : public KxDataFoldersFixture
{
protected:
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxDataFilesTest, EveryIndexNamesItsFile)
{
    const char* names[] = {"SYMBOL.DAT",  "LINIEN.DAT",   "SCRIP1.DAT",  "SCRIP2.DAT",         "SCRIP3.DAT",
                           "SCRIP4.DAT",  "SCRIP5.DAT",   "SCRIP6.DAT",  "SCRIP7.DAT",         "SCRIP8.DAT",
                           "SCRIP9.DAT",  "KLASSE.DAT",   "STANDARD.FRM", "STANDARD.PRM",      "PARAM.DAT",
                           "REFSYS.DAT",  "GCG05",        "GCG2011",     "GCG2016",            "CHGEO04_ETRF_B.GRD",
                           "FILELST.PRI", "GERAET.DAT",   "PRISMA.DAT",  "STAVES.DAT",         "LAYER.DAT",
                           "PATTERN.DAT", "PLANFORM.DAT", "PLANVARS.DAT"};
    for (const char* name : names)
        WriteFile(dat + name, "x");
    for (unsigned index = 1; index <= 28; ++index)
        EXPECT_EQ(GetFileNameOf(index), dat + names[index - 1]) << index;
}

TEST_F(KxDataFilesTest, IndicesOutsideTheTableAreEmpty)
{
    for (const unsigned index : {0u, 29u, 1000u})
        EXPECT_TRUE(GetFileNameOf(index).isEmpty()) << index;
}

TEST_F(KxDataFilesTest, MissingFilesGetACreationPathOnlyWhereTheTableGivesOne)
{
    struct Case
    {
        unsigned index;
        QString expected;
    };
    const Case cases[] = {
        {6, QString()},              // SCRIP4.DAT: fonts are searched only
        {16, QString()},             // REFSYS.DAT
        {17, QString()},             // GCG05
        {25, reg + "LAYER.DAT"},     // made in the regional folder
        {15, reg + "PARAM.DAT"},
        {13, reg + "STANDARD.FRM"},  // neither the project frame nor the standard frame
        {14, reg + "STANDARD.PRM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileNameOf(c.index), c.expected) << c.index;
}

TEST_F(KxDataFilesTest, SearchWalksConfigurationRegionalDataProgram)
{
    WriteFile(program + "KLASSE.DAT", "p");
    EXPECT_EQ(GetFileNameOf(12), program + "KLASSE.DAT") << "found in the program folder alone";
    WriteFile(dat + "KLASSE.DAT", "d");
    EXPECT_EQ(GetFileNameOf(12), dat + "KLASSE.DAT");
    WriteFile(reg + "KLASSE.DAT", "r");
    EXPECT_EQ(GetFileNameOf(12), reg + "KLASSE.DAT");
    WriteFile(settings + "KLASSE.DAT", "");
    EXPECT_EQ(GetFileNameOf(12), reg + "KLASSE.DAT") << "an empty file counts as missing";
    WriteFile(settings + "KLASSE.DAT", "s");
    EXPECT_EQ(GetFileNameOf(12), settings + "KLASSE.DAT");
    WriteFile(work + "SCRIP1.DAT", "w");
    EXPECT_TRUE(GetFileNameOf(3).isEmpty()) << "the working folder is not part of the search";
}

TEST_F(KxDataFilesTest, GridSearchLooksInDataAndProgramFolderOnly)
{
    WriteFile(settings + "GCG2016", "s");
    WriteFile(reg + "GCG2016", "r");
    EXPECT_TRUE(GetFileNameOf(19).isEmpty());
    WriteFile(program + "GCG2016", "p");
    EXPECT_EQ(GetFileNameOf(19), program + "GCG2016");
    WriteFile(dat + "GCG2016", "d");
    EXPECT_EQ(GetFileNameOf(19), dat + "GCG2016");
}

TEST_F(KxDataFilesTest, ProjectFrameAndProfileFilesArePreferred)
{
    WriteFile(dat + "STANDARD.FRM", "f");
    WriteFile(dat + "STANDARD.PRM", "p");
    WriteFile(settings + "RAHMEN.DAT", "");
    EXPECT_EQ(GetFileNameOf(13), dat + "STANDARD.FRM") << "an empty RAHMEN.DAT is ignored";
    WriteFile(settings + "RAHMEN.DAT", "r");
    WriteFile(settings + "PROFIL.DAT", "p");
    EXPECT_EQ(GetFileNameOf(13), settings + "RAHMEN.DAT");
    EXPECT_EQ(GetFileNameOf(14), settings + "PROFIL.DAT");
    WriteFile(reg + "RAHMEN.DAT", "r");
    QFile::remove(settings + "RAHMEN.DAT");
    EXPECT_EQ(GetFileNameOf(13), dat + "STANDARD.FRM") << "a RAHMEN.DAT outside the configuration folder does not count";
}

TEST_F(KxDataFilesTest, ABatchOfIndicesAnswersEachAsAloneAndSeesAFontAddedAfterIt)
{
    WriteFile(reg + "scrip2.dat", "r");      // found as spelled on disk
    WriteFile(settings + "SCRIP3.DAT", "");  // empty: the program folder's is found
    WriteFile(program + "SCRIP3.DAT", "p");
    WriteFile(dat + "KLASSE.DAT", "d");
    const QStringList fonts = GetFileNamesOf(3, 5);
    ASSERT_EQ(fonts.size(), 3);
    EXPECT_TRUE(fonts[0].isEmpty());
    EXPECT_EQ(fonts[1], reg + "scrip2.dat");
    EXPECT_EQ(fonts[2], program + "SCRIP3.DAT");
    // A searched file with a creation path, a preferred one and indices past the table.
    EXPECT_EQ(GetFileNamesOf(11, 13), QStringList({QString(), dat + "KLASSE.DAT", reg + "STANDARD.FRM"}));
    EXPECT_EQ(GetFileNamesOf(28, 30).mid(1), QStringList({QString(), QString()}));
    EXPECT_TRUE(GetFileNamesOf(5, 4).isEmpty());
    WriteFile(dat + "SCRIP1.DAT", "d");
    EXPECT_EQ(GetFileNamesOf(3, 3), QStringList{dat + "SCRIP1.DAT"});
}
