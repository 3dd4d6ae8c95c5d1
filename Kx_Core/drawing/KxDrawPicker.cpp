/*
 * Finds the drawing element nearest to a click without measuring the whole list. Build flattens
 * the linked list into arrays and BuildTree sorts them so that entry k of level 0, m_elements and
 * m_positions all describe the same element. Pick starts at the top level, Visit recurses down
 * through the levels, and Measure updates the one Hit that is passed along by reference. Until
 * Build has stored at least one box, Pick finds nothing. PickPlain uses none of this state and
 * walks the list itself.
 */
#include "drawing/KxDrawPicker.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxHilbertCurve.h"
#include "geometry/KxRect.h"

#include <algorithm>
#include <utility>

namespace
{
/// Whether the distance hits: texts only from inside their box, every other type within the radius.
bool PickerIsHit(const tagDRAWDESC* e, double distance, double radius)
{
    return e->nType == kDrawText ? distance == 0.0 : distance <= radius;
}

/// The cell (0 to 65535) of the value in [low, low + extent]; 0 for a value that is not a number.
std::uint32_t PickerCell(double value, double low, double extent)
{
    // With low 100 and extent 200, the value 150 gives 0.25 * 65535 = 16383.75, so cell 16383. An
    // extent of 0 (all boxes in one line) would divide by zero, so everything then shares cell 0.
    const double cell = extent > 0.0 ? (value - low) / extent * 65535.0 : 0.0;
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(cell > 0.0)) return 0;
    return cell < 65535.0 ? static_cast<std::uint32_t>(cell) : 65535u;
}
} // namespace

void KxDrawPicker::Build(const tagDRAWDESC* head, double viewScale)
{
    m_levels.clear();
    m_elements.clear();
    m_positions.clear();
    // Kept for Measure, so that distances are taken at the same scale as the boxes.
    m_dViewScale = viewScale;
    std::vector<Box> boxes;
    std::vector<const tagDRAWDESC*> elements;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        KxRect box;
        KxDrawBase::GetMinMaxOfElement(e, &box, viewScale);
        // Skipped elements take no position, but the rest keep their relative order, which is all
        // the tie rule in Measure needs.
        if (box.IsRectEmpty()) continue;
        boxes.push_back({box.left, box.bottom, box.right, box.top});
        elements.push_back(e);
    }
    BuildTree(boxes, elements);
}

void KxDrawPicker::BuildTree(std::vector<Box>& boxes, std::vector<const tagDRAWDESC*>& elements)
{
    // Leaves m_levels empty, the state that Pick tests for.
    if (boxes.empty()) return;
    Box all = boxes.front();
    for (const Box& b : boxes) {
        all.left = std::min(all.left, b.left);
        all.bottom = std::min(all.bottom, b.bottom);
        all.right = std::max(all.right, b.right);
        all.top = std::max(all.top, b.top);
    }
    const double width = all.right - all.left;
    const double height = all.top - all.bottom;
    // The place along the curve, then the place in the list: the order is the same on every build.
    std::vector<std::pair<std::uint64_t, std::size_t>> keys(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        keys[i] = {KxHilbertCurve::Index(1u << 16, PickerCell((b.left + b.right) / 2, all.left, width),
                                      PickerCell((b.bottom + b.top) / 2, all.bottom, height)),
                   i};
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Box> ordered;
    ordered.reserve(boxes.size());
    m_elements.reserve(boxes.size());
    m_positions.reserve(boxes.size());
    for (const auto& key : keys) {
        ordered.push_back(boxes[key.second]);
        m_elements.push_back(elements[key.second]);
        m_positions.push_back(key.second);
    }
    m_levels.push_back(std::move(ordered));
    // 1000 elements give levels of 1000, 63 and 4 boxes; 16 or fewer elements get level 0 alone.
    while (m_levels.back().size() > kNodeSize) {
        // This reference must not be used after the push_back at the end of the loop, which may
        // move the level vectors.
        const std::vector<Box>& below = m_levels.back();
        std::vector<Box> nodes;
        nodes.reserve((below.size() + kNodeSize - 1) / kNodeSize);
        for (std::size_t first = 0; first < below.size(); first += kNodeSize) {
            Box node = below[first];
            for (std::size_t k = first + 1; k < std::min(first + kNodeSize, below.size()); ++k) {
                node.left = std::min(node.left, below[k].left);
                node.bottom = std::min(node.bottom, below[k].bottom);
                node.right = std::max(node.right, below[k].right);
                node.top = std::max(node.top, below[k].top);
            }
            nodes.push_back(node);
        }
        m_levels.push_back(std::move(nodes));
    }
}

const tagDRAWDESC* KxDrawPicker::Pick(double x, double y, double radius, int exact, double* distance) const
{
    if (m_levels.empty()) return nullptr;
    Hit hit;
    const std::size_t top = m_levels.size() - 1;
    Visit(top, 0, m_levels[top].size(), {x, y, radius, exact}, hit);
    // Without a hit the caller's variable keeps its old value.
    if (hit.element && distance) *distance = hit.distance;
    return hit.element;
}

void KxDrawPicker::Visit(std::size_t level, std::size_t first, std::size_t last, const Click& click, Hit& hit) const
{
    const std::vector<Box>& boxes = m_levels[level];
    const double x = click.x;
    const double y = click.y;
    const double r = click.radius;
    for (std::size_t i = first; i < last; ++i) {
        // A node's box holds its entries' boxes, so a node this test skips holds no entry it would pass.
        const Box& b = boxes[i];
        // The comparisons are strict, so a point exactly one radius outside the box still passes:
        // with left 10 and radius 2, x = 8 is visited.
        if (x < b.left - r || x > b.right + r || y < b.bottom - r || y > b.top + r) continue;
        // Node i covers entries 16i to 16i + 15 of the level below, cut at that level's end: over
        // 1000 entries, node 62 covers 992 to 999.
        if (level == 0)
            Measure(i, click, hit);
        else
            Visit(level - 1, i * kNodeSize, std::min((i + 1) * kNodeSize, m_levels[level - 1].size()), click, hit);
    }
}

void KxDrawPicker::Measure(std::size_t k, const Click& click, Hit& hit) const
{
    const tagDRAWDESC* e = m_elements[k];
    const double d = KxDrawBase::GetDistToElement(click.x, click.y, e, m_dViewScale, click.radius, click.exact);
    if (!PickerIsHit(e, d, click.radius)) return;
    const std::size_t position = m_positions[k];
    // Tree order is not list order, so a tie needs the position: a hit at distance 1.5 and
    // position 3 replaces one at 1.5 and position 7.
    if (hit.element && !(d < hit.distance || (d == hit.distance && position < hit.position))) return;
    hit.element = e;
    hit.distance = d;
    hit.position = position;
}

const tagDRAWDESC* KxDrawPicker::PickPlain(const tagDRAWDESC* head, double x, double y, double radius, double viewScale,
                                           int exact, double* distance)
{
    const tagDRAWDESC* found = nullptr;
    double nearest = 0.0;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        const double d = KxDrawBase::GetDistToElement(x, y, e, viewScale, radius, exact);
        // The walk is in list order, so the strict comparison alone keeps the earlier of two
        // equally distant elements.
        if (PickerIsHit(e, d, radius) && (!found || d < nearest)) {
            found = e;
            nearest = d;
        }
    }
    if (found && distance) *distance = nearest;
    return found;
}
