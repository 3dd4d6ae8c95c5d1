#pragma once
// KxSpatialOffsetDialog: "Lote Punkte auf Raumgerade" (template 24640) relates the project's points with position
// and height (all of them, or only the selected ones) to one spatial line: "&Berechnen" lists each point's station
// lambda along the line, its offsets mu (to the right) and nu (upwards) across it, the horizontal part of lambda,
// its distance from the line, the station of its plan position along the line's plan direction and its height
// above the line there; a vertical line leaves the last two empty. With "Ergebnisse" ticked the computation writes
// the line's name and these values into the attributes chosen by "In &Attribute..." (one undo step).
// "&Fußpunkte..." lists again and hands the points to "Fußpunkte speichern"; once they are stored the list goes into
// the list file and the dialog ends. The preview draws the line, each point's perpendicular and dotted extensions
// to the points beyond its ends. Settings in "SpatialOffsetDialog"; messages to the feedback handed in with the
// module "O3Ddlgs". UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "objects3d/KxO3DOffsets.h"
#include "objects3d/ui/KxO3DOffsetResults.h"
#include "platform/KxMessageMap.h"

#include <cstdint>
#include <vector>

class KxFeedback;
class KxO3Dline;
class KxObjects3DFacade;
class KxReports;

class KxSpatialOffsetDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24640,
        kDescriptionText = 24633,
        kResultLabels = 24642,
    };

    /// The spatial line at the index of the container's objects.
    KxSpatialOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    ~KxSpatialOffsetDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the program's by default).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    int IsListed() const { return m_nListed; }
    int GetSelectionMode() const { return m_nSelection; }
    /// The points of the last computation in index order.
    const std::vector<std::int64_t>& GetListedPoints() const { return m_points; }

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    /// "&Berechnen": the offsets listed.
    void OnOK() override;
    /// "Schließen": the assignment and the choice of writing kept.
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Fußpunkte...": listed again, then "Fußpunkte speichern" over the listed points.
    void OnFootPoints();

    KXW_DECLARE_MAP();

private:
    void OnSelectionChanged();
    void OnPreviewChanged();
    void OnShowList();
    void OnWriteAttributes();
    void OnAttributes();
    void Reset();
    void SetButtons();
    QString Description() const;
    int IsChosen(std::int64_t index) const;
    /// The offsets listed; 0 when nothing was listed.
    int ListOffsets();
    void SetRowValues(KxReports& reports, std::int64_t index, const KxO3DLineOffset& offset) const;
    /// The point on the line at the station.
    void AtStation(double lambda, double point[3]) const;

    KxObjects3DFacade& m_objects;
    const KxO3Dline* m_line = nullptr;
    double m_start[3] = {0.0, 0.0, 0.0};
    double m_end[3] = {0.0, 0.0, 0.0};
    KxO3DOffsets m_frame;
    KxO3DOffsetResults m_results;
    int m_nListed = 0;
    int m_nSelection = 0;
    int m_nPreview = 0;
    std::vector<std::int64_t> m_points;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
};
