// The export run of the DXF writer, read back by ezdxf (tests/data/dxf/writer_oracle.py): the versions with their
// sections and handles, the layer table with colour index, true colour, line type, weight and switches, the entity
// forms of polylines, points, inserts with attributes, texts and areas, the map coordinates of the vertices against
// numpy's inverse of the sheet's transformation, the placing of several plans, and the file left as it was when the
// run is stopped or cannot write.

#include "dxf/KxDXFWriter.h"

#include "KxPythonOracle.h"
#include "testsupport/KxRecordingFeedback.h"
#include "KxRecordingReports.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxImage.h"
#include "drawing/KxPeephole.h"
#include "dxf/KxDXFfile.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "utilities/KxArrays.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
/// A sheet of the frame turned by 30 degrees at 2 plan units per map centimetre on both axes, so that its DXF
/// coordinates are its map coordinates: E, N = origin + inverse(M) (x, y).
const double kDxfRunCos30 = std::sqrt(3.0) / 2.0;
// The last four values are 200 times the cosine or sine of 30 degrees, and 100 is 200 x 0.5. The
// inverse therefore divides lengths by 200: two vertices 100 plan units apart lie 0.5 map units
// apart in the file.
const std::array<double, 6> kDxfRunFrame = {385000.0, 5712000.0, 200.0 * kDxfRunCos30, 100.0, -100.0,
                                            200.0 * kDxfRunCos30};
/// The plain frame of one plan unit per map unit: DXF x, y = plan x, y.
const std::array<double, 6> kDxfRunPlain = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};

/// A vertex: x, y, z and the clearance (plan units).
struct DxfRunVertex
{
    // Height and clearance default to 0, so a flat vertex can be written as {x, y} and a level one
    // as {x, y, z}.
    double x;
    double y;
    double z = 0.0;
    double gap = 0.0;
};

/// A polyline or area through the vertices with the arcs (first vertex index, last, bulge), on the layer.
tagDRAWDESC* DxfRunLine(unsigned type, const std::vector<DxfRunVertex>& vertices, KxLayer* layer,
                        const std::vector<std::array<double, 3>>& arcs = {});

// A sheet that owns the symbol table and the viewports its base class works with. The base holds
// them by address, so a sheet must stay where it was made for as long as a run uses it.
class DxfRunSheet : public KxDrawBase
{
public:
    // The frame has exactly the six values of the transformation: the origin first, then the four
    // matrix values. The type of the parameter keeps a shorter array from being passed.
    explicit DxfRunSheet(const std::array<double, 6>& frame, const QString& name = QStringLiteral("Plan"))
    {
        m_bStarted = 1;
        SetTransParams(frame.data());
        SetName(name);
        // The member is already constructed when this body runs, so its address is valid. Tests
        // add symbols to it later, and a run finds them through this link.
        SetSymbols(&symbols);
    }
    // The elements are cleared in this body, while the symbol table and the viewports still exist.
    // Left to the base class destructor, the clearing would come after both members are gone.
    ~DxfRunSheet() override { Clear(1); }
    /// A viewport of this frame onto the plan, through the paper rectangle (frame units), one plan unit per frame
    /// unit; the frame keeps it.
    void AddViewport(KxDrawBase* plan, double left, double bottom, double right, double top)
    {
        // The base's list keeps a plain pointer. Because the vector holds unique_ptrs, a viewport
        // keeps its address when a second one makes the vector grow.
        viewports.push_back(std::make_unique<KxPeephole>(this, plan));
        KxPeephole* viewport = viewports.back().get();
        // The border is a closed rectangle: the first corner is repeated as the last, so four
        // corners take five vertices.
        viewport->SetBorder(DxfRunLine(kDrawPolyline,
                                       {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}},
                                       nullptr),
                            1);
        viewport->SetTransParams(0.0, 0.0, 1.0, 1.0, 0.0);
        m_arrPeepholes.push_back(viewport);
    }
    KxSymbols symbols{0};
    std::vector<std::unique_ptr<KxPeephole>> viewports;
};

// Fills the slots of an element in their fixed order: four doubles for each vertex, the line
// factor, the number of arcs and three doubles for each arc. Vertex i starts at slot 4 i, so
// vertex 2 takes slots 8 to 11. The same layout serves polylines and areas.
tagDRAWDESC* DxfRunLine(unsigned type, const std::vector<DxfRunVertex>& vertices, KxLayer* layer,
                        const std::vector<std::array<double, 3>>& arcs)
{
    const auto count = static_cast<std::int64_t>(vertices.size());
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, count, static_cast<int>(arcs.size()));
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < count; ++i) {
        const DxfRunVertex& v = vertices[static_cast<std::size_t>(i)];
        d[4 * i] = v.x;
        d[4 * i + 1] = v.y;
        d[4 * i + 2] = v.z;
        d[4 * i + 3] = v.gap;
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    // The place of the arc count depends on the element type as well as on the number of vertices,
    // so it is asked for and not worked out here.
    const std::int64_t arcSlot = KxDrawDesc::BulgeCountSlot(type, count);
    // The count is written for a line without arcs too; it is then 0 and the loop below adds
    // nothing.
    d[arcSlot] = static_cast<double>(arcs.size());
    // Arc a takes the three slots from arcSlot + 1 + 3 a on: the second arc (a = 1) fills arcSlot
    // + 4 to arcSlot + 6 with its first vertex, last vertex and bulge.
    for (std::size_t a = 0; a < arcs.size(); ++a)
        for (int k = 0; k < 3; ++k)
            d[arcSlot + 1 + 3 * static_cast<std::int64_t>(a) + k] = arcs[a][static_cast<std::size_t>(k)];
    e->pLayer = layer;
    // The pen defers to the layer. In the file this reads as colour index 256 and weight -1, the
    // DXF values for "by layer", which the tests look for.
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

// Builds a symbol at a place with its attribute text. The text is a list separated by bars: the
// point name, the code, then the attributes, so "S1|4711|2.5" is point S1 of code 4711 with the
// first attribute 2.5.
tagDRAWDESC* DxfRunSymbol(KxSymbol* symbol, double x, double y, double z, const QString& text, KxLayer* layer)
{
    // One character more than the text is reserved and noted in nInfo, so an empty text still has
    // one slot. The loop below copies just the characters of the text.
    const std::int64_t textSlots = text.size() + 1;
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, textSlots);
    e->nInfo = static_cast<std::uint32_t>(textSlots);
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[2] = z;
    d[3] = 1.0;
    // The characters follow the symbol's doubles in the same block as UTF-16 units, which is why
    // they are copied through a char16_t pointer.
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
    for (qsizetype i = 0; i < text.size(); ++i)
        target[i] = text[i].unicode();
    e->pLayer = layer;
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

// Builds a text of height 2 and width factor 1; the expected positions in the case table follow
// from this height. The slant is the angle of the letters to the baseline in degrees, so 90 is
// upright.
tagDRAWDESC* DxfRunText(const QString& text, double x, double y, unsigned align, double slant, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    // For a text nInfo holds the alignment; for a symbol it holds the number of character slots.
    e->nInfo = align;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = 2.0;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = slant;
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    for (qsizetype i = 0; i < text.size(); ++i)
        target[i] = text[i].unicode();
    e->pLayer = layer;
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

/// The options of one run beside the sheets.
struct DxfRunOptions
{
    // With this default a flat line becomes an LWPOLYLINE from 2004 on. Vertices of different
    // heights keep them in the 3D mode.
    int polylineMode = KxDXFWriter::kPolyline2D;
    int clearance = 0;
    int zeroHeights = 0;
    // One flag for each attribute, by index. The cases show index 0 as Punktname, 1 as Rechtswert,
    // 7 as Attribut 1 and 9 as Attribut 3.
    std::vector<unsigned> flags;
    int decimals = 3;
    // An entry names a symbol, a code and the attribute names for it: "P1|4711|Tiefe" calls the
    // first attribute of a P1 with code 4711 "Tiefe".
    std::vector<QString> entries;
    // The value 1 stands for millimetres and multiplies the paper coordinates of a frame by ten.
    unsigned paperUnit = 0;
    int hyperlinks = 0;
    // Borrowed, not owned: the object has to outlive the run. Null gives a run without images.
    const KxCoreServices* images = nullptr;
    int points = 0; ///< the coordinate format's run with symbols as POINTs
    int split = 0;  ///< split height labels
    QStringList masks;
    KxReports* reports = nullptr;
    // Null lets the blocks of the whole symbol table out; otherwise the filter holds the addresses
    // of the wanted symbols.
    KxIntArray* symbolFilter = nullptr;
};

/// Writes the sheets through a run of the format code and reads the file back; "skip ..." without ezdxf.
QStringList DxfRunRead(const QString& path, const std::vector<KxDrawBase*>& sheets, int format,
                       const DxfRunOptions& options = {}, KxFeedback* progress = nullptr, int* written = nullptr)
{
    // The two constructors differ in the order of format and sheets, and the order chooses the
    // kind of run: format first is the coordinate format, sheets first the plain export. Both
    // orders compile, so a swap here would change the output without a warning.
    auto made = options.points ? std::make_unique<KxDXFWriter>(path, format, sheets, 0)
                               : std::make_unique<KxDXFWriter>(path, sheets, format, 0);
    KxDXFWriter& writer = *made;
    // The settings are made on the finished writer before Execute, which is the call that writes
    // the file.
    writer.SetPolyProperties(options.polylineMode, options.clearance);
    writer.SetCommonProperties(0, options.zeroHeights, options.split, 0.0, options.paperUnit);
    writer.SetHyperlinks(options.hyperlinks);
    writer.SetImages(options.images);
    writer.SetLayerMasks(options.masks);
    writer.SetSymbolProperties(options.symbolFilter, nullptr);
    writer.SetAttrProperties(options.flags, {}, 1, 2.5, 0, options.decimals, 1, 1.0, 0);
    writer.SetSymbolAttributes(options.entries);
    // Used when the caller passes no feedback of its own, so that Execute has an object to report
    // to in both cases.
    KxRecordingFeedback silent;
    const int result = writer.Execute(progress ? progress : &silent, options.reports);
    // Passed on before the early return, since the tests of a stopped or failed run want exactly
    // this value.
    if (written) *written = result;
    // A run that failed gives an empty list, which callers tell from a file with rows by asserting
    // that the list is not empty.
    if (!result) return {};
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("dxf/writer_oracle.py")), {path},
                                                     missing, error);
    // A skip has to be made in the test body: GTEST_SKIP returns from the function it stands in
    // and cannot be used in one that returns a value. The marker row hands the reason to the
    // caller.
    if (!missing.isEmpty()) return {QStringLiteral("skip ") + missing};
    // EXPECT is used because the fatal ASSERT forms also need a function returning void. The rows
    // read so far are still returned.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

/// Writes a file of the bytes.
bool DxfRunWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly truncates a file that is there. A failed write returns -1, which equals no size,
    // so both failures answer false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// The bytes of the file, empty when it cannot be read.
QByteArray DxfRunContent(const QString& path)
{
    QFile file(path);
    // An empty file gives the same answer as an unreadable one, so the callers compare with
    // contents that are not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The rows that begin with the prefix.
QStringList DxfRunRows(const QStringList& rows, const QString& prefix)
{
    // The prefix is matched at the start of a row, so "POLYLINE " does not find LWPOLYLINE rows. A
    // space at its end matters as well: "layer HAUS " leaves out the layer HAUS_1.
    QStringList found;
    for (const QString& row : rows)
        if (row.startsWith(prefix)) found << row;
    return found;
}

// Gives each test a temporary folder of its own, removed at the end, and two fresh layers.
// GoogleTest makes a new fixture object for each test, so a colour or style set on a layer does
// not reach the next one.
class KxDXFWriterRun : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    QString Path(const QString& name) const { return m_temp.filePath(name); }

    KxLayer border{QStringLiteral("Grenze"), KxLayer::kPlain};
    KxLayer building{QStringLiteral("Gebäude"), KxLayer::kPlain};

private:
    QTemporaryDir m_temp;
};
} // namespace

// Colours are given as 0x00BBGGRR, so 0x0000FF is red. The index is the table entry with the
// smallest sum of channel differences, and the pen numbers 0 to 9 are looked up as line weights.
TEST_F(KxDXFWriterRun, ColourIndexesAndWeightsOfPens)
{
    // Sums of the absolute differences against the colour table: pure red is index 1, black index 7, white
    // index 255 (FAFAFA, the nearest value).
    EXPECT_EQ(KxDXFWriter::GetBestAciColor(0x0000FFu), 1);
    EXPECT_EQ(KxDXFWriter::GetBestAciColor(0x000000u), 7);
    // FAFAFA differs from white by 5 in each channel, 15 in sum.
    EXPECT_EQ(KxDXFWriter::GetBestAciColor(0xFFFFFFu), 255);
    // DXF line weights count hundredths of a millimetre: pen number 4 is 35, or 0.35 mm.
    const int weights[] = {0, 13, 18, 25, 35, 50, 70, 100, 140, 200};
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(KxDXFWriter::GetWeightOfPenNr(n), weights[n]) << n;
    // The first number past the table gives -1, the DXF weight "by layer".
    EXPECT_EQ(KxDXFWriter::GetWeightOfPenNr(10), -1);
}

// Writes one drawing in three versions and compares the file with three independent readers: ezdxf
// for layers and entities, numpy for the map coordinates and GDAL for the lines on each layer. The
// expectations differ by version because R12 changes the names and lacks several layer properties.
TEST_F(KxDXFWriterRun, AFixtureDrawingReadsCleanInEveryVersionWithItsLayersAndMapCoordinates)
{
    KxLineType dashes(QStringLiteral("Strich"), 1.0);
    border.SetColor(0x0000FFu);
    border.SetWeight(4);
    border.SetStyle(&dashes);
    border.SetStyleName(QStringLiteral("Strich"));
    // The border is locked but visible and printed, the building hidden and unprinted but not
    // locked. Each switch thus differs between the two layers, and a mix-up of two switches shows
    // in the rows.
    border.SetLock(1);
    building.SetColor(0x00FF00u);
    building.SetWeight(2);
    building.SetVisible(0);
    building.SetForPrint(0);
    // The first vertex is repeated to close the square. The writer is expected to leave the
    // repetition out and set the closed flag.
    const std::vector<DxfRunVertex> square = {{10, 20}, {110, 20}, {110, 120}, {10, 120}, {10, 20}};
    const struct
    {
        // The format codes 0, 1 and 2 stand for the file versions named beside them: R12, 2004 and
        // 2012, the last with the version mark AC1024.
        int format;
        const char* acadver;
        // A row holds name, colour index, true colour, line type and weight, then the switches
        // off, locked and plotted: the border ends in 0 1 1, the building in 1 0 0. R12 rows have
        // no true colour, the default weight -3 and plotted 1 even for the unprinted layer. R12
        // names are in capitals with the umlaut spelled out.
        QStringList layers;
    } cases[] = {
        {0, "AC1009",
         {QStringLiteral("layer 0 7 - CONTINUOUS -3 0 0 1"), QStringLiteral("layer GRENZE 1 - STRICH -3 0 1 1"),
          QStringLiteral("layer GEBAEUDE 3 - 1 -3 1 0 1")}},
        {1, "AC1018",
         {QStringLiteral("layer 0 7 - CONTINUOUS -3 0 0 1"), QStringLiteral("layer Grenze 1 FF0000 Strich 35 0 1 1"),
          QString::fromUtf8("layer Gebäude 3 00FF00 1 18 1 0 0")}},
        {2, "AC1024",
         {QStringLiteral("layer 0 7 - CONTINUOUS -3 0 0 1"), QStringLiteral("layer Grenze 1 FF0000 Strich 35 0 1 1"),
          QString::fromUtf8("layer Gebäude 3 00FF00 1 18 1 0 0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acadver);
        // A new sheet with new elements for each version; the elements end with the sheet, while
        // the two layers serve the three passes.
        DxfRunSheet sheet(kDxfRunFrame);
        sheet.AddElement(DxfRunLine(kDrawPolyline, square, &border), 0);
        sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {40, 30}}, &building), 0);
        const QStringList rows = DxfRunRead(Path(QStringLiteral("plan%1.dxf").arg(c.format)), {&sheet}, c.format);
        ASSERT_FALSE(rows.isEmpty());
        // This ends the whole test and not just the pass for one version, since the reader is
        // absent for the others as well.
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        // The first two rows have fixed places: the version, then the audit with its two counts,
        // which have to be 0.
        EXPECT_EQ(rows.value(0), QStringLiteral("acadver ") + QLatin1String(c.acadver));
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        // ezdxf adds its layer "Defpoints" on reading.
        QStringList layers = DxfRunRows(rows, QStringLiteral("layer "));
        layers.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("layer Defpoints ")); });
        EXPECT_EQ(layers, c.layers);
        // The vertices against numpy's map coordinates of the plan points.
        QString missing;
        QString error;
        // The script is asked for the map coordinates of the four corners: six frame values, then
        // x and y of each corner. Seventeen significant digits carry a double through text and
        // back unchanged, so the script works with the same frame as the writer.
        const QStringList world = kxtest::RunPythonOracle(
            kxtest::DataPath(QStringLiteral("dxf/writer_oracle.py")),
            {QStringLiteral("--world"), QString::number(kDxfRunFrame[0], 'g', 17),
             QString::number(kDxfRunFrame[1], 'g', 17), QString::number(kDxfRunFrame[2], 'g', 17),
             QString::number(kDxfRunFrame[3], 'g', 17), QString::number(kDxfRunFrame[4], 'g', 17),
             QString::number(kDxfRunFrame[5], 'g', 17), QStringLiteral("10"), QStringLiteral("20"),
             QStringLiteral("110"), QStringLiteral("20"), QStringLiteral("110"), QStringLiteral("120"),
             QStringLiteral("10"), QStringLiteral("120")},
            missing, error);
        ASSERT_EQ(world.size(), 4) << error.toStdString();
        // R12 has no LWPOLYLINE, so the square is looked for under another entity name and under
        // the converted layer name.
        const QStringList lines = DxfRunRows(rows, c.format == 0 ? QStringLiteral("POLYLINE GRENZE")
                                                                  : QStringLiteral("LWPOLYLINE Grenze"));
        // The number of rows is asserted before first() is called, which needs a list that is not
        // empty.
        ASSERT_EQ(lines.size(), 1) << rows.join(u'\n').toStdString();
        const QStringList parts = lines.first().split(u' ');
        // The closed square: flags 129 (closed, continuous pattern), four vertices without the repeated one.
        const int first = c.format == 0 ? 3 : 5;
        // The columns differ: a POLYLINE row has its flags here and vertices from column 3, an
        // LWPOLYLINE row has the vertex count here, then flags and elevation, and vertices from
        // column 5.
        EXPECT_EQ(parts.value(2), c.format == 0 ? QStringLiteral("129") : QStringLiteral("4"));
        for (int k = 0; k < 4; ++k) {
            const QStringList vertex = parts.value(first + k).split(u',');
            const QStringList expected = world.at(k).split(u' ');
            // The row has six decimals, so rounding alone can move a value by 5e-7; the tolerance
            // of 1e-6 leaves room for it. Column 0 of the expected row is its label, so x and y
            // are columns 1 and 2.
            EXPECT_NEAR(vertex.value(0).toDouble(), expected.value(1).toDouble(), 1e-6) << k;
            EXPECT_NEAR(vertex.value(1).toDouble(), expected.value(2).toDouble(), 1e-6) << k;
        }
        EXPECT_TRUE(lines.first().contains(c.format == 0 ? QStringLiteral("aci=256") : QStringLiteral("lw=-1")));
        // GDAL's DXF driver finds one line on each of the two layers, as ezdxf does.
        const QStringList ogr = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("dxf/writer_oracle.py")),
                                                        {QStringLiteral("--ogr"), Path(QStringLiteral("plan%1.dxf").arg(c.format))},
                                                        missing, error);
        // The two names are needed in the form the version gives them, because the reader reports
        // them as they stand in the file.
        const QString grenze = c.format == 0 ? QStringLiteral("GRENZE") : QStringLiteral("Grenze");
        const QString gebaeude = c.format == 0 ? QStringLiteral("GEBAEUDE") : QString::fromUtf8("Gebäude");
        // Without GDAL just this comparison is left out and the rest of the test still counts,
        // unlike without ezdxf, where the test is skipped.
        if (missing.isEmpty()) {
            EXPECT_EQ(ogr, (QStringList{QStringLiteral("ogr ") + gebaeude + QStringLiteral(" 1"),
                                        QStringLiteral("ogr ") + grenze + QStringLiteral(" 1")}))
                << error.toStdString();
        }
        const QStringList handles = DxfRunRows(rows, QStringLiteral("handles ")).value(0).split(u' ');
        // R12 files have no handle seed, so the comparison is made for the other two versions.
        // Handles are hexadecimal: the first value has to be at least 40, which is 64, and below
        // the second.
        if (c.format != 0) {
            EXPECT_GE(handles.value(1).toULong(nullptr, 16), 0x40u);
            EXPECT_LT(handles.value(1).toULong(nullptr, 16), handles.value(2).toULong(nullptr, 16));
        }
    }
}

namespace
{
/// What a case of the table builds: the sheets of the run and the resources they use.
struct DxfRunCaseData
{
    // Held through unique_ptr so that a reference from Sheet() stays valid when another sheet is
    // added; the viewport case keeps its frame while it makes the plan.
    std::vector<std::unique_ptr<DxfRunSheet>> sheets;
    KxLayer layer{QStringLiteral("Punkte"), KxLayer::kPlain};
    std::unique_ptr<KxPattern> pattern;

    DxfRunSheet& Sheet(const std::array<double, 6>& frame = kDxfRunPlain)
    {
        // The name is built before the sheet is appended, so the size is still the old one and the
        // first sheet is "Plan 1".
        sheets.push_back(std::make_unique<DxfRunSheet>(frame, QStringLiteral("Plan %1").arg(sheets.size() + 1)));
        return *sheets.back();
    }
    /// A symbol of the sheet's table without drawing: ezdxf counts a fix for every POLYLINE of an R12 block, even
    /// in the files it writes itself.
    KxSymbol* Symbol(DxfRunSheet& sheet, const QString& name)
    {
        // The symbol is handed to the table and then fetched by name. The caller therefore uses
        // the symbol that the table holds under this name, not the pointer made here.
        auto* symbol = new KxSymbol(name);
        sheet.symbols.AddSymbol(symbol, 3);
        return sheet.symbols.GetSymbol(name, 0);
    }
};

/// A pen of its own colour (0x00BBGGRR) and weight.
std::uint32_t DxfRunPen(std::uint32_t colour, int weight)
{
    // Red with weight 2, that is 0x0000FF and 2, reads back as colour index 1, true colour FF0000
    // and weight 18.
    return KxLayer::ComposeWeightColor(colour, 0, weight, 0, 1);
}

/// The attribute flags with the indexes set.
std::vector<unsigned> DxfRunFlags(std::initializer_list<std::size_t> on)
{
    // There are ten flags, and operator[] does not check its index, so the indexes have to stay
    // between 0 and 9.
    std::vector<unsigned> flags(10, 0);
    for (const std::size_t index : on)
        flags[index] = 1;
    return flags;
}

// One row of the table: how the drawing is built, the options of its run and what the file has to
// show. Texts are looked for in the rows of the reader, except for the byte strings, which are
// looked for in the file itself.
struct DxfRunCase
{
    const char* name;
    int format;
    // A function and not a finished drawing, so that each case gets its own sheets at the time it
    // runs and nothing carries over to the next.
    std::function<void(DxfRunCaseData&)> build;
    DxfRunOptions options;
    QStringList wanted;     ///< each is part of some row
    QStringList absent;     ///< none is part of any row
    QByteArrayList missing; ///< none is in the file
    // Defaulted, so that a case that counts nothing can leave it out.
    std::vector<std::pair<QString, qsizetype>> counted = {}; ///< how often each is part of the rows
};
} // namespace

TEST_F(KxDXFWriterRun, TheCasesOfTheWriter)
{
    // The returned function runs long after this call has ended, so it captures the vertices and
    // arcs by value; references would point at parameters that are gone.
    const auto line = [](std::vector<DxfRunVertex> vertices, std::vector<std::array<double, 3>> arcs = {}) {
        return [vertices, arcs](DxfRunCaseData& data) {
            data.Sheet().AddElement(DxfRunLine(kDrawPolyline, vertices, nullptr, arcs), 0);
        };
    };
    // A closed triangle whose own pen replaces the one of the layer. The element type is a
    // parameter, so the same pen can be tried on a polyline and on an area.
    const auto pen = [](std::uint32_t colour, unsigned type, int weight) {
        return [colour, type, weight](DxfRunCaseData& data) {
            tagDRAWDESC* e = DxfRunLine(type, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, nullptr);
            e->dwPen = DxfRunPen(colour, weight);
            data.Sheet().AddElement(e, 0);
        };
    };
    // Puts one symbol P1 for each text at the same place, x, 5 and height 1, so the cases differ
    // in x and attributes alone.
    const auto symbols = [](double x, QStringList texts) {
        return [x, texts](DxfRunCaseData& data) {
            DxfRunSheet& sheet = data.Sheet();
            KxSymbol* p1 = data.Symbol(sheet, QStringLiteral("P1"));
            for (const QString& text : texts)
                sheet.AddElement(DxfRunSymbol(p1, x, 5.0, 1.0, text, &data.layer), 0);
        };
    };
    // A plan frame with two viewports onto one plan.
    const auto twoViewports = [](DxfRunCaseData& data) {
        // The frame comes first in the list of sheets and the plan second. The plan is reached
        // three times, as a sheet and through each viewport, yet its line has to be in the file
        // once.
        DxfRunSheet& frame = data.Sheet();
        // Type 4 makes the sheet a plan frame, whose contents go to paper space.
        frame.SetType(4);
        DxfRunSheet& plan = data.Sheet();
        plan.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {4, 4}}, nullptr), 0);
        frame.AddViewport(&plan, 1, 1, 11, 6);
        frame.AddViewport(&plan, 12, 1, 20, 6);
    };
    DxfRunOptions mode1;
    mode1.polylineMode = KxDXFWriter::kPolyline2D;
    DxfRunOptions mode2;
    mode2.polylineMode = KxDXFWriter::kPolyline3D;
    DxfRunOptions clearances = mode1;
    // The clearance is stored in the vertices in any case; this switch makes the writer apply it.
    clearances.clearance = 1;
    DxfRunOptions index9;
    index9.flags = DxfRunFlags({9});
    DxfRunOptions decimals;
    decimals.flags = DxfRunFlags({1});
    decimals.decimals = 2;
    DxfRunOptions entries;
    entries.flags = DxfRunFlags({0, 7});
    entries.entries = {QStringLiteral("P1|4711|Tiefe")};
    DxfRunOptions links;
    links.hyperlinks = 1;
    // Two images of the same name from two folders, 40 x 30 pixels, without their pixels.
    KxCoreServices pictures;
    KxRecordingFeedback quiet;
    const QRect extent(0, 0, 40, 30);
    // AddImage gets the bare pointer, so the unique_ptr gives up its ownership with release(). The
    // key it returns is what an element later refers to.
    const int first = pictures.AddImage(KxImage::Create(QStringLiteral("eins/luftbild.png"), 0, &extent, &quiet).release());
    const int second = pictures.AddImage(KxImage::Create(QStringLiteral("zwei/luftbild.png"), 0, &extent, &quiet).release());
    const auto images = [first, second](DxfRunCaseData& data) {
        DxfRunSheet& sheet = data.Sheet();
        // Both images are placed at the same point, so the expected rows differ in their paths
        // alone.
        for (const int key : {first, second}) {
            tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawImage, 0);
            double* d = KxDrawDesc::Slots(e);
            // The place is the upper left corner and 0.5 the size of a pixel. DXF places an image
            // by its lower left corner: 30 rows x 0.5 = 15, and 200 - 15 = 185 is the y the case
            // expects.
            d[0] = 100.0;
            d[1] = 200.0;
            d[2] = 0.5;
            d[8] = 1.0;
            KxDrawDesc::SetImageKey(e, key);
            e->dwPen = KxLayer::GetPenOfLayer();
            sheet.AddElement(e, 0);
        }
    };
    DxfRunOptions withImages;
    withImages.images = &pictures;
    // A text of the font code: decoration in the tens (1 underline, 2 double underline, 3 frame, 4 circle).
    const auto decorated = [](unsigned code) {
        return [code](DxfRunCaseData& data) {
            tagDRAWDESC* e = DxfRunText(QStringLiteral("Mast"), 5.0, 7.0, 11, 90.0, nullptr);
            KxDrawDesc::SetFontCode(e, code);
            data.Sheet().AddElement(e, 0);
        };
    };
    DxfRunOptions points;
    points.points = 1;
    DxfRunOptions split;
    split.split = 1;
    const auto label = [](DxfRunCaseData& data) {
        DxfRunSheet& sheet = data.Sheet();
        // A split height label puts an insert of symbol 99 where its decimal point was, so the
        // table gets a symbol of this name.
        data.Symbol(sheet, QStringLiteral("99"));
        sheet.AddElement(DxfRunText(QStringLiteral("123.45"), 5.0, 7.0, 10, 90.0, nullptr), 0);
    };
    DxfRunOptions millimetres;
    millimetres.paperUnit = 1;
    // Five vertices for four corners; the expected row counts 4 and has flags 129, which are 128 +
    // 1 for closed.
    const std::vector<DxfRunVertex> closed = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    // Each row gives name, format code, build function, options, wanted texts, absent texts,
    // absent bytes and counts. An empty pair of braces in the options' place means the defaults.
    const DxfRunCase cases[] = {
        {"format code 5 is 2012", 5, line({{0, 0}, {1, 1}}), {}, {QStringLiteral("acadver AC1024")}, {}, {}},
        {"R12 has no seed, classes or objects", 0, line({{0, 0}, {1, 1}}), {}, {QStringLiteral("acadver AC1009")},
         {}, {"$HANDSEED", "CLASSES", "OBJECTS"}},
        {"empty extents are 0", 1, [](DxfRunCaseData& data) { data.Sheet(); }, {},
         {QStringLiteral("extents 0.000000 0.000000 0.000000 0.000000")}, {}, {}},
        {"the second plan starts 5 % right of the first", 1,
         [](DxfRunCaseData& data) {
             // The first plan is 100 wide and 5 % of that is 5, so the second starts at 105: its x
             // of 1000 becomes 105 and 1050 becomes 155.
             data.Sheet().AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {100, 10}}, nullptr), 0);
             data.Sheet().AddElement(DxfRunLine(kDrawPolyline, {{1000, 0}, {1050, 10}}, nullptr), 0);
         },
         mode1, {QStringLiteral("105.000000,0.000000,0.000000 155.000000,10.000000,0.000000")}, {}, {}},
        {"closed square as LWPOLYLINE", 1, line(closed), mode1,
         {QStringLiteral("LWPOLYLINE 0 4 129 0.000000 0.000000,0.000000")}, {QStringLiteral("SEQEND")}, {}},
        {"square of heights as 3D POLYLINE", 1, line({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {0, 0, 1}}),
         mode2,
         {QStringLiteral("POLYLINE 0 137 0.000000,0.000000,1.000000,32 10.000000,0.000000,2.000000,32 "
                         "10.000000,10.000000,3.000000,32 0.000000,10.000000,4.000000,32 aci")},
         {}, {}},
        {"two half circles are a CIRCLE", 1, line({{0, 0}, {10, 0}, {0, 0}}, {{0, 1, 1.0}, {1, 2, 1.0}}), mode1,
         {QStringLiteral("CIRCLE 0 5.000000 0.000000 5.000000")}, {QStringLiteral("LWPOLYLINE")}, {}},
        {"two half circles turning apart stay a polyline", 1,
         line({{0, 0}, {10, 0}, {0, 0}}, {{0, 1, 1.0}, {1, 2, -1.0}}), mode1, {QStringLiteral("LWPOLYLINE")},
         {QStringLiteral("CIRCLE")}, {}},
        {"level line at its elevation", 1, line({{0, 0, 12.5}, {10, 0, 12.5}}), mode1,
         {QStringLiteral("LWPOLYLINE 0 2 128 12.500000")}, {}, {}},
        {"line of two heights at elevation 0", 1, line({{0, 0, 12.5}, {10, 0, 12.0}}), mode1,
         {QStringLiteral("LWPOLYLINE 0 2 128 0.000000")}, {}, {}},
        {"clearances 0.6 cut the segment back", 1, line({{0, 0, 0, 0.6}, {1, 0, 0, 0.6}}), clearances,
         {QStringLiteral("LINE 0 0.300000 0.000000 0.000000 0.700000 0.000000 0.000000")}, {}, {}},
        {"clearances 1.2 swallow the segment", 1, line({{0, 0, 0, 1.2}, {1, 0, 0, 1.2}}), clearances, {},
         {QStringLiteral("LINE ")}, {}},
        {"R12 writes only the border of a cross-hatch", 0,
         [](DxfRunCaseData& data) {
             // Two families of lines at right angles, 45 and 135 degrees, make the cross-hatch.
             // The area refers to the pattern by pointer, so the case data keeps it alive during
             // the run.
             data.pattern = std::make_unique<KxPattern>(QStringLiteral("Kreuz"));
             data.pattern->AddLine(QStringLiteral("45, 0,0, 0,1"));
             data.pattern->AddLine(QStringLiteral("135, 0,0, 0,1"));
             tagDRAWDESC* area = DxfRunLine(kDrawArea, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, nullptr);
             KxDrawBase::SetAreaPattern(area, data.pattern.get(), 1);
             data.Sheet().AddElement(area, 0);
         },
         mode1, {QStringLiteral("POLYLINE 0 129")}, {QStringLiteral("HATCH"), QStringLiteral("SOLID")}, {}},
        {"red is 1 with its true colour", 1, pen(0x0000FFu, kDrawPolyline, 2), mode1,
         {QStringLiteral("aci=1 rgb=FF0000 lw=18")}, {}, {}},
        {"red has no true colour in R12", 0, pen(0x0000FFu, kDrawPolyline, 2), mode1, {QStringLiteral("aci=1 rgb=-")},
         {}, {}},
        {"black is 7", 1, pen(0x000000u, kDrawPolyline, 2), mode1, {QStringLiteral("aci=7 rgb=-")}, {}, {}},
        {"white is 255", 1, pen(0xFFFFFFu, kDrawPolyline, 2), mode1, {QStringLiteral("aci=255 rgb=-")}, {}, {}},
        {"an area of weight 4 has 35", 1, pen(0x0000FFu, kDrawArea, 4), mode1,
         {QStringLiteral("HATCH 0 SOLID 1 3 aci=1 rgb=FF0000 lw=35")}, {}, {}},
        {"index 9 is Attribut 3 with part 4", 1, symbols(1.0, {QStringLiteral("S7|0|a|b|c|d|e")}), index9,
         {QStringLiteral("INSERT Punkte P1 1.000000 5.000000 1.000000 1.000000 Attribut 3=c")}, {}, {}},
        {"2 decimals round the x", 1, symbols(12.3456, {QStringLiteral("S8|0")}), decimals,
         {QStringLiteral("Rechtswert=12.35")}, {}, {}},
        {"a code with an entry inserts its block", 1,
         symbols(1.0, {QStringLiteral("S1|4711|2.5"), QStringLiteral("S2|99|7")}), entries,
         {QStringLiteral("INSERT Punkte P1_4711 1.000000 5.000000 1.000000 1.000000 Punktname=S1 Tiefe=2.5"),
          QStringLiteral("INSERT Punkte P1 1.000000 5.000000 1.000000 1.000000 Punktname=S2 Attribut 1=7")},
         {}, {}},
        {"R12 writes no hyperlink", 0, symbols(1.0, {QStringLiteral("S1|0|https://example.org/a")}), links,
         {QStringLiteral("INSERT PUNKTE P1")}, {}, {"PE_URL"}},
        {"2004 writes the hyperlink", 1, symbols(1.0, {QStringLiteral("S1|0|https://example.org/a")}), links,
         {QStringLiteral("INSERT Punkte P1")}, {}, {}},
        {"two lines of R12 are two TEXTs 1.6 heights apart", 0,
         [](DxfRunCaseData& data) {
             // The line distance is 1.6 x the height of 2 = 3.2, which puts the second line at 7 -
             // 3.2 = 3.8.
             data.Sheet().AddElement(DxfRunText(QStringLiteral("A\r\nB"), 5.0, 7.0, 11, 90.0, nullptr), 0);
         },
         {}, {QStringLiteral("TEXT 0 A 5.000000 7.000000"), QStringLiteral("TEXT 0 B 5.000000 3.800000")}, {}, {}},
        {"two lines of 2004 are one MTEXT", 1,
         [](DxfRunCaseData& data) {
             // The line break becomes \P, the paragraph mark of MTEXT. The absent text starts with
             // a line feed because "TEXT " alone would also be found in "MTEXT ".
             data.Sheet().AddElement(DxfRunText(QStringLiteral("A\r\nB"), 5.0, 7.0, 11, 90.0, nullptr), 0);
         },
         {}, {QStringLiteral("MTEXT 0 A\\PB")}, {QStringLiteral("\nTEXT ")}, {}},
        {"2012 fills the background of a text in its colour", 2,
         [](DxfRunCaseData& data) {
             tagDRAWDESC* e = DxfRunText(QStringLiteral("Weg"), 5.0, 7.0, 11, 90.0, nullptr);
             // The colour is kept in a slot of doubles, which holds a 24-bit number exactly. The
             // expected y of 9 is 7 + 2: the MTEXT hangs from its top left corner, one text height
             // above the baseline.
             KxDrawDesc::Slots(e)[KxDrawDesc::kTextBackColor] = double(0x0000FFu);
             data.Sheet().AddElement(e, 0);
         },
         {}, {QStringLiteral("MTEXT 0 Weg 5.000000 9.000000 2.000000 1 fill=1 FF0000")}, {}, {}},
        {"2012 fills a text of mode 2 with the drawing's background", 2,
         [](DxfRunCaseData& data) {
             tagDRAWDESC* e = DxfRunText(QStringLiteral("Weg"), 5.0, 7.0, 11, 90.0, nullptr);
             // Mode 2 names no colour of its own, and the row shows fill type 3 with no colour.
             KxDrawDesc::Slots(e)[KxDrawDesc::kTextBackMode] = 2.0;
             data.Sheet().AddElement(e, 0);
         },
         {}, {QStringLiteral("MTEXT 0 Weg 5.000000 9.000000 2.000000 1 fill=3 -")}, {}, {}},
        {"2004 has no background fill", 1,
         [](DxfRunCaseData& data) {
             data.Sheet().AddElement(DxfRunText(QStringLiteral("Weg"), 5.0, 7.0, 11, 90.0, nullptr), 0);
         },
         {}, {QStringLiteral("MTEXT 0 Weg 5.000000 9.000000 2.000000 1 aci")}, {}, {}},
        {"a slanted text of two lines stays TEXT lines", 1,
         [](DxfRunCaseData& data) {
             // DXF measures the lean from the upright, so a slant of 75 becomes 90 - 75 = 15.
             data.Sheet().AddElement(DxfRunText(QStringLiteral("A\r\nB"), 5.0, 7.0, 11, 75.0, nullptr), 0);
         },
         {}, {QStringLiteral("TEXT 0 A 5.000000 7.000000"), QStringLiteral("15.000000")}, {QStringLiteral("MTEXT")},
         {}},
        {"the height label is centred on its point", 1,
         [](DxfRunCaseData& data) {
             // Alignment 10 in place of 11 makes this a height label: the horizontal code in the
             // row is 1, centred, and the point is given twice, as insertion and as alignment
             // point.
             data.Sheet().AddElement(DxfRunText(QStringLiteral("123.45"), 5.0, 7.0, 10, 90.0, nullptr), 0);
         },
         {}, {QStringLiteral("TEXT 0 123.45  5.000000 7.000000 5.000000 7.000000 2.000000 1 0")}, {}, {}},
        {"two slopes are the groups 00001 and 00002 of their edges", 1,
         [](DxfRunCaseData& data) {
             DxfRunSheet& sheet = data.Sheet();
             // The pairs of edges lie at y 0 and 5, then 10 and 15, so the two slopes do not touch
             // and each has to form a group of its own with two members.
             for (int k = 0; k < 2; ++k) {
                 tagDRAWDESC* top = DxfRunLine(kDrawPolyline, {{0, 10.0 * k}, {10, 10.0 * k}}, nullptr);
                 tagDRAWDESC* foot = DxfRunLine(kDrawPolyline, {{0, 10.0 * k + 5}, {10, 10.0 * k + 5}}, nullptr);
                 sheet.AddElement(KxDrawBase::CreateSlope(top, foot, 1.0, 0.5, 1, KxLayer::GetPenOfLayer(), nullptr,
                                                          1.0),
                                  0);
                 // The edges are freed as soon as the slope is made, so the slope element does not
                 // depend on them afterwards.
                 KxDrawBase::DeleteDrawItems(top, 0);
                 KxDrawBase::DeleteDrawItems(foot, 0);
             }
         },
         mode1, {QString::fromUtf8("group Böschung 00001 2"), QString::fromUtf8("group Böschung 00002 2")}, {}, {}},
        {"a plan in two viewports is written once, with three viewports", 1, twoViewports, {},
         {QStringLiteral("VIEWPORT 0 1 "), QStringLiteral("VIEWPORT 0 2 "), QStringLiteral("VIEWPORT 0 3 ")},
         {QStringLiteral("VIEWPORT 0 4 ")}, {},
         {{QStringLiteral("LWPOLYLINE 0 2 128 0.000000 0.000000,0.000000,0.000000 4.000000,4.000000"), 1}}},
        {"R12 viewports keep their view in extended data", 0, twoViewports, {},
         {QStringLiteral("VIEWPORT 0 3 ")}, {}, {}, {{QStringLiteral("POLYLINE 0 128 0.000000,0.000000"), 1}}},
        {"images of one name are name and name_2, each with its definition and reactor", 2, images, withImages,
         {QStringLiteral("imagedict luftbild\nimagedict luftbild_2"),
          QStringLiteral("IMAGE 0 100.000000 185.000000 eins/luftbild.png reactor"),
          QStringLiteral("IMAGE 0 100.000000 185.000000 zwei/luftbild.png reactor")},
         {}, {}},
        {"R12 has no images", 0, images, withImages, {}, {QStringLiteral("IMAGE")}, {}},
        {"symbols of the coordinate format are POINTs with their names", 1, symbols(3.0, {QStringLiteral("S1|0")}),
         points,
         {QStringLiteral("POINT Punkte 3.000000 5.000000 1.000000"),
          QStringLiteral("TEXT Punkte S1 3.125000 4.875000 3.125000 4.875000 0.250000 0 0")},
         {QStringLiteral("INSERT")}, {}},
        {"a split height label is symbol 99 between its digits", 1, label, split,
         {QStringLiteral("INSERT 0 99 5.000000 7.000000 0.000000 0.100000"),
          // The digits before the point end 0.4 (0.2 x height) before the label's place; their first point is the
          // label's measured start moved back as far.
          QStringLiteral("TEXT 0 123 4.200000 7.000000 4.600000 7.000000 2.000000 2 0"),
          QStringLiteral("TEXT 0 45 5.400000 7.000000 5.400000 7.000000 2.000000 0 0")},
         {}, {}},
        {"a circled text has its circle", 1, decorated(40), {}, {QStringLiteral("CIRCLE 0 ")},
         {QStringLiteral("LWPOLYLINE")}, {}},
        {"a framed text has its closed frame", 1, decorated(30), {}, {QStringLiteral("LWPOLYLINE 0 4 129")},
         {QStringLiteral("CIRCLE")}, {}},
        {"an underlined text has one line", 1, decorated(10), {}, {}, {}, {},
         {{QStringLiteral("LWPOLYLINE 0 2 128"), 1}}},
        {"a doubly underlined text has two lines", 1, decorated(20), {}, {}, {}, {},
         {{QStringLiteral("LWPOLYLINE 0 2 128"), 2}}},
        {"a frame in millimetres is in paper space at ten times", 1,
         [](DxfRunCaseData& data) {
             DxfRunSheet& frame = data.Sheet();
             frame.SetType(4);
             // Ten millimetres to the centimetre: 12.5 becomes 125 and 3 becomes 30.
             frame.AddElement(DxfRunLine(kDrawPolyline, {{12.5, 3}, {20, 3}}, nullptr), 0);
         },
         millimetres, {QStringLiteral("LWPOLYLINE 0 2 128 0.000000 125.000000,30.000000")}, {}, {}},
    };
    for (const DxfRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop and before the list of sheets, so that sheets, layer and
        // pattern live until the checks of this case are done.
        DxfRunCaseData data;
        c.build(data);
        // The writer takes plain pointers; the case data remains the owner. The order of the
        // sheets is kept, which decides how plans are placed beside each other.
        std::vector<KxDrawBase*> sheets;
        for (const auto& sheet : data.sheets)
            sheets.push_back(sheet.get());
        // The cases share one file name, so each run also replaces the file of the one before.
        const QString path = Path(QStringLiteral("fall.dxf"));
        const QStringList rows = DxfRunRead(path, sheets, c.format, c.options);
        // An empty list means that the run itself answered 0, before the reader was started.
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        // The rows are joined so that a wanted text can span two of them, as the two image names
        // do, and so that a line feed can mark the start of a row.
        const QString all = rows.join(u'\n');
        for (const QString& wanted : c.wanted)
            EXPECT_TRUE(all.contains(wanted)) << wanted.toStdString() << "\n" << all.toStdString();
        for (const QString& absent : c.absent)
            EXPECT_FALSE(all.contains(absent)) << absent.toStdString() << "\n" << all.toStdString();
        for (const auto& [part, count] : c.counted)
            EXPECT_EQ(all.count(part), count) << part.toStdString() << "\n" << all.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The reader's rows say nothing about header variables or absent sections, so these are
        // looked for in the bytes of the file.
        const QByteArray text = file.readAll();
        for (const QByteArray& missing : c.missing)
            EXPECT_FALSE(text.contains(missing)) << missing.toStdString();
    }
}

TEST_F(KxDXFWriterRun, HugeExtentsAreWrittenAndTheFileReads)
{
    // "%17.6f" has no room for 2e10 or -2e9: the extents used to be patched into 17 places and the end failed.
    const QString path = Path(QStringLiteral("weit.dxf"));
    {
        // The writer is used step by step here, without sheets: extents, start, end. Its scope
        // closes before the file is read.
        KxDXFWriter writer(path, KxDXFWriter::k2012);
        // Written with six decimals, 2e10 and -2e9 both take 18 characters, one more than a field
        // of 17.
        writer.SetExtents(KxRect(-2e9, -2e9, 2e10, 2e10));
        ASSERT_EQ(writer.WriteStart(), 1);
        ASSERT_EQ(writer.WriteEnd(), 1);
    }
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("dxf/writer_oracle.py")), {path},
                                                     missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << error.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("extents -2000000000.000000 -2000000000.000000 20000000000.000000 "
                                             "20000000000.000000")))
        << rows.join(u'\n').toStdString();
}

TEST_F(KxDXFWriterRun, TheBuiltInLineTypesGoOutWithTheirDashPatterns)
{
    // The sheet's own table: built-in types 1, 2 and 5, a type of the user's and one numbered as built in that
    // has no pattern. Each dash pattern is that of the built-in table (dash lengths and the gaps up to the next
    // dash or the period's end, negative), so its length is the period.
    KxLineTypes table(0);
    // A built-in type has an empty name and is known by its number. The table is captured by
    // reference, since the same table is filled by each call.
    const auto builtIn = [&table](int number, double period) {
        auto* type = new KxLineType(QString(), period);
        type->SetNumber(number);
        EXPECT_EQ(table.AddLineType(type), 1) << number;
    };
    // The periods are the sums of the expected dashes and gaps: 0.06 + 0.10 = 0.16 for type 2 and
    // 0.24 + 0.09 + 0.08 + 0.09 = 0.50 for type 5.
    builtIn(1, 1.0);
    builtIn(2, 0.16);
    builtIn(5, 0.5);
    // Number 0 is the one without a pattern; further down no record of this name may appear.
    builtIn(0, 1.0);
    ASSERT_EQ(table.AddLineType(new KxLineType(QStringLiteral("Strich"), 0.3)), 1);
    // A built-in type is found under its number as text. The layer gets both the type and its
    // name.
    border.SetStyle(table.GetLineType(QStringLiteral("5"), 0));
    border.SetStyleName(QStringLiteral("5"));
    for (const int format : {0, 1, 2}) {
        SCOPED_TRACE(format);
        DxfRunSheet sheet(kDxfRunPlain);
        sheet.SetLineTypes(&table);
        tagDRAWDESC* line = DxfRunLine(kDrawPolyline, {{0, 0}, {10, 0}}, &border);
        // In a line, pResource is the line type, where a symbol element keeps its symbol there.
        line->pResource = table.GetLineType(QStringLiteral("5"), 0);
        sheet.AddElement(line, 0);
        const QStringList rows = DxfRunRead(Path(QStringLiteral("linien%1.dxf").arg(format)), {&sheet}, format);
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        const QStringList types = DxfRunRows(rows, QStringLiteral("ltype "));
        const QString custom = format == 0 ? QStringLiteral("STRICH") : QStringLiteral("Strich");
        for (const QString& wanted :
             {QStringLiteral("ltype 1 64 0 0.000000 - ORTELA internal linetype"),
              QStringLiteral("ltype 2 64 2 0.160000 0.060000,-0.100000 ORTELA internal linetype"),
              QStringLiteral("ltype 5 64 4 0.500000 0.240000,-0.090000,0.080000,-0.090000 ORTELA internal linetype"),
              QStringLiteral("ltype ") + custom + QStringLiteral(" 64 0 0.000000 - ORTELA custom linetype")})
            EXPECT_TRUE(types.contains(wanted)) << wanted.toStdString() << "\n" << types.join(u'\n').toStdString();
        EXPECT_TRUE(DxfRunRows(types, QStringLiteral("ltype 0 ")).isEmpty()) << types.join(u'\n').toStdString();
        const QString layer = format == 0 ? QStringLiteral("GRENZE") : QStringLiteral("Grenze");
        // Colour 7, no true colour, then the line type: the layer has to name the built-in type 5
        // in each version.
        EXPECT_EQ(DxfRunRows(rows, QStringLiteral("layer ") + layer + QStringLiteral(" 7 - 5 ")).size(), 1)
            << rows.join(u'\n').toStdString();
        // The dashes carry their shape group 74 from R13 on only.
        const QByteArray text = DxfRunContent(Path(QStringLiteral("linien%1.dxf").arg(format)));
        // The search is limited to the line type table, from its name to the next ENDTAB, because
        // group 74 also has a meaning in other parts of a DXF file.
        const qsizetype table = text.indexOf("\nLTYPE\n");
        ASSERT_GE(table, 0);
        const QByteArray records = text.mid(table, text.indexOf("ENDTAB", table) - table);
        EXPECT_EQ(records.contains("\n 74\n"), format != 0) << records.toStdString();
    }
}

// In R12 the capitals make the two names equal. In 2004 their spelling still differs, but DXF
// compares table names without regard to case, so the second layer needs a suffix there too.
TEST_F(KxDXFWriterRun, LayerNamesMadeEqualByTheConversionKeepRecordsOfTheirOwn)
{
    KxLayer lower(QStringLiteral("Haus"), KxLayer::kPlain);
    KxLayer upper(QStringLiteral("HAUS"), KxLayer::kPlain);
    const struct
    {
        int format;
        QStringList names;
    } cases[] = {{0, {QStringLiteral("HAUS"), QStringLiteral("HAUS_1")}},
                 {1, {QStringLiteral("Haus"), QStringLiteral("HAUS_1")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        DxfRunSheet sheet(kDxfRunPlain);
        sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {1, 0}}, &lower), 0);
        sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 1}, {1, 1}}, &upper), 0);
        const QStringList rows = DxfRunRead(Path(QStringLiteral("gleich.dxf")), {&sheet}, c.format);
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        // The name is followed by a space in each search, as "HAUS" would otherwise also count the
        // rows of "HAUS_1".
        for (const QString& name : c.names) {
            EXPECT_EQ(DxfRunRows(rows, QStringLiteral("layer ") + name + u' ').size(), 1) << name.toStdString();
            // R12 writes a POLYLINE and 2004 an LWPOLYLINE, so one of the two counts is 0 and the
            // sum has to be one line on each layer.
            EXPECT_EQ(DxfRunRows(rows, QStringLiteral("POLYLINE ") + name + u' ').size() +
                          DxfRunRows(rows, QStringLiteral("LWPOLYLINE ") + name + u' ').size(),
                      1)
                << name.toStdString();
        }
    }
}

TEST_F(KxDXFWriterRun, SymbolNamesMadeEqualByTheConversionKeepBlocksOfTheirOwn)
{
    // R12 spells the umlaut out, 2004 drops the slash: two symbols whose block names the conversion makes equal
    // used to share one name, and the inserts of both showed the block that came last.
    const struct
    {
        int format;
        QStringList symbols;
        QStringList blocks;
    } cases[] = {{0, {QString::fromUtf8("Gebäude"), QStringLiteral("GEBAEUDE")},
                  {QStringLiteral("GEBAEUDE"), QStringLiteral("GEBAEUDE_1")}},
                 {1, {QStringLiteral("A/B"), QStringLiteral("AB")}, {QStringLiteral("AB"), QStringLiteral("AB_1")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        DxfRunSheet sheet(kDxfRunPlain);
        double x = 0.0;
        for (const QString& name : c.symbols) {
            // The table has to keep both names as they were given. The assertions below make sure
            // that a clash can come from the export alone.
            sheet.symbols.AddSymbol(new KxSymbol(name), 3);
            KxSymbol* symbol = sheet.symbols.GetSymbol(name, 0);
            ASSERT_NE(symbol, nullptr) << name.toStdString();
            ASSERT_EQ(symbol->GetName(), name);
            // The assignment in the argument moves x on first, so the symbols stand at 1 and 2.
            sheet.AddElement(DxfRunSymbol(symbol, x += 1.0, 0.0, 0.0, QString(), &border), 0);
        }
        const QStringList rows = DxfRunRead(Path(QStringLiteral("bloecke%1.dxf").arg(c.format)), {&sheet}, c.format);
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        QStringList blocks = DxfRunRows(rows, QStringLiteral("block "));
        blocks.replaceInStrings(QStringLiteral("block "), QString());
        blocks.sort();
        EXPECT_EQ(blocks, c.blocks) << rows.join(u'\n').toStdString();
        QStringList inserted;
        // Field 2 of an INSERT row is the block name, after the entity and its layer.
        for (const QString& row : DxfRunRows(rows, QStringLiteral("INSERT ")))
            inserted << row.section(u' ', 2, 2);
        inserted.sort();
        // Comparing with the same list as the blocks shows that the two inserts name different
        // blocks, one each.
        EXPECT_EQ(inserted, c.blocks) << rows.join(u'\n').toStdString();
    }
}

// The new contents go to a file beside the target, so a stopped run has to leave the old file byte
// for byte and remove the one beside it.
TEST_F(KxDXFWriterRun, ACancelAtTheFirstProgressCallLeavesTheOldFile)
{
    const QString path = Path(QStringLiteral("alt.dxf"));
    const QByteArray old = "die alte Datei\r\n";
    ASSERT_TRUE(DxfRunWrite(path, old));
    DxfRunSheet sheet(kDxfRunPlain);
    // The stop is answered to a progress call, so the drawing needs enough elements for the run to
    // make one.
    for (int i = 0; i < 150; ++i)
        sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, double(i)}, {1, double(i)}}, nullptr), 0);
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(1);
    // A run answers 0 or 1, so -1 shows that the value has been set by the run.
    int written = -1;
    DxfRunRead(path, {&sheet}, 2, {}, &feedback, &written);
    EXPECT_EQ(written, 0);
    // One call in all: after the stop the run asks no more.
    EXPECT_EQ(feedback.Percents().size(), 1);
    EXPECT_EQ(DxfRunContent(path), old);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".kxtmp")));
}

TEST_F(KxDXFWriterRun, ATargetThatCannotBeWrittenIsSaidAndLeftAsItWas)
{
    // The file beside the target cannot be made where a folder of its name stands.
    const QString path = Path(QStringLiteral("gesperrt.dxf"));
    const QByteArray old = "alt";
    ASSERT_TRUE(DxfRunWrite(path, old));
    // A folder cannot be opened as a file for writing, so the run fails at its first step,
    // whatever rights the test has.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".kxtmp")));
    DxfRunSheet sheet(kDxfRunPlain);
    sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {1, 0}}, nullptr), 0);
    KxRecordingFeedback feedback;
    int written = -1;
    DxfRunRead(path, {&sheet}, 1, {}, &feedback, &written);
    EXPECT_EQ(written, 0);
    // The count is asserted first, because first() needs a list that is not empty.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 5330u);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("DxfWrite"));
    EXPECT_EQ(DxfRunContent(path), old);
}

TEST_F(KxDXFWriterRun, TheEntriesRefuseAttributeArraysOfTheWrongSize)
{
    KxCoreServices services;
    KxRecordingFeedback feedback;
    DxfRunSheet sheet(kDxfRunPlain);
    sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {1, 0}}, nullptr), 0);
    // The expected length of both arrays depends on a setting, so it is worked out from the same
    // services object that the call gets.
    const std::size_t count = static_cast<std::size_t>(services.GetSetting(55) + 7);
    // Just the two lengths and the path vary. The contents are zeros and empty texts, so a refusal
    // can come from the lengths alone.
    const auto run = [&](std::size_t flags, std::size_t masks, const QString& path) {
        return KxDXFfile::DXFWriter(services, feedback, path, {&sheet}, 1, 0, 0, 0, 0, 0.0, 1, 0,
                                    std::vector<unsigned>(flags, 0), {}, QStringList(static_cast<qsizetype>(masks), {}),
                                    2.5, 0, 0, 3, 0, 0.0, 0, 0, {}, {}, {}, nullptr, nullptr, 0);
    };
    const struct
    {
        std::size_t flags;
        std::size_t masks;
        // One length right and the other off by one, in each direction, and both empty: a single
        // wrong length is enough for a refusal.
        int result;
    } cases[] = {{count, count, 1}, {count - 1, count, 0}, {count, count + 1, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The lengths are part of the name, so each case looks for a file that no other case has
        // written.
        const QString path = Path(QStringLiteral("eintrag%1_%2.dxf").arg(c.flags).arg(c.masks));
        EXPECT_EQ(run(c.flags, c.masks, path), c.result) << c.flags << " " << c.masks;
        // A refused call leaves no file at all, not even an empty one.
        EXPECT_EQ(QFile::exists(path), c.result == 1);
    }
    // The run said what it does.
    EXPECT_TRUE(feedback.Texts().contains(QStringLiteral("Speichere nach DXF...")));
}

// Two triangles that make up a square of 10 by 10 are passed as a linked list. A face has four
// corners; a triangle repeats its third as the fourth, as the equal last two corners of each row
// show.
TEST_F(KxDXFWriterRun, TerrainFacesGoOutAsR12FacesOnTheirLayers)
{
    tagFACE3D second;
    second.x[0] = 10.0;
    second.y[0] = 0.0;
    second.x[1] = 10.0;
    second.y[1] = 10.0;
    second.x[2] = 0.0;
    second.y[2] = 10.0;
    second.x[3] = 0.0;
    second.y[3] = 10.0;
    second.z[0] = 2.0;
    second.z[1] = 3.0;
    second.z[2] = 4.0;
    second.z[3] = 4.0;
    second.layer = QStringLiteral("DGM");
    // Copying takes over the layer and the corners 2 and 3, which both triangles share. The lines
    // below change the first two corners and the link.
    tagFACE3D first = second;
    first.x[1] = 10.0;
    first.y[1] = 0.0;
    first.x[0] = 0.0;
    first.y[0] = 0.0;
    first.z[0] = 1.0;
    first.z[1] = 2.0;
    // The list runs from first to second through plain pointers to local variables, which live
    // until the end of the test.
    first.pNext = &second;
    KxCoreServices services;
    KxRecordingFeedback feedback;
    const QString path = Path(QStringLiteral("dgm.dxf"));
    // This form of DXFWriter takes faces and no version; the file reads back as R12.
    ASSERT_EQ(KxDXFfile::DXFWriter(services, feedback, path, 0, {}, &first, nullptr, nullptr, nullptr), 1);
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("dxf/writer_oracle.py")), {path},
                                                     missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    EXPECT_EQ(rows.value(0), QStringLiteral("acadver AC1009"));
    EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << error.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("extents 0.000000 0.000000 10.000000 10.000000")));
    EXPECT_EQ(DxfRunRows(rows, QStringLiteral("3DFACE ")),
              (QStringList{QStringLiteral("3DFACE DGM 0.000000 0.000000 1.000000 10.000000 0.000000 2.000000 "
                                          "0.000000 10.000000 4.000000 0.000000 10.000000 4.000000 aci=256 rgb=- lw=-1"),
                           QStringLiteral("3DFACE DGM 10.000000 0.000000 2.000000 10.000000 10.000000 3.000000 "
                                          "0.000000 10.000000 4.000000 0.000000 10.000000 4.000000 aci=256 rgb=- lw=-1")}));
    // No layer object was given: the record comes from the layer name stored in the faces.
    EXPECT_FALSE(DxfRunRows(rows, QStringLiteral("layer DGM ")).isEmpty());
}

TEST_F(KxDXFWriterRun, AnR12LayerNameMadeByAMaskIsCutAndSaid)
{
    DxfRunSheet sheet(kDxfRunPlain);
    KxSymbol* symbol = new KxSymbol(QStringLiteral("P1"));
    sheet.symbols.AddSymbol(symbol, 3);
    KxLayer points(QStringLiteral("Punkte"), KxLayer::kPlain);
    sheet.AddElement(DxfRunSymbol(sheet.symbols.GetSymbol(QStringLiteral("P1"), 0), 1.0, 2.0, 0.0,
                                  QStringLiteral("S1|0"), &points),
                     0);
    KxRecordingReports reports;
    DxfRunOptions options;
    options.points = 1;
    // The star stands for the layer's own name, so "Punkte" becomes the long name. The first mask
    // is the one that renames the layer of the points; the second is empty.
    options.masks = {QStringLiteral("*_mit_einer_sehr_langen_Endung"), QString()};
    options.reports = &reports;
    const QStringList rows = DxfRunRead(Path(QStringLiteral("maske.dxf")), {&sheet}, 0, options);
    ASSERT_FALSE(rows.isEmpty());
    if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
    EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
    // "PUNKTE_MIT_EINER_SEHR_LANGEN_ENDUNG" has 35 characters: the first 31 stay.
    const QString cut = QStringLiteral("PUNKTE_MIT_EINER_SEHR_LANGEN_EN");
    EXPECT_FALSE(DxfRunRows(rows, QStringLiteral("layer ") + cut + u' ').isEmpty());
    EXPECT_FALSE(DxfRunRows(rows, QStringLiteral("POINT ") + cut + u' ').isEmpty()) << rows.join(u'\n').toStdString();
    // The shortening is reported once, with the cut name in the message.
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 2 DxfWrite")),
              QStringList{QStringLiteral("Error 2 DxfWrite: Der Name des Layers ") + cut +
                          QStringLiteral(" wurde beim Export nach 31 Zeichen abgeschnitten.")});
}

TEST_F(KxDXFWriterRun, AnAreaTooSmallForAHatchIsReportedAndCounted)
{
    DxfRunSheet sheet(kDxfRunPlain);
    // An outline that goes out and back on the same line encloses no area, so it cannot be filled.
    sheet.AddElement(DxfRunLine(kDrawArea, {{0, 0}, {1, 0}, {0, 0}}, nullptr), 0);
    sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {1, 1}}, nullptr), 0);
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    // The writer is made directly, not through DxfRunRead, because its error count is read after
    // the run.
    KxDXFWriter writer(Path(QStringLiteral("klein.dxf")), {&sheet}, 1, 0);
    // The area that is left out does not fail the run: the result is 1 and the count tells about
    // it.
    ASSERT_EQ(writer.Execute(&feedback, &reports), 1);
    EXPECT_EQ(writer.GetErrorCount(), 1);
    EXPECT_EQ(reports.log.filter(QStringLiteral("Error 2 DxfWrite")),
              QStringList{QStringLiteral("Error 2 DxfWrite: Die Schraffur ist zu klein oder die Umgrenzung schneidet "
                                         "sich selbst. Die Schraffur wird nicht ausgegeben.")});
    // The run's messages are gathered in one sum report.
    EXPECT_EQ(reports.log.first(), QStringLiteral("StartSum"));
    EXPECT_TRUE(reports.log.last().startsWith(QStringLiteral("EndSum")));
}

TEST_F(KxDXFWriterRun, R12FillsASolidAreaWithSolidTrianglesAndRefusesACrossingOutline)
{
    // The L of six corners has 300 square units (20 x 10 + 10 x 10, by hand): four triangles that cover it.
    const struct
    {
        // Triangles that do not overlap and cover a simple outline of n corners number n - 2, so
        // the L of six gives 4. The second outline crosses itself at (5, 5).
        std::vector<DxfRunVertex> outline;
        int triangles;
        double area;
        // The crossing outline gives one message and no triangle, while its audit still has to
        // show 0 0.
        int errors;
    } cases[] = {{{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}}, 4, 300.0, 0},
                 {{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, 0, 0.0, 1}};
    for (const auto& c : cases) {
        DxfRunSheet sheet(kDxfRunPlain);
        sheet.AddElement(DxfRunLine(kDrawArea, c.outline, nullptr), 0);
        KxRecordingReports reports;
        DxfRunOptions options;
        options.reports = &reports;
        const QStringList rows = DxfRunRead(Path(QStringLiteral("flaeche.dxf")), {&sheet}, 0, options);
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        const QStringList solids = DxfRunRows(rows, QStringLiteral("SOLID "));
        EXPECT_EQ(solids.size(), c.triangles) << rows.join(u'\n').toStdString();
        double area = 0.0;
        for (const QString& solid : solids) {
            const QStringList v = solid.split(u' ');
            const double x0 = v.value(2).toDouble(), y0 = v.value(3).toDouble();
            const double x1 = v.value(4).toDouble(), y1 = v.value(5).toDouble();
            const double x2 = v.value(6).toDouble(), y2 = v.value(7).toDouble();
            // Half the absolute cross product of two sides is the area of a triangle. Since
            // absolute values are summed, a triangle turned the other way does not cancel another,
            // and an overlap would push the sum above 300.
            area += std::fabs((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)) / 2.0;
        }
        EXPECT_NEAR(area, c.area, 1e-6);
        EXPECT_EQ(reports.log.filter(QStringLiteral("Error 2 DxfWrite")).size(), c.errors);
    }
}

// P2 is in the table but has no insert. Without a filter its block is written all the same; with a
// filter naming P1 it stays out.
TEST_F(KxDXFWriterRun, TheSymbolFilterChoosesTheBlocks)
{
    DxfRunSheet sheet(kDxfRunPlain);
    for (const char* name : {"P1", "P2"})
        sheet.symbols.AddSymbol(new KxSymbol(QLatin1String(name)), 3);
    KxSymbol* used = sheet.symbols.GetSymbol(QStringLiteral("P1"), 0);
    sheet.AddElement(DxfRunSymbol(used, 1.0, 2.0, 0.0, QStringLiteral("S1|0"), nullptr), 0);
    KxIntArray filter;
    // The filter's key is the address of the symbol as a number, so it has to be the pointer that
    // the sheet's own table returns.
    filter.Add(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(used)), 1);
    const struct
    {
        KxIntArray* filter;
        QStringList blocks;
    } cases[] = {{nullptr, {QStringLiteral("block P1"), QStringLiteral("block P2")}},
                 {&filter, {QStringLiteral("block P1")}}};
    for (const auto& c : cases) {
        DxfRunOptions options;
        options.symbolFilter = c.filter;
        const QStringList rows = DxfRunRead(Path(QStringLiteral("filter.dxf")), {&sheet}, 1, options);
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        QStringList blocks = DxfRunRows(rows, QStringLiteral("block "));
        // Sorted, so that the comparison does not depend on the order in which the blocks stand in
        // the file.
        blocks.sort();
        EXPECT_EQ(blocks, c.blocks);
    }
}
