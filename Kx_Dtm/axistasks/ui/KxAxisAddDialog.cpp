/*
 * Keeps the combo of candidate alignments, the two continuity switches and the preview in step
 * with the KxAxisJoin in m_pJoin, which does the geometry. A new choice, by combo or by a pick in
 * the view, runs TakeAppended; a changed switch runs PlaceAppended; both then call InitDraw, and
 * Draw paints what the join holds. OK hands the same join to Apply, so the result comes from the
 * state last placed. m_pReference serves as the on/off switch: once it is null, choices, switches
 * and OK have no effect on the join.
 */
#include "axistasks/ui/KxAxisAddDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"

#include <QPen>

namespace kxaxisadddialog
{
constexpr unsigned kLeftPress = 1;
/// The preview's chords (pixels).
constexpr double kChordTolerance = 0.5;
} // namespace kxaxisadddialog

// The tab order follows the order of these calls, so each label with a mnemonic stands directly
// before the control it leads to.
KXW_REGISTER_RESOURCES(KxAxisAddDialog)
{
    using D = KxAxisAddDialog;
    kxw::Dlg d(D::kTemplateId, u"Achse erweitern");
    d.font(u"Microsoft Sans Serif", 8).size(200, 100);
    d.label(-1, u"&Bezugsachse").at(7, 9, 60, 8).label(D::kReferenceName, QString()).at(70, 9, 123, 8);
    d.label(-1, u"&Erweitern mit").at(7, 27, 60, 8).dropList(D::kAppendedBox).at(70, 25, 123, 80);
    d.check(D::kContinuousPosition, QString::fromUtf8("&Kontinuierliche Linienführung")).at(7, 45, 186, 10);
    d.check(D::kContinuousDirection, u"&Stetige Tangentenrichtung").at(7, 59, 186, 10);
    d.defButton(IDOK, u"OK").at(75, 79, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisAddDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxAxisAddDialog::kAppendedBox, &KxAxisAddDialog::TakeAppended)
    .onControl(kxm::BN_CLICKED, KxAxisAddDialog::kContinuousPosition, &KxAxisAddDialog::PlaceAppended)
    .onControl(kxm::BN_CLICKED, KxAxisAddDialog::kContinuousDirection, &KxAxisAddDialog::PlaceAppended);

KxAxisAddDialog::KxAxisAddDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* reference, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_pReference(reference)
{
    // The members come first because Create can run OnInitDialog, which already uses m_pJoin and
    // m_pBase.
    m_pBase = project;
    m_nWanted = kWantAxis;
    m_pJoin = std::make_unique<KxAxisJoin>(Feedback());
    Create(kTemplateId, parent);
}

KxAxisAddDialog::~KxAxisAddDialog() = default;

void KxAxisAddDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    // The join is built on one feedback object, so a new one needs a new join. That loses the
    // alignment taken before; once the dialog has started it is taken again from the combo.
    m_pJoin = std::make_unique<KxAxisJoin>(feedback);
    if (m_bStarted) TakeAppended();
}

bool KxAxisAddDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    SetWindowText(QStringLiteral("Achse erweitern"));
    if (m_pReference) SetDlgItemText(kReferenceName, m_pReference->GetName());
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAppendedBox);
    if (box) {
        for (std::int64_t i = 0; i < m_axes.GetCount(); ++i) {
            KxAxis* axis = m_axes.GetAxis(i);
            // The reference cannot be appended to itself, so combo positions and project indices
            // differ. The axis pointer in the item data is therefore the link between the two.
            if (axis == m_pReference) continue;
            const int item = box->AddString(axis->GetName());
            if (item < 0) break;
            box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
        }
        const std::int64_t nearest = m_pReference ? KxAxisJoin::FindNearestStart(m_axes, *m_pReference) : -1;
        const KxAxis* proposed = m_axes.GetAxis(nearest);
        // Without a match the first entry is proposed.
        int chosen = 0;
        for (int item = 0; item < box->GetCount(); ++item)
            if (reinterpret_cast<const KxAxis*>(std::intptr_t(box->GetItemData(item))) == proposed) chosen = item;
        box->SetCurSel(chosen);
    }
    // The switches must show their defaults before m_bStarted is set: TakeAppended reads them back
    // from the controls and would otherwise overwrite the members with the unset state.
    UpdateData(false);
    m_bStarted = true;
    TakeAppended();
    InitDraw(0);
    GotoDlgCtrl(kAppendedBox, 0);
    return true;
}

void KxAxisAddDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kContinuousPosition, m_bContinuousPosition);
    kxw::DDX_Check(dx, kContinuousDirection, m_bContinuousDirection);
}

KxAxis* KxAxisAddDialog::SelectedAxis() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAppendedBox);
    if (!box || box->GetCurSel() < 0) return nullptr;
    return reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(box->GetCurSel())));
}

void KxAxisAddDialog::TakeAppended()
{
    if (!m_bStarted) return;
    m_bContinuousPosition = GetCheckOf(kContinuousPosition);
    m_bContinuousDirection = GetCheckOf(kContinuousDirection);
    KxAxis* chosen = SelectedAxis();
    if (chosen && m_pReference)
        m_pJoin->Take(*chosen, *m_pReference, m_bContinuousPosition != 0, m_bContinuousDirection != 0);
    InitDraw(0);
}

// Moves the alignment already held by the join; unlike TakeAppended it does not read the combo.
void KxAxisAddDialog::PlaceAppended()
{
    if (!m_bStarted || !m_pReference) return;
    m_bContinuousPosition = GetCheckOf(kContinuousPosition);
    m_bContinuousDirection = GetCheckOf(kContinuousDirection);
    m_pJoin->Place(*m_pReference, m_bContinuousPosition != 0, m_bContinuousDirection != 0);
    InitDraw(0);
}

void KxAxisAddDialog::OnOK()
{
    if (!UpdateData(true) || !m_pReference) return;
    // Any answer other than kJoined leaves the dialog open with its reference, so the user can try
    // again.
    if (m_pJoin->Apply(m_axes, *m_pReference) != KxAxisJoin::kJoined) return;
    // Cleared before the notification, so that a handler called from here on no longer touches the
    // join or the combo's pointers, one of which belongs to the alignment just appended.
    m_pReference = nullptr;
    NotifyChanged(1, nullptr);
    KxTaskDialog::OnOK();
}

int KxAxisAddDialog::CatchAxis(std::int64_t index)
{
    const KxAxis* axis = m_axes.GetAxis(index);
    if (index < 0 || !axis) return 0;
    // A click on the reference matches no item: the selection stays as it was and the pick still
    // counts as handled.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kAppendedBox)) {
        for (int item = 0; item < box->GetCount(); ++item)
            if (reinterpret_cast<const KxAxis*>(std::intptr_t(box->GetItemData(item))) == axis) box->SetCurSel(item);
    }
    GotoDlgCtrl(kAppendedBox, 0);
    TakeAppended();
    return 1;
}

int KxAxisAddDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxisadddialog::kLeftPress) return 0;
    const std::int64_t nearest = m_axes.GetNearestAxis(x, y, tolerance, -1);
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxAxisAddDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    static_cast<void>(size);
    const KxAxis* appended = m_pJoin->Appended();
    if (!dc || !appended) return;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    for (std::int64_t i = 0; i < appended->GetHzElementCount(); ++i) {
        const KxHzElement& element = *appended->GetHzElement(i);
        // Each element is drawn over its own full station range, from the start to the end
        // station.
        element.Draw(*dc, pixelX, orgX, pixelY, orgY, element.GetStartStation(), element.GetEndStation(), 0.0,
                     kxaxisadddialog::kChordTolerance, 0.0);
    }
    dc->SelectPen(previous);
}
