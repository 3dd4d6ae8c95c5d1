#pragma once
// KxDiagonaleDialog (hidden template 16310): the click task "Linie > Tausche Diagonale" that swaps the diagonal of
// the two triangles at each clicked model line until ESC. Breaklines, border and hole lines and hidden lines are
// refused with a message. Started with a model line active, that line is swapped at once. The whole run is one
// undo step.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "linetasks/KxDtmRunUndoGroup.h"

#include <cstdint>

class KxDtmFacade;

class KxDiagonaleDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16310;
    static constexpr unsigned kPrompt = 16315;
    static constexpr unsigned kRefused = 16316;
    /// The line bits that forbid a swap: breakline, hole, outer border, hidden outside and in a hole.
    static constexpr std::int64_t kFixedLineBits = 0x3e;

    /// The task on the model of the project (base: the project as the host knows it, may be null).
    KxDiagonaleDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    int IsHidden() override { return 1; }
    /// A left click swaps the diagonal at the nearest model line. 1 for a left click.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// Swaps the diagonal at the 0-based row; 1 when it was swapped.
    int SwapDiagonal(std::int64_t row);

protected:
    void PostNcDestroy() override;

private:
    KxDtmFacade& m_dtm;
    KxDialogFeedback m_feedback{this};
    KxDtmRunUndoGroup m_group;
};
