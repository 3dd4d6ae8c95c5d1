// LandXML reading: the integrity check with its messages, the pre-scan against python3's xml.etree
// (tests/data/landxml/landxml_scan_oracle.py over the fixtures of make_landxml_fixtures.py), feature keys,
// coordinates in LandXML's axis order and units, and documents that nest without end.

#include "KxPythonOracle.h"
#include "KxLandXMLTestDocs.h"
#include "KxTestEnv.h"
#include "KxXMLFileTestBase.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLStringReader.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs the static readers of KxLandXMLFile over fixture files and over documents made in the test,
// and checks both what they return and what they tell the user. A recording feedback object stands
// in for the dialog: it keeps questions, messages, notes and progress texts, and can answer "stop"
// at a chosen progress call. PreScan answers 1 when it got through and 0 after an error or a stop,
// so the tests tell these two apart by the error text, the notes and the counts. The last two
// tests leave the scan aside and call the feature and coordinate readers on short strings.
QString LandXmlScanTestFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("landxml/") + QString::fromLatin1(name));
}

class KxLandXMLScanTest : public KxXMLFileTestBase
{
};

TEST_F(KxLandXMLScanTest, PreScanCountsAndKeysAsElementTreeFindsThem)
{
    const QString path = LandXmlScanTestFixture("scan.xml");
    QString missing, error;
    // The script reads the same file as PreScan. A missing interpreter or a script error fails the
    // test below instead of skipping it.
    const QStringList oracle =
        kxtest::RunPythonOracle(LandXmlScanTestFixture("landxml_scan_oracle.py"), {path}, missing, error);
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    KxRecordingFeedback feedback;
    KxLandXMLScan scan;
    scan.points = 99;   // the counts start again at 0
    ASSERT_EQ(KxLandXMLFile::PreScan(path, 7, scan, nullptr, feedback), 1);
    // Put together in the form and order of the script's output: three counts, then one line for
    // each key.
    QStringList found = {QStringLiteral("points %1").arg(scan.points),
                         QStringLiteral("planFeatures %1").arg(scan.planFeatures),
                         QStringLiteral("parcels %1").arg(scan.parcels)};
    for (const QString& key : scan.keys)
        found << QStringLiteral("key ") + key;
    // Lists compare by position, so the keys must also come in the script's order.
    EXPECT_EQ(found, oracle);
    EXPECT_TRUE(feedback.Notes().isEmpty());
    // value(0) gives an empty string when no text was recorded, so the check fails without an
    // access out of range.
    EXPECT_EQ(feedback.Texts().value(0), QStringLiteral("Durchsuche LandXML-Datei..."));
    EXPECT_TRUE(feedback.Texts().contains(QStringLiteral("Abschnitt CgPoints ...")));
}

TEST_F(KxLandXMLScanTest, PreScanHeaderEntriesInDocumentOrder)
{
    KxRecordingFeedback feedback;
    KxLandXMLScan scan;
    ASSERT_EQ(KxLandXMLFile::PreScan(LandXmlScanTestFixture("scan.xml"), KxLandXMLFile::kScanHeader, scan, nullptr,
                                     feedback),
              1);
    // Names and values are parallel lists: the entry at an index of one belongs to the same index
    // of the other.
    EXPECT_EQ(scan.headerNames, QStringList({QStringLiteral("Project"), QStringLiteral("CoordinateSystem"),
                                             QStringLiteral("Application"), QStringLiteral("Units")}));
    EXPECT_EQ(scan.headerValues,
              QStringList({QStringLiteral("Baugebiet S\u00FCd"), QStringLiteral("ETRS89 / UTM 32N"),
                           QStringLiteral("Feldbuch / 4.2"), QStringLiteral("foot decimal degrees ")}));
    // Header only: nothing else is counted.
    EXPECT_EQ(scan.points, 0);
    EXPECT_TRUE(scan.keys.empty());
}

TEST_F(KxLandXMLScanTest, CheckIntegrityAsksOrNotesWhyAFileIsRefused)
{
    // The %1 of each message is replaced by the file's full path before the comparison.
    const struct
    {
        const char* file;
        int result;
        const char* message;   ///< the question's message with the dialog; "" none
    } cases[] = {
        {"scan.xml", 1, ""},
        {"other_root.xml", 0, "Die Datei %1 entspricht nicht dem LandXML-Format."},
        {"no_declaration.xml", 0, "XML-Fehler in Datei %1 : Keine Angaben zur XML-Version.."},
        {"entity.xml", 0, "XML-Fehler in Datei %1 : Fehler in Zeile 4, Spalte 9: Die Entität 'geheim' der "
                          "Dokumenttypdeklaration wird nicht aufgelöst."},
        {"fehlt.xml", 0, "XML-Fehler in Datei %1 : Fehler in Zeile 0, Spalte 0: Datei kann nicht geöffnet werden."},
    };
    for (const auto& c : cases) {
        const QString path = LandXmlScanTestFixture(c.file);
        KxRecordingFeedback dialog;
        // The second argument chooses between asking (1) and batch (0).
        EXPECT_EQ(KxLandXMLFile::CheckIntegrity(path, 1, QStringLiteral("LandXML"), dialog), c.result) << c.file;
        if (c.result) {
            EXPECT_TRUE(dialog.Questions().isEmpty()) << c.file;
            // An accepted file has nothing more to compare; the batch half below expects a
            // refusal.
            continue;
        }
        ASSERT_EQ(dialog.Questions().size(), 1) << c.file;
        EXPECT_EQ(dialog.Questions().front().question.module, QStringLiteral("LandXML"));
        EXPECT_EQ(dialog.Questions().front().question.helpId, 7400u);
        EXPECT_EQ(dialog.Questions().front().question.picture, 1085u);
        EXPECT_EQ(dialog.Messages().front(), QString::fromUtf8(c.message).arg(path)) << c.file;
        // In batch nobody is asked: the error file names the file and the format.
        KxRecordingFeedback batch;
        // The batch run refuses the same file, but its note is one general text and does not carry
        // the detailed reason given in the dialog.
        EXPECT_EQ(KxLandXMLFile::CheckIntegrity(path, 0, QStringLiteral("LandXML"), batch), 0);
        EXPECT_TRUE(batch.Questions().isEmpty());
        // Comparing with a list of one string also proves that the note is written once.
        EXPECT_EQ(batch.Notes(), QStringList(QStringLiteral("LandXML: Beim Laden der Datei %1 im Format 'LandXML' "
                                                            "wurden Formatfehler festgestellt, die im Stapelbetrieb "
                                                            "nicht bereinigt werden können.")
                                                 .arg(path)))
            << c.file;
    }
}

TEST_F(KxLandXMLScanTest, EndlesslyNestedFeaturesEndTheScanWith7402)
{
    std::string doc = "<?xml version=\"1.0\"?>\n<LandXML>\n<CgPoints>\n";
    for (int i = 0; i < 100000; ++i)
        doc += "<Feature code=\"F\">";
    // Each start tag gets its end tag, so the document is well formed and the depth alone can end
    // the scan.
    for (int i = 0; i < 100000; ++i)
        doc += "</Feature>";
    doc += "\n</CgPoints>\n</LandXML>\n";
    const QString path = QString::fromStdWString(Write("bomb.xml", QByteArray::fromStdString(doc)));
    KxRecordingFeedback feedback;
    KxLandXMLScan scan;
    QString error;
    // The limit named in the message is 256 levels, far below the 100000 here; nesting this deep
    // could exhaust the stack of a reader that recurses for each level.
    EXPECT_EQ(KxLandXMLFile::PreScan(path, 7, scan, &error, feedback), 0);
    // The line of the element too deep (the reader counts the first line as 0).
    EXPECT_TRUE(error.startsWith(QStringLiteral("Fehler in Zeile 3, Spalte "))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral(": Elemente tiefer als 256 Ebenen verschachtelt"))) << error.toStdString();
    ASSERT_EQ(feedback.Notes().size(), 1);
    // The caller's error string and the note carry the same reason. Both values go in by one arg
    // call, so a "%2" within the path would not be taken for a placeholder.
    EXPECT_EQ(feedback.Notes().front(),
              QStringLiteral("LandXML: Fehler beim Lesen von Datei %1: %2").arg(path, error));
}

// The check finds the root wherever it stands; the scan opened the first element, and a second declaration before
// the root (or another root) ended the scan without a word of why.
TEST_F(KxLandXMLScanTest, AScanThatFindsNoLandXmlRootNamesItsReason)
{
    // The first document does have a LandXML root, but behind a second declaration; the second is
    // well formed with a different root.
    const char* documents[] = {
        "<?xml version=\"1.0\"?><?xml version=\"1.0\"?>\n<LandXML>\n<CgPoints/>\n</LandXML>\n",
        "<?xml version=\"1.0\"?>\n<Other/>\n",
    };
    for (const char* document : documents) {
        const QString path = QString::fromStdWString(Write("root.xml", QByteArray(document)));
        KxRecordingFeedback feedback;
        KxLandXMLScan scan;
        QString error;
        EXPECT_EQ(KxLandXMLFile::PreScan(path, 7, scan, &error, feedback), 0) << document;
        // Just the mention of LandXML is required, as the two documents need not give the same
        // reason.
        EXPECT_TRUE(error.contains(QStringLiteral("LandXML"))) << error.toStdString();
        ASSERT_EQ(feedback.Notes().size(), 1) << document;
        EXPECT_EQ(feedback.Notes().front(),
                  QStringLiteral("LandXML: Fehler beim Lesen von Datei %1: %2").arg(path, error));
    }
}

TEST_F(KxLandXMLScanTest, CancelEndsThePreScan)
{
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(1);
    KxLandXMLScan scan;
    // The texts are not looked at; the first percentage reported says stop.
    EXPECT_EQ(KxLandXMLFile::PreScan(LandXmlScanTestFixture("scan.xml"), 7, scan, nullptr, feedback), 0);
    // Points counted before the stop may remain in the result, so the count is bounded and not
    // required to be 0.
    EXPECT_LT(scan.points, 4);
}

TEST_F(KxLandXMLScanTest, StopInsideCgPointsEndsThePreScan)
{
    // The parcel behind the points is there to show whether the scan went on to the next section
    // after the stop.
    const QString path = QString::fromStdWString(
        Write("many.xml", LandXmlTestManyPoints(3000, "<Parcels><Parcel name=\"x\"/></Parcels>")));
    KxRecordingFeedback feedback;
    // The two texts first, then the first percentage inside CgPoints says stop.
    feedback.StopAtProgress(3);
    KxLandXMLScan scan;
    EXPECT_EQ(KxLandXMLFile::PreScan(path, 7, scan, nullptr, feedback), 0);
    // Some points but not all 3000 means that the stop took effect in the middle of CgPoints, not
    // before it and not at its end.
    EXPECT_GT(scan.points, 0);
    EXPECT_LT(scan.points, 3000);
    EXPECT_EQ(scan.parcels, 0);
}

TEST_F(KxLandXMLScanTest, FeatureKeysCarryTheirPrefixes)
{
    // A key is the prefix, the code of each enclosing feature and the label, each code and label
    // followed by "|". Label L in B in A gives "X|A|B|L|".
    KxXMLStringReader reader("<Feature code=\"A\"><Feature code=\"B\"><Property label=\"L\" value=\"1\"/>"
                             "<Feature code=\"C\"><Property label=\"M\" value=\"2\"/></Feature></Feature>"
                             "<DocFileRef location=\"a.pdf\"/><Note/><Property value=\"ohne\"/></Feature>");
    // ReadXMLFeature reads the element the reader stands in, so the outer Feature is opened first.
    reader.eOpen("Feature");
    KxLandXMLFeatures features;
    KxLandXMLFile::ReadXMLFeature(reader, features, "X|");
    // A DocFileRef and a Property without a label both have an empty label, hence "X|A||" twice:
    // equal keys are kept side by side, in document order. The Note gives no entry.
    const KxLandXMLFeatures expected = {
        {QStringLiteral("X|A|B|L|"), QStringLiteral("1")},
        {QStringLiteral("X|A|B|C|M|"), QStringLiteral("2")},
        {QStringLiteral("X|A||"), QStringLiteral("a.pdf")},
        {QStringLiteral("X|A||"), QStringLiteral("ohne")},
    };
    EXPECT_EQ(features, expected);
}

TEST_F(KxLandXMLScanTest, CoordinatesComeNorthingFirstInTheDocumentsUnit)
{
    // The first number goes to y and the second to x. Validity adds 1 for x, 2 for y and 4 for z:
    // with "abc" as northing y becomes 0.0 and 1 + 4 = 5 remains. Without a y pointer the text
    // holds x and z, and the answer is again 5.
    const struct
    {
        const char* text;
        bool feet;
        bool withY;
        double x, y, z;
        unsigned validity;
    } cases[] = {
        {"5000.0 3000.0 100.0", false, true, 3000.0, 5000.0, 100.0, 7},
        {"5000.0 3000.0", false, true, 3000.0, 5000.0, 0.0, 3},
        {"", false, true, 0.0, 0.0, 0.0, 0},
        {"5000.0 3000.0 100.0", true, true, 3000.0 * 0.3048, 5000.0 * 0.3048, 100.0 * 0.3048, 7},
        {"abc 3000.0 100.0", false, true, 3000.0, 0.0, 100.0, 5},
        {"3000.0 100.0", false, false, 3000.0, -1.0, 100.0, 5},
    };
    for (const auto& c : cases) {
        // The factor comes from linearUnit, not from the element's name, so Imperial with "meter"
        // leaves the numbers as they are; with "foot" 3000 becomes 914.4.
        KxXMLStringReader unitsReader(std::string("<Units><Imperial linearUnit=\"") + (c.feet ? "foot" : "meter")
                                      + "\"/></Units>");
        unitsReader.eOpen("Units");
        const KxLandXMLUnits units(unitsReader);
        KxXMLStringReader reader(std::string("<CgPoint>") + c.text + "</CgPoint>");
        reader.eOpen("CgPoint");
        // Starting at -1 shows which values were written: a missing coordinate is set to 0.0,
        // while y keeps its -1 when no pointer for it is passed.
        double x = -1.0, y = -1.0, z = -1.0;
        EXPECT_EQ(KxLandXMLFile::ReadXMLCoords(reader, &x, c.withY ? &y : nullptr, &z, &units), c.validity) << c.text;
        EXPECT_DOUBLE_EQ(x, c.x) << c.text;
        EXPECT_DOUBLE_EQ(y, c.y) << c.text;
        EXPECT_DOUBLE_EQ(z, c.z) << c.text;
    }
}
} // namespace
