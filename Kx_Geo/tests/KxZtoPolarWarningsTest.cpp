// The warnings of a conversion run in the program's error file: a warning repeated for a station goes there once
// with the count of its repetitions, and the run counts every one of them; so it does the damaged records of the
// Z-file, told once however often the file is read.

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "obs/KxObsData.h"
#include "tachy/KxRawData.h"
#include "tachy/KxZtoPolarRun.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace kxztopolarwarningstest
{
class KxZtoPolarWarningsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }

    /// The Z-file `name` of the work folder with `text`; its path.
    QString WriteZFile(const char* name, const QByteArray& text)
    {
        const QString path = folders.work + QString::fromLatin1(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    /// Every station of the pre-read file ticked, the set-ups of one name united or not.
    static KxZtoPolarRun::Status RunTicked(KxZtoPolarRun& run, bool unite)
    {
        KxZtoPolarOptions options;
        options.ticked.assign(run.SortedNames().size(), true);
        options.unite = unite;
        return run.Run(options);
    }

    /// The program's error file, blanks and line ends simplified.
    QString ErrorText()
    {
        Reports().CloseFiles();
        return QString::fromUtf8(Read(folders.work + QStringLiteral("ORTELA.ERR"))).simplified();
    }
};

TEST_F(KxZtoPolarWarningsTest, ARepeatedWarningIsWrittenOnceWithItsCount)
{
    // Two set-ups of S1 united: the faces of the second disagree with the first by 20 gon in zenith, so every
    // reading of P1 is told about by the check of the readings.
    const QString path =
        WriteZFile("warn.z", "   1 10 0101550               S1                                      |\r\n"
                             "   2 20 0101500               P1     50.0000    10.00000   100.00000  |\r\n"
                             "   3 20 0101500               P1     50.0000   210.00000   300.00000  |\r\n"
                             "   4 10 0101550               S1                                      |\r\n"
                             "   5 20 0101500               P1     52.0000    10.00000    80.00000  |\r\n"
                             "   6 20 0101500               P1     52.0000   210.00000   320.00000  |\r\n");
    KxRecordingFeedback feedback;
    KxRawData data(feedback, &Reports());
    KxZtoPolarRun run(data, feedback, &Reports());
    ASSERT_TRUE(run.Preload(path));
    ASSERT_EQ(RunTicked(run, true), KxZtoPolarRun::kDone);
    const QString errors = ErrorText();
    EXPECT_EQ(errors.count(QStringLiteral("Überprüfen Sie bitte")), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral(
        "Warnung in RawData : Standpunkt S1: Überprüfen Sie bitte die Messungen zum Zielpunkt P1. 4 gleiche Meldungen")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Strecke S1 -> P1: Abweichung 1.0001 m 2 gleiche Meldungen")));
    EXPECT_EQ(run.GetWarningCount(), 8) << "four checks, the circle, two distances, the zenith angle";
}

// The conversion of rawfile/damaged.z as the menu runs it: the import and the dialog each pre-read the file, the
// run loads and reduces it. The damaged records are not taken - the direction of P2 cut to "5" gon, the station
// S2 cut inside its name (its reading P4 belongs to no station), the distance of P5 with a letter, the weather cut
// inside the pressure - each is written to the error file once, and the run's warnings count them, so that the
// summary sends the user there instead of reporting no errors.
TEST_F(KxZtoPolarWarningsTest, DamagedRecordsAreToldOnceAndCountedInTheSummary)
{
    const QString path = folders.work + QStringLiteral("damaged.z");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawfile/damaged.z")), path));
    KxRecordingFeedback feedback;
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    EXPECT_EQ(data.GetDamagedRecordCount(), 4);
    KxZtoPolarRun run(data, feedback, &Reports());
    ASSERT_TRUE(run.Preload(path));
    const std::vector<QString> names = run.SortedNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(names[1].trimmed(), QStringLiteral("S3"));
    ASSERT_EQ(RunTicked(run, false), KxZtoPolarRun::kDone);
    EXPECT_EQ(run.GetWarningCount(), 4) << "the reductions of the records taken warn of nothing";
    KxObsData store;
    ASSERT_EQ(run.TakeOver(store, nullptr), 2);
    QStringList targets;
    for (const KxObsStationRecord& station : store.GetStations())
        for (const KxObsTarget& target : station.targets)
            targets << station.name.trimmed() + u'-' + target.name.trimmed();
    EXPECT_EQ(targets, QStringList({"S1-P1", "S1-P3", "S3-P6"}));
    const QString errors = ErrorText();
    for (const char* told : {"Zeile 3: Das Feld 2. Wert (Spalten 45-56)", "Zeile 5: Das Feld Punktname",
                             "Zeile 8: Das Feld 1. Wert", "Zeile 9: Das Feld Luftdruck"})
        EXPECT_EQ(errors.count(QString::fromUtf8(told)), 1) << told << "\n" << errors.toStdString();
}
// The damaged records of a file read again unchanged are not told again; an edit that keeps the file's size and
// time (one digit of a record that is not damaged) makes it another file, whose damaged records are told anew.
TEST_F(KxZtoPolarWarningsTest, DamagedRecordsAreToldAgainOnlyAfterTheFileChanged)
{
    const QString path = folders.work + QStringLiteral("damaged.z");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawfile/damaged.z")), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    KxRecordingFeedback feedback;
    KxRawData data(feedback, &Reports());
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 0), 1);
        EXPECT_EQ(data.GetDamagedRecordCount(), 4) << "counted at every reading";
    }
    {
        const QDateTime time = QFileInfo(path).lastModified();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf("23.4567");
        ASSERT_GT(at, 0);
        bytes[at + 6] = '8';
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        ASSERT_EQ(QFileInfo(path).lastModified(), time);
    }
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 0), 1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
        EXPECT_EQ(data.GetDamagedRecordCount(), 4);
    }
    const QString errors = ErrorText();
    for (const char* told : {"Zeile 3: Das Feld 2. Wert (Spalten 45-56)", "Zeile 5: Das Feld Punktname",
                             "Zeile 8: Das Feld 1. Wert", "Zeile 9: Das Feld Luftdruck"})
        EXPECT_EQ(errors.count(QString::fromUtf8(told)), 2) << told << "\n" << errors.toStdString();
}

// The loading writes its warnings per station; the run counted only those of the last station loaded, so that a
// warning of the first one (here the scale record 02, no longer supported) ended in "ohne erkenntliche Fehler".
TEST_F(KxZtoPolarWarningsTest, TheLoadingWarningsOfEveryStationAreCounted)
{
    const QString path =
        WriteZFile("scale.z", "   1 10 0101550               S1                                      |\r\n"
                              "   2 02 0001000\r\n"
                              "   3 20 0101300               P1    123.4567    57.63000    99.12340  |\r\n"
                              "   4 10 0101650               S3                                      |\r\n"
                              "   5 02 0001000\r\n"
                              "   6 20 0101300               P6     23.4567    40.00000    98.00000  |\r\n");
    KxRecordingFeedback feedback;
    KxRawData data(feedback, &Reports());
    KxZtoPolarRun run(data, feedback, &Reports());
    ASSERT_TRUE(run.Preload(path));
    ASSERT_EQ(RunTicked(run, false), KxZtoPolarRun::kDone);
    EXPECT_EQ(run.GetWarningCount(), 2) << "one scale record on each station";
}
} // namespace kxztopolarwarningstest
