#pragma once
// KxMiniPasswordDialog: the one-line input box with a password field (template 2031): placeholder
// characters are shown, GetText() returns what was typed. See KxMiniBaseDialog.

#include "framework/ui/KxMiniBaseDialog.h"

class KxMiniPasswordDialog : public KxMiniBaseDialog
{
public:
    static constexpr unsigned kTemplateId = 2031;

    KxMiniPasswordDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent,
                         int maxLength = 0);
    KxMiniPasswordDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent,
                         int maxLength = 0);
};
