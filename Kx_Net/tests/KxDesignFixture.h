#pragma once
// The project of the network design tests: a core application with the program's templates and the weighting
// rules of data/design/planned_sigmas.py in its settings, angles in gon, and a project with the points A, B, C, D
// (position and height, ETRS89 UTM zone 32 with the zone in the easting), N (position only) and H (height only),
// and the network facade of the project.

#include "KxNetListFile.h"
#include "KxNetTestProject.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxNetFacade.h"
#include "files/KxPersistence.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

namespace kxnettest
{
class DesignFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.installed);
        KxCoreServices::Get().SetSetting(2, KxCoreServices::kAngle);
        WriteRules(list);
        A = Add("A", 500000, 5500000, 100.0, 7);
        B = Add("B", 500300, 5500400, 102.5, 7);
        C = Add("C", 500800, 5499900, 98.0, 7);
        D = Add("D", 500000, 5500600, 105.0, 7);
        N = Add("N", 500500, 5500500, 0.0, 3);
        H = Add("H", 0, 0, 101.0, 4);
    }
    void TearDown() override { KxCoreServices::Get().SetSetting(angleUnit, KxCoreServices::kAngle); }

    /// The weighting rules of the fixture into the settings of a core application.
    static void WriteRules(NetListFile& file)
    {
        kxtest::WriteFile(file.folders.settings + QStringLiteral("CONFIG.INI"),
                          "[StanDiDialog]\r\nPAR1=2.0\r\nPAR2=3.0\r\nSQRT=0\r\n"
                          "[StanRiDialog]\r\nPAR1=0.5\r\nPAR2=1.5\r\nSQRT=1\r\nUNIT=2\r\nMODE=0\r\n"
                          "[StanNiDialog]\r\nLEV1=0.2\r\nLEV2=1.5\r\nSETUP=0\r\nSQRT=1\r\n"
                          "[StanHoDialog]\r\nTRIG=0\r\nLEV1=5.0\r\nLEV2=2.0\r\nLEV3=3.0\r\nLEV4=40.0\r\nSQRT=1\r\n"
                          "[StanZwDialog]\r\nPAR1=0.6\r\nVARH=5.0\r\nVARK=0.13\r\nSQRT=1\r\nUNIT=2\r\n"
                          "[StanBlDialog]\r\nPARA=1\r\nPAR1=3.0\r\nPAR2=1.0\r\nPAR3=0.5\r\nPAR4=0.0\r\nCEHZ=1.5\r\n"
                          "CEVT=2.5\r\n");
        file.app.GetPersist()->ResetChain();
    }
    std::int64_t Add(const char* name, double east, double north, double height, std::uint32_t validity)
    {
        int mode = 0;
        const QString n = QString::fromLatin1(name);
        const double zone = validity & 1 ? 32000000.0 : 0.0;
        return project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), validity, east + zone,
                                                  north, height, nullptr, nullptr, -1, &mode, 1);
    }
    /// The reference system of the project (GNSS vectors can be planned then).
    void SetDatum() { ASSERT_EQ(project->GetOrMakeDatum()->SetDefinition(KxNetTestUtm32(), QString()), 1); }

    int angleUnit = KxCoreServices::Get().GetSetting(KxCoreServices::kAngle);
    NetListFile list;
    KxTestProject project;
    KxNetFacade facade{*project};
    KxRecordingFeedback feedback;
    std::int64_t A = -1, B = -1, C = -1, D = -1, N = -1, H = -1;
};
} // namespace kxnettest
