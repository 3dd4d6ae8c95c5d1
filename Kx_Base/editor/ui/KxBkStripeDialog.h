#pragma once
// KxBkStripeDialog: a temporary background stripe of a text window, over columns (KxBkTempDialog, dialog 3110) or
// over lines (KxBkLayerDialog, dialog 3111): start, end and colour. While the dialog is open the stripe shows as a
// preview, the last temporary stripe of the buffer's list, which follows every valid change (start above 0, end
// not below start); OK keeps the preview as the new stripe and stores its colour ("BkMethodDialog", "COLOR"),
// Cancel removes it. Editing an existing stripe takes it out of the list first and puts it back, at the end of the
// list, when the dialog is cancelled. UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <cstdint>

class KxEditBase;
class KxEditCore;
struct KxBkHighlight;

class KxBkStripeDialog : public KxDialog
{
public:
    static constexpr int kStart = 3091;
    static constexpr int kEnd = 3092;
    static constexpr int kColor = 3095;
    static constexpr unsigned kNewColor = 0x5C5C5C;
    /// The stripe lists of the window's buffer.
    enum Kind { kColumns = 0, kLines = 1 };

    /// A new stripe of the kind over the 1-based column or line, the dialog's top left corner at the screen point;
    /// 1 when it was confirmed.
    static int AddStripe(KxEditCore& view, Kind kind, QPoint screen, std::int64_t at);
    /// The first temporary stripe of the kind that covers the column or line, edited; 1 when confirmed, 0 when
    /// cancelled (the stripe stays as it was, at the end of the list) or when no stripe covers it.
    static int EditStripe(KxEditCore& view, Kind kind, QPoint screen, std::int64_t at);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    std::int64_t GetStart() const { return m_Start; }
    std::int64_t GetEnd() const { return m_End; }
    unsigned GetColor() const { return m_nColor; }

    /// The dialog of one list on its template (KxBkTempDialog, KxBkLayerDialog).
    template <unsigned Id, Kind K>
    class Of;

    KXW_DECLARE_MAP();

protected:
    /// A new stripe over `at` (colour: the stored one, else kNewColor), or, with a stripe, that stripe's values.
    KxBkStripeDialog(unsigned templateId, Kind kind, KxEditCore& view, QPoint screen, std::int64_t at,
                     const KxBkHighlight* stripe);

private:
    void AddPreview();
    void RemovePreview();
    void OnRangeChange();
    void OnColorButton();

    Kind m_Kind;
    KxEditCore& m_View;
    KxEditBase& m_Base;
    QPoint m_Screen;
    std::int64_t m_Start = 0;
    std::int64_t m_End = 0;
    int m_nColor = int(kNewColor);
    int m_bReady = 0;
};

template <unsigned Id, KxBkStripeDialog::Kind K>
class KxBkStripeDialog::Of : public KxBkStripeDialog
{
public:
    static constexpr unsigned kTemplateId = Id;

    Of(KxEditCore& view, QPoint screen, std::int64_t at, const KxBkHighlight* stripe = nullptr)
        : KxBkStripeDialog(Id, K, view, screen, at, stripe)
    {
    }
};
