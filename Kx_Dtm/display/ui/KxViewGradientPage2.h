#pragma once
// KxViewGradientPage2 (template 18227), "Individuell": the hint how to edit the preview (18221) and the buttons of the
// class list - "&Laden..." (18230), "&Speichern..." (18231), "&Farbverlauf..." (18232), "&Zurücksetzen" (18229),
// "&DGM-Bereich" (18233) and "Alle löschen" (18228) - which call the dialog's operations.

#include "framework/ui/KxPropertyPage.h"

class KxViewGradientDialog;

class KxViewGradientPage2 : public KxPropertyPage
{
public:
    static constexpr int kHint = 18221;
    static constexpr int kClear = 18228;
    static constexpr int kReset = 18229;
    static constexpr int kLoad = 18230;
    static constexpr int kSave = 18231;
    static constexpr int kRamp = 18232;
    static constexpr int kClip = 18233;

    KxViewGradientPage2();

    void SetDialog(KxViewGradientDialog* dialog) { m_pDialog = dialog; }

    bool OnInitDialog() override;
    bool OnSetActive() override;

    KXW_DECLARE_MAP();

private:
    void OnLoad();
    void OnSave();
    void OnRamp();
    void OnReset();
    void OnClip();
    void OnClear();

    KxViewGradientDialog* m_pDialog = nullptr;
};
