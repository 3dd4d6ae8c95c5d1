#pragma once
// KxEnterCoordsDialog: "Relative Koordinaten", the small bar with which the user types the next vertex of a polyline
// task as an offset from the current vertex (KxEnterCoords): polar or rectangular, relative to the grid or to the
// last segment. It previews the target; ENTER (">>") sends message 1058 to the polyline task, which reads GetTarget,
// adds the vertex and calls SetBase with it. Left clicks in the drawing switch following the cursor on and off. The
// values stay after ENTER, so that repeated ENTER adds equal steps.
//
// Settings section "EnterCoordsDialog": MODE (0 polar, 1 rectangular) and RELATIVE (0 grid, 1 last segment).
//
// UI thread only.

#include "elements/KxEnterCoords.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>

class KxDatum;

class KxEnterCoordsDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12150;
    static constexpr unsigned kPolarButton = 12150;
    static constexpr unsigned kRectangularButton = 12151;
    static constexpr unsigned kGridButton = 12152;
    static constexpr unsigned kSegmentButton = 12153;
    static constexpr unsigned kFirstLabelGrid = 12154;
    static constexpr unsigned kFirstLabelSegment = 12155;
    static constexpr unsigned kFirstEdit = 12156;
    static constexpr unsigned kSecondLabelGrid = 12157;
    static constexpr unsigned kSecondLabelSegment = 12158;
    static constexpr unsigned kSecondEdit = 12159;
    static constexpr unsigned kAngleLabel = 12160;
    static constexpr unsigned kAngleEdit = 11906;
    static constexpr unsigned kDistanceLabel = 12107;
    static constexpr unsigned kDistanceEdit = 11951;
    static constexpr unsigned kReducedLabel = 11958;
    static constexpr unsigned kReducedText = 11920;

    /// The entry for the polyline task `parent` (receives 1058 and 1045) on the sheet, the base point and the plan
    /// direction of the last segment (KxEnterCoords::kNoDirection for none); the window is made with `owner` as its
    /// parent. Coordinates as the parent shows them (plan or world), reduced with the datum when `reduce` is set.
    KxEnterCoordsDialog(KxDrawSheet* sheet, const KxPoint& base, double segmentDirection, kxw::Wnd* parent,
                        kxw::Wnd* owner, int reduce, KxDatum* datum, double baseHeight, int planCoordinates);
    ~KxEnterCoordsDialog() override;

    /// The new base after the parent added a vertex: the direction of the last segment follows from the previous
    /// vertex with the radius and arc type of the segment (none without a previous vertex: relative to the grid).
    void SetBase(const KxPoint& base, const KxPoint& previous, double radius, const QString& arcType,
                 double baseHeight);
    /// The last target (plan); unset when none.
    KxPoint GetTarget() const { return m_entry.GetTarget(); }
    /// The parent switched between plan and world coordinates: the values are rewritten for the same target.
    void SetPlanMode(int planCoordinates);
    /// The parent's reduction changed.
    void SetReduction(KxDatum* datum, int reduce);
    int GetMode() const { return m_entry.GetMode(); }
    int IsRelative() const { return m_entry.IsRelative(); }
    int IsFollowing() const { return m_bFollowing; }

    void OnPolar();
    void OnRectangular();
    void OnGrid();
    void OnSegment();
    /// An edit changed: the target from the values of the current mode.
    void UpdateTarget();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

private:
    KxEnterCoords::Values ReadValues() const;
    void WriteValues(const KxEnterCoords::Values& values);
    /// Button states, the rows of the mode and the focus.
    void UpdateControls();

    KxEnterCoords m_entry;
    kxw::Wnd* m_pParent = nullptr;
    int m_nMode = 0;
    int m_nRelative = 0;
    int m_bFollowing = 0;
    int m_bWriting = 0;
    int m_bPlan = 1;
};
