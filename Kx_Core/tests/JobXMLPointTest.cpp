// The JobXML point record: what one point element of a job gives (coordinates and their validity bits, the
// feature entries in reading order, the stake-out and quality values), read from small documents written here,
// and the record made from a project point for export.

#include "KxXMLFileTestBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/JobXMLPoint.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxCodePages.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Writes small job documents, reads one point element from each and compares the resulting record
// with expected values. The fixture's Read does the whole trip from text to JobXMLPoint, and
// Features flattens the entries so that lists can be compared in one step. Most reading rules sit
// in one table of cases that a single loop runs; separate tests cover encodings, an unreadable ID
// and the record built for export. The feedback object collects the notes of all reads within a
// test, so checks on notes have to count from a starting point.
class JobXMLPointTest : public KxXMLFileTestBase
{
protected:
    /// The first child of the root of a document holding `element`, read with ReadPoint.
    JobXMLPoint Read(const QByteArray& element, bool extended)
    {
        const std::wstring path =
            Write("point.jxl", QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<JOBFile>") + element +
                                   QByteArray("</JOBFile>\n"));
        // This check has to be an EXPECT: ASSERT macros return without a value and so cannot be
        // used in a function that returns a record.
        KxXMLFileReader reader(path);
        QString message;
        EXPECT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("JOBFile");
        // Opens the first child whatever its name is, so the cases can use both PointRecord and
        // Point.
        reader.eOpen();
        JobXMLPoint point;
        point.ReadPoint(reader, extended, feedback);
        reader.eClose();
        // The element was left open for the caller, and the rest of the document still reads.
        EXPECT_FALSE(reader.eOpenToEnd());
        return point;
    }

    /// The feature entries as "key=value".
    static QStringList Features(const JobXMLPoint& point)
    {
        // Keys carry their own bars, so an entry reads "Pipe|DN|=150" for a feature attribute and
        // ".|Code|=MP" for a value of the point itself.
        QStringList entries;
        for (const auto& [key, value] : point.features)
            entries << key + u'=' + value;
        return entries;
    }

    // Lives as long as one test, not one read: the notes of earlier cases are still in it when the
    // next case runs.
    KxRecordingFeedback feedback;
};

// One row of the table: an element, how it is read and what the record must hold afterwards.
struct JobXmlPointCase
{
    // Shown by SCOPED_TRACE when a check fails, as the loop has no other sign of the failing row.
    const char* what;
    const char* element;
    bool extended;
    // Sum of the coordinate bits: North 1, East 2, Elevation 4. East and elevation without north
    // therefore give 6.
    std::uint32_t validity;
    // Compared as a list, so the order of the entries counts as well as their text.
    QStringList features;
    int notes;                                             ///< 7555 notes expected
    std::function<void(const JobXMLPoint&)> more;          ///< further checks; may be empty
};

// The common checks run for every row; values that only one case cares about are checked in its
// `more` function.
TEST_F(JobXMLPointTest, ElementsGiveMembersFeaturesAndValidity)
{
    // Shortens the expected time entries; "=" and the value are appended in the rows.
    const QString t = QStringLiteral(".|TimeStamp-Time|");
    // Raw literals keep quotes and line breaks as typed. The rows with tabs, line feeds or
    // carriage returns in the text use ordinary literals, because their escapes must become real
    // characters.
    const JobXmlPointCase cases[] = {
        {"time stamp with one T", R"(<PointRecord TimeStamp="2019-03-21T14:05:33"><Name>P1</Name>
            <Grid><North>1</North><East>2</East><Elevation>3</Elevation></Grid></PointRecord>)",
         false, 7, {QStringLiteral(".|TimeStamp-Date|=2019-03-21"), t + QStringLiteral("=14:05:33")}, 0, {}},
        {"a second T stays in the time", R"(<PointRecord TimeStamp="2019-03-21T14T05"><Name>P1</Name>
            <Grid><North>1</North></Grid></PointRecord>)",
         false, 1, {QStringLiteral(".|TimeStamp-Date|=2019-03-21"), t + QStringLiteral("=14T05")}, 0, {}},
        {"time stamp without T", R"(<PointRecord TimeStamp="20190321"><Name>P1</Name>
            <Grid><East>2</East></Grid></PointRecord>)", false, 2, {}, 0, {}},
        {"Deleted true empties the validity silently", R"(<PointRecord><Name>P1</Name><Deleted>true</Deleted>
            <Grid><North>1</North><East>2</East></Grid></PointRecord>)", false, 0, {}, 0,
         [](const JobXMLPoint& p) { EXPECT_TRUE(p.deleted); }},
        {"Deleted True does not count", R"(<PointRecord><Name>P1</Name><Deleted>True</Deleted>
            <Grid><North>1</North></Grid></PointRecord>)", false, 1, {}, 0,
         [](const JobXMLPoint& p) { EXPECT_FALSE(p.deleted); }},
        {"Deleted 1 does not count", R"(<PointRecord><Name>P1</Name><Deleted>1</Deleted>
            <Grid><North>1</North></Grid></PointRecord>)", false, 1, {}, 0,
         [](const JobXMLPoint& p) { EXPECT_FALSE(p.deleted); }},
        {"ComputedGrid later wins when extended", R"(<PointRecord><Name>P1</Name>
            <Grid><North>1</North><East>2</East><Elevation>3</Elevation></Grid>
            <ComputedGrid><North>10</North><Elevation>30</Elevation></ComputedGrid></PointRecord>)",
         true, 7, {}, 0, [](const JobXMLPoint& p) {
             // ComputedGrid holds 10 and 30 but no East, so the 2 read from Grid before it stays
             // and the validity remains 7.
             EXPECT_DOUBLE_EQ(p.north, 10.0);
             EXPECT_DOUBLE_EQ(p.east, 2.0);
             EXPECT_DOUBLE_EQ(p.elevation, 30.0);
         }},
        {"ComputedGrid skipped without extended", R"(<PointRecord><Name>P1</Name>
            <ComputedGrid><North>10</North></ComputedGrid></PointRecord>)", false, 0, {}, 1, {}},
        {"an unreadable North leaves bit 1 clear", R"(<PointRecord><Name>P1</Name>
            <Grid><North>abc</North><East>2.5</East><Elevation>3.25</Elevation></Grid></PointRecord>)",
         false, 6, {}, 0, [](const JobXMLPoint& p) {
             // The member keeps 0.0, so only the validity (2 + 4 = 6) tells an unreadable north
             // from a real zero.
             EXPECT_DOUBLE_EQ(p.north, 0.0);
             EXPECT_DOUBLE_EQ(p.east, 2.5);
             EXPECT_DOUBLE_EQ(p.elevation, 3.25);
         }},
        {"an empty Code adds nothing", R"(<PointRecord><Name>P1</Name><Code/><Code></Code>
            <Grid><North>1</North></Grid></PointRecord>)", false, 1, {}, 0,
         [](const JobXMLPoint& p) { EXPECT_TRUE(p.code.empty()); }},
        {"Description keys with and without Name", R"(<PointRecord><Name>P1</Name>
            <Description1 Name="Art">Rohr 12" alt!</Description1><Description>frei</Description>
            <Grid><North>1</North></Grid></PointRecord>)",
         false, 1, {QStringLiteral(".|Art|=Rohr 12\" alt!"), QStringLiteral(".||=frei")}, 0, {}},
        {"texts read whole", "<PointRecord><Name>P 1</Name><Code>MP\t3 &amp; \"x\"</Code>"
                             "<SurveyMethod>Ein\nzwei</SurveyMethod><Grid><North>1</North></Grid></PointRecord>",
         false, 1, {QStringLiteral(".|Code|=MP\t3 & \"x\""), QStringLiteral(".|Survey Method|=Ein\nzwei")}, 0,
         [](const JobXMLPoint& p) {
             // The blank inside the name survives reading, as do the tab and the line feed in the
             // other texts.
             EXPECT_EQ(p.name, "P 1");
             EXPECT_EQ(p.surveyMethod, "Ein\nzwei");
         }},
        {"line ends come as line feeds", "<Point><Name>P1</Name><Code>A\r\nB\rC</Code><Grid><North>1</North></Grid></Point>",
         false, 1, {QStringLiteral(".|Code|=A\nB\nC")}, 0, {}},
        {"quality values formatted", R"(<PointRecord><Name>P1</Name><Grid><North>1</North></Grid>
            <Precision><Horizontal>0.012</Horizontal><Vertical>0.02</Vertical></Precision>
            <QualityControl1><NumberOfSatellites>9</NumberOfSatellites><NumberOfPositionsUsed>4</NumberOfPositionsUsed>
            <PDOP>1.5</PDOP><HDOP>0.9</HDOP><VDOP>1.25</VDOP></QualityControl1><RTK_Base>B7</RTK_Base></PointRecord>)",
         false, 1, {QStringLiteral(".|Precision Hz|=0.0120"), QStringLiteral(".|Precision Vt|=0.0200"),
                    QStringLiteral(".|Number of Satellites|=9"), QStringLiteral(".|PDOP|=1.500000"),
                    QStringLiteral(".|HDOP|=0.900000"), QStringLiteral(".|VDOP|=1.250000"),
                    QStringLiteral(".|RTK Base|=B7")}, 0,
         [](const JobXMLPoint& p) {
             // Both counts reach the record, but only the number of satellites is also expected
             // among the features.
             EXPECT_EQ(p.satellites, 9);
             EXPECT_EQ(p.positionsUsed, 4);
             EXPECT_DOUBLE_EQ(p.precisionHz, 0.012);
         }},
        {"RoadDesign keeps designKind", R"(<PointRecord><Name>P1</Name><Grid><North>1</North></Grid>
            <Stakeout><RoadDesign><Name>Str</Name><Station>12.5</Station><Offset>-1.5</Offset>
            <Elevation>99</Elevation></RoadDesign><LinearDeltas><DeltaStation>0.01</DeltaStation>
            <DeltaOffset>0.02</DeltaOffset><DeltaElevation>0.03</DeltaElevation></LinearDeltas></Stakeout></PointRecord>)",
         true, 1, {}, 0, [](const JobXMLPoint& p) {
             EXPECT_TRUE(p.isStakeout);
             // A road design sets the stake-out flag and leaves the kind at 0; a point design
             // gives 1, as the next case shows.
             EXPECT_EQ(p.designKind, 0);
             EXPECT_EQ(p.designLineName, "Str");
             EXPECT_DOUBLE_EQ(p.station, 12.5);
             EXPECT_DOUBLE_EQ(p.offset, -1.5);
             // The Elevation inside RoadDesign goes to the design height and not to the point: the
             // expected validity is 1, north alone.
             EXPECT_DOUBLE_EQ(p.designElevation, 99.0);
             EXPECT_DOUBLE_EQ(p.linearDeltaElevation, 0.03);
         }},
        {"point design, deltas and WGS84", R"(<PointRecord ID="00000a1F"><Name>P1</Name><Grid><North>1</North></Grid>
            <Stakeout><PointDesign><Name>D1</Name><Code>MP</Code><DesignElevation>5</DesignElevation></PointDesign>
            <GridDeltas><DeltaNorth>0.1</DeltaNorth><DeltaEast>-0.2</DeltaEast><DeltaElevation>0.3</DeltaElevation>
            </GridDeltas><DTMDesign><Name>DGM</Name><VerticalOffset>0.5</VerticalOffset></DTMDesign></Stakeout>
            <WGS84><Latitude>48.1</Latitude><Longitude>11.5</Longitude><Height>520</Height></WGS84></PointRecord>)",
         true, 1, {}, 0, [](const JobXMLPoint& p) {
             // The ID attribute is read as hexadecimal in either letter case: 00000a1F is 0xa1f,
             // or 2591.
             EXPECT_EQ(p.recordId, 0xa1f);
             EXPECT_EQ(p.designKind, 1);
             EXPECT_EQ(p.designName, "D1");
             EXPECT_EQ(p.designCode, "MP");
             EXPECT_DOUBLE_EQ(p.designElevation, 5.0);
             EXPECT_DOUBLE_EQ(p.deltaEast, -0.2);
             EXPECT_TRUE(p.hasDtmDesign);
             EXPECT_EQ(p.dtmDesignName, "DGM");
             // The geographic position has a flag of its own and adds nothing to the validity,
             // which stays 1 from North.
             EXPECT_TRUE(p.hasWgs84);
             EXPECT_DOUBLE_EQ(p.latitude, 48.1);
             EXPECT_DOUBLE_EQ(p.height, 520.0);
         }},
        {"without coordinates but with Method: silent", R"(<Point><Name>Q</Name><Method>Keyed</Method></Point>)",
         false, 0, {}, 0, [](const JobXMLPoint& p) { EXPECT_EQ(p.method, "Keyed"); }},
        {"without coordinates and Method: 7555", R"(<Point><Name>Q</Name></Point>)", false, 0, {}, 1, {}},
        {"Method does not excuse an extended reading", R"(<Point><Name>Q</Name><Method/></Point>)", true, 0, {}, 1,
         {}},
        {"features in order, unnamed attributes dropped", R"(<PointRecord><Name>P1</Name><Grid><North>1</North></Grid>
            <Features><Feature Name="Pipe"><Attribute><Name>Material</Name><Value>PVC</Value></Attribute>
            <Attribute><Name></Name><Value>x</Value></Attribute><Attribute><Name>Leer</Name></Attribute>
            <Attribute><Name>DN</Name><Value>100</Value><Value>150</Value></Attribute></Feature>
            <Feature Name="Nix"/><Other/></Features></PointRecord>)",
         false, 1, {QStringLiteral("Pipe|Material|=PVC"), QStringLiteral("Pipe|Leer|="),
                    QStringLiteral("Pipe|DN|=150")}, 0, {}},
    };
    for (const JobXmlPointCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The notes add up over the rows, so each row is judged by the difference to this count.
        const qsizetype before = feedback.Notes().size();
        const JobXMLPoint point = Read(QByteArray(c.element), c.extended);
        EXPECT_EQ(point.validity, c.validity);
        EXPECT_EQ(Features(point), c.features);
        // An ASSERT, because back() below must not be called on an empty list when an expected
        // note is missing.
        ASSERT_EQ(feedback.Notes().size() - before, c.notes);
        if (c.notes > 0) {
            // Only the last note is compared; for the point Q it must read "JobXML: Der Punkt Q
            // hat keine gültigen Koordinaten." The names in these rows are plain ASCII, so
            // fromStdString gives them back unchanged.
            EXPECT_EQ(feedback.Notes().back(), QStringLiteral("JobXML: Der Punkt %1 hat keine gültigen Koordinaten.")
                                                   .arg(QString::fromStdString(point.name)));
        }
        // Calling an empty std::function throws, so rows without further checks are skipped here.
        if (c.more)
            c.more(point);
    }
}

// The same document is read under three spellings of the encoding, and each must give the same
// name.
TEST_F(JobXMLPointTest, UmlautsOfAJobDeclaringUtf8WithoutHyphenAreDecoded)
{
    for (const char* encoding : {"utf-8", "utf8", "UTF8"}) {
        SCOPED_TRACE(encoding);
        // The two bytes c3 9f are the UTF-8 form of ß. The literal is split after them because a
        // following "e" would be taken as a further hexadecimal digit of the escape.
        const std::wstring path = Write("utf8.jxl", QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding +
                                                        QByteArray("\"?>\n<JOBFile><Point><Name>Stra\xc3\x9f"
                                                                   "e</Name><Grid><North>1</North></Grid></Point>"
                                                                   "</JOBFile>\n"));
        KxXMLFileReader reader(path);
        QString message;
        // Here the check can be an ASSERT, since a test body returns nothing; it also ends the
        // loop at the first encoding that is refused.
        ASSERT_TRUE(reader.checkIntegrity(message));
        reader.eOpen("JOBFile");
        reader.eOpen("Point");
        JobXMLPoint point;
        point.ReadPoint(reader, false, feedback);
        // The record holds its name in the ANSI code page, so the expected text is converted the
        // same way instead of being compared as UTF-8.
        EXPECT_EQ(point.name, GetAnsiString(QStringLiteral("Straße")));
    }
}

// An ID that cannot be read as a number must end the reading with error 7354 and not be passed
// over.
TEST_F(JobXMLPointTest, AnIdThatIsNotHexadecimalPassesToTheCallerWithWhatWasRead)
{
    // Without this flag the test would also pass if nothing were thrown, as the checks in the
    // handlers would then never run.
    bool thrown = false;
    try {
        // The exception leaves Read before its closing checks, and no record is returned.
        Read("<PointRecord><Name>P1</Name><Code>MP</Code><ID>XYZ</ID><Code>B</Code></PointRecord>", false);
    } catch (int code) {
        // The error may arrive as a bare number or as a KxXMLError; both forms are accepted if
        // they carry 7354.
        thrown = true;
        EXPECT_EQ(code, 7354);
    } catch (const KxXMLError& error) {
        thrown = true;
        EXPECT_EQ(error.GetMessage(), 7354);
    }
    EXPECT_TRUE(thrown);
}

// Builds the record from values instead of a document; no file or reader is involved.
TEST_F(JobXMLPointTest, ProjectPointForExportTakesTheSelectedAttributes)
{
    KxObjectTypes types{0};
    tag_OBJINFO info;
    info.pObjType = types.GetObjectType(QStringLiteral("MP"), 1, 0);
    // Split at the bars this gives 1 "rot", 2 empty, 3 "blau" and 4 "grün".
    info.attributes = QStringLiteral("rot||blau|grün");
    const std::set<QString> selection = {QStringLiteral("Attribut 1"), QStringLiteral("Attribut 2"),
                                         QStringLiteral("Attribut 4")};
    // The coordinates are passed east first, then north and elevation, while the validity bits
    // count north first. The last argument is the number of attributes the program has.
    const JobXMLPoint point(QStringLiteral("  P 7  "), 10.0, 20.0, 40.0, 7u, info, selection, 3);
    // Blanks around the name are removed, the one inside stays.
    EXPECT_EQ(point.name, "P 7");
    // The code is the name of the object type in the point's info.
    EXPECT_EQ(point.code, "MP");
    EXPECT_DOUBLE_EQ(point.east, 10.0);
    EXPECT_DOUBLE_EQ(point.north, 20.0);
    EXPECT_DOUBLE_EQ(point.elevation, 40.0);
    EXPECT_EQ(point.validity, 7u);
    // Attribute 2 is empty and 3 not chosen; 4 lies beyond the three attributes of the program.
    EXPECT_EQ(Features(point), QStringList({QStringLiteral("Attribut 1=rot")}));
    // No geographic position was passed in, and the latitude is then expected to be -1.
    EXPECT_DOUBLE_EQ(point.latitude, -1.0);
}
} // namespace
