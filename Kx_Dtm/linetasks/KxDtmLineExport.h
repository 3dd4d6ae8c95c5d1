#pragma once
// KxDtmLineExport: the visible lines of a terrain model as chains that can become project polylines - every line
// of no special kind on its own, the outer-border, hole and breakline lines joined end to end into chains of one
// kind each (KxDtmBase::BuildLineChains). The chains are kept here: the model's line marks are cleared as soon as
// they are built, so that no save or undo record of the model carries them. Each chain has its proposed polyline
// name (counted on per kind from the kind's first name) and its end points' names, and chosen chains go into the
// project as named polylines with their object types in one undo step.
//
// UI thread only; the model must not change while the chains are used.

#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;

class KxDtmLineExport
{
public:
    /// One row of the chain list: the chain, the names of its first and last point and its proposed name.
    struct Row
    {
        std::int64_t chain = -1;
        QString from;
        QString to;
        QString name;
    };
    /// A chain chosen to become a polyline, with the polyline's name and object type.
    struct Polyline
    {
        std::int64_t chain = -1;
        QString name;
        tag_OBJINFO info;
    };

    explicit KxDtmLineExport(KxDtmBase& model);

    /// Builds the chains (progress from 0 to 100) and clears the model's line marks. False without lines or when
    /// the progress was stopped; there are no chains then.
    bool Build(KxFeedback& feedback);

    std::int64_t ChainCount() const { return static_cast<std::int64_t>(m_chains.ends.size()); }
    /// The kind of the chain (KxDtmBase::LineKind of its first line); -1 for no chain.
    int Kind(std::int64_t chain) const;
    /// The signed 1-based line numbers of the chain (negative: the line runs from its second point to its first).
    std::vector<std::int64_t> Lines(std::int64_t chain) const;
    /// The project point indices of the chain in running order; empty for no chain.
    std::vector<std::int64_t> Points(std::int64_t chain) const;
    /// The chain that holds the 0-based row of the line table; -1 for a hidden line or none.
    std::int64_t ChainOfRow(std::int64_t row) const;
    /// Whether the model has visible lines of each kind (outer border, hole, breakline, other).
    std::array<bool, 4> KindsPresent() const;
    /// The rows of the chains of kind 3 (others) or of the other kinds, in chain order; each kind's names are
    /// counted on from its first name (a 16-character field, by kind).
    std::vector<Row> Rows(bool others, const std::array<QString, 4>& firstNames) const;

    /// The chosen chains as polylines of the project, in order, in one undo group with the edit lock released
    /// meanwhile: a chain that gives no polyline (fewer than two distinct points) is left out. The number of
    /// polylines added; 0 also when the project has no undo memory or opened no group.
    int Store(KxProject& project, const std::vector<Polyline>& polylines) const;

private:
    QString PointName(std::int64_t index) const;

    KxDtmBase& m_model;
    KxDtmLineChains m_chains;
    std::vector<int> m_kinds;
    std::vector<std::int64_t> m_chainOfRow;
};
