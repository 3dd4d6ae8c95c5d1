// KxProfRebListDialog: the shared template rows, resizing, list and size of the REB list import dialogs.

#include "profile/formats/ui/KxProfRebListDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"

#include <QWidget>

// Supplies the building blocks from which the REB list imports assemble their dialogs: template
// rows, resizing bands, the list control and the remembered size. BindSize has to run before
// InitResizing, which applies m_width and m_height, and KeepSize copies the current size back into
// these members.
KxProfRebListDialog::KxProfRebListDialog(unsigned templateId, KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(templateId, profiles, parent)
{}

KxProfRebListDialog::~KxProfRebListDialog() = default;

kxw::Dlg KxProfRebListDialog::Template(unsigned id, const char16_t* caption, int height)
{
    using namespace kxw::tpl;
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8).size(266, height);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(kAxisLabel, u"&Bezugsachse").at(7, 9, 50, 8);
    d.combo(kAxisBox, TabStop).at(60, 7, 199, 100);
    return d;
}

void KxProfRebListDialog::AddNearAxisRow(kxw::Dlg& d, int y)
{
    using namespace kxw::tpl;
    d.check(kNearAxisCheck,
            u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls Achsabstand kleiner als (m)", TabStop)
        .at(7, y, 210, 18);
    // The field ends at 220 + 39 = 259, like the axis box (60 + 199) and the Cancel button (209 +
    // 50), leaving a margin of 7 in the width of 266.
    d.edit(kNearAxisDist, u"", TabStop).at(220, y + 2, 39, 12);
}

void KxProfRebListDialog::AddButtonRow(kxw::Dlg& d, int y)
{
    d.defButton(IDOK, u"OK").at(158, y, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(209, y, 50, 14);
}

KxProfRebListDialog::Band KxProfRebListDialog::NearAxisBand()
{
    return {{kNearAxisCheck, 2}, {kNearAxisDist, 0}};
}

void KxProfRebListDialog::BindSize(const QString& widthKey, const QString& heightKey)
{
    // The current size goes in first as the starting value for both members, before the stored
    // settings are read into them.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(widthKey, &m_width);
    LoadINI(heightKey, &m_height);
}

bool KxProfRebListDialog::InitResizing(const std::vector<Band>& rows, QSize smallest)
{
    std::vector<Band> bands{{{kAxisLabel, 0}, {kAxisBox, 2}}};
    bands.insert(bands.end(), rows.begin(), rows.end());
    bands.push_back({{IDOK, 0}, {IDCANCEL, 0}});
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Index 1 is the first of the caller's rows, as the axis row is put in front. With two
        // rows the bands get modes 0, 2, 0, 0, the last being the buttons.
        const int band = AddResizingBand(i == 1 ? 2 : 0);
        for (const auto& [id, mode] : bands[i])
            AddResizingCtrl(band, id, mode);
    }
    const bool result = KxProfExchangeDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(smallest.width()), yPixel(smallest.height()));
    SetSize(m_width, m_height);
    InitAxisBox();
    return result;
}

bool KxProfRebListDialog::MakeList(unsigned titlesText)
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(static_cast<unsigned>(kList), this, nullptr)) {
        // After a failed creation m_pList is null again, so it never holds a list without a
        // control.
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(titlesText, 1.0);
    m_pList->SetListMode(1, 0);
    return true;
}

void KxProfRebListDialog::KeepSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
}
