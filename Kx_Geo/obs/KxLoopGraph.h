#pragma once
// KxLoopGraph: a graph of observations for the loop search of KxObsTable::BuildLoops - named nodes, fixed nodes
// and edges with their values. `values` holds `columns` values per edge, column c of edge e at e + c * stride.

#include <QList>
#include <QString>
#include <cstdint>

struct KxLoopGraph
{
    QList<QString> names;      ///< one per node
    QList<std::int64_t> fixed; ///< fixed nodes; receives one root per connected part without one
    QList<std::int64_t> from;  ///< edge start nodes
    QList<std::int64_t> to;    ///< edge end nodes
    QList<double> values;
    qsizetype stride = 0;
    int columns = 0;
};
