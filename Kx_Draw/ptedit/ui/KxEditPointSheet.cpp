// KxEditPointSheet: the pages of the point edit task and where the view's clicks go.

#include "ptedit/ui/KxEditPointSheet.h"

#include "api/KxDatum.h"
#include "platform/KxCtrl.h"
#include "platform/KxStringTable.h"
#include "ptedit/KxPointEditTexts.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "utilities/KxFeedback.h"

#include <QPalette>
#include <QWidget>

// Builds the tabs of the point edit task and routes view clicks to a coordinate page. SetParent
// gives the pages their owner and adds the geographic and geocentric pages only if the position on
// the properties page converts, so that page needs its values beforehand. Clicks go to the active
// page or, behind the attributes page, to the coordinate page registered last. The static helpers
// hold the drag, colour and combo rules the pages share.
KxEditPointSheet::KxEditPointSheet() = default;

// The caller's flag carries the drag from one call to the next: the kinds 0, 1, 0, 2, 0 give
// false, true, true, false, false.
bool KxEditPointSheet::TakesClick(bool& tracking, int kind)
{
    if (kind == 2) tracking = false;
    if (kind == 1) tracking = true;
    return tracking && kind != 2;
}

void KxEditPointSheet::ShowMoved(kxw::Wnd* control, bool moved)
{
    QWidget* widget = control ? control->GetWidget() : nullptr;
    if (!widget) return;
    QPalette palette = widget->palette();
    // The normal colour comes from the default palette, because the widget's own may already be
    // red.
    const QColor colour = moved ? QColor(255, 0, 0) : QPalette().color(QPalette::Text);
    if (palette.color(QPalette::Text) == colour) return;
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void KxEditPointSheet::FillRefSysCombo(kxw::ComboBox* combo, const KxDatum* datum, int choice)
{
    if (!combo) return;
    combo->ResetContent();
    // The string holds the choices separated by bars; value() gives an empty text if a part is
    // missing.
    const QStringList parts = kxw::LoadString(kxptedittexts::kRefChoices).split(u'|');
    if (datum && datum->IsWgsBased()) {
        combo->AddString(parts.value(0));
        combo->SetCurSel(0);
        return;
    }
    combo->AddString(parts.value(1));
    combo->AddString(parts.value(2));
    combo->SetCurSel(choice == KxEditPointCoords::kWgs ? 1 : 0);
}

bool KxEditPointSheet::FitsReferenceSystem(KxEditPointDialog& owner) const
{
    const KxDatum* datum = owner.GetDatum();
    if (!datum || !datum->IsValid(1)) return false;
    double x = 0.0, y = 0.0, z = 0.0;
    m_page1.GetCoords(&x, &y, &z);
    // Only the position is tested, with height 0. A missing or invalid datum fails silently above;
    // the message appears only when the conversion fails.
    double grid[3] = {x, y, 0.0};
    double geo[3] = {0.0, 0.0, 0.0};
    if (datum->TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return true;
    owner.Feedback().Ask(kxptedittexts::kModule, kxptedittexts::kEditHelp, kxptedittexts::kRedWarning, 1,
                         kxw::LoadString(kxptedittexts::kNotInRefSys), datum->GetInfo(1));
    return false;
}

void KxEditPointSheet::SetParent(KxEditPointDialog* owner)
{
    m_page1.SetOwner(owner);
    m_page2.SetOwner(owner);
    m_page3.SetOwner(owner);
    AddPage(&m_page1);
    if (owner && FitsReferenceSystem(*owner)) {
        // Page 3 is added before page 2, so the tab order differs from the page numbers.
        AddPage(&m_page3);
        AddPage(&m_page2);
    }
    AddPage(&m_attributes);
    m_attributes.SetObjInfo(&m_page1.ObjInfo());
}

void KxEditPointSheet::SetActivePageNo(int number)
{
    KxPropertyPage* pages[] = {&m_page1, &m_page2, &m_page3, &m_attributes};
    if (number < 1 || number > 4) return;
    // Numbers are mapped through the page objects because tab indexes vary: the attributes page,
    // number 4, has index 3 with the geographic pages and 1 without. A page that was not added is
    // ignored.
    const int index = GetPageIndex(pages[number - 1]);
    if (index >= 0) SetActivePage(index);
}

int KxEditPointSheet::GetActivePageNo() const
{
    const kxw::PropertyPage* active = GetActivePage();
    if (active == &m_page2) return kCartesian;
    if (active == &m_page3) return kGeographic;
    if (active == &m_attributes) return kAttributes;
    return kProperties;
}

int KxEditPointSheet::CatchCoords(double x, double y, double, int kind)
{
    KxPropertyPage* target = m_pCurrentCoordPage;
    if (GetActivePage() != &m_attributes)
        target = dynamic_cast<KxPropertyPage*>(GetActivePage());
    if (!target) return 0;
    // Only a press switches tabs; mere mouse movement leaves the attributes page in front.
    if (GetActivePage() == &m_attributes && kind == 1) SetActivePage(target);
    if (target == &m_page1) return m_page1.Catch(x, y, kind);
    if (target == &m_page2) return m_page2.Catch(x, y, kind);
    if (target == &m_page3) return m_page3.Catch(x, y, kind);
    return 0;
}
