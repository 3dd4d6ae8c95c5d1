#pragma once
// KxPointNearestBatch: the nearest points of many positions at once, each answered exactly as the store's
// nearest-point search answers it alone (the rules in KxPointNearestChoice.h). It holds a copy of the store's
// points in x-order and a uniform grid of their ranks (about two points to a cell, the cells column by column), and
// visits the positions sought column by column. A column of cells is a strip of x, so the ranks it holds lie close
// together in the x-order: the search walks the grid and the copy forwards instead of jumping through the whole
// store for every position, and reads no point of the store itself. A position whose search square
// meets too many cells or points (a wide radius, a dense cluster) is left unanswered (kUnanswered) for the store's
// own search and its 2-d tree.
//
// Memory: 36 bytes per point of the store and 4 per cell, 24 more per position sought.
//
//     KxPointNearestBatch batch;
//     if (batch.Build(std::move(sitesInXOrder))) found = batch.Nearest(queries);   // key -1 none, kUnanswered

#include "points/KxPointGridAxis.h"
#include "points/KxPointNearestChoice.h"

#include <cstdint>
#include <utility>
#include <vector>

class KxPointNearestBatch
{
public:
    using Record = KxPointNearestChoice::Record;
    using Query = KxPointNearestChoice::Query;
    /// One point of the store: its position, height and validity and the number the store knows it by.
    struct Site
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        std::uint32_t key = 0;
    };
    /// The answer for a position the grid leaves to the store's own search.
    static constexpr std::int64_t kUnanswered = -2;
    /// The point the store's search answers for a position: its key (-1 none, or kUnanswered) and its distance in
    /// plan from the position (std::hypot(query - point), metres; 0 without a point).
    struct Found
    {
        std::int64_t key = -1;
        double distance = 0.0;
    };

    /// Builds over the points in x-order (sites[r] the point of rank r). Points with a coordinate that is not
    /// finite stay out of the grid (the search never chooses them). False, with nothing built, when the finite
    /// positions span more than the double range or there are 2^32 points or more.
    bool Build(std::vector<Site> sites);
    bool IsBuilt() const { return m_built; }
    /// For every query, in their order, the point the store's search answers or kUnanswered.
    std::vector<Found> Nearest(const std::vector<Query>& queries) const;

private:
    using Axis = KxPointGridAxis;

    bool Layout();
    void Fill();
    /// The first and behind the last rank of every column.
    void FindColumnRanks(const std::vector<std::uint32_t>& cellOf);
    std::size_t CellOf(double x, double y) const;
    /// The order of the queries by the columns of their cells.
    std::vector<std::uint32_t> VisitOrder(const std::vector<Query>& queries) const;
    Found Answer(const Query& query, const KxPointNearestChoice::RecordAt& recordAt) const;
    /// The rank the store's search answers, -1 for none or kUnanswered.
    std::int64_t AnswerRank(const Query& query, const KxPointNearestChoice::RecordAt& recordAt) const;
    /// The ranks from row first to row last of a column.
    std::uint32_t ColumnBegin(int column, int first) const;
    std::uint32_t ColumnEnd(int column, int last) const;

    bool m_built = false;
    std::vector<Site> m_sites;
    KxPointNearestChoice::Span m_span;
    Axis m_columns;
    Axis m_rows;
    /// cellStart[c] .. cellStart[c + 1] - 1: the ranks of cell c (column-major) in m_ranks, ascending.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_ranks;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_columnRanks;
};
