// The DXF coordinate file on any bytes, as blocks as points (type 14) and as polylines (type 61), in batch use:
// the layer scan, the import of the points, their merge and the records handed out. Every read ends: no more
// records come than the file's points, line headers and closing vertices, and every record is a point, a line
// header or an arc record.
#include "KxFuzzHost.h"
#include "points/KxPointArray.h"
#include "stdfile/KxDxfFile.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("COOR.DXF"));
    for (const int type : {KxDxfFile::kPointType, KxDxfFile::kLineType}) {
        KxSilentFeedback feedback;
        KxDxfFile file(nullptr, type, nullptr, 3);
        file.SetFeedback(&feedback);
        file.SetShowDialog(0);
        if (file.Open(path, 1) != 1) {
            file.Close();
            continue;
        }
        const std::int64_t points = file.GetPoints() ? file.GetPoints()->GetCount() : 0;
        // Each point once, and per line at most a header and a closing vertex.
        const std::int64_t most = 3 * points + 1;
        std::int64_t records = 0;
        char16_t name[16];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        while (file.Read(name, &validity, records + 1, &x, &y, &z, nullptr, nullptr) >= 0) {
            ++records;
            kxfuzz::Require(records <= most, "more records than the points and lines give");
            kxfuzz::Require(validity == 0x20 || validity == 1 || (validity & 3) != 0, "a record of no kind");
        }
        kxfuzz::Require(file.Close() == 1, "a read file closes with 1");
    }
    host.ForgetReports();
    return 0;
}
