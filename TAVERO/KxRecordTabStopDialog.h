#pragma once
// KxRecordTabStopDialog: "Edit TAB Line" (30530), the macro form of a tab-position step: set a tab position at
// a column, remove the one at a column, or remove all of them. Columns are shown counted from 1; only the edit
// of the chosen action is enabled. Apply writes the values into the step after OK.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <cstdint>

class KxRecordTabStopEvent;

class KxRecordTabStopDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30530;
    static constexpr int kSetId = 30531;
    static constexpr int kSetColumnId = 30532;
    static constexpr int kRemoveId = 30533;
    static constexpr int kRemoveColumnId = 30534;
    static constexpr int kRemoveAllId = 30535;

    KxRecordTabStopDialog(kxw::Wnd* parent, const KxRecordTabStopEvent& step);

    /// The action and column chosen into the step (action 2 keeps the step's column).
    void Apply(KxRecordTabStopEvent& step) const;

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnAction();
    void TakeValues();

    int m_Action = 0;
    std::int64_t m_SetColumn = 1;
    std::int64_t m_RemoveColumn = 1;
};
