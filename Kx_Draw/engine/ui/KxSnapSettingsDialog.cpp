// KxSnapSettingsDialog: the snap switch, the kinds and their marker samples.

#include "engine/ui/KxSnapSettingsDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxSnapMarker.h"

#include <QPainter>
#include <QWidget>

namespace kxsnapsettingsdialog
{
// The position in this list is the kind index k used throughout: it also selects the check box,
// the sample, the marker kind and bit k + 2 of the snap type. Reordering the texts alone would
// label the wrong kinds.
const char16_t* const kKindTexts[] = {u"S&ymbol", u"Stütz&punkt", u"Linien&mitte", u"&Zentrum (Kreis / Bogen)",
                                      u"&Lot", u"Linien&schnitt"};
/// The marker kind of the first snap kind (symbol); the others follow.
constexpr int kFirstMarker = 2;
} // namespace kxsnapsettingsdialog

KXW_REGISTER_RESOURCES(KxSnapSettingsDialog)
{
    using namespace kxw::tpl;
    using D = KxSnapSettingsDialog;
    kxw::Dlg d(D::kTemplateId, u"Punktfang");
    d.font(u"Microsoft Sans Serif", 8).size(170, 134);
    d.check(D::kSnapCheck, u"Punktfang &ein (Strg+Groß+S)").at(7, 7, 156, 10);
    for (int i = 0; i < D::kKinds; ++i) {
        d.check(D::kFirstKind + i, kxsnapsettingsdialog::kKindTexts[i]).at(17, 24 + 15 * i, 110, 10);
        // The frames are hidden and only reserve the places; PaintSamples reads their rectangles
        // and draws there itself. For i = 2 the box is 10123 and its sample 10103, both in the row
        // that starts near y = 54.
        d.picture(D::kFirstSample + i, kxw::ws::SsBlackFrame, Hidden).at(140, 23 + 15 * i, 14, 13);
    }
    d.defButton(IDOK, u"OK").at(30, 114, 50, 14).button(IDCANCEL, u"Abbrechen").at(90, 114, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxSnapSettingsDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSnapSettingsDialog::kSnapCheck, &KxSnapSettingsDialog::OnSnapClicked);

KxSnapSettingsDialog::KxSnapSettingsDialog(KxDrawData& data, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_data(data), m_bSnap(data.GetSnapMode())
{
    // Kind k is bit k + 2: a snap type of 20 (4 + 16) checks kinds 0 and 2, symbol and middle of a
    // line. The dialog works on these copies until OK.
    for (int k = 0; k < kKinds; ++k)
        m_bKinds[size_t(k)] = (data.GetSnapType() >> (k + 2)) & 1u ? 1 : 0;
}

KxSnapSettingsDialog::~KxSnapSettingsDialog() = default;

unsigned KxSnapSettingsDialog::GetSnapType() const
{
    // Built up from zero, so the result holds no bits other than 4 to 128; with no kind checked it
    // is 0.
    unsigned type = 0;
    for (int k = 0; k < kKinds; ++k)
        if (m_bKinds[size_t(k)]) type |= 1u << (k + 2);
    return type;
}

bool KxSnapSettingsDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The boxes must be filled first, because OnSnapClicked reads the state of the snap box to
    // enable the kinds.
    UpdateData(false);
    OnSnapClicked();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, false);
    return true;
}

void KxSnapSettingsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kSnapCheck, m_bSnap);
    for (int k = 0; k < kKinds; ++k)
        kxw::DDX_Check(dx, kFirstKind + k, m_bKinds[size_t(k)]);
}

void KxSnapSettingsDialog::OnSnapClicked()
{
    // Asks the control and not m_bSnap, which changes only in UpdateData. Disabling a kind box
    // leaves its check mark, so the chosen kinds survive switching snapping off and on.
    const bool on = IsDlgButtonChecked(kSnapCheck) != 0;
    for (int k = 0; k < kKinds; ++k)
        if (kxw::Wnd* box = GetDlgItem(kFirstKind + k)) box->EnableWindow(on);
}

void KxSnapSettingsDialog::OnOK()
{
    // Brings the boxes into the members, which GetSnapType depends on; when the exchange fails the
    // dialog stays open and nothing is written.
    if (!UpdateData(true)) return;
    if (GetSnapType() != m_data.GetSnapType()) m_data.SetSnapType(GetSnapType());
    if (m_bSnap != m_data.GetSnapMode()) m_data.SetSnapMode(m_bSnap);
    EndDialog(IDOK);
}

void KxSnapSettingsDialog::PaintSamples(QPainter& painter) const
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Samples use the drawing's own colours; without layers they fall back to black on white.
    const QColor background = kxw::ColorFromRef(layers ? layers->GetBkColor() : 0xFFFFFF);
    const QColor snap = kxw::ColorFromRef(layers ? layers->GetSnapColor() : 0);
    kxw::DC dc(&painter);
    const QPen oldPen = dc.SelectPen(QPen(snap, 1));
    for (int k = 0; k < kKinds; ++k) {
        const kxw::Wnd* sample = GetDlgItem(kFirstSample + k);
        if (!sample) continue;
        // The hidden frame's screen rectangle is converted to dialog coordinates, in which the
        // painter works. The marker is centred in it with half its width as size, and its kind
        // runs from 2 to 7.
        const QRect s = ScreenToClient(sample->GetWindowRect());
        painter.fillRect(s, background);
        DrawSnapMarker(dc, s.center(), s.width() / 2, kxsnapsettingsdialog::kFirstMarker + k, snap, 0, nullptr);
    }
    dc.SelectPen(oldPen);
}

