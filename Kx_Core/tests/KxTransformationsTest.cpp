// The keyed data set of stored transformations: types, names and lookup by title.

#include "transform/KxTransformation.h"
#include "transform/KxTransformations.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "files/KxFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using T = KxTransformation;

TEST(KxTransformations, TypesNamesAndLookupIgnoringCase)
{
    KxTransformations store;
    const unsigned types[] = {2, 3, 2, 7};
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (int i = 0; i < 4; ++i) {
        auto* t = new KxTransformation;
        t->SetName(QString::fromLatin1(names[i]));
        t->SetType(types[i]);
        ASSERT_EQ(store.AddTransformation(t, static_cast<unsigned>(-1)), 1) << names[i];
    }
    QStringList typeNames;
    QList<unsigned> found;
    EXPECT_EQ(store.GetTypes(typeNames, found), 3);
    EXPECT_EQ(found, (QList<unsigned>{2, 3, 7}));
    EXPECT_EQ(typeNames, (QStringList{T::GetTypeDesc(2), T::GetTypeDesc(3), T::GetTypeDesc(7)}));
    EXPECT_EQ(store.GetCountOfType(2), 2);
    QStringList ofType;
    EXPECT_EQ(store.GetNamesOfType(2, ofType), 2);
    EXPECT_TRUE(ofType.contains(QStringLiteral("Alpha")) && ofType.contains(QStringLiteral("Gamma")));

    KxTransformation* beta = store.GetTransformation(QStringLiteral("bEtA"));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->GetName(), QStringLiteral("Beta"));
    EXPECT_EQ(store.GetTransformation(QStringLiteral("Epsilon")), nullptr);
}

TEST(KxTransformations, SaveThatCannotWriteARecordWritesNothingAndSaysSo)
{
    KxRecordingApp app; // a save writes only while the suite's services run
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("PARAM.DAT"));
    const QByteArray before("Alt\r\n 9        1.0000 1.0000000000000 0.0000000000000 0.0000000000000\r\n"
                            " 0        0.0000 0.0000000000000 1.0000000000000 0.0000000000000\r\n"
                            " 0        0.0000 0.0000000000000 0.0000000000000 1.0000000000000\r\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    KxRecordingFeedback feedback;
    KxTransformations store;
    store.SetFeedback(&feedback);
    store.SetFileNames(QString(), path, QString(), QString(), 0);
    store.LoadData();
    ASSERT_NE(store.GetTransformation(QStringLiteral("Alt")), nullptr);
    auto* wide = new KxTransformation;
    // The shift of 10^14 m has no room in its field of nine digits before the point.
    const double p[12] = {1e14, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0};
    wide->SetParams(p, 12);
    wide->SetName(QStringLiteral("Weit"));
    ASSERT_EQ(store.AddTransformation(wide, 1), 1);
    EXPECT_EQ(store.SaveData(), 0);
    EXPECT_FALSE(feedback.Messages().isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file keeps what it held";
}

using KxTransformationsFolders = KxDataFoldersFixture;

TEST_F(KxTransformationsFolders, TheFileOfEveryScopeIsNamedAsTheFirstFolderOfTheChainSpellsIt)
{
    // Where a table file lies (folder, spelling, bytes) and the name every scope's file then takes: the spelling of
    // the first folder of settings, regional, data and program folder that holds it with at least one byte, else
    // that of the regional folder, where a new one is made.
    struct Placed
    {
        const QString* folder;
        const char* name;
        QByteArray bytes;
    };
    struct Case
    {
        std::vector<Placed> files;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "PARAM.DAT"},
        {{{&reg, "Param.dat", "x"}}, "Param.dat"},
        {{{&dat, "PARAM.DAT", "x"}, {&settings, "param.DAT", "x"}}, "param.DAT"},
        {{{&program, "param.dat", "x"}}, "param.dat"},
        {{{&reg, "param.dat", ""}, {&program, "Param.Dat", "x"}}, "Param.Dat"},
        {{{&reg, "param.dat", ""}}, "param.dat"},
    };
    for (const Case& c : cases) {
        for (const Placed& file : c.files)
            kxtest::WriteFile(*file.folder + QString::fromLatin1(file.name), file.bytes);
        const QString name = QString::fromLatin1(c.expected);
        {
            KxTransformations store;
            EXPECT_EQ(store.GetFileName(0), program + name);
            EXPECT_EQ(store.GetFileName(1), dat + name);
            EXPECT_EQ(store.GetFileName(2), reg + name);
            EXPECT_EQ(store.GetFileName(3), settings + name);
            // Data, regional and project folder, four different folders: each of their files is read and written.
            EXPECT_EQ(store.GetScopes(), 14) << c.expected;
            EXPECT_EQ(store.GetWrite(), 14) << c.expected;
        }
        for (const Placed& file : c.files)
            ASSERT_TRUE(QFile::remove(*file.folder + QString::fromLatin1(file.name)));
    }
}
