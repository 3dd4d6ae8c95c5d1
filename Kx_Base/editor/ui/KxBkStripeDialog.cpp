/*
 * Builds and runs the dialog for a temporary column or line stripe, and works directly on the
 * stripe lists of the window's buffer. The stripe being edited exists only as the last entry of
 * its list: AddPreview appends it and RemovePreview takes the last one away, so the two have to
 * stay paired. OnInitDialog adds the first preview, an accepted change of range or colour swaps
 * it, OnOK leaves it standing as the result and OnCancel takes it out. AddStripe and EditStripe
 * are the entry points and check for a buffer before a dialog is made.
 */
#include "editor/ui/KxBkStripeDialog.h"

#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxBkLayerDialog.h"
#include "editor/ui/KxBkTempDialog.h"
#include "editor/ui/KxColorSwatch.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <memory>
#include <optional>

using namespace kxw;
using namespace kxw::tpl;

namespace KxBkStripeDialogParts
{
using BSD = KxBkStripeDialog;
const QString kStripeSection = QStringLiteral("BkMethodDialog");

// Both kinds share the control ids, so one message map and one set of handlers serve them; just
// the dialog id and the two labels differ.
Dlg StripeTemplate(unsigned id, const char16_t* from, const char16_t* to)
{
    Dlg dialog(id, u"Farbstreifen im Hintergrund");
    dialog.font(u"Microsoft Sans Serif", 8).size(170, 66);
    dialog.label(-1, from).at(7, 9, 50, 9).edit(BSD::kStart).at(60, 7, 50, 13)
        .label(-1, to).at(7, 27, 50, 9).edit(BSD::kEnd).at(60, 25, 50, 13)
        .button(BSD::kColor, u"&Farbe", TabStop).at(117, 7, 46, 31)
        .defButton(IDOK, u"OK", TabStop).at(60, 46, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(113, 46, 50, 14);
    return dialog;
}

// Takes the stripe out of the list, so the caller owns the only copy and has to add it again if
// the edit is given up.
std::optional<KxBkHighlight> TakeStripe(KxEditBase& base, BSD::Kind kind, std::int64_t at)
{
    KxBkColorMethod* method = base.GetBkColorMethod();
    if (!method) return std::nullopt;
    return kind == BSD::kColumns ? method->TakeTempColor(at) : method->TakeTempLayer(at);
}

int Add(KxEditBase& base, BSD::Kind kind, std::int64_t start, std::int64_t end, unsigned colour)
{
    return kind == BSD::kColumns ? base.AddTempBkColor(start, end, colour) : base.AddTempBkLayer(start, end, colour);
}

int RunDialog(KxEditCore& view, BSD::Kind kind, QPoint screen, std::int64_t at, const KxBkHighlight* stripe)
{
    std::unique_ptr<BSD> dialog;
    if (kind == BSD::kColumns)
        dialog = std::make_unique<KxBkTempDialog>(view, screen, at, stripe);
    else
        dialog = std::make_unique<KxBkLayerDialog>(view, screen, at, stripe);
    return dialog->DoModal() == IDOK ? 1 : 0;
}
} // namespace KxBkStripeDialogParts
using namespace KxBkStripeDialogParts;

KXW_REGISTER_RESOURCES(KxBkStripeDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), StripeTemplate(KxBkTempDialog::kTemplateId, u"&Von Spalte", u"&Bis"));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                StripeTemplate(KxBkLayerDialog::kTemplateId, u"&Von Zeile", u"&Bis Zeile"));
}

KXW_MAP(KxBkStripeDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, BSD::kStart, &KxBkStripeDialog::OnRangeChange)
    .onControl(kxm::EN_CHANGE, BSD::kEnd, &KxBkStripeDialog::OnRangeChange)
    .onControl(kxm::BN_CLICKED, BSD::kColor, &KxBkStripeDialog::OnColorButton);

// The initialiser dereferences GetEditBase(), so the view must have a buffer here.
KxBkStripeDialog::KxBkStripeDialog(unsigned templateId, Kind kind, KxEditCore& view, QPoint screen, std::int64_t at,
                                   const KxBkHighlight* stripe)
    : KxDialog(templateId, view.m_pParentWnd), m_Kind(kind), m_View(view), m_Base(*view.GetEditBase()),
      m_Screen(screen), m_Start(stripe ? stripe->start : at), m_End(stripe ? stripe->end : at)
{
    LoadINI(QStringLiteral("COLOR"), &m_nColor);
    LoadINI(1, kStripeSection);
    // Has to follow the loading, or the stored colour would replace the stripe's own.
    if (stripe) m_nColor = int(stripe->colour);
}

int KxBkStripeDialog::AddStripe(KxEditCore& view, Kind kind, QPoint screen, std::int64_t at)
{
    if (!view.GetEditBase()) return 0;
    return RunDialog(view, kind, screen, at, nullptr);
}

// With a stripe over 5 to 9 and `at` 7, the stripe leaves the list and the dialog opens with 5 and
// 9. On cancel the dialog has already removed its preview, so adding the copy with 5, 9 and the
// old colour leaves one stripe, not two.
int KxBkStripeDialog::EditStripe(KxEditCore& view, Kind kind, QPoint screen, std::int64_t at)
{
    KxEditBase* base = view.GetEditBase();
    const std::optional<KxBkHighlight> stripe = base ? TakeStripe(*base, kind, at) : std::nullopt;
    if (!stripe) return 0;
    if (RunDialog(view, kind, screen, at, &*stripe)) return 1;
    Add(*base, kind, stripe->start, stripe->end, stripe->colour);
    view.update();
    return 0;
}

bool KxBkStripeDialog::OnInitDialog()
{
    SetTopLeft(m_Screen.x(), m_Screen.y(), nullptr);
    KxDialog::OnInitDialog();
    SetTextOf(kStart, QString::number(m_Start));
    SetTextOf(kEnd, QString::number(m_End));
    AddPreview();
    // Set last: writing the two fields can raise EN_CHANGE, and OnRangeChange would then remove a
    // stripe before the preview was in the list.
    m_bReady = 1;
    return true;
}

void KxBkStripeDialog::AddPreview()
{
    Add(m_Base, m_Kind, m_Start, m_End, unsigned(m_nColor));
    m_View.update();
    KxColorSwatch::Show(GetDlgItem(kColor), unsigned(m_nColor));
}

void KxBkStripeDialog::RemovePreview()
{
    if (m_Kind == kColumns) {
        m_Base.RemoveLastTempBkColor();
        return;
    }
    // Painting appends the current line's stripe behind the preview; it comes back with the next paint.
    m_Base.RemoveTempBkLine();
    m_Base.RemoveLastTempBkLayer();
}

void KxBkStripeDialog::OnRangeChange()
{
    if (!m_bReady) return;
    const std::int64_t start = GetIntOf(kStart);
    const std::int64_t end = GetIntOf(kEnd);
    // Half-typed values are skipped and the last valid preview stays. With start 10, typing 35 as
    // the end passes through 3, which is ignored, and 35 is taken.
    if (start <= 0 || end < start) return;
    m_Start = start;
    m_End = end;
    RemovePreview();
    AddPreview();
}

void KxBkStripeDialog::OnColorButton()
{
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t chosen = unsigned(m_nColor);
    if (!app || !app->QueryColor(&chosen, 0, nullptr, this)) return;
    m_nColor = int(chosen);
    RemovePreview();
    AddPreview();
}

void KxBkStripeDialog::OnOK()
{
    SaveINI(1);
    // Closes the gate for late change notifications, which would otherwise still swap the stripe
    // that is now the result.
    m_bReady = 0;
    EndDialog(IDOK);
}

void KxBkStripeDialog::OnCancel()
{
    m_bReady = 0;
    RemovePreview();
    m_View.update();
    EndDialog(IDCANCEL);
}
