#pragma once
// KxGpsCorrectDialog: the task dialog "GNSS-Basislinien korrigieren" (template 21490). A tree of the reference
// stations and their baselines (or a click into the view) picks a baseline; "&Antennenhöhe..." and
// "&Exzentrizität..." correct it in the working copy (KxGpsCorrectTask) through KxGpsHeightDialog and
// KxGpsEccentDialog, which list their corrections under one head per task. "&Übernehmen", enabled by the first
// correction, applies every corrected station to the project's GNSS data as one undo group and ends the task;
// closing otherwise discards the copy. While the dialog is open the view shows no GNSS vectors of its own: the dialog
// draws the stations and their baselines, the current station and the chosen baseline highlighted. The project's
// observation display is restored however the dialog ends. Settings in section "GpsCorrectDialog" (position only).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "gps/KxGpsStation.h"
#include "obsanalysis/KxObsViewOptions.h"
#include "obstasks/ui/KxObsViewSwitch.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class KxFeedback;
class KxGeoFacade;
class KxGpsCorrectTask;
class KxGpsData;
class QTreeWidgetItem;

namespace kxw
{
class TreeCtrl;
} // namespace kxw

class KxGpsCorrectDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21490,
        kStationText = 21491,
        kRoverText = 21492,
        kDateText = 21493,
        kTimeText = 21494,
        kHeights = 21495,
        kEccentricities = 21496,
        kTreeImages = 21518,
        kTree = 21521,
        kRootText = 21484,
    };
    using Item = QTreeWidgetItem*;

    /// The task on the project's GNSS data (geo's); `feedback` (may be null: the program's) takes the messages of
    /// the dialog and its corrections.
    KxGpsCorrectDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxFeedback* feedback = nullptr);
    ~KxGpsCorrectDialog() override;

    /// The starter: binds the names of the project's GNSS data to its points and sorts the stations, then opens the
    /// dialog; null without GNSS stations or when a station keeps a rover of its own name (message to feedback).
    static KxGpsCorrectDialog* Run(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxFeedback& feedback);

    bool OnInitDialog() override;
    /// "&Übernehmen": applies the corrections (unless the name check refuses) and closes.
    void OnOK() override;
    /// A picked point selects the baseline to it under the expanded current station, else the station of its name.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// A left click: the point there, else a station symbol (none chosen yet), else a baseline of the current one.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnSelChanged();
    void OnExpanded();
    void OnHeights();
    void OnEccentricities();

    kxw::TreeCtrl* Tree() const { return m_tree.get(); }
    KxGpsCorrectTask& Task() const { return *m_task; }
    /// The chosen baseline (station, baseline index in the working copy), none while a station or the root is.
    std::optional<std::pair<std::int64_t, std::int64_t>> Chosen() const;
    /// The tree node of the station (root child) or of its baseline.
    Item StationItem(std::int64_t station) const;
    Item BaselineItem(std::int64_t station, std::int64_t target) const;

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void FillTree();
    void ClearInfo();
    void ShowInfo(const KxGpsTarget& target);
    /// The baseline of the selected node when it is not the current station node; -1 else.
    std::int64_t SelectedBaseline() const;
    /// The chosen baseline's station WGS position; false (after message 21513) without one.
    bool ChosenPosition(double wgs[3]);
    void TakeCorrection(const double vector[3], double referenceHeight, double roverHeight);
    /// The plan position of the station, made known when it is not; false when it cannot be.
    bool StationPos(std::int64_t station, KxPoint& at);

    KxGeoFacade& m_geo;
    KxFeedback* m_feedback;
    std::unique_ptr<KxGpsCorrectTask> m_task;
    std::unique_ptr<kxw::TreeCtrl> m_tree;
    Item m_root = nullptr;
    Item m_currentStation = nullptr;
    QString m_targetName;
    QString m_stationName;
    std::int64_t m_stationIndex = 0;
    std::int64_t m_targetIndex = 0;
    bool m_ready = false;
    KxObsViewSwitch m_view;
};
