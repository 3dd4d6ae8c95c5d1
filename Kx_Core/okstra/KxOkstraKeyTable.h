#pragma once
// The key tables of OKSTRA as KxOkstra adds them to a data set: a table is its rows, each row its cells (the key
// first) in column order; the entry list pairs each key with the key object made for it in one data set (the
// data set owns the objects; the list only refers to them).

#include <QString>
#include <utility>
#include <vector>

namespace Oklabi
{
class Fachobjekt;
} // namespace Oklabi

using KxOkstraKeyTable = std::vector<std::vector<QString>>;
using KxOkstraKeyEntries = std::vector<std::pair<QString, Oklabi::Fachobjekt*>>;
