/*
 * Fills the format list of the degree edit, converts incoming angles to the unit of the current
 * mode and makes room for the list at the edit's right end. The dialog exchange turns an empty
 * control into a sentinel number and back. One call shows the list and another places it; both
 * measure the edit as it stands at that moment.
 */
#include "controls/ui/KxDegEdit.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr double kNotSet = 1e100;
}

KxDegEdit::KxDegEdit()
{
    InitParts(DegreeMode());
    const QString texts[] = {
        kxframework::Text(6232, QStringLiteral("Altgrad.MinSek (GGGG.MMSSDD)")),
        kxframework::Text(6231, QStringLiteral("Altgrad.Minuten (GGGG.MMDDDD)")),
        kxframework::Text(6230, QStringLiteral("Altgrad.Dezimale")),
    };
    // Entry i belongs to text i above, so both arrays must keep the same order.
    const unsigned modes[] = {kDegreesMinutesSeconds, kDegreesMinutes, kDecimalDegrees};
    SetCombo(texts, modes, 3);
}

void KxDegEdit::SetAngle(double value, unsigned unit, unsigned decimals)
{
    QString text;
    if (IsDegreeMode()) {
        // 100 gon become 90 degrees; a unit other than 2 passes unchanged.
        value = unit == 2 ? value * 0.9 : value;
        text = FormatAngle(value, int(decimals), int(m_mode), 1);
    } else {
        value = unit == 1 ? value / 0.9 : value;
        text = FormatDouble(value, int(decimals));
    }
    SetText(text);
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("DegEdit.SetAngle: w=%.9f IDC=%d s=%s"), value, GetDlgCtrlID(), text);
}

void KxDegEdit::ShowCombo()
{
    QWidget* widget = GetWidget();
    if (!widget || !m_combo.IsWindow())
        return;
    const QRect r = widget->geometry();
    MoveWindow(r.x(), r.y(), r.width() - ComboWidth(), r.height());
    m_comboShown = 1;
    m_combo.ShowWindow(kxm::SW_SHOW);
}

void KxDegEdit::UpdateCombo()
{
    QWidget* widget = GetWidget();
    if (!widget || !m_combo.IsWindow())
        return;
    const QRect r = widget->geometry();
    const int width = ComboWidth();
    MoveWindow(r.x(), r.y(), r.width() - width, r.height());
    m_combo.MoveWindow(r.x() + r.width() - width, r.y(), width, r.height());
}

void DDX_Degree(kxw::DataExchange& dx, int id, KxDegEdit& control, double& value)
{
    kxw::DDX_Control(dx, id, control);
    if (!dx.m_bSaveAndValidate) {
        // NaN and infinities show as empty too.
        if (std::isfinite(value) && std::fabs(value) < kNotSet)
            control.SetAngle(value, 1, 9);
        else
            control.SetAngle(QString());
        return;
    }
    // Separators alone count as empty, while a typed 0 contains a digit and stays an angle.
    QString text = control.GetText();
    KxHexEdit::CompressText(text);
    value = text.isEmpty() ? kNotSet : control.GetAngle(1);
}
