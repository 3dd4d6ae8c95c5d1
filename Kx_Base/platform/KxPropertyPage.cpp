#include "platform/KxPropertyPage.h"

#include "platform/KxAutoLayout.h"
#include "platform/KxChildWindow.h"
#include "platform/KxPropertySheet.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxw
{
namespace
{
/// The page's template: the one it holds, or the registered one while its window was never made.
const DialogTemplate* TemplateOf(const Dialog& page)
{
    const DialogTemplate& own = page.GetTemplate();
    if (!own.controls.empty() || !own.size.isEmpty())
        return &own;
    return ResourceRegistry::Instance().FindDialog(page.GetTemplateId());
}
} // namespace

PropertyPage::PropertyPage(unsigned templateId, unsigned captionId) : Dialog(templateId), m_captionId(captionId) {}

PropertyPage::PropertyPage(const DialogTemplate& tpl, unsigned captionId) : Dialog(tpl), m_captionId(captionId) {}

PropertyPage::~PropertyPage()
{
    if (m_sheet)
        m_sheet->RemovePage(this);
}

QString PropertyPage::GetCaption() const
{
    if (m_captionId)
        return LoadString(m_captionId);
    const DialogTemplate* tpl = TemplateOf(*this);
    return tpl ? tpl->caption : QString();
}

QSize PropertyPage::GetTemplateSize() const
{
    const DialogTemplate* tpl = TemplateOf(*this);
    if (!tpl)
        return QSize();
    DialogTemplate laidOut = *tpl;
    AutoLayout::ApplyInPlace(laidOut);
    return DialogUnits::ForTemplate(laidOut).MapSize(laidOut.size);
}

int PropertyPage::OnCreate()
{
    if (!MakeChildWindow(*this))
        return -1; // a page lives only inside a parent window
    m_firstSetActive = true;
    return Dialog::OnCreate();
}

bool PropertyPage::OnSetActive()
{
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool PropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool PropertyPage::OnApply()
{
    OnOK();
    return true;
}

void PropertyPage::OnReset()
{
    OnCancel();
}

bool PropertyPage::OnQueryCancel()
{
    return true;
}

void PropertyPage::OnOK() {}

void PropertyPage::OnCancel() {}

void PropertyPage::SetModified(bool changed)
{
    m_modified = changed;
    if (m_sheet)
        m_sheet->PageChanged();
}

bool PropertyPage::PreTranslateMessage(Msg&)
{
    return false;
}
} // namespace kxw
