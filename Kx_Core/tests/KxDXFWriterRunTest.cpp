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
#include "dxf/KxDXFfile.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"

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
const std::array<double, 6> kDxfRunFrame = {385000.0, 5712000.0, 200.0 * kDxfRunCos30, 100.0, -100.0,
                                            200.0 * kDxfRunCos30};
/// The plain frame: DXF x, y = plan x, y.
const std::array<double, 6> kDxfRunPlain = {0.0, 0.0, 100.0, 0.0, 0.0, 100.0};

class DxfRunSheet : public KxDrawBase
{
public:
    explicit DxfRunSheet(const std::array<double, 6>& frame, const QString& name = QStringLiteral("Plan"))
    {
        m_bStarted = 1;
        SetTransParams(frame.data());
        SetName(name);
        SetSymbols(&symbols);
    }
    ~DxfRunSheet() override { Clear(1); }
    KxSymbols symbols{0};
};

/// A vertex: x, y, z and the clearance (plan units).
struct DxfRunVertex
{
    double x;
    double y;
    double z = 0.0;
    double gap = 0.0;
};

/// A polyline or area through the vertices with the arcs (first vertex index, last, bulge), on the layer.
tagDRAWDESC* DxfRunLine(unsigned type, const std::vector<DxfRunVertex>& vertices, KxLayer* layer,
                        const std::vector<std::array<double, 3>>& arcs = {})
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
    const std::int64_t arcSlot = KxDrawDesc::BulgeCountSlot(type, count);
    d[arcSlot] = static_cast<double>(arcs.size());
    for (std::size_t a = 0; a < arcs.size(); ++a)
        for (int k = 0; k < 3; ++k)
            d[arcSlot + 1 + 3 * static_cast<std::int64_t>(a) + k] = arcs[a][static_cast<std::size_t>(k)];
    e->pLayer = layer;
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

tagDRAWDESC* DxfRunSymbol(KxSymbol* symbol, double x, double y, double z, const QString& text, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() / 4 + 1);
    e->pResource = symbol;
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[2] = z;
    d[3] = 1.0;
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
    for (qsizetype i = 0; i < text.size(); ++i)
        target[i] = text[i].unicode();
    e->pLayer = layer;
    e->dwPen = KxLayer::GetPenOfLayer();
    return e;
}

tagDRAWDESC* DxfRunText(const QString& text, double x, double y, unsigned align, double slant, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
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
    int polylineMode = KxDXFWriter::kPolyline2D;
    int clearance = 0;
    int zeroHeights = 0;
    std::vector<unsigned> flags;
    int decimals = 3;
    std::vector<QString> entries;
};

/// Writes the sheets through a run of the format code and reads the file back; "skip ..." without ezdxf.
QStringList DxfRunRead(const QString& path, const std::vector<KxDrawBase*>& sheets, int format,
                       const DxfRunOptions& options = {}, KxFeedback* progress = nullptr, int* written = nullptr)
{
    KxDXFWriter writer(path, sheets, format, 0);
    writer.SetPolyProperties(options.polylineMode, options.clearance);
    writer.SetCommonProperties(0, options.zeroHeights, 0, 0.0, 0);
    writer.SetAttrProperties(options.flags, {}, 1, 2.5, 0, options.decimals, 1, 1.0, 0);
    writer.SetSymbolAttributes(options.entries);
    KxRecordingFeedback silent;
    const int result = writer.Execute(progress ? progress : &silent, nullptr);
    if (written) *written = result;
    if (!result) return {};
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("dxf/writer_oracle.py")), {path},
                                                     missing, error);
    if (!missing.isEmpty()) return {QStringLiteral("skip ") + missing};
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

/// The rows that begin with the prefix.
QStringList DxfRunRows(const QStringList& rows, const QString& prefix)
{
    QStringList found;
    for (const QString& row : rows)
        if (row.startsWith(prefix)) found << row;
    return found;
}

class KxDXFWriterRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    QString Path(const QString& name) const { return m_temp.filePath(name); }

    KxLayer border{QStringLiteral("Grenze"), KxLayer::kPlain};
    KxLayer building{QStringLiteral("Gebäude"), KxLayer::kPlain};

private:
    QTemporaryDir m_temp;
};
} // namespace

TEST_F(KxDXFWriterRun, ColourIndexesAndWeightsOfPens)
{
    // Sums of the absolute differences against the colour table: pure red is index 1, black index 7, white
    // index 255 (FAFAFA, the nearest value).
    EXPECT_EQ(KxDXFWriter::GetBestAciColor(0x0000FFu), 1);
    EXPECT_EQ(KxDXFWriter::GetBestAciColor(0x000000u), 7);
    EXPECT_EQ(KxDXFWriter::GetBestAciColor(0xFFFFFFu), 255);
    const int weights[] = {0, 13, 18, 25, 35, 50, 70, 100, 140, 200};
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(KxDXFWriter::GetWeightOfPenNr(n), weights[n]) << n;
    EXPECT_EQ(KxDXFWriter::GetWeightOfPenNr(10), -1);
}

TEST_F(KxDXFWriterRun, AFixtureDrawingReadsCleanInEveryVersionWithItsLayersAndMapCoordinates)
{
    KxLineType dashes(QStringLiteral("Strich"), 1.0);
    border.SetColor(0x0000FFu);
    border.SetWeight(4);
    border.SetStyle(&dashes);
    border.SetStyleName(QStringLiteral("Strich"));
    border.SetLock(1);
    building.SetColor(0x00FF00u);
    building.SetWeight(2);
    building.SetVisible(0);
    building.SetForPrint(0);
    const std::vector<DxfRunVertex> square = {{10, 20}, {110, 20}, {110, 120}, {10, 120}, {10, 20}};
    const struct
    {
        int format;
        const char* acadver;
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
        DxfRunSheet sheet(kDxfRunFrame);
        sheet.AddElement(DxfRunLine(kDrawPolyline, square, &border), 0);
        sheet.AddElement(DxfRunLine(kDrawPolyline, {{0, 0}, {40, 30}}, &building), 0);
        const QStringList rows = DxfRunRead(Path(QStringLiteral("plan%1.dxf").arg(c.format)), {&sheet}, c.format);
        ASSERT_FALSE(rows.isEmpty());
        if (rows.first().startsWith(QStringLiteral("skip "))) GTEST_SKIP() << rows.first().toStdString();
        EXPECT_EQ(rows.value(0), QStringLiteral("acadver ") + QLatin1String(c.acadver));
        EXPECT_EQ(rows.value(1), QStringLiteral("audit 0 0")) << rows.join(u'\n').toStdString();
        // ezdxf adds its layer "Defpoints" on reading.
        QStringList layers = DxfRunRows(rows, QStringLiteral("layer "));
        layers.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("layer Defpoints ")); });
        EXPECT_EQ(layers, c.layers);
        // The vertices against numpy's map coordinates of the plan points.
        QString missing;
        QString error;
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
        const QStringList lines = DxfRunRows(rows, c.format == 0 ? QStringLiteral("POLYLINE GRENZE")
                                                                  : QStringLiteral("LWPOLYLINE Grenze"));
        ASSERT_EQ(lines.size(), 1) << rows.join(u'\n').toStdString();
        const QStringList parts = lines.first().split(u' ');
        // The closed square: flags 129 (closed, continuous pattern), four vertices without the repeated one.
        const int first = c.format == 0 ? 3 : 5;
        EXPECT_EQ(parts.value(2), c.format == 0 ? QStringLiteral("129") : QStringLiteral("4"));
        for (int k = 0; k < 4; ++k) {
            const QStringList vertex = parts.value(first + k).split(u',');
            const QStringList expected = world.at(k).split(u' ');
            EXPECT_NEAR(vertex.value(0).toDouble(), expected.value(1).toDouble(), 1e-6) << k;
            EXPECT_NEAR(vertex.value(1).toDouble(), expected.value(2).toDouble(), 1e-6) << k;
        }
        EXPECT_TRUE(lines.first().contains(c.format == 0 ? QStringLiteral("aci=256") : QStringLiteral("lw=-1")));
        const QStringList handles = DxfRunRows(rows, QStringLiteral("handles ")).value(0).split(u' ');
        if (c.format != 0) {
            EXPECT_GE(handles.value(1).toULong(nullptr, 16), 0x40u);
            EXPECT_LT(handles.value(1).toULong(nullptr, 16), handles.value(2).toULong(nullptr, 16));
        }
    }
}
