#include "KxProfilePlanFixture.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"

namespace kxprofileplantest
{
tag_OBJINFO Info(const QString& code, int ellingLine, int sequence)
{
    tag_OBJINFO info;
    if (code.startsWith(QStringLiteral("EP"))) {
        KxObjectTypes::GetEllingCode(code.mid(2).toInt(), ellingLine, sequence, &info);
        return info;
    }
    if (code.startsWith(QStringLiteral("HZ"))) {
        KxObjectTypes::GetHorizonCode(code.mid(2).toInt(), &info, 1);
        return info;
    }
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) types->ObjInfoFromString(code, &info, 0, 1);
    return info;
}

Projects::Projects(int count)
{
    KxDtmRegisterComputationResources();
    std::vector<const KxTestProject*> open;
    for (int i = 0; i < count; ++i) {
        m_projects.push_back(std::make_unique<KxTestProject>());
        m_projects.back()->SetAlias(QStringLiteral("Projekt %1").arg(i + 1));
        KxAxesFacade& axes = Axes(i);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("A"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(1000, 0)},
                                             0.0);
        axis->AddVtElement(100.0, 110.0, 0.0, 1000.0, 0.0, 0.0);
        axes.AddAxis(std::move(axis), 0);
        open.push_back(m_projects.back().get());
    }
    KxTestProject::SetOpenProjects(open);
}

Projects::~Projects()
{
    KxTestProject::SetOpenProjects({});
}

KxAxesFacade& Projects::Axes(int index) const
{
    return *dynamic_cast<KxAxesFacade*>(m_projects[static_cast<std::size_t>(index)]->get()->MakeFacade(
        KxCoorFacadeKind::Axes));
}

KxProfilesFacade& Projects::Profiles(int index) const
{
    return *dynamic_cast<KxProfilesFacade*>(m_projects[static_cast<std::size_t>(index)]->get()->MakeFacade(
        KxCoorFacadeKind::Profiles));
}

KxProfile* Projects::AddProfile(int project, unsigned type, double value, const std::vector<Point>& points)
{
    KxProfilesFacade& profiles = Profiles(project);
    auto made = std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A"), type, value, nullptr);
    for (const Point& point : points) {
        const tag_OBJINFO info = Info(QString::fromLatin1(point.code), point.ellingLine);
        made->AddPoint(QString::fromLatin1(point.name).rightJustified(KxProfile::kNameLength), point.offset,
                       point.station, point.elevation, &info, 7);
    }
    KxProfile* kept = made.get();
    profiles.ReplaceProfile(-1, std::move(made), -1, 0);
    return kept;
}
} // namespace kxprofileplantest
