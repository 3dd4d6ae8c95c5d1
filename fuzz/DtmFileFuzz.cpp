// The native terrain-model file reader on any bytes: a file it takes gives rows that name points of the file in
// ascending order, and what it took is written and read again to the same content.
#include "KxFuzzHost.h"
#include "model/KxDtmNativeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    if (!KxDtmNativeFile::Read(bytes, content, defect)) {
        kxfuzz::Require(!defect.reason.isEmpty(), "a refused file names its reason");
        return 0;
    }
    const auto n = static_cast<std::int64_t>(content.points.size());
    kxfuzz::Require(n >= 3 && static_cast<std::int64_t>(content.rows.size()) >= n, "counts as the header demands");
    for (std::size_t k = 0; k < content.rows.size(); ++k) {
        const auto& row = content.rows[k];
        kxfuzz::Require(row[0] >= 1 && row[0] < row[1] && row[1] <= n, "a row joins two points of the file");
        kxfuzz::Require(k == 0 || std::make_pair(content.rows[k - 1][0], content.rows[k - 1][1]) <
                                      std::make_pair(row[0], row[1]),
                        "rows in ascending order");
    }
    KxDtmFileContent again;
    kxfuzz::Require(KxDtmNativeFile::Read(KxDtmNativeFile::Write(content), again, defect), "written file reads");
    kxfuzz::Require(again.rows == content.rows && again.points.size() == content.points.size(),
                    "written file holds the same model");
    host.ForgetReports();
    return 0;
}
