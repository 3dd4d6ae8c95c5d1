// The table of stored transformations (KxTransformations, the data set "PARAM.DAT") of any bytes as its global
// file: every visible transformation is found by its title and counted under its type; the table copied into a
// new file (through the data-set writer) loads again, emptied, with as many transformations of each type.
#include "KxFuzzHost.h"
#include "transform/KxTransformation.h"
#include "transform/KxTransformations.h"

#include "utilities/KxFeedback.h"

#include <QList>
#include <QStringList>
#include <map>
#include <vector>

namespace
{
/// The visible transformations of the table by type, each found by its title, in the order of its type's names.
using TransTableFuzzByType = std::map<unsigned, std::vector<const KxTransformation*>>;

/// The number of visible transformations of each type; `found` (may be null) gets them.
std::map<unsigned, std::int64_t> TransTableFuzzCount(KxTransformations& table, TransTableFuzzByType* found = nullptr)
{
    std::map<unsigned, std::int64_t> counts;
    QStringList typeNames;
    QList<unsigned> types;
    table.GetTypes(typeNames, types);
    for (const unsigned type : types) {
        QStringList names;
        counts[type] = table.GetNamesOfType(type, names);
        kxfuzz::Require(table.GetCountOfType(type) == counts[type], "the count of a type is its names");
        for (const QString& name : names) {
            const KxTransformation* transformation = table.GetTransformation(name);
            kxfuzz::Require(transformation != nullptr, "a listed title finds its transformation");
            if (found)
                (*found)[type].push_back(transformation);
        }
    }
    return counts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteMemoryInput(data, size, QStringLiteral("PARAM.DAT"));
    const QString copy = host.EmptyMemoryFolder(QStringLiteral("transtable")) + QStringLiteral("/PARAM.DAT");
    KxSilentFeedback feedback;
    KxTransformations table;
    table.SetFeedback(&feedback);
    table.SetFileNames(QString(), path, QString(), QString(), 0);
    table.LoadData();
    TransTableFuzzByType found;
    const std::map<unsigned, std::int64_t> counts = TransTableFuzzCount(table, &found);

    KxTransformations written;
    written.SetFeedback(&feedback);
    written.SetFileNames(QString(), copy, QString(), QString(), 0);
    // The copies go in by type and, within a type, in the order of its names, as found above (looking each title
    // up again walked the table once more for every transformation).
    for (const auto& typeFound : found) {
        for (const KxTransformation* original : typeFound.second) {
            // The store owns what it took; a copy it refused stays the caller's.
            auto* transformation = new KxTransformation(*original);
            if (!written.AddTransformation(transformation, 1))
                delete transformation;
        }
    }
    // The written store reads its file again in place of a third store on the same file: a store built anew would
    // only search the data folders once more for its default file names, which the two above already did.
    if (written.SaveData() == 1 && !counts.empty()) {
        written.RemoveAll(1);
        written.LoadData();
        kxfuzz::Require(TransTableFuzzCount(written) == counts, "the written table holds the same transformations");
    }
    host.ForgetReports();
    return 0;
}
