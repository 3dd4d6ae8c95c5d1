// A GEOgraf polyline file of any bytes: every polyline loaded and its records read twice from record 1, as the
// project loader reads a line file.
#include "KxFuzzHost.h"
#include "geograf/KxHhkPolFile.h"

namespace
{
std::int64_t HhkPolFuzzPass(KxHhkPolFile& file)
{
    std::int64_t records = 0;
    for (std::int64_t record = 1;; ++record) {
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
            return records;
        ++records;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.lne"));
    KxHhkPolFile file;
    if (file.Open(path, 1)) {
        const std::int64_t first = HhkPolFuzzPass(file);
        kxfuzz::Require(first <= static_cast<std::int64_t>(size), "more records than bytes");
        kxfuzz::Require(HhkPolFuzzPass(file) == first, "a second pass gives other records");
        file.Close();
    }
    host.ForgetReports();
    return 0;
}
