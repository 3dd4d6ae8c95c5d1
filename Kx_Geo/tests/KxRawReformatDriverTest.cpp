// The device reformat driver: a Z-file that is one of the inputs is refused under every name it may have, a failed
// run keeps the old Z-file, appending extends it, and the format filter drops and names the files of another
// format.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawFormatFilter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxRawFile.h"

#include "files/KxFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace
{
/// A converter that writes one measurement record per source file and fails on the file named "FAIL.GSI".
int WriteOneTarget(KxFile& source, KxRawFile& target, KxRawConvLog&)
{
    target.ClearLinesWritten();
    if (source.GetName().endsWith(QStringLiteral("FAIL.GSI")))
        return 0;
    KxRawValues values;
    values.Set(7, 0);
    values.Set(11, 0);
    values.Set(31, 100.0);
    QString targetName = QStringLiteral("P1");
    std::array<int64_t, 6> lines{0, 0, 0, 0, 1, 2};
    return target.SaveValues(values, QStringLiteral("S1"), targetName, {}, {}, lines, {}, 0, 0, 1, &source);
}

class KxRawReformatDriverTest : public KxRawFileTest
{
protected:
    QString Input(const QString& name)
    {
        return kxrawtest::WriteText(dir, name, {QStringLiteral("*110001+0000000000000001 ")});
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawReformatDriverTest, ZFileThatIsOneOfTheInputsIsRefused)
{
    const QString input = Input(QStringLiteral("A.GSI"));
    ASSERT_EQ(::symlink(QFile::encodeName(input).constData(), QFile::encodeName(dir.filePath("LINK.Z")).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(dir.filePath("HARD.Z")).constData()), 0);
    const QByteArray before = kxrawtest::Bytes(input);
    // The same path, the same path in other letters, a symbolic link and a hard link to the input.
    const char* names[] = {"A.GSI", "a.gsi", "LINK.Z", "HARD.Z"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        KxRecordingFeedback asked;
        KxRawReformatDriver driver(asked, &reports);
        QStringList files{input};
        KxRawReformatTarget target;
        target.zFile = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(driver.Run(files, target, 3, WriteOneTarget), 0);
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Messages().first(),
                  QStringLiteral("Die anzulegende Z-Datei %1 hat denselben Namen wie eine der gegebenen "
                                 "Messwertdateien.").arg(target.zFile));
        EXPECT_EQ(kxrawtest::Bytes(input), before);
    }
    EXPECT_EQ(Entries().size(), 3) << Entries().join(u' ').toStdString();
}

TEST_F(KxRawReformatDriverTest, LssAndMinkaRefuseWithTheFormatDialogsText)
{
    const QString input = Input(QStringLiteral("A.MES"));
    KxRawReformatDriver driver(feedback, &reports);
    QStringList files{input};
    KxRawReformatTarget target;
    target.zFile = input;
    EXPECT_EQ(driver.Run(files, target, 15, WriteOneTarget), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("RawFile"));
}

TEST_F(KxRawReformatDriverTest, FailedRunKeepsTheOldZFile)
{
    const QString zFile = kxrawtest::WriteText(dir, QStringLiteral("OLD.Z"), {QStringLiteral("   1 10 0000000  S0")});
    const QByteArray before = kxrawtest::Bytes(zFile);
    for (int mode : {4, 5}) {
        SCOPED_TRACE(mode);
        QStringList files{Input(QStringLiteral("A.GSI")), Input(QStringLiteral("FAIL.GSI"))};
        KxRawReformatTarget target{zFile, mode, 0, 0, true};
        KxRawReformatDriver driver(feedback, &reports);
        EXPECT_EQ(driver.Run(files, target, 3, WriteOneTarget), 0);
        EXPECT_EQ(kxrawtest::Bytes(zFile), before);
        EXPECT_EQ(Entries(), (QStringList{QStringLiteral("A.GSI"), QStringLiteral("FAIL.GSI"), QStringLiteral("OLD.Z")}));
    }
}

TEST_F(KxRawReformatDriverTest, OverwriteReplacesAndAppendExtendsTheZFile)
{
    const QString zFile = kxrawtest::WriteText(dir, QStringLiteral("OLD.Z"), {QStringLiteral("! alt")});
    QStringList files{Input(QStringLiteral("A.GSI"))};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.Run(files, {zFile, 5, 0, 0}, 3, WriteOneTarget), 1);
    const QStringList appended = kxrawtest::Lines(zFile);
    ASSERT_EQ(appended.size(), 3) << appended.join(u'\n').toStdString();
    EXPECT_EQ(appended[0], QStringLiteral("! alt"));
    EXPECT_TRUE(appended[2].contains(QStringLiteral("P1")));
    ASSERT_EQ(driver.Run(files, {zFile, 4, 0, 0, true}, 3, WriteOneTarget), 1);
    const QStringList overwritten = kxrawtest::Lines(zFile);
    EXPECT_EQ(overwritten, appended.mid(1));
    EXPECT_EQ(Entries().size(), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "appending and an answered overwrite ask nothing";
}

TEST_F(KxRawReformatDriverTest, OverwrittenZFileKeepsItsPermissionsAndARunWithoutRecordsLeavesItEmpty)
{
    // The new content takes the old Z-file's place with the old file's permissions; a run whose files gave no
    // record leaves an empty Z-file. Neither leaves a temporary file beside it.
    const auto writesNothing = [](KxFile&, KxRawFile& target, KxRawConvLog&) {
        target.ClearLinesWritten();
        return 1;
    };
    const struct
    {
        bool records;
        int lines; ///< of the Z-file afterwards
    } cases[] = {{true, 2}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        const QString zFile = kxrawtest::WriteText(dir, QStringLiteral("OLD.Z"), {QStringLiteral("! alt")});
        ASSERT_TRUE(QFile::setPermissions(zFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QStringList files{Input(QStringLiteral("A.GSI"))};
        KxRawReformatDriver driver(feedback, &reports);
        const KxRawReformatDriver::Converter convert = c.records ? KxRawReformatDriver::Converter(WriteOneTarget)
                                                                 : KxRawReformatDriver::Converter(writesNothing);
        ASSERT_EQ(driver.Run(files, {zFile, 4, 0, 0, true}, 3, convert), 1);
        const QStringList lines = kxrawtest::Lines(zFile);
        EXPECT_EQ(lines.size(), c.lines) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(lines.contains(QStringLiteral("! alt")));
        EXPECT_EQ(files.size(), c.records ? 1 : 0);
        if (c.records)
            EXPECT_EQ(QFile::permissions(zFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                     QFileDevice::WriteUser);
        EXPECT_EQ(Entries(), (QStringList{QStringLiteral("A.GSI"), QStringLiteral("OLD.Z")}));
        QFile::remove(zFile);
    }
}

TEST_F(KxRawReformatDriverTest, AnExistingZFileIsNotOverwrittenWithoutAnAnswer)
{
    // The Z-file proposed beside the GSI file already exists: the run of a GSI-16 import (raw type 3) asks, as
    // the file writers do, and the answer decides. Closing the box (2) or "&Abbrechen" (-3) keep the old file byte for byte.
    const struct
    {
        std::int64_t answer;
        int result;
        int lines; ///< of the Z-file afterwards
        bool kept;
    } cases[] = {{2, 0, 1, true}, {-3, 0, 1, true}, {1, 1, 2, false}, {-2, 1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString zFile = kxrawtest::WriteText(dir, QStringLiteral("A.Z"), {QStringLiteral("! alt")});
        const QByteArray before = kxrawtest::Bytes(zFile);
        QStringList files{Input(QStringLiteral("A.GSI"))};
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        KxRawReformatDriver driver(asked, &reports);
        EXPECT_EQ(driver.Run(files, {zFile, 4, 0, 0}, 3, WriteOneTarget), c.result);
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions()[0].question.Message(),
                  QStringLiteral("Ausgabedatei %1 gibt es schon.").arg(zFile));
        EXPECT_EQ(kxrawtest::Bytes(zFile) == before, c.kept);
        EXPECT_EQ(kxrawtest::Lines(zFile).size(), c.lines);
        EXPECT_EQ(Entries().size(), 2) << Entries().join(u' ').toStdString();
    }
}

TEST_F(KxRawReformatDriverTest, FilterNamesTenRemovedFilesThenDots)
{
    QStringList paths;
    for (int i = 1; i <= 12; ++i)
        paths << kxrawtest::WriteText(dir, QStringLiteral("F%1.TXT").arg(i, 2, 10, QLatin1Char('0')), {QStringLiteral("Text")});
    paths << Input(QStringLiteral("GOOD.GSI"));
    EXPECT_EQ(KxRawFormatFilter::EliminateBad(3, paths, feedback), 1);
    EXPECT_EQ(paths, QStringList{dir.filePath(QStringLiteral("GOOD.GSI"))});
    ASSERT_EQ(feedback.Questions().size(), 1);
    QString names;
    for (int i = 1; i <= 10; ++i)
        names += QStringLiteral("F%1.TXT\n").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Folgende Dateien stimmen nicht mit dem vorgegebenen Format überein und werden daher "
                             "nicht ausgewertet:\n\n") + names + QStringLiteral("...\n"));
}

TEST_F(KxRawReformatDriverTest, FilterCorrectsTheVariantFromTheDetectedTypes)
{
    struct Case
    {
        unsigned type;
        std::vector<unsigned> detected;
        unsigned expected;
    };
    const Case cases[] = {
        {4, {3, 3}, 3},      // GSI-8 chosen, all files GSI-16: they stay
        {3, {3, 4}, 3},      // one GSI-16 file: the choice holds
        {6, {5, 0}, 5},      // SDR 33 chosen, one SDR 2x file
        {7, {7, 17, 20}, 7}, // Topcon: no variant is the most frequent, the choice holds
        {7, {17, 17, 20}, 17},
        {9, {0, 10, 11}, 10}, // Zeiss: the first variant some file is detected as
        {9, {9, 10}, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxRawFormatFilter::CorrectedType(c.type, c.detected), c.expected) << c.type;
}

TEST_F(KxRawReformatDriverTest, FilterKeepsTheChosenTopconVariantWhenNoneIsTheMostFrequent)
{
    const QString fc2 = kxtest::DataPath(QStringLiteral("rawconv/topcon/UNITS.DAT"));
    const QString gts7 = kxtest::DataPath(QStringLiteral("rawconv/topcon/RESECTION.GT7"));
    const QString raw = kxtest::DataPath(QStringLiteral("rawconv/topcon/OFFSETS.RAW"));
    QStringList paths{fc2, gts7, raw};
    EXPECT_EQ(KxRawFormatFilter::EliminateBad(17, paths, feedback), 1);
    EXPECT_EQ(paths, QStringList{gts7});
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().endsWith(QStringLiteral("UNITS.DAT\nOFFSETS.RAW\n")));
}

TEST_F(KxRawReformatDriverTest, FilterKeepsGsi16FilesWhenGsi8WasChosen)
{
    QStringList paths{Input(QStringLiteral("A.GSI")), Input(QStringLiteral("B.GSI"))};
    const QStringList before = paths;
    EXPECT_EQ(KxRawFormatFilter::EliminateBad(4, paths, feedback), 1);
    EXPECT_EQ(paths, before);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
