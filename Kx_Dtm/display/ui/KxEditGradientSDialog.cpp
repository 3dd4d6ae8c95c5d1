/*
 * Edits a colour ramp over slopes that is kept twice: as texts in the user's notation, which are
 * shown and stored, and as numbers in m_ramp, which CheckRamp compares. GetInclination leads from
 * text to number, FormatInclination back. The constructor has to set the two end texts first,
 * since LoadRampSettings brings defaults of its own only for the colours. Typing touches m_ramp
 * alone; the texts change on OK.
 */
#include "display/ui/KxEditGradientSDialog.h"

#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"

#include <cmath>

KxEditGradientSDialog::KxEditGradientSDialog(const QString& fromText, const QString& toText, kxw::Wnd* parent,
                                             KxFeedback* feedback)
    : KxEditGradientDialog(kSlopeTemplateId, parent, feedback), m_fromText(fromText), m_toText(toText)
{
    m_ramp.from = KxDtmViewSettings::GetInclination(fromText);
    m_ramp.to = KxDtmViewSettings::GetInclination(toText);
    m_ramp.step = (m_ramp.to - m_ramp.from) / 10.0;
    m_stepText = KxColorRamp::FormatInclination(m_ramp.step, fromText);
}

void KxEditGradientSDialog::ApplyToClasses(std::vector<KxDtmSlopeClass>& classes) const
{
    m_ramp.ApplyToClasses(classes, m_fromText, m_toText);
}

void KxEditGradientSDialog::LoadRampSettings()
{
    m_ramp.colorFrom = 0xFF0000;
    m_ramp.colorTo = 0x00FF00;
    LoadINI(QStringLiteral("FROM"), &m_fromText);
    LoadINI(QStringLiteral("TO"), &m_toText);
    LoadINI(QStringLiteral("COLORFROM"), &m_ramp.colorFrom);
    LoadINI(QStringLiteral("COLORTO"), &m_ramp.colorTo);
    LoadINI(QStringLiteral("STEP"), &m_stepText);
    LoadINI(1, QStringLiteral("KxEditGradientS"));
    // The numbers are derived only after the last LoadINI, because the section holds the ends and
    // the step as texts.
    m_ramp.from = KxDtmViewSettings::GetInclination(m_fromText);
    m_ramp.to = KxDtmViewSettings::GetInclination(m_toText);
    m_ramp.step = KxDtmViewSettings::GetInclination(m_stepText);
    // Absolute values let a falling ramp with its negative step through. A step as large as the
    // range or larger is replaced: for 0.2 to 0.3 a step of 0.5 becomes 0.01.
    if (std::fabs(m_ramp.step) >= std::fabs(m_ramp.to - m_ramp.from)) {
        m_ramp.step = (m_ramp.to - m_ramp.from) / 10.0;
        m_stepText = KxColorRamp::FormatInclination(m_ramp.step, m_stepText);
    }
}

void KxEditGradientSDialog::FillControls()
{
    FillEdit(kFrom, m_fromText);
    FillEdit(kStep, m_stepText);
    FillEdit(kTo, m_toText);
}

void KxEditGradientSDialog::OnValueChanged(int id)
{
    if (IsFilling()) return;
    const double from = KxDtmViewSettings::GetInclination(GetTextOf(kFrom));
    const double to = KxDtmViewSettings::GetInclination(GetTextOf(kTo));
    const double step = KxDtmViewSettings::GetInclination(GetTextOf(kStep));
    if (CheckRamp(from, to, step, false, Feedback())) {
        // Only the edited field is taken over; OnOK reads all three anew.
        if (id == kFrom) m_ramp.from = from;
        if (id == kTo) m_ramp.to = to;
        if (id == kStep) m_ramp.step = step;
    } else if (id == kTo && to < m_ramp.from) {
        // When the check fails, an end below the start is drawn onto it: with a start of 0.1, an
        // entered 0.05 gives 0.1.
        m_ramp.to = m_ramp.from;
    }
    Invalidate();
}

void KxEditGradientSDialog::OnOK()
{
    const QString fromText = GetTextOf(kFrom);
    const QString toText = GetTextOf(kTo);
    const QString stepText = GetTextOf(kStep);
    const double from = KxDtmViewSettings::GetInclination(fromText);
    const double to = KxDtmViewSettings::GetInclination(toText);
    const double step = KxDtmViewSettings::GetInclination(stepText);
    // All values are still in locals here, so a refused ramp leaves m_ramp and the texts as they
    // were.
    if (!CheckRamp(from, to, step, true, Feedback())) return;
    m_ramp.from = from;
    m_ramp.to = to;
    m_ramp.step = step;
    m_fromText = KxColorRamp::FormatInclination(from, fromText);
    m_toText = KxColorRamp::FormatInclination(to, toText);
    m_stepText = KxColorRamp::FormatInclination(step, stepText);
    SaveINI(1);
    EndDialog(IDOK);
}
