/*
 * Sets up the projects, alignments and profiles that profile plan tests run on, and makes plans
 * over them. Constructing Projects installs its own core services process-wide and lists its
 * projects as open; Info and MakePlan read whichever services are installed at the call, so they
 * belong inside the lifetime of a Projects object. Profiles added through AddProfile land in a
 * project's facade, where the pool's maker finds them by alignment, type and value. The destructor
 * undoes the setup in the reverse order.
 */
#include "KxProfilePlanFixture.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfParam.h"
#include "api/KxProfilePool.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"

#include <map>

namespace kxprofileplantest
{
tag_OBJINFO Info(const QString& code, int ellingLine, int sequence)
{
    tag_OBJINFO info;
    // The digits behind the prefix are the number: "EP02" gives 2, "HZ03" gives 3. Only elling
    // codes use ellingLine and sequence.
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

std::unique_ptr<KxDtmProfileSet> MakePlan(unsigned type, double value, const QString& layoutFile)
{
    KxProfilePool pool(nullptr, KxCoreServices::Get());
    KxProfileSetRequest request;
    request.name = QStringLiteral("A");
    request.type = type;
    request.value = value;
    request.layoutFile = layoutFile;
    return std::unique_ptr<KxDtmProfileSet>(dynamic_cast<KxDtmProfileSet*>(pool.NewProfileSet(request)));
}

Projects::Projects(int count)
{
    KxDtmRegisterComputationResources();
    // Installing comes before all other setup, since Get() answers these services from here on;
    // the previous ones are kept for the destructor.
    m_previous = KxCoreServices::Install(&m_services);
    m_services.GetObjectTypes()->EditNewObjectTypes(0);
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
    // The open list holds plain pointers to the projects, so it is emptied before they are
    // destroyed, and the services stay installed until the projects are gone.
    KxTestProject::SetOpenProjects({});
    m_projects.clear();
    KxCoreServices::Install(m_previous);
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
    // Sequences count from 1 per code and elling line: HZ03, HZ03, HZ04 get 1, 2, 1.
    std::map<std::pair<QString, int>, int> sequences;
    for (const Point& point : points) {
        const QString code = QString::fromLatin1(point.code);
        PTPROF record;
        record.name = QString::fromLatin1(point.name).rightJustified(KxProfile::kNameLength);
        record.offset = point.offset;
        record.station = point.station;
        record.elevation = point.elevation;
        record.flags = 7;
        record.objInfo = Info(code, point.ellingLine, ++sequences[{code, point.ellingLine}]);
        // Only equal points are one: a ring's last point may lie a hair beside its first.
        made->AddPoint(record, 1e-9);
    }
    // The plain pointer is taken before the move empties `made`; the project owns the profile
    // afterwards.
    KxProfile* kept = made.get();
    profiles.ReplaceProfile(-1, std::move(made), -1, 0);
    return kept;
}

void PrepareLayout(KxProfParam& layout, int bands)
{
    for (int pass = 0; pass < 2; ++pass) {
        layout.PrepareParams(bands, 0, 0);
        layout.PrepareHorizonParams(bands, 0, 0);
        layout.PrepareAxisParams(bands, 0, 0);
    }
}
} // namespace kxprofileplantest
