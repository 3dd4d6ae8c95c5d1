/*
 * Lets the user change the datum defects the session found and, in a free network, limit the datum
 * to chosen points. OnOK either moves on at once or opens the point selection and waits; the
 * TaskEnded message then brings control back to OnEndTaskDialog, which stores the points and moves
 * on. The wizard reads the ticks through GetDatumFlags.
 */
#include "wizard/ui/KxAdjustLager.h"

#include "network/KxNetwork.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxDatumSelDialog.h"

#include <utility>

KXW_REGISTER_RESOURCES(KxAdjustLager)
{
    using Page = KxAdjustLager;
    kxw::Dlg d(Page::kTemplate, u"&Lagerung");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Die folgenden Einstellungen schlägt ORTELA selbst vor. Ändern Sie sie nur aus sehr "
                u"gutem Grund.")
        .at(7, 3, 203, 24);
    d.group(-1, u"Datumsdefekte der Lage").at(7, 30, 203, 62);
    d.check(Page::kEastShift, u"&Verschiebung in Ost").at(15, 41, 187, 10);
    d.check(Page::kNorthShift, u"Verschiebung in Nord").at(15, 53, 187, 10);
    d.check(Page::kScale, u"&Maßstab (Dehnung)").at(15, 65, 187, 10);
    d.check(Page::kRotation, u"&Drehung um die Hochachse").at(15, 77, 187, 10);
    d.end();
    d.group(-1, u"Datumsdefekte im Raum").at(7, 96, 203, 50);
    d.check(Page::kHeightShift, u"Verschiebung in der &Höhe").at(15, 107, 187, 10);
    d.check(Page::kTiltEast, u"Drehung um die Ostachse").at(15, 119, 187, 10);
    d.check(Page::kTiltNorth, u"Drehung um die Nordachse").at(15, 131, 187, 10);
    d.end();
    d.check(Page::kPartial, u"&Teilspurminimierung").at(7, 151, 150, 10);
    d.defButton(IDOK, u"&Weiter >>").at(150, 168, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjustLager, KxStepPage).on(kxm::TaskEnded, &KxAdjustLager::OnEndTaskDialog);

KxAdjustLager::KxAdjustLager(KxAdjustDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// Defined here, where KxDatumSelDialog is a complete type, because the owning pointers must be
// able to delete it.
KxAdjustLager::~KxAdjustLager() = default;

bool KxAdjustLager::OnInitDialog()
{
    // Each initialisation starts again from the session's proposal. The defects, m_flags and
    // kBoxes share one index, so their orders must agree.
    const KxNetDatumDefects proposed = m_wizard.Session().FindDatumDefects();
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        m_flags[i] = proposed.flags[i] ? 1 : 0;
    m_partial = 0;
    KxStepPage::OnInitDialog();
    const unsigned kind = m_wizard.Kind();
    // A plan network keeps the four plan boxes, a vertical one only the height shift, and a
    // spatial one all seven. Disabling a box does not clear it: its proposed flag still goes into
    // GetDatumFlags.
    if (kind != KxNetwork::kSpatial) KxAdjustControls::Enable(*this, {kTiltEast, kTiltNorth}, false);
    if (kind == KxNetwork::kPlan) KxAdjustControls::Enable(*this, {kHeightShift}, false);
    if (kind == KxNetwork::kVertical)
        KxAdjustControls::Enable(*this, {kEastShift, kNorthShift, kScale, kRotation}, false);
    if (!m_wizard.GetNetwork().IsFreeNetwork()) KxAdjustControls::Enable(*this, {kPartial}, false);
    return false;
}

void KxAdjustLager::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        kxw::DDX_Check(dx, static_cast<int>(kBoxes[i]), m_flags[i]);
    kxw::DDX_Check(dx, kPartial, m_partial);
}

KxNetDatumDefects KxAdjustLager::GetDatumFlags()
{
    // Takes over ticks not yet confirmed by Next. Without a window the last stored flags are
    // returned.
    if (IsWindow()) UpdateData(true);
    KxNetDatumDefects defects;
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        defects.flags[i] = m_flags[i] != 0;
    return defects;
}

void KxAdjustLager::OnOK()
{
    if (!UpdateData(true)) return;
    // While the selection is open, Next only beeps and brings it to the front; a second dialog
    // would replace the first and its points.
    if (m_selection) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        m_selection->SetFocus();
        return;
    }
    if (OpenDatumSelection()) return;
    Proceed();
}

// True means a selection is open and the step must wait for it; false lets OnOK go on directly.
bool KxAdjustLager::OpenDatumSelection()
{
    if (!m_partial || !m_wizard.GetNetwork().IsFreeNetwork()) return false;
    // The engine's datum-point list, made with every network point when it does not exist yet.
    const std::vector<std::int64_t>* datum = m_wizard.Session().GetDatumPoints(true);
    // The page's own list for the selection, empty when the session returns none. It goes back to
    // the session in OnEndTaskDialog.
    m_datumPoints = datum ? *datum : std::vector<std::int64_t>();
    // Deletes the dialog of an earlier round, whose handler has returned by now.
    m_ended.reset();
    m_selection =
        std::make_unique<KxDatumSelDialog>(m_wizard.GetNetwork(), m_datumPoints, this, &m_wizard, m_wizard.Feedback());
    m_selection->SetHelpID(kTemplate);
    return true;
}

int KxAdjustLager::CatchPoint(std::int64_t index)
{
    return m_selection ? m_selection->CatchPoint(index) : 0;
}

long KxAdjustLager::OnEndTaskDialog()
{
    // A message without an open selection is ignored, so the step cannot move on twice.
    if (!m_selection) return 0;
    // The dialog's handler is still on the stack: it is deleted later.
    m_ended = std::move(m_selection);
    // The points are stored before the step moves on, so the next adjustment already works with
    // them.
    m_wizard.Session().SetDatumPoints(m_datumPoints);
    Proceed();
    return 0;
}

void KxAdjustLager::Proceed()
{
    // The adjustment page starts anew, so the datum choices take effect in the next adjustment.
    KxStepPage::OnOK();
}
