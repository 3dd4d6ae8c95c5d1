#pragma once
// KxCtrlDialog: the control-point coordinate import (template 22780 "Passpunkt-Koordinaten importieren"): the points
// of the project that have a same-named point in a second project get that point's coordinates, in plan, in height
// or both, as their rows are ticked in the plan list and in the height list. After a control-point task the rows of
// its control points come ticked (the index block it posted); started from the menu, the rows up to a deviation
// limit ("&Vorauswahl...", first the largest deviation). OK replaces the ticked coordinates in one undo group and
// lists them (KxCtrlImport). A click on a point selects its rows; with Ctrl held it switches them. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "ctrltrans/KxCtrlImport.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessages.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxPointArray;

class KxCtrlDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22780,
        kPlanList = 22702,
        kHeightList = 22805,
        kPlanPreselect = 22791,
        kPlanLimit = 22792,
        kHeightPreselect = 22801,
        kHeightLimit = 22802,
        kWriteReport = 22712,
    };

    /// The import into the project of `base` from `second`; `block` the index block of a finished control-point
    /// task (empty: the rows by the deviation limit).
    KxCtrlDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* second, std::vector<std::int64_t> block);
    ~KxCtrlDialog() override;

    bool OnInitDialog() override;
    /// Replaces the ticked coordinates, lists them when "&Protokoll erstellen" is ticked, ends the task; with
    /// nothing to change, says so.
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// The plan deviations below 10 m, 1000 times enlarged, from the project points.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnPlanPreselect();
    void OnHeightPreselect();
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);

    KxListCtrl* GetList(bool height) const { return (height ? m_pHeightList : m_pPlanList).get(); }
    /// Where the messages go (the dialog's own by default; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The name of the second project, as the report shows it.
    void SetSecondName(const QString& name) { m_secondName = name; }

    KXW_DECLARE_MAP();

private:
    void FillList(bool height);
    /// Shows the limit and sets the check boxes from the rows.
    void ShowTicks(bool height);
    void Preselect(bool height);
    bool IsHeightList(kxw::LPARAM list) const;

    KxPointArray* m_pSecond;
    std::vector<std::int64_t> m_block;
    std::unique_ptr<KxCtrlImport> m_pImport;
    std::unique_ptr<KxListCtrl> m_pPlanList;
    std::unique_ptr<KxListCtrl> m_pHeightList;
    QString m_limits[2];
    QString m_secondName;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = &m_ownFeedback;
};
