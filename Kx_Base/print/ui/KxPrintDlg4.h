#pragma once
// KxPrintDlg4: the page "Schrift" (dialog 1510) of the print sheet: the header font (slot 0) and the text
// font (slot 1), each of its own, or borrowed from the text font ("&Wie Textschrift", header only) or
// from the calling view ("Wie &Ansicht", only when the caller has a view font).
//
// One set of controls edits the slot chosen in combo box 1511; the size buttons skip sizes that look the
// same on the screen. Leaving the page lays the text out again when a slot's line height on the printer
// changed. UI thread only.

#include "framework/ui/KxFontBox.h"
#include "framework/ui/KxPropertyPage.h"

#include <QFont>
#include <QString>
#include <functional>

class KxPrintDlg4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1510;
    static constexpr int kMinSize = 5;
    static constexpr int kMaxSize = 36;
    /// Line height (pixels) of a font on the printer; 0 when it cannot be made there.
    using PrinterMeasure = std::function<int(const QString& name, int size, int bold)>;

    /// A font as the header page asks for it.
    struct FontChoice
    {
        QString name;
        int size = 0;   ///< points
        int bold = 0;
        int type = 3;   ///< bit 0 ANSI character set, bit 1 TrueType
    };

    KxPrintDlg4();

    // slots: 0 header font, 1 text font
    int m_bViewFont = 0;           ///< the caller has a view font
    QString m_ViewFontName;
    int m_nViewFontSize = 0;
    int m_bViewFontBold = 0;
    int m_AsView[2] = {0, 0};      ///< `ASVIEW1`, `ASVIEW2`
    int m_AsText[2] = {0, 0};      ///< `ASTEXT1`; slot 1's is always 0
    QString m_FontName[2] = {QStringLiteral("Courier New"), QStringLiteral("Courier New")};
    int m_FontSize[2] = {9, 9};    ///< points
    int m_Bold[2] = {1, 1};
    int m_FontType[2] = {3, 3};

    /// The sheet's measure of line heights on the printer (none: 0 for every font).
    void SetPrinterMeasure(PrinterMeasure measure) { m_printerMeasure = std::move(measure); }
    /// The font the header is printed in, by the header slot's stored flags.
    FontChoice GetHeaderFont() const;
    int GetCurrentSlot() const { return m_nSlot; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    FontChoice OwnFont(int slot) const;
    FontChoice ViewFont() const;
    /// The text font: the view font when slot 1 uses it and one exists, else slot 1's own.
    FontChoice TextFont() const;
    bool UsesOwnFont() const;
    void StoreSlot();
    void ShowSlot();
    void RefreshSample();
    void ShowSize();
    QFont ScreenFont(int size) const;
    std::pair<int, int> MeasureOnScreen(int size) const;
    int PrinterLineHeight(int slot) const;

    void OnSlotChange();
    void OnAsView();
    void OnAsText();
    void OnFontChosen();
    void OnSizeSpin(kxw::NMHDR* header, kxw::LRESULT* result);

    int m_nSlot = 1;
    int m_bAsView = 0;
    int m_bAsText = 0;
    FontChoice m_current;
    int m_nPrinterHeight[2] = {0, 0};
    int m_nCharWidth = 0;
    int m_nLineHeight = 0;
    QFont m_sampleFont;
    KxFontBox m_FontBox;
    PrinterMeasure m_printerMeasure;
};
