// A user-defined plane coordinate format: the first line of the input (UTF-8) is the format
// description (parts separated by U+007F, sub-fields by U+0080), the rest the file read with it.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "stdfile/KxUniCorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    QString description, content;
    kxfuzz::SplitFirstLine(kxfuzz::TextOf(data, size), description, content);
    KxUniCorFile file(200, 0, 0);
    if (file.SetFormat(description, nullptr, 0, 0, 0))
        kxfuzz::ReadStdFile(file, content, QStringLiteral("input.csv"));
    return 0;
}
