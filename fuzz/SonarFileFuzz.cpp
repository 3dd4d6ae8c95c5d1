// A B file of any bytes read in batch use with the stored settings, every line to the end; then the same bytes as a
// DESY file converted from its first and its third line with each height into the B file beside it, which is read.
#include "KxFuzzHost.h"
#include "sonar/KxDesyFile.h"
#include "utilities/KxFeedback.h"

#include <QDate>
#include <QFile>

namespace
{
void SonarFuzzReadAll(KxSonarFile& file)
{
    for (std::int64_t record = 1;; ++record) {
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0)
            break;
        kxfuzz::Require(validity == 0 || validity == 7, "a sounding of another validity");
    }
    file.Close();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.b"));
    KxSonarFile sonar;
    sonar.SetShowDialog(0);
    if (sonar.Open(path, 1))
        SonarFuzzReadAll(sonar);
    const QString desy = host.WriteInput(data, size, QStringLiteral("input.des"));
    for (const std::int64_t first : {1, 3}) {
        for (int height = 0; height < 3; ++height) {
            QFile::remove(KxDesyFile::BFileOf(desy));
            const QString converted =
                KxDesyFile::ConvertToBFile(desy, height, QDate(2026, 1, 3), first, KxFeedback::Silent());
            if (converted.isEmpty())
                continue;
            KxSonarFile b;
            b.SetShowDialog(0);
            if (b.Open(converted, 1))
                SonarFuzzReadAll(b);
        }
    }
    host.ForgetReports();
    return 0;
}
