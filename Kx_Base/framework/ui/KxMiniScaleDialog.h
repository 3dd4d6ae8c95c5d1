#pragma once
// KxMiniScaleDialog: the one-line input box for a scale number (template 2030): a static "1 :" (id 2032)
// stands left of the edit field, which gives up 20 pixels for it. GetText() is the number only.
// See KxMiniBaseDialog.

#include "framework/ui/KxMiniBaseDialog.h"

class KxMiniScaleDialog : public KxMiniBaseDialog
{
public:
    static constexpr unsigned kTemplateId = 2030;
    static constexpr int kScaleLabelId = 2032;

    KxMiniScaleDialog(QPoint position, unsigned promptId, const QString& value, kxw::Wnd* parent, int maxLength = 0);
    KxMiniScaleDialog(QPoint position, const QString& prompt, const QString& value, kxw::Wnd* parent,
                      int maxLength = 0);

    bool OnInitDialog() override;

private:
    kxw::Static m_scale;
};
