// KxDxfParser, the DXF reading loop: what it reports from the files of data/dxf/make_reading.py (R12, R2000 and
// R2018, written with ezdxf) equals what ezdxf reads from them (reading_expected.txt, printed by the same
// script): sections, layers, blocks with their entities, polyline and multiline vertices, texts in the ANSI code
// page with UTF-8 converted in AC1021 and later. Then the loop's own rules on small files written here: progress
// every 100 pairs and the stop through it, the stop section, malformed code lines and long lines, the layer and
// type filters, and counts that announce more items than their object holds.

#include "dxf/KxDxfParser.h"

#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxCodePages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kxdxfparsertest
{
/// Writes one line per reported object in the rows of make_reading.py, texts turned into UTF-8 from Windows-1252.
class Recorder : public KxDxfReceiver
{
public:
    QStringList rows;
    std::vector<std::pair<unsigned, std::string>> pairs;
    std::vector<DL_LineData> lines;
    std::vector<std::string> texts;
    std::vector<std::string> sections; ///< the section of each reported object, in order
    int objectEnds = 0;
    int blockEnds = 0;

    void processCodeValuePair(unsigned code, const std::string& value) override { pairs.emplace_back(code, value); }
    void addLayer(const DL_LayerData& d) override { Row({QStringLiteral("LAYER"), Text(d.name)}); }
    void addBlock(const DL_BlockData& d) override { Row({QStringLiteral("BLOCK"), Text(d.name)}); }
    void endBlock() override { ++blockEnds; }
    void addPoint(const DL_PointData&) override { Entity("POINT"); }
    void addLine(const DL_LineData& d) override
    {
        lines.push_back(d);
        Entity("LINE");
    }
    void addArc(const DL_ArcData&) override { Entity("ARC"); }
    void addCircle(const DL_CircleData&) override { Entity("CIRCLE"); }
    void addEllipse(const DL_EllipseData&) override { Entity("ELLIPSE"); }
    void add3dFace(const DL_3dFaceData&) override { Entity("3DFACE"); }
    void addSolid(const DL_SolidData&) override { Entity("SOLID"); }
    void addInsert(const DL_InsertData& d) override { Entity("INSERT", Text(d.name)); }
    void addText(const DL_TextData& d) override
    {
        texts.push_back(d.text);
        Entity("TEXT", Text(d.text));
    }
    void addMText(const DL_MTextData& d) override
    {
        texts.push_back(d.text);
        Entity("MTEXT", Text(d.text));
    }
    void addPolyline(const DL_PolylineData&) override { Open("POLYLINE"); }
    void addVertex(const DL_VertexData&) override { ++m_vertices; }
    void addMLine(const KxDxfMLineData&) override { Open("MLINE"); }
    void addMLineVertex(const KxDxfMLineVertexData&) override { ++m_vertices; }
    void endEntity() override
    {
        if (m_open.isEmpty()) return;
        Entity(m_open, QString::number(m_vertices));
        m_open.clear();
    }
    void addViewport(const KxDxfViewportData& d) override
    {
        Row({QStringLiteral("VPORT"), Text(d.name), QString::asprintf("%.6f", d.height)});
    }
    void endObject() override { ++objectEnds; }

    /// A text of the file (Windows-1252) as UTF-8.
    static QString Text(const std::string& text)
    {
        std::u16string units(text.size(), u'\0');
        if (!text.empty()) CodePage2Unicode(text.data(), units.data(), kAnsiCodePage, static_cast<int>(text.size()));
        return QString::fromStdU16String(units);
    }

private:
    void Row(const QStringList& fields)
    {
        rows << fields.join(u'|');
        sections.push_back(sectionName);
    }
    void Entity(const QString& type, const QString& detail = QString())
    {
        Row({QString::fromStdString(sectionName), type, Text(getAttributes().getLayer()), detail});
    }
    void Open(const char* type)
    {
        m_open = QString::fromLatin1(type);
        m_vertices = 0;
    }
    QString m_open;
    int m_vertices = 0;
};

/// The recorder that also lists every header variable it is given and takes only those named (every one when none is).
class VariableRecorder : public Recorder
{
public:
    std::set<std::string> taken;
    QStringList variables;

    bool TakesVariable(const std::string& key) const override { return taken.empty() || taken.count(key) > 0; }
    void setVariableVector(const std::string& key, double x, double y, double z, int) override
    {
        variables << QString::fromStdString(key) + QStringLiteral("=%1,%2,%3").arg(x).arg(y).arg(z);
    }
    void setVariableString(const std::string& key, const std::string& value, int) override
    {
        variables << QString::fromStdString(key + "=" + value);
    }
    void setVariableInt(const std::string& key, int value, int) override
    {
        variables << QString::fromStdString(key) + u'=' + QString::number(value);
    }
    void setVariableDouble(const std::string& key, double value, int) override
    {
        variables << QString::fromStdString(key) + u'=' + QString::number(value);
    }
};

/// The oracle's rows of each file of reading_expected.txt.
std::map<QString, QStringList> ExpectedRows()
{
    std::map<QString, QStringList> rows;
    QFile file(kxtest::DataPath(QStringLiteral("dxf/reading_expected.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString current;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QStringLiteral("file ")))
            current = text.mid(5);
        else if (!text.isEmpty())
            rows[current] << text;
    }
    return rows;
}

/// The group pairs as DXF lines.
QByteArray Pairs(const std::vector<std::pair<int, std::string>>& pairs)
{
    QByteArray text;
    for (const auto& [code, value] : pairs)
        text += QByteArray::number(code) + "\n" + QByteArray::fromStdString(value) + "\n";
    return text;
}

class KxDxfParserTest : public ::testing::Test
{
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("LESEN.DXF"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QStringList Sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    QTemporaryDir dir;
};

TEST_F(KxDxfParserTest, ReportsWhatEzdxfReadsFromR12R2000AndR2018Files)
{
    const std::map<QString, QStringList> expected = ExpectedRows();
    ASSERT_EQ(expected.size(), 3u);
    for (const auto& [name, rows] : expected) {
        KxDxfParser parser;
        Recorder recorder;
        ASSERT_TRUE(parser.Read(kxtest::DataPath(QStringLiteral("dxf/") + name), recorder, nullptr, std::string()))
            << name.toStdString();
        EXPECT_EQ(Sorted(recorder.rows), rows) << name.toStdString();
        EXPECT_EQ(parser.GetErrorCount(), 0) << name.toStdString();
        EXPECT_TRUE(parser.CountsFit());
        EXPECT_EQ(parser.GetVersionIndex(), name.contains(QStringLiteral("r12"))     ? 0
                                            : name.contains(QStringLiteral("r2000")) ? 3
                                                                                     : 8);
        // Every pair of the file reaches the group-pair operation; each reported object ends once.
        QFile file(kxtest::DataPath(QStringLiteral("dxf/") + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(static_cast<qsizetype>(recorder.pairs.size()), file.readAll().count('\n') / 2) << name.toStdString();
        EXPECT_GE(recorder.objectEnds, recorder.rows.size());
    }
}

TEST_F(KxDxfParserTest, ProgressEveryHundredPairsAndTheStopThroughIt)
{
    struct Case
    {
        int pairs;
        int stopAt; ///< 0 never
        int calls;
        bool result;
    };
    const Case cases[] = {{99, 0, 0, true}, {100, 0, 1, true}, {250, 0, 2, true}, {250, 1, 1, false}};
    for (const Case& c : cases) {
        // A LINE in the ENTITIES section, then comments up to the number of pairs, then a second LINE.
        std::vector<std::pair<int, std::string>> pairs = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "1"}};
        while (static_cast<int>(pairs.size()) < c.pairs - 2)
            pairs.emplace_back(999, "Kommentar");
        pairs.emplace_back(0, "LINE");
        pairs.emplace_back(10, "2");
        KxRecordingFeedback feedback;
        if (c.stopAt) feedback.StopAtProgress(c.stopAt);
        KxDxfParser parser;
        Recorder recorder;
        EXPECT_EQ(parser.Read(Write(Pairs(pairs)), recorder, &feedback, std::string()), c.result) << c.pairs;
        ASSERT_EQ(feedback.Percents().size(), c.calls) << c.pairs;
        for (int i = 0; i < c.calls; ++i) {
            // The share of the file's bytes read when the 100th, 200th, ... pair was read.
            const double share = 100.0 * Pairs({pairs.begin(), pairs.begin() + 100 * (i + 1)}).size() /
                                 Pairs(pairs).size();
            EXPECT_NEAR(feedback.Percents()[i], share, 1e-9) << c.pairs;
        }
        // A stopped read reports nothing after the stop (the first line still gathers its comments then).
        EXPECT_EQ(recorder.lines.size(), c.result ? 2u : 0u) << c.pairs;
    }
}

TEST_F(KxDxfParserTest, TheStopSectionEndsAtTheNameOfTheNextSection)
{
    const std::vector<std::pair<int, std::string>> blocks = {
        {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B1"}, {0, "LINE"}, {10, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}};
    const std::vector<std::pair<int, std::string>> entities = {
        {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "2"}, {0, "ENDSEC"}, {0, "EOF"}};
    std::vector<std::pair<int, std::string>> both = blocks;
    both.insert(both.end(), entities.begin(), entities.end());
    {
        KxDxfParser parser;
        Recorder recorder;
        ASSERT_TRUE(parser.Read(Write(Pairs(both)), recorder, nullptr, "BLOCKS"));
        EXPECT_EQ(recorder.rows, QStringList({QStringLiteral("BLOCK|B1"), QStringLiteral("BLOCKS|LINE|0|")}));
        EXPECT_EQ(recorder.blockEnds, 1);
        ASSERT_FALSE(recorder.pairs.empty());
        EXPECT_EQ(recorder.pairs.back(), std::make_pair(2u, std::string("ENTITIES")));
    }
    {
        // Without a BLOCKS section the file is read to its end.
        KxDxfParser parser;
        Recorder recorder;
        ASSERT_TRUE(parser.Read(Write(Pairs(entities)), recorder, nullptr, "BLOCKS"));
        EXPECT_EQ(recorder.rows, QStringList({QStringLiteral("ENTITIES|LINE|0|")}));
        EXPECT_EQ(recorder.pairs.back(), std::make_pair(0u, std::string("EOF")));
    }
}

TEST_F(KxDxfParserTest, AMalformedCodeLineCountsOneErrorAndDropsTheLineAfterItsValue)
{
    // "1a" is no code: its value "7" and the line after it ("20") are dropped; the LINE keeps x1 = 3, y1 = 4.
    const QByteArray text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n1a\n7\n20\n10\n3\n20\n4\n11\n5\n0\nENDSEC\n"
                            "0\nEOF\n";
    KxDxfParser parser;
    Recorder recorder;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(parser.Read(Write(text), recorder, nullptr, std::string()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parser.GetErrorCount(), 1);
    EXPECT_EQ(err, "DXF Filter: There have been 1 errors. The drawing might be incomplete / incorrect.\n");
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].x1, 3.0);
    EXPECT_EQ(recorder.lines[0].y1, 4.0);
    EXPECT_EQ(recorder.lines[0].x2, 5.0);
    // Codes with blanks and one point are codes.
    for (const char* code : {"  10", "10 ", "10.0"}) {
        KxDxfParser other;
        Recorder again;
        const QByteArray line = QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n") + code + "\n6\n0\nEOF\n";
        ASSERT_TRUE(other.Read(Write(line), again, nullptr, std::string()));
        EXPECT_EQ(other.GetErrorCount(), 0) << code;
        ASSERT_EQ(again.lines.size(), 1u) << code;
        EXPECT_EQ(again.lines[0].x1, 6.0) << code;
    }
}

TEST_F(KxDxfParserTest, LongLinesAreCutToTheLibraryAndBeyond16384CharactersCounted)
{
    struct Case
    {
        std::size_t length;
        std::size_t arrives; ///< the length of the text the receiver gets
        std::int64_t errors;
    };
    const Case cases[] = {{250, 250, 0}, {1023, 1023, 0}, {1500, 1023, 0}, {20000, 1023, 1}};
    for (const Case& c : cases) {
        const std::string value(c.length, 'x');
        KxDxfParser parser;
        Recorder recorder;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(parser.Read(Write(Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {1, value}, {40, "2.5"},
                                             {0, "LINE"}, {10, "8"}, {0, "EOF"}})),
                                recorder, nullptr, std::string()));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(parser.GetErrorCount(), c.errors) << c.length;
        ASSERT_EQ(recorder.texts.size(), 1u) << c.length;
        EXPECT_EQ(recorder.texts[0].size(), c.arrives) << c.length;
        // The pairs after the long line keep their places.
        ASSERT_EQ(recorder.lines.size(), 1u) << c.length;
        EXPECT_EQ(recorder.lines[0].x1, 8.0) << c.length;
        // The group-pair operation gets the value as read (cut only at 16384 characters).
        EXPECT_EQ(recorder.pairs[3].second.size(), std::min<std::size_t>(c.length, 16384)) << c.length;
    }
}

TEST_F(KxDxfParserTest, LayerAndTypeFiltersPassEntitiesOutsideBlocksOnly)
{
    const QString file = kxtest::DataPath(QStringLiteral("dxf/reading_r2000.dxf"));
    const QStringList all = ExpectedRows()[QStringLiteral("reading_r2000.dxf")];
    {
        // The layer filter ignores case; entities inside blocks pass whatever their layer.
        KxDxfParser parser;
        parser.AddLayerFilter("STRASSE");
        Recorder recorder;
        ASSERT_TRUE(parser.Read(file, recorder, nullptr, std::string()));
        QStringList expected;
        for (const QString& row : all)
            if (!row.startsWith(QStringLiteral("ENTITIES|")) || row.section(u'|', 2, 2) == QStringLiteral("Strasse"))
                expected << row;
        EXPECT_EQ(Sorted(recorder.rows), expected);
        EXPECT_TRUE(expected.contains(QStringLiteral("BLOCKS|MLINE|0|3")));
    }
    {
        // The type filter: LINE only, so no layer entries and no BLOCK records, but the blocks' entities.
        KxDxfParser parser;
        parser.AddTypeFilter(kDxfLine);
        Recorder recorder;
        ASSERT_TRUE(parser.Read(file, recorder, nullptr, std::string()));
        QStringList expected;
        for (const QString& row : all)
            if (row.startsWith(QStringLiteral("BLOCKS|")) || row.startsWith(QStringLiteral("VPORT|")) ||
                row.startsWith(QStringLiteral("ENTITIES|LINE|")))
                expected << row;
        EXPECT_EQ(Sorted(recorder.rows), expected);
    }
}

TEST_F(KxDxfParserTest, TextsOfAC1021AndLaterAreConvertedFromUtf8)
{
    // "Größe ő" in UTF-8 as MTEXT and layer name; only AC1021 and later convert ("ő" is not in Windows-1252).
    const std::string utf8 = "Gr\xC3\xB6\xC3\x9F" "e \xC5\x91";
    struct Case
    {
        const char* version;
        std::string text;
    };
    const Case cases[] = {{"AC1018", utf8}, {"AC1021", "Gr\xF6\xDF" "e #"}, {"AC1032", "Gr\xF6\xDF" "e #"}};
    for (const Case& c : cases) {
        KxDxfParser parser;
        Recorder recorder;
        ASSERT_TRUE(parser.Read(Write(Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.version},
                                             {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "MTEXT"},
                                             {8, utf8}, {10, "0"}, {1, utf8}, {0, "ENDSEC"}, {0, "EOF"}})),
                                recorder, nullptr, std::string()));
        ASSERT_EQ(recorder.texts.size(), 1u) << c.version;
        EXPECT_EQ(recorder.texts[0], c.text) << c.version;
        EXPECT_EQ(recorder.rows.value(0).section(u'|', 2, 2), Recorder::Text(c.text)) << c.version;
    }
}

TEST_F(KxDxfParserTest, ACountBeyondThePairsOfItsObjectMakesTheFileUnreadable)
{
    struct Case
    {
        const char* name;
        int code;
        const char* count;
        bool fits;
    };
    // Five pairs follow the count. 2^31 and 2^32 - 1 are refused as read, although the library would cut them to
    // negative ints; a count below 1 announces nothing; the library reserves nothing for the loops of a HATCH.
    const Case cases[] = {
        {"LWPOLYLINE", 90, "5", true},          {"LWPOLYLINE", 90, "6", false},          {"SPLINE", 72, "6", false},
        {"SPLINE", 73, "1000", false},          {"SPLINE", 74, "70000", false},          {"LEADER", 76, "6", false},
        {"LWPOLYLINE", 90, "982923491", false}, {"LWPOLYLINE", 90, "2147483648", false}, {"LWPOLYLINE", 90, "-1", true},
        {"SPLINE", 72, "4294967295", false},    {"HATCH", 91, "2147483647", true},
    };
    for (const Case& c : cases) {
        KxDxfParser parser;
        Recorder recorder;
        const bool read = parser.Read(Write(Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "1"},
                                                   {0, c.name}, {8, "0"}, {c.code, c.count}, {10, "0"}, {20, "0"},
                                                   {10, "1"}, {20, "0"}, {30, "0"}, {0, "ENDSEC"}, {0, "EOF"}})),
                                      recorder, nullptr, std::string());
        EXPECT_EQ(read, c.fits) << c.name << ' ' << c.count;
        EXPECT_EQ(parser.CountsFit(), c.fits) << c.name << ' ' << c.count;
        // A polyline that fits keeps the vertices it holds.
        if (c.fits && c.code == 90 && c.count[0] != '-') {
            EXPECT_TRUE(recorder.rows.contains(QStringLiteral("ENTITIES|POLYLINE|0|2")));
        }
    }
}
} // namespace kxdxfparsertest

namespace kxdxfparsertest
{
/// Keeps what a HATCH brings: its loops' flags (extras) and edge counts (the library's loops).
class HatchRecorder : public KxDxfReceiver
{
public:
    std::vector<int> flags;
    std::vector<int> edges;
    void addHatch(const DL_HatchData&) override { flags = extras.hatchLoopFlags; }
    void addHatchLoop(const DL_HatchLoopData& d) override { edges.push_back(d.numEdges); }
};

TEST_F(KxDxfParserTest, AHatchBringsTheBoundaryFlagsOfItsLoops)
{
    const std::vector<std::pair<int, std::string>> circle = {{72, "2"}, {10, "0"}, {20, "0"}, {40, "1"},
                                                             {50, "0"}, {51, "360"}, {73, "1"}};
    std::vector<std::pair<int, std::string>> pairs = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"}, {8, "0"},
                                                      {2, "SOLID"},   {70, "1"},       {71, "0"},     {91, "2"},
                                                      {92, "17"},     {93, "1"}};
    pairs.insert(pairs.end(), circle.begin(), circle.end());
    pairs.insert(pairs.end(), {{97, "0"}, {92, "16"}, {93, "1"}});
    pairs.insert(pairs.end(), circle.begin(), circle.end());
    pairs.insert(pairs.end(), {{97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}, {0, "ENDSEC"}, {0, "EOF"}});
    KxDxfParser parser;
    HatchRecorder recorder;
    ASSERT_TRUE(parser.Read(Write(Pairs(pairs)), recorder, nullptr, std::string()));
    EXPECT_EQ(recorder.flags, std::vector<int>({17, 16}));
    EXPECT_EQ(recorder.edges, std::vector<int>({1, 1}));
}
// A header variable the receiver does not take is left out of the reading: the variables it takes come with their
// values, $ACADVER and a name with a byte above 127 always, and everything else it is told stays as it was, also when a
// variable stands between the vertices of a polyline (its group 9 ends the polyline in the library: it passes).
TEST_F(KxDxfParserTest, AVariableTheReceiverDoesNotTakeIsLeftOutAndNothingElseChanges)
{
    const QString path = Write(Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"},
                                      {9, "$INSBASE"}, {10, "5"}, {20, "6"}, {30, "7"},
                                      {9, "$EXTMIN"}, {10, "1"}, {20, "2"}, {30, "0"},
                                      {9, "$CLAYER"}, {8, "Mauer"}, {9, "$LTSCALE"}, {40, "2.5"},
                                      {9, "$NAME\xE4"}, {70, "3"},
                                      {9, "$EXTMAX"}, {10, "30"}, {20, "40"}, {30, "0"},
                                      {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                                      {0, "POINT"}, {8, "A"}, {10, "1"}, {20, "1"},
                                      {0, "POLYLINE"}, {8, "B"}, {66, "1"}, {70, "0"},
                                      {0, "VERTEX"}, {8, "B"}, {10, "0"}, {20, "0"},
                                      {0, "VERTEX"}, {8, "B"}, {10, "1"}, {20, "0"},
                                      {9, "$MITTEN"}, {70, "1"},
                                      {0, "VERTEX"}, {8, "B"}, {10, "1"}, {20, "1"},
                                      {0, "SEQEND"}, {0, "LINE"}, {8, "C"}, {10, "0"}, {20, "0"}, {11, "3"}, {21, "4"},
                                      {0, "ENDSEC"}, {0, "EOF"}}));
    VariableRecorder all;
    KxDxfParser parser;
    ASSERT_TRUE(parser.Read(path, all, nullptr, std::string()));
    ASSERT_TRUE(all.variables.contains(QStringLiteral("$INSBASE=5,6,7"))) << all.variables.join(u' ').toStdString();
    ASSERT_TRUE(all.variables.contains(QStringLiteral("$LTSCALE=2.5"))) << all.variables.join(u' ').toStdString();
    VariableRecorder some;
    some.taken = {"$EXTMIN", "$EXTMAX"};
    ASSERT_TRUE(parser.Read(path, some, nullptr, std::string()));
    EXPECT_EQ(some.variables, QStringList({QStringLiteral("$ACADVER=AC1015"), QStringLiteral("$EXTMIN=1,2,0"),
                                           QString::fromStdString("$NAME\xE4" "=3"), QStringLiteral("$EXTMAX=30,40,0"),
                                           QStringLiteral("$MITTEN=1")}));
    EXPECT_EQ(some.rows, all.rows);
    EXPECT_EQ(some.sections, all.sections);
    EXPECT_EQ(some.pairs, all.pairs);
    ASSERT_EQ(some.lines.size(), 1u);
    EXPECT_EQ(some.lines[0].x2, 3.0);
    EXPECT_EQ(some.lines[0].y2, 4.0);
    EXPECT_TRUE(some.rows.contains(QStringLiteral("ENTITIES|POINT|A|"))) << some.rows.join(u' ').toStdString();
}
} // namespace kxdxfparsertest
