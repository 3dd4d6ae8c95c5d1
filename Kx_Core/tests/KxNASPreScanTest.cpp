// The NAS integrity check and pre-scan with the quality and geometry readers. The fixtures of tests/data/nas are
// written by make_nas_fixtures.py; nas_oracle.txt holds what GDAL's NAS driver reads from them (nas_oracle.py), so
// the counts per class and the coordinates are checked against an independent reader. Small documents written by
// the tests show the geometry and error cases.

#include "nas/KxNASRead.h"

#include "KxNASTestDocuments.h"
#include "KxTestEnv.h"
#include "stdfile/KxXMLError.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>

namespace
{
// Passed to CheckIntegrity as the format name. The batch notes are expected to quote it word for
// word as 'NAS XML', so a change here has to be made in that expectation as well.
const QString kNASFormat = QStringLiteral("NAS XML");

QString NASFixture(const QString& name)
{
    return kxtest::DataPath(QStringLiteral("nas/") + name);
}

/// The oracle's lines of one kind ("count" or "geom"), each split at blanks, without the kind.
QList<QStringList> NASOracle(const QString& kind)
{
    // A line of the form kind, file, class, number comes back as a row with the file at index 0,
    // the class at 1 and the number at 2, because the kind is taken off. Callers index rows on
    // that basis.
    QFile file(NASFixture(QStringLiteral("nas_oracle.txt")));
    // A non-fatal check, because googletest's ASSERT macros return without a value and can't be
    // used in a function that returns one. If the file can't be opened, the failure is recorded
    // here and the callers go on with whatever rows they get.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<QStringList> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Skipping empty parts keeps the field positions stable when several blanks separate two
        // fields. A blank line gives an empty list.
        QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
        // The emptiness test has to come first, since takeFirst needs an element. takeFirst also
        // shortens the list, so the appended row no longer holds the kind.
        if (!fields.isEmpty() && fields.takeFirst() == kind) rows.append(fields);
    }
    return rows;
}

// Googletest builds a new fixture object for each test, so lists, feedback and folder start out
// empty every time. Within one test they are shared by all scans: PreScan appends to the features
// and the system list and does not reset them. A test that scans several documents and wants to
// look at each one alone must clear the features in between.
class KxNASPreScanTest : public ::testing::Test
{
protected:
    /// Pre-scans a file with presentation objects unless told otherwise; PreScan's result.
    int Scan(const QString& path, int withTexts = 1)
    {
        // The temporary folder goes in as the place where the scan looks for NASFunctions.DAT. As
        // long as a test hasn't written that file there, the built-in function names apply. The
        // trailing slash is added here because path() returns the folder without one. A KxXMLError
        // from the reader passes through to the test.
        return KxNASRead::PreScan(path, &crsList, defaultCrs, features, withTexts, dir.path() + u'/', feedback);
    }

    /// Writes a stock extract whose one feature collection holds `members`; its path.
    QString Document(const QString& members, const QString& name = QStringLiteral("doc.xml"))
    {
        // The three lines before the placeholder are part of the contract: the members start on
        // the fourth line, and the line numbers expected in WarnsOfAPositionThatCannotBeRead
        // depend on it. Only the gml prefix is declared. The wfs, xlink and adv prefixes that the
        // tests use are not, so the scan has to take prefixed names as plain text.
        const QString text = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<AX_Bestandsdatenauszug xmlns:gml=\"http://www.opengis.net/gml/3.2\">\n"
                                 "<enthaelt><wfs:FeatureCollection>\n%1</wfs:FeatureCollection></enthaelt>\n"
                                 "</AX_Bestandsdatenauszug>\n")
                                 .arg(members);
        return Write(name, text.toUtf8());
    }

    /// A member of one feature of class AX_Test with the given properties.
    static QString Member(const QString& id, const QString& properties)
    {
        // Both values go into one arg call, which replaces the two placeholders in a single pass.
        // With two chained calls, a percent sign followed by a digit in the id could be taken for
        // a placeholder. The closing line break puts the next member on a line of its own.
        return QStringLiteral("<gml:featureMember><AX_Test gml:id=\"%1\">%2</AX_Test></gml:featureMember>\n")
            .arg(id, properties);
    }

    // Writes the bytes unchanged into the temporary folder and returns the full path, ready for
    // Scan. An existing file of that name is replaced, which lets a test reuse doc.xml for one
    // document after another.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // The file is closed, and its buffer flushed, when this object goes out of scope on
        // return. The scan that follows therefore sees the complete content.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Searches in reading order and returns the first feature with this id, or null if there is
    // none, so callers assert on the result before using it. The feature stays owned by the list:
    // the pointer survives further scans that append, but not a clear or FreeVector.
    const tagFEATUREMEMBER* Feature(const QString& id) const
    {
        for (const auto& f : features)
            if (f->m_Id == id) return f.get();
        return nullptr;
    }

    // Holds the written documents and the function name file, and is deleted together with the
    // fixture.
    QTemporaryDir dir;
    // Short names of the reference systems in the order they were first met, without duplicates,
    // across all scans of a test.
    QStringList crsList;
    // Goes into the scan and comes back out: a declaration marked as standard replaces whatever
    // the caller had set.
    QString defaultCrs;
    // Owns the records. Each scan adds its features at the end, in document order.
    KxNASFeatures features;
    // Records notes, questions and progress calls of all scans in a test, so expected counts of
    // notes cover everything scanned so far.
    KxRecordingFeedback feedback;
};

TEST_F(KxNASPreScanTest, ReadsAsManyFeaturesPerClassAsGdalsNasDriver)
{
    for (const QString& file : {QStringLiteral("stock.xml"), QStringLiteral("update.xml")}) {
        // Without this the second file would be counted together with the features of the first.
        features.clear();
        ASSERT_EQ(Scan(NASFixture(file)), 1) << file.toStdString();
        // Comparing whole maps catches a class that only one side knows, not just differing
        // numbers. A missing key starts at 0 when it is incremented.
        std::map<QString, int> ours;
        for (const auto& f : features)
            ++ours[f->m_Class];
        std::map<QString, int> gdal;
        // The oracle lists both fixtures in one file, so rows of the other fixture are passed
        // over.
        for (const QStringList& row : NASOracle(QStringLiteral("count")))
            if (row.at(0) == file) gdal[row.at(1)] = row.at(2).toInt();
        EXPECT_EQ(ours, gdal) << file.toStdString();
    }
}

TEST_F(KxNASPreScanTest, StoresTheCoordinatesGdalsNasDriverReads)
{
    // Both files are scanned into one list, so every geometry row can be looked up by id alone,
    // whichever fixture it comes from.
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("stock.xml"))), 1);
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("update.xml"))), 1);
    const QList<QStringList> rows = NASOracle(QStringLiteral("geom"));
    // Guards against an empty or shortened oracle, with which the loop below would pass without
    // comparing anything.
    ASSERT_EQ(rows.size(), 7);
    for (const QStringList& row : rows) {
        const tagFEATUREMEMBER* f = Feature(row.at(1));
        ASSERT_NE(f, nullptr) << row.at(1).toStdString();
        std::vector<double> xs;
        std::vector<double> ys;
        // The step depends on the token, so the loop header has none: a separator takes one field,
        // a coordinate pair two. The fields "1 2 | 5 6" give xs {1, 1e100, 5} and ys {2, 1e100,
        // 6}.
        for (int i = 2; i < row.size();) {
            if (row.at(i) == u'|') {
                // PreScan separates the parts of a geometry by a vertex whose two coordinates are
                // 1e100. The oracle's bar is turned into the same marker, so that the indices of
                // both sides stay aligned.
                xs.push_back(1e100);
                ys.push_back(1e100);
                ++i;
                continue;
            }
            xs.push_back(row.at(i).toDouble());
            ys.push_back(row.at(i + 1).toDouble());
            i += 2;
        }
        // Fatal on purpose, since the loop below indexes both vectors up to the expected size.
        ASSERT_EQ(f->m_X.size(), xs.size()) << row.at(1).toStdString();
        ASSERT_EQ(f->m_Y.size(), ys.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // The tolerance matters for real coordinates only. For a separator both sides hold the
            // same 1e100, and the difference is exactly 0.
            EXPECT_NEAR(f->m_X[i], xs[i], 1e-9) << row.at(1).toStdString() << " vertex " << i;
            EXPECT_NEAR(f->m_Y[i], ys[i], 1e-9) << row.at(1).toStdString() << " vertex " << i;
        }
    }
}

TEST_F(KxNASPreScanTest, FillsTheRecordsOfTheStockExtract)
{
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("stock.xml"))), 1);
    // The order is that of first appearance, not alphabetical. The default is a different entry
    // from the system the parcel itself is in, which shows that the two are kept apart.
    EXPECT_EQ(crsList, QStringList({QStringLiteral("ETRS89_UTM32"), QStringLiteral("EPSG_25832")}));
    EXPECT_EQ(defaultCrs, QStringLiteral("EPSG_25832"));

    const tagFEATUREMEMBER* parcel = Feature(QStringLiteral("DENW000000000001XX"));
    ASSERT_NE(parcel, nullptr);
    EXPECT_EQ(parcel->m_Class, QStringLiteral("AX_Flurstueck"));
    // Name and key have fixed widths padded with underscores. The name has 16 characters. The key
    // has 20: the same 16 with "05" in front and two more underscores behind.
    EXPECT_EQ(parcel->m_Name, QStringLiteral("2446___00028____"));
    EXPECT_EQ(parcel->m_ParcelKey, QStringLiteral("052446___00028______"));
    EXPECT_EQ(parcel->m_Number, QStringLiteral("28/3"));
    EXPECT_EQ(parcel->m_Area, QStringLiteral("1100"));
    EXPECT_EQ(parcel->m_Crs, QStringLiteral("ETRS89_UTM32"));
    EXPECT_EQ(parcel->GetBooking().m_BookedOnId, QStringLiteral("DENW000000000020XX"));
    // Two rings of five vertices and one separator make 11 entries. The separator sits at index 5,
    // right after the first ring, and has an empty kind along with its 1e100 coordinate.
    ASSERT_EQ(parcel->m_VertexKinds.size(), 11);
    EXPECT_EQ(parcel->m_VertexKinds.at(5), QString());
    EXPECT_EQ(parcel->m_X[5], 1e100);
    EXPECT_EQ(parcel->m_VertexKinds.count(QStringLiteral("gml:LinearRing")), 10);

    const tagFEATUREMEMBER* building = Feature(QStringLiteral("DENW000000000002XX"));
    ASSERT_NE(building, nullptr);
    // Several function codes of one building are joined by a plus sign into a single string.
    EXPECT_EQ(building->m_Functions, QStringLiteral("2000+1313"));
    // The kind is stored per vertex and names the segment the vertex was read from, so a curve of
    // mixed segments can be taken apart again: three vertices of the line string, then three of
    // the arc.
    EXPECT_EQ(building->m_VertexKinds,
              QStringList({QStringLiteral("gml:LineStringSegment"), QStringLiteral("gml:LineStringSegment"),
                           QStringLiteral("gml:LineStringSegment"), QStringLiteral("gml:Arc"),
                           QStringLiteral("gml:Arc"), QStringLiteral("gml:Arc")}));

    const tagFEATUREMEMBER* tower = Feature(QStringLiteral("DENW000000000006XX"));
    ASSERT_NE(tower, nullptr);
    // A multi-point puts one extra entry in front of the kinds of its points. Here that makes four
    // kinds for three coordinate pairs, so kinds and coordinates do not share an index in this
    // case, as they do for the parcel.
    EXPECT_EQ(tower->m_VertexKinds, QStringList({QStringLiteral("MultiPoint"), QStringLiteral("gml:Point"),
                                                 QStringLiteral("gml:Point"), QStringLiteral("gml:Point")}));
    EXPECT_EQ(tower->m_X.size(), 3u);

    // This record is present because Scan asks for presentation objects by default. It points to
    // the parcel above through m_PresentsId.
    const tagFEATUREMEMBER* label = Feature(QStringLiteral("DENW000000000007XX"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_Class, QStringLiteral("AP_PTO"));
    EXPECT_EQ(label->m_PresentsId, QStringLiteral("DENW000000000001XX"));
    EXPECT_EQ(label->GetLabel().m_Text, QStringLiteral("Am Markt 3"));
    EXPECT_EQ(label->GetLabel().m_HorzAlign, QStringLiteral("zentrisch"));
    EXPECT_EQ(label->GetLabel().m_Models, QStringLiteral("DKKM1000"));
    EXPECT_DOUBLE_EQ(label->m_Angle, 0.5);
}

TEST_F(KxNASPreScanTest, ReadsTheQualityOfBothOriginPaths)
{
    // The fixture has one feature whose quality data sit under a process step and one where they
    // sit under a source. Both must end up in the same quality fields.
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("stock.xml"))), 1);
    const tagFEATUREMEMBER* step = Feature(QStringLiteral("DENW000000000004XX"));
    ASSERT_NE(step, nullptr);
    // The id is that of the boundary point checked at the end of this test. The two records are
    // linked by this reference alone.
    EXPECT_EQ(step->m_PartOfId, QStringLiteral("DENW000000000003XX"));
    EXPECT_EQ(step->GetQuality().m_Acquisition, QStringLiteral("1000"));
    EXPECT_EQ(step->GetQuality().m_Origin, QString()) << "the process step's own description is no origin";
    EXPECT_EQ(step->GetQuality().m_AccuracyLevel, QStringLiteral("2100"));
    EXPECT_EQ(step->GetQuality().m_Trust, QStringLiteral("1100"));

    const tagFEATUREMEMBER* source = Feature(QStringLiteral("DENW000000000005XX"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->m_Class, QStringLiteral("AX_PunktortAU"));
    EXPECT_EQ(source->m_Name, QStringLiteral("Punkt")) << "a name is one word";
    EXPECT_EQ(source->GetQuality().m_Origin, QStringLiteral("Katasterzahlen")) << "a description is one word";
    EXPECT_EQ(source->GetQuality().m_Acquisition, QStringLiteral("1200")) << "no point-position code on the source path";
    // The flag is kept as the text of the document and not turned into a number or a bool.
    EXPECT_EQ(source->GetQuality().m_Reliability, QStringLiteral("true"));
    EXPECT_EQ(source->GetQuality().m_Kind, QStringLiteral("Grenzpunkt"));

    const tagFEATUREMEMBER* boundary = Feature(QStringLiteral("DENW000000000003XX"));
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->m_Name, QStringLiteral("324460000500012"));
    EXPECT_EQ(boundary->GetQuality().m_Marking, QStringLiteral("1100"));
    // The boundary point has no coordinates of its own. A feature without geometry is still
    // recorded, with empty vectors.
    EXPECT_TRUE(boundary->m_X.empty());
}

TEST_F(KxNASPreScanTest, ReadsTheLandRegisterChain)
{
    // Each record holds ids, not pointers, so a chain is followed by looking up the next id: the
    // booking place 021 leads to the sheet 030, the name number 040 to the person 050, and the
    // person to the address 060.
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("stock.xml"))), 1);
    const tagFEATUREMEMBER* place = Feature(QStringLiteral("DENW000000000021XX"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetBooking().m_BookingType, QStringLiteral("1100"));
    EXPECT_EQ(place->GetBooking().m_ComponentOfId, QStringLiteral("DENW000000000030XX"));
    // This is the place the parcel in FillsTheRecordsOfTheStockExtract is booked on, so a parcel
    // can reach the sheet through a second booking place that refers to its own.
    EXPECT_EQ(place->GetBooking().m_ZuId, QStringLiteral("DENW000000000020XX"));
    const tagFEATUREMEMBER* sheet = Feature(QStringLiteral("DENW000000000030XX"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetBooking().m_SheetLand, QStringLiteral("05"));
    EXPECT_EQ(sheet->GetBooking().m_SheetDistrict, QStringLiteral("2446"));
    EXPECT_EQ(sheet->GetBooking().m_SheetNumber, QStringLiteral("0000123"));
    // The key is not the three parts simply strung together: 05, 2446 and 0000123 would give 13
    // characters, while the key has 12. It is therefore checked separately.
    EXPECT_EQ(sheet->GetBooking().m_SheetKey, QStringLiteral("052446000123"));
    const tagFEATUREMEMBER* number = Feature(QStringLiteral("DENW000000000040XX"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetBooking().m_NamesId, QStringLiteral("DENW000000000050XX"));
    const tagFEATUREMEMBER* person = Feature(QStringLiteral("DENW000000000050XX"));
    ASSERT_NE(person, nullptr);
    // Unlike m_Name, which stops after the first word, this field keeps both words.
    EXPECT_EQ(person->GetOwner().m_FirstName, QStringLiteral("Max Peter"));
    EXPECT_EQ(person->GetOwner().m_Salutation, QStringLiteral("2000"));
    EXPECT_EQ(person->GetOwner().m_Degree, QStringLiteral("Dr."));
    EXPECT_EQ(person->GetOwner().m_AddressId, QStringLiteral("DENW000000000060XX"));
    const tagFEATUREMEMBER* address = Feature(QStringLiteral("DENW000000000060XX"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetAddress().m_Street, QStringLiteral("Am Markt"));
    EXPECT_EQ(address->GetAddress().m_HouseNumber, QStringLiteral("3a"));
    // The house number is stored twice, in the address data and in the general number field that
    // holds 28/3 for a parcel.
    EXPECT_EQ(address->m_Number, QStringLiteral("3a"));
    EXPECT_EQ(address->GetAddress().m_PostTown, QStringLiteral("Musterstadt"));
}

TEST_F(KxNASPreScanTest, LeavesPresentationObjectsOutUnlessAsked)
{
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("stock.xml")), 0), 1);
    EXPECT_EQ(Feature(QStringLiteral("DENW000000000007XX")), nullptr);
    // The parcel must still be there. Otherwise an empty result would satisfy the check above.
    EXPECT_NE(Feature(QStringLiteral("DENW000000000001XX")), nullptr);
}

TEST_F(KxNASPreScanTest, ChecksTheDeclarationAndTheRoot)
{
    const struct
    {
        const char* file;
        int passes;
        // Text id of the question. It is 0 for files that pass, where it is not looked at.
        unsigned question; ///< asked in interactive mode
        const char* inMessage;
    } cases[] = {
        {"stock.xml", 1, 0, ""},
        {"update.xml", 1, 0, ""},
        {"otherprefix.xml", 1, 0, ""},
        {"nodeclaration.xml", 0, 7535, "Keine Angaben zur XML-Version."},
        {"otherroot.xml", 0, 7536, "enthält keinen NAS-Bestandsdatenauszug"},
    };
    // Each file is checked twice, because the second argument selects how a failure is reported: 1
    // asks a question, 0 writes a note. Each call gets its own recorder, so the expected count is
    // one per mode.
    for (const auto& c : cases) {
        const QString path = NASFixture(QString::fromLatin1(c.file));
        KxRecordingFeedback interactive;
        EXPECT_EQ(KxNASRead::CheckIntegrity(path, 1, kNASFormat, interactive), c.passes) << c.file;
        KxRecordingFeedback batch;
        EXPECT_EQ(KxNASRead::CheckIntegrity(path, 0, kNASFormat, batch), c.passes) << c.file;
        if (c.passes) {
            EXPECT_TRUE(interactive.Questions().isEmpty() && batch.Notes().isEmpty()) << c.file;
            // A file that passes leaves no question behind, so the indexed checks below must not
            // be reached.
            continue;
        }
        ASSERT_EQ(interactive.Questions().size(), 1) << c.file;
        EXPECT_EQ(interactive.Questions().at(0).question.textId, c.question) << c.file;
        // The expected text contains an umlaut and is decoded as UTF-8. Latin-1, which is enough
        // for the file names, would garble it.
        EXPECT_TRUE(interactive.Messages().at(0).contains(QString::fromUtf8(c.inMessage)))
            << interactive.Messages().at(0).toStdString();
        EXPECT_TRUE(interactive.Messages().at(0).contains(path)) << c.file;
        ASSERT_EQ(batch.Notes().size(), 1) << c.file;
        EXPECT_TRUE(batch.Notes().at(0).startsWith(QStringLiteral("NASRead: Beim Laden der Datei ") + path))
            << batch.Notes().at(0).toStdString();
        EXPECT_TRUE(batch.Notes().at(0).contains(QStringLiteral("im Format 'NAS XML'")));
        EXPECT_TRUE(batch.Questions().isEmpty());
    }
    // A file that does not exist fails the check as well, but without asking the user anything.
    KxRecordingFeedback missing;
    EXPECT_EQ(KxNASRead::CheckIntegrity(dir.filePath(QStringLiteral("none.xml")), 1, kNASFormat, missing), 0);
    EXPECT_TRUE(missing.Questions().isEmpty());
}

TEST_F(KxNASPreScanTest, WalksOnlyTheRootsItKnows)
{
    // This root passes CheckIntegrity, yet the scan collects nothing from it and still returns 1.
    // A result of 1 means the scan ran to its end, not that it found features.
    EXPECT_EQ(Scan(NASFixture(QStringLiteral("otherprefix.xml"))), 1);
    EXPECT_TRUE(features.empty());
    EXPECT_EQ(Scan(NASFixture(QStringLiteral("update.xml"))), 1);
    // The features are deliberately not cleared after the first scan: a count of one proves that
    // the first file added none. The list of systems is checked in the same way.
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0]->m_Name, QStringLiteral("Neu"));
    EXPECT_EQ(crsList, QStringList({QStringLiteral("EPSG_25832")}));
}

TEST_F(KxNASPreScanTest, ReadsTheGeometryCases)
{
    // The rows set out what is stored and what is passed over. A third value in a position is
    // ignored, and in "1 2 3 4 5" the last value has no partner, which leaves (1,2) and (3,4). A
    // bare gml:LineString and an element with the prefix g store nothing. Two polygons of three
    // vertices give 3 + 1 + 3 = 7 entries, the middle one being the separator.
    const struct
    {
        const char* geometry;
        int vertices;            ///< coordinate pairs stored
        std::vector<double> xs;  ///< their east values
        int kinds;               ///< entries of m_VertexKinds
    } cases[] = {
        {"<gml:Point><gml:pos>10.5 20.25</gml:pos></gml:Point>", 1, {10.5}, 1},
        {"<gml:Point><gml:pos>10.5 20.25 99.0</gml:pos></gml:Point>", 1, {10.5}, 1},
        {"<gml:Curve><gml:segments><gml:LineStringSegment><gml:posList>1 2 3 4 5</gml:posList>"
         "</gml:LineStringSegment></gml:segments></gml:Curve>", 2, {1, 3}, 2},
        {"<gml:LineString><gml:posList>1 2 3 4</gml:posList></gml:LineString>", 0, {}, 0},
        {"<g:Point><g:pos>1 2</g:pos></g:Point>", 0, {}, 0},
        {"<gml:Polygon><gml:exterior><gml:LinearRing><gml:pos>1 1</gml:pos><gml:pos>2 1</gml:pos>"
         "<gml:pos>1 1</gml:pos></gml:LinearRing></gml:exterior></gml:Polygon>"
         "<gml:Polygon><gml:exterior><gml:LinearRing><gml:posList>5 5 6 5 5 5</gml:posList></gml:LinearRing>"
         "</gml:exterior></gml:Polygon>", 7, {1, 2, 1, 1e100, 5, 6, 5}, 7},
        {"<gml:MultiSurface><gml:surfaceMember><gml:Surface><gml:polygonPatches><gml:PolygonPatch><gml:exterior>"
         "<gml:LinearRing><gml:posList>1 1 2 1 1 1</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch>"
         "</gml:polygonPatches></gml:Surface></gml:surfaceMember></gml:MultiSurface>", 3, {1, 2, 1}, 3},
        {"<gml:MultiCurve><gml:curveMember><gml:Curve><gml:segments><gml:Arc><gml:posList>0 0 1 1 2 0</gml:posList>"
         "</gml:Arc></gml:segments></gml:Curve></gml:curveMember></gml:MultiCurve>", 3, {0, 1, 2}, 3},
    };
    int id = 0;
    for (const auto& c : cases) {
        // The document is overwritten on every round, but the features would pile up and
        // features[0] would stay that of the first case.
        features.clear();
        const QString geometry = QString::fromLatin1(c.geometry);
        ASSERT_EQ(Scan(Document(Member(QString::number(++id), QStringLiteral("<position>%1</position>").arg(geometry)))),
                  1);
        ASSERT_EQ(features.size(), 1u) << c.geometry;
        // Exact comparison is fine here, because the values are small numbers that a double
        // represents exactly, and the separator is the same literal on both sides.
        EXPECT_EQ(features[0]->m_X, c.xs) << c.geometry;
        EXPECT_EQ(static_cast<int>(features[0]->m_Y.size()), c.vertices) << c.geometry;
        EXPECT_EQ(features[0]->m_VertexKinds.size(), c.kinds) << c.geometry;
    }
    // The recorder spans all cases, so one check at the end shows that none of the passed-over
    // values or elements caused a warning.
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

TEST_F(KxNASPreScanTest, WarnsOfAPositionThatCannotBeRead)
{
    // Of the five positions, three can't be read: one has a single value, one a value that is no
    // number, one is empty. The line breaks between them give the first two bad positions
    // different line numbers.
    const QString path = Document(Member(QStringLiteral("1"),
                                         QStringLiteral("<position><gml:Curve><gml:segments><gml:LineStringSegment>"
                                                        "<gml:pos>1 2</gml:pos>\n<gml:pos>3</gml:pos>\n"
                                                        "<gml:pos>x 4</gml:pos><gml:pos></gml:pos><gml:pos>5 6</gml:pos>"
                                                        "</gml:LineStringSegment></gml:segments></gml:Curve></position>")));
    ASSERT_EQ(Scan(path), 1);
    ASSERT_EQ(features.size(), 1u);
    // A bad position is left out altogether, with no placeholder vertex, and the positions around
    // it are kept.
    EXPECT_EQ(features[0]->m_X, (std::vector<double>{1, 5}));
    // Three warnings, one per unreadable position, plus the summary that closes the scan.
    ASSERT_EQ(feedback.Notes().size(), 4) << feedback.Notes().join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(feedback.Notes().at(i).startsWith(QStringLiteral("NASRead: Beim Lesen von Datei ") + path +
                                                      QStringLiteral(" wurde in Zeile ")))
            << feedback.Notes().at(i).toStdString();
    // The number in the note equals the line breaks that precede the position: three from Document
    // and one from the member give 4, and one more gives 5 for the next bad position.
    EXPECT_TRUE(feedback.Notes().at(0).contains(QStringLiteral("Zeile 4,"))) << feedback.Notes().at(0).toStdString();
    EXPECT_TRUE(feedback.Notes().at(1).contains(QStringLiteral("Zeile 5,"))) << feedback.Notes().at(1).toStdString();
    EXPECT_EQ(feedback.Notes().last(),
              QStringLiteral("NASRead: Während des Imports der NAS XML-Daten wurden Warnungen aufgezeichnet."));
}

TEST_F(KxNASPreScanTest, GoesOnAfterAValueThatHoldsAnElement)
{
    // A value element that holds a child where its text should stand: the value is not read, and the walk goes on
    // with the next property and the next position.
    const QString path = Document(
        Member(QStringLiteral("1"),
               QStringLiteral("<name><b>x</b></name><zu xlink:href=\"urn:adv:oid:Z1\"/><strasse><e/></strasse>"
                              "<drehwinkel><e/></drehwinkel>"
                              "<qualitaetsangaben><AX_DQPunktort><genauigkeitsstufe><c/></genauigkeitsstufe>"
                              "<art>Grenze</art></AX_DQPunktort></qualitaetsangaben>"
                              "<position><gml:Curve><gml:segments><gml:LineStringSegment><gml:pos><b/>1 2</gml:pos>"
                              "<gml:pos>3 4</gml:pos><gml:posList>5 6 <d/>7 8</gml:posList><gml:pos>9 10</gml:pos>"
                              "</gml:LineStringSegment></gml:segments></gml:Curve></position>")) +
        Member(QStringLiteral("2"), QStringLiteral("<name>Next</name>")));
    ASSERT_EQ(Scan(path), 1);
    ASSERT_EQ(features.size(), 2u);
    const tagFEATUREMEMBER& f = *features[0];
    // The name element holds a child and yields no text, so the name is the feature's id, which is
    // "1" here.
    EXPECT_EQ(f.m_Name, QStringLiteral("1"));
    // The reference is stored without its "urn:adv:oid:" prefix, so it can be compared directly
    // with the id of another feature.
    EXPECT_EQ(f.GetBooking().m_ZuId, QStringLiteral("Z1"));
    EXPECT_EQ(f.GetAddress().m_Street, QString());
    EXPECT_EQ(f.m_Angle, 0.0);
    EXPECT_EQ(f.GetQuality().m_AccuracyLevel, QString());
    EXPECT_EQ(f.GetQuality().m_Kind, QStringLiteral("Grenze"));
    // The first position starts with a child and is dropped. The coordinate list is read up to its
    // child, which leaves (5,6) and loses (7,8). The positions before and after the list are not
    // affected.
    EXPECT_EQ(f.m_X, (std::vector<double>{3, 5, 9}));
    // The cut-off coordinate list and the unread name, street, angle and accuracy level add no
    // note of their own.
    EXPECT_EQ(feedback.Notes().size(), 2) << "the position that holds an element, and the summary";
    EXPECT_EQ(features[1]->m_Name, QStringLiteral("Next"));
}

TEST_F(KxNASPreScanTest, KeepsItsLevelAfterATextBetweenNestedValues)
{
    const QString path = Document(
        Member(QStringLiteral("1"),
               QStringLiteral("<flurstuecksnummer><AX_Flurstuecksnummer><zaehler>28</zaehler>Text<nenner>3</nenner>"
                              "</AX_Flurstuecksnummer></flurstuecksnummer>"
                              "<qualitaetsangaben><AX_DQPunktort><herkunft><LI_Lineage><source><LI_Source>Text"
                              "<description>X</description></LI_Source></source></LI_Lineage></herkunft>"
                              "<art>Grenze</art></AX_DQPunktort></qualitaetsangaben><name>Eins</name>")) +
        Member(QStringLiteral("2"), QStringLiteral("<name>Next</name>")));
    ASSERT_EQ(Scan(path), 1);
    ASSERT_EQ(features.size(), 2u);
    // The denominator after the stray text is not read, so the number is 28 and not 28/3. The
    // checks that follow matter more: had the scan lost count of its nesting level, the later
    // properties or the next member would be missed.
    EXPECT_EQ(features[0]->m_Number, QStringLiteral("28"));
    EXPECT_EQ(features[0]->GetQuality().m_Kind, QStringLiteral("Grenze"));
    EXPECT_EQ(features[0]->m_Name, QStringLiteral("Eins"));
    EXPECT_EQ(features[1]->m_Name, QStringLiteral("Next"));
}

TEST_F(KxNASPreScanTest, ReadsTheSystemOfAMultiPointOnce)
{
    const QString path = Document(Member(
        QStringLiteral("1"),
        QStringLiteral("<position><gml:MultiPoint>"
                       "<gml:pointMember><gml:Point srsName=\"urn:adv:crs:A\"><gml:pos>1 1</gml:pos></gml:Point></gml:pointMember>"
                       "<gml:pointMember><gml:Point srsName=\"urn:adv:crs:B\"><gml:pos srsName=\"urn:adv:crs:C\">2 2</gml:pos>"
                       "</gml:Point></gml:pointMember></gml:MultiPoint></position>")));
    ASSERT_EQ(Scan(path), 1);
    // The first point sets the system. The srsName of the second point, B, is ignored, but the one
    // on its position element, C, is still read, and it is the last one that ends up in m_Crs.
    EXPECT_EQ(crsList, QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(features.at(0)->m_Crs, QStringLiteral("C"));
}

TEST_F(KxNASPreScanTest, CollectsTwoFilesIntoOneSequence)
{
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("stock.xml"))), 1);
    // Taken before the second scan, so the test doesn't depend on how many features the stock
    // fixture holds.
    const std::size_t first = features.size();
    ASSERT_EQ(Scan(NASFixture(QStringLiteral("update.xml"))), 1);
    EXPECT_EQ(features.size(), first + 1);
    // Every record remembers the path it was read from, which is how features of several files can
    // be told apart in one list.
    EXPECT_EQ(features.back()->m_FileName, NASFixture(QStringLiteral("update.xml")));
    EXPECT_EQ(features.front()->m_FileName, NASFixture(QStringLiteral("stock.xml")));
    // The second file's system is already in the list and is not entered again.
    EXPECT_EQ(crsList, QStringList({QStringLiteral("ETRS89_UTM32"), QStringLiteral("EPSG_25832")}));
    KxNASRead::FreeVector(features);
    EXPECT_TRUE(features.empty());
}

TEST_F(KxNASPreScanTest, ReadsTheReferenceSystemDeclarations)
{
    // Three declarations: the name as text, the name as a link, and a text without colons. The
    // first two give the same system, which is listed once. They also differ in how "true" is
    // written.
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\"?><adv:AX_Bestandsdatenauszug><koordinatenangaben>"
        "<AA_Koordinatenreferenzsystemangaben><crs>urn:adv:crs:ETRS89_UTM32</crs><standard>true</standard>"
        "</AA_Koordinatenreferenzsystemangaben>"
        "<AA_Koordinatenreferenzsystemangaben><crs xlink:href=\"urn:adv:crs:ETRS89_UTM32\"/><standard>True</standard>"
        "</AA_Koordinatenreferenzsystemangaben>"
        "<AA_Koordinatenreferenzsystemangaben><crs>DE_DHDN_3GK3</crs><standard>True</standard>"
        "</AA_Koordinatenreferenzsystemangaben></koordinatenangaben></adv:AX_Bestandsdatenauszug>");
    // A preset value shows that the declaration really replaces the default and doesn't merely
    // fill an empty one.
    defaultCrs = QStringLiteral("given");
    ASSERT_EQ(Scan(Write(QStringLiteral("crs.xml"), text.toUtf8())), 1);
    EXPECT_EQ(crsList, QStringList({QStringLiteral("ETRS89_UTM32")})) << "a word of fewer than three colons takes the "
                                                                         "empty href";
    // The third declaration is marked as standard too, but its name comes out empty, and an empty
    // name neither enters the list nor replaces the default.
    EXPECT_EQ(defaultCrs, QStringLiteral("ETRS89_UTM32"));
}

TEST_F(KxNASPreScanTest, ShortensReferenceNames)
{
    // A name without colons comes back unchanged here, although a crs element with such a text is
    // dropped in the test before. A reference that ends in a colon gives an empty name, and the
    // double colon of the EPSG form becomes an underscore.
    const struct
    {
        const char* reference;
        const char* name;
    } cases[] = {
        {"urn:adv:crs:ETRS89_UTM32", "ETRS89_UTM32"},
        {"urn:ogc:def:crs:EPSG::25832", "EPSG_25832"},
        {"ETRS89_UTM32", "ETRS89_UTM32"},
        {"urn:adv:crs:", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxNASRead::ReadCRS(QString::fromLatin1(c.reference)), QString::fromLatin1(c.name)) << c.reference;
}

TEST_F(KxNASPreScanTest, TakesTheFunctionNamesOfTheDataFile)
{
    const QString member = Member(QStringLiteral("1"), QStringLiteral("<gebaeudefunktion>2000</gebaeudefunktion>"
                                                                      "<adv:nutzung>11</adv:nutzung><nutzung>12</nutzung>"));
    const QString path = Document(member);
    // With no data file in the folder, gebaeudefunktion counts as a function and nutzung does not.
    ASSERT_EQ(Scan(path), 1);
    EXPECT_EQ(features.at(0)->m_Functions, QStringLiteral("2000"));

    // The file holds a comment line, one name, a blank line, a name disabled by an exclamation
    // mark, and the same name again behind the character 0x1A, which ends the list. Only nutzung
    // remains.
    Write(QStringLiteral("NASFunctions.DAT"), QByteArray("! Funktionen\r\nnutzung\r\n\r\n!gebaeudefunktion\r\n\x1a"
                                                         "gebaeudefunktion\r\n"));
    std::vector<QString> names;
    // Checks the loader's result by itself. The names are not handed to the scan below, which
    // finds the file through the folder it is given.
    EXPECT_EQ(KxNASRead::LoadFunctions(dir.path() + u'/', names), 1);
    features.clear();
    ASSERT_EQ(Scan(path), 1);
    // The name matches with and without the adv prefix, and the codes are joined in document
    // order. The 2000 is gone, so the file replaces the built-in names instead of adding to them.
    EXPECT_EQ(features.at(0)->m_Functions, QStringLiteral("11+12"));
}

TEST_F(KxNASPreScanTest, StopsAtTheNextMemberWhenCancelled)
{
    QString members;
    // The document has to be long enough for the cancel to take effect well before the last
    // member. With a few members the scan could finish first.
    for (int i = 0; i < 2000; ++i)
        members += Member(QString::number(i), QStringLiteral("<name>P%1</name>").arg(i));
    const QString path = Document(members);
    feedback.StopAtProgress(3);
    EXPECT_EQ(Scan(path), 0);
    // Cancelling returns 0 but keeps the features read so far, so a caller that wants none must
    // clear the list itself.
    EXPECT_GT(features.size(), 0u);
    EXPECT_LT(features.size(), 2000u);
    // The progress display has to be closed on this path too.
    EXPECT_GE(feedback.EndProgressCalls(), 1);
}

TEST_F(KxNASPreScanTest, EndsWithTheReadersErrorOnBrokenMarkup)
{
    // A wrong end tag in the second member, an entity built from other entities, and an entity
    // that refers to an external file. All three must end in the reader's error and not in a
    // feature with expanded text.
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"mismatched", "<?xml version=\"1.0\"?><AX_Bestandsdatenauszug><enthaelt><wfs:FeatureCollection>"
                       "<gml:featureMember><AX_Test gml:id=\"a\"><name>x</name></AX_Test></gml:featureMember>"
                       "<gml:featureMember><AX_Test gml:id=\"b\"><position></AX_Test>"},
        {"laughs", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                   "<AX_Bestandsdatenauszug><enthaelt><wfs:FeatureCollection><gml:featureMember>"
                   "<AX_Test gml:id=\"a\"><schriftinhalt>&b;</schriftinhalt></AX_Test></gml:featureMember>"
                   "</wfs:FeatureCollection></enthaelt></AX_Bestandsdatenauszug>"},
        {"external", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                     "<AX_Bestandsdatenauszug><enthaelt><wfs:FeatureCollection><gml:featureMember>"
                     "<AX_Test gml:id=\"a\"><schriftinhalt>&x;</schriftinhalt></AX_Test></gml:featureMember>"
                     "</wfs:FeatureCollection></enthaelt></AX_Bestandsdatenauszug>"},
    };
    for (const auto& c : cases) {
        features.clear();
        const QString path = Write(QString::fromLatin1(c.name) + QStringLiteral(".xml"), c.text);
        EXPECT_THROW(Scan(path), KxXMLError) << c.name;
        // The exception leaves the list as it was filled up to then. In the first document one
        // member is complete before the break, so at most one feature may be there.
        EXPECT_LE(features.size(), 1u) << c.name;
    }
}

TEST_F(KxNASPreScanTest, SkipsADeeplyNestedDocument)
{
    // Two outcomes are accepted: the document is read and yields its one feature, or the XML layer
    // refuses the depth with a KxXMLError that carries a message. Any other exception, or a crash
    // because the stack runs out while skipping 100000 levels, fails the test.
    try {
        Scan(Write(QStringLiteral("deep.xml"), kxtest::NASDeepDocument(100000)));
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(features[0]->m_Name, QStringLiteral("N"));
    } catch (const KxXMLError& error) {
        // a nesting bound of the XML layer may refuse the document: then with a message
        EXPECT_NE(QString::fromUtf8(error.what()), QString());
    }
}
} // namespace
