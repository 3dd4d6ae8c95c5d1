#pragma once
// The project of the profile transformation tests: the alignment A1 of a straight 0..60 from (1000, 2000) at 50 gon,
// a clothoid 60..100 to radius 200 (a right turn) and an arc 100..160; cross sections at 30, 80 and 130 with the
// points L, A, R at offsets -5, 0, 5 on HZ01 (named "30L", ...), at 80 also "80X" at station 80.5 and offset 3 on
// HZ03; a longitudinal section at axis distance 5 with "L20", "L90", "L140" at offset 5.3 on HZ02; detail points
// "K50" (offset -2) and "K120" (offset 7) without a horizon code. Heights are 100 + station / 100.
// The plan positions (data/proftrans/proftrans_reference.py, numpy): name, x and y with the nominal station or axis
// distance, x and y with the points' own values.

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"

#include <memory>

namespace kxproftransfixture
{
struct Expected
{
    const char* name;
    double x, y;       ///< with the nominal station or axis distance
    double ownX, ownY; ///< with the points' own station and offset
};

// /usr/bin/python3 Kx_Dtm/tests/data/proftrans/proftrans_reference.py
inline const Expected kExpected[] = {
    {"30L", 1017.6776695, 2024.7487373, 1017.6776695, 2024.7487373},
    {"30A", 1021.2132034, 2021.2132034, 1021.2132034, 2021.2132034},
    {"30R", 1024.7487373, 2017.6776695, 1024.7487373, 2017.6776695},
    {"80L", 1053.2394545, 2060.0726210, 1053.2394545, 2060.0726210},
    {"80A", 1056.6855045, 2056.4498128, 1056.6855045, 2056.4498128},
    {"80R", 1060.1315545, 2052.8270045, 1060.1315545, 2052.8270045},
    {"130L", 1093.6331812, 2091.2202954, 1093.6331812, 2091.2202954},
    {"130A", 1096.1840988, 2086.9199676, 1096.1840988, 2086.9199676},
    {"130R", 1098.7350164, 2082.6196398, 1098.7350164, 2082.6196398},
    {"80X", 1058.7531345, 2054.2761278, 1059.1126982, 2054.6181483},
    {"L20", 1017.6776695, 2010.6066017, 1017.8898016, 2010.3944697},
    {"L90", 1067.3617301, 2059.5065306, 1067.5616005, 2059.2828080},
    {"L140", 1107.2414934, 2087.3822595, 1107.3814616, 2087.1169128},
    {"K50", 1033.9411255, 2036.7695526, 1033.9411255, 2036.7695526},
    {"K120", 1091.5822647, 2075.7708412, 1091.5822647, 2075.7708412},
};

/// Installs services with an object-type table for the horizon codes and builds the project (without sections: only
/// the detail points).
class Project
{
public:
    explicit Project(bool sections = true)
    {
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(Alignment(), 0);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        for (double station : {30.0, 80.0, 130.0}) {
            if (!sections) break;
            auto cross = NewProfile(KxProfile::kCrossSection, station);
            const QString at = QString::number(station, 'f', 0);
            Add(*cross, at + u'L', station, -5.0, 1);
            Add(*cross, at + u'A', station, 0.0, 1);
            Add(*cross, at + u'R', station, 5.0, 1);
            if (station == 80.0) Add(*cross, QStringLiteral("80X"), 80.5, 3.0, 3);
            profiles->ReplaceProfile(-1, std::move(cross), -1, 0);
        }
        auto longSection = NewProfile(KxProfile::kLongSection, 5.0);
        for (double station : {20.0, 90.0, 140.0})
            Add(*longSection, QStringLiteral("L%1").arg(station, 0, 'f', 0), station, 5.3, 2);
        if (sections) profiles->ReplaceProfile(-1, std::move(longSection), -1, 0);
        auto detail = NewProfile(KxProfile::kDetailPoints, 0.0);
        Add(*detail, QStringLiteral("K50"), 50.0, -2.0, -1);
        Add(*detail, QStringLiteral("K120"), 120.0, 7.0, -1);
        profiles->ReplaceProfile(-1, std::move(detail), -1, 0);
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i)
            profiles->GetProfile(i)->Select(1);
    }
    ~Project() { KxCoreServices::Install(m_previous); }
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    static std::unique_ptr<KxAxis> Alignment()
    {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"));
        axis->AddHzElement(1000.0, 2000.0, 50.0, 0.0, 60.0, 0.0, 0.0, 1);
        KxPoint end;
        double phi = axis->GetHzElement(0)->GetEnd(&end);
        axis->AddHzElement(end.x, end.y, phi, 60.0, 100.0, 0.0, 1.0 / 200.0, 1);
        phi = axis->GetHzElement(1)->GetEnd(&end);
        axis->AddHzElement(end.x, end.y, phi, 100.0, 160.0, 1.0 / 200.0, 1.0 / 200.0, 1);
        return axis;
    }
    std::unique_ptr<KxProfile> NewProfile(unsigned type, double value, const QString& axis = QStringLiteral("A1"))
    {
        return std::make_unique<KxProfile>(profiles->GetAxes(), axis, type, value);
    }
    /// A point of the horizon (-1: no horizon code) with the height 100 + station / 100.
    void Add(KxProfile& profile, const QString& name, double station, double offset, int horizon)
    {
        tag_OBJINFO info;
        if (horizon >= 0)
            info.pObjType = m_services.GetObjectTypes()->GetObjectType(KxObjectTypes::GetHorizonCode(horizon, 0), 1, 0);
        profile.AddPoint(name.rightJustified(16), offset, station, 100.0 + station / 100.0,
                         horizon >= 0 ? &info : nullptr, 7);
    }
    /// The index of the project point of the name, -1 when none.
    std::int64_t Point(const QString& name) const
    {
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            if (project->GetPointName(i, 0) == name) return i;
        return -1;
    }
    /// The index of the polyline of the name, -1 when none.
    std::int64_t Line(const QString& name) const
    {
        for (std::int64_t i = 0; i < project->GetLineCount(0); ++i)
            if (project->GetLineName(i) == name) return i;
        return -1;
    }
    const KxAxis* Axis() const { return axes->GetAxis(std::int64_t(0)); }
    KxProfile* Profile(unsigned type, double value) const
    {
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            if (profile->GetType() == type && profile->GetAxisDist() == value) return profile;
        }
        return nullptr;
    }

    KxCoreServices m_services;
    /// Installed before the project is made, which keeps the services it is made with.
    KxCoreServices* m_previous = KxCoreServices::Install(&m_services);
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
};
} // namespace kxproftransfixture
