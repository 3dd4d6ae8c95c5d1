#pragma once
// KxHiddenPointRodDialog: dialog 21830 "Kanalstab", one hidden-point rod: number (1 to 99, editable only for a
// new record), name, number of prisms (2 to 9, with an up-down control) and the addition correction (mm, as
// text). The field in focus is the highlight of the sketch (1 addition correction, 2 prism count, 0 none).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

class KxSketchCtrl;

class KxHiddenPointRodDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21830;
    static constexpr int kNumberId = 21831;
    static constexpr int kAddId = 21832;
    static constexpr int kCountId = 21833;
    static constexpr int kNameId = 21834;
    static constexpr int kSketchId = 21835;
    static constexpr int kSpinId = 21836;

    /// `addition` in millimetres.
    KxHiddenPointRodDialog(int number, int prismCount, double addition, const QString& name, bool numberEditable,
                           kxw::Wnd* parent);
    ~KxHiddenPointRodDialog() override;

    /// Top-left corner of the window (screen) when it opens.
    void SetPosition(const QPoint& topLeft) { m_position = topLeft; }
    int GetNumber() const { return m_number; }
    int GetPrismCount() const { return m_prismCount; }
    /// The addition correction as typed (mm).
    const QString& GetAdditionText() const { return m_addition; }
    const QString& GetName() const { return m_name; }
    int GetHighlight() const { return m_highlight; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void SetHighlight(int highlight);
    void OnAddFocus() { SetHighlight(1); }
    void OnCountFocus() { SetHighlight(2); }
    void OnLoseFocus() { SetHighlight(0); }
    /// The sketch shows the count typed so far.
    void OnCountChange();

    int m_number;
    int m_prismCount;
    QString m_addition;
    QString m_name;
    bool m_numberEditable;
    int m_highlight = 0;
    std::optional<QPoint> m_position;
    std::unique_ptr<KxSketchCtrl> m_pSketch;
};
