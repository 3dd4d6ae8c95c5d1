// A table of refraction coefficients (".R") of any bytes: read, written again and read back (the file keeps two
// decimals and whole minutes, so the copy need not equal the input).
#include "KxFuzzHost.h"
#include "tachy/KxRefraction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.R"));
    KxRefraction table;
    if (table.LoadTable(path, nullptr)) {
        const QString copy = host.EmptyFolder(QStringLiteral("refraction")) + QStringLiteral("/copy.R");
        kxfuzz::Require(table.SaveTable(copy, 4), "a read table is not written");
        KxRefraction reread;
        kxfuzz::Require(reread.LoadTable(copy, nullptr), "a written table does not read back");
    }
    host.ForgetReports();
    return 0;
}
