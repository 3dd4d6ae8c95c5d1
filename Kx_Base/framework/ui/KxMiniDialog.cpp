#include "framework/ui/KxMiniDialog.h"

KxMiniDialog::KxMiniDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent, int maxLength,
                           Filter filter)
    : KxMiniBaseDialog(kTemplateId, position, promptId, value, parent, maxLength, filter)
{
}

KxMiniDialog::KxMiniDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent,
                           int maxLength, Filter filter)
    : KxMiniBaseDialog(kTemplateId, position, prompt, value, parent, maxLength, filter)
{
}
