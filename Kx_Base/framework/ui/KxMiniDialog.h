#pragma once
// KxMiniDialog: the plain one-line input box (template 2030), optionally with a filter that rewrites
// the text after every change. See KxMiniBaseDialog.

#include "framework/ui/KxMiniBaseDialog.h"

class KxMiniDialog : public KxMiniBaseDialog
{
public:
    static constexpr unsigned kTemplateId = 2030;

    /// The question is string `promptId` of the string table.
    KxMiniDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent, int maxLength = 0,
                 Filter filter = nullptr);
    KxMiniDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent, int maxLength = 0,
                 Filter filter = nullptr);
};
