// A text file of any bytes imported into a list of three columns: every data line split by each of the
// five separators, and the row text built with an assignment that names elements beyond the line.
#include "KxFuzzHost.h"
#include "files/KxFile.h"
#include "list/KxListImExFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.txt"));
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return 0;
    QString line;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        const char16_t detected = KxListImExFormat::DetectSeparator(line);
        kxfuzz::Require(line.contains(QChar(detected)) || detected == u' ', "detected a separator the line lacks");
        for (char16_t separator : KxListImExFormat::kSeparators) {
            const QStringList elements = KxListImExFormat::SplitLine(line, separator);
            kxfuzz::Require(elements.size() <= KxListImExFormat::kMaxElements, "more elements than allowed");
            kxfuzz::Require(elements.size() <= line.size(), "more elements than characters");
            const QString row = KxListImExFormat::ImportRowText(elements, {3, 1, 1000});
            kxfuzz::Require(row.count(u'|') >= 3, "a row text without its three column ends");
        }
    }
    file.Close(1);
    return 0;
}
