#pragma once
// kxw::PropertyPage: one page of a property sheet (the CPropertyPage role).
//
// A page is a dialog on its own template, created by its sheet as a child window when it is first
// activated (Create with the sheet as parent; the page becomes a child in OnCreate, whatever its template
// says). The sheet tells the page what happens with the virtual calls below, in Win32's order of the
// property-sheet notifications:
//
//   activation          OnSetActive (PSN_SETACTIVE)    false: the page refuses, the old page stays
//   leaving the page    OnKillActive (PSN_KILLACTIVE)  false: the page keeps the focus (its data is bad)
//   Apply and OK        OnApply (PSN_APPLY), for every page created so far; false keeps the sheet open
//   Cancel              OnQueryCancel (PSN_QUERYCANCEL) of the active page, then OnReset (PSN_RESET) for
//                       every page created so far
//
// The defaults are MFC's: OnSetActive exchanges the data into the controls again (not on the first
// activation: OnInitDialog did that), OnKillActive takes them back with validation (UpdateData(true)),
// OnApply calls OnOK, OnReset calls OnCancel; OnOK and OnCancel of a page do nothing (the page never ends
// itself). SetModified marks the page changed, which enables the sheet's Apply button.
//
// Keys typed in a page belong to the sheet's dialog manager (Tab walks the page's controls and the sheet's
// buttons, Return presses the sheet's default button), so a page's own PreTranslateMessage takes nothing.

#include "platform/KxDialog.h"

#include <QSize>
#include <QString>

namespace kxw
{
class PropertySheet;

class PropertyPage : public Dialog
{
public:
    /// A page on the registered template `templateId`; the tab shows string `captionId`, or the
    /// template's caption when it is 0.
    explicit PropertyPage(unsigned templateId, unsigned captionId = 0);
    /// A page on a template given directly (tests, pages built in code).
    explicit PropertyPage(const DialogTemplate& tpl, unsigned captionId = 0);
    ~PropertyPage() override;

    /// The sheet that shows the page (set by PropertySheet::AddPage), null before and after removal.
    PropertySheet* GetPropertySheet() const { return m_sheet; }
    void SetPropertySheet(PropertySheet* sheet) { m_sheet = sheet; }

    /// The tab text: string captionId, else the template's caption.
    QString GetCaption() const;
    /// The page's size in pixels as its template gives it (before its window exists too); empty when
    /// the template is missing.
    QSize GetTemplateSize() const;

    // --- notifications of the sheet (see the header comment) --------------------------------------
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    virtual bool OnApply();
    virtual void OnReset();
    virtual bool OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;

    /// Marks the page changed (PSM_CHANGED) or unchanged (PSM_UNCHANGED); the sheet's Apply button is
    /// enabled while any page is changed.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

    /// Keys in a page go to the sheet: nothing taken here.
    bool PreTranslateMessage(Msg& msg) override;

protected:
    /// The page window becomes a child of its parent; refused without a parent window.
    int OnCreate() override;

private:
    PropertySheet* m_sheet = nullptr;
    unsigned m_captionId = 0;
    bool m_modified = false;
    bool m_firstSetActive = true;
};
} // namespace kxw
