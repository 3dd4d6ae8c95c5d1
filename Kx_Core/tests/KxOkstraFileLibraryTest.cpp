// KxOkstraFile over the class library's double: the form by extension, the version checks (8003, 8006), the
// feature meaning counts of the load dialogs (8010, 8019), the report and progress registered while the file
// lives, and a data set created and written safely.

#include "okstra/KxOkstraFile.h"

#include "okstra/KxOkstraProgress.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiFortschrittswaechter.h"
#include "okstra/OklabiProtokollant.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// The library double plays the class library, and this fixture prepares what it needs: schema
// folders for two versions, one feature meaning list and the settings that point to them. A test
// registers an input with Input, which ties a path to a version, a list name and a function
// filling the data set. It then opens that path with a KxOkstraFile and checks the results, the
// questions in the feedback and the calls recorded by the double.
class KxOkstraFileLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // A schema folder is named by the main version and three digits of the minor one, so 2.17
        // is 2017 and 1.14 is 1014. Any version without a folder here, such as 1.13 or 2.20, ends
        // in message 8006.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("schema/2017")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("schema/1014")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("fb")));
        // Setting 0 is the root of the schemas and setting 8 the folder of the lists. The latter
        // needs its trailing slash.
        library.settings[0] = folder.filePath(QStringLiteral("schema"));
        library.settings[8] = folder.filePath(QStringLiteral("fb")) + QLatin1Char('/');
        // This is the list that Input names for every data set. Without it, counting the meanings
        // would stop with 8019.
        Write(QStringLiteral("fb/fb-Alle-217.csv"), "2017;A;x;Grenzpunkt;Punkt\n");
        KxOkstraFile::SetEnvironment({});
    }
    // The environment is shared by the whole class, and some tests here change it, so it is reset
    // for whatever test runs next.
    void TearDown() override { KxOkstraFile::SetEnvironment({}); }

    QString Write(const QString& name, const QByteArray& content)
    {
        QFile file(folder.filePath(name));
        // A function that returns a value cannot use ASSERT_TRUE, so a failed open is only noted
        // and the path still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    /// An input file of the version naming the list "Alle" 2.17, its data set filled by `fill`.
    QString Input(const QString& name, int major, int minor, std::function<void(KxOklabiDoubleData&)> fill = {})
    {
        // The content is a placeholder that makes the path exist. Version, list and objects come
        // from the entry registered with the double for this path.
        const QString path = Write(name, "<okstra/>");
        // AddInput hands back the registered entry, so the filling function can be attached to it
        // at once. Without one the data set stays empty.
        library.AddInput(path, Oklabi::Version(major, minor), Oklabi::FblVersion(2, 17, QStringLiteral("Alle"))).fill =
            std::move(fill);
        return path;
    }

    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
};

TEST_F(KxOkstraFileLibraryTest, TheExtensionChoosesTheConverterAndOldVersionsOrMissingSchemasAreRefused)
{
    struct Case
    {
        const char* name;
        int major, minor;
        const char* converter;
        int opened;
        unsigned message;
    };
    // The extension is compared without regard to case, as b.XML shows. Version 1.6 is too old and
    // gives 8003, while 1.13 is refused only because it has no schema folder.
    const Case cases[] = {{"a.xml", 2, 17, "XML", 1, 0},    {"b.XML", 1, 14, "XML", 1, 0},
                          {"c.cte", 2, 17, "CTE", 1, 0},    {"d.cte", 1, 6, "CTE", 0, 8003},
                          {"e.xml", 1, 13, "XML", 0, 8006}};
    for (const Case& c : cases) {
        // The record is cleared for each case, so one entry means that exactly one converter was
        // made. That holds for the refused files as well.
        library.converters.clear();
        KxRecordingFeedback asked;
        KxOkstraFile file(false, false, false, false, &asked);
        const QString path = Input(QString::fromLatin1(c.name), c.major, c.minor);
        EXPECT_EQ(file.OpenFile(path, 1), c.opened) << c.name;
        EXPECT_EQ(library.converters, QStringList{QString::fromLatin1(c.converter)}) << c.name;
        if (c.message == 0) {
            EXPECT_TRUE(asked.Questions().isEmpty()) << c.name;
            EXPECT_NE(file.GetOkData(), nullptr) << c.name;
            continue;
        }
        ASSERT_EQ(asked.Questions().size(), 1) << c.name;
        EXPECT_EQ(asked.Questions()[0].question.textId, c.message) << c.name;
        // After a refusal the file object holds no data set, so a caller has to check the result
        // before using GetOkData.
        EXPECT_EQ(file.GetOkData(), nullptr) << c.name;
    }
}

TEST_F(KxOkstraFileLibraryTest, TheMessagesOfARefusedVersionAndOfAMissingSchema)
{
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        // The minor version is filled up to three digits in the messages: 1.6 appears as 1.006,
        // and 2.20 below as 2.020.
        EXPECT_EQ(file.OpenFile(Input(QStringLiteral("alt.cte"), 1, 6), 1), 0);
    }
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_EQ(file.OpenFile(Input(QStringLiteral("neu.xml"), 2, 20), 1), 0);
    }
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Ausnahme in KxOkstraFile: Die OKSTRA-Version 1.006 wird nicht unterstützt!")))
        << feedback.Messages()[0].toStdString();
    const KxQuestion& schema = feedback.Questions()[1].question;
    EXPECT_EQ(schema.textId, 8006u);
    EXPECT_EQ(schema.helpId, 8000u);
    EXPECT_EQ(schema.picture, 1085u);
    EXPECT_EQ(schema.flags, 0u);
    EXPECT_EQ(schema.Message(), QStringLiteral("Das XML-Schema der OKSTRA-Version 2.020 fehlt im DAT-Verzeichnis!"));
}

TEST_F(KxOkstraFileLibraryTest, HeaderVersionAndExtentComeFromTheInput)
{
    const QString path = Input(QStringLiteral("a.xml"), 2, 17, [](KxOklabiDoubleData& data) {
        data.SetExtent(Oklabi::Koordinate(1, 2), Oklabi::Koordinate(30, 40));
    });
    // Item 2 is left out on purpose. Items 0, 1 and 5 go to the first, second and fourth value of
    // the metadata, so the third has nothing to replace it.
    library.FindInput(path)->header = {{0, QStringLiteral("Bestand")}, {1, QStringLiteral("Meier")},
                                       {5, QStringLiteral("frei")}};
    KxOkstraFile file(false, false, false, false, &feedback);
    // Set before opening, because OpenFile overwrites the values with those of the header: "alt"
    // gives way to "frei", while "Amt" stays.
    file.SetMetaData(QString(), QString(), QStringLiteral("Amt"), QStringLiteral("alt"));
    ASSERT_EQ(file.OpenFile(path, 1), 1);
    int major = 0;
    int minor = 0;
    // The text has three digits after the point, "2.017", but the number returned for the minor
    // version is 17.
    const QString version = file.GetSchemaVersion(&major, &minor);
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(version).arg(major).arg(minor), QStringLiteral("2.017 2 17"));
    QString meta[4];
    file.GetMetaData(&meta[0], &meta[1], &meta[2], &meta[3]);
    EXPECT_EQ(QStringList(std::begin(meta), std::end(meta)),
              (QStringList{"Bestand", "Meier", "Amt", "frei"}))
        << "an empty item keeps the value";
    KxRect extents;
    // The first corner of the extent becomes left and bottom, the second right and top.
    file.GetExtents(extents);
    EXPECT_EQ(extents.left, 1.0);
    EXPECT_EQ(extents.bottom, 2.0);
    EXPECT_EQ(extents.right, 30.0);
    EXPECT_EQ(extents.top, 40.0);
    // The path is already loaded, so Preload succeeds without making a second converter; the
    // record still has one entry.
    EXPECT_EQ(file.Preload(path), 1) << "read once";
    EXPECT_EQ(library.converters.size(), 1);
}

TEST_F(KxOkstraFileLibraryTest, PointsAreCountedPerMeaningWithoutThoseOfTheTerrainModel)
{
    // Three points have meaning A and two have B. One A belongs to the terrain model and is left
    // out, which gives 2 and 2.
    const QString path = Input(QStringLiteral("a.xml"), 2, 17, [](KxOklabiDoubleData& data) {
        for (const char* meaning : {"A", "A", "A", "B", "B"}) {
            Oklabi::Fachobjekt* point = data.Add(QStringLiteral("allgemeines_Punktobjekt"));
            point->Setze(QStringLiteral("fachliche_Bedeutung"), Oklabi::AnyType::Erzeuge(QString::fromLatin1(meaning)));
        }
        // The objects are addressed in the order of adding: 1 is the second A, 3 the first B. A
        // value of false counts like a missing attribute, so the B stays in.
        data.Objects()[1]->Setze(QStringLiteral("DGM_proprietaer"), Oklabi::AnyType::Erzeuge(true));
        data.Objects()[3]->Setze(QStringLiteral("DGM_proprietaer"), Oklabi::AnyType::Erzeuge(false));
        data.Add(QStringLiteral("allgemeines_Linienobjekt"));
    });
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_EQ(file.PreloadData(path), 1);
    EXPECT_EQ(*file.GetPointCount(), (KxOkstraCountMap{{"A", 2}, {"B", 2}}));
    // The text beside each code stays empty, although the list in the folder describes A as
    // Grenzpunkt.
    const KxOkstraCodeMap expected{{"A", {QString(), true}}, {"B", {QString(), true}}};
    EXPECT_EQ(*file.GetCodePoints(), expected);
    // The data set does hold a line object, but the file was constructed with its flags off.
    EXPECT_TRUE(file.GetLineCount()->empty()) << "lines only with their flag";
    int major = 0;
    int minor = 0;
    EXPECT_EQ(file.GetFblVersion(major, minor), QStringLiteral("Alle"));
    EXPECT_EQ(minor, 17);
}

TEST_F(KxOkstraFileLibraryTest, TreesCountUnderOneKeyOnlyWithTheirFlagAndNothingCountedIs8010)
{
    const auto trees = [](KxOklabiDoubleData& data) {
        for (int i = 0; i < 5; ++i) data.Add(QStringLiteral("Baum"));
    };
    {
        // The third flag switches the trees on. They have no meaning of their own to be counted
        // by, so all five fall under the one key.
        KxOkstraFile file(false, false, true, false, &feedback);
        ASSERT_EQ(file.PreloadData(Input(QStringLiteral("a.xml"), 2, 17, trees)), 1);
        EXPECT_EQ(*file.GetTreeCount(), (KxOkstraCountMap{{"Trees", 5}}));
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
    KxOkstraFile file(false, false, false, false, &feedback);
    const QString path = Input(QStringLiteral("b.xml"), 2, 17, trees);
    // The data set is the same as before, but without the flag none of its objects count. That is
    // a failure with a message, not a success with empty maps.
    EXPECT_EQ(file.PreloadData(path), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 8010u);
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QStringLiteral("Die Datei %1 enthält keine Punkt-, Linien oder Flächenobjekte.").arg(path));
}

TEST_F(KxOkstraFileLibraryTest, AMissingFeatureMeaningListIs8019)
{
    // SetUp has written the list, so it has to be removed again for this case.
    QFile::remove(folder.filePath(QStringLiteral("fb/fb-Alle-217.csv")));
    KxOkstraFile file(false, false, false, false, &feedback);
    EXPECT_EQ(file.PreloadData(Input(QStringLiteral("a.xml"), 2, 17)), 0);
    // The data set is empty as well, yet only one question comes: the missing list ends the load
    // before the check for 8010.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 8019u);
}

TEST_F(KxOkstraFileLibraryTest, TheReportAndProgressAreRegisteredWhileTheFileLives)
{
    // Stands for a progress watcher that was registered before any file existed, which the file
    // has to put back when it ends.
    struct Previous : Oklabi::Fortschrittswaechter
    {
        Oklabi::Text ClassNameText() const override { return QStringLiteral("vorher"); }
        int Melde(int) override { return 1; }
    } previous;
    // Assigned directly, not through a registration, so it does not appear in the recorded calls
    // below.
    library.watcher = &previous;
    KxRecordingTrace trace;
    KxOkstraFileEnvironment environment;
    environment.userFolder = folder.path() + QLatin1Char('/');
    // The environment must be set before the file is constructed, because the constructor already
    // creates the list in the user folder.
    KxOkstraFile::SetEnvironment(environment);
    const QString list = folder.filePath(QStringLiteral("Oklabi.lst"));
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        EXPECT_TRUE(QFile::exists(list));
        EXPECT_EQ(library.watcher, file.Progress());
        ASSERT_NE(library.sink, nullptr);
        // Sends a message through the registered report as the library would. The identifier 7 and
        // the type 1 appear in fixed widths in the list.
        library.sink->WriteMessage(7, QStringLiteral("Meldung"), 1);
    }
    // The destructor ran at the end of the block: the watcher is the earlier one again, and no
    // report is registered.
    EXPECT_EQ(library.watcher, &previous);
    EXPECT_EQ(library.sink, nullptr);
    // Report and progress are registered in this order and given up in the same order; the dash is
    // the registration of no report.
    EXPECT_EQ(library.registrations,
              (QStringList{"Protokollant KxOkstraReport", "Fortschrittswaechter KxOkstraProgress", "Protokollant -",
                           "Fortschrittswaechter vorher"}));
    QFile written(list);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("ID     7 - Type  1 - Meldung"));

    // The list of the first half is deleted, so its absence after the second file shows that this
    // file made none.
    QFile::remove(list);
    trace.SetOn(false);
    library.registrations.clear();
    {
        KxOkstraFile file(false, false, false, false, &feedback);
    }
    EXPECT_FALSE(QFile::exists(list)) << "tracing off: no list";
    // Without tracing the report is not registered at all, while the progress is registered and
    // put back as before.
    EXPECT_EQ(library.registrations,
              (QStringList{"Fortschrittswaechter KxOkstraProgress", "Fortschrittswaechter vorher"}));
}

TEST_F(KxOkstraFileLibraryTest, ANewDataSetNamesItsListAndIsWrittenWithTheCreatorFirst)
{
    KxOkstraFileEnvironment environment;
    environment.appName = QStringLiteral("ORTELA");
    environment.appVersion = QStringLiteral("2.5");
    environment.buildDate = QDate(2019, 12, 4);
    KxOkstraFile::SetEnvironment(environment);
    const QString target = folder.filePath(QStringLiteral("aus.xml"));
    KxOkstraFile file(false, false, false, false, &feedback);
    ASSERT_EQ(file.OpenFile(target, 4), 1);
    // Version, list and metadata have to be set before InitForSave, after which the data set
    // carries them.
    file.SetSchemaVersion(QStringLiteral("2.017"));
    file.SetFblVersion(2, 17, QStringLiteral("alle"));
    file.SetMetaData(QStringLiteral("Plan"), QStringLiteral("Meier"), QStringLiteral("Amt"), QStringLiteral("frei"));
    file.InitForSave();
    // The double's own class is needed for Fbl and Add; the cast gives null if the data set is of
    // another class.
    auto* data = dynamic_cast<KxOklabiDoubleData*>(file.GetOkData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GibVersion(), Oklabi::Version(2, 17));
    EXPECT_EQ(data->Fbl(), Oklabi::FblVersion(2, 17, QString())) << "\"alle\" names every state";
    data->Add(QStringLiteral("Baum"));
    file.SaveToXML();
    ASSERT_EQ(library.outputs.size(), 1u);
    // The creator joins the name, version and build date of the environment, with 4 December 2019
    // written as 04/12/19. It comes first although its item number is 4; the metadata follow as 0,
    // 1, 2 and 5.
    EXPECT_EQ(library.outputs[0].header,
              (QStringList{"4=ORTELA 2.5 04/12/19", "0=Plan", "1=Meier", "2=Amt", "5=frei"}));
    EXPECT_TRUE(library.outputs[0].closed);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<okstra:Baum gml:id=\"o1\"/>"));
    // Hidden files are listed too, so a temporary file with a leading dot would be found. The
    // folders schema and fb are left out by the filter.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("aus.xml")})
        << "no temporary file stays";
}

TEST_F(KxOkstraFileLibraryTest, AFailureOrACancelWhileWritingLeavesTheTargetAsItWas)
{
    const QString target = Write(QStringLiteral("aus.xml"), "alter Inhalt");
    // Round 0 lets the library fail while writing, round 1 lets the user cancel at the first
    // progress call.
    for (int round = 0; round < 2; ++round) {
        KxRecordingFeedback progress;
        if (round == 1) progress.StopAtProgress(1);
        // The double is shared by both rounds, so the failure of round 0 must be cleared for round
        // 1. The empty function is spelled out with its type to give the two branches a common
        // one.
        library.failWrite = round == 0 ? KxOklabiDouble::ThrowsAusnahme(QStringLiteral("Platte voll"))
                                       : std::function<void()>();
        KxOkstraFile file(false, false, false, false, &progress);
        file.OpenFile(target, 4);
        file.SetSchemaVersion(QStringLiteral("2.017"));
        file.InitForSave();
        if (round == 0) {
            // SaveToXML passes the library's exception on to its caller and shows no message
            // itself. A cancel comes out in the same way, as a std::runtime_error.
            EXPECT_THROW(file.SaveToXML(), Oklabi::Ausnahme);
        } else {
            try {
                file.SaveToXML();
                // Without this line a SaveToXML that ignored the cancel would leave the try block
                // quietly and the round would not notice.
                ADD_FAILURE() << "no cancel";
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "KxOkstraProgress::Melde() canceled");
            }
        }
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("alter Inhalt")) << round;
        // The file object is still alive here, so the temporary file is removed by SaveToXML
        // itself while the exception passes through, not by the destructor.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("aus.xml")})
            << round;
    }
}
TEST_F(KxOkstraFileLibraryTest, TheLibrarysExceptionWhileConstructingIsShownAndTheFileStillWorks)
{
    // Set before the file is constructed, so the constructor meets the exception. It has to catch
    // it, or no object would exist to go on with.
    library.fail = KxOklabiDouble::ThrowsAusnahme(QStringLiteral("Lizenz abgelaufen"));
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        // The block ends the file before the registrations are checked, so a call made by the
        // destructor would show up as well.
        EXPECT_EQ(file.OpenFile(folder.filePath(QStringLiteral("neu.xml")), 4), 1);
    }
    // Once from setting up the environment, once from registering report and progress.
    ASSERT_EQ(feedback.Questions().size(), 2);
    for (const auto& asked : feedback.Questions()) {
        EXPECT_EQ(asked.question.textId, 8000u);
        EXPECT_EQ(asked.question.flags, 10u);
        EXPECT_EQ(asked.question.picture, 1090u);
        EXPECT_EQ(asked.question.Message(),
                  QStringLiteral("Ausnahme in der Oklabi: Lizenz abgelaufen\n\nDie Dateioperation wird abgebrochen."));
    }
    EXPECT_TRUE(library.registrations.isEmpty()) << "nothing registered, nothing to register again";
}
} // namespace
