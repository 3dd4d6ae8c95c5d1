#pragma once
// KxAxisDivDialog (hidden template 16890): the click task "Teilen" that divides the project's active alignment
// at the element boundary nearest to a click (KxAxisDivide) into two alignments in one undo step, then ends. The
// status line shows "Klicken Sie bitte auf den Teilungspunkt"; a click too far from the alignment or at its start
// or end only beeps and the task goes on.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"

#include <cstdint>

class KxAxis;

class KxAxisDivDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16890;
    static constexpr unsigned kPrompt = 16890;

    /// The task on the alignment (not owned) of the project over the view `parent`. Creates the window hidden.
    KxAxisDivDialog(kxw::Wnd* parent, KxAxis* axis, KxCoorBase* project);

    int IsHidden() override { return 1; }
    /// A left click divides at the nearest boundary; 1 when divided (the task has ended then), else 0.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

private:
    KxAxis* m_pAxis = nullptr;
};
