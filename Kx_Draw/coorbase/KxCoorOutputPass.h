#pragma once
// KxCoorOutputPass: the output pass of the project database, in which the views draw the points and polylines
// draw group by draw group: the draw groups of the presentation entries, the points and lines of each group as one
// walk over the point store and one over the line table collected them (mode filters and clipping applied), the
// label boxes of the entries at the pass's scale (world units per millimetre) and the cursor of the pass. The clip
// rectangles themselves belong to the store of the database (DrawIt tests them too); the pass sets them and reads the
// presentation table, points, polylines, activation, selection count and view lock.

#include "geometry/KxRect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class KxCoorLine;
class KxCoreServices;
class KxLineType;
class KxObjectTypePro;
class KxPointArray;
struct tag_OBJINFO;

/// A point of an output group as the pass's collecting walk read it from the store: position (metres), validity and
/// presentation entry (index into the table).
struct KxOutputPoint
{
    std::int64_t point;
    double x;
    double y;
    std::uint32_t slot;
    std::uint32_t validity;
};

/// A point of an output group with what a view draws of it: its presentation entry (whose GetSymbol names the
/// symbol), name (16 characters and the terminating 0), position and height (m; 0 unless asked), validity, symbol
/// size (mm) and rotation (degrees), the name length and the decimals of the height. Fields not asked stay 0.
struct KxOutputRecord
{
    KxObjectTypePro* entry = nullptr;
    std::array<char16_t, 17> name{};
    double x = 0;
    double y = 0;
    double z = 0;
    std::uint32_t validity = 0;
    double symbolSize = 0;
    double symbolRotation = 0;
    int nameLength = 0;
    int decimals = 0;
};

class KxCoorOutputPass
{
public:
    /// The fields of a KxOutputRecord a caller asks for (position, validity and entry always come).
    enum Fields : unsigned
    {
        kName = 1,
        kHeight = 2,
        kSymbol = 4,
        kNameLength = 8,
        kDecimals = 16,
    };

    /// The members of the project's store the pass sets and reads.
    struct State
    {
        int& clip;
        KxRect& clipRect;
        const KxRect*& clip2;
        const std::vector<KxObjectTypePro*>& entries;
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxCoorLine*>& lines;
        const std::int64_t& active;
        const int& activeKind;
        const std::int64_t& selPoints;
        const int& viewLocked;
        /// The project's services: the layers' active and selection colours and the line-type table.
        KxCoreServices* const& app;
    };
    /// hasToDraw: whether the project shows anything (KxCoorBase::HasToDraw).
    KxCoorOutputPass(State state, std::function<int()> hasToDraw);
    KxCoorOutputPass(const KxCoorOutputPass&) = delete;
    KxCoorOutputPass& operator=(const KxCoorOutputPass&) = delete;

    /// Starts a pass (mode 0 all items and new draw groups, positive the active item, negative the selected
    /// points); scale in world units per millimetre. 0 when there is nothing to output.
    int Prepare(const KxRect* clip, const KxRect* clip2, int visibleOnly, int sizesOnly, double scale, int clipping,
                int mode);
    /// Opens the next draw group: its line type (null at the end), text heights (mm) and colour.
    KxLineType* NextObjType(double* nameHeight, double* heightHeight, std::uint32_t* color);
    /// The next point of the group with the fields asked, and its object information when info is given; its
    /// presentation entry, or null at the end of the group (the throw at a point without a valid entry).
    KxObjectTypePro* NextPoint(KxOutputRecord& record, unsigned fields, tag_OBJINFO* info);
    /// The same with one out-pointer per field (each may be null); name takes 17 characters.
    KxObjectTypePro* NextPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                               tag_OBJINFO* info, double* symbolSize, double* symbolRotation, int* nameLength,
                               int* decimals);
    /// The points of the group that NextPoint would hand out next, all at once, without names, object information
    /// or heights; NextPoint goes on after them. Valid until the next Prepare.
    std::span<const KxOutputPoint> TakeGroupPoints();
    /// The same as records with the fields asked; valid until the next call or Prepare.
    std::span<const KxOutputRecord> TakeGroupRecords(unsigned fields);
    /// The next polyline of the group with its entry's symbol size (mm) and exact line type, or null.
    KxCoorLine* NextLine(double* symbolSize, KxLineType** lineType);

private:
    /// A point name as the store hands it out (16 characters and the terminating 0).
    using KxOutputName = std::array<char16_t, 17>;

    /// The entry of a point or line during output; kx::InvalidArgument outside the table.
    KxObjectTypePro* Entry(std::uint64_t index) const;
    /// Whether the group's next point may be handed out: there is one and it lies before a point without entry.
    bool HasNextPoint() const;
    /// Sorts the points and lines of the pass into their draw groups in one walk over the store and one over the
    /// line table (mode filters and clipping applied).
    void CollectPoints();
    /// Sorts one point into its group as the walk over all points does, with or without the test of its label box
    /// against the clip; false at a point without a valid entry.
    bool CollectPoint(KxPointArray& store, const std::vector<KxObjectTypePro*>& entries, std::int64_t point,
                      bool labelTest);
    /// The label boxes of the presentation entries at the pass's scale, for the clipping of points.
    void CollectLabelRects();
    /// Whether the label box of a presentation entry placed at the point (x, y) meets one of the clip rectangles.
    bool IsLabelInClip(double x, double y, std::uint64_t slot) const;
    void CollectLines();
    /// The points whose label boxes may meet the clip rectangles, ascending: the store's points in the clip
    /// rectangles grown by the largest label box. False when the rectangles cover too much of the project for
    /// the query to save a walk over all points.
    bool QueryCandidates(std::vector<std::int64_t>& candidates);
    /// Whether one of the clip rectangles holds every point and every label box holds its point: then each label
    /// box meets the clip.
    bool IsClipHoldingAll();

    State m_state;
    std::function<int()> m_hasToDraw;
    // The cursor: the open group, its next point and line.
    int m_nDrawIndex = 0;
    std::int64_t m_nOutPoint = 0;
    std::int64_t m_nOutLine = 0;
    double m_dOutScale = 1.0;
    int m_nOutMode = 0;
    /// The points of each draw group, in store order.
    std::vector<std::vector<KxOutputPoint>> m_OutGroupPoints;
    /// Beside m_OutGroupPoints, the names of the points when the pass collected them from the store's rectangle
    /// query: a small part of the project, whose records the collecting walk has just read and whose names the
    /// views draw at such scales. Empty in passes over all points.
    std::vector<std::vector<KxOutputName>> m_OutGroupNames;
    bool m_bOutNames = false;
    std::vector<std::int64_t> m_OutCandidates;
    /// The first point whose presentation entry lies outside the table (the pass throws on reaching it); -1 none.
    std::int64_t m_nOutBadPoint = -1;
    /// The label boxes of the entries at the pass's scale (clipped passes only).
    std::vector<KxRect> m_OutLabelRects;
    /// The lines of each draw group (indices into the line table), in table order.
    std::vector<std::vector<std::int64_t>> m_OutGroupLines;
    /// The first line whose presentation entry lies outside the table; -1 none.
    std::int64_t m_nOutBadLine = -1;
    /// The records of the last TakeGroupRecords.
    std::vector<KxOutputRecord> m_OutRecords;
};
