// The coordinate system definition sheet driven offscreen through KxDatum::Query: the pages and their defaults for
// a new system, the rows each projection type shows, the refusals of OK with their messages, the definition text a
// confirmed sheet leaves, the per-type sets in the settings, the test page against PROJ, the reduction page's test
// and the status texts, and the strip-system dialog.

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "platform/KxWnd.h"
#include "refsys/ui/KxDatumDialog.h"
#include "refsys/ui/KxZoneDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace kxdatumdialogtest
{
using P1 = KxDatumPage1;
using P2 = KxDatumPage2;
using P3 = KxDatumPage3;
using P4 = KxDatumPage4;

const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kGk3 = QStringLiteral("Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                    "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
/// Data around Musterhausen in UTM zone 32 and in Gauss-Krueger zone 3.
constexpr std::array<double, 4> kUtmData{32690000.0, 5910000.0, 32692000.0, 5912000.0};
constexpr std::array<double, 4> kGkData{3500000.0, 5540000.0, 3502000.0, 5542000.0};

using Script = std::function<void(kxw::test::UiProbe& sheet, KxDatumDialog& dialog)>;

class KxDatumDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// A free-standing system of that definition (empty: undefined) whose data cover the rectangle.
    static std::unique_ptr<KxDatum> System(const QString& definition, const std::array<double, 4>& data)
    {
        auto datum = std::make_unique<KxDatum>();
        if (!definition.isEmpty()) datum->SetDefinition(definition, QString());
        datum->SetSourceRect(data);
        return datum;
    }
    /// Runs the sheet on the system through its query with the script; the query's result.
    int Run(KxDatum& datum, unsigned pages, unsigned first, const Script& script)
    {
        modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            script(d, *sheet);
        });
        KxDialogFeedback feedback;
        return datum.Query(QString(), nullptr, 0, pages, first, feedback);
    }
    static QString Stored(const QString& key)
    {
        QString value;
        KxServices::Get().GetPersist()->LoadKey(2, QStringLiteral("DatumDialog"), key, &value);
        return value;
    }
    static int TypeIndex(kxw::test::UiProbe& page, const QString& name)
    {
        return int(page.comboItems(P1::kType).indexOf(name));
    }

    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    kxw::test::ModalDriver modal;
};

/// The definition text without the levels, radius and codes that follow the projection.
QString Projection(const KxDatum& datum)
{
    QString geoid;
    return datum.GetDefinition(geoid).section(u'|', 0, 15);
}
} // namespace kxdatumdialogtest

using kxdatumdialogtest::KxDatumDialogTest;

TEST_F(KxDatumDialogTest, ANewSystemOpensOnTheDefinitionWithTheDefaultsAndOkGivesItsDefinition)
{
    using namespace kxdatumdialogtest;
    auto datum = System(QString(), kUtmData);
    modal.onBoxContaining(QStringLiteral("Es wurde kein Geoid definiert"), -2);
    const int confirmed = Run(*datum, 15, KxDatumDialog::kReductionPage, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        EXPECT_EQ(d.caption(), QStringLiteral("Koordinatensystem definieren"));
        EXPECT_EQ(s.GetPageCount(), 4) << "definition, test, reduction and status";
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 0) << "a new system opens on the definition";
        kxw::test::UiProbe page(&s.GetPage1());
        EXPECT_EQ(page.comboItems(P1::kType).size(), 10);
        EXPECT_EQ(page.text(P1::kType), QStringLiteral("GK")) << "the last type of the settings, 0 at first";
        EXPECT_EQ(page.text(P1::kSystemName), QStringLiteral("Deutschland - DHDN 2001"));
        EXPECT_EQ(page.text(P1::kRow2Label), QStringLiteral("&Maßstab des Hauptmeridians"));
        EXPECT_EQ(page.text(P1::kScale), QStringLiteral("1.00000000"));
        page.select(P1::kType, TypeIndex(page, QStringLiteral("UTM")));
        EXPECT_EQ(page.text(P1::kSystemName), QStringLiteral("ETRS89"));
        EXPECT_EQ(page.text(P1::kAngle1), QStringLiteral("9.000000000"));
        EXPECT_EQ(page.text(P1::kScale), QStringLiteral("0.99960000"));
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("32"));
        EXPECT_EQ(page.text(P1::kFalseEasting), QStringLiteral("500000.000"));
        EXPECT_TRUE(page.visible(P1::kAngle4)) << "UTM has a latitude of origin";
        EXPECT_EQ(page.text(P1::kRow6Label), QStringLiteral("&Breite des Ursprungs"));
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Projection(*datum), kUtm32.section(u'|', 0, 15));
    EXPECT_EQ(datum->GetZeroLevel(), 0.0) << "answered Nein: the height of the coordinate plane stays 0.0";
    EXPECT_EQ(Stored(QStringLiteral("LASTTYPE")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("UTMLONG")).toDouble(), 9.0);
}
