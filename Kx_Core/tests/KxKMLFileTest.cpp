// The KML file: a document written from records equal to the expected document (the time of writing fixed), which
// kml/make_expected_documents.py builds from the format's layout for the same records and object types, accepted by
// xmllint and read by python3's ElementTree; the three groupings; the records a document with
// the readers' edge cases gives; write then read; the refusals of broken, hostile and foreign documents; the
// options of the save dialog in batch use; the pre-scan.

#include "kml/KxKMLFile.h"

#include "kml/KxKMLSaveDecision.h"
#include "objects/KxLayer.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "KxXMLFileCheck.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
/// The test's object types: GEB with a red pen of weight 2, symbol "-12" (size 0.5, turned 30 degrees) and one
/// attribute "Art"; ZAUN without symbol, its colour and weight from no layer; the default type (empty code).
struct KmlTestTypes
{
    KmlTestTypes()
    {
        KxObjectType* geb = types.GetObjectType(QStringLiteral("GEB"), 1, 1);
        geb->SetDescription(QStringLiteral("Gebäude"));
        geb->SetSymbol(QStringLiteral("-12"), 0.5, 30.0);
        // The colour has red in its lowest byte, so 0x0000FF is red. KML orders its digits alpha,
        // blue, green, red, and the pen therefore appears as ff0000ff in the written style.
        geb->SetPen(KxLayer::ComposeWeightColor(0x0000FFu, 0, 2, 0, 1));
        geb->AddAttribute(QStringLiteral("Art"), 0);
        KxObjectType* zaun = types.GetObjectType(QStringLiteral("ZAUN"), 1, 1);
        zaun->SetDescription(QStringLiteral("Zaun"));
        zaun->SetSymbol(QString(), 0.0, 0.0);
        zaun->SetPen(KxLayer::ComposeWeightColor(0x00FF00u, 0, 0, 1, 1));
        // The type with the empty code serves the records without a code, such as point 2. Its
        // style gets the id "_".
        KxObjectType* fallback = types.GetObjectType(QString(), 1, 1);
        fallback->SetDescription(QString());
    }

    // Parses "code|attributes" against the types above. The result points to one of these types,
    // so it must not be used after this object is gone.
    tag_OBJINFO Info(const QString& text)
    {
        tag_OBJINFO info;
        types.ObjInfoFromString(text, &info, 0, 1);
        return info;
    }

    KxObjectTypes types;
};

/// One record handed to Write: the name, x (longitude) and y (latitude) as packed degrees, the height, the
/// validity and the object info "code|attributes".
struct KmlTestRecord
{
    const char16_t* name;
    // Packed degrees carry minutes and seconds in the decimals: 9.3030 is 9 degrees 30 minutes 30
    // seconds, or 9.50833333 decimal degrees.
    double x, y, z;
    // 7 is a point with height, 3 one without, and 0 one to be left out. 0x20 opens a line whose
    // vertices are the records after it, and 1 marks the arc, whose x is not a longitude.
    std::uint32_t validity;
    const char* info;
};

/// Points 1 (GEB, height), 2 (default type, no height), 5 (GEB, validity 0: never written), the fence Z1 over 1, 3,
/// an arc and 4 (every vertex with a height), and the line Z2 of code GEB over 2 and 3 (one vertex without height).
/// kml/make_expected_documents.py holds the same records and object types.
const std::vector<KmlTestRecord> kKmlTestRecords = {
    {u"               1", 9.3, 51.0, 100.123, 7, "GEB|Wohnhaus"},
    {u"               2", 9.3030, 51.0015, 0.0, 3, ""},
    {u"               5", 9.31, 51.01, 0.0, 0, "GEB"},
    {u"              Z1", 0.0, 0.0, 0.0, 0x20, "ZAUN"},
    {u"               1", 9.3, 51.0, 100.123, 7, "GEB|Wohnhaus"},
    {u"               3", 9.3100, 51.0030, 101.5, 7, "ZAUN"},
    {u"                ", 12.5, 0.0, 0.0, 1, ""},
    {u"               4", 9.3130, 51.0045, 102.0, 7, "ZAUN"},
    {u"              Z2", 0.0, 0.0, 0.0, 0x20, "GEB"},
    {u"               2", 9.3030, 51.0015, 0.0, 3, ""},
    {u"               3", 9.3100, 51.0030, 101.5, 7, "ZAUN"},
};

QByteArray KmlTestBytes(const QString& path)
{
    // A file that cannot be opened gives a text of its own, so that it does not pass for an empty
    // one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString KmlTestData(const char* name)
{
    return QDir(kxtest::DataFolder()).filePath(QStringLiteral("kml/") + QString::fromUtf8(name));
}

KxKMLOrigin KmlTestOrigin()
{
    // Program name, version, date and time of writing are fixed, because they would otherwise
    // differ between runs and spoil the comparison byte by byte.
    return KxKMLOrigin{QStringLiteral("ORTELA"), QStringLiteral("1.0"), QDate(2026, 12, 1),
                       QDateTime(QDate(2027, 1, 3), QTime(14, 5, 6))};
}

// The fixture pairs an export of the common records with an import that turns a document into
// comparable rows. Both use the same object types and one recorder, so the messages of several
// calls within a test add up.
class KxKMLFileTest : public kxrebtest::FileTest
{
protected:
    /// Writes the records as type `type` with the options the dialog answers; Close's result.
    int WriteRecords(const QString& path, int type, const std::function<void(KxKMLSaveDecision&)>& options,
                     int interactive = 1)
    {
        KxKMLFile file(type, &types.types, 2);
        // Feedback, dialog switch and origin are set before Open, since Open is where the save
        // dialog is asked for.
        file.SetFeedback(&feedback);
        file.SetShowDialog(interactive);
        file.SetOrigin(KmlTestOrigin());
        // `options` changes the decision in place, and the file takes the values over when the
        // handler returns true. A decision of another type is declined.
        feedback.DecideWith([&options](KxDecision& decision) {
            auto* kml = dynamic_cast<KxKMLSaveDecision*>(&decision);
            if (kml)
                options(*kml);
            return kml != nullptr;
        });
        if (!file.Open(path, 4))
            return -1;
        // The records keep their heights even without heights carried, as from a save that asked for the
        // conversion before the options were chosen: the file drops them itself.
        for (const KmlTestRecord& r : kKmlTestRecords) {
            const tag_OBJINFO info = types.Info(QString::fromUtf8(r.info));
            // Write returns 1 for every record of the list, also for point 5 with validity 0,
            // which does not reach the document.
            EXPECT_EQ(file.Write(r.name, r.x, r.y, r.z, r.validity, &info, nullptr), 1);
        }
        return file.Close();
    }

    /// The records of an import of `path`, each as "name|validity|longitude|latitude|height|code" (degrees to 8
    /// decimals, the height to 3).
    QStringList ReadRecords(const QString& path, int* opened = nullptr)
    {
        // Read as a line file, so the rows contain the line headers and their vertices as well as
        // single points.
        KxKMLFile file(KxKMLFile::kLineType, &types.types, 2);
        file.SetFeedback(&feedback);
        const int result = file.Open(path, 1);
        // The result of Open is handed out separately, because an empty list can mean a refused
        // file as well as a document without placemarks.
        if (opened)
            *opened = result;
        QStringList rows;
        if (!result)
            return rows;
        // Record numbers start at 1, and the first negative result marks the end.
        for (std::int64_t record = 1;; ++record) {
            // The buffer is cleared for every record, and the extra character keeps it terminated.
            char16_t name[KxStdFile::kNameLength + 1] = {};
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
                break;
            // Line headers (0x20) and arcs (1) have no position, so their x and y are not packed
            // degrees and must not be converted.
            const bool geographic = validity != 1 && validity != 0x20;
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(QString::fromUtf16(name, KxStdFile::kNameLength).trimmed())
                        .arg(validity)
                        .arg(geographic ? HexToDec(x, 2) : x, 0, 'f', 8)
                        .arg(geographic ? HexToDec(y, 2) : y, 0, 'f', 8)
                        .arg(z, 0, 'f', 3)
                        .arg(KxObjectTypes::ObjInfoToString(info));
        }
        file.Close();
        return rows;
    }

    /// A batch export to `path` of `type` whose labels are the point names, grouped as `groupBy` says; null when it
    /// does not open.
    std::unique_ptr<KxKMLFile> OpenNamedExport(const QString& path, int type, int groupBy)
    {
        auto file = std::make_unique<KxKMLFile>(type, &types.types, 2);
        file->SetFeedback(&feedback);
        // In batch use Open asks nothing, so no decision handler is needed.
        file->SetShowDialog(0);
        if (!file->Open(path, 4))
            return nullptr;
        // The options are applied after Open and before the first record, in place of those a
        // dialog would have given.
        KxKMLSaveDecision options(path, 0);
        options.labels = 1;
        // Without the height the label is the bare point name, which the tests can compare
        // directly. With it a label reads "1 / 100.12".
        options.labelElev = 0;
        // 0 groups by kind into the folders Points and Lines, 1 groups by code and 2 by
        // description.
        options.groupBy = groupBy;
        file->ApplyOptions(options);
        return file;
    }

    KmlTestTypes types;
    KxRecordingFeedback feedback;
};

// The settings behind by-kind.kml: heights, styles, and labels with heights to two decimals. The
// icon address deliberately has no trailing slash; the file adds it before "12.png".
const auto kKmlTestAllOptions = [](KxKMLSaveDecision& d) {
    d.elev = 1;
    d.groupBy = 0;
    d.styles = 1;
    d.labels = 1;
    d.labelElev = 1;
    d.decimals = 2;
    d.iconUrl = QStringLiteral("http://symbole.example/png");
};
} // namespace

TEST_F(KxKMLFileTest, TheDocumentOfPointsAndLinesEqualsTheExpectedDocument)
{
    const QString path = Path("Projekt.kml");
    ASSERT_EQ(WriteRecords(path, KxKMLFile::kLineType, kKmlTestAllOptions), 1);
    // The comparison covers every byte, so a change in layout, number format or order of the
    // placemarks shows here before any parser is asked.
    EXPECT_EQ(KmlTestBytes(path), KmlTestBytes(KmlTestData("by-kind.kml")));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& said = feedback.Questions().front().question;
    EXPECT_EQ(said.textId, KxKMLFile::kPointsLinesWrittenText);
    // The message names the file without its folder.
    EXPECT_EQ(said.Message(), QStringLiteral("Es wurden 5 Punkte und 2 Linien auf die Datei Projekt.kml ausgegeben."));
}

TEST_F(KxKMLFileTest, ThePointFileSaysHowManyPointsItWrote)
{
    const QString path = Path("Punkte.kml");
    ASSERT_EQ(WriteRecords(path, KxKMLFile::kPointType, kKmlTestAllOptions), 1);
    // The point file writes the lines it is given as well: only its closing message differs.
    QByteArray expected = KmlTestBytes(KmlTestData("by-kind.kml"));
    // The document takes its name from the file name without the extension. The expected document
    // was made for Projekt.kml, so this one replacement adapts it.
    expected.replace("<name>Projekt</name>", "<name>Punkte</name>");
    EXPECT_EQ(KmlTestBytes(path), expected);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.Message(),
              QStringLiteral("Es wurden 5 Punkte auf die Datei Punkte.kml ausgegeben."));
}

TEST_F(KxKMLFileTest, GroupingsByCodeAndByDescriptionWithoutStylesOrHeightsEqualTheirExpectedDocuments)
{
    // Between them the rows cover grouping by code with heights but without labels, and grouping
    // by description with labels but without heights.
    const struct
    {
        int groupBy;
        int elev;
        int labels;
        const char* expected;
    } cases[] = {
        {1, 1, 0, "by-code.kml"},
        {2, 0, 1, "by-description.kml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both rounds use this name, because it stands in the document as well. The second round
        // replaces the file of the first.
        const QString path = Path("Projekt.kml");
        ASSERT_EQ(WriteRecords(path, KxKMLFile::kLineType,
                               [&c](KxKMLSaveDecision& d) {
                                   d.elev = c.elev;
                                   d.groupBy = c.groupBy;
                                   // With the styles off no icon address is needed, and the
                                   // options leave it at its preset.
                                   d.styles = 0;
                                   d.labels = c.labels;
                                   d.labelElev = 1;
                                   d.decimals = 3;
                               }),
                  1);
        EXPECT_EQ(KmlTestBytes(path), KmlTestBytes(KmlTestData(c.expected)));
    }
}

TEST_F(KxKMLFileTest, TheDocumentPassesXmllintAndElementTreeFindsItsPlacemarksAndStyles)
{
    const QString path = Path("Projekt.kml");
    ASSERT_EQ(WriteRecords(path, KxKMLFile::kLineType, kKmlTestAllOptions), 1);
    QStringList rows;
    ASSERT_NO_FATAL_FAILURE(kxtest::ReadWithXmllintAndElementTree(path, rows));
    // Counts rows by their beginning. A row is tag, attributes and text with tabs between, so the
    // tab in the search text keeps "Style" from matching a longer tag.
    const auto count = [&rows](const QString& start) {
        return std::count_if(rows.begin(), rows.end(), [&start](const QString& row) { return row.startsWith(start); });
    };
    // Points 1 to 4 and the lines Z1 and Z2. Points 1, 2 and 3 are handed over twice, alone or as
    // vertices, but each gets one placemark; point 5 gets none.
    EXPECT_EQ(count(QStringLiteral("Placemark\t")), 6);
    EXPECT_EQ(count(QStringLiteral("Style\tid=GEB\t")), 1);
    // A type with an empty code still needs an id to refer to, and "_" takes that place.
    EXPECT_EQ(count(QStringLiteral("Style\tid=_\t")), 1);
    EXPECT_EQ(count(QStringLiteral("Style\tid=ZAUN\t")), 1);
    EXPECT_TRUE(rows.contains(QStringLiteral("color\t\tff0000ff")));
    // Symbol "-12" becomes 12.png below the icon address, with the missing slash put in.
    EXPECT_TRUE(rows.contains(QStringLiteral("href\t\thttp://symbole.example/png/12.png")));
    EXPECT_EQ(count(QStringLiteral("href\t")), 2);
    // Widths are the weight plus one (GEB 2, the others by their layer, 0).
    EXPECT_EQ(count(QStringLiteral("width\t\t3")), 1);
    EXPECT_EQ(count(QStringLiteral("width\t\t1")), 2);
    // Points 1, 3, 4 and the fence Z1 have heights throughout; point 2 has none and so has a vertex of Z2.
    EXPECT_EQ(count(QStringLiteral("altitudeMode\t\tabsolute")), 4);
    EXPECT_EQ(count(QStringLiteral("altitudeMode\t\tclampToGround")), 2);
    // The altitude of the view is the mean height of the points that have one: (100.123 + 101.5 +
    // 102) / 3 = 101.20766667. Point 2 has no height and does not pull it down.
    EXPECT_TRUE(rows.contains(QStringLiteral("altitude\t\t101.20766667")));
}

TEST_F(KxKMLFileTest, WithoutHeightsElementTreeFindsEveryPlacemarkOnTheGroundAndTheViewAt500Metres)
{
    const QString path = Path("Projekt.kml");
    ASSERT_EQ(WriteRecords(path, KxKMLFile::kLineType,
                           [](KxKMLSaveDecision& d) {
                               kKmlTestAllOptions(d);
                               // Only the option changes. The records still arrive with validity 7
                               // and their heights, so the file itself has to drop them.
                               d.elev = 0;
                           }),
              1);
    QStringList rows;
    ASSERT_NO_FATAL_FAILURE(kxtest::ReadWithXmllintAndElementTree(path, rows));
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^altitudeMode\t\tclampToGround$"))).size(), 6);
    EXPECT_TRUE(rows.filter(QRegularExpression(QStringLiteral("^altitudeMode\t\tabsolute$"))).isEmpty());
    // No height remains from which a mean could be formed, so the view falls back to 500.
    EXPECT_TRUE(rows.contains(QStringLiteral("altitude\t\t500.00000000")));
    // The lines keep extrude 1; no point has a height to extrude.
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^extrude\t\t1$"))).size(), 2);
}

TEST_F(KxKMLFileTest, WhatIsWrittenReadsBackAsTheSamePointsAndLines)
{
    const QString path = Path("Projekt.kml");
    // The labels are off here: the rows below show that the names of points and vertices come back
    // all the same.
    ASSERT_EQ(WriteRecords(path, KxKMLFile::kLineType, [](KxKMLSaveDecision& d) {
                  d.elev = 1;
                  d.groupBy = 0;
                  d.labels = 0;
                  d.labelElev = 0;
              }),
              1);
    // The degrees go out with 8 decimals: the positions come back within 1e-8 degrees (about a millimetre).
    const QStringList rows = ReadRecords(path);
    // All four points are vertices, so they come back within their lines and not a second time
    // alone. Each vertex regains the name and code of the point at its position. The arc between 3
    // and 4 and the attribute "Wohnhaus" do not come back.
    const QStringList expected = {
        QStringLiteral("Z1|32|0.00000000|0.00000000|0.000|ZAUN"),
        QStringLiteral("1|7|9.50000000|51.00000000|100.123|GEB"),
        QStringLiteral("3|7|9.51666667|51.00833333|101.500|ZAUN"),
        QStringLiteral("4|7|9.52500000|51.01250000|102.000|ZAUN"),
        QStringLiteral("Z2|32|0.00000000|0.00000000|0.000|GEB"),
        QStringLiteral("2|3|9.50833333|51.00416667|0.000|"),
        QStringLiteral("3|7|9.51666667|51.00833333|101.500|ZAUN"),
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(KxKMLFileTest, ADocumentWithTheReadersEdgeCasesGivesItsRecords)
{
    // The records as the reading rules give them from the fixture, worked out by hand; python3's ElementTree reads
    // the same file and finds its ten placemarks.
    QStringList elements;
    ASSERT_NO_FATAL_FAILURE(kxtest::ReadWithXmllintAndElementTree(KmlTestData("edge-cases.kml"), elements));
    EXPECT_EQ(elements.filter(QRegularExpression(QStringLiteral("^Placemark\t"))).size(), 10);
    const QStringList rows = ReadRecords(KmlTestData("edge-cases.kml"));
    // Vertices without a point of their own are named after the line and numbered, as Weg-1 and
    // Weg-2. Bach starts where Weg ends and so reuses Weg-2, and the closed Ring ends on Ring-1
    // again. P2 with validity 7 has a real height of 0, unlike P3 with validity 3.
    const QStringList expected = {
        QStringLiteral("Kirche|3|8.00000000|50.00000000|0.000|KI|Turm|Alt"),
        QStringLiteral("P2|7|8.10000000|50.10000000|0.000|"),
        QStringLiteral("P3|3|8.20000000|50.20000000|0.000|"),
        QStringLiteral("NN|3|8.25000000|50.25000000|0.000|"),
        QStringLiteral("Root|3|7.00000000|49.00000000|0.000|"),
        QStringLiteral("Weg|32|0.00000000|0.00000000|0.000|"),
        QStringLiteral("Weg-1|3|8.30000000|50.30000000|0.000|"),
        QStringLiteral("Weg-2|3|8.40000000|50.40000000|0.000|"),
        QStringLiteral("Bach|32|0.00000000|0.00000000|0.000|"),
        QStringLiteral("Weg-2|3|8.40000000|50.40000000|0.000|"),
        QStringLiteral("Bach-1|3|8.50000000|50.50000000|0.000|"),
        QStringLiteral("Doppel|32|0.00000000|0.00000000|0.000|"),
        QStringLiteral("Doppel-1|7|8.60000000|50.60000000|5.000|"),
        QStringLiteral("Doppel-2|7|8.70000000|50.70000000|6.000|"),
        QStringLiteral("Doppel|32|0.00000000|0.00000000|0.000|"),
        QStringLiteral("Doppel-1|3|8.80000000|50.80000000|0.000|"),
        QStringLiteral("Doppel-2|3|8.90000000|50.90000000|0.000|"),
        QStringLiteral("Ring|32|0.00000000|0.00000000|0.000|"),
        QStringLiteral("Ring-1|3|9.00000000|51.00000000|0.000|"),
        QStringLiteral("Ring-2|3|9.10000000|51.00000000|0.000|"),
        QStringLiteral("Ring-3|3|9.10000000|51.10000000|0.000|"),
        QStringLiteral("Ring-1|3|9.00000000|51.00000000|0.000|"),
    };
    EXPECT_EQ(rows, expected);
    // The odd placemarks of the fixture are passed over or completed without a message; they are
    // no reason to refuse the document.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKMLFileTest, BrokenHostileAndTooDeepDocumentsAreRefusedWithTheXmlErrorAndLoadNothing)
{
    // A hundred thousand nested folders that are never closed. Such a document has to end in a
    // refusal and not in an exhausted call stack.
    QByteArray deep = "<?xml version=\"1.0\"?>\n<kml><Document>";
    for (int k = 0; k < 100000; ++k)
        deep += "<Folder>";
    // In order: an end tag that does not match, an external entity that would pull in a local
    // file, and the deep nesting. All three have to end in the same XML error.
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"broken.kml", "<?xml version=\"1.0\"?>\n<kml><Document><Placemark><name>A</name><Point><coordinates>1,2"
                       "</coordinates></Point></Placemark><Placemark><name>B</nam></Placemark></Document></kml>\n"},
        {"entity.kml", "<?xml version=\"1.0\"?>\n<!DOCTYPE kml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                       "<kml><Placemark><name>&x;</name><Point><coordinates>1,2</coordinates></Point></Placemark>"
                       "</kml>\n"},
        {"deep.kml", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        kxrebtest::WriteText(path, c.text);
        // A recorder for each document, as one message is expected from each.
        KxRecordingFeedback said;
        KxKMLFile file(KxKMLFile::kLineType, &types.types, 2);
        file.SetFeedback(&said);
        EXPECT_EQ(file.Open(path, 1), 0);
        // The null pointers can be passed because no record is loaded: Read has to give -1 before
        // it writes to any of its outputs.
        EXPECT_EQ(file.Read(nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
        ASSERT_EQ(said.Questions().size(), 1);
        EXPECT_EQ(said.Questions().front().question.textId, KxKMLFile::kXmlErrorText);
        EXPECT_TRUE(said.Messages().front().startsWith(QStringLiteral("XML-Fehler in Datei ")));
    }
}

TEST_F(KxKMLFileTest, AnotherRootIsNoKmlAndInBatchUseTheRefusalGoesToTheErrorFile)
{
    const QString path = Path("fremd.kml");
    // The document is well-formed, so the XML error does not apply. It is the root element that
    // leads to the other message.
    kxrebtest::WriteText(path, "<?xml version=\"1.0\"?>\n<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>\n");
    KxKMLFile file(KxKMLFile::kLineType, &types.types, 2);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Die Datei %1 entspricht nicht dem Google KML-Format.").arg(path));

    kxrebtest::BatchReports reports;
    // A second file object for the batch case, so that nothing from the first refusal carries
    // over.
    KxKMLFile batch(KxKMLFile::kLineType, &types.types, 2);
    kxrebtest::ExpectBatchRefusal(batch, path, reports);
}

TEST_F(KxKMLFileTest, AnEmptyFileGivesNoRecordsAndNoMessage)
{
    const QString path = Path("leer.kml");
    kxrebtest::WriteText(path, QByteArray());
    // Preset to 0, so that the 1 below can come only from Open. An empty file counts as opened and
    // merely has no records.
    int opened = 0;
    EXPECT_TRUE(ReadRecords(path, &opened).isEmpty());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKMLFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    const QString path = Path("Projekt.kml");
    kxrebtest::WriteText(path, "alt");
    KxKMLFile file(KxKMLFile::kLineType, &types.types, 2);
    file.SetFeedback(&feedback);
    // Accepts the save dialog with its preset options; what is written does not matter for this
    // test.
    feedback.DecideWith([](KxDecision&) { return true; });
    // Open succeeds because nothing goes to the disk yet. The document is written at Close, and
    // that is the call that reports the failure.
    ASSERT_EQ(file.Open(path, 4), 1);
    const tag_OBJINFO info = types.Info(QStringLiteral("GEB"));
    file.Write(u"               1", 9.3, 51.0, 1.0, 7, &info, nullptr);
    // The folder goes before Close: the document cannot be written beside its target.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    EXPECT_EQ(file.Close(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().endsWith(QStringLiteral("Datei kann nicht geöffnet werden")));
}

TEST_F(KxKMLFileTest, ACancelledSaveDialogOpensNothingAndNoRecordLeavesTheFileAlone)
{
    const QString path = Path("Projekt.kml");
    kxrebtest::WriteText(path, "alt");
    KxKMLFile file(KxKMLFile::kLineType, &types.types, 2);
    file.SetFeedback(&feedback);
    // A declined decision stands for Cancel. Open then gives 0, and the same object can be opened
    // again afterwards.
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(file.Open(path, 4), 0);
    feedback.DecideWith([](KxDecision&) { return true; });
    ASSERT_EQ(file.Open(path, 4), 1);
    // Close without a single record counts as success and writes nothing, so the old content is
    // not replaced by an empty document.
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(KmlTestBytes(path), QByteArray("alt"));
}

TEST_F(KxKMLFileTest, BatchUseTakesTheStoredOptionsWithoutAsking)
{
    kxrebtest::Settings settings;
    // SaveKey takes the addresses of the values, so they have to be variables.
    int groupBy = 1, elev = 0, styles = 1;
    QString icon = QStringLiteral("http://x/icons");
    const QString section = KxKMLSaveDecision::Section();
    ASSERT_EQ(settings.persist.SaveKey(1, section, QStringLiteral("GROUPBY"), &groupBy, feedback), 1);
    ASSERT_EQ(settings.persist.SaveKey(1, section, QStringLiteral("ELEV"), &elev, feedback), 1);
    ASSERT_EQ(settings.persist.SaveKey(1, section, QStringLiteral("STYLES"), &styles, feedback), 1);
    ASSERT_EQ(settings.persist.SaveKey(1, section, QStringLiteral("ICONURL"), &icon, feedback), 1);
    KxKMLSaveDecision decision(QStringLiteral("a.kml"), 0);
    decision.LoadStored(settings.persist);
    EXPECT_EQ(decision.groupBy, 1);
    EXPECT_EQ(decision.elev, 0);
    // The number of decimals was not stored and keeps its preset of 3, while the stored keys
    // replace theirs.
    EXPECT_EQ(decision.decimals, 3);
    EXPECT_EQ(decision.IconAddress(), QStringLiteral("http://x/icons/"));

    KxKMLFile file(KxKMLFile::kLineType, &types.types, 2);
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    // The stored settings must be attached before Open, which reads them in batch use where the
    // dialog would otherwise be asked.
    file.SetPersist(&settings.persist);
    ASSERT_EQ(file.Open(Path("batch.kml"), 4), 1);
    // The presets are the opposite of what is expected, so a parameter that GetTransParams left
    // untouched would fail the comparison.
    int first = 0, second = 1, third = 1;
    EXPECT_EQ(file.GetTransParams(&first, &second, &third), 2u);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    file.Close();
    // Neither a decision nor a message may come up in batch use. No record was written, so Close
    // has nothing to report either.
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKMLFileTest, TheIconAddressGetsOneTrailingSlashAndAnEmptyOneStaysEmpty)
{
    const struct
    {
        const char* typed;
        const char* used;
    } cases[] = {{"http://a/b", "http://a/b/"}, {"http://a/b/", "http://a/b/"}, {"", ""}};
    // An address that already ends in a slash gets no second one. An empty address stays empty,
    // since a lone slash would make a path out of no address.
    for (const auto& c : cases) {
        KxKMLSaveDecision decision(QString(), 1);
        decision.iconUrl = QString::fromUtf8(c.typed);
        EXPECT_EQ(decision.IconAddress(), QString::fromUtf8(c.used)) << c.typed;
    }
}

TEST_F(KxKMLFileTest, TheRegistryMakesTheKmlFileForBothTypes)
{
    KxStdType registry(nullptr);
    // The registry gives the same class for both numbers. The object keeps the number it was made
    // for, and GetType returns it.
    for (const unsigned type : {49u, 81u}) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("a.kml"), type, nullptr, 0, feedback);
        auto* kml = dynamic_cast<KxKMLFile*>(file.get());
        ASSERT_NE(kml, nullptr) << type;
        EXPECT_EQ(kml->GetType(), static_cast<int>(type));
        EXPECT_EQ(kml->HasSaveDialog(), 1);
        // The result is a number and not a plain yes or no; a comparison with 1 would fail here.
        EXPECT_EQ(kml->CanBatch(), 2);
        EXPECT_EQ(kml->HasTransParams(), 1);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKMLFileTest, ThePreScanCountsThePlacemarksOfTheDocument)
{
    // Preset to -1, a value that no count can have, so the result has to come from the scan.
    std::int64_t counts[3] = {-1, -1, -1};
    EXPECT_EQ(KxKMLFile::PreScan(KmlTestData("edge-cases.kml"), nullptr, nullptr, counts, feedback), 1);
    EXPECT_EQ(counts[0], 9);
    const QString broken = Path("broken.kml");
    kxrebtest::WriteText(broken, "<?xml version=\"1.0\"?>\n<kml><Document><Placemark></Placemar></Document></kml>\n");
    // The scan reports a broken document with 0 and a note, where Open asks the user with a
    // message.
    EXPECT_EQ(KxKMLFile::PreScan(broken, nullptr, nullptr, counts, feedback), 0);
    // Checked with an assertion, because last() must not be called on an empty list.
    ASSERT_FALSE(feedback.Notes().isEmpty());
    EXPECT_TRUE(feedback.Notes().last().contains(QStringLiteral("Fehler beim Lesen von Datei")));
}

TEST_F(KxKMLFileTest, OgrinfoListsThePlacemarksPerFolderAtTheirDegrees)
{
    const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    // ogrinfo is an outside program. Where it is missing the test is skipped and does not fail.
    if (ogrinfo.isEmpty())
        GTEST_SKIP() << "ogrinfo missing (tools/deps)";
    const QString path = Path("Projekt.kml");
    ASSERT_EQ(WriteRecords(path, KxKMLFile::kLineType, kKmlTestAllOptions), 1);
    QProcess ogr;
    // Read-only, with all features of all layers listed. GDAL makes a layer of each folder, so
    // grouping by kind shows up as Points and Lines.
    ogr.start(ogrinfo, {QStringLiteral("-ro"), QStringLiteral("-al"), path});
    ASSERT_TRUE(ogr.waitForFinished(30000));
    ASSERT_EQ(ogr.exitCode(), 0);
    QStringList listed;
    for (const QString& line : QString::fromUtf8(ogr.readAllStandardOutput()).split(u'\n')) {
        const QString row = line.trimmed();
        // ogrinfo prints many more lines, such as extents and field lists. Keeping layers, names
        // and geometries in their order shows which placemark belongs to which folder.
        if (row.startsWith(QStringLiteral("Layer name:")) || row.startsWith(QStringLiteral("Name (String)")) ||
            row.startsWith(QStringLiteral("POINT")) || row.startsWith(QStringLiteral("LINESTRING")))
            listed << row;
    }
    // The packed degrees of the records as decimal degrees: 9 30 30 = 9.508333..., 51 00 15 = 51.004166...
    const QStringList expected = {
        QStringLiteral("Layer name: Points"),
        QStringLiteral("Name (String) = 1 / 100.12"),
        QStringLiteral("POINT Z (9.5 51.0 100.123)"),
        QStringLiteral("Name (String) = 2"),
        QStringLiteral("POINT (9.50833333 51.00416667)"),
        QStringLiteral("Name (String) = 3 / 101.50"),
        QStringLiteral("POINT Z (9.51666667 51.00833333 101.5)"),
        QStringLiteral("Name (String) = 4 / 102.00"),
        QStringLiteral("POINT Z (9.525 51.0125 102)"),
        QStringLiteral("Layer name: Lines"),
        QStringLiteral("Name (String) = Z1"),
        QStringLiteral("LINESTRING Z (9.5 51.0 100.123,9.51666667 51.00833333 101.5,9.525 51.0125 102)"),
        QStringLiteral("Name (String) = Z2"),
        QStringLiteral("LINESTRING Z (9.50833333 51.00416667 0,9.51666667 51.00833333 101.5)"),
    };
    // Z2 has one vertex without a height. The line still goes out with three coordinates each, and
    // that vertex gets 0.
    EXPECT_EQ(listed, expected);
}

TEST_F(KxKMLFileTest, ADocumentDeclaredUtf8ReadsAsUtf8)
{
    const QString path = Path("utf8.kml");
    // The encoding is declared as "utf8", not by its registered name "UTF-8". The two bytes of the
    // u umlaut have to come out as one letter even so.
    kxrebtest::WriteText(path, QByteArray("<?xml version=\"1.0\" encoding=\"utf8\"?>\n<kml><Placemark><name>M\xc3\xbcller"
                                          "</name><Point><coordinates>8.5,50.5</coordinates></Point></Placemark>"
                                          "</kml>\n"));
    EXPECT_EQ(ReadRecords(path), QStringList{QStringLiteral("Müller|3|8.50000000|50.50000000|0.000|")});
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKMLFileTest, TheKmlThatGdalWritesFromACsvReadsWithItsPlacemarks)
{
    // kml/ogr-points.kml: GDAL's KML driver wrote it from kml/ogr-points.csv (make_ogr_fixture.sh); the rows are the
    // CSV's rows, the degrees as the CSV has them.
    const QStringList expected = {
        QStringLiteral("Turm|3|8.50000000|50.25000000|0.000|KI|Alt"),
        QStringLiteral("Brunnen|3|8.51000000|50.26000000|0.000|BR"),
        QStringLiteral("Mast|3|8.52000000|50.27000000|0.000|"),
    };
    // The columns of the CSV come back as code and attribute: Turm has "KI|Alt", Brunnen a code
    // alone, and Mast neither.
    EXPECT_EQ(ReadRecords(KmlTestData("ogr-points.kml")), expected);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxKMLFileTest, NamesOutsideTheAnsiCodePageGoOutAsUtf8)
{
    const QString path = Path("Polen.kml");
    std::unique_ptr<KxKMLFile> file = OpenNamedExport(path, KxKMLFile::kPointType, 2);
    ASSERT_TRUE(file);
    const tag_OBJINFO info = types.Info(QStringLiteral("GEB"));
    // The name is padded to 16 characters like all others. Its letters lie outside the Western
    // ANSI code page and would be lost in a conversion to it.
    EXPECT_EQ(file->Write(u"            Łódź", 19.3, 51.45, 0.0, 3, &info, nullptr), 1);
    ASSERT_EQ(file->Close(), 1);
    // The d is written as \x64 because a plain d after \xb3 would be read as another hexadecimal
    // digit of that escape.
    EXPECT_TRUE(KmlTestBytes(path).contains("<name>\xc5\x81\xc3\xb3\x64\xc5\xba</name>"));
    QStringList rows;
    ASSERT_NO_FATAL_FAILURE(kxtest::ReadWithXmllintAndElementTree(path, rows));
    EXPECT_TRUE(rows.contains(QStringLiteral("name\t\tŁódź")));
}

TEST_F(KxKMLFileTest, StoppingTheProgressEndsTheReadAndLoadsNothing)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<kml><Document>\n";
    // The document is long enough for progress to be reported while it is being read. arg(k)
    // replaces both places of %1, so k = 7 gives the name P7 and the longitude 8.7.
    for (int k = 0; k < 3000; ++k)
        text += QStringLiteral("<Placemark><name>P%1</name><Point><coordinates>8.%1,50.5</coordinates></Point>"
                               "</Placemark>\n")
                    .arg(k)
                    .toUtf8();
    text += "</Document></kml>\n";
    const QString path = Path("gross.kml");
    kxrebtest::WriteText(path, text);
    // The first progress call shows the text "Lade KML-Datei...", the second one is the first per cent.
    feedback.StopAtProgress(2);
    // Preset to -1, so that the 0 below shows a refusal by Open and not an untouched variable.
    int opened = -1;
    EXPECT_TRUE(ReadRecords(path, &opened).isEmpty());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(feedback.Texts().value(0), QStringLiteral("Lade KML-Datei..."));
    ASSERT_GE(feedback.Percents().size(), 1);
    // The progress display has to be ended after a stop as well, or it would stay open.
    EXPECT_GE(feedback.EndProgressCalls(), 1);
}

TEST_F(KxKMLFileTest, ACodeThatOnlyLinesUseGetsAFolderWithoutPointPlacemarks)
{
    const QString path = Path("Linien.kml");
    // Groups by code. ZAUN is used by the line alone, while its two vertices are points of the
    // code GEB.
    std::unique_ptr<KxKMLFile> file = OpenNamedExport(path, KxKMLFile::kLineType, 1);
    ASSERT_TRUE(file);
    const tag_OBJINFO geb = types.Info(QStringLiteral("GEB"));
    const tag_OBJINFO zaun = types.Info(QStringLiteral("ZAUN"));
    // The line header comes first, and the two points that follow are its vertices. Written the
    // other way round they would be single points.
    file->Write(u"              Z1", 0, 0, 0, 0x20, &zaun, nullptr);
    file->Write(u"               1", 9.3, 51.0, 0, 3, &geb, nullptr);
    file->Write(u"               2", 9.31, 51.0, 0, 3, &geb, nullptr);
    ASSERT_EQ(file->Close(), 1);
    // The placemarks of each folder, by the folder's name.
    QFile document(path);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&document);
    std::map<QString, QStringList> folders;
    QString folder;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"Folder") {
            // Relies on the name being the first child of a folder, and further down of a
            // placemark. readElementText moves on to the end of the name, so the loop can continue
            // from there.
            reader.readNextStartElement();
            folder = reader.readElementText();
        } else if (reader.name() == u"Placemark") {
            reader.readNextStartElement();
            folders[folder] << reader.readElementText();
        }
    }
    // atEnd is also true after a parse error. This check keeps a document cut short from being
    // compared as if it were complete.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // A folder is named by the code with the description in brackets. The fence stands alone in
    // its folder, without the points it runs through.
    const std::map<QString, QStringList> expected = {
        {QStringLiteral("GEB (Gebäude)"), {QStringLiteral("1"), QStringLiteral("2")}},
        {QStringLiteral("ZAUN (Zaun)"), {QStringLiteral("Z1")}},
    };
    EXPECT_EQ(folders, expected);
}

TEST_F(KxKMLFileTest, PointsWithoutObjectTypeAreWrittenInTheFolderOfTheEmptyCode)
{
    const QString path = Path("Ohne.kml");
    std::unique_ptr<KxKMLFile> file = OpenNamedExport(path, KxKMLFile::kPointType, 2);
    ASSERT_TRUE(file);
    // A default info names no object type. The point must still be written, and it comes back with
    // an empty code.
    const tag_OBJINFO none;
    file->Write(u"              P1", 9.3, 51.0, 0, 3, &none, nullptr);
    ASSERT_EQ(file->Close(), 1);
    EXPECT_EQ(ReadRecords(path), QStringList{QStringLiteral("P1|3|9.50000000|51.00000000|0.000|")});
}
