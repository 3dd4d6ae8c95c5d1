// KxCoorGeoTasks: the tasks on two open projects - whether a fitting second project is open, and the comparison of
// the points with those of another project, whose new names the undo memory keeps.

#include "coorbase/KxCoorGeoTasks.h"

#include "api/KxNet.h"
#include "api/KxProject.h"
#include "coorbase/KxComparePtDecision.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorTaskTexts.h"
#include "coorbase/KxCoorUndo.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

namespace kxcoorbasecompare
{
KxCoorGeoTasks::OpenProjectsLister g_lister = nullptr;

constexpr unsigned kCompareTask = 34316;
constexpr unsigned kSecondProjectPicture = 1055;
constexpr int kCompareSlot = 2;

/// Part `kind` of string 11368: what the second project must hold.
QString SecondProjectPart(int kind)
{
    const QStringList parts = QStringLiteral("| (mit Punkten)| (mit einem Höhennetz)| (mit einem Lagenetz)| (mit "
                                             "einem Raumnetz)|")
                                  .split(u'|');
    return kind >= 0 && kind < parts.size() ? parts[kind] : QString();
}

/// Whether the project holds what the kind asks for (1 points, 2 to 4 a network of type kind - 1).
bool FitsSecondProject(const KxProject& project, int kind)
{
    if (kind == 1) return project.GetPointCount() > 0;
    const auto* net = dynamic_cast<const KxNet*>(project.GetFacade(KxCoorFacadeKind::Net));
    return (net ? net->GetType() : 0) == kind - 1;
}
} // namespace kxcoorbasecompare

void KxCoorGeoTasks::SetOpenProjectsLister(OpenProjectsLister lister)
{
    kxcoorbasecompare::g_lister = lister;
}

std::vector<KxCoorBase*> KxCoorGeoTasks::GetOpenProjects()
{
    return kxcoorbasecompare::g_lister ? kxcoorbasecompare::g_lister() : std::vector<KxCoorBase*>();
}

int KxCoorGeoTasks::NeedSecondDatabase(int kind, KxFeedback& feedback)
{
    using namespace kxcoorbasecompare;
    if (kind < 1 || kind > 4) return 1;
    for (const KxProject* other : KxProject::GetOpenProjects())
        if (other && other != m_self && FitsSecondProject(*other, kind)) return 1;
    const QString part = SecondProjectPart(kind);
    feedback.Ask(QStringLiteral("CoorBase"), 0, kSecondProjectPicture, 0, kxcoortasks::Text(29800), part, part);
    return 0;
}

int KxCoorGeoTasks::ComparePoints(int undo, KxFeedback& feedback)
{
    using namespace kxcoorbasecompare;
    if (m_reads.pointCount < 1) return 0;
    KxGeo* geo = m_reads.subModels.GetGeo(1);
    if (!geo || !NeedSecondDatabase(1, feedback)) return 0;
    m_reads.subModels.StartTask(kCompareTask);
    const std::unique_ptr<KxComparePtDecision> decision = m_calls.comparison(geo, kCompareSlot, 1);
    const bool compared = feedback.Decide(*decision);
    m_reads.subModels.EndTask(kCompareTask);
    if (!compared || !decision->changes || decision->count < 1) return 0;
    // The names are already changed; the record takes the block over, or it goes now.
    if (undo)
        m_reads.undo.GetUndo()->SaveRecord(0, decision->count, 0, decision->changes.release(), kCoorUndoNames);
    return 1;
}
