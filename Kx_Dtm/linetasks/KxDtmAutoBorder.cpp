#include "linetasks/KxDtmAutoBorder.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxdtmautoborder
{
const QString kModule = QStringLiteral("LineDlg");
constexpr unsigned kQuestion = 1080;
constexpr unsigned kInformation = 1050;
/// The answer "&Ja".
constexpr std::int64_t kYes = 1;
/// HideAreaOfPolyline: the rows against the ring as outer border (a = 0); b = 1 with several islands.
constexpr unsigned kOuterBorderKind = 0;
} // namespace kxdtmautoborder

KXW_REGISTER_RESOURCES(KxDtmAutoBorder)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxDtmAutoBorder::kHighQuality,
                QString::fromUtf8("Die Dreiecksgüte ist sehr hoch.\n\nEs könnte sein, dass (fast) alle Dreiecke "
                                  "eliminiert werden. Möchten Sie trotzdem fortfahren?|&Ja|&Nein"));
    r.AddString(module, KxDtmAutoBorder::kShortSide,
                QString::fromUtf8("Die Dreiecksseite ist sehr kurz.\n\nEs könnte sein, dass (fast) alle "
                                  "Dreiecksseiten eliminiert werden. Möchten Sie trotzdem fortfahren?|&Ja|&Nein"));
    r.AddString(module, KxDtmAutoBorder::kNothingExcluded,
                QString::fromUtf8("Es wurden keine Dreiecke ausgegrenzt. Bitte überprüfen Sie die Parameter."));
}

KxDtmAutoBorder::KxDtmAutoBorder(KxDtmFacade& dtm, KxFeedback& feedback) : m_dtm(dtm), m_feedback(feedback)
{
}

double KxDtmAutoBorder::DefaultLength(KxDtmBase& model)
{
    KxRect extent;
    const std::int64_t n = model.GetPointCount(0);
    if (n < 2 || !model.GetExtent(0, &extent)) return 0.0;
    const double area = std::fabs(extent.right - extent.left) * std::fabs(extent.top - extent.bottom);
    const double spacing = std::sqrt(static_cast<double>(n)) - 1.0;
    return spacing > 0.0 ? 3.0 * std::sqrt(area) / spacing : 0.0;
}

bool KxDtmAutoBorder::ConfirmThreshold(int mode, double threshold, double defaultLength)
{
    using namespace kxdtmautoborder;
    if (mode == kLength) {
        if (defaultLength <= 0.0 || !(threshold < 0.5 * defaultLength)) return true;
        return m_feedback.Ask(kModule, 0, kQuestion, 0, kShortSide, threshold) == kYes;
    }
    if (!(threshold > kQualityLimit)) return true;
    return m_feedback.Ask(kModule, 0, kQuestion, 0, kHighQuality, threshold) == kYes;
}

int KxDtmAutoBorder::Run(int mode, double threshold)
{
    KxDtmBase* model = m_dtm.GetDtmBase();
    KxProject* project = m_dtm.GetProject();
    if (!model) return 0;
    std::int64_t rows = 0;
    model->GetLineTable(&rows);
    if (project) {
        project->LockEdit(0);
        project->StartUndoGroup(0, 0);
    }
    m_handled.assign(static_cast<std::size_t>(rows), 0);
    const int borders = rows > 0 ? model->GetBorderCount() : 0;
    int changed = 0;
    for (std::int64_t row = borders > 0 ? NextBorderRow(*model) : 0; rows > 0 && row >= 0;
         row = borders > 0 ? NextBorderRow(*model) : -1) {
        if (NarrowBorder(row, mode, threshold, borders))
            ++changed;
        else
            model->GetBorder(m_ring, -(row + 1), 0);
        MarkHandled(*model, row);
    }
    if (project) project->CloseUndoGroup();
    if (changed == 0)
        m_feedback.Ask(kxdtmautoborder::kModule, 0, kxdtmautoborder::kInformation, 0, kNothingExcluded);
    return changed;
}

bool KxDtmAutoBorder::NarrowBorder(std::int64_t row, int mode, double threshold, int borders)
{
    KxDtmBase* model = m_dtm.GetDtmBase();
    std::vector<std::int64_t> ring;
    if (model->ExcludeNarrowTriangles(ring, row, threshold, mode + 1, m_feedback, 0) != 1) return false;
    if (borders > 0) m_dtm.RemoveBorder(row, 1, 0);
    const auto count = static_cast<std::int64_t>(ring.size());
    m_dtm.SetPolylineInfo(ring.data(), count, kxdtmautoborder::kOuterBorderKind, m_feedback, 1);
    m_dtm.HideAreaOfPolyline(ring.data(), count, kxdtmautoborder::kOuterBorderKind, borders >= 2 ? 1u : 0u,
                             m_feedback, 1);
    m_ring.clear();
    for (const std::int64_t point : ring)
        m_ring.push_back(KxDtmPoint{point});
    return true;
}

std::int64_t KxDtmAutoBorder::NextBorderRow(KxDtmBase& model) const
{
    std::int64_t rows = 0;
    const std::int64_t* table = model.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows && r < static_cast<std::int64_t>(m_handled.size()); ++r)
        if ((table[5 * r + 4] & KxDtmCore::kOuterBorder) && !m_handled[static_cast<std::size_t>(r)]) return r;
    return -1;
}

void KxDtmAutoBorder::MarkHandled(KxDtmBase& model, std::int64_t row)
{
    m_handled[static_cast<std::size_t>(row)] = 1;
    for (std::size_t k = 1; k < m_ring.size(); ++k) {
        const std::int64_t line = model.GetLineIndex(m_ring[k - 1].index, m_ring[k].index);
        if (line > 0 && line <= static_cast<std::int64_t>(m_handled.size()))
            m_handled[static_cast<std::size_t>(line - 1)] = 1;
    }
    m_ring.clear();
}
