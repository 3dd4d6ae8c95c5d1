// A Verm.esn file of any bytes, with the same bytes as its key file, read record by record with the default
// assignment with and without the key, and with every element feeding the name in turn; then opened in batch use
// (the version check and the stored assignment).
#include "KxFuzzHost.h"
#include "vermesn/KxVermesnFile.h"

#include <QFile>

namespace
{
void VermesnFuzzReadAll(KxVermesnFile& file, size_t size)
{
    for (std::int64_t record = 1;; ++record) {
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
            break;
        kxfuzz::Require(record * KxVermesnFile::kRecordSize <= static_cast<std::int64_t>(size),
                        "more records than the file holds");
    }
    file.Close();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    // In memory: the files are cut and written anew at every input, and opened 24 times each.
    const QString path = host.WriteMemoryInput(data, size, QStringLiteral("input.kf"));
    host.WriteMemoryInput(data, size, QStringLiteral("input.SC"));
    for (int element = 0; element < KxVermesnFile::kElements; ++element) {
        KxVermesnFile file;
        std::vector<int> assignment(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt() + 2), element);
        file.SetAssignment(assignment, element % 2);
        if (file.Open(path, 0))
            VermesnFuzzReadAll(file, size);
    }
    KxVermesnFile batch;
    batch.SetShowDialog(0);
    if (batch.Open(path, 1))
        VermesnFuzzReadAll(batch, size);
    host.ForgetReports();
    return 0;
}
