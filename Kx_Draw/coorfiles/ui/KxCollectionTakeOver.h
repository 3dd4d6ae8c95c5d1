#pragma once
// KxCollectionTakeOver: the data collections that a hand-over archive brought into the collection folder become
// the application's. Each one taken over is loaded anew from its files and installed in place of the running one
// (symbols, line types, patterns, layers, object types, in this order); new line types and symbols build their
// geometry once all are installed. Then every user is bound to the new tables by name: the collections among
// themselves, the sheets and profile plans of the drawing, the layer bar's table, the projects' object types and
// back scenes; the views are redrawn.
//
// The replaced tables are kept by the object until it goes (the application keeps it while it runs), so that a
// holder bound to them is never left pointing at freed memory; they write no file any more, as their files
// hold the collections taken over. UI thread only.

#include "coorfiles/KxArchiveItems.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class KxData;

class KxCollectionTakeOver
{
public:
    /// Per item: taken over (the settings item is not a collection and is ignored).
    using Taken = std::array<bool, KxArchiveItems::kItemCount>;

    KxCollectionTakeOver();
    ~KxCollectionTakeOver();
    KxCollectionTakeOver(const KxCollectionTakeOver&) = delete;
    KxCollectionTakeOver& operator=(const KxCollectionTakeOver&) = delete;

    /// Loads, installs and binds the collections taken over. The number of tables replaced.
    int Run(const Taken& taken);
    /// Keeps the replaced tables of `other` too.
    void Adopt(KxCollectionTakeOver& other);
    std::size_t GetRetiredCount() const { return m_retired.size(); }

private:
    /// Keeps a replaced table; `rank` orders the release (lowest first, as the application releases its own).
    void Retire(std::unique_ptr<KxData> table, int rank);
    /// Binds the collections to each other and the documents to the collections.
    static void BindUsers(const Taken& taken);

    std::vector<std::pair<int, std::unique_ptr<KxData>>> m_retired; ///< with their release ranks
};
