// A list data file (".LDX") of any bytes, read as a table of two key fields and three values.
#include "KxFuzzHost.h"
#include "utilities/KxArrays.h"
#include "files/KxMapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.ldx"));
    KxMapData table(2, 3);
    if (table.LoadFromFile(path, QStringLiteral("Config")) != 0)
        return 0;
    kxfuzz::Require(table.GetItemCount() <= static_cast<int64_t>(size), "more keys than bytes");
    KxStringArray keys;
    keys.Add(QStringLiteral("A"));
    keys.Add(QStringLiteral("B"));
    KxStringArray values;
    table.GetValuesOfKey(keys, &values);
    return 0;
}
