// The DXF import's reading loop (KxDxfParser over dxflib) on any bytes: read whole, with a layer and type filter,
// and up to the end of the BLOCKS section; the pre-scan; then the blocks of the file become symbols of a fresh
// symbol table.
// A read fails only at a count that its object cannot hold, and no polyline, spline or multiline reports more
// vertices than the file has pairs.
#include "KxFuzzHost.h"
#include "dxf/KxDxfBlockScan.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfPreScan.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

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
    }
    host.ForgetReports();
    return 0;
}
