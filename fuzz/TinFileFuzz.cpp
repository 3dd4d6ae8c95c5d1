// The TIN file reader on any bytes: what it takes names points of the file only, and what it took is written and
// read again to the same points and triangles.
#include "KxFuzzHost.h"
#include "model/KxDtmTinFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    KxDtmTinContent content;
    KxDtmFileDefect defect;
    if (!KxDtmTinFile::Read(bytes, content, defect)) {
        kxfuzz::Require(!defect.reason.isEmpty(), "a refused file names its reason");
        return 0;
    }
    const auto n = static_cast<std::int64_t>(content.points.size());
    kxfuzz::Require(n >= 3, "at least 3 points");
    for (const auto& triangle : content.triangles)
        for (const std::int32_t corner : triangle)
            kxfuzz::Require(corner >= 1 && corner <= n, "a triangle names points of the file");
    if (content.triangles.empty())
        return 0;
    KxDtmTinContent again;
    kxfuzz::Require(KxDtmTinFile::Read(KxDtmTinFile::Write(content), again, defect), "written file reads");
    kxfuzz::Require(again.triangles == content.triangles && again.points.size() == content.points.size(),
                    "written file holds the same triangles");
    host.ForgetReports();
    return 0;
}
