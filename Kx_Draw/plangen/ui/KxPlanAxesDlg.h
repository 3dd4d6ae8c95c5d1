#pragma once
// KxPlanAxesDlg ("Achsen und Achsparallelen"): which alignments a site plan draws and how - one row per alignment
// with its main line, station range, label kind and side, additional stations and their side, gradient pointer and
// its side, and the number of its parallels - and for all alignments the layer, the 3D switch and the layer names
// (alignment names or the one layer, masks of line, labels, gradient and stations). The rows are the working copy of
// the alignments' main drawing descriptions and reach them on OK; the parallels and the stations dialog write theirs at once.
// Settings in "PlanAxesDialog" (KxPlanAxesParams). Columns 4 and 5 show the label kind and the label side, the
// description's fields 5 and 4.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanAxesParams.h"
#include "plangen/KxPlanSettings.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxAxes;
class KxCoorBase;
class KxFeedback;
class KxListCtrl;
class KxPlanAxis;

class KxPlanAxesDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10710;
    enum : int
    {
        kList = 10617,
        kMainCheck = 10711,
        kFromEdit = 10712,
        kToEdit = 10713,
        kLowest = 10691,
        kHighest = 10692,
        kLabelKindBox = 10666,
        kLabelSideBox = 10716,
        kStationsCheck = 10717,
        kStationsButton = 10718,
        kStationsText = 10759,
        kStationsSideBox = 10723,
        kGradientCheck = 10719,
        kGradientSideBox = 10720,
        kParallelsButton = 10721,
        kParallelsCount = 10754,
        kParametersButton = 10734,
        kThreeDCheck = 10722,
        kLayerButton = 10634,
        kPreview = 10627,
        kDistinguishCheck = 10616,
        kUseMaskCheck = 10611,
        kMaskList = 10614,
        kOptionsButton = 10640,
    };
    /// The list's columns.
    enum Column
    {
        NameColumn,
        MainColumn,
        FromColumn,
        ToColumn,
        LabelKindColumn,
        LabelSideColumn,
        StationsColumn,
        StationsTextColumn,
        StationsSideColumn,
        GradientColumn,
        GradientSideColumn,
        ParallelsColumn
    };

    /// Over the project's alignments and the plan's settings (the axis theme's layer names are taken from them and
    /// handed back through the getters; the plan-wide flags of the options dialog are written into them).
    KxPlanAxesDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent, KxPlanSettings& plan,
                  KxFeedback& feedback);
    ~KxPlanAxesDlg() override;

    /// Defaults, the stored section, LAYER normalised through the layer table.
    void LoadSettings();
    const KxPlanAxesParams& Params() const { return m_params; }

    bool OnInitDialog() override;
    void OnOK() override;

    int GetDistinguish() const { return m_distinguish; }
    int GetUseMask() const { return m_useMask; }
    /// The masks of line, labels, gradient and stations.
    const std::array<QString, 4>& GetMasks() const { return m_masks; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    KxListCtrl* GetMaskList() const { return m_pMaskList.get(); }
    /// After an edit of the list: the row written back as the controls show it (what the list's notifications do).
    void RowEdited();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool OnItemChanged(kxw::NMHDR* header, kxw::LRESULT* result);
    void OnFieldChanged();
    void OnStations();
    void OnParallels();
    void OnParameters();
    void OnOptions();
    void OnLayer();
    void OnDistinguish();
    void OnUseMask();

    void FillCombos();
    void FillList();
    void FillMaskList();
    /// The fields of the row into the controls; false without such a row.
    bool ShowRow(int row);
    /// The controls into the current row.
    void WriteRow();
    /// Indices typed into columns 4 and 5 limited to the combo boxes' ranges.
    void ClampRow(int row);
    void UpdateThreeD();
    void UpdateLayerButton();
    void EnableRowControls();
    /// The mask list's texts into the masks; true when one changed.
    bool TakeMasks();
    std::unique_ptr<KxPlanAxis> AxisOfRow(int row) const;
    int ComboCount(int id) const;
    int ComboSel(int id) const;
    void SetComboSel(int id, int index);
    void Enable(int id, bool on);
    QPoint CornerOf(int id, int dx, int dy) const;

    KxCoorBase* m_pProject;
    KxAxes* m_pAxes = nullptr;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanSettings& m_plan;
    KxFeedback& m_feedback;
    KxPlanAxesParams m_params;
    int m_distinguish = 0;
    int m_useMask = 0;
    std::array<QString, 4> m_masks;
    bool m_masksChanged = false;
    // The fields of the current row.
    int m_main = 0;
    QString m_from;
    QString m_to;
    int m_stations = 0;
    QString m_stationsText;
    int m_gradient = 0;
    int m_row = -1;
    bool m_ready = false;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxListCtrl> m_pMaskList;
};
