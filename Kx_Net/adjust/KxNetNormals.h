#pragma once
// KxNetNormals: the weighted normal equations N x = n of one adjustment run in sparse form - the upper triangle
// row by row, each row its diagonal and then its other elements in ascending column order, the right-hand side and
// [pll] - with the datum condition rows appended behind the observation unknowns. The element capacity is fixed
// when the storage is allocated (d*U*500, or d*U*2000 for the pivoting solution); the limits are reported through
// the feedback as the suite's out-of-memory message with the capacity.

#include <cstdint>
#include <vector>

class KxFeedback;
struct KxNetObsRow;

class KxNetNormals
{
public:
    struct Element
    {
        std::int64_t column; ///< unknown number from 1
        double value;
    };

    /// Sets the capacities (U unknowns, E elements) and empties the equations.
    void Allocate(std::int64_t unknownCapacity, std::int64_t elementCapacity);
    std::int64_t UnknownCapacity() const { return m_unknownCapacity; }
    std::int64_t ElementCapacity() const { return m_elementCapacity; }

    /// Rows 1 to u with a zero diagonal and a zero right-hand side; [pll] 0, no conditions.
    void Start(std::int64_t u, double sigma0);
    /// Accumulates one observation row with weight sigma0^2/sigma^2 (sigma taken as its magnitude) and misclosure
    /// dl. Returns the weight, or -1 when the element store is full (reported through the feedback).
    double AddToNormals(const KxNetObsRow& row, double sigma, double dl, KxFeedback& feedback);
    /// Appends a condition unknown (zero diagonal and right-hand side); 0 when U or E is reached (reported).
    int AppendConditionUnknown(KxFeedback& feedback);
    /// Adds element (row, last condition) at the end of a row; 0 when E is reached (reported).
    int AddConditionElement(std::int64_t row, double value, KxFeedback& feedback);

    std::int64_t Unknowns() const { return m_u; }             ///< u, the observation unknowns
    std::int64_t Total() const { return m_u + m_conditions; } ///< u', with the condition unknowns
    std::int64_t Conditions() const { return m_conditions; }  ///< c
    double Pll() const { return m_pll; }
    void SetPll(double pll) { m_pll = pll; }
    std::int64_t ElementCount() const { return m_elements; }

    double Diagonal(std::int64_t k) const { return m_diagonal[static_cast<std::size_t>(k)]; }
    double RightHandSide(std::int64_t k) const { return m_rhs[static_cast<std::size_t>(k)]; }
    /// The elements of row k right of its diagonal, in ascending column order.
    const std::vector<Element>& Row(std::int64_t k) const { return m_rows[static_cast<std::size_t>(k)]; }

private:
    std::int64_t m_unknownCapacity = 0;
    std::int64_t m_elementCapacity = 0;
    std::int64_t m_u = 0;
    std::int64_t m_conditions = 0;
    std::int64_t m_elements = 0;
    double m_pll = 0;
    double m_sigma0 = 0.001;
    std::vector<double> m_diagonal; // by unknown number (index 0 unused)
    std::vector<double> m_rhs;
    std::vector<std::vector<Element>> m_rows;
};
