#pragma once
// KxPointCategories: the role of every measured point and the connected networks of the observations, a snapshot
// built on request over the names of all stations and targets (sorted in the project's name order). Categories:
// -1 none, 0 reference point (GNSS station), 1 station, 2 linking point (seen from two stations), 3 polar point
// (seen from one station). Networks are numbered 1 to N consecutively, in the order their first name was joined;
// 0 is an unconnected name. The node table beside it gives each name its levelling node type.
//
// With GNSS data its stations are reference points and the rovers of their baselines targets like those of a
// terrestrial station (a baseline gives every part).

#include "obsanalysis/KxObsNameTable.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class KxGpsData;
class KxObsData;
class KxObsPoints;
struct KxObsTarget;

/// The observation part a table is built for (its filter on the targets).
enum KxObsPart : unsigned
{
    kxObsPartAll = 0,
    kxObsPartPlan = 3,   ///< distances or directions
    kxObsPartHeight = 4, ///< height differences
    kxObsPartBoth = 7,   ///< distances, directions, height differences or zenith angles
};

class KxPointCategories
{
public:
    enum Category : int
    {
        kNone = -1,
        kReference = 0,
        kStation = 1,
        kLinking = 2,
        kPolar = 3,
    };

    /// Builds the table. validity 0 takes every name; else only names of project points whose validity (3 plan
    /// position, 4 height, 0x100 network point) holds all the bits. `what` filters the targets (KxObsPart); with
    /// strict a point shot twice from the same station links. With `gnss` its stations and baselines take part
    /// after the terrestrial stations. Returns the number of names, 0 when there are none.
    std::int64_t Examine(const KxObsData& store, const KxObsPoints* project, unsigned validity, unsigned what,
                         bool strict, const KxGpsData* gnss = nullptr);
    /// Frees the tables; 1, or 0 when there was none.
    int Release();

    std::int64_t GetCount() const { return m_names.GetCount(); }
    const KxObsNameTable& GetNames() const { return m_names; }
    const QString& GetPointName(std::int64_t index) const { return m_names.GetName(index); }
    /// The index of the name, -1 when absent.
    std::int64_t GetPointIndex(const QString& name) const { return m_names.Find(name); }
    /// The category of the name; -1 for index -1.
    int GetPointCategory(std::int64_t index) const;
    /// The category; `text` receives its name ("Referenzpunkt", ...), empty for -1.
    int GetPointCategory(std::int64_t index, QString& text) const;
    /// The highest network number, 0 without a table.
    std::int64_t GetNetworkCount() const { return m_networkCount; }
    std::int64_t GetPointNetwork(std::int64_t index) const { return m_networks.at(index); }
    /// The number of observations that touch the point.
    std::int64_t GetPointLinks(std::int64_t index) const { return m_links.at(index); }

    /// Builds the node table: the levelling node type of every name (see KxObsData::DetectHeightNodes). Returns
    /// the number of names, 0 without a category table.
    std::int64_t ExamineNodes(const KxObsData& store);
    /// Frees the node table; 1, or 0 when there was none.
    int ReleaseNodes();
    int GetPointNode(std::int64_t index) const { return m_nodes.at(index); }

    /// The project points to select by category: the table is built over every name (validity 0, all parts, not
    /// strict) and every project point whose name has one of the asked categories is listed, in point order; the
    /// table is released. Points outside the table are never listed.
    std::vector<std::int64_t> PointsOfCategories(const KxObsData& store, const KxObsPoints& project,
                                                 bool references, bool stations, bool linking, bool polar);

    /// True when the target takes part for the observation part (KxObsPart).
    static bool PassesFilter(const KxObsTarget& target, unsigned what);

private:
    /// Union-find over the names; every root carries the smallest network number joined into it.
    std::int64_t Root(std::int64_t index);
    void Join(std::int64_t station, std::int64_t target);
    void NumberNetworks();

    KxObsNameTable m_names;
    QList<int> m_categories;
    QList<std::int64_t> m_networks;
    QList<std::int64_t> m_links;
    QList<std::int64_t> m_parent;
    std::int64_t m_issued = 0;
    std::int64_t m_networkCount = 0;
    QList<int> m_nodes;
};
