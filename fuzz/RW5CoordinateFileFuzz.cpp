// An RW5 field book of any bytes read as a coordinate file with lines built from the control words and every
// attribute key numbered; each line header is followed by at least two vertices.
#include "KxFuzzHost.h"
#include "instruments/KxRW5File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.rw5"));
    KxRW5File file(85, 2);
    file.SetShowDialog(0);
    KxRW5File::LineSettings settings;
    settings.loadLines = 1;
    settings.words = KxRW5Records::LineWords();
    file.SetLineSettings(settings);
    KxRW5Records::KeySet keys;
    KxRW5File::CollectAttributeNames(path, keys);
    int number = 0;
    for (const QString& key : keys)
        file.AttributeKeys().insert(key + QString::number(++number % 10));
    if (file.Open(path, 1) == 1) {
        char16_t name[KxStdFile::kNameLength];
        std::int64_t sinceHeader = -1;
        for (std::int64_t record = 1;; ++record) {
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
                break;
            kxfuzz::Require(record <= 4 * static_cast<std::int64_t>(size) + 4, "more records than the file can hold");
            if (validity == KxStdFile::kHeaderRecord) {
                kxfuzz::Require(sinceHeader == -1 || sinceHeader >= 2, "a line of fewer than two vertices");
                sinceHeader = 0;
            } else if (sinceHeader >= 0) {
                ++sinceHeader;
            }
        }
        kxfuzz::Require(sinceHeader == -1 || sinceHeader >= 2, "a last line of fewer than two vertices");
        file.Close();
    }
    host.ForgetReports();
    return 0;
}
