#pragma once
// KxLineTaskDialog: what the two length tasks of polylines share: the check box "&Korrektion" (enabled only when
// the project's reference system can reduce observations, ticked when the reduction is preset), the button
// "&Definition..." with the reference-system dialog, and the plane and space length of a line shown with one
// distance decimal fewer (the space length only when every vertex has a height).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"

#include <QString>
#include <cstdint>

class KxLineTaskDialog : public KxTaskDialog
{
public:
    static constexpr int kHorizontal = 22505;
    static constexpr int kSpace = 22506;
    static constexpr int kReport = 22507;
    static constexpr int kCorrection = 22508;
    static constexpr int kDefinition = 22509;

protected:
    KxLineTaskDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base);

    /// Enables the correction box when the project can reduce and ticks it when the reduction is preset.
    void SetUpCorrection();
    bool Correction() const { return IsDlgButtonChecked(kCorrection) != 0; }
    /// The lengths of the line (a negative index: both fields empty).
    void ShowLengths(std::int64_t line);
    /// The reference-system dialog at the button; afterwards the correction box is unticked and disabled when the
    /// project can no longer reduce. True when the dialog was confirmed.
    bool RunDefinition();
    /// Enables or disables the button "&Protokoll...".
    void EnableReport(bool on);
    /// Shows the application's list file.
    static void ShowList();
};
