#pragma once
// KxPropertyPage: the base of the suite's property pages (option pages, print pages, wizard steps), and
// of the further tabs of a KxDialog in tab mode.
//
// It adds to the platform's page what KxDialog adds to dialogs, as far as a page needs it: resizing
// bands (KxSizeBandSet; no band shift, no minimum size), the control operations by id, a help number
// (the template number; Create also makes the page from the template of that number), the tab text of
// the page in its sheet, and a background colour for derived pages. A page neither stores a position
// nor moves the mouse pointer.
//
// Bands are added before the window is initialised (constructor or the start of OnInitDialog, before
// KxPropertyPage::OnInitDialog); OnInitDialog initialises and lays them out, and every size change lays
// them out again.
//
// UI thread only.

#include "framework/ui/KxSizeBandSet.h"
#include "platform/KxPropertyPage.h"

#include <QRect>
#include <QString>
#include <cstdint>

class KxPropertySheet;
class KxWinApp;

class KxPropertyPage : public kxw::PropertyPage
{
public:
    /// Longest tab text GetTitle returns.
    static constexpr int kMaxTitle = 260;

    /// A page on no template (help number 0); kept for pages made by class. Traces a warning.
    KxPropertyPage();
    /// A page on template `id` (also its help number); the tab shows string `captionId`, or the
    /// template's caption when it is 0.
    explicit KxPropertyPage(unsigned id, unsigned captionId = 0);
    /// A page on a template given directly (pages built in code, tests); the help number is its id.
    explicit KxPropertyPage(const kxw::DialogTemplate& tpl, unsigned captionId = 0);
    ~KxPropertyPage() override;

    /// Makes the page's window from the template numbered by the help number, as a child of `parent`
    /// (the further tabs of a KxDialog in tab mode). False when it cannot be made.
    bool Create(kxw::Wnd* parent);
    /// The sheet that shows the page, null when it is in none (or in a KxDialog).
    KxPropertySheet* GetSheet() const;
    /// Sets the text of this page's tab in its sheet; nothing without a sheet window.
    void SetTitle(const QString& text);
    /// The text of this page's tab (up to 260 characters); empty without a sheet window.
    QString GetTitle() const;
    void SetHelpID(unsigned helpId) { m_nHelpId = helpId; }
    unsigned GetHelpID() const { return m_nHelpId; }
    int GetBackgroundColor() const { return m_nBackgroundColor; }
    int IsInitialised() const { return m_nInitialised; }

    /// Data exchange into the controls, then the bands; sets the initialised flag.
    bool OnInitDialog() override;

    KXW_DECLARE_MAP();

protected:
    // ---- controls by id (as KxDialog's) ----------------------------------------------------------------
    QString GetTextOf(int id) const;
    void SetTextOf(int id, const QString& text);
    void SetTextOf(int id, unsigned stringId);
    std::int64_t GetIntOf(int id) const;
    double GetDoubleOf(int id) const;
    int GetCheckOf(int id) const;
    void SetCheckOf(int id, int state);
    int GetRadioOf(int firstId) const;
    int GetIndexOf(int id) const;
    QRect GetRectOf(int id) const;

    // ---- bands -----------------------------------------------------------------------------------------
    int AddResizingBand(int kind) { return m_sizeBands.AddResizingBand(kind); }
    int AddResizingCtrl(int band, unsigned id, int mode) { return m_sizeBands.AddResizingCtrl(band, id, mode); }
    void SetResizingCtrl(int band, unsigned id, kxw::Wnd* window) { m_sizeBands.SetResizingCtrl(band, id, window); }
    int InitBands(int height, int width) { return m_sizeBands.InitBands(height, width); }
    /// Lays the bands out for the current client size.
    void ResizeBands();
    void RemoveAllBands() { m_sizeBands.RemoveAllBands(); }

    // ---- handlers --------------------------------------------------------------------------------------
    void OnSize(int type, kxw::LPARAM size);
    void OnKickIdle();

    KxSizeBandSet m_sizeBands;
    unsigned m_nHelpId = 0;
    int m_nInitialised = 0;
    int m_nBackgroundColor = -1;
    KxWinApp* m_pApp = nullptr;

private:
    kxw::TabCtrl* SheetTabs() const;
};
