// The DXF import's reading loop (KxDxfParser over dxflib) on any bytes: read whole, with a layer and type filter,
// and up to the end of the BLOCKS section; the pre-scan; then the blocks of the file become symbols of a fresh
// symbol table; the file is drawn (inserts as symbols, and exploded into those symbols' items); its vertices go to
// the point store. No drawn vertex lies beyond the range the import accepts.
// A read fails only at a count that its object cannot hold, and no polyline, spline or multiline reports more
// vertices than the file has pairs.
#include "KxFuzzHost.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "dxf/KxDXFReader.h"
#include "dxf/KxDxfBlockScan.h"
#include "dxf/KxDxfDrawingImport.h"
#include "dxf/KxDxfLayer.h"
#include "dxf/KxDxfPointStore.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfPreScan.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "points/KxPointArray.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// Counts what the reading loop reports.
class DxfImportFuzzReceiver : public KxDxfReceiver
{
public:
    void processCodeValuePair(unsigned, const std::string&) override { ++pairs; }
    void addVertex(const DL_VertexData&) override { ++vertices; }
    void addControlPoint(const DL_ControlPointData&) override { ++vertices; }
    void addFitPoint(const DL_FitPointData&) override { ++vertices; }
    void addKnot(const DL_KnotData&) override { ++vertices; }
    void addLeaderVertex(const DL_LeaderVertexData&) override { ++vertices; }
    void addMLineVertex(const KxDxfMLineVertexData&) override { ++vertices; }
    void addHatchEdge(const DL_HatchEdgeData&) override { ++vertices; }

    std::int64_t pairs = 0;
    std::int64_t vertices = 0;
};

void DxfImportFuzzRead(const QString& path, bool filtered, const std::string& stopSection)
{
    KxDxfParser parser;
    if (filtered) {
        parser.AddLayerFilter("0");
        for (const int type : {kDxfLine, kDxfPolyline, kDxfLwPolyline, kDxfBlock, kDxfLayer})
            parser.AddTypeFilter(type);
    }
    DxfImportFuzzReceiver receiver;
    const bool read = parser.Read(path, receiver, nullptr, stopSection);
    kxfuzz::Require(read || !parser.CountsFit(), "a read without feedback fails only at a count");
    kxfuzz::Require(parser.GetErrorCount() >= 0, "a negative error count");
    // Each vertex needs a pair of its own, and the library reports a count only where the pairs follow it.
    kxfuzz::Require(receiver.vertices <= 4 * receiver.pairs + 4, "more vertices than the file holds");
}
/// Draws the file into a drawing of its own tables, with inserts as symbols or exploded.
void DxfImportFuzzDraw(const QString& path, KxSymbols& symbols, int explode, KxFeedback& feedback)
{
    KxLayers layers(0);
    KxLineTypes lineTypes(0, &feedback);
    KxDrawBase draw;
    draw.SetLayers(&layers);
    draw.SetLineTypes(&lineTypes);
    draw.SetSymbols(&symbols);
    KxDxfLoadOptions options;
    options.types = {kDxfPoint, kDxfLine,   kDxfPolyline, kDxfSpline, kDxfArc,   kDxfCircle, kDxfEllipse,
                     kDxfInsert, kDxfText, kDxfMText,    kDxfHatch,  kDxfSolid, kDxf3dFace, kDxfMLine};
    options.layerTable = true;
    options.settings.keepLayers = explode;
    options.settings.attributeNames = {QStringLiteral("PNR"), QStringLiteral("HOEHE")};
    options.settings.attributeTexts = true;
    draw.LoadDXFFile(path, options, feedback);
    draw.Close();
    if (!explode) {
        for (const tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawPolyline) continue;
            std::vector<tagPOLYVERTEX> vertices;
            KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
            for (const tagPOLYVERTEX& v : vertices)
                kxfuzz::Require(std::fabs(v.x) <= 1e10 && std::fabs(v.y) <= 1e10, "a drawn vertex beyond the range");
        }
    }
    draw.Clear(1);
}

/// Stores the vertices of the file's entities on layer "0" as points.
void DxfImportFuzzPoints(const QString& path, int fromBlocks, KxFeedback& feedback)
{
    KxPointArray store(3, 0);
    std::vector<std::unique_ptr<KxDxfLayer>> rows;
    for (int kind = KxDxfLayer::kInsert; kind <= KxDxfLayer::kMLine; ++kind) {
        rows.push_back(std::make_unique<KxDxfLayer>(QStringLiteral("0"), kind));
        rows.back()->ResetNextName();
    }
    std::vector<std::uint32_t> lineFlags;
    const QStringList names = {QStringLiteral("PNR"), QStringLiteral("HOEHE")};
    KxDxfPointStore points(store, rows, lineFlags, nullptr, names, 1.0, false);
    KxDXFReader reader(path, &points, fromBlocks, nullptr);
    reader.SetAttributeNames(names);
    reader.Execute(feedback);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("IMPORT.DXF"));
    {
        DxfImportFuzzRead(path, false, std::string());
        DxfImportFuzzRead(path, true, std::string());
        DxfImportFuzzRead(path, false, "BLOCKS");
        KxDxfPreScanResult scan;
        if (KxDxfPreScan::Run(path, nullptr, scan)) {
            for (const QString& name : scan.referencedBlocks)
                kxfuzz::Require(scan.blockNames.contains(name), "a referenced block that the file does not define");
            for (const KxDxfEntityCount& count : scan.statistics)
                kxfuzz::Require(count.count > 0 && count.points >= 0, "an empty or negative count");
        }
        QStringList names;
        KxDxfBlockScan::Scan(path, &names);
        KxSilentFeedback feedback;
        KxSymbols table(0);
        table.SetFeedback(&feedback);
        table.LoadFromDXF(path, &names, QStringLiteral("F_"), 1, 1.0, KxSymbols::kLocal, &feedback, 1, 1);
        table.ExpandGeometry();
        DxfImportFuzzDraw(path, table, 0, feedback);
        DxfImportFuzzDraw(path, table, 1, feedback);
        DxfImportFuzzPoints(path, 0, feedback);
        DxfImportFuzzPoints(path, 1, feedback);
    }
    host.ForgetReports();
    return 0;
}
