#pragma once
// KxNASFileLoadSheet: the sheet of the NAS import wizard, embedded in KxNASFileLoadDlg: "Allgemein", "Punkte",
// and for line files (type 83) also "Linien + Flächen" and "Eigentümerdaten". OK applies the pages in this order
// (ApplyPages); the pages of a point file end after "Punkte".
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "nas/ui/KxNASFileLoadPage1.h"
#include "nas/ui/KxNASFileLoadPage2.h"
#include "nas/ui/KxNASFileLoadPage3.h"
#include "nas/ui/KxNASFileLoadPage4.h"

#include <array>

class KxNASFileLoadDlg;
class KxToolBarCtrl;

class KxNASFileLoadSheet : public KxPropertySheet
{
public:
    KxNASFileLoadSheet(KxNASFileLoadDlg& dialog, kxw::Wnd* parent);
    ~KxNASFileLoadSheet() override;

    /// Adds the pages of the file type: 800 the first two, 83 all four.
    void SetType(int type);
    int GetType() const { return m_type; }
    /// The OK check: the active page may be left, then every page of the type applies its choices. 0 keeps the
    /// wizard open.
    int ApplyPages();

    /// The pictures of the tool bar buttons.
    enum class Glyph
    {
        Lock,
        Reset,
        Up,
        Down,
    };
    /// Puts a flat tool bar of two buttons, one above the other, on the page's placeholder `id` (the bar takes
    /// its id), with their pictures and the two parts of string `tipsText` as tool tips. False when the page has
    /// no such placeholder.
    static bool MakeToolBar(kxw::Wnd& page, KxToolBarCtrl& bar, int id, const std::array<unsigned, 2>& buttons,
                            const std::array<Glyph, 2>& glyphs, unsigned tipsText);

    KxNASFileLoadPage1 m_page1;
    KxNASFileLoadPage2 m_page2;
    KxNASFileLoadPage3 m_page3;
    KxNASFileLoadPage4 m_page4;

private:
    int m_type = 800;
};
