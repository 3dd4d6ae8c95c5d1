/*
 * Drives a caller's reader through one input: the bytes go to a file, which is opened, read record
 * by record until a negative answer, and closed. The text overload encodes to UTF-8 and calls the
 * byte overload, so both share one loop.
 */
#include "KxFuzzStdFile.h"

#include "KxFuzzHost.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdFile.h"

namespace kxfuzz
{
void ReadStdFile(KxStdFile& file, const uint8_t* data, size_t size, const QString& name)
{
    Host& host = Host::Get();
    const QString path = host.WriteInput(data, size, name);
    file.SetShowDialog(0);
    if (file.Open(path, 1)) {
        char16_t recordName[KxStdFile::kNameLength];
        // A file of n bytes has at most n + 1 lines.
        for (std::int64_t line = 1;; ++line) {
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            QString text;
            if (file.Read(recordName, &validity, line, &x, &y, &z, &info, &text) < 0)
                break;
            // Stops a reader that never reports its end: 3 bytes allow records 1 to 4, a fifth
            // fails.
            Require(line <= static_cast<std::int64_t>(size) + 1, "more records than bytes");
        }
        file.Close(1);
    }
    host.ForgetReports();
}

void ReadStdFile(KxStdFile& file, const QString& text, const QString& name)
{
    const QByteArray bytes = text.toUtf8();
    ReadStdFile(file, reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), name);
}
} // namespace kxfuzz
