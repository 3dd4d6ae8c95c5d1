// A point renaming table (*.PKU) of any bytes: loaded, every entry's own field name converted (a pattern always
// matches itself, so some entry must), and a few names converted both ways with their object information.
#include "KxFuzzHost.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPkuTable.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("TABLE.PKU"));
    {
        KxObjectTypes types;
        KxPkuTable table;
        table.Load(path);
        for (const KxPkuTable::Entry& entry : table.Entries()) {
            std::array<char16_t, 16> name = entry.fieldName;
            tag_OBJINFO info;
            kxfuzz::Require(table.Convert(name.data(), &info, 1, types) == 1, "a field name that matches no entry");
        }
        types.SetPkuFileName(path);
        types.InitPkuConvert();
        for (const char* given : {"1234", "0012", "A", "*?", ""}) {
            for (int direction : {0, 1}) {
                char16_t name[16];
                std::fill(std::begin(name), std::end(name), u' ');
                const QString text = QString::fromLatin1(given);
                std::copy(text.utf16(), text.utf16() + text.size(), name + 16 - text.size());
                tag_OBJINFO info;
                types.ConvertPointAndInfo(name, &info, direction);
            }
        }
    }
    host.ForgetReports();
    return 0;
}
