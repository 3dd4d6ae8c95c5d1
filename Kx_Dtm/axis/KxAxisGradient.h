#pragma once
// KxAxisGradient: the gradient of an alignment: a table of KxVtElement from vertex to vertex, ordered by station,
// with one rounding kind for the whole gradient (the gradient arc flag: 0 parabolas, 1 circles). It looks elements
// up by station, evaluates elevation and grade with roundings, finds the extreme points of the roundings, adjusts
// vertex elevations and radii and checks a loaded gradient. The alignment (KxAxis) owns one and forwards its
// gradient functions to it; what the check needs of the alignment itself (its name, its horizontal stations, where
// to write and whom to ask) comes in a KxAxisGradientCheck.
//
// Rules the table keeps: each element's index equals its position and its owner is this table (ReorderVt restores
// both after outside changes); consecutive elements share a vertex and the rounding curvature at it (CheckGradient
// reports differences).
//
// Lookup by station is a binary search over the table while its stations ascend (they do after ReorderVt and for
// every gradient that passes the check), else a scan; the result is the same. Units as KxVtElement: metres, percent,
// 1/m. UI thread only. Evaluation and check: KxAxisGradientEval.cpp, KxAxisGradientCheck.cpp.

#include <QString>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxFeedback;
class KxReports;
class KxVtElement;

/// What KxAxisGradient::CheckGradient needs to know of its alignment.
struct KxAxisGradientCheck
{
    /// The alignment's name, used in every message.
    QString axisName;
    /// The horizontal stations of the alignment (m); without them the stationing comparison is left out.
    bool hasHzStations = false;
    double hzFirst = 0.0;
    double hzLast = 0.0;
    /// The error file the findings go to (module "Axis"); null: findings are only counted.
    KxReports* reports = nullptr;
    /// Whom the summary question goes to; null: KxFeedback::Silent().
    KxFeedback* feedback = nullptr;
};

class KxAxisGradient
{
public:
    /// The elevation a gradient gives when it has none (m).
    static constexpr double kNoElevation = -9999.999;

    KxAxisGradient();
    ~KxAxisGradient();
    KxAxisGradient(const KxAxisGradient&) = delete;
    KxAxisGradient& operator=(const KxAxisGradient&) = delete;

    // ---- Table ------------------------------------------------------------------------------------------------

    std::int64_t GetVtElementCount() const { return static_cast<std::int64_t>(m_elements.size()); }
    /// The element at the index (any integer type); an index outside the table raises kx::InvalidArgument.
    template <std::integral I> KxVtElement* GetVtElement(I index) const
    {
        return ElementAt(static_cast<std::int64_t>(index));
    }
    /// The index of the first element with s1 - 1e-5 <= station <= s2 + 1e-5; a station less than 0.001 m before
    /// the first element gives 0, less than 0.001 m beyond the last one the last index; otherwise -1.
    std::int64_t GetVtElement(double station) const;
    /// Appends the element (taken over), setting its index and owner; 1 (0 for a null element).
    int AddVtElement(std::unique_ptr<KxVtElement> element);
    /// Appends a new element set by KxVtElement::SetParams; 0 (nothing appended) when s1 >= s2.
    int AddVtElement(double h1, double h2, double s1, double s2, double kStart, double kEnd);
    /// A clone of the element at the index (the caller owns it).
    std::unique_ptr<KxVtElement> CopyVtElement(std::int64_t index) const;
    /// Deletes the element at the index; the elements after it are renumbered.
    void DeleteVtElement(std::int64_t index);
    /// Removes the element at the index and hands it back (owner none, index -1); the rest is renumbered.
    std::unique_ptr<KxVtElement> RemoveVtElement(std::int64_t index);
    /// Sorts by start station (stable: the first of equal start stations stays first), then sets every element's
    /// index and owner.
    void ReorderVt();
    /// Deletes all elements.
    void FreeVtTable();
    /// Appends clones of all elements of the other gradient shifted by delta (m), reorders and takes the other's
    /// gradient arc flag; 1 (the other may be this table: its elements are then doubled).
    int AddGradientOf(const KxAxisGradient& other, double delta);
    /// Adds delta (m) to both stations of every element.
    void ShiftVtStations(double delta);
    int GetGradientArc() const { return m_arc; }
    void SetGradientArc(int flag) { m_arc = flag ? 1 : 0; }

    /// The element's KxVtElement::GetStart / GetEnd (s1 / s2; outputs may be null).
    double GetVtElementStart(std::int64_t index, double* elevation, double* tangentLength, double* curvature) const;
    double GetVtElementEnd(std::int64_t index, double* elevation, double* tangentLength, double* curvature) const;
    void GetVtElementMinMaxStation(std::int64_t index, double* s1, double* s2) const;
    /// 1 when the station lies within 1e-5 m of the element's s1 or s2.
    int IsVtElementMinMax(std::int64_t index, double station) const;
    /// 0 without an element at the station; else 1 with its index and atStart = station before its middle.
    int GetNearestVtElement(double station, std::int64_t* index, int* atStart) const;

    // ---- Evaluation -------------------------------------------------------------------------------------------

    /// The elevation (m) on the rounded gradient at the station; 1, or 0 with elevation 0 outside the gradient.
    int GetElevation(double station, double* elevation) const;
    /// The elevation by the element at the index, with or without its roundings.
    double GetElevation(std::int64_t index, double station, int withRounding) const;
    /// The grade (percent) at the station, roundings included; 1, or 0 with grade 0 outside the gradient.
    int GetGradient(double station, double* grade) const;
    /// The straight grade of the element, and its grade at the station with roundings (percent).
    double GetVtElementGradient(std::int64_t index) const;
    double GetVtElementGradient(std::int64_t index, double station) const;
    /// The rise of the road surface at (station, offset) into rise: 1, or 0 where there is none.
    using SurfaceRise = std::function<int(double station, double offset, double* rise)>;
    /// The gradient elevation at the station (elevation 0 and result 0 outside it); with mode 2 the surface rise at
    /// the offset is added, and without a surface (null or failing) the result is 0.
    int GetElevation(double station, double offset, int mode, double* elevation, const SurfaceRise& surfaceRise) const;
    /// 0 without gradient; else 1 with the extremes of the vertex elevations and the rounding apexes (m).
    int GetMinMaxElevation(double* minimum, double* maximum) const;
    /// The extreme point of the rounding at the vertex between elements index - 1 and index: +1 a high point,
    /// -1 a low point, 0 none (then the vertex station). Outputs may be null.
    int GetApex(std::int64_t index, double* station, double* elevation) const;
    /// The mean of the elements' middle elevations (h1 + h2) / 2; kNoElevation without gradient.
    double GetMeanElevation() const;
    /// The next station after `station` at which a drawing of the gradient needs a point, for a sagitta of about
    /// `step` (m); at least station + 0.002; station + 1e20 beyond the gradient.
    double GetNextVtStation(double station, double step) const;

    // ---- Adjustment and check ---------------------------------------------------------------------------------

    /// Moves the inner vertex elevations, in at most `passes` passes, so that the rounded gradient passes through
    /// elevations[j] at vertex j (j = 1 .. count - 1; entries 0 and count are not used). 1; 0 (nothing moved) when
    /// fewer than count entries are given.
    int IterateGradient(const std::vector<double>& elevations, int passes);
    /// Sets the rounding radii from tangent lengths: tangentLengths[i] for the vertex between elements i - 1 and i
    /// (i = 1 .. count - 1). 0 when all fit (change: the sum of the curvature changes, 1/m); else the first vertex
    /// whose tangent length does not fit (or is missing); the vertices before it stay changed.
    std::int64_t ApplyVtTangents(const std::vector<double>& tangentLengths, double* change);
    /// Checks the gradient and writes its findings to the error file; asks about errors when `ask` is set. 0 with
    /// stopOnError when an error was found; else 1. Never changes the gradient.
    int CheckGradient(int stopOnError, int ask, const KxAxisGradientCheck& axis) const;

    /// For the elements: the stations changed, the lookup order is checked again at the next lookup.
    void Touch() { m_orderKnown = false; }

private:
    KxVtElement* ElementAt(std::int64_t index) const;
    /// Raises kx::InvalidArgument for an index outside the table.
    void CheckIndex(std::int64_t index) const;
    /// Sets every element's index and owner to its position and this table.
    void Renumber();
    /// Whether s1 and s2 both ascend through the table (cached until Touch, with the end stations).
    bool Ascending() const;
    std::int64_t FindByScan(double station) const;
    std::int64_t FindBySearch(double station) const;

    std::vector<std::unique_ptr<KxVtElement>> m_elements;
    int m_arc = 0;
    mutable bool m_orderKnown = false;
    mutable bool m_ascending = false;
    /// By element: its end station, side by side for FindBySearch (made with the order, until Touch).
    mutable std::vector<double> m_ends;
};
