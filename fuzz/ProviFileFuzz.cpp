// A ProVI file of any bytes, opened in batch use (the scan for the format line and the records, the stored layout)
// with and without a symbol prefix, every record read, and record 1 again after the last.
#include "KxFuzzHost.h"
#include "provi/KxProviFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.pt"));
    for (const QChar prefix : {QChar(), QChar(u'B')}) {
        KxProviFile file;
        file.SetShowDialog(0);
        if (!file.Open(path, 1))
            continue;
        file.SetSymbolPrefix(prefix);
        std::int64_t records = 0;
        for (std::int64_t record = 1;; ++record) {
            char16_t name[KxStdFile::kNameLength];
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
                break;
            ++records;
        }
        kxfuzz::Require(records == file.GetRecordCount(), "records left unread");
        file.Read(nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
        file.Close();
    }
    host.ForgetReports();
    return 0;
}
