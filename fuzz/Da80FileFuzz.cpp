// The WSV point file "Datenart 80" of any bytes, read in batch mode: every waterway record's name written again
// into its columns reads back the same.
#include "KxFuzzHost.h"
#include "reb/KxDa80File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.d80"));
    KxDa80File file(nullptr, 38);
    file.SetShowDialog(0);
    if (file.Open(path, 1)) {
        char16_t name[KxStdFile::kNameLength];
        for (std::int64_t record = 1;; ++record) {
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0) break;
            if (validity == 0) continue;
            kxfuzz::Require(record > 1, "line 1 is the header");
            const QString read = QString::fromUtf16(name, KxStdFile::kNameLength);
            char16_t columns[KxDa80File::kRecordLength];
            KxDa80File::FormatNameAndCode(read, QString(), columns);
            kxfuzz::Require(KxDa80File::SplitName(columns) == read, "a name written again reads back the same");
        }
        file.Close(1);
    }
    host.ForgetReports();
    return 0;
}
