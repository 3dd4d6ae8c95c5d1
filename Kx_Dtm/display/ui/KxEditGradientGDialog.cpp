/*
 * Edits a colour ramp over elevations through the shared m_ramp: LoadRampSettings fills it,
 * FillControls shows it, and typing or the two limit buttons change it. OnValueChanged writes
 * typed values into the ramp unchecked, while OnOK reads the fields once more and lets CheckRamp
 * decide. ApplyToClasses can therefore count on a checked ramp only after the dialog has ended
 * with IDOK.
 */
#include "display/ui/KxEditGradientGDialog.h"

#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxIds.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxeditgradientgdialog
{
// Split at the bar and matched by position to the buttons in OnInitDialog, so the order and the
// count of two must agree with the array there.
const char16_t* const kLimitTips = u"DGM-Minimum setzen|DGM-Maximum setzen";
} // namespace kxeditgradientgdialog

KXW_MAP(KxEditGradientGDialog, KxEditGradientDialog)
    .onCommand(KxEditGradientDialog::kToMinimum, &KxEditGradientGDialog::OnToMinimum)
    .onCommand(KxEditGradientDialog::kToMaximum, &KxEditGradientGDialog::OnToMaximum);

KxEditGradientGDialog::KxEditGradientGDialog(double modelMin, double modelMax, kxw::Wnd* parent, KxFeedback* feedback)
    : KxEditGradientDialog(kElevationTemplateId, parent, feedback), m_modelMin(modelMin), m_modelMax(modelMax)
{}

KxEditGradientGDialog::~KxEditGradientGDialog() = default;

void KxEditGradientGDialog::ApplyToClasses(std::vector<double>& levels, std::vector<std::int32_t>& colors) const
{
    m_ramp.ApplyToClasses(levels, colors);
}

void KxEditGradientGDialog::LoadRampSettings()
{
    m_ramp.from = Round(m_modelMin, 4);
    m_ramp.to = Round(m_modelMax, 4);
    m_ramp.colorFrom = 0xFF0000;
    m_ramp.colorTo = 0x00FF00;
    // A tenth of the rounded range, so 100 to 150 gives a step of 5. It is set before the LoadINI
    // calls so that a stored STEP can replace it.
    m_ramp.step = (m_ramp.to - m_ramp.from) / 10.0;
    LoadINI(QStringLiteral("ELEVFROM"), &m_ramp.from);
    LoadINI(QStringLiteral("ELEVTO"), &m_ramp.to);
    LoadINI(QStringLiteral("COLORFROM"), &m_ramp.colorFrom);
    LoadINI(QStringLiteral("COLORTO"), &m_ramp.colorTo);
    LoadINI(QStringLiteral("STEP"), &m_ramp.step);
    LoadINI(1, QStringLiteral("KxEditGradientG"));
}

bool KxEditGradientGDialog::OnInitDialog()
{
    KxEditGradientDialog::OnInitDialog();
    m_pTips = std::make_unique<KxToolTipCtrl>();
    // The tips are an extra: when they cannot be created the dialog opens without them.
    if (!m_pTips->Create(this)) return true;
    const QStringList tips = QString::fromUtf16(kxeditgradientgdialog::kLimitTips).split(u'|');
    const int buttons[] = {kToMinimum, kToMaximum};
    for (int i = 0; i < 2; ++i) {
        if (kxw::Wnd* button = GetDlgItem(buttons[i]))
            m_pTips->AddWindowTool(button, reinterpret_cast<const char16_t*>(tips[i].utf16()));
    }
    return true;
}

void KxEditGradientGDialog::FillControls()
{
    FillEdit(kFrom, FormatDouble(m_ramp.from, 4));
    FillEdit(kStep, FormatDouble(m_ramp.step, 4));
    FillEdit(kTo, FormatDouble(m_ramp.to, 4));
}

void KxEditGradientGDialog::OnValueChanged(int id)
{
    if (IsFilling()) return;
    const double value = GetDoubleOf(id);
    if (id == kFrom) m_ramp.from = value;
    if (id == kTo) m_ramp.to = value;
    if (id == kStep) m_ramp.step = value;
    Invalidate();
}

void KxEditGradientGDialog::OnToMinimum()
{
    // The ramp takes the unrounded limit here, but OnOK reads the field again, so 212.34567 ends
    // up as 212.3457.
    m_ramp.from = m_modelMin;
    FillControls();
    Invalidate();
}

void KxEditGradientGDialog::OnToMaximum()
{
    m_ramp.to = m_modelMax;
    FillControls();
    Invalidate();
}

void KxEditGradientGDialog::OnOK()
{
    m_ramp.from = GetDoubleOf(kFrom);
    m_ramp.step = GetDoubleOf(kStep);
    m_ramp.to = GetDoubleOf(kTo);
    if (!CheckRamp(m_ramp.from, m_ramp.to, m_ramp.step, true, Feedback())) return;
    SaveINI(1);
    EndDialog(IDOK);
}
