// An OKSTRA feature meaning list of any bytes: listed in its folder and loaded; every entry has a code, the
// counts add up and each code's description is that of its first entry.
#include "KxFuzzHost.h"
#include "okstra/KxOkstra.h"
#include "utilities/KxFeedback.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.EmptyFolder(QStringLiteral("features"));
    host.WriteInput(data, size, QStringLiteral("features/fb-Liste-217.csv"));
    {
        KxOkstraFeatureTables tables;
        kxfuzz::Require(KxOkstra::LoadFeatureTables(folder, tables) == 1, "the list file is not listed");
        kxfuzz::Require(tables.count(QStringLiteral("Liste 2.17")) == 1, "the list's key is not Liste 2.17");
        KxOkstraFeatureTable table;
        kxfuzz::Require(KxOkstra::LoadFeatureTable(folder, QStringLiteral("Liste"), 2, 17, table, 1,
                                                   KxFeedback::Silent()),
                        "an existing list does not load");
        // An empty kind asks for every entry: the entries without kind are counted here.
        std::set<QString> kinds;
        std::int64_t counted = 0;
        for (const auto& entry : table) {
            kxfuzz::Require(!entry.first.isEmpty(), "an entry without code");
            if (entry.second.second.isEmpty())
                ++counted;
            else
                kinds.insert(entry.second.second);
        }
        for (const QString& kind : kinds) counted += KxOkstra::GetFeatureCount(table, kind);
        kxfuzz::Require(counted == KxOkstra::GetFeatureCount(table, QString()), "the counts of the kinds differ");
        for (auto entry = table.begin(); entry != table.end(); entry = table.upper_bound(entry->first))
            kxfuzz::Require(KxOkstra::GetFeatureDescription(entry->first, table, QString()) == entry->second.first,
                            "a code's description is not its first entry's");
    }
    host.ForgetReports();
    return 0;
}
