/*
 * Observations are summed one by one into weighted normal equations, held as a dense diagonal and
 * right-hand side plus one sorted element list per row. Allocate sets the limits, Start sizes the
 * arrays for u unknowns, AddToNormals then takes one observation per call, and the conditions come
 * last because their columns lie behind u. m_elements counts diagonal and list elements alike and
 * is held against the capacity before an observation or condition adds to it.
 */
#include "adjust/KxNetNormals.h"

#include "adjust/KxNetObsRow.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxnetnormals
{
constexpr int kNewElementsPerObservation = 60;

// The suite's out-of-memory message (string 1000) with the capacity that was reached.
void ReportEndOfMemory(KxFeedback& feedback, std::int64_t capacity)
{
    feedback.Ask(QStringLiteral("Network"), 0, 1105, 1, 1000u, capacity);
}

// Binary search, valid only while the row is sorted by column. It yields the element itself or the
// place to insert it, so callers test for end() and then compare the column.
std::vector<KxNetNormals::Element>::iterator Find(std::vector<KxNetNormals::Element>& row, std::int64_t column)
{
    return std::lower_bound(row.begin(), row.end(), column,
                            [](const KxNetNormals::Element& e, std::int64_t c) { return e.column < c; });
}
} // namespace kxnetnormals

void KxNetNormals::Allocate(std::int64_t unknownCapacity, std::int64_t elementCapacity)
{
    m_unknownCapacity = unknownCapacity;
    m_elementCapacity = elementCapacity;
    m_u = m_conditions = m_elements = 0;
    m_pll = 0;
    m_diagonal.clear();
    m_rhs.clear();
    m_rows.clear();
}

void KxNetNormals::Start(std::int64_t u, double sigma0)
{
    m_u = u;
    m_conditions = 0;
    // The u diagonal elements count from the start, though they are not kept in m_rows.
    m_elements = u;
    m_pll = 0;
    m_sigma0 = sigma0;
    m_diagonal.assign(static_cast<std::size_t>(u + 1), 0.0);
    m_rhs.assign(static_cast<std::size_t>(u + 1), 0.0);
    m_rows.assign(static_cast<std::size_t>(u + 1), {});
}

double KxNetNormals::AddToNormals(const KxNetObsRow& row, double sigma, double dl, KxFeedback& feedback)
{
    const double magnitude = std::fabs(sigma);
    // With sigma0 0.001 and sigma 0.002 the weight is 0.25.
    const double weight = m_sigma0 * m_sigma0 / (magnitude * magnitude);
    // The missing elements first, so that the store's limits are checked before anything changes.
    int missing = 0;
    for (int i = 0; i < row.used; ++i) {
        for (int j = 0; j < row.used; ++j) {
            const std::int64_t a = row.unknowns[static_cast<std::size_t>(i)];
            const std::int64_t b = row.unknowns[static_cast<std::size_t>(j)];
            // Entries numbered 0 have no unknown. The loops meet each pair in both orders and only
            // b > a counts: unknowns 3 and 7 need one element, column 7 in row 3.
            if (a <= 0 || b <= a) continue;
            std::vector<Element>& r = m_rows[static_cast<std::size_t>(a)];
            const auto at = kxnetnormals::Find(r, b);
            if (at == r.end() || at->column != b) ++missing;
        }
    }
    if (missing > kxnetnormals::kNewElementsPerObservation) {
        kxnetnormals::ReportEndOfMemory(feedback, kxnetnormals::kNewElementsPerObservation);
        return -1;
    }
    if (m_elements + missing > m_elementCapacity) {
        kxnetnormals::ReportEndOfMemory(feedback, m_elementCapacity);
        return -1;
    }
    for (int i = 0; i < row.used; ++i) {
        const std::int64_t a = row.unknowns[static_cast<std::size_t>(i)];
        if (a <= 0) continue;
        const double ca = row.coefficients[static_cast<std::size_t>(i)];
        m_rhs[static_cast<std::size_t>(a)] += weight * ca * dl;
        for (int j = 0; j < row.used; ++j) {
            const std::int64_t b = row.unknowns[static_cast<std::size_t>(j)];
            const double product = weight * ca * row.coefficients[static_cast<std::size_t>(j)];
            if (b == a) {
                m_diagonal[static_cast<std::size_t>(a)] += product;
                continue;
            }
            if (b < a) continue;
            std::vector<Element>& r = m_rows[static_cast<std::size_t>(a)];
            auto at = kxnetnormals::Find(r, b);
            if (at == r.end() || at->column != b) {
                // Inserting at the found place keeps the columns ascending; the returned iterator
                // replaces the one that insert invalidates.
                at = r.insert(at, Element{b, 0.0});
                ++m_elements;
            }
            at->value += product;
        }
    }
    m_pll += weight * dl * dl;
    return weight;
}

int KxNetNormals::AppendConditionUnknown(KxFeedback& feedback)
{
    if (Total() >= m_unknownCapacity) {
        kxnetnormals::ReportEndOfMemory(feedback, m_unknownCapacity);
        return 0;
    }
    if (m_elements >= m_elementCapacity) {
        kxnetnormals::ReportEndOfMemory(feedback, m_elementCapacity);
        return 0;
    }
    ++m_conditions;
    ++m_elements;
    m_diagonal.push_back(0.0);
    m_rhs.push_back(0.0);
    m_rows.emplace_back();
    return 1;
}

// The column is Total(), the condition appended last, so AppendConditionUnknown must run first. As
// the highest column it goes to the end without a search. Call this once per row and condition,
// since an existing element is not looked up or added to.
int KxNetNormals::AddConditionElement(std::int64_t row, double value, KxFeedback& feedback)
{
    if (m_elements >= m_elementCapacity) {
        kxnetnormals::ReportEndOfMemory(feedback, m_elementCapacity);
        return 0;
    }
    m_rows[static_cast<std::size_t>(row)].push_back(Element{Total(), value});
    ++m_elements;
    return 1;
}
