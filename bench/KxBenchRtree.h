#pragma once
// The R-tree peer of the spatial benchmarks, as a user of boost::geometry would write it: the boxes of the elements
// packed into boost::geometry's rtree (R*-tree nodes of 16) once, numbered by their place in the list, and asked
// for the boxes that meet or lie inside a query box; the places found come back in ascending order, so that a peer
// takes the elements in list order and keeps the earlier one on ties, as the suite does. Only where the header was
// found (KX_BENCH_RTREE, see bench/CMakeLists.txt).

#ifdef KX_BENCH_RTREE

#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

class KxBenchRtree
{
public:
    using Point = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
    using Box = boost::geometry::model::box<Point>;

    static Box MakeBox(double left, double bottom, double right, double top)
    {
        return Box(Point(left, bottom), Point(right, top));
    }

    /// Packs the boxes, numbered by their place in the vector.
    void Pack(const std::vector<KxRect>& boxes)
    {
        std::vector<Value> values;
        values.reserve(boxes.size());
        for (std::size_t k = 0; k < boxes.size(); ++k)
            values.emplace_back(MakeBox(boxes[k].left, boxes[k].bottom, boxes[k].right, boxes[k].top), k);
        m_tree = Tree(values.begin(), values.end());
    }

    /// The places of the boxes that meet the query box (borders included), ascending unless `anyOrder`.
    const std::vector<std::size_t>& Meeting(const Box& query, bool anyOrder = false)
    {
        m_found.clear();
        m_tree.query(boost::geometry::index::intersects(query), std::back_inserter(m_found));
        return Places(!anyOrder);
    }

    /// The places of the boxes that lie inside the query box (borders included), ascending.
    const std::vector<std::size_t>& CoveredBy(const Box& query)
    {
        m_found.clear();
        m_tree.query(boost::geometry::index::covered_by(query), std::back_inserter(m_found));
        return Places(true);
    }

private:
    using Value = std::pair<Box, std::size_t>;
    using Tree = boost::geometry::index::rtree<Value, boost::geometry::index::rstar<16>>;

    const std::vector<std::size_t>& Places(bool ascending)
    {
        m_places.clear();
        for (const Value& v : m_found)
            m_places.push_back(v.second);
        if (ascending) std::sort(m_places.begin(), m_places.end());
        return m_places;
    }

    Tree m_tree;
    std::vector<Value> m_found;
    std::vector<std::size_t> m_places;
};

/// The elements of the list from `head` and their boxes at the view scale, in list order; with `skipEmpty` those
/// without a box are left out.
template <typename Element>
void KxBenchListBoxes(Element* head, double viewScale, bool skipEmpty, std::vector<Element*>& elements,
                      std::vector<KxRect>& boxes)
{
    for (Element* e = head; e; e = e->pNext) {
        KxRect box;
        KxDrawBase::GetMinMaxOfElement(e, &box, viewScale);
        if (skipEmpty && box.IsRectEmpty()) continue;
        elements.push_back(e);
        boxes.push_back(box);
    }
}

#endif
