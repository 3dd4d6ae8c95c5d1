// KxOkstraFile's plan export over the class library's double, each data set written and read back by the plan
// import: points with and without height, trimmed numbers, shared text styles and line breaks, trees with their key
// tables, sizes and fallback keys (8024 in the error file), slopes with their kind tables, lines and areas.

#include "okstra/KxOkstraFile.h"

#include "KxRecordingReports.h"
#include "objects/KxObjectType.h"
#include "okstra/KxOkstra.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
/// A file whose error notes go to the reports handed in.
class KxOkstraPlanReportingFile : public KxOkstraFile
{
public:
    // The reports pointer is a member of the base class, so it cannot go in the initialiser list
    // and is assigned once the base is built. The reports must outlive the file.
    KxOkstraPlanReportingFile(KxFeedback* feedback, KxReports* reports) : KxOkstraFile(false, false, false, false, feedback)
    {
        m_pReports = reports;
    }
};

// The height defaults to zero, so flat outlines can be written with two coordinates.
tagPOLYVERTEX PlanWriteTestVertex(double x, double y, double z = 0.0)
{
    tagPOLYVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    return vertex;
}

std::int64_t PlanWriteTestCount(Oklabi::Datenbestand* data, const char* type)
{
    // The cast down is unchecked and valid only because the data sets here come from the library's
    // double. The count is made signed to match the expected values in the tables.
    return static_cast<std::int64_t>(static_cast<KxOklabiDoubleData*>(data)->ObjectsOf(QString::fromLatin1(type)).size());
}

class KxOkstraFilePlanWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(library.UseFolders(folder.path(), {"1010", "1011", "1013", "1014", "1015", "2017"}));
        KxOkstraFile::SetEnvironment({});
        // The order of these names is binding. A tree's values arrive as one string split at "|",
        // and each field belongs to the attribute at the same place, so the fourth field is
        // "gefaellt" and the fifth "Baumart".
        for (const char* name : {"Stammumfang", "Stammdurchmesser", "Kronendurchmesser", "gefaellt", "Baumart",
                                 "Bestandsstatus", "Schutzstatus", "Pflanzjahr"})
            tree.AddAttribute(QString::fromLatin1(name), 0);
        // This second type carries a genus field, which the first one lacks. With it "100|1337"
        // means genus 100 and species 1337.
        genusTree.AddAttribute(QStringLiteral("Baumgattung"), 0);
        genusTree.AddAttribute(QStringLiteral("Baumart"), 0);
    }

    /// Writes a data set of the version with `write` and reads its plan back into `in`.
    void RoundTrip(const QString& version, KxOkstraFile& in, const std::function<void(KxOkstraFile&)>& write)
    {
        // Each round trip gets a file name of its own, as several of them run within one test.
        const QString path = folder.filePath(QStringLiteral("plan%1.xml").arg(++files));
        {
            // The writer lives only in this block, so it is destroyed before the same path is
            // opened for reading.
            KxOkstraPlanReportingFile out(&feedback, &reports);
            ASSERT_EQ(out.OpenFile(path, 4), 1);
            // The versions are set before InitForSave, and the objects are written between that
            // call and SaveToXML. Anything added after saving would be missing from the file read
            // back.
            out.SetSchemaVersion(version);
            out.SetFblVersion(2, 17, QStringLiteral("Alle"));
            out.InitForSave();
            // A fatal assertion inside `write` leaves only the callback, so saving and reading
            // still follow. The tests therefore check the number of objects read before they touch
            // any of them.
            write(out);
            out.SaveToXML();
        }
        ASSERT_EQ(in.OpenFile(path, 1), 1) << feedback.Messages().join(u'|').toStdString();
        // True is returned even when the import broke off; the tests look for questions in the
        // feedback or for missing objects to notice that.
        ASSERT_TRUE(in.PlanLoadData());
    }

    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxObjectType tree;
    KxObjectType genusTree;
    int files = 0;
};
} // namespace

TEST_F(KxOkstraFilePlanWriteTest, PointsGoOutWithHeightOnlyAboveTenMicrometresAndWithoutTrailingBlanks)
{
    // The limit for a height lies at 0.00001: 0.000005 is dropped and 0.00002 is kept. The value
    // -12.75 shows that the size counts and not the sign, and P5 brings the marker for a missing
    // height. The second name has its blanks in front, so both ends are covered.
    const struct
    {
        const char* name;
        double z;
        bool height;
    } points[] = {{"P1  ", 0.0, false},   {"  P2", 0.000005, false}, {"P3", 0.00002, true},
                  {"P4", -12.75, true}, {"P5", kOkstraMissing, false}};
    for (const char* version : {"1.014", "2.017"}) {
        KxOkstraFile in(false, false, false, false, &feedback);
        RoundTrip(QString::fromLatin1(version), in, [&points](KxOkstraFile& out) {
            // The x value is raised by 1.5 before each use, so the first point lies at 500001.625
            // and the fifth at 500007.625. The reading loop repeats the same steps from the same
            // start.
            double x = 500000.125;
            for (const auto& p : points)
                ASSERT_TRUE(out.PlanWritePoint(QString::fromLatin1(p.name), x += 1.5, 5600000.375, p.z,
                                               QStringLiteral("1.2.3"), 3.0, 0.5));
        });
        std::vector<OK_PLANPOINT> read;
        ASSERT_EQ(in.PlanGetPoints(read), 5) << version;
        double x = 500000.125;
        for (std::size_t k = 0; k < read.size(); ++k) {
            EXPECT_EQ(read[k].name, QString::fromLatin1(points[k].name).trimmed()) << version;
            EXPECT_EQ(read[k].key, QStringLiteral("1.2.3"));
            // The step in x is part of the assertion and must happen exactly once per point;
            // moving or repeating it would shift the expectation for all later points.
            EXPECT_NEAR(read[k].x, x += 1.5, 1e-9) << version << " " << k;
            EXPECT_NEAR(read[k].y, 5600000.375, 1e-9);
            // A height that was not written comes back as kOkstraMissing and not as 0.0, so a
            // reader can tell "no height" from "height zero".
            if (points[k].height)
                EXPECT_NEAR(read[k].z, points[k].z, 1e-9) << version << " " << k;
            else
                EXPECT_EQ(read[k].z, kOkstraMissing) << version << " " << k;
            EXPECT_DOUBLE_EQ(read[k].size, 3.0);
            // The angle goes in as 0.5 radians and comes back as 28.64788975 degrees, so a value
            // read from one file cannot be passed to PlanWritePoint unconverted.
            EXPECT_DOUBLE_EQ(read[k].rotation, 0.5 * 57.2957795);
            EXPECT_EQ(read[k].absoluteSize, 0) << "unit 0, world units";
        }
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxOkstraFilePlanWriteTest, LinesAndAreasKeepTheirVertices)
{
    const std::vector<tagPOLYVERTEX> line{PlanWriteTestVertex(500000.5, 5600000.25, 10.0),
                                          PlanWriteTestVertex(500010.75, 5600000.25, 11.0),
                                          PlanWriteTestVertex(500010.75, 5600005.125, 12.0)};
    // The ring repeats its first vertex at the end. All four vertices must return: the closing one
    // is neither dropped nor added a second time.
    const std::vector<tagPOLYVERTEX> ring{PlanWriteTestVertex(0.5, 0.5), PlanWriteTestVertex(4.5, 0.5),
                                          PlanWriteTestVertex(4.5, 3.5), PlanWriteTestVertex(0.5, 0.5)};
    for (const char* version : {"1.014", "2.017"}) {
        KxOkstraFile in(false, false, false, false, &feedback);
        RoundTrip(QString::fromLatin1(version), in, [&](KxOkstraFile& out) {
            ASSERT_TRUE(out.PlanWritePolyline(line, QStringLiteral("L1")));
            ASSERT_TRUE(out.PlanWriteArea(ring, QStringLiteral("F1")));
        });
        std::vector<OK_PLANLINE> lines;
        std::vector<OK_PLANLINE> areas;
        ASSERT_EQ(in.PlanGetLines(lines), 1) << version;
        ASSERT_EQ(in.PlanGetAreas(areas), 1) << version;
        EXPECT_EQ(lines[0].key, QStringLiteral("L1"));
        EXPECT_EQ(areas[0].key, QStringLiteral("F1"));
        // The table holds pointers into the vectors just read, so it can only be built once the
        // counts above are confirmed, and the vectors must not change while it is in use.
        const struct
        {
            const std::vector<tagPOLYVERTEX>* written;
            const std::vector<tagPOLYVERTEX>* read;
        } pairs[] = {{&line, &lines[0].vertices}, {&ring, &areas[0].vertices}};
        for (const auto& pair : pairs) {
            // The sizes have to agree first, because the loop indexes both vectors with the same
            // k.
            ASSERT_EQ(pair.read->size(), pair.written->size()) << version;
            for (std::size_t k = 0; k < pair.read->size(); ++k) {
                EXPECT_NEAR((*pair.read)[k].x, (*pair.written)[k].x, 1e-9) << version << " " << k;
                EXPECT_NEAR((*pair.read)[k].y, (*pair.written)[k].y, 1e-9) << version << " " << k;
                // The written vertices have no bulge, so straight segments must stay straight and
                // not turn into arcs.
                EXPECT_EQ((*pair.read)[k].bulge, 0.0);
            }
        }
    }
}

TEST_F(KxOkstraFilePlanWriteTest, EqualTextsShareOneStyleAndLineBreaksGoOutAsEntities)
{
    // Three texts are written, yet only two styles are expected, and none at all in 1.010.
    const struct
    {
        const char* version;
        std::int64_t styles;
    } cases[] = {{"1.010", 0}, {"1.014", 2}, {"2.017", 2}};
    for (const auto& c : cases) {
        KxOkstraFile in(false, false, false, false, &feedback);
        RoundTrip(QString::fromLatin1(c.version), in, [&c](KxOkstraFile& out) {
            // This text and the next agree in key, height, font and alignment but differ in
            // content, position and rotation. They still share a style, so the rotation belongs to
            // the text. The third has another key and height 3.5, and brings the second style.
            ASSERT_TRUE(out.PlanWriteText(QStringLiteral("A\r\nB"), 10.5, 20.25, 3.0, QStringLiteral("T1"), 2.5, 0.25,
                                          3, 2, 3));
            ASSERT_TRUE(out.PlanWriteText(QStringLiteral("Größe & Maß"), 11.5, 21.25, 3.0, QStringLiteral("T1"), 2.5,
                                          0.0, 3, 2, 3));
            ASSERT_TRUE(out.PlanWriteText(QStringLiteral("klein"), 12.5, 22.25, 3.0, QStringLiteral("T2"), 3.5, 0.0, 3,
                                          2, 3));
            // The count is taken inside the callback, since the writer and its data set are gone
            // once RoundTrip returns.
            EXPECT_EQ(PlanWriteTestCount(out.GetOkData(), "Textausgestaltung"), c.styles) << c.version;
            auto* data = static_cast<KxOklabiDoubleData*>(out.GetOkData());
            // The break is stored with entities, not as a tag or as CR LF; the import turns this
            // form back into the line break expected below.
            EXPECT_EQ(KxOkstra::GetString(data->ObjectsOf(QStringLiteral("Beschriftung"))[0], QStringLiteral("Text"),
                                          false, false, 0),
                      QStringLiteral("A&lt;br&gt;B"));
        });
        std::vector<OK_PLANTEXT> texts;
        ASSERT_EQ(in.PlanGetTexts(texts), 3) << c.version;
        EXPECT_EQ(texts[0].text, QStringLiteral("A\r\nB")) << c.version;
        // The ampersand and the umlauts must survive both directions unchanged, neither escaped
        // twice nor lost.
        EXPECT_EQ(texts[1].text, QStringLiteral("Größe & Maß")) << c.version;
        EXPECT_EQ(texts[0].key, QStringLiteral("T1"));
        EXPECT_NEAR(texts[0].x, 10.5, 1e-9);
        EXPECT_NEAR(texts[0].y, 20.25, 1e-9);
        // The rotation is expected in 1.010 too, where no style exists, because it is stored with
        // the text itself.
        EXPECT_DOUBLE_EQ(texts[0].rotation, 0.25 * 57.2957795);
        // Without a style the reader falls back to its defaults: height 0, empty font and
        // alignment 1. Text, key, position and rotation are not affected.
        const bool styled = c.styles > 0;
        EXPECT_EQ(texts[2].height, styled ? 3.5 : 0.0) << c.version;
        EXPECT_EQ(texts[0].font, styled ? QStringLiteral("3") : QString()) << c.version;
        EXPECT_EQ(texts[0].horizontalAlignment, styled ? 2 : 1) << c.version;
        EXPECT_EQ(texts[0].verticalAlignment, styled ? 3 : 1) << c.version;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxOkstraFilePlanWriteTest, TreeSizesAreBroughtBelowAHundredAndReadBackWithTheirKeys)
{
    // A large size is divided by ten once and no further: 150 becomes 15 and 1000 becomes 100, not
    // 10. The value 99 passes unchanged.
    const struct
    {
        const char* written;
        const char* read;
    } sizes[] = {{"150", "15.000"}, {"1000", "100.000"}, {"99", "99.000"}};
    for (const auto& s : sizes) {
        KxOkstraFile in(false, false, false, false, &feedback);
        RoundTrip(QStringLiteral("1.015"), in, [&](KxOkstraFile& out) {
            // The fields follow the attribute order of the tree type, so the size under test lands
            // in "Stammumfang" and 1990 in "Pflanzjahr".
            tag_OBJINFO info{&tree, QStringLiteral("%1|2.5|4|0|1337|2|3|1990").arg(QString::fromLatin1(s.written))};
            ASSERT_TRUE(out.PlanWriteTree(QStringLiteral("B1"), 100.5, 200.25, 5.0, info));
            // Three empty fields place the 1 in the fourth, "gefaellt". All other values stay
            // empty, which tests the fallbacks.
            tag_OBJINFO felled{&tree, QStringLiteral("|||1|||||")};
            ASSERT_TRUE(out.PlanWriteTree(QStringLiteral("B2"), 101.5, 201.25, 5.0, felled));
        });
        std::vector<OK_PLANTREE> trees;
        ASSERT_EQ(in.PlanGetTrees(trees), 2);
        // The genus "000" appears although this tree type has no such attribute: the writer adds
        // the key for unknown by itself.
        const std::map<QString, QString> expected{{"Stammumfang", QString::fromLatin1(s.read)},
                                                  {"Stammdurchmesser", "2.500"},
                                                  {"Kronendurchmesser", "4.000"},
                                                  {"gefaellt", "0"},
                                                  {"Baumgattung", "000"},
                                                  {"Baumart", "1337"},
                                                  {"Bestandsstatus", "2"},
                                                  {"Schutzstatus", "3"},
                                                  {"Pflanzjahr", "1990"}};
        EXPECT_EQ(trees[0].attributes, expected) << s.written;
        EXPECT_NEAR(trees[0].x, 100.5, 1e-9);
        EXPECT_NEAR(trees[0].z, 5.0, 1e-9);
        // Access by at() throws if the attribute is missing, so the test fails instead of quietly
        // comparing with a new empty entry.
        EXPECT_EQ(trees[1].attributes.at(QStringLiteral("gefaellt")), QStringLiteral("1"));
        EXPECT_EQ(trees[1].attributes.at(QStringLiteral("Bestandsstatus")), QStringLiteral("6"))
            << "an empty state goes out as unknown";
    }
    // The log covers all three round trips. The genus filled in for a type without that attribute
    // and the replaced empty state are thus not reported as errors.
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'|').toStdString();
}

TEST_F(KxOkstraFilePlanWriteTest, TheGenusFallsBackToUnknownAndGoesWhereTheVersionKeepsIt)
{
    // An unknown or empty genus becomes "000" with a note, whereas a type without a genus field
    // gets "000" silently. An unknown species such as 4711 is left out with a note, and the genus
    // 100 stays. A null `species` or `note` means that none is expected.
    const struct
    {
        const char* version;
        KxObjectType* type;
        const char* fields;
        const char* genusUnder;
        const char* genus;
        const char* species;
        const char* note;
    } cases[] = {
        {"1.013", &genusTree, "100|1337", "Baumart", "100", nullptr, nullptr},
        {"1.014", &genusTree, "100|1337", "Baumgattung", "100", "1337", nullptr},
        {"1.014", &tree, "|||||||", "Baumgattung", "000", nullptr, nullptr},
        {"1.014", &genusTree, "999|", "Baumgattung", "000", nullptr, "Der Schlüssel '999' ist in der OKSTRA-Tabelle 'Baumgattung' nicht vorhanden."},
        {"1.014", &genusTree, "|", "Baumgattung", "000", nullptr, "Der Schlüssel '' ist in der OKSTRA-Tabelle 'Baumgattung' nicht vorhanden."},
        {"1.014", &genusTree, "100|4711", "Baumgattung", "100", nullptr, "Der Schlüssel '4711' ist in der OKSTRA-Tabelle 'Baumart' nicht vorhanden."},
    };
    for (const auto& c : cases) {
        // The reports belong to the fixture and outlast each round trip. Without clearing them,
        // notes from an earlier row would be counted in the next.
        reports.log.clear();
        KxOkstraFile in(false, false, false, false, &feedback);
        RoundTrip(QString::fromLatin1(c.version), in, [&c](KxOkstraFile& out) {
            tag_OBJINFO info{c.type, QString::fromLatin1(c.fields)};
            ASSERT_TRUE(out.PlanWriteTree(QStringLiteral("B"), 1.0, 2.0, 3.0, info));
        });
        std::vector<OK_PLANTREE> trees;
        ASSERT_EQ(in.PlanGetTrees(trees), 1) << c.version << " " << c.fields;
        const std::map<QString, QString>& attributes = trees[0].attributes;
        // The entry must exist before at() is used below, or the test would end in an exception
        // without naming the case.
        ASSERT_TRUE(attributes.count(QString::fromLatin1(c.genusUnder))) << c.version << " " << c.fields;
        // In 1.013 the genus table is read under "Baumart"; from 1.014 on "Baumart" is the species.
        EXPECT_EQ(attributes.at(QString::fromLatin1(c.genusUnder)), QString::fromLatin1(c.genus)) << c.fields;
        // The species is checked only where the genus has its own table, since in 1.013 "Baumart"
        // already holds the genus. A missing species is compared as an empty string.
        if (std::string(c.genusUnder) == "Baumgattung")
            EXPECT_EQ(attributes.count(QStringLiteral("Baumart")) ? attributes.at(QStringLiteral("Baumart")) : QString(),
                      c.species ? QString::fromLatin1(c.species) : QString())
                << c.version << " " << c.fields;
        // Only the notes about keys are kept, so other entries in the log do not disturb the
        // count.
        const QStringList notes = reports.log.filter(QStringLiteral("Okstra: Der Schlüssel"));
        if (c.note) {
            ASSERT_EQ(notes.size(), 1) << c.fields << reports.log.join(u'|').toStdString();
            // The expected text holds an umlaut in a plain char literal, so it has to be decoded
            // as UTF-8; fromLatin1, used elsewhere here, would garble it.
            EXPECT_EQ(notes[0], QStringLiteral("Error 1 Okstra: ") + QString::fromUtf8(c.note));
        } else {
            EXPECT_TRUE(notes.isEmpty()) << c.fields << notes.join(u'|').toStdString();
        }
    }
}

TEST_F(KxOkstraFilePlanWriteTest, TheFirstTreeAddsTheEightKeyTablesOnceAndASlopeItsKindTables)
{
    // The names and the row counts below are two parallel arrays, so a table added or moved in one
    // needs the same change in the other and in the loops up to 8.
    const char* const tables[] = {"Lage", "Bestandsstatus", "Schutzstatus_Bewuchs", "Baumgattung", "Baumart",
                                  "Lagebeschreibung_Baum", "Schiefstand_Baum", "Zustandsbeurteilung_Baum"};
    // "Baumart" holds the five rows shipped.
    const std::int64_t rows[] = {50, 6, 5, 59, 5, 6, 5, 5};
    // In 1.011 a slope brings 3 kinds and no three-valued logic table; the two later versions have
    // 10 kinds and 3 logic rows.
    const struct
    {
        const char* version;
        std::int64_t kinds;
        std::int64_t logic;
    } cases[] = {{"1.011", 3, 0}, {"1.014", 10, 3}, {"2.017", 10, 3}};
    for (const auto& c : cases) {
        const std::vector<tagPOLYVERTEX> upper{PlanWriteTestVertex(0, 5), PlanWriteTestVertex(9, 5)};
        const std::vector<tagPOLYVERTEX> lower{PlanWriteTestVertex(0, 0), PlanWriteTestVertex(9, 0)};
        KxOkstraFile in(false, false, false, false, &feedback);
        RoundTrip(QString::fromLatin1(c.version), in, [&](KxOkstraFile& out) {
            // The tree has no values at all, which shows that the key tables come with the first
            // tree and not with the keys it uses.
            tag_OBJINFO info{&tree, QString()};
            ASSERT_TRUE(out.PlanWriteTree(QStringLiteral("B1"), 1.0, 2.0, 3.0, info));
            for (std::size_t k = 0; k < 8; ++k)
                EXPECT_EQ(PlanWriteTestCount(out.GetOkData(), tables[k]), rows[k]) << c.version << " " << tables[k];
            // A repeated table would double its count, for instance "Lage" from 50 to 100.
            ASSERT_TRUE(out.PlanWriteTree(QStringLiteral("B2"), 4.0, 5.0, 6.0, info));
            for (std::size_t k = 0; k < 8; ++k)
                EXPECT_EQ(PlanWriteTestCount(out.GetOkData(), tables[k]), rows[k]) << "the second tree adds no table";
            // The slope has to follow the trees: only then does "Bestandsstatus" already exist,
            // and the count of 6 instead of 12 shows that it is reused.
            ASSERT_TRUE(out.PlanWriteSlope(upper, lower));
            EXPECT_EQ(PlanWriteTestCount(out.GetOkData(), "Art_Boeschung"), c.kinds) << c.version;
            EXPECT_EQ(PlanWriteTestCount(out.GetOkData(), "Dreiwertige_Logik"), c.logic) << c.version;
            EXPECT_EQ(PlanWriteTestCount(out.GetOkData(), "Bestandsstatus"), 6) << "the slope takes the trees' table";
        });
        std::vector<OK_PLANSLOPE> slopes;
        ASSERT_EQ(in.PlanGetSlopes(slopes), 1) << c.version << feedback.Messages().join(u'|').toStdString();
        ASSERT_EQ(slopes[0].upper.size(), 2u);
        ASSERT_EQ(slopes[0].lower.size(), 2u);
        // The second top vertex still lies at x = 9, so the edge kept its direction, in 1.011 as
        // well. The lower edge at y = 0 shows that top and bottom, at 5 and 0, were not exchanged.
        EXPECT_NEAR(slopes[0].upper[1].x, 9.0, 1e-9);
        EXPECT_NEAR(slopes[0].lower[0].y, 0.0, 1e-9);
    }
}
