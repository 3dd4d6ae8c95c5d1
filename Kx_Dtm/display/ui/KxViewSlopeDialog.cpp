/*
 * Extends the slope dialog by a mode list and a swatch for the base and arrow colour, and fits the
 * window to the chosen mode. OnModeChosen is the central step: it reads the mode from the list,
 * and ShowClassGroup then shows or hides the class controls, resizes the window and moves "OK".
 * Initialisation ends with the same step, so the first layout and later changes share one path.
 */
#include "display/ui/KxViewSlopeDialog.h"

#include "display/KxDtmViewSections.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QStringList>

#include <algorithm>

namespace kxviewslopedialog
{
// The position in this list is the value of m_mode; OnModeChosen relies on "Nach Klassen" being 1.
const char16_t* const kModes = u"Automatisch|Nach Klassen|Schummerung";
/// The controls of the class group, shown in the mode "Nach Klassen" only.
const int kClassControls[] = {KxSlopeDialog::kGroup,       KxSlopeDialog::kList,        KxSlopeDialog::kLimitLabel,
                              KxSlopeDialog::kLimit,       KxSlopeDialog::kDescriptionLabel,
                              KxSlopeDialog::kDescription, KxSlopeDialog::kClassSwatch, KxSlopeDialog::kNext,
                              KxSlopeDialog::kDelete,      KxSlopeDialog::kLoad,        KxSlopeDialog::kSave,
                              KxSlopeDialog::kRamp};
} // namespace kxviewslopedialog

KXW_REGISTER_RESOURCES(KxViewSlopeDialog)
{
    using namespace kxw::tpl;
    using D = KxViewSlopeDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Neigungsschatten");
    d.font(u"Microsoft Sans Serif", 8).size(250, 217);
    d.dropList(D::kMode, TabStop).at(7, 7, 120, 60);
    d.label(-1, u"&Grundfarbe / Pfeilfarbe").at(7, 25, 90, 10);
    d.picture(D::kSlopeSwatch, kxw::ws::SsBlackFrame).at(100, 23, 40, 12);
    KxSlopeDialog::AddClassGroup(d, 42);
    d.button(IDOK, u"OK", TabStop).at(100, 196, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewSlopeDialog, KxSlopeDialog)
    .onControl(kxm::CBN_SELCHANGE, KxViewSlopeDialog::kMode, &KxViewSlopeDialog::OnModeChosen);

KxViewSlopeDialog::KxViewSlopeDialog(const KxDtmViewSettings& current, kxw::Wnd* parent, KxFeedback* feedback)
    : KxSlopeDialog(kTemplateId, current, parent, feedback)
{}

bool KxViewSlopeDialog::OnInitDialog()
{
    // Set before loading so that 1.0 remains when no factor is stored.
    m_listFactor = 1.0;
    LoadINI(QStringLiteral("FACTOR"), &m_listFactor);
    LoadINI(1, KxDtmViewSections::ViewSlope());
    KxSlopeDialog::OnInitDialog();
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kMode)) {
        modes->ResetContent();
        const QStringList parts = QString::fromUtf16(kxviewslopedialog::kModes).split(u'|', Qt::SkipEmptyParts);
        for (const QString& part : parts) modes->AddString(part);
        // A mode outside the list, such as -1 or 3, falls back to the first entry.
        modes->SetCurSel(m_mode >= 0 && m_mode < parts.size() ? m_mode : 0);
    }
    // Selecting an entry by code sends no CBN_SELCHANGE, so the layout has to be brought in line
    // by hand.
    OnModeChosen();
    // False tells the dialog manager that the focus is already set, here by GotoDlgCtrl in
    // ShowClassGroup.
    return false;
}

void KxViewSlopeDialog::OnModeChosen()
{
    // No selection gives a negative index, which counts as mode 0.
    m_mode = std::max(GetIndexOf(kMode), 0);
    ShowClassGroup(m_mode == 1);
    Invalidate();
}

void KxViewSlopeDialog::ShowClassGroup(bool shown)
{
    for (const int id : kxviewslopedialog::kClassControls) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    SetDefID(shown ? kNext : IDOK);
    // The client area ends 25 dialog units below the class group (or below its top), "OK" 21 units above that.
    const QRect group = GetRectOf(kGroup);
    // QRect::bottom() is the last row inside, hence the + 1. If 25 units are 40 pixels, a group
    // from row 70 to 309 gives a height of 350 when shown and 110 when hidden.
    const int bottom = (shown ? group.bottom() + 1 : group.top()) + yPixel(25);
    SetSize(-1, bottom);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) {
        const QRect button = GetRectOf(IDOK);
        ok->MoveWindow(button.left(), bottom - yPixel(21), button.width(), button.height());
    }
    // Moves the focus to a visible control, as the one that had it may just have been hidden.
    GotoDlgCtrl(shown ? kNext : IDOK, 0);
}

void KxViewSlopeDialog::PaintSwatches(QPainter& painter) const
{
    KxSlopeDialog::PaintSwatches(painter);
    PaintSwatch(painter, kSlopeSwatch, m_slopeColor);
}

bool KxViewSlopeDialog::OnSwatchClick(const QPoint& at)
{
    // The added swatch is tested here and other clicks go to the base class. A hit counts as
    // handled even if no new colour is chosen.
    if (!GetRectOf(kSlopeSwatch).contains(at)) return KxSlopeDialog::OnSwatchClick(at);
    ChooseColor(m_slopeColor);
    return true;
}
