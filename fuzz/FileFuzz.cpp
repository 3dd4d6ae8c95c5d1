// KxFile reading any bytes: the encoding found from the byte-order mark, every line through both
// readers, once with CR line ends and end-of-file character 26, once with LF and none, once as DOS text.
#include "KxFuzzHost.h"
#include "files/KxFile.h"

namespace
{
void ReadAll(const QString& path, char16_t lineEnd, char16_t eofChar, int encoding, uint64_t bytes)
{
    KxFile file;
    if (!file.Open(path, 0, lineEnd, eofChar))
        return;
    if (encoding >= 0)
        file.SetEncoding(encoding);
    // A file of n bytes has at most n + 1 lines.
    QString text;
    uint64_t line = 1;
    for (; file.Read(text, line, 0) >= 0; ++line)
        kxfuzz::Require(line <= bytes + 1, "more lines than bytes");
    char16_t buffer[40];
    for (line = 1; file.Read(buffer, 40, line, line % 3 == 0 ? -1 : 0) >= 0; ++line)
        kxfuzz::Require(line <= bytes + 1, "more lines than bytes");
    file.GetNumChars();
    file.EofCount();
    file.Close(1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.txt"));
    ReadAll(path, 13, 26, -1, size);
    ReadAll(path, 10, 0, -1, size);
    ReadAll(path, 13, 26, 4, size);
    return 0;
}
