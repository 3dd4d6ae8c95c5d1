// KxDtmLineDialog: the check-and-build step of the outer border task.

#include "linetasks/ui/KxDtmLineDialog.h"

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxResourceRegistry.h"

namespace kxdtmlineborder
{
constexpr unsigned kWarning = 1090;
constexpr unsigned kBorderInHole = 16257;
constexpr unsigned kPartlyHidden = 16258;
constexpr unsigned kIsland = 16259;
/// Answers of 16259.
constexpr std::int64_t kOnlyThis = 1;
constexpr std::int64_t kAll = -2;
/// Positions that CheckBorderLine gives the ring.
constexpr int kInHole = 2;
constexpr int kMixed = -1;
constexpr int kInHidden = 1;
} // namespace kxdtmlineborder

KXW_REGISTER_RESOURCES(KxDtmLineDialogBorder)
{
    using namespace kxdtmlineborder;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kBorderInHole),
                QString::fromUtf8("Eine Außengrenze in einer Aussparung ist nicht erlaubt."));
    r.AddString(module, int(kPartlyHidden),
                QString::fromUtf8("Die Punktfolge muss komplett im sichtbaren oder unsichtbaren Bereich liegen."));
    r.AddString(module, int(kIsland),
                QString::fromUtf8("Die Punktfolge liegt vollständig innerhalb einer DGM Insel. Wollen Sie nur diese "
                                  "Außengrenze durch die Punktfolge ersetzen oder sollen alle Außengrenzen gelöscht "
                                  "werden und durch die Punktfolge ersetzt werden?|Nur &diese|&Alle|&Abbrechen"));
}

// Runs the checks from cheap refusal to user decision and changes borders only after they all
// pass. A 0 means the task stopped at a check, a message or a cancelled question; 1 means the
// insertion step was reached.
int KxDtmLineDialog::InsertBorder()
{
    using namespace kxdtmlineborder;
    std::vector<std::int64_t> line = CollectedLine();
    // GetDtmLine has to come first because it fills m_DtmLine, which both checks read.
    // CheckClosure comes last, so the user is asked about closing only a sequence that passed the
    // other tests.
    if (!GetDtmLine(line, 1, 0.2) || !CheckPointSequence() || !CheckClosure()) return 0;
    QString reason;
    int position = 0;
    std::int64_t island = -1;
    if (!m_pModel->CheckBorderLine(m_DtmLine.data(), std::int64_t(m_DtmLine.size()), 1, reason, Feedback(), 0.0,
                                   100.0, &position, &island)) {
        Ask(kWarning, reason);
        return 0;
    }
    // Rejecting kMixed here also keeps -1 away from the unsigned cast further down, where it would
    // turn into a huge visibility value.
    if (position == kInHole || position == kMixed) {
        Ask(kWarning, Text(position == kInHole ? kBorderInHole : kPartlyHidden));
        return 0;
    }
    // -1 means no island was found; 0 is already a valid border index.
    if (island >= 0) {
        const std::int64_t answer = Ask(kWarning, Text(kIsland));
        if (answer == kOnlyThis) {
            m_dtm.RemoveBorder(island, 1, 0);
            // With only this island's border removed, the ring is treated as lying in a hidden
            // area, whatever position CheckBorderLine reported.
            position = kInHidden;
        } else if (answer == kAll) {
            m_dtm.RemoveAllBorders(1, 0);
        } else {
            return 0;
        }
    }
    int removed = 0;
    // The lambda captures by reference, so it reads removed at the time it runs, not the 0 set
    // above.
    InsertIntoModel(&removed, [&] {
        const std::int64_t count = std::int64_t(m_DtmLine.size());
        if (!m_dtm.SetPolylineInfo(m_DtmLine.data(), count, 0, Feedback(), 1)) return 0;
        // Once borders were removed, the earlier position no longer counts: position 1 with
        // removed 0 gives 1, position 1 with removed 2 gives 0.
        const unsigned visibility = removed ? 0u : unsigned(position);
        return m_dtm.HideAreaOfPolyline(m_DtmLine.data(), count, 0, visibility, Feedback(), 1);
    });
    return 1;
}
