#pragma once
// KxPropertySheet: the base of the suite's tabbed dialogs (option sheets of the data formats, the settings
// sheets, the print dialog), on the platform's property sheet.
//
// It adds to the platform's sheet:
//   - value persistence like KxDialog's, without a window position: a derived sheet registers its
//     variables (LoadINI(key, &variable)), loads their sections (LoadINI(scope, section)), typically in
//     its constructor, and saves them with SaveINI(1) on OK; the destructor releases what was not saved;
//   - the German captions of the standard buttons (string 2670), and ShowButtons, which arranges OK,
//     Cancel, Apply and Help freely in one row;
//   - OK asks only the active page whether it may be left (its data are valid) and ends the sheet; the
//     pages keep their data in their members (every page left was validated then);
//   - the mouse pointer onto OK after the sheet opens when the user's mouse option is 1, unless the sheet
//     sits inside a KxDialog;
//   - sheets embedded as a child window in another dialog (CreateEmbeddedSheet, PositionEmbeddedSheet):
//     the tab control fills the sheet, the active page keeps 22 pixels at the top and 4 at the right
//     and the bottom;
//   - a help number: the sheet's, or the active page's while the sheet's is 0.
//
// UI thread only.

#include "files/KxPersistence.h"
#include "platform/KxPropertySheet.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class KxPropertyPage;
class KxWinApp;

class KxPropertySheet : public kxw::PropertySheet
{
public:
    /// String id of the button captions "OK|Abbrechen|Ü&bernehmen|&Hilfe".
    static constexpr unsigned kButtonTextsId = 2670;
    /// The active page of an embedded sheet starts this far below the sheet's top, and ends this far
    /// inside its right and bottom edges (pixels).
    static constexpr int kEmbeddedPageTop = 22;
    static constexpr int kEmbeddedPageInset = 4;

    /// A sheet without parent (made by class).
    KxPropertySheet();
    /// Caption "P" (derived sheets replace it), page 0 first, one row of tabs.
    explicit KxPropertySheet(kxw::Wnd* parent, unsigned templateId = DefaultTemplateId);
    ~KxPropertySheet() override;

    // ---- persistence -----------------------------------------------------------------------------------
    /// Registers a variable (QString, int, unsigned int, long, unsigned long, float, double) under a
    /// key for the next section loaded; nonzero when registered.
    template <class T>
    int LoadINI(const QString& key, T* value)
    {
        return m_pPersist ? m_pPersist->LoadINI(key, value) : 0;
    }
    /// Appends the section to the list and loads it (KxPersistence::LoadINI); no position keys.
    int LoadINI(int scope, const QString& section);
    /// Saves every section in order; the result of the last one, 0 without sections. With `release`
    /// the list is emptied.
    int SaveINI(int release);

    // ---- buttons, size, help -------------------------------------------------------------------------
    /// Arranges OK, Cancel, Apply and Help in one row: a button is shown when its argument is 1 (Help:
    /// `flags` bit 1) and takes a place in the row when it is nonzero (Help: always last); `flags` bit 2
    /// adds the "?" button to the caption; with `centre` the row is centred, else it starts where OK is.
    /// Buttons keep OK's size unless the row does not fit the sheet with a gap on each side.
    void ShowButtons(int ok, int cancel, int apply, unsigned flags, int centre);
    /// Makes every page once active (first, with `pagesKnown` <= 0, so that every page window exists),
    /// lays the sheet out for its present size and returns to the active page.
    void ResizeSheet(int pagesKnown);
    void SetHelpID(unsigned helpId) { m_nHelpId = helpId; }
    unsigned GetHelpID() const { return m_nHelpId; }
    /// The help at the sheet's help number, or the active page's while the sheet's is 0
    /// (KxWinApp::ShowHelp): F1, the Help button, the help commands and WM_HELP.
    void OnHelp();
    /// Puts the mouse pointer two thirds across and two thirds down control `id`; nothing without it.
    void SetCursorPos(unsigned id);

    // ---- embedded sheets -------------------------------------------------------------------------------
    /// Makes `sheet` a child window of `parent` with the styles given (embedding dialogs pass ws::Child
    /// and ws::Visible), adds ws::TabStop and the control-parent style, and marks it embedded. 1 on
    /// success, 0 when the window cannot be made (nothing changed then).
    static int CreateEmbeddedSheet(kxw::Wnd* parent, KxPropertySheet* sheet, std::uint32_t style, std::uint32_t exStyle);
    /// Places the sheet on the rectangle of the parent's control `id`; nothing without such a control.
    static void PositionEmbeddedSheet(kxw::Wnd* parent, KxPropertySheet* sheet, unsigned id);
    /// Places the sheet on `rect` (the parent's client coordinates) and makes every page once active.
    static void PositionEmbeddedSheet(kxw::Wnd* parent, KxPropertySheet* sheet, const QRect& rect);
    bool IsEmbedded() const { return m_bEmbedded; }

    // ---- platform overrides ----------------------------------------------------------------------------
    /// The platform's sheet, then the German button captions; posts message 1033.
    bool OnInitDialog() override;
    /// Ends the sheet with IDOK when the active page may be left.
    void OnOK() override;
    /// An embedded sheet hands Escape and Cancel to the dialog it sits in, which decides; alone it ends itself.
    void OnCancel() override;
    /// An embedded sheet's pages keep 22 pixels at the top and 4 at the right and the bottom.
    QRect GetPageRect() const override;
    /// F1 shows the help; everything else goes to the platform's sheet.
    bool PreTranslateMessage(kxw::Msg& msg) override;

    KXW_DECLARE_MAP();

protected:
    /// Message 1033: the pointer onto OK (mouse option 1, not inside a KxDialog).
    kxw::LRESULT OnSetActive();
    void OnKickIdle();
    /// WM_HELP: OnHelp; TRUE.
    int OnHelpInfo();
    void OnSize(int type, kxw::LPARAM size);

    KxPersistence* m_pPersist = nullptr;
    QStringList m_sections;
    unsigned m_nHelpId = 0;
    KxWinApp* m_pApp = nullptr;
    bool m_bEmbedded = false;

private:
    void ActivateEveryPage();
};
