#pragma once
// KxOkstraLine: one line of a coordinate file in the OKSTRA exchange: its name, its object code and its entries in
// order, each a point index (0 or more) into the point store or an arc marker between the indices of the arc's
// start and end point (-1 an arc of at most a half circle, -2 a longer one) that owns the next value of the
// arc list, the arc's signed radius (m; positive when it bulges to the left of the chord seen from its start).

#include <QString>
#include <cstdint>
#include <vector>

class KxOkstraLine
{
public:
    KxOkstraLine() = default;

    bool AddPoint(std::int64_t index)
    {
        m_Entries.push_back(index);
        return true;
    }
    bool AddArc(double radius, std::int64_t marker)
    {
        m_Entries.push_back(marker);
        m_ArcValues.push_back(radius);
        return true;
    }
    void Clear()
    {
        m_LineName.clear();
        m_Code.clear();
        m_Entries.clear();
        m_ArcValues.clear();
    }
    /// At least four entries, the first equal to the last.
    bool IsClosed() const { return m_Entries.size() >= 4 && m_Entries.front() == m_Entries.back(); }

    QString m_LineName;
    QString m_Code;
    std::vector<std::int64_t> m_Entries;
    std::vector<double> m_ArcValues;
};
