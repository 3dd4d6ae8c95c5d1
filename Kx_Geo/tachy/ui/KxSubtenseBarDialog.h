#pragma once
// KxSubtenseBarDialog: dialog 21820 "Basislatte", the settings of the subtense bar: its length (m) and addition
// correction (mm), section "SubtenseBar" of settings scope 2 (keys "LENGTH", default "2.0000", and "ECCENT",
// default "0.0"), the ones KxPrisms::GetSubtenseBar reads. OK saves them; "Abbrechen" keeps them.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxSketchCtrl;

class KxSubtenseBarDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21820;
    static constexpr int kSketchId = 21821;
    static constexpr int kLengthId = 21822;
    static constexpr int kAddId = 21823;

    explicit KxSubtenseBarDialog(kxw::Wnd* parent);
    ~KxSubtenseBarDialog() override;

    /// Runs the dialog; true when it ended with OK.
    static bool RunSubtenseBarDialog(kxw::Wnd* parent);

    int GetHighlight() const { return m_highlight; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void SetHighlight(int highlight);
    void OnLengthFocus() { SetHighlight(1); }
    void OnAddFocus() { SetHighlight(2); }
    void OnLoseFocus() { SetHighlight(0); }

    QString m_length = QStringLiteral("2.0000");
    QString m_addition = QStringLiteral("0.0");
    int m_highlight = 0;
    std::unique_ptr<KxSketchCtrl> m_pSketch;
};
