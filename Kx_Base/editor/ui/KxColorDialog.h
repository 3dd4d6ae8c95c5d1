#pragma once
// KxColorDialog: the thirteen colours with which every editor window draws its text, margins, ruler and marks
// (dialog 2000, "Farb-Einstellungen"). The colours are editor parameters of the application (17 to 26 and 36
// to 38, KxWinApp::GetEditParam); the dialog reads them when it is built, lets the user change them from the
// palette, the colour chooser, the defaults or the three schemes, shows a preview of an editor window, and
// writes them back on OK (Cancel writes nothing). Colours are 0x00BBGGRR values (red in the lowest byte).
//
// The preview lies inside the group box 2021 "Vorschau", less the margins (points at the screen resolution):
// five bands; bands 2 to 5 begin with the jump-mark margin and the line-number margin. A red dotted frame marks
// the selected entry's area. UI thread only.

#include "framework/ui/KxDialog.h"

#include <QRect>
#include <array>
#include <cstdint>

class KxEditCore;
class KxWinApp;
class QPainter;
class QWidget;

class KxColorDialog : public KxDialog
{
public:
    using COLORREF = std::uint32_t;
    static constexpr unsigned kTemplateId = 2000;
    static constexpr int kColorCount = 13;
    static constexpr int kListId = 2002;
    static constexpr int kFirstPaletteId = 2003; ///< 2003 to 2018, four rows of four
    static constexpr int kPaletteCount = 16;
    static constexpr int kOtherId = 2019;        ///< "&andere Farbe..."
    static constexpr int kStandardId = 2020;     ///< "&Standardfarbe"
    static constexpr int kPreviewId = 2021;      ///< the group box "Vorschau"
    static constexpr int kAllStandardId = 2022;  ///< "Alles auf Standard"
    static constexpr int kFirstSchemeId = 2023;  ///< "1", "2", "3"
    /// List indices of the entries the red frame and the tests name.
    enum Entry
    {
        kBkText = 0,
        kText = 1,
        kPrintPage = 12
    };

    /// The preview's geometry (client coordinates of the dialog): the preview rectangle, its five bands' tops
    /// (and the bottom), the margins' right edges and the thirteen entry areas.
    struct PreviewLayout
    {
        QRect preview;
        std::array<int, 6> bandTop{}; ///< tops of bands 1 to 5, then the preview's bottom
        int markRight = 0;            ///< right edge of the jump-mark margin (excluded)
        int linesRight = 0;           ///< right edge of the line-number margin = left of the text area
        std::array<QRect, kColorCount> entries{};
    };
    /// The lengths in pixels (points x resolution / 72): the eight of the layout, the distance of the print page
    /// edge from the right edge and that of the pointer's tip from the end of the jump-mark margin.
    struct Lengths
    {
        int focusInset = 2, textOffset = 5, top = 12, bottom = 5, side = 5, markWidth = 15, linesWidth = 20,
            tabHalf = 12, pageOffset = 8, pointerTip = 3;
    };

    /// Every colour its default, then the application's parameters; the lengths at the screen resolution.
    explicit KxColorDialog(kxw::Wnd* parent = nullptr);
    ~KxColorDialog() override;

    /// The editor's colour command: the dialog over `parent`; on OK the editor takes the new colours and
    /// repaints. 1 after OK.
    static int Run(KxEditCore& editor, kxw::Wnd* parent);

    /// The default colour of an entry (what "&Standardfarbe" restores).
    static COLORREF DefaultColor(int index);
    /// The editor parameter of an entry.
    static unsigned ParamOf(int index);
    /// Palette button colour (0 to 15) and scheme colour (scheme 0 to 2, entry 0 to 12).
    static COLORREF PaletteColor(int button);
    static COLORREF SchemeColor(int scheme, int index);
    /// The list texts (string 2001 split at "|", trailing blanks kept).
    static QStringList EntryTexts();
    /// The geometry inside the group rectangle for the lengths.
    static PreviewLayout LayOut(const QRect& group, const Lengths& lengths);

    COLORREF GetColor(int index) const { return m_Colors[size_t(index)]; }
    int GetSelected() const { return m_nSelected; }
    COLORREF GetCurrentColor() const { return m_CurColor; }
    const Lengths& GetLengths() const { return m_Lengths; }

    /// Selects a list entry: its colour becomes the current one.
    void SelectEntry(int index);
    /// The selected entry takes the colour.
    void SetSelectedColor(COLORREF color);
    /// "&Standardfarbe", "Alles auf Standard" and the schemes "1" to "3" (0 to 2).
    void OnStandard();
    void OnAllStandard();
    void ApplyScheme(int scheme);
    /// Draws the preview for the present colours and selection.
    void PaintPreview(QPainter& painter, const PreviewLayout& layout) const;

    bool OnInitDialog() override;
    /// Writes the thirteen colours into the editor parameters and ends with IDOK.
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnListChanged();
    void OnPalette(unsigned id);
    void OnOther();
    void OnScheme(unsigned id);
    /// Repaints the preview and the palette buttons.
    void Refresh();
    void PaintButtons();
    int PointsToPixels(int points) const;

    std::array<COLORREF, kColorCount> m_Colors{};
    int m_nSelected = 0;
    COLORREF m_CurColor = 0;
    Lengths m_Lengths;
    KxWinApp* m_pApplication = nullptr;
    QWidget* m_pPreview = nullptr;
};
