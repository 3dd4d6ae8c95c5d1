// KxAxisGradient: the table of gradient elements, its order and its lookup by station.

#include "axis/KxAxisGradient.h"

#include "axis/KxVtElement.h"
#include "utilities/KxInvalidArgument.h"

#include <algorithm>
#include <cmath>

namespace kxaxisgradient
{
/// How far a station may lie outside an element and still belong to it (m).
constexpr double kStationTolerance = 1e-5;
/// How far before the first or beyond the last element a station still finds that element (m).
constexpr double kEndTolerance = 0.001;
} // namespace kxaxisgradient

// Owns the gradient elements in a vector whose positions are their indexes, and finds them by
// station. The methods that change the table or its stations end in Touch, which drops the cached
// order. The next station lookup calls Ascending, which rebuilds the list of end stations and
// decides between a binary search and a scan. Access by index goes through CheckIndex, so a bad
// index throws before the vector is read. Lookups are const but still write the mutable cache.
KxAxisGradient::KxAxisGradient() = default;

KxAxisGradient::~KxAxisGradient() = default;

// The table keeps ownership: the pointer is good only until the element is removed or the table is
// freed.
KxVtElement* KxAxisGradient::ElementAt(std::int64_t index) const
{
    CheckIndex(index);
    return m_elements[static_cast<std::size_t>(index)].get();
}

void KxAxisGradient::CheckIndex(std::int64_t index) const
{
    // The index is signed so that the -1 of a failed station lookup is caught here instead of
    // wrapping to a huge position.
    if (index < 0 || index >= GetVtElementCount()) throw kx::InvalidArgument("KxAxisGradient: element index");
}

// An argument of integer type selects the template overload and is taken as an index, so a station
// must be passed as a double.
std::int64_t KxAxisGradient::GetVtElement(double station) const
{
    if (m_elements.empty()) return -1;
    const std::int64_t found = Ascending() ? FindBySearch(station) : FindByScan(station);
    if (found >= 0) return found;
    // Only a station that no element claims gets here. With a first start of 100, station 99.9995
    // misses the 1e-5 tolerance but is 0.0005 short, so it gives 0; station 99.998 gives -1.
    double first = 0.0;
    m_elements.front()->GetStations(&first, nullptr);
    if (station < first && first - station < kxaxisgradient::kEndTolerance) return 0;
    double last = 0.0;
    m_elements.back()->GetStations(nullptr, &last);
    if (station > last && station - last < kxaxisgradient::kEndTolerance) return GetVtElementCount() - 1;
    return -1;
}

std::int64_t KxAxisGradient::FindByScan(double station) const
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        double s1 = 0.0;
        double s2 = 0.0;
        m_elements[i]->GetStations(&s1, &s2);
        if (s1 - kxaxisgradient::kStationTolerance <= station && station <= s2 + kxaxisgradient::kStationTolerance)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

// Reads m_ends, so it may run only after Ascending has returned true for the current table. At a
// shared vertex the earlier element wins, as in the scan: with elements 0 to 100 and 100 to 200,
// station 100 gives index 0.
std::int64_t KxAxisGradient::FindBySearch(double station) const
{
    // With s1 and s2 ascending, the first element whose s2 reaches the station is the only candidate: every earlier
    // one ends before it, every later one starts no earlier.
    const auto it = std::partition_point(m_ends.begin(), m_ends.end(), [station](double s2) {
        return s2 + kxaxisgradient::kStationTolerance < station;
    });
    if (it == m_ends.end()) return -1;
    const auto index = static_cast<std::size_t>(it - m_ends.begin());
    double s1 = 0.0;
    m_elements[index]->GetStations(&s1, nullptr);
    // The candidate may start beyond the station when there is a gap: with elements 0 to 100 and
    // 105 to 200, station 102 leads to index 1, whose start 105 rules it out.
    if (s1 - kxaxisgradient::kStationTolerance > station) return -1;
    return static_cast<std::int64_t>(index);
}

bool KxAxisGradient::Ascending() const
{
    // m_ends and m_ascending hold only while this flag is set, so a change of stations without
    // Touch would leave lookups working on old values.
    if (m_orderKnown) return m_ascending;
    m_ends.resize(m_elements.size());
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->GetStations(nullptr, &m_ends[i]);
    m_ascending = true;
    for (std::size_t i = 1; i < m_elements.size() && m_ascending; ++i) {
        double a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
        m_elements[i - 1]->GetStations(&a1, &a2);
        m_elements[i]->GetStations(&b1, &b2);
        // Both comparisons are needed: ascending ends let the search halve the list, ascending
        // starts rule out the later elements. Elements 0 to 100 and 50 to 80 fail on the ends and
        // are scanned. Equal stations pass, as does a table of one element or none.
        m_ascending = a1 <= b1 && a2 <= b2;
    }
    m_orderKnown = true;
    return m_ascending;
}

int KxAxisGradient::AddVtElement(std::unique_ptr<KxVtElement> element)
{
    if (!element) return 0;
    element->SetOwner(this);
    // Set before push_back, while the count still equals the position the element is about to
    // take.
    element->SetIndex(GetVtElementCount());
    m_elements.push_back(std::move(element));
    Touch();
    return 1;
}

int KxAxisGradient::AddVtElement(double h1, double h2, double s1, double s2, double kStart, double kEnd)
{
    auto element = std::make_unique<KxVtElement>(this);
    // When the parameters are refused, the new element is destroyed on return and the table stays
    // untouched.
    if (!element->SetParams(h1, h2, s1, s2, kStart, kEnd)) return 0;
    return AddVtElement(std::move(element));
}

std::unique_ptr<KxVtElement> KxAxisGradient::CopyVtElement(std::int64_t index) const
{
    return ElementAt(index)->Clone();
}

void KxAxisGradient::DeleteVtElement(std::int64_t index)
{
    // The returned pointer is dropped here, which destroys the element.
    RemoveVtElement(index);
}

std::unique_ptr<KxVtElement> KxAxisGradient::RemoveVtElement(std::int64_t index)
{
    CheckIndex(index);
    std::unique_ptr<KxVtElement> element = std::move(m_elements[static_cast<std::size_t>(index)]);
    // The move above leaves a null slot, which must be gone before Renumber dereferences each
    // slot.
    m_elements.erase(m_elements.begin() + index);
    element->SetOwner(nullptr);
    element->SetIndex(-1);
    Renumber();
    return element;
}

void KxAxisGradient::ReorderVt()
{
    // A selection sort by start station: each place takes the first element of the smallest start station among
    // those left. A table in order (the usual case) is left as it is.
    const auto start = [](const std::unique_ptr<KxVtElement>& element) {
        double s1 = 0.0;
        element->GetStations(&s1, nullptr);
        return s1;
    };
    const bool sorted = std::is_sorted(m_elements.begin(), m_elements.end(),
                                       [&start](const auto& a, const auto& b) { return start(a) < start(b); });
    // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give for an empty table.
    for (std::size_t i = 0; !sorted && i + 1 < m_elements.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < m_elements.size(); ++j)
            if (start(m_elements[j]) < start(m_elements[smallest])) smallest = j;
        if (smallest != i) std::swap(m_elements[i], m_elements[smallest]);
    }
    // Runs for a sorted table too, since its indexes or owners may still be out of step.
    Renumber();
}

void KxAxisGradient::Renumber()
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        m_elements[i]->SetOwner(this);
        m_elements[i]->SetIndex(static_cast<std::int64_t>(i));
    }
    Touch();
}

void KxAxisGradient::FreeVtTable()
{
    m_elements.clear();
    Touch();
}

int KxAxisGradient::AddGradientOf(const KxAxisGradient& other, double delta)
{
    // The count is taken once because the other table may be this one, which grows in the loop: 3
    // elements end as 6, while a live size would never be reached. Elements are fetched by index
    // each time, as appending may move the vector's storage.
    const std::size_t count = other.m_elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<KxVtElement> copy = other.m_elements[i]->Clone();
        copy->ShiftStations(delta);
        if (!AddVtElement(std::move(copy))) return 0;
    }
    ReorderVt();
    SetGradientArc(other.GetGradientArc());
    return 1;
}

void KxAxisGradient::ShiftVtStations(double delta)
{
    for (const auto& element : m_elements)
        element->ShiftStations(delta);
    // An equal shift keeps the order, but the cached end stations are now off by delta.
    Touch();
}

double KxAxisGradient::GetVtElementStart(std::int64_t index, double* elevation, double* tangentLength,
                                         double* curvature) const
{
    return ElementAt(index)->GetStart(elevation, tangentLength, curvature);
}

double KxAxisGradient::GetVtElementEnd(std::int64_t index, double* elevation, double* tangentLength,
                                       double* curvature) const
{
    return ElementAt(index)->GetEnd(elevation, tangentLength, curvature);
}

void KxAxisGradient::GetVtElementMinMaxStation(std::int64_t index, double* s1, double* s2) const
{
    ElementAt(index)->GetStations(s1, s2);
}

int KxAxisGradient::IsVtElementMinMax(std::int64_t index, double station) const
{
    double s1 = 0.0;
    double s2 = 0.0;
    ElementAt(index)->GetStations(&s1, &s2);
    const double tol = kxaxisgradient::kStationTolerance;
    return std::fabs(station - s1) <= tol || std::fabs(station - s2) <= tol ? 1 : 0;
}

int KxAxisGradient::GetNearestVtElement(double station, std::int64_t* index, int* atStart) const
{
    const std::int64_t found = GetVtElement(station);
    if (found < 0) return 0;
    double s1 = 0.0;
    double s2 = 0.0;
    ElementAt(found)->GetStations(&s1, &s2);
    if (index) *index = found;
    // The middle itself counts as the end half: for an element from 100 to 200, station 149 gives
    // 1 and station 150 gives 0.
    if (atStart) *atStart = station < (s1 + s2) / 2.0 ? 1 : 0;
    return 1;
}
