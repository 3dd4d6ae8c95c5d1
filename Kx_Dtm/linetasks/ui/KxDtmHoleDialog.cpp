// KxDtmHoleDialog: the hole task and its containment test against the outer borders.

#include "linetasks/ui/KxDtmHoleDialog.h"

#include "dtm/KxDtmCore.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"

#include <set>

namespace kxdtmholedialog
{
constexpr unsigned kCaption = 16271;
constexpr unsigned kNotContained = 16256;
constexpr unsigned kWarning = 1090;
constexpr KxDtmSpecialLineDialog::Kind kKind{16241, kCaption, 1, "DtmHoleDialog", 190, 0.2};
/// GetLinePosToRing: the leg lies inside the ring.
constexpr int kInside = 2;
constexpr double kRingTolerance = 1e-6;
} // namespace kxdtmholedialog

KXW_REGISTER_RESOURCES(KxDtmHoleDialog)
{
    using namespace kxdtmholedialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kCaption), QString::fromUtf8("Aussparung neu / bearbeiten"));
    r.AddString(module, int(kNotContained),
                QString::fromUtf8("Der Abschnitt %s - %s der Aussparungsfläche liegt zum Teil auf oder außerhalb der "
                                  "Außengrenze. Daher kann die Aussparungsfläche nicht eingebaut werden.\n\nBitte "
                                  "überprüfen Sie die Punktfolge."));
}

KxDtmHoleDialog::KxDtmHoleDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int newLine)
    : KxDtmSpecialLineDialog(parent, base, dtm, kxdtmholedialog::kKind, newLine)
{
    Create(kTemplateId, parent);
}

std::vector<std::int64_t> KxDtmHoleDialog::TakeOutLine()
{
    // A new hole yields -1 here and starts empty even when a hole line is active. Unlike the
    // border task there is no fallback to row 0.
    const std::int64_t row = m_bNewLine ? -1 : ActiveModelLine();
    if (row < 0 || !m_dtm.IsHoleLine(row)) return {};
    // The ring has to be read while the hole is still in the model, so this stays ahead of
    // RemoveHole.
    std::vector<std::int64_t> ring = RingPoints(row + 1);
    if (m_dtm.RemoveHole(row, 1)) m_bModelChanged = 1;
    return ring;
}

std::int64_t KxDtmHoleDialog::FindUncontainedLeg()
{
    using namespace kxdtmholedialog;
    std::int64_t rows = 0;
    const std::int64_t* table = m_pModel->GetLineTable(&rows);
    // Collects the line numbers of rings already walked, so that a border of many edges is tested
    // once and not again from each of its edges.
    std::set<std::int64_t> visited;
    std::int64_t remembered = -1;
    for (std::int64_t row = 0; row < rows; ++row) {
        if (!(table[5 * row + 4] & KxDtmCore::kOuterBorder) || visited.count(row + 1)) continue;
        KxIntArray ring;
        const int closed = m_pModel->GetBorder(&ring, -(row + 1), 0, 1, 0);
        for (std::int64_t k = 1; k < ring.GetSize(); ++k) visited.insert(m_pModel->GetLineIndex(ring[k - 1], ring[k]));
        // The starting row is entered in its own right, so it counts as visited even when the ring
        // came back empty.
        visited.insert(row + 1);
        // A border that does not close ends the search with -1, the same answer as for a contained
        // hole, and BuildLine goes on to the insertion.
        if (!closed) return -1;
        std::int64_t outsideLeg = -1;
        // A list of 5 entries has the legs 0 to 3. The loop stops at the first leg that is not
        // wholly inside this ring.
        for (std::size_t leg = 0; leg + 1 < m_DtmLine.size() && outsideLeg < 0; ++leg)
            if (m_pModel->GetLinePosToRing(&ring, m_DtmLine[leg], m_DtmLine[leg + 1], kRingTolerance) != kInside)
                outsideLeg = std::int64_t(leg);
        // One ring that holds the whole hole is enough, whatever earlier rings reported.
        if (outsideLeg < 0) return -1;
        // With several borders the finding against the first ring is kept for the message.
        if (remembered < 0) remembered = outsideLeg;
    }
    return remembered < 0 ? 0 : remembered;
}

int KxDtmHoleDialog::BuildLine()
{
    using namespace kxdtmholedialog;
    // The later checks work on the model point list, so the conversion comes first. CheckClosure
    // may append the first point, and the containment test below then covers the closing leg too.
    if (!ConvertLine() || !CheckPointSequence() || !CheckClosure()) return 0;
    QString reason;
    if (!m_pModel->CheckBorderLine(m_DtmLine.data(), std::int64_t(m_DtmLine.size()), 2, reason, Feedback(), 0.0, 100.0,
                                   nullptr, nullptr)) {
        Ask(kWarning, reason);
        return 0;
    }
    const std::int64_t leg = FindUncontainedLeg();
    if (leg >= 0) {
        // The message names both ends of the leg, so the entry after it must exist, also for leg 0
        // returned when the model has no outer border.
        Ask(kWarning, kxw::Format(Text(kNotContained), ModelPointName(m_DtmLine[std::size_t(leg)]),
                                  ModelPointName(m_DtmLine[std::size_t(leg) + 1])));
        return 0;
    }
    // The work runs only after the legs were forced into the triangulation. The line is marked as
    // a hole first, and if that fails nothing is hidden.
    InsertIntoModel(nullptr, [this] {
        const std::int64_t count = std::int64_t(m_DtmLine.size());
        if (!m_dtm.SetPolylineInfo(m_DtmLine.data(), count, 1, Feedback(), 1)) return 0;
        return m_dtm.HideAreaOfPolyline(m_DtmLine.data(), count, 1, 0, Feedback(), 1);
    });
    return 1;
}
