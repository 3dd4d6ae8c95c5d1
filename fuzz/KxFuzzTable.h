#pragma once
// kxfuzz::ReadTable: a data-set table (object types, line types, symbols, patterns) whose global file holds the
// input bytes: made empty, its files named, read by `load`, then written back into the same file (its own
// writer reads what it wrote on the next input).

#include "KxFuzzHost.h"
#include "utilities/KxFeedback.h"

#include <QString>

namespace kxfuzz
{
template <class Table, class Load>
void ReadTable(const uint8_t* data, size_t size, const QString& fileName, Load load)
{
    Host& host = Host::Get();
    // In memory: on a disk the save made, synchronised and renamed a new file at every input.
    const QString path = host.WriteMemoryInput(data, size, fileName);
    {
        KxSilentFeedback feedback;
        Table table(0);
        table.SetFeedback(&feedback);
        table.SetFileNames(QString(), path, QString(), QString(), 0);
        load(table);
        // A table that counts the saves its additions call for (the object types) saves through its own call, which
        // clears the count: else its end would write the same again.
        if constexpr (requires { table.SaveData(0); })
            table.SaveData(0);
        else
            table.SaveData();
    }
    host.ForgetReports();
}
} // namespace kxfuzz
