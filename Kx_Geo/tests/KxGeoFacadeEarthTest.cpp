// KxGeoFacade: the earth radius and refraction coefficient of a project - from its reference system when it has
// one, else from the settings chain (read once, an implausible value asked about and, declined, reset to the
// default and saved), written only when they really change.

#include "facade/KxGeoFacade.h"
#include "facade/ui/KxGeoUserFacade.h"

#include "api/KxDatum.h"
#include "files/KxPersistence.h"
#include "refsys/KxEllipsoid.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "KxGeoFacadeTestProject.h"
#include "KxTachyTestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
/// The installation with data folders of the tachymeter tests, over a project double.
class KxGeoFacadeEarthTest : public KxTachyFiles
{
protected:
    void WriteProjectSettings(const QByteArray& lines)
    {
        kxtest::WriteFile(folders.settings + QStringLiteral("CONFIG.INI"), lines);
        app.GetPersist()->ResetChain();
    }
    /// The stored text of a key; "-" when no settings file holds it.
    QString Stored(const char* section, const char* key)
    {
        app.GetPersist()->ResetChain();
        QString text = QStringLiteral("-");
        app.GetPersist()->LoadKey(2, QString::fromLatin1(section), QString::fromLatin1(key), &text);
        return text;
    }

    KxGeoFacadeTestProject project;
};
} // namespace

TEST_F(KxGeoFacadeEarthTest, DefaultsWithoutSettings)
{
    KxGeoFacade geo(project);
    geo.SetFeedback(&feedback);
    EXPECT_DOUBLE_EQ(geo.GetEarthRadius(), 6371000.0);
    EXPECT_DOUBLE_EQ(geo.GetRefraction(), 0.13);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(Stored("DatumParams", "RADIUS"), QStringLiteral("-")) << "nothing written";
    EXPECT_DOUBLE_EQ(geo.GetObsData(1)->GetEarthRadius(), 6371000.0);
}

TEST_F(KxGeoFacadeEarthTest, ImplausibleSettingsAreAskedAboutOnce)
{
    WriteProjectSettings("[DatumParams]\r\nRADIUS=6500000\r\n[Refraction]\r\nCONST=2.5\r\n");
    {
        KxGeoFacade geo(project);
        geo.SetFeedback(&feedback);
        feedback.AnswerNext(-2); // the radius: no
        feedback.AnswerNext(1);  // the refraction: yes
        EXPECT_DOUBLE_EQ(geo.GetEarthRadius(), 6371000.0);
        EXPECT_DOUBLE_EQ(geo.GetRefraction(), 2.5);
        EXPECT_DOUBLE_EQ(geo.GetEarthRadius(), 6371000.0);
        ASSERT_EQ(feedback.Questions().size(), 2) << "read once";
        EXPECT_EQ(feedback.Questions()[0].question.textId, 21263u);
        EXPECT_EQ(feedback.Questions()[1].question.textId, 21266u);
    }
    EXPECT_EQ(Stored("DatumParams", "RADIUS"), QStringLiteral("6371000")) << "declined: the default saved";
    EXPECT_EQ(Stored("Refraction", "CONST"), QStringLiteral("2.5")) << "confirmed: kept as it was";
}

TEST_F(KxGeoFacadeEarthTest, OnlyRealChangesAreSaved)
{
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.SetRefraction(0.1305, 1, feedback), 1);
    EXPECT_DOUBLE_EQ(geo.GetRefraction(), 0.13) << "within 0.001: not taken";
    EXPECT_EQ(Stored("Refraction", "CONST"), QStringLiteral("-"));
    EXPECT_EQ(geo.SetRefraction(0.2, 1, feedback), 1);
    EXPECT_EQ(Stored("Refraction", "CONST"), QStringLiteral("0.20"));
    feedback.AnswerNext(-2);
    EXPECT_EQ(geo.SetRefraction(3, 1, feedback), 0);
    EXPECT_DOUBLE_EQ(geo.GetRefraction(), 0.2);

    EXPECT_EQ(geo.SetEarthRadius(6371000.4, 1, feedback), 1);
    EXPECT_EQ(Stored("DatumParams", "RADIUS"), QStringLiteral("-")) << "within 0.5 m";
    feedback.AnswerNext(-2);
    EXPECT_EQ(geo.SetEarthRadius(6000000, 1, feedback), 0);
    EXPECT_EQ(geo.SetEarthRadius(6000000, 0, feedback), 1) << "without the check";
    EXPECT_EQ(Stored("DatumParams", "RADIUS"), QStringLiteral("6000000"));
    EXPECT_EQ(feedback.Questions().size(), 2);
    // The store made now reduces with the current values; a change reaches a store that exists.
    EXPECT_DOUBLE_EQ(geo.GetObsData(1)->GetEarthRadius(), 6000000);
    EXPECT_EQ(geo.SetEarthRadius(6380000, 1, feedback), 1);
    EXPECT_DOUBLE_EQ(geo.GetObsData()->GetEarthRadius(), 6380000);
    EXPECT_DOUBLE_EQ(geo.GetObsData()->GetRefraction(), 0.2);
}

TEST_F(KxGeoFacadeEarthTest, ReferenceSystemHoldsTheValues)
{
    KxDatum datum;
    datum.SetEarthRadius(6390000);
    datum.SetRefraction(0.1);
    project.datum = &datum;
    KxGeoFacade geo(project);
    EXPECT_DOUBLE_EQ(geo.GetEarthRadius(), 6390000);
    EXPECT_DOUBLE_EQ(geo.GetRefraction(), 0.1);
    EXPECT_EQ(geo.SetEarthRadius(6375000, 0, feedback), 1);
    EXPECT_EQ(Stored("DatumParams", "RADIUS"), QStringLiteral("6375000"));
    EXPECT_DOUBLE_EQ(datum.GetEarthRadius(), 6375000) << "the saved value goes to the system too";
    datum.SetEarthRadius(6360000);
    EXPECT_DOUBLE_EQ(geo.GetEarthRadius(), 6360000) << "the system's radius, not the saved one";

    // Bessel's axes 6377.397 and 6356.079 km allow 6346.079 to 6387.397 km; without an ellipsoid 6350 to 6400 km.
    const KxEllipsoid bessel(QStringLiteral("Bessel"), 6377397.155, 6377397.155 * (1 - 1 / 299.1528128));
    feedback.AnswerNext(-2);
    EXPECT_EQ(geo.SetEarthRadius(6347000, &bessel, feedback), 1);
    EXPECT_EQ(geo.SetEarthRadius(6395000, &bessel, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21264u);
    EXPECT_DOUBLE_EQ(geo.GetEarthRadius(), 6347000);
    EXPECT_EQ(geo.SetEarthRadius(6395000, static_cast<const KxEllipsoid*>(nullptr), feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

// The zenith rule's curvature term takes the project's radius: 0.4 mgon + 9.42 mm / 1000 m in gon + 1000 m *
// 0.1 / (2 * 6400 km) in gon.
TEST_F(KxGeoFacadeEarthTest, StandardErrorTakesTheProjectsRadius)
{
    KxDatum datum;
    datum.SetEarthRadius(6400000);
    project.datum = &datum;
    const KxGeoFacade geo(project);
    const double rho = 63.66197723;
    const double expected = 0.0004 + 9.42 / 1000 * rho / 1000 + 1000 * 0.1 / (2 * 6400000.0) * rho;
    EXPECT_NEAR(geo.GetStdError(8, KxStdError::DefaultRule(8), 1000, 1), expected, 1e-12);
    EXPECT_NEAR(geo.GetStdError(3, KxStdError::DefaultRule(3), 250, 1), 0.005, 1e-12);
}

// The program's facade asks the user: the box of an implausible radius in the settings.
TEST_F(KxGeoFacadeEarthTest, ProgramsFacadeAsksTheUser)
{
    WriteProjectSettings("[DatumParams]\r\nRADIUS=6500000\r\n");
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    kxw::test::ModalDriver modal;
    modal.onBoxId(21263, 1);
    const std::unique_ptr<KxCoorFacade> part = KxGeoUserFacade::Make(project);
    const auto* geo = dynamic_cast<const KxGeoFacade*>(part.get());
    ASSERT_NE(geo, nullptr);
    EXPECT_DOUBLE_EQ(geo->GetEarthRadius(), 6500000.0) << "confirmed in the box";
    EXPECT_EQ(modal.boxes().size(), 1);
    app.SetMainWnd(nullptr);
}
