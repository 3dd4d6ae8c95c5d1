#pragma once
// KxSelFontDialog: "Schrifttyp wählen", the choice of a drawing font slot (0 to 9) for a text, with slant and width
// factor (only a vector slot takes them) and a preview of the slot's font. "&Einstellungen..." opens the slot
// assignment; after OK the application's drawing fonts read the assignments again. OK refuses a slant or a width
// factor that is no number with the data exchange's message.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxDrawFont;
class QPainter;

class KxSelFontDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5190;
    static constexpr int kSlotEdit = 5191;
    static constexpr int kSlotSpin = 5192;
    static constexpr int kSettings = 5193;
    static constexpr int kSlantEdit = 5194;
    static constexpr int kWidthEdit = 5195;
    static constexpr int kPreview = 5175;

    /// `values`: slant (degrees) and width factor; `position` (may be null) the top-left corner on screen.
    KxSelFontDialog(int slot, const double values[2], const QPoint* position, kxw::Wnd* parent);
    ~KxSelFontDialog() override;

    /// The chosen slot; `values` get slant and width factor read from their fields.
    int GetValues(double values[2]) const;
    /// 1 when the preview shows a vector font for the slot.
    int IsVectorSlot() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Paints the preview of the slot's font into its frame.
    void PaintPreview(QPainter& painter);

    KXW_DECLARE_MAP();

protected:
    void OnChange();
    void OnSettings();

private:
    int m_nSlot = 0;
    QString m_strSlant;
    QString m_strWidth;
    QPoint m_ptPos;
    bool m_bHasPos = false;
    bool m_bInitialized = false;
    std::unique_ptr<KxDrawFont> m_pFont;
    std::unique_ptr<QObject> m_pEvents;
};
