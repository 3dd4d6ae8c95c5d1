// The DXF group scanner and the terrain-model reader on any text: a refused text names its reason, and every
// layer read gives triangles of three different points of its own, with names of 16 characters.
#include "KxFuzzHost.h"
#include "model/KxDtmDxfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<KxDxfGroup> groups;
    KxDtmFileDefect defect;
    if (!KxDtmDxfFile::Scan(bytes, groups, defect)) {
        kxfuzz::Require(!defect.reason.isEmpty(), "a refused text names its reason");
        return 0;
    }
    for (const QString& layer : KxDtmDxfFile::Layers(groups)) {
        KxDtmDxfContent content;
        if (!KxDtmDxfFile::ReadLayer(groups, layer, content, defect)) {
            kxfuzz::Require(!defect.reason.isEmpty() && defect.record >= 1, "a refused layer names record and reason");
            continue;
        }
        const auto n = static_cast<std::int64_t>(content.points.size());
        for (const auto& t : content.triangles) {
            for (const std::int64_t corner : t)
                kxfuzz::Require(corner >= 0 && corner < n, "a triangle names points of the layer");
            kxfuzz::Require(t[0] != t[1] && t[1] != t[2] && t[0] != t[2], "a triangle has three points");
        }
        for (const KxDtmFilePoint& point : content.points)
            kxfuzz::Require(point.name.size() == 16, "a point name has 16 characters");
    }
    host.ForgetReports();
    return 0;
}
