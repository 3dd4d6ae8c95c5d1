#pragma once
// KxLinePointNames: new names for the vertex points of chosen polylines from a name mask, line after line in list
// order and vertex after vertex (a closed line without its last vertex, which repeats the first). "#" takes a
// running number and "*" the line's name; with "*" in the mask the number restarts at 1 on every line, otherwise
// it runs on over all lines. A mask with neither names the first vertex after itself and each next one after the
// name before, counted up. A point that is a vertex of several chosen lines gets one entry per vertex.

#include "ptnames/KxPointRenaming.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorLine;

class KxLinePointNames
{
public:
    /// One row of the line list: the line and whether it is chosen.
    struct Row
    {
        KxCoorLine* line = nullptr;
        bool chosen = false;
    };

    /// Works out the names for the rows with the mask.
    void Compute(const std::vector<Row>& rows, const QString& mask);

    /// The points and their new names, in naming order.
    const KxPointRenaming& GetRenaming() const { return m_renaming; }
    /// Per entry the line's name on the entry of its first vertex, empty on the others (for the report).
    const QStringList& GetLineNames() const { return m_lineNames; }
    /// Per row the name its first vertex gets, or keeps when the line is not chosen.
    const QStringList& GetStartNames() const { return m_startNames; }

private:
    void NameLine(KxCoorLine& line, const QString& mask, std::int64_t& number, QString& previous);

    KxPointRenaming m_renaming;
    QStringList m_lineNames;
    QStringList m_startNames;
};
