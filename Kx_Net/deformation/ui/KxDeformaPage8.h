#pragma once
// KxDeformaPage8: "&Sections", the deformation wizard's page of the vector plans along alignments: one candidate
// per alignment of the reference epoch's project with its corridor (left and right offset) and the matched points
// that lie in it, the views (plan, section) and the scales. Clicking an alignment's row (or the alignment in the
// view) makes it current: its corridor is drawn in the view and its points are listed with their ticks, which the
// candidate keeps. An offset typed anew recomputes the points of the corridor.
//
// UI thread only.

#include "deformation/ui/KxDeformaChoicePage.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxLineAxis;

namespace kxw
{
class DC;
}

class KxDeformaPage8 : public KxDeformaChoicePage
{
public:
    enum : unsigned
    {
        kTemplate = 28840,
        kAlignments = 28761,
        kPoints = 28811,
        kKinds = 28812,
        kPlanScale = 28791,
        kVectorScale = 28792,
        kSymbolSize = 28793,
        kTextHeight = 28794,
        kLeft = 28842,
        kRight = 28843,
        kAlignmentColumn = 28840,
        kKindNames = 28841,
        kAlignmentsWithoutKinds = 28842,
        kKindsWithoutAlignments = 28843,
        kRightOfLeft = 28844,
    };
    /// An alignment of the reference epoch's project with its corridor and the table rows that lie in it, each
    /// with its tick; entries not yet computed until `computed`.
    struct Candidate
    {
        struct Entry
        {
            std::int64_t row = 0;
            bool ticked = false;
        };
        std::int64_t axis = -1;
        double left = -1;
        double right = 1;
        std::vector<Entry> entries;
        bool computed = false;
    };
    /// The views in their order: plan view needs plan positions, the section view heights as well.
    static const std::vector<Kind>& SectionKinds();

    explicit KxDeformaPage8(KxDeformaDialog& wizard);
    ~KxDeformaPage8() override;

    QString left = QStringLiteral("-1.0");
    QString right = QStringLiteral("1.0");
    QString planScale = QStringLiteral("1000");
    QString vectorScale = QStringLiteral("1");
    QString symbolSize = QStringLiteral("2.5");
    QString textHeight = QStringLiteral("0");

    KxListCtrl* PointRows() const { return m_rows.get(); }
    const Candidate* Current() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    void OnOffsetChanged();
    /// The alignment of the index in the current project becomes current; 0 for a negative index, else 1.
    int CatchAxis(std::int64_t index);
    /// The alignment of the current project nearest to the click at (x, y) (its foot within the alignment's
    /// stations) becomes current; 1 without alignments, 0 when none is near.
    int CatchCoords(double x, double y);
    /// The current corridor's edges, dotted in the colour (red in the lowest byte), over the alignment's stations.
    void DrawCorridor(kxw::DC& dc, const double transform[4], std::uint32_t colour) const;

    KXW_DECLARE_MAP();

protected:
    void FillObjects(KxListCtrl& list) override;
    unsigned ObjectColumn() const override { return kAlignmentColumn; }
    unsigned ObjectsWithoutKinds() const override { return kAlignmentsWithoutKinds; }
    unsigned KindsWithoutObjects() const override { return kKindsWithoutAlignments; }
    const std::vector<Kind>& Kinds() const override { return SectionKinds(); }
    unsigned KindNames() const override { return kKindNames; }
    void EnableSettings(bool on) override;
    bool CheckScales() override;
    bool Store(std::vector<std::int64_t> rows, std::vector<int> kinds) override;
    void ChecksChanged() override;

private:
    void MakeCurrent(int candidate);
    void ComputeEntries(Candidate& candidate) const;
    void FillRows();
    std::unique_ptr<KxLineAxis> AxisOf(const Candidate& candidate) const;

    std::unique_ptr<KxListCtrl> m_rows;
    std::vector<Candidate> m_candidates;
    int m_current = -1;
    /// Off while the program writes the offset boxes: their change notifications are no user's.
    bool m_offsetsArmed = false;
};
