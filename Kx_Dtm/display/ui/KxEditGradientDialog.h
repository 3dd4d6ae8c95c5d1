#pragma once
// KxEditGradientDialog: "Farbverlauf", the modal dialog of a linear colour ramp - start, step and end, a start and
// an end colour ("&Farbe...", "F&arbe...", or a click into the left or right fifth of the preview) and the preview
// of the ramp's bands (static 18296). Its two forms put the ramp into a class list after OK: KxEditGradientGDialog
// (elevations in metres, template 18290) and KxEditGradientSDialog (slopes in the user's inclination notation,
// template 17760). Messages of the check go to the feedback the dialog is given (module "DtmView").

#include "display/KxColorRamp.h"
#include "framework/ui/KxDialog.h"

#include <memory>

class KxFeedback;
class KxPaintClickFilter;
class QPainter;

class KxEditGradientDialog : public KxDialog
{
public:
    static constexpr unsigned kElevationTemplateId = 18290;
    static constexpr unsigned kSlopeTemplateId = 17760;
    static constexpr int kFrom = 18291;
    static constexpr int kTo = 18292;
    static constexpr int kStep = 18293;
    static constexpr int kColorFrom = 18294;
    static constexpr int kColorTo = 18295;
    static constexpr int kPreview = 18296;
    static constexpr int kToMinimum = 18297;
    static constexpr int kToMaximum = 18298;

    /// feedback: where the check's messages go (null: the program's).
    KxEditGradientDialog(unsigned templateId, kxw::Wnd* parent, KxFeedback* feedback);
    ~KxEditGradientDialog() override;

    /// KxColorRamp::CheckRamp.
    static bool CheckRamp(double from, double to, double step, bool report, KxFeedback& feedback);
    /// The ramp as chosen (start, step, end and both colours).
    const KxColorRamp& Ramp() const { return m_ramp; }

    bool OnInitDialog() override;

    KXW_DECLARE_MAP();

protected:
    /// The ramp's start values and the stored ones over them; called first by OnInitDialog.
    virtual void LoadRampSettings() {}
    /// Writes the ramp's values into the edits (their change notifications are ignored meanwhile).
    virtual void FillControls() = 0;
    /// A change of one of the three edits.
    virtual void OnValueChanged(int id) = 0;

    /// Puts the text into the edit without reacting to its change.
    void FillEdit(int id, const QString& text);
    bool IsFilling() const { return m_filling; }
    KxFeedback& Feedback() const { return m_feedback; }

    KxColorRamp m_ramp;

private:
    void OnFromChanged() { OnValueChanged(kFrom); }
    void OnToChanged() { OnValueChanged(kTo); }
    void OnStepChanged() { OnValueChanged(kStep); }
    void OnColorFrom();
    void OnColorTo();
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    bool ChooseColor(std::uint32_t& color);
    void PaintPreview(QPainter& painter) const;

    KxFeedback& m_feedback;
    bool m_filling = false;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
