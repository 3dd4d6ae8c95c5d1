#pragma once
// KxRawHiddenPointRod: the hidden-point rod reduction of one raw station (KxRawStation::ApplyHiddenPointRod) -
// the rod targets (set character other than "0") with their prism numbers and target heights (mm), the tolerance
// of the rod (m), the state of the list and the count of targets used - with its steps. The points measured on a
// rod give a line whose tip (distance m, direction gon, height difference m) replaces them.

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class KxRawStation;
class KxReports;
struct KxObsTarget;
struct KxRodPoint;

class KxRawHiddenPointRod
{
public:
    explicit KxRawHiddenPointRod(KxRawStation& station);

    /// The number of rod targets.
    int64_t Rods() const { return m_rods; }
    /// The list headings (with `list` non-zero) and the prism and target height of every rod target.
    void Start(int list);
    /// The tip of the rod whose first target is r, fitted through its points; false when r is no complete rod
    /// target or its rod has fewer than two points.
    bool FitTip(size_t r);
    /// A warning when not every rod target was used.
    void WarnUnused() const;
    /// Repeated tips of one point merge into their means.
    void MergeTips();

private:
    bool IsRod(size_t t) const;
    std::vector<size_t> Members(size_t r, size_t count) const;
    void ListTip(size_t r, const std::vector<size_t>& members, const std::vector<double>& heights,
                 const std::vector<KxRodPoint>& points, const KxRodPoint& tip, const KxRodPoint& direction,
                 double prismHeights);
    void MergeTip(size_t r);

    KxRawStation& m_station;
    QList<KxObsTarget>& m_targets;
    KxReports& m_reports;
    int64_t m_rods = 0;
    int m_list = 0;
    double m_tolerance = 0;
    std::vector<int> m_prismOf;
    std::vector<double> m_thOf;
    int64_t m_used = 0;
};
