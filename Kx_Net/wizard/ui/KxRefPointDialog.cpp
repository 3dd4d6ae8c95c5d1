/*
 * Shows candidate point names as a tick list and turns the ticks into network point indices. The
 * constructor binds the caller's reference vector and copies the names; FillList reads both to set
 * up the lines, and TakeTicked writes the vector. A line's key is its position in m_candidates,
 * which links the two steps. Names are trimmed before they are compared or looked up.
 */
#include "wizard/ui/KxRefPointDialog.h"

#include "api/KxProject.h"
#include "network/KxNetwork.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxControlPtList.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxRefPointDialog)
{
    using Dialog = KxRefPointDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Auswahl der Bezugspunkte");
    d.font(u"Microsoft Sans Serif", 8).size(184, 160).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(Dialog::kText, u"Die Bezugspunkte mit einem Häkchen wählen.").at(7, 7, 170, 8);
    d.placeholder(Dialog::kList, kxw::Kind::ListView).at(7, 18, 170, 108);
    d.picture(Dialog::kLine, kxw::ws::SsEtchedHorz).at(7, 132, 170, 1);
    d.defButton(IDOK, u"OK").at(117, 139, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxRefPointDialog::KxRefPointDialog(KxNetwork& network, std::vector<std::int64_t>& references,
                                   const QStringList& candidates, kxw::Wnd* parent, KxTaskDialog* wizard,
                                   KxFeedback& feedback)
    : KxPointSelDialog(kTemplate, network, parent, wizard, feedback), m_references(references), m_candidates(candidates)
{
    SetHelpID(kHelpId);
    Create(kTemplate, parent);
}

KxRefPointDialog::~KxRefPointDialog() = default;

void KxRefPointDialog::FillList()
{
    KxControlPtList& list = *List();
    unsigned kind = 0;
    const std::int64_t active = Network().GetProject().GetActiveItem(&kind);
    const QString activeName =
        active >= 0 && kind == 0 ? Network().GetProject().GetPointName(active, 1).trimmed() : QString();
    int current = -1;
    for (int k = 0; k < m_candidates.size(); ++k) {
        const QString name = m_candidates.at(k).trimmed();
        const std::int64_t net = Network().GetNetIndex(name);
        // A name the network does not know gives a negative index and stays unticked.
        const bool ticked = net >= 0 && std::find(m_references.begin(), m_references.end(), net) != m_references.end();
        list.InsertItem(k, name + u'|', static_cast<std::uint64_t>(k), ticked ? 1 : 0);
        if (!activeName.isEmpty() && name == activeName) current = k;
    }
    if (current >= 0) list.SetCurSel(current);
}

// SetCurSel takes k directly because FillList inserts candidate k at row k. Without a match the
// current line stays as it is.
int KxRefPointDialog::CatchPoint(std::int64_t index)
{
    KxControlPtList* list = List();
    if (!list) return 1;
    const QString name = Network().GetProject().GetPointName(index, 1).trimmed();
    for (int k = 0; k < m_candidates.size(); ++k) {
        if (m_candidates.at(k).trimmed() != name) continue;
        list->SetCurSel(k);
        break;
    }
    return 1;
}

// The vector is emptied first, so a call replaces its content. With A and C ticked out of A, B, C,
// and C without a network index, only A's index is stored and the result is 1.
std::size_t KxRefPointDialog::TakeTicked()
{
    KxControlPtList& list = *List();
    m_references.clear();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetCheck(row) != 1) continue;
        const auto k = static_cast<int>(list.GetKey(row));
        const std::int64_t net = k < m_candidates.size() ? Network().GetNetIndex(m_candidates.at(k).trimmed()) : -1;
        if (net >= 0) m_references.push_back(net);
    }
    return m_references.size();
}
