#pragma once
// KxTrimCut: one operation of trimming a polyline of a sheet to a cutting edge, or of extending it up to the
// edge. It finds where the line meets the edge (the edge counts as prolonged beyond both ends along its end
// tangents); for a trim it chooses the span between two crossings that the click lies on and makes the parts
// that remain, with the heights at the cuts; for an extension it chooses the crossing on the line's
// prolongation at which the line is to end. Plan coordinates of the sheet. UI thread only.
//
// The spans of a line are its stretches between consecutive crossings: span 0 before crossing 0, span i between
// crossings i - 1 and i, span n after the last of n crossings. Stations are lengths along a polyline from its
// first vertex, negative before it on a prolongation.

#include <cstdint>
#include <vector>

class KxDrawSheet;
struct tagDRAWDESC;

class KxTrimCut
{
public:
    /// Height sources of a cut (setting IHTYPE).
    enum HeightSource : int
    {
        kHeightOfLine = 0,
        kHeightOfEdge = 1,
        kMeanHeight = 2,
    };
    /// Which polyline GetHeightAt and GetSegmentAfter look at.
    enum Which : int
    {
        kLine = 0,
        kEdge = 1,
    };

    /// Sheet, line and edge are not owned; trim 1 trims, 0 extends.
    KxTrimCut(KxDrawSheet* sheet, tagDRAWDESC* line, tagDRAWDESC* edge, double clickX, double clickY, int trim,
              int interpolate, int heightSource, std::int64_t serial);
    ~KxTrimCut();
    KxTrimCut(const KxTrimCut&) = delete;
    KxTrimCut& operator=(const KxTrimCut&) = delete;

    /// The crossings and the results when the span is not yet computed; the number of crossings (0: the
    /// operation is impossible). With a span set, the count without recomputing.
    std::int64_t Calculate();
    /// The line becomes `line` and the height line `heights` (the old line when null); recomputes.
    std::int64_t Reset(tagDRAWDESC* line, tagDRAWDESC* heights);
    /// Height of the line (its height line's vertices) or of the edge at crossing i, linear between the
    /// enclosing vertices and continued from the end segments outside the polyline.
    double GetHeightAt(int which, std::int64_t i) const;
    /// 0 without interpolation; else the height of the line, of the edge or their mean, by the height source.
    double GetCutHeight(std::int64_t i) const;
    /// Index of the first vertex of line or edge whose station exceeds crossing i's; -1 without vertices or
    /// before the first vertex, -2 beyond the last.
    std::int64_t GetSegmentAfter(int which, std::int64_t i) const;
    /// Frees the four trim results.
    void FreeResults();

    /// New interpolation flag and height source; the span is computed again by the next Calculate.
    void SetHeights(int interpolate, int heightSource);

    KxDrawSheet* GetSheet() const { return m_pSheet; }
    tagDRAWDESC* GetLine() const { return m_pLine; }
    tagDRAWDESC* GetHeightLine() const { return m_pHeightLine; }
    tagDRAWDESC* GetEdge() const { return m_pEdge; }
    double GetClickX() const { return m_dClickX; }
    double GetClickY() const { return m_dClickY; }
    int IsTrim() const { return m_nTrim; }
    int GetInterpolate() const { return m_nInterpolate; }
    int GetHeightSource() const { return m_nHeightSource; }
    std::int64_t GetSerial() const { return m_nSerial; }
    /// The chosen span (trim) or crossing (extend); -1 while not computed.
    std::int64_t GetSpan() const { return m_nSpan; }
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_x.size()); }
    const std::vector<double>& GetX() const { return m_x; }
    const std::vector<double>& GetY() const { return m_y; }
    const std::vector<double>& GetLineStations() const { return m_lineStations; }
    const std::vector<double>& GetEdgeStations() const { return m_edgeStations; }
    /// Trim results, owned by the cut; each may be null.
    tagDRAWDESC* GetRemovedSpan() const { return m_pRemoved; }
    tagDRAWDESC* GetKeptBefore() const { return m_pKeptBefore; }
    tagDRAWDESC* GetKeptAfter() const { return m_pKeptAfter; }
    tagDRAWDESC* GetRebuiltAfter() const { return m_pRebuiltAfter; }

private:
    void FindCrossings();
    void MakeTrimResults();
    void ChooseTrimSpan();
    void RebuildKeptParts();
    void ChooseExtendCrossing();
    double ClickDistance(const tagDRAWDESC* part) const;
    /// The two parts of `part` at crossing i (both null when it cannot be divided there).
    bool Divide(const tagDRAWDESC* part, std::int64_t i, tagDRAWDESC** first, tagDRAWDESC** second) const;
    /// Joins the two (freeing both) into a new element.
    tagDRAWDESC* Join(tagDRAWDESC* first, tagDRAWDESC* second) const;
    /// A copy of the part with new heights at its first and/or last vertex (a null height pointer keeps it).
    static tagDRAWDESC* WithEndHeights(const tagDRAWDESC* part, const double* firstZ, const double* lastZ);

    KxDrawSheet* m_pSheet = nullptr;
    tagDRAWDESC* m_pLine = nullptr;
    tagDRAWDESC* m_pHeightLine = nullptr;
    tagDRAWDESC* m_pEdge = nullptr;
    double m_dClickX = 0.0;
    double m_dClickY = 0.0;
    int m_nTrim = 1;
    int m_nInterpolate = 0;
    int m_nHeightSource = kHeightOfLine;
    std::int64_t m_nSerial = 0;
    std::int64_t m_nSpan = -1;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_lineStations;
    std::vector<double> m_edgeStations;
    tagDRAWDESC* m_pRemoved = nullptr;
    tagDRAWDESC* m_pKeptBefore = nullptr;
    tagDRAWDESC* m_pKeptAfter = nullptr;
    tagDRAWDESC* m_pRebuiltAfter = nullptr;
};
