#include "framework/ui/KxMiniPasswordDialog.h"

KxMiniPasswordDialog::KxMiniPasswordDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent,
                                           int maxLength)
    : KxMiniBaseDialog(kTemplateId, position, promptId, value, parent, maxLength, nullptr)
{
}

KxMiniPasswordDialog::KxMiniPasswordDialog(QPoint position, const QString& prompt, const QString& value,
                                           kxw::Wnd* parent, int maxLength)
    : KxMiniBaseDialog(kTemplateId, position, prompt, value, parent, maxLength, nullptr)
{
}
