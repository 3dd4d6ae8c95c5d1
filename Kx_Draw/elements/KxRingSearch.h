#pragma once
// KxRingSearch: the closed ring around a clicked point, built from the polylines and areas of a drawing sheet.
//
// The lines are joined into a network: crossings split both lines, a vertex on another line's segment splits that
// segment, vertices closer than 1e-4 m share a node, and ends within the tolerance (metres) of each other or of a
// segment are joined by a straight connector. Only segments whose boxes share a cell of a grid are compared. Arcs
// stay arcs: a split arc keeps its radius and side. Lines that bound no face (dangling lines, a line joining a
// group inside a face to its outline) take no part.
// The ring is the outline of the face of the network that holds the click: a ray from the click runs north, the
// nearest crossed edge is followed keeping the face on the left; an outline that runs clockwise bounds a line
// group lying inside the face, so the search goes on past that group. The walk is a loop, never a recursion.
//
// The network is kept and reused for every later click until the tolerance text changes (elements changed or
// selected since do not rebuild it). Plan coordinates (cm) for geometry, world metres for distances.
// Messages: 11917 (many elements, asked before the search), 11918 (progress text), 11919 (no ring).
//
// Qt Core only; one object per task.

#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

class KxRingSearch
{
public:
    static constexpr unsigned kAskAllElements = 11917;
    static constexpr unsigned kProgressText = 11918;
    static constexpr unsigned kNoRing = 11919;
    /// Above this many polylines and areas of an unselected sheet the search asks first.
    static constexpr std::int64_t kAskAbove = 100;
    /// From this many candidates on the build shows its progress and can be cancelled.
    static constexpr std::int64_t kProgressFrom = 11;

    enum class Outcome
    {
        Found,     ///< the ring is in the out list
        NoRing,    ///< 11919 was shown
        Cancelled, ///< the progress was cancelled; the network is discarded
        Declined,  ///< the user declined 11917
    };

    explicit KxRingSearch(KxFeedback& feedback);

    /// The tolerance for vertices at the same position, metres (the edit's text, comma allowed); a changed text
    /// makes the next search rebuild the network.
    void SetToleranceText(const QString& text);
    const QString& ToleranceText() const { return m_toleranceText; }

    /// The ring around the plan point as a closed vertex list (first vertex repeated, bulges of the arcs at their
    /// first vertex, counter-clockwise). `excluded` (may be null) is the element being edited; it takes no part.
    Outcome Find(KxDrawSheet& sheet, const tagDRAWDESC* excluded, const KxPoint& click,
                 std::vector<tagPOLYVERTEX>& ring);

    /// How often the network was built; nodes and edges of the network (0 before the first build).
    int BuildCount() const { return m_builds; }
    std::int64_t NodeCount() const { return static_cast<std::int64_t>(m_nodes.size()); }
    std::int64_t EdgeCount() const { return static_cast<std::int64_t>(m_halfEdges.size() / 2); }
    /// Drops the network.
    void Clear();

    /// The signed area of a closed vertex list with arcs (plan units squared, counter-clockwise positive).
    static double Area(const std::vector<tagPOLYVERTEX>& ring);

    /// One straight or arc segment of a line, plan units.
    struct Segment
    {
        KxPoint a;
        KxPoint b;
        double za = 0.0;
        double zb = 0.0;
        double bulge = 0.0;
    };

private:
    struct Node
    {
        KxPoint at;
        double z = 0.0;
        std::vector<int> out; ///< half-edges leaving the node, counter-clockwise by direction
    };
    struct HalfEdge
    {
        int from = 0;
        int to = 0;
        double bulge = 0.0;
        int next = -1; ///< the following half-edge of the face on the left
    };

    std::vector<const tagDRAWDESC*> Candidates(KxDrawSheet& sheet, const tagDRAWDESC* excluded) const;
    bool AskForAll(KxDrawSheet& sheet) const;
    bool Build(const KxDrawSheet& sheet, const std::vector<const tagDRAWDESC*>& lines);
    void LinkFaces();
    void DropDangles(const std::vector<std::vector<int>>& out, std::vector<char>& removed) const;
    int Component(int node);
    bool Trace(int start, std::vector<tagPOLYVERTEX>& ring) const;
    Outcome Search(const KxPoint& click, std::vector<tagPOLYVERTEX>& ring);
    Outcome Refuse();

    KxFeedback& m_feedback;
    QString m_toleranceText = QStringLiteral("0.0");
    QString m_builtText;
    bool m_built = false;
    int m_builds = 0;
    std::vector<Node> m_nodes;
    std::vector<HalfEdge> m_halfEdges;
    std::vector<int> m_parent; ///< groups of connected nodes
};
