#pragma once
// KxDynScaleSelDialog: the hidden task that scales the selection of a drawing sheet with the mouse wheel while Ctrl
// is held. The view hands it every notch (flags 1, the wheel's sign in place of the tolerance, the mouse position)
// and, when Ctrl is let go, flags 2: then the whole factor is applied about the last notch as one undo step
// (KxWheelScale) and the task ends. The preview shows the scaled selection; the status text counts the selected
// elements. At the start the base checks the selection for locked elements (command 10508).
//
// UI thread only.

#include "elements/KxWheelScale.h"
#include "engine/ui/KxDrawDialog.h"

#include <memory>

class KxFeedback;

class KxDynScaleSelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11900;
    static constexpr unsigned kTaskId = 33117;
    /// "Skalieren Sie die %Id Zeichenelemente mit dem Mausrad".
    static constexpr unsigned kPrompt = 11973;

    /// The task on the sheet shown by `view`; the window is made hidden.
    KxDynScaleSelDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxDynScaleSelDialog() override;

    /// The task under `taskId` as the drawing engine's starter hands it out; null without a sheet.
    static std::unique_ptr<KxDrawDialogLink> Start(kxw::Wnd* view, KxDrawSheet* sheet, unsigned taskId);

    /// Where the sheet's messages go (the program's feedback unless a test gives its own).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const KxWheelScale& Scale() const { return m_scale; }

    bool OnInitDialog() override;
    /// Flags 1 a notch (Alt doubles the step), 2 Ctrl released: apply and end.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The scaled selection while the factor differs from 1.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

private:
    KxFeedback& Feedback() const;

    KxWheelScale m_scale;
    KxFeedback* m_pFeedback = nullptr;
};
