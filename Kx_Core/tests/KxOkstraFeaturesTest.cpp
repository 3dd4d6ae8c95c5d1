// KxOkstra's feature meaning lists over a temporary feature table folder: the directory of the lists, loading one
// list, counts and descriptions, and the message 8019 of a missing list.

#include "okstra/KxOkstra.h"

#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Each test starts with an empty temporary folder that serves as the directory of the lists. A
// test writes files into it with Write and then calls the functions of KxOkstra, which take the
// folder from the settings of the library double and not from an argument. The recording feedback
// keeps the messages a load puts up, so a test can check their fields as well as their absence.
class KxOkstraFeaturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Setting 8 is where KxOkstra looks for the lists. The value ends in a slash, and the text
        // of message 8019 repeats it in that form.
        library.settings[8] = folder.path() + QLatin1Char('/');
    }

    void Write(const QString& name, const QByteArray& content)
    {
        // The QFile closes when the helper returns, so the content is on disk before the test
        // loads it. A failed ASSERT_TRUE leaves this helper only, not the calling test.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
};

TEST_F(KxOkstraFeaturesTest, ListsAreKeyedByNameAndVersionDigitsAsTheFileNameHoldsThem)
{
    // Three of the six names count. The others miss the pattern by their ending .txt, by a letter
    // before "fb-" or by text after ".csv".
    for (const char* name : {"fb-Liste-217.csv", "fb-Liste-2017.csv", "FB-Bayern-Nord-113.CSV", "fb-Alle-217.txt",
                             "xfb-Alle-217.csv", "fb-liste-217.csv.bak"})
        Write(QString::fromLatin1(name), "Datum;1\n");
    KxOkstraFeatureTables tables;
    EXPECT_EQ(KxOkstra::LoadFeatureTables(tables), 3);
    // The first digit is the main version and the rest goes into the key as written: 217 gives
    // "2.17" and 2017 gives "2.017". Both have the minor number 17, so only the key tells the two
    // lists apart.
    ASSERT_EQ(tables.count(QStringLiteral("Liste 2.17")), 1u);
    const OK_FEATURETABLENAME& list = tables.at(QStringLiteral("Liste 2.17"));
    EXPECT_EQ(list.name, QStringLiteral("Liste"));
    EXPECT_EQ(list.major, 2);
    EXPECT_EQ(list.minor, 17);
    ASSERT_EQ(tables.count(QStringLiteral("Liste 2.017")), 1u);
    EXPECT_EQ(tables.at(QStringLiteral("Liste 2.017")).minor, 17);
    ASSERT_EQ(tables.count(QStringLiteral("bayern-nord 1.13")), 1u) << "keys ignore case; the last hyphen splits";
    EXPECT_EQ(tables.at(QStringLiteral("Bayern-Nord 1.13")).name, QStringLiteral("Bayern-Nord"));

    // The same filled map is passed again, so a count of newly inserted entries would be 0 here.
    EXPECT_EQ(KxOkstra::LoadFeatureTables(tables), 3) << "a second listing adds nothing";
}

TEST_F(KxOkstraFeaturesTest, AListKeepsItsLinesInFileOrderAndSkipsHeaderAndCodelessLines)
{
    // Ten lines give six entries: two headers, the line without a code and the blank line drop
    // out. The second field is the code, the fourth the description, the fifth the kind; a sixth
    // is ignored. The literal is split after \xe4 because the "c" that follows would otherwise be
    // read as a further hex digit.
    Write(QStringLiteral("fb-Liste-217.csv"),
          "Datum;Code;x;Beschreibung;Art\r\n"
          "DATUM;9;x;Kopf;Punkt\r\n"
          "2020;101;x;Grenzstein;Punkt\r\n"
          ";;x;ohne Code;Punkt\r\n"
          "\r\n"
          "2020;201;x;Bordstein;Linie\r\n"
          "2020;101;x;Grenzstein als Linie;Linie\r\n"
          "2020;101;x;Grenzstein zweit;Punkt\r\n"
          "2020;301; x ; Fl\xe4" "che mit Blanks ;Flaeche;mehr\r\n"
          "2020;401\r\n");
    // The table starts with a foreign entry; if the load kept it, the total below would be 7.
    KxOkstraFeatureTable table{{QStringLiteral("alt"), {QStringLiteral("a"), QStringLiteral("b")}}};
    ASSERT_TRUE(KxOkstra::LoadFeatureTable(QStringLiteral("Liste"), 2, 17, table, 1, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(KxOkstra::GetFeatureCount(table, QString()), 6);
    // The six entries divide into two of kind Punkt, two of Linie, one of Flaeche and one without
    // a kind. An empty kind as argument counts them all.
    EXPECT_EQ(KxOkstra::GetFeatureCount(table, QStringLiteral("Punkt")), 2);
    EXPECT_EQ(KxOkstra::GetFeatureCount(table, QStringLiteral("punkt")), 0) << "kinds compare exactly";
    EXPECT_EQ(KxOkstra::GetFeatureCount(table, QStringLiteral("Linie")), 2);

    // One code may stand on several lines, and its entries must keep the order of the file,
    // because a lookup without a kind answers with the first of them.
    const auto [first, last] = table.equal_range(QStringLiteral("101"));
    QStringList order;
    for (auto entry = first; entry != last; ++entry) order.append(entry->second.first);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Grenzstein"), QStringLiteral("Grenzstein als Linie"),
                                  QStringLiteral("Grenzstein zweit")}));
    EXPECT_EQ(KxOkstra::GetFeatureDescription(QStringLiteral("101"), table, QString()), QStringLiteral("Grenzstein"));
    EXPECT_EQ(KxOkstra::GetFeatureDescription(QStringLiteral("101"), table, QStringLiteral("Linie")),
              QStringLiteral("Grenzstein als Linie"));
    EXPECT_TRUE(KxOkstra::GetFeatureDescription(QStringLiteral("101"), table, QStringLiteral("Flaeche")).isEmpty());
    // An unknown code gives the same empty text as code 401 below, which is in the list, so an
    // empty description does not prove that a code is missing.
    EXPECT_TRUE(KxOkstra::GetFeatureDescription(QStringLiteral("102"), table, QString()).isEmpty());
    EXPECT_EQ(KxOkstra::GetFeatureDescription(QStringLiteral("301"), table, QStringLiteral("Flaeche")),
              QStringLiteral(" Fläche mit Blanks ")) << "fields as they stand; a file without byte-order mark is ANSI";
    EXPECT_TRUE(KxOkstra::GetFeatureDescription(QStringLiteral("401"), table, QString()).isEmpty())
        << "a short line gives an empty description";
    EXPECT_EQ(table.count(QStringLiteral("9")), 0u) << "DATUM is a header too";
    EXPECT_EQ(table.count(QStringLiteral("alt")), 0u) << "the list is emptied first";
}

TEST_F(KxOkstraFeaturesTest, TheListOfTheOtherDigitsIsNotTheOneLoaded)
{
    Write(QStringLiteral("fb-Liste-2017.csv"), "2020;1;x;aus 2017;Punkt\n");
    KxOkstraFeatureTables tables;
    KxOkstra::LoadFeatureTables(tables);
    // The entry stores the minor version as a number, so the zero of 2.017 is lost and the file
    // name built from 2 and 17 has the digits 217.
    const OK_FEATURETABLENAME& list = tables.at(QStringLiteral("Liste 2.017"));
    KxOkstraFeatureTable table;
    EXPECT_FALSE(KxOkstra::LoadFeatureTable(list.name, list.major, list.minor, table, 0, feedback))
        << "2.017 looks for fb-Liste-217.csv";
    Write(QStringLiteral("FB-LISTE-217.CSV"), "2020;1;x;aus 217;Punkt\n");
    ASSERT_TRUE(KxOkstra::LoadFeatureTable(list.name, list.major, list.minor, table, 0, feedback))
        << "a name differing in case is found";
    // Both files exist by now, and the description shows which of them was read.
    EXPECT_EQ(KxOkstra::GetFeatureDescription(QStringLiteral("1"), table, QString()), QStringLiteral("aus 217"));
}

TEST_F(KxOkstraFeaturesTest, AMissingListGives8019OnlyWhenAsked)
{
    // A failed load must empty the table too, or the caller would go on with the entries of an
    // earlier list.
    KxOkstraFeatureTable table{{QStringLiteral("alt"), {}}};
    EXPECT_FALSE(KxOkstra::LoadFeatureTable(QStringLiteral("Hessen"), 1, 5, table, 0, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(table.empty());

    // The argument 1 asks for the message; the same call with 0 above failed silently.
    EXPECT_FALSE(KxOkstra::LoadFeatureTable(QStringLiteral("Hessen"), 1, 5, table, 1, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("Okstra"));
    EXPECT_EQ(question.textId, 8019u);
    EXPECT_EQ(question.helpId, 8000u);
    EXPECT_EQ(question.picture, 1085u);
    EXPECT_EQ(question.flags, 1u);
    const QString message = question.Message();
    // The version appears in two forms: the file name joins the digits to "15", while the list is
    // called "Hessen 1.5" further down.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Fachbedeutungsliste 'fb-Hessen-15.csv' ist im OKSTRA-Verzeichnis ")
                                   + folder.path() + QStringLiteral("/ nicht enthalten!\n\n")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Bitte laden Sie die Fachbedeutungsliste 'Hessen 1.5' von")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("und speichern Sie die Liste im OKSTRA-Verzeichnis als CSV-Format.")));
}

TEST_F(KxOkstraFeaturesTest, AListNameHoldingAPathOpensNoFileOutsideTheFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile secret(outside.filePath(QStringLiteral("fb-x-11.csv")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    // The line is a valid entry, so a load that reached this file would return true and fill the
    // table.
    secret.write("2020;1;x;geheim;Punkt\n");
    secret.close();
    // The name is put behind "fb-", so "a/..." needs a directory fb-a for the path to resolve.
    // Without it the load could fail merely because the path does not exist.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("fb-a")));
    // With the version 1.1 the first name becomes fb-a/<relative>/fb-x-11.csv, which is exactly
    // the file written outside.
    const QString relative = QDir(folder.filePath(QStringLiteral("fb-a"))).relativeFilePath(outside.path());
    for (const QString& name : {QStringLiteral("a/") + relative + QStringLiteral("/fb-x"), QStringLiteral("../x"),
                                QStringLiteral("a\\..\\x")}) {
        KxOkstraFeatureTable table;
        EXPECT_FALSE(KxOkstra::LoadFeatureTable(name, 1, 1, table, 0, feedback)) << name.toStdString();
        EXPECT_TRUE(table.empty());
    }
}

// No fixture is used here, because its member would put a library double in place. Without one
// both calls must return normally, with 0 and false.
TEST(KxOkstraFeaturesNoLibraryTest, WithoutALibraryThereIsNoFolderAndNothingIsListed)
{
    KxOkstraFeatureTables tables;
    EXPECT_EQ(KxOkstra::LoadFeatureTables(tables), 0);
    KxOkstraFeatureTable table;
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxOkstra::LoadFeatureTable(QStringLiteral("Alle"), 2, 17, table, 0, feedback));
}
} // namespace
