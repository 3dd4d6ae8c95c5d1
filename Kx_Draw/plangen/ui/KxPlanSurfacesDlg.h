#pragma once
// KxPlanSurfacesDlg ("Deckenbücher"): how a site plan draws the project's pavement books - one row per book with
// whether it is drawn, its lane counts, station range, crossfall decimals and unit, the wedges' super-elevation,
// width decimals, text height and station labels - and for all books the layer (the one layer or the alignment
// names, with the pavement-book mask). The rows are the working copy of the books' main drawing descriptions and
// reach the books on OK; the books' selection is not changed here. The fields below the list edit the current row.
// Settings in "PlanSurfacesDialog" (KxPlanSurfacesParams): the defaults of books without a description, saved on OK
// with the values of the list's last row. Without a window the class only carries the settings (LoadSettings).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanSettings.h"
#include "plangen/KxPlanSurfacesParams.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <array>
#include <memory>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;

class KxPlanSurfacesDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10789;
    enum : int
    {
        kList = 10617,
        kFromEdit = 10712,
        kToEdit = 10713,
        kCrossfallDecimals = 10625,
        kCrossfallSpin = 10626,
        kUnitBox = 10666,
        kSuperElevation = 10755,
        kWidthDecimals = 10796,
        kWidthSpin = 10797,
        kTextSize = 10751,
        kStationsCheck = 10717,
        kLayerButton = 10634,
        kPreview = 10627,
        kDistinguishCheck = 10616,
        kUseMaskCheck = 10611,
        kMaskEdit = 10639,
        kOptionsButton = 10640,
    };
    /// The list's columns.
    enum Column
    {
        NameColumn,
        LeftColumn,
        RightColumn,
        FromColumn,
        ToColumn,
        CrossfallDecimalsColumn,
        UnitColumn,
        SuperElevationColumn,
        WidthDecimalsColumn,
        TextSizeColumn,
        StationsColumn,
    };
    /// The largest number of decimals the labels keep.
    static constexpr int kMaxDecimals = 5;

    /// Over the project's pavement books and the plan's settings (the pavement-book flags and mask are read at the
    /// opening and given back through GetPlan); corner the opening place or null.
    KxPlanSurfacesDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent, const KxPlanSettings& plan,
                      KxFeedback& feedback);
    ~KxPlanSurfacesDlg() override;

    /// Defaults, the stored section, LAYER normalised through the layer table.
    void LoadSettings();

    bool OnInitDialog() override;
    void OnOK() override;

    const KxPlanSurfacesParams& Params() const { return m_params; }
    const KxPlanSettings& GetPlan() const { return m_plan; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    int GetCurrentRow() const { return m_row; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillList();
    /// The row's values into the fields.
    void ShowRow(int row);
    /// The fields into the current row.
    void WriteRow();
    void OnFieldChanged();
    void OnDecimals();
    bool OnItemChanged(kxw::NMHDR* header, kxw::LRESULT* result);
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnLayer();
    void OnDistinguish();
    void OnUseMask();
    void OnOptions();
    void UpdateLayerButton();
    void Enable(int id, bool on);
    int UnitSel() const;
    /// The defaults handed to a book without a description: the settings with unit 0.
    std::array<double, 6> Defaults() const;

    KxCoorBase* m_pProject;
    QPoint m_corner;
    bool m_hasCorner;
    KxPlanSettings m_plan;
    KxFeedback& m_feedback;
    KxPlanSurfacesParams m_params;
    int m_distinguish = 0;
    int m_useMask = 0;
    QString m_mask;
    QString m_from;
    QString m_to;
    int m_stations = 0;
    int m_row = -1;
    bool m_ready = false;
    std::unique_ptr<KxListCtrl> m_pList;
};
