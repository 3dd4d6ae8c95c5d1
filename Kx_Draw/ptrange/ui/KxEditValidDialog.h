#pragma once
// KxEditValidDialog ("Koordinaten-Wertigkeit", dialog 10960): one of the five validity tasks of KxRangeEdits on the
// points of the range. The drop-down lists, in task order, the tasks that apply to at least one point; the chosen
// task decides which range buttons are enabled and moves the range on to the selected or all points when it does not
// apply to the active point or to a selected one. Run modally by the project frame (command 34004). Settings,
// section "EditValidDialog": TASK.

#include "ptrange/KxRangeEdits.h"
#include "ptselect/ui/KxEditRangeDialog.h"

#include <array>

class KxEditValidDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 10960;
    enum : int
    {
        kTaskList = 10973,
        kExplanation = 10949,
    };

    KxEditValidDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxEditValidDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    /// The name and the explanation of a task.
    static QString TaskName(int task);
    static QString TaskExplanation(int task);

private:
    void OnTaskChanged();
    /// The task of the chosen entry, -1 when none is chosen.
    int ChosenTask() const;
    KXW_DECLARE_MAP();

    int m_task = 0;
    std::array<KxRangeEdits::TaskApplies, KxRangeEdits::kValidTaskCount> m_applies{};
};
