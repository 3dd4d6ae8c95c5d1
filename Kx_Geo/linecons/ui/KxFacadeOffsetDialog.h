#pragma once
// KxFacadeOffsetDialog: "Fassadenpunkte aufloten": the project points (all or the selected ones) dropped onto a
// facade - a project polyline or one of the project's alignments - within a station range and an offset band,
// reduced into the observation horizon when "Korrektion" is ticked; on OK the facade points (x = station,
// y = height, offset as height) are listed ("Geo.TransFacade"), drawn as a control plan on a new sheet and stored
// into a new project "Fassade" or another open project, in one undo group of that project, as asked. The plan
// preview shows the offset band. Settings: "REPORT", "PLAN", "MINL", "MAXL" of "FacadeOffsetDialog".
//
// UI thread only.

#include "linecons/KxFacadeDrop.h"
#include "linecons/KxLineDefLine.h"
#include "ptcalc/ui/KxMultiPtDialog.h"

#include <memory>
#include <optional>
#include <vector>

class KxDatum;
class KxLineAxis;

class KxFacadeOffsetDialog : public KxMultiPtDialog
{
public:
    static constexpr unsigned kTemplateId = 24310;
    enum : int
    {
        kName = 24303,
        kKind = 24311,
        kAll = 24312,
        kSelected = 24313,
        kRange = 24314,
        kStationFrom = 24315,
        kStationTo = 24316,
        kOffsetFrom = 24318,
        kOffsetTo = 24319,
        kStore = 24321,
        kReport = 24322,
        kPlan = 24323,
        kReduce = 24324,
        kDefinition = 24325,
    };

    KxFacadeOffsetDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxFacadeOffsetDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    /// The offset band: the polyline's parallels at both band ends, or the alignment's between the stations.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The facade points of the last OK.
    const std::vector<KxFacadeDrop::FacadePoint>& FacadePoints() const { return m_points; }
    /// The project the last OK stored into; null when none.
    KxProject* StoredInto() const { return m_storedInto; }
    /// The facade alignment (-1 a polyline facade) and polyline (-1 an alignment facade).
    std::int64_t FacadeAxis() const { return m_axis ? m_axisIndex : -1; }
    std::int64_t FacadeLine() const { return m_facade ? m_lineIndex : -1; }

    KXW_DECLARE_MAP();

private:
    void ChooseFacade();
    void ShowFacade();
    void FillStoreChoice();
    void EnableReduction();
    /// The range end the facade proposes: its end station, reduced when the correction is on.
    QString DefaultRangeEnd(bool reduced) const;
    /// A station as the range fields show it (the alignment model's station text for an alignment facade).
    QString StationText(double station) const;
    /// A range end the user left at the proposal follows the correction.
    void FollowCorrection();
    void Enable(unsigned id, bool on);
    KxFacadeDrop::Limits ReadLimits() const;
    QString FacadeName() const;
    void WriteReport(const KxFacadeDrop::Limits& limits) const;
    void DrawControlPlan() const;
    void StorePoints(int entry);

    void OnRangeChanged();
    void OnReduce();
    void OnDefinition();

    std::optional<KxLineDefLine> m_facade;
    std::unique_ptr<KxLineAxis> m_axis;
    std::int64_t m_lineIndex = -1;
    std::int64_t m_axisIndex = -1;
    KxDatum* m_datum = nullptr;
    std::vector<KxFacadeDrop::FacadePoint> m_points;
    std::vector<KxProject*> m_others;
    KxProject* m_storedInto = nullptr;
    int m_nReport = 1;
    int m_nPlan = 0;
    int m_nReduce = 0;
    bool m_initialised = false;
    QString m_proposedEnd; ///< the range end last proposed
    QString m_minOffset = QStringLiteral("-2.0");
    QString m_maxOffset = QStringLiteral("2.0");
};
