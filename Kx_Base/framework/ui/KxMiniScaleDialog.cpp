// KxMiniScaleDialog: "1 :" in front of the number.

#include "framework/ui/KxMiniScaleDialog.h"

#include "platform/KxMessages.h"

namespace
{
/// Width of the "1 :" label in pixels, from the edit field's left edge.
constexpr int kScaleWidth = 20;
} // namespace

KxMiniScaleDialog::KxMiniScaleDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent,
                                     int maxLength)
    : KxMiniBaseDialog(kTemplateId, position, promptId, value, parent, maxLength, nullptr)
{
}

KxMiniScaleDialog::KxMiniScaleDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent,
                                     int maxLength)
    : KxMiniBaseDialog(kTemplateId, position, prompt, value, parent, maxLength, nullptr)
{
}

bool KxMiniScaleDialog::OnInitDialog()
{
    if (!KxMiniBaseDialog::OnInitDialog())
        return false;
    const QRect edit = GetRectOf(kEditId);
    m_edit.MoveWindow(edit.x() + kScaleWidth, edit.y(), edit.width() - kScaleWidth, edit.height());
    m_edit.ShowWindow(kxm::SW_SHOW);
    const QRect label(edit.x(), edit.y() + 3, kScaleWidth - edit.x(), edit.height() - 6);
    m_scale.CreateCtrl(kxw::ws::Child | kxw::ws::Visible | kxw::ws::SsCenter, label, this, kScaleLabelId,
                       QStringLiteral("1 :"));
    m_scale.SetFont(m_edit.GetFont());
    return true;
}
