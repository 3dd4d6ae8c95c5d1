// The coordinate system definition sheet driven offscreen through KxDatum::Query: the pages and their defaults for
// a new system, the rows each projection type shows, the refusals of OK with their messages, the definition text a
// confirmed sheet leaves, the per-type sets in the settings, the test page against PROJ, the reduction page's test
// and the status texts, and the strip-system dialog.

#include "refsys/ui/KxDatumDialog.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxDegEdit.h"
#include "controls/ui/KxHexEdit.h"
#include "epsg/ui/KxEPSGRefDialog.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxSelComboBox.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxPropertySheet.h"
#include "platform/KxWnd.h"
#include "refsys/ui/KxZoneDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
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

// Fields are separated by '|' and counted from 0. Field 9 is the projection type (1 is UTM) and
// fields 10 to 15 are the values GetProjection returns as p[0] to p[5]: scale, meridian, strip
// width, false easting and so on. The false easting carries the zone: 32500000 is zone 32 times
// 1000000 plus 500000.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
// Type 0 is GK. The meridian 9 divided by the strip width 3 gives zone 3, which again leads the
// false easting 3500000.
const QString kGk3 = QStringLiteral("Deutschland - DHDN 2001|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                    "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
/// Data around Musterhausen in UTM zone 32 and in Gauss-Krueger zone 3.
constexpr std::array<double, 4> kUtmData{32690000.0, 5910000.0, 32692000.0, 5912000.0};
// The zone leads these eastings too: 3500000 lies on the meridian of zone 3, while 32690000 above
// is 190 km east of the meridian of zone 32. Refusal tests pair a definition with the other
// rectangle on purpose.
constexpr std::array<double, 4> kGkData{3500000.0, 5540000.0, 3502000.0, 5542000.0};
/// The sample project's own UTM coordinates: eastings without zone number.
constexpr std::array<double, 4> kSampleData{385235.9213, 5712400.0, 385633.66, 5712610.1};
/// The core setting of the degree format the angle fields start in (1 decimal degrees, 2 degrees and minutes,
/// 3 degrees, minutes and seconds).
constexpr unsigned kDegreeFormat = 46;

using Script = std::function<void(kxw::test::UiProbe& sheet, KxDatumDialog& dialog)>;

// System builds a datum, Run hands a script to the modal driver and calls Query, and Query comes
// back when the script has closed the sheet. Each script therefore has to end in an OK that is
// accepted or in a Cancel. Results are then read from the datum and, through Stored, from the
// settings.
class KxDatumDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal, because the installation below is laid out inside this folder.
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        // The value comes first and the number of the setting second. Format 3 means that angles
        // are typed as degrees, minutes and seconds in the tests that don't set another format.
        app.SetSetting(3, kDegreeFormat);
    }
    // The window is declared after the app and so is destroyed before it. Taking it back here
    // keeps the app from holding a pointer to a dead window.
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// A free-standing system of that definition (empty: undefined) whose data cover the rectangle.
    static std::unique_ptr<KxDatum> System(const QString& definition, const std::array<double, 4>& data)
    {
        auto datum = std::make_unique<KxDatum>();
        // With an empty text no definition is set at all, which is how a test gets a new,
        // undefined system.
        if (!definition.isEmpty()) datum->SetDefinition(definition, QString());
        datum->SetSourceRect(data);
        return datum;
    }
    /// Runs the sheet on the system through its query with the script; the query's result.
    int Run(KxDatum& datum, unsigned pages, unsigned first, const Script& script)
    {
        // The handler has to be in place before Query is called, since Query runs the sheet
        // modally and does not return until it is closed.
        modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            script(d, *sheet);
        });
        KxDialogFeedback feedback;
        // The third argument is the kind of query: 0 as here leaves all of the definition open,
        // while the tests that pass 1 or 2 call Query themselves. The result is 1 after an
        // accepted OK and 0 after a Cancel.
        return datum.Query(QString(), nullptr, 0, pages, first, feedback);
    }
    static QString Stored(const QString& key)
    {
        // The text starts empty, so a key without a value and a key with an empty value look the
        // same to the caller.
        QString value;
        KxServices::Get().GetPersist()->LoadKey(2, QStringLiteral("DatumDialog"), key, &value);
        return value;
    }
    // Looks the type up by its exact name, so "Lambert" does not find "Lambert II" and the tests
    // don't depend on the order of the list. An unknown name gives -1.
    static int TypeIndex(kxw::test::UiProbe& page, const QString& name)
    {
        return int(page.comboItems(P1::kType).indexOf(name));
    }
    /// The degrees an angle field of the definition page holds.
    static double Degrees(KxDatumDialog& sheet, int id) { return sheet.GetPage1().GetAngleField(id)->GetAngle(1); }
    /// Types an angle as the user does: the whole angle selected, then the keys in the field's degree format
    /// (with degrees, minutes and seconds "10.30" is 10.5 degrees).
    static void TypeAngle(kxw::test::UiProbe& page, int id, const QString& keys)
    {
        // The field needs the focus before Ctrl+A, and the selection makes the first key replace
        // the old angle instead of adding to it.
        page.focus(id);
        page.pressKey(Qt::Key_A, Qt::ControlModifier);
        // A character's code serves as the Qt key code. This holds for digits, the point and the
        // minus sign, which are the same in both, but not for lower-case letters.
        for (const QChar key : keys)
            page.pressKey(int(key.unicode()));
    }
    /// Types into a field of the definition page: an angle field key by key, another field as a whole.
    static void Enter(kxw::test::UiProbe& page, KxDatumDialog& sheet, int id, const QString& text)
    {
        // GetAngleField gives null for an id that is not an angle field, and this decides how the
        // text is entered.
        if (sheet.GetPage1().GetAngleField(id))
            TypeAngle(page, id, text);
        else
            page.type(id, text);
    }
    /// Presses the one button of the favourites bar.
    static void AddFavourite(KxDatumDialog& sheet)
    {
        // The button is a QAction of the bar and is triggered directly. A disabled action ignores
        // trigger(), so its state is asserted first; otherwise a test would fail later and less
        // clearly. A failed ASSERT leaves just this helper, not the calling script.
        QAction* add = sheet.GetPage1().GetFavouriteBar().FindButton(P1::kAddFavourite);
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isEnabled());
        add->trigger();
    }

    // Declared first and therefore destroyed last, so the folder with the test's settings and data
    // outlives the app that uses it.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    kxw::test::ModalDriver modal;
};

/// The definition text without the levels, radius and codes that follow the projection.
QString Projection(const KxDatum& datum)
{
    // GetDefinition hands the geoid out separately and it is dropped here. Fields 0 to 15 run from
    // the name of the system to the last projection value, so a changed zero level or earth radius
    // does not disturb a comparison.
    QString geoid;
    return datum.GetDefinition(geoid).section(u'|', 0, 15);
}
} // namespace kxdatumdialogtest

using kxdatumdialogtest::KxDatumDialogTest;

// Follows a new system from the defaults of the sheet to the stored definition, including the type
// and meridian that the settings keep for the next new system.
TEST_F(KxDatumDialogTest, ANewSystemOpensOnTheDefinitionWithTheDefaultsAndOkGivesItsDefinition)
{
    using namespace kxdatumdialogtest;
    auto datum = System(QString(), kUtmData);
    // -2 is the answer Nein. In this question it accepts the height 0.0 and lets OK go on.
    modal.onBoxContaining(QStringLiteral("Es wurde kein Geoid definiert"), -2);
    // The reduction page is asked for, yet the sheet has to open on the definition, because an
    // undefined system has to be defined first.
    const int confirmed = Run(*datum, 15, KxDatumDialog::kReductionPage, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        EXPECT_EQ(d.caption(), QStringLiteral("Koordinatensystem definieren"));
        EXPECT_EQ(s.GetPageCount(), 5) << "definition, test, reduction, geoid and status";
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 0) << "a new system opens on the definition";
        kxw::test::UiProbe page(&s.GetPage1());
        EXPECT_EQ(page.comboItems(P1::kType).size(), 10);
        EXPECT_EQ(page.text(P1::kType), QStringLiteral("GK")) << "the last type of the settings, 0 at first";
        EXPECT_EQ(page.text(P1::kSystemName), QStringLiteral("Deutschland - DHDN 2001"));
        EXPECT_EQ(page.text(P1::kRow2Label), QStringLiteral("&Maßstab des Hauptmeridians"));
        EXPECT_EQ(page.text(P1::kScale), QStringLiteral("1.00000000"));
        // Choosing the type loads that type's set into the rows, which is why the name, ellipsoid,
        // scale and zone are all read again after it.
        page.select(P1::kType, TypeIndex(page, QStringLiteral("UTM")));
        EXPECT_EQ(page.text(P1::kSystemName), QStringLiteral("ETRS89"));
        EXPECT_EQ(page.text(P1::kEllipsoidName), QStringLiteral("GRS 1980"));
        // The meridian follows from the zone of the data: eastings from 32690000 mean zone 32, and
        // -183 + 32 * 6 = 9.
        EXPECT_EQ(Degrees(s, P1::kAngle1), 9.0);
        EXPECT_EQ(page.text(P1::kScale), QStringLiteral("0.99960000"));
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("32"));
        // The page shows the false easting without its zone. OK puts 32 and 500000.000 together
        // again as 32500000.000, which the comparison with kUtm32 relies on.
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

// All types are shown in one sheet, one after the other, so each has to hide what the type before
// it had shown. Soldner shows the second angle, for example, and GK after it must not.
TEST_F(KxDatumDialogTest, EachProjectionTypeShowsItsRowsWithTheirLabels)
{
    using namespace kxdatumdialogtest;
    const struct
    {
        const char* type;
        std::vector<int> shown;
        std::vector<int> hidden;
        // An empty text means that the label is not compared, as for Lokal, which has no such row
        // to show.
        const char* row2;
    } cases[] = {
        {"Lokal",
         {},
         {P1::kAngle1, P1::kFalseEasting, P1::kFalseNorthing, P1::kSelectDatum, P1::kSystemName, P1::kEllipsoidName,
          P1::kRow1Label},
         ""},
        {"Lambert II",
         {P1::kAngle1, P1::kAngle2, P1::kAngle3, P1::kAngle4, P1::kMeanLatitude},
         {P1::kScale, P1::kK0, P1::kZoneCheck, P1::kZoneNumber},
         "&Breite des ersten Kreises"},
        {"Lambert",
         {P1::kAngle1, P1::kAngle2, P1::kK0},
         {P1::kAngle3, P1::kAngle4, P1::kScale, P1::kMeanLatitude},
         "&Breite des Ursprungs"},
        {"Soldner",
         {P1::kAngle1, P1::kAngle2, P1::kFalseEasting},
         {P1::kK0, P1::kAngle3, P1::kAngle4},
         "&Breite des Ursprungs"},
        {"GK",
         {P1::kAngle1, P1::kScale, P1::kZoneCheck, P1::kZoneSystem, P1::kZoneText},
         {P1::kAngle2, P1::kAngle4, P1::kK0},
         "&Maßstab des Hauptmeridians"},
    };
    auto datum = System(kUtm32, kUtmData);
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            page.select(P1::kType, TypeIndex(page, QString::fromUtf8(c.type)));
            for (const int id : c.shown)
                EXPECT_TRUE(page.visible(id)) << id;
            for (const int id : c.hidden)
                EXPECT_FALSE(page.visible(id)) << id;
            // Tests the first character, so the empty text of Lokal skips the comparison.
            if (*c.row2) {
                EXPECT_EQ(page.text(P1::kRow2Label), QString::fromUtf8(c.row2));
            }
        }
        // The sheet has been through five types by now, and the Cancel has to drop all of that.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Projection(*datum), kUtm32.section(u'|', 0, 15)) << "a cancel gives the system back";
}

// Checks the latitude of origin as a derived value and as a stored one, along with the order in
// which Lambert II keeps its values.
TEST_F(KxDatumDialogTest, LambertTwoTakesTheMeanLatitudeAndItsSetReachesTheSettings)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        page.select(P1::kType, TypeIndex(page, QStringLiteral("Lambert II")));
        EXPECT_EQ(Degrees(s, P1::kAngle4), 65.0) << "p5 = 0 shows the mean of the two parallels";
        // The parallels 48 and 54 give (48 + 54) / 2 = 51 once the button is pressed. They differ
        // from the defaults, whose mean is 65, so a stale value would show.
        TypeAngle(page, P1::kAngle2, QStringLiteral("48"));
        TypeAngle(page, P1::kAngle3, QStringLiteral("54"));
        page.click(P1::kMeanLatitude);
        EXPECT_EQ(Degrees(s, P1::kAngle4), 51.0);
        kxw::ToolInfo tool;
        QString tip;
        ASSERT_NE(s.GetPage1().GetTips(), nullptr);
        EXPECT_TRUE(s.GetPage1().GetTips()->GetToolInfo(tool, tip, s.GetPage1().GetDlgItem(P1::kMeanLatitude), 0));
        EXPECT_EQ(tip, QStringLiteral("Ursprungsbreite auf die Mitte der beiden Breitenkreise setzen"));
        // In the format degrees, minutes and seconds this is 10 degrees 30 minutes, hence the 10.5
        // below and in the settings.
        TypeAngle(page, P1::kAngle1, QStringLiteral("10.30"));
        d.click(IDOK);
    });
    ASSERT_EQ(confirmed, 1);
    // For Lambert II p[0] and p[2] are the two parallels, p[1] is the meridian and p[5] the
    // latitude of origin. This is not the order of the fields on the page, where the meridian is
    // the first angle.
    double p[6] = {};
    EXPECT_EQ(datum->GetProjection(p), 4);
    EXPECT_EQ(p[0], 48.0);
    EXPECT_EQ(p[1], 10.5);
    EXPECT_EQ(p[2], 54.0);
    EXPECT_EQ(p[5], 51.0);
    EXPECT_EQ(Stored(QStringLiteral("LASTTYPE")), QStringLiteral("4"));
    EXPECT_EQ(Stored(QStringLiteral("LAMLAT1")).toDouble(), 48.0);
    EXPECT_EQ(Stored(QStringLiteral("LAMLONG")).toDouble(), 10.5);
    EXPECT_EQ(Stored(QStringLiteral("LAMLAT0")).toDouble(), 51.0);
    // The set also keeps its reference system, as a text that begins with the name. The '|' in the
    // comparison makes sure that the name ends there.
    EXPECT_TRUE(Stored(QStringLiteral("LAMREFSY")).startsWith(QStringLiteral("Deutschland - ED50|")));
}

// Each case starts from a definition, changes at most one thing on the page and presses OK. The
// refusal has to name the reason, bring the definition page to the front and leave the system
// alone after a Cancel.
TEST_F(KxDatumDialogTest, OkRefusesImplausibleDefinitionsWithTheirMessagesAndKeepsTheSheetOpen)
{
    using namespace kxdatumdialogtest;
    // A field of 0 means that nothing is typed and the value is not used: there the type or the
    // data alone cause the refusal. The message is compared as the beginning of the box text.
    struct Case
    {
        const char* what;
        QString definition;
        std::array<double, 4> data;
        const char* type;
        int field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"GK scale 0.9995", kGk3, kGkData, "GK", P1::kScale, "0.9995", "Der Maßstabsfaktor von 0.999500 erscheint"},
        {"UTM scale 0.999", kUtm32, kUtmData, "UTM", P1::kScale, "0.999", "Der Maßstabsfaktor von 0.999000 erscheint"},
        {"meridian off the zone", kUtm32, kUtmData, "UTM", P1::kAngle1, "10", "Das Streifensystem muss entweder bei"},
        {"stereographic", kUtm32, kUtmData, "Stereographisch", 0, "", "Die Projektion 'Stereographisch' wird"},
        {"Plattkarte on ETRS89", kUtm32, kUtmData, "Plattkarte", 0, "", "Die Plattkarte wird in Simulatoren"},
        {"transverse Mercator without zones",
         kGk3,
         {800000.0, 5540000.0, 802000.0, 5542000.0},
         "GK",
         0,
         "",
         "Eine transversale Mercatorprojektion"},
        {"UTM on Gauss-Krueger data", kUtm32, kGkData, "UTM", 0, "",
         "Die Koordinaten des Projekts passen nicht zum zugeordneten Koordinatensystem ETRS89."},
    };
    // The driver is made anew for each case, so boxes()[0] is the first message of this case and
    // not one left from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto datum = System(c.definition, c.data);
        kxw::test::ModalDriver driver;
        driver.onAnyBox(-2);
        driver.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            kxw::test::UiProbe page(&sheet->GetPage1());
            // The type is chosen before the value is typed, because choosing a type fills the rows
            // with that type's set.
            page.select(P1::kType, TypeIndex(page, QString::fromUtf8(c.type)));
            // The case is recognised by the beginning of its description. If that text is
            // reworded, the zone box stays ticked and the case no longer tests a projection
            // without zones.
            if (QByteArray(c.what).startsWith("transverse")) page.click(P1::kZoneCheck);
            if (c.field) Enter(page, *sheet, c.field, QString::fromUtf8(c.value));
            d.click(IDOK);
            EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 0) << "the definition page comes to the front";
            // The refused OK has left the sheet open, so it is closed here; Query would not return
            // otherwise.
            d.click(IDCANCEL);
        });
        KxDialogFeedback feedback;
        EXPECT_EQ(datum->Query(QString(), nullptr, 0, 15, 1, feedback), 0);
        ASSERT_FALSE(driver.boxes().isEmpty());
        EXPECT_TRUE(driver.boxes()[0].text.startsWith(QString::fromUtf8(c.message)))
            << driver.boxes()[0].text.toStdString();
        // Without an array GetProjection still gives the type: 0 for the cases that start from
        // kGk3 and 1 for those from kUtm32.
        EXPECT_EQ(datum->GetProjection(nullptr), c.definition == kGk3 ? 0 : 1) << "the cancel restores the system";
    }
}

// Presses OK twice in one sheet: with a meridian that fits no strip and then with the right one.
// This shows that a refusal leaves the page usable.
TEST_F(KxDatumDialogTest, TheZoneMeridianMessageNamesTheMeridiansOfZoneZeroAndOkPassesWhenTheyFit)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    modal.onAnyBox(-2);
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        TypeAngle(page, P1::kAngle1, QStringLiteral("10"));
        d.click(IDOK);
        TypeAngle(page, P1::kAngle1, QStringLiteral("9"));
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    // A lower bound, since the accepted second OK may raise questions of its own. Only the first
    // box is examined.
    ASSERT_GE(modal.boxes().size(), 1);
    const QString message = modal.boxes()[0].text;
    // With meridian 10 in zone 32, zone 0 would lie at 10 - 32 * 6 = -182.
    EXPECT_TRUE(message.contains(KxHexEdit::FormatAngle(-182.0, 4, 0, 0))) << message.toStdString();
    // The meridian that does fit zone 32 with the usual base is -183 + 32 * 6 = 9, the value typed
    // for the second OK.
    EXPECT_TRUE(message.contains(KxHexEdit::FormatAngle(9.0, 4, 0, 0))) << message.toStdString();
    EXPECT_EQ(datum->GetUtmLongitude(), 9.0);
}

// Converts the reference points through the page itself, so reading the input, computing and
// formatting the result are all part of the comparison. It also checks when the button can be
// pressed.
TEST_F(KxDatumDialogTest, TheTestPageConvertsGridPointsAsProjDoes)
{
    using namespace kxdatumdialogtest;
    QFile file(kxtest::DataPath(QStringLiteral("refsys/testpoints.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int rows = 0;
    while (!in.atEnd()) {
        // Everything from '#' on is a remark; a line with nothing before it is skipped.
        const QString line = in.readLine().section(u'#', 0, 0).trimmed();
        if (line.isEmpty()) continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // A row holds the system, easting, northing, longitude and latitude. The count is asserted
        // before the parts are used by index.
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        SCOPED_TRACE(line.toStdString());
        ++rows;
        // Any first word other than utm32 is taken as Gauss-Krueger zone 3.
        const bool utm = f[0] == QStringLiteral("utm32");
        auto datum = System(utm ? kUtm32 : kGk3, utm ? kUtmData : kGkData);
        QString longitude, latitude;
        Run(*datum, 15, KxDatumDialog::kTestPage, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
            EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 1);
            kxw::test::UiProbe page(&s.GetPage2());
            page.type(P2::kEasting, QString());
            EXPECT_FALSE(page.enabled(P2::kCalculate)) << "no test point, nothing to compute";
            page.type(P2::kEasting, f[1]);
            page.type(P2::kNorthing, f[2]);
            EXPECT_TRUE(page.enabled(P2::kCalculate));
            page.click(P2::kCalculate);
            // Once a point is computed the button is disabled, until the point is typed again.
            EXPECT_FALSE(page.enabled(P2::kCalculate));
            longitude = page.text(P2::kLongitude);
            latitude = page.text(P2::kLatitude);
            // The same northing is typed again. Typing alone empties the results, even if the
            // number stays the same.
            page.type(P2::kNorthing, f[2]);
            EXPECT_TRUE(page.text(P2::kLongitude).isEmpty()) << "a changed point empties the results";
            d.click(IDCANCEL);
        });
        // The page shows angles as formatted text, so they are read back into degrees first. 1e-8
        // degrees are about a millimetre on the ground.
        EXPECT_NEAR(KxHexEdit::ReadAngle(longitude), f[3].toDouble(), 1e-8) << longitude.toStdString();
        EXPECT_NEAR(KxHexEdit::ReadAngle(latitude), f[4].toDouble(), 1e-8) << latitude.toStdString();
    }
    // Without this an empty or wrongly read file would pass, as the loop would have compared
    // nothing.
    EXPECT_EQ(rows, 4);
}

// The reduced distance is made up of the test distance, the height part and the projection part.
// The test computes the height part itself and checks that the other figures on the page agree
// with it.
TEST_F(KxDatumDialogTest, TheReductionPageSplitsTheTestDistanceAndIgnoresATinyEarthRadius)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    // The coordinate plane is put at 0, so the whole site level counts as height above it.
    datum->SetZeroLevel(0.0);
    Run(*datum, 15, KxDatumDialog::kReductionPage, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage3());
        EXPECT_EQ(page.text(P3::kEarthRadius), QStringLiteral("6371.000"));
        EXPECT_EQ(page.text(P3::kRefraction), QStringLiteral("0.13"));
        EXPECT_EQ(page.text(P3::kDistance), QStringLiteral("1000.000"));
        page.type(P3::kSiteLevel, QStringLiteral("637.1"));
        // The height part in metres for 1000 m: -637.1 / 6371637.1 * 1000 is about -0.100. The
        // page takes the radius in kilometres, the formula here has it in metres.
        const double c = -637.1 / (637.1 + 6371000.0) * 1000.0;
        EXPECT_EQ(page.text(P3::kHeight), QString::number(c, 'f', 3));
        const double reduced = page.text(P3::kReduced).toDouble();
        // Projection and reduced distance are read as shown, each rounded to a millimetre. Two
        // errors of up to 0.0005 make 0.001, hence the tolerance just above it.
        EXPECT_NEAR(page.text(P3::kProjection).toDouble(), reduced - 1000.0 - c, 0.0011);
        // The scale is in ppm. The reduced distance is known to half a millimetre in 1000 m, which
        // is 0.5 ppm.
        EXPECT_NEAR(page.text(P3::kScale).toDouble(), (reduced / 1000.0 - 1.0) * 1e6, 0.5);
        // 191 km east of the central meridian UTM scales by 0.9996 (1 + y^2 / 2R^2) = 1 + 48 ppm; the height takes
        // 100 ppm off.
        EXPECT_NEAR(page.text(P3::kScale).toDouble(), 48.0 - 100.0, 1.0);
        const QString before = page.text(P3::kReduced);
        // The radius is made too small before the level changes. In the other order the new level
        // would still be reduced with the old radius and the distance would move.
        page.type(P3::kEarthRadius, QStringLiteral("0.5"));
        page.type(P3::kSiteLevel, QStringLiteral("100"));
        EXPECT_EQ(page.text(P3::kReduced), before) << "an earth radius below 1 km reduces nothing";
        d.click(IDCANCEL);
    });
}

// A local system has no projection to distort distances, so the projection part is zero and the
// height part is the whole reduction, even without a point to compute it at.
TEST_F(KxDatumDialogTest, ALocalSystemWithoutTestPointReducesForTheHeightOnly)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe definition(&s.GetPage1());
        definition.select(P1::kType, TypeIndex(definition, QStringLiteral("Lokal")));
        kxw::test::UiProbe test(&s.GetPage2());
        // An empty easting leaves no test point. For the other systems such a point is what the
        // computation starts from.
        test.type(P2::kEasting, QString());
        d.select(kxw::PropertySheet::TabControlId, 2);
        kxw::test::UiProbe page(&s.GetPage3());
        EXPECT_TRUE(page.enabled(P3::kDistance)) << "a local system tests without test point";
        page.type(P3::kZeroLevel, QStringLiteral("0"));
        page.type(P3::kSiteLevel, QStringLiteral("500"));
        // -500 / 6371500 * 1000 is about -0.0785 m. The page then shows 999.922 as the reduced
        // distance and -78.47 ppm, both rounded from the full value and not from each other.
        const double c = -500.0 / (500.0 + 6371000.0) * 1000.0;
        EXPECT_EQ(page.text(P3::kProjection), QStringLiteral("0.000"));
        EXPECT_EQ(page.text(P3::kReduced), QString::number(1000.0 + c, 'f', 3));
        EXPECT_EQ(page.text(P3::kScale), QString::number(c / 1000.0 * 1e6, 'f', 2));
        d.click(IDCANCEL);
    });
}

// The same question gets both answers. Nein accepts the height 0.0 and closes the sheet, Ja
// returns to the field where the height is entered.
TEST_F(KxDatumDialogTest, TheHeightOfTheCoordinatePlaneOnGrs80WithoutGeoidIsQuestionedAtOk)
{
    using namespace kxdatumdialogtest;
    const struct
    {
        const char* what;
        std::int64_t answer;
        int confirmed;
    } cases[] = {{"Nein commits 0.0", -2, 1}, {"Ja goes back to the field", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto datum = System(kUtm32, kUtmData);
        datum->SetZeroLevel(0.0);
        kxw::test::ModalDriver driver;
        driver.onBoxContaining(QStringLiteral("Es wurde kein Geoid definiert und die Höhe der Koordinatenebene"),
                               c.answer);
        // With the answer Nein the OK closes the sheet, so its pages are looked at only in the
        // other case, where it is still open.
        driver.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
            d.click(IDOK);
            if (!c.confirmed) {
                EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 2) << "the reduction page comes to the front";
                // The user can type the height at once, without looking for the field.
                EXPECT_EQ(kxw::test::UiProbe(&sheet->GetPage3()).focusId(), P3::kZeroLevel);
                d.click(IDCANCEL);
            }
        });
        KxDialogFeedback feedback;
        EXPECT_EQ(datum->Query(QString(), nullptr, 0, 15, 1, feedback), c.confirmed);
        EXPECT_EQ(driver.boxes().size(), 1);
        EXPECT_EQ(datum->GetZeroLevel(), 0.0);
        // The datum remembers that the height was confirmed, but only when the sheet itself was;
        // after Ja and Cancel the mark stays 0.
        EXPECT_EQ(datum->GetZeroChecked(), c.confirmed);
    }
}

// The two status texts are taken as a pair: one text that is not empty is enough to replace both,
// and two empty ones leave the old pair. The same cases carry a radius inside and one outside the
// accepted range.
TEST_F(KxDatumDialogTest, StatusTextsReplaceBothOrNoneAndAnEarthRadiusOutsideTheRangeIsNotTaken)
{
    using namespace kxdatumdialogtest;
    const struct
    {
        const char* what;
        const char* horizontal;
        const char* height;
        const char* radius;
        // In the first case the old height text DHHN gives way to an empty one because the
        // horizontal text is filled. In the second case both old texts stay.
        QString expected[2];
        double expectedRadius;
    } cases[] = {
        {"one text changed", "ETRS89/UTM", "", "6380", {QStringLiteral("ETRS89/UTM"), QString()}, 6380000.0},
        {"both emptied", "", "", "6000", {QStringLiteral("alt"), QStringLiteral("DHHN")}, 6371000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto datum = System(kGk3, kGkData);
        const QString old[2] = {QStringLiteral("alt"), QStringLiteral("DHHN")};
        datum->SetSystemInfo(old);
        kxw::test::ModalDriver driver;
        driver.onAnyBox(1);
        driver.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
            kxw::test::UiProbe status(&sheet->GetPage4());
            EXPECT_EQ(status.text(P4::kHorizontal), QStringLiteral("alt"));
            status.type(P4::kHorizontal, QString::fromUtf8(c.horizontal));
            status.type(P4::kHeight, QString::fromUtf8(c.height));
            // The radius is typed in kilometres and kept in metres, so 6380 becomes 6380000. The
            // 6000 is dropped without stopping the OK, and the 6371000 of the definition remains.
            kxw::test::UiProbe(&sheet->GetPage3()).type(P3::kEarthRadius, QString::fromUtf8(c.radius));
            d.click(IDOK);
        });
        KxDialogFeedback feedback;
        EXPECT_EQ(datum->Query(QString(), nullptr, 0, 15, 1, feedback), 1);
        QString texts[2];
        datum->GetSystemInfo(texts);
        EXPECT_EQ(texts[0], c.expected[0]);
        EXPECT_EQ(texts[1], c.expected[1]);
        EXPECT_EQ(datum->GetEarthRadius(), c.expectedRadius);
    }
}

// The default of a new Gauss-Krueger system follows the data: eastings from 3500000 lie in zone 3,
// whose meridian is 3 * 3 = 9.
TEST_F(KxDatumDialogTest, AGaussKruegerDefaultMovesIntoTheZoneOfTheData)
{
    using namespace kxdatumdialogtest;
    auto datum = System(QString(), {3500000.0, 5540000.0, 3510000.0, 5550000.0});
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        EXPECT_EQ(page.text(P1::kType), QStringLiteral("GK"));
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("3"));
        EXPECT_EQ(Degrees(s, P1::kAngle1), 9.0);
        EXPECT_EQ(page.text(P1::kFalseEasting), QStringLiteral("500000.000"));
        d.click(IDOK);
    });
    ASSERT_EQ(confirmed, 1);
    double p[6] = {};
    EXPECT_EQ(datum->GetProjection(p), 0);
    EXPECT_EQ(p[1], 9.0);
    // The page showed 500000.000 and zone 3 apart; the definition holds them as one number.
    EXPECT_EQ(p[3], 3500000.0);
}

// Runs the dialog by itself, without the sheet. Zone k has its meridian at base + k * width, and
// the three fields show this for zones 0 to 2.
TEST_F(KxDatumDialogTest, TheStripSystemDialogShowsTheFirstZonesAndRefusesAWidthBeyondNine)
{
    modal.onBoxContaining(QStringLiteral("9"), 1);
    modal.onModal(KxZoneDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // With base -183 and width 6 the meridians are -183, -177 and -171.
        EXPECT_EQ(d.text(KxZoneDialog::kZone0), KxHexEdit::FormatAngle(-183.0, 5, 0, 0));
        EXPECT_EQ(d.text(KxZoneDialog::kZone1), KxHexEdit::FormatAngle(-177.0, 5, 0, 0));
        EXPECT_EQ(d.text(KxZoneDialog::kZone2), KxHexEdit::FormatAngle(-171.0, 5, 0, 0));
        d.type(KxZoneDialog::kWidth, QStringLiteral("12"));
        d.click(IDOK);
        // The refused OK must not close the dialog, as the script goes on typing into it.
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "a width beyond 9 keeps the dialog open";
        d.type(KxZoneDialog::kWidth, QStringLiteral("3"));
        d.type(KxZoneDialog::kBase, QStringLiteral("0"));
        // The meridians follow while typing, before OK: base 0 and width 3 put zone 2 at 0 + 2 * 3
        // = 6.
        EXPECT_EQ(d.text(KxZoneDialog::kZone2), KxHexEdit::FormatAngle(6.0, 5, 0, 0));
        d.click(IDOK);
    });
    // The dialog starts with width 6 and base -183. Both are replaced by the accepted values and
    // read from the object after it has closed.
    KxZoneDialog dialog(6, -183.0, QPoint(), nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(dialog.GetStripWidth(), 3);
    EXPECT_EQ(dialog.GetZoneBase(), 0.0);
}

// The test point is the plain mean of the data rectangle and needs no conversion, so it appears
// even if the system cannot take these eastings.
TEST_F(KxDatumDialogTest, TheTestPointIsTheCentreOfTheDataAlsoBeforeTheDefinitionFitsThem)
{
    using namespace kxdatumdialogtest;
    // Eastings without zone number: Gauss-Krueger zone 4 cannot convert them.
    QString zone4 = kGk3;
    // Meridian, width and false easting are replaced as one piece, since they depend on each
    // other: 12 / 3 is zone 4, which leads 4500000. If kGk3 is changed so that the old text no
    // longer occurs, replace does nothing and zone 3 stays.
    zone4.replace(QStringLiteral("9.000000000|3.000000000|3500000.000"),
                  QStringLiteral("12.000000000|3.000000000|4500000.000"));
    auto datum = System(zone4, {385000.0, 5712000.0, 386000.0, 5713000.0});
    Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage2());
        // (385000 + 386000) / 2 = 385500, and the same for the northing.
        EXPECT_EQ(page.text(P2::kEasting), QStringLiteral("385500.00"));
        EXPECT_EQ(page.text(P2::kNorthing), QStringLiteral("5712500.00"));
        d.click(IDCANCEL);
    });
}

// A strip width of 0 stands for a system without zones. The sheet has to show it so and hand it
// back unchanged, without adding a zone to the false easting.
TEST_F(KxDatumDialogTest, ATransverseMercatorWithoutZonesOpensWithTheZoneSystemOffAndKeepsItsDefinition)
{
    using namespace kxdatumdialogtest;
    QString plain = kUtm32;
    // Width and false easting change together, because without zones the easting has no zone
    // number in front.
    plain.replace(QStringLiteral("6.000000000|32500000.000"), QStringLiteral("0.000000000|500000.000"));
    auto datum = System(plain, {385000.0, 5712000.0, 386000.0, 5713000.0});
    modal.onAnyBox(-2);
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        EXPECT_EQ(page.check(P1::kZoneCheck), 0);
        EXPECT_FALSE(page.visible(P1::kZoneNumber));
        EXPECT_EQ(page.text(P1::kZoneText), QStringLiteral("Streifenbreite unwirksam"));
        EXPECT_EQ(page.text(P1::kFalseEasting), QStringLiteral("500000.000"));
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    // Nothing was edited, so opening and confirming must reproduce the projection text exactly.
    EXPECT_EQ(Projection(*datum), plain.section(u'|', 0, 15));
}

// The settings hold the type as a number. The list has ten entries, so 9 is the last valid one
// (Plattkarte) and 12 falls back to the first, GK.
TEST_F(KxDatumDialogTest, ANewSystemOpensWithTheTypeOfTheLastOkAndAStoredTypeOutOfRangeIsGaussKrueger)
{
    using namespace kxdatumdialogtest;
    const struct
    {
        int stored;
        const char* shown;
    } cases[] = {{3, "Lambert"}, {12, "GK"}, {9, "Plattkarte"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        int stored = c.stored;
        // Written directly into the settings, as an earlier OK would have left it. It has to be
        // there before the sheet opens, because the type is taken from it on opening.
        KxServices::Get().GetPersist()->SaveKey(2, QStringLiteral("DatumDialog"), QStringLiteral("LASTTYPE"), &stored);
        auto datum = System(QString(), kUtmData);
        modal.onBox(QStringLiteral("Hinweis: Im Projekt ist bisher kein Koordinatensystem definiert!"), 1);
        EXPECT_EQ(Run(*datum, 15, 1,
                      [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
                          EXPECT_EQ(kxw::test::UiProbe(&s.GetPage1()).text(P1::kType), QString::fromUtf8(c.shown));
                          d.click(IDCANCEL);
                      }),
                  0);
        // Defaults filled in by the sheet must not reach the datum without OK.
        EXPECT_FALSE(datum->IsValid(0)) << "a cancel leaves the new system undefined";
    }
}

// Goes through the life of a favourite in three sheets: added and saved, offered again and chosen
// for another system, deleted. The settings carry it from one sheet to the next.
TEST_F(KxDatumDialogTest, AFavouriteKeepsAWholeDefinitionInTheSettingsAndBringsItBack)
{
    using namespace kxdatumdialogtest;
    // Ends each name in the stored list, so a name may contain blanks, and a single favourite also
    // has the separator after it.
    const QChar separator(0x7F);
    auto utm = System(kUtm32, kUtmData);
    QString utmDefinition;
    modal.onAnyBox(-2);
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxMiniDialog::kEditId), QStringLiteral("CRS-Name"));
        d.type(KxMiniDialog::kEditId, QStringLiteral("Mein UTM"));
        d.click(IDOK);
    });
    ASSERT_EQ(Run(*utm, 15, 1,
                  [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
                      kxw::test::UiProbe page(&s.GetPage1());
                      // The first entry is a prompt and not a favourite, so the favourites start
                      // at index 1 and a list with one favourite has two entries.
                      EXPECT_EQ(page.comboItems(P1::kFavourites), QStringList{QStringLiteral("Bitte wählen...")});
                      QString geoid;
                      // Taken from the sheet's working datum, because this is the state that the
                      // favourite is expected to store.
                      utmDefinition = s.GetPage1().GetWorkDatum()->GetDefinition(geoid);
                      AddFavourite(s);
                      EXPECT_EQ(page.text(P1::kFavourites), QStringLiteral("Mein UTM"));
                      // The definition is already in the list, so the second press leaves it at
                      // two entries.
                      AddFavourite(s);
                      EXPECT_EQ(page.comboItems(P1::kFavourites).size(), 2) << "a system is a favourite once";
                      d.click(IDOK);
                  }),
              1);
    EXPECT_EQ(Stored(QStringLiteral("FAVNAMES")), QStringLiteral("Mein UTM") + separator);
    // The definitions are kept under a key of their own, next to the names; with one favourite the
    // text is just its definition.
    EXPECT_EQ(Stored(QStringLiteral("FAVDAT")), utmDefinition);

    auto gk = System(kGk3, kGkData);
    kxw::test::ModalDriver again;
    // "mein" begins "Mein UTM" if case is ignored, which is enough for the question. With the
    // answer 2 the list stays as it was.
    again.onBoxContaining(QStringLiteral("Es gibt bereits ein Koordinatensystem mit dem Namen mein."), 2);
    again.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxMiniDialog::kEditId, QStringLiteral("mein"));
        d.click(IDOK);
    });
    again.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        kxw::test::UiProbe page(&sheet->GetPage1());
        EXPECT_EQ(page.text(P1::kType), QStringLiteral("GK"));
        AddFavourite(*sheet);
        EXPECT_EQ(page.comboItems(P1::kFavourites).size(), 2) << "a name that begins an entry's is asked about";
        // The list as it is after the user chose the entry: the box reports the choice to the page.
        sheet->GetPage1().GetFavourites()->SetCurSel(1);
        sheet->GetPage1().SendMessage(kxm::SelComboChosen, 1, 0);
        // The whole definition comes back: type, reference system and zone all change from those
        // of the Gauss-Krueger system the sheet was opened with.
        EXPECT_EQ(page.text(P1::kType), QStringLiteral("UTM"));
        EXPECT_EQ(page.text(P1::kSystemName), QStringLiteral("ETRS89"));
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("32"));
        d.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(gk->Query(QString(), nullptr, 0, 15, 1, feedback), 0);
    // The question about the name has to be the only box, so choosing the favourite raised none.
    EXPECT_EQ(again.boxes().size(), 1);

    // Deleting happens in the list alone at first. The OK then writes the list back, and the names
    // and the definitions have to lose the entry together.
    kxw::test::ModalDriver deleting;
    deleting.onAnyBox(-2);
    deleting.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        sheet->GetPage1().GetFavourites()->DeleteString(1);
        d.click(IDOK);
    });
    EXPECT_EQ(gk->Query(QString(), nullptr, 0, 15, 1, feedback), 1);
    EXPECT_EQ(Stored(QStringLiteral("FAVNAMES")), QString()) << "a deleted favourite leaves the settings";
    EXPECT_EQ(Stored(QStringLiteral("FAVDAT")), QString());
}

// A change of zone works on a target that refers to a start system. The controls that would change
// the reference system or the type are locked, and the meridian remains to be changed.
TEST_F(KxDatumDialogTest, ATargetEqualToItsStartIsRefusedAndAChangeOfZoneLocksTheSystem)
{
    using namespace kxdatumdialogtest;
    auto start = System(kUtm32, kUtmData);
    KxDatum target;
    // The start is held by the test for the whole query, as the target is checked against it at OK
    // and compared with it at the end.
    target.SetSourceDatum(start.get());
    modal.onAnyBox(-2);
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        kxw::test::UiProbe page(&sheet->GetPage1());
        for (const int id : {int(P1::kType), int(P1::kFavourites), int(P1::kSelectDatum), int(P1::kFromEpsg)})
            EXPECT_FALSE(page.enabled(id)) << id;
        EXPECT_FALSE(sheet->GetPage1().GetFavouriteBar().IsWindowEnabled());
        // Nothing has been changed yet, so the target equals its start and this OK has to be
        // refused.
        d.click(IDOK);
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 0);
        TypeAngle(page, P1::kAngle1, QStringLiteral("15"));
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    // Query kind 1 is the change of zone. The first box is the refusal of the equal systems; more
    // may follow at the second OK, hence the lower bound.
    ASSERT_EQ(target.Query(QString(), nullptr, 1, 15, 1, feedback), 1);
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Beide Referenzsysteme sind gleich.")));
    EXPECT_EQ(target.GetUtmLongitude(), 15.0);
    // (15 + 183) / 6 = 33: the zone follows from the typed meridian.
    EXPECT_EQ(target.GetZone(), 33);
    EXPECT_EQ(target.Compare(*start), 1) << "the zone changes, the reference system stays";
}

// A system without strips has no width to start from, so ticking the box first asks for one. With
// the proposed values accepted, the result is the usual zone definition.
TEST_F(KxDatumDialogTest, TickingTheZoneSystemOfASetWithoutStripsOpensTheStripSystemDialog)
{
    using namespace kxdatumdialogtest;
    QString plain = kUtm32;
    plain.replace(QStringLiteral("6.000000000|32500000.000"), QStringLiteral("0.000000000|500000.000"));
    auto datum = System(plain, kUtmData);
    modal.onAnyBox(-2);
    // This dialog opens on top of the running sheet, while the script is still inside its click on
    // the zone box. Its handler is therefore registered before Run.
    modal.onModal(KxZoneDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxZoneDialog::kWidth), QStringLiteral("6"));
        EXPECT_EQ(d.text(KxZoneDialog::kZone0), KxHexEdit::FormatAngle(-183.0, 5, 0, 0));
        d.click(IDOK);
    });
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        page.click(P1::kZoneCheck);
        EXPECT_EQ(page.check(P1::kZoneCheck), 1);
        EXPECT_TRUE(page.visible(P1::kZoneNumber));
        // Meridian 9 with base -183 and width 6 gives (9 + 183) / 6 = 32.
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("32"));
        EXPECT_TRUE(page.text(P1::kZoneText).startsWith(QStringLiteral("6°-Streifen ab ")));
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    // The width is 6 again and zone 32 has been put back in front of 500000, so the text equals
    // the definition that the plain one was made from.
    EXPECT_EQ(Projection(*datum), kUtm32.section(u'|', 0, 15));
}

// While the codes apply they determine the system, so its rows can be read but not changed.
// Clearing the box makes them editable and drops the codes, but not the values.
TEST_F(KxDatumDialogTest, ASystemFromAnEpsgCodeShowsItsCodesWithItsRowsDisabledUntilTheBoxIsCleared)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    const int codes[2] = {25832, 1149};
    datum->SetEPSGCode(codes);
    modal.onAnyBox(-2);
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        EXPECT_EQ(page.check(P1::kEpsgCheck), 1);
        EXPECT_EQ(page.text(P1::kEpsgCodes), QStringLiteral("25832; 1149"));
        for (const int id : {int(P1::kType), int(P1::kAngle1), int(P1::kScale), int(P1::kFalseEasting)}) {
            // Visible and disabled are checked as a pair: hiding the rows would also make them
            // uneditable, but would not show the system.
            EXPECT_TRUE(page.visible(id)) << id;
            EXPECT_FALSE(page.enabled(id)) << id;
        }
        page.click(P1::kEpsgCheck);
        EXPECT_FALSE(page.visible(P1::kEpsgCodes));
        EXPECT_TRUE(page.enabled(P1::kType));
        EXPECT_TRUE(page.enabled(P1::kAngle1));
        d.click(IDOK);
    });
    ASSERT_EQ(confirmed, 1);
    int stored[2] = {};
    datum->GetEPSGCode(stored);
    // The codes are gone from the datum while the projection is still the same.
    EXPECT_EQ(stored[0], 0) << "a cleared EPSG box leaves no code";
    EXPECT_EQ(Projection(*datum), kUtm32.section(u'|', 0, 15));
}

// Loads one datum with codes and then one without into the open sheet. The second load matters
// most: codes of the first must not stay behind.
TEST_F(KxDatumDialogTest, ShowingADatumTakesOverItsEpsgCodesOrClearsThem)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kGk3, kGkData);
    auto withCodes = System(kUtm32, kUtmData);
    const int codes[2] = {25832, 0};
    withCodes->SetEPSGCode(codes);
    Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        EXPECT_EQ(page.check(P1::kEpsgCheck), 0);
        EXPECT_EQ(s.LoadFromDatum(*withCodes), 1);
        // The layout is brought up to date after each load, before the controls are read.
        s.GetPage1().UpdateLayout();
        EXPECT_EQ(page.check(P1::kEpsgCheck), 1);
        // A second code of 0 is shown like any other and not left out.
        EXPECT_EQ(page.text(P1::kEpsgCodes), QStringLiteral("25832; 0"));
        EXPECT_EQ(page.text(P1::kType), QStringLiteral("UTM"));
        EXPECT_EQ(s.LoadFromDatum(*datum), 0);
        s.GetPage1().UpdateLayout();
        EXPECT_EQ(page.check(P1::kEpsgCheck), 0);
        EXPECT_FALSE(page.visible(P1::kEpsgCodes));
        d.click(IDCANCEL);
    });
}

// Query kind 2 fixes the reference system. A type normally brings its own system along, as UTM
// brings ETRS89 in the test of the new system; here the one of the datum has to stay.
TEST_F(KxDatumDialogTest, AFixedReferenceSystemKeepsTheDatumsOwnSystemForEveryType)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    modal.onAnyBox(-2);
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        kxw::test::UiProbe page(&sheet->GetPage1());
        EXPECT_FALSE(page.enabled(P1::kEpsgCheck));
        page.select(P1::kType, int(page.comboItems(P1::kType).indexOf(QStringLiteral("GK"))));
        EXPECT_EQ(page.text(P1::kSystemName), QStringLiteral("ETRS89")) << "not the type's DHDN";
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    ASSERT_EQ(datum->Query(QString(), nullptr, 2, 15, 1, feedback), 1);
    // The type did change, from 1 to 0, so the kept name is not due to an ignored selection.
    EXPECT_EQ(datum->GetProjection(nullptr), 0);
    EXPECT_EQ(datum->GetRefSystem().name, QStringLiteral("ETRS89"));
}

// Presses the button for three points: one without a zone number, one with a letter in it and one
// that is complete. The first two get a box and no result, the third a result and no box.
TEST_F(KxDatumDialogTest, BerechnenAnswersEveryTestPointWithItsResultOrTheReason)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kSampleData);
    modal.onBoxContaining(QStringLiteral("keine Zonennummer"), 1);
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    QString shown[3];
    Run(*datum, 15, KxDatumDialog::kTestPage, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage2());
        // (385235.9213 + 385633.66) / 2 = 385434.79065, shown with two decimals.
        EXPECT_EQ(page.text(P2::kEasting), QStringLiteral("385434.79")) << "the centre of the data";
        page.type(P2::kNorthing, QStringLiteral("5712505.05"));
        page.click(P2::kCalculate);
        shown[0] = page.text(P2::kLongitude);
        page.type(P2::kEasting, QStringLiteral("385434.7g"));
        page.click(P2::kCalculate);
        shown[1] = page.text(P2::kLongitude);
        // The same easting with zone 32 in front of it, which is all that was missing.
        page.type(P2::kEasting, QStringLiteral("32385434.79"));
        page.click(P2::kCalculate);
        // Both angles go into one text, latitude first, and are taken apart again after the sheet
        // has closed.
        shown[2] = page.text(P2::kLatitude) + u'|' + page.text(P2::kLongitude);
        d.click(IDCANCEL);
    });
    // Two boxes for three presses, so the complete point raised none. The order follows the
    // script.
    ASSERT_EQ(modal.boxes().size(), 2);
    const QString reason = modal.boxes()[0].text;
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Der Testpunkt lässt sich im Koordinatensystem ETRS89 nicht")))
        << reason.toStdString();
    // The message rounds the easting to whole metres: 385434.79 becomes 385435.
    EXPECT_TRUE(reason.contains(QStringLiteral("(um 385435 m) enthalten keine Zonennummer")));
    EXPECT_TRUE(reason.contains(QStringLiteral("(Zone 32, Hauptmeridian ")));
    EXPECT_TRUE(reason.contains(QStringLiteral("um 32500000 m")));
    EXPECT_EQ(modal.boxes()[1].text, kxw::DataExchange::MsgNumber()) << "letters in the easting";
    EXPECT_TRUE(shown[0].isEmpty());
    EXPECT_TRUE(shown[1].isEmpty());
    // echo "385434.79 5712505.05 0 0" | cct -d 9 -I +proj=utm +zone=32 +ellps=GRS80: 7.347575041 51.551988924
    const QStringList angles = shown[2].split(u'|');
    ASSERT_EQ(angles.size(), 2);
    // The expected angles come from the PROJ call quoted above, so they do not depend on the code
    // under test.
    EXPECT_NEAR(KxHexEdit::ReadAngle(angles[0]), 51.551988924, 1e-8);
    EXPECT_NEAR(KxHexEdit::ReadAngle(angles[1]), 7.347575041, 1e-8);
}

// Bare eastings don't fit the strip system that a new UTM system starts with. The first OK
// explains this and the second, with the zone box cleared, takes the same data.
TEST_F(KxDatumDialogTest, TheDefaultStripSystemSaysWhyTheSampleEastingsDoNotFitAndTakesThemWithoutZones)
{
    using namespace kxdatumdialogtest;
    auto datum = System(QString(), kSampleData);
    modal.onBoxContaining(QStringLiteral("keine Zonennummer"), 1);
    modal.onBoxContaining(QStringLiteral("Es wurde kein Geoid definiert"), -2);
    bool stayed = false;
    const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        page.select(P1::kType, TypeIndex(page, QStringLiteral("UTM")));
        EXPECT_EQ(page.check(P1::kZoneCheck), 1) << "the default is the strip system";
        d.click(IDOK);
        // Read between the two clicks on OK, as the window is closed after the second.
        stayed = d.window()->IsWindowVisible();
        page.click(P1::kZoneCheck);
        d.click(IDOK);
    });
    EXPECT_TRUE(stayed);
    ASSERT_GE(modal.boxes().size(), 1);
    const QString reason = modal.boxes()[0].text;
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Die Koordinaten des Projekts passen nicht zum zugeordneten "
                                                 "Koordinatensystem ETRS89.")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("keine Zonennummer")));
    EXPECT_TRUE(reason.contains(QStringLiteral("Add.konstante Rechts 500000 m")));
    EXPECT_EQ(confirmed, 1) << "without the strip system the eastings fit";
    double p[6] = {};
    EXPECT_EQ(datum->GetProjection(p), 1);
    // Width 0 marks the system without zones, and the false easting has lost the 32 in front.
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(p[3], 500000.0);
}

// Ticking the box asks for a code at once. If the selection is cancelled there is no code, so the
// tick has to go again and the rows stay editable.
TEST_F(KxDatumDialogTest, TickingTheEpsgBoxOpensTheSelectionAndCancelLeavesTheSystem)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    // The selection opens on top of the sheet from within the click on the box, so it needs a
    // handler before the sheet is run.
    modal.onModal(KxEPSGRefDialog::kTemplateId, [](kxw::test::UiProbe& e) { e.click(IDCANCEL); });
    modal.onBoxContaining(QStringLiteral("EPSG.mdb' wurde nicht gefunden."), 1);
    Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        ASSERT_TRUE(page.enabled(P1::kEpsgCheck));
        page.click(P1::kEpsgCheck);
        EXPECT_EQ(page.check(P1::kEpsgCheck), 0);
        EXPECT_TRUE(page.enabled(P1::kType));
        d.click(IDCANCEL);
    });
    // The test's data folder holds no EPSG database: the selection says so, once, on opening.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die EPSG-Datenbank '")))
        << modal.boxes()[0].text.toStdString();
    EXPECT_EQ(Projection(*datum), kUtm32.section(u'|', 0, 15));
}

// Letters in a number are reported at OK, and the page with the field stays in front. The
// corrected number then goes through in the same sheet.
TEST_F(KxDatumDialogTest, LettersOnTheReductionPageKeepItOpenWithTheMessage)
{
    using namespace kxdatumdialogtest;
    auto datum = System(kUtm32, kUtmData);
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    modal.onAnyBox(-2);
    int pageAfterLetters = -1;
    const int confirmed = Run(*datum, 15, KxDatumDialog::kReductionPage, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage3());
        page.type(P3::kEarthRadius, QStringLiteral("6371 km"));
        d.click(IDOK);
        pageAfterLetters = d.tabSel(kxw::PropertySheet::TabControlId);
        // With a comma this is 6371.5 km, which the datum keeps as 6371500 m.
        page.type(P3::kEarthRadius, QStringLiteral("6371,5"));
        d.click(IDOK);
    });
    EXPECT_EQ(pageAfterLetters, 2) << "the reduction page stays";
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
    EXPECT_EQ(confirmed, 1);
    EXPECT_DOUBLE_EQ(datum->GetEarthRadius(), 6371500.0) << "a comma is the page's decimal separator";
}

// A number that cannot be read is treated in two ways: while typing the meridians just go empty,
// and at OK there is a message and the dialog stays.
TEST_F(KxDatumDialogTest, LettersInTheStripSystemsBaseAreRefusedAndTheBaseStays)
{
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    bool stayed = false;
    modal.onModal(KxZoneDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The second character is the letter l and not the digit 1, a slip that is hard to see in
        // the field.
        d.type(KxZoneDialog::kBase, QStringLiteral("-l83"));
        EXPECT_EQ(d.text(KxZoneDialog::kZone0), QString()) << "no meridian from letters";
        EXPECT_TRUE(modal.boxes().empty()) << "no message while typing";
        d.click(IDOK);
        stayed = d.window()->IsWindowVisible();
        d.click(IDCANCEL);
    });
    KxZoneDialog dialog(6, -183.0, QPoint(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(modal.boxes().size(), 1);
    // The text was refused and the dialog cancelled, so the base is the one it was opened with.
    EXPECT_EQ(dialog.GetZoneBase(), -183.0);
}

// Repeats the same slip in three number fields. Each has to stop the OK, take the focus and accept
// its old text again without a trace in the definition.
TEST_F(KxDatumDialogTest, LettersInAProjectionsNumberKeepTheDefinitionPageOpenWithTheMessage)
{
    using namespace kxdatumdialogtest;
    const int fields[] = {int(P1::kScale), int(P1::kFalseEasting), int(P1::kFalseNorthing)};
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 3);
    modal.onAnyBox(-2);
    for (const int id : fields) {
        SCOPED_TRACE(id);
        auto datum = System(kUtm32, kUtmData);
        bool stayed = false;
        const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
            kxw::test::UiProbe page(&s.GetPage1());
            // The text as the page shows it. Typing it back has to give the old definition, which
            // also checks that showing and reading a number agree.
            const QString kept = page.text(id);
            page.type(id, QStringLiteral("0.9996x"));
            d.click(IDOK);
            stayed = d.window()->IsWindowVisible();
            // The focus leads the user to the field that holds the letter.
            EXPECT_EQ(page.focusId(), id);
            page.type(id, kept);
            d.click(IDOK);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(Projection(*datum), kUtm32.section(u'|', 0, 15)) << "the system as it was";
    }
    // The driver serves all three sheets and also collects other questions raised at OK. Counting
    // just this message shows that each field brought it once.
    const auto numberBoxes = std::count_if(modal.boxes().cbegin(), modal.boxes().cend(),
                                           [](const auto& box) { return box.text == kxw::DataExchange::MsgNumber(); });
    EXPECT_EQ(numberBoxes, 3);
}

// The same kind of angle is typed in all three formats. What is stored has to be degrees in each
// case, so the format affects the input but not the definition.
TEST_F(KxDatumDialogTest, AnglesTypedInEachDegreeFormatReachTheDefinitionAsDegrees)
{
    using namespace kxdatumdialogtest;
    const struct
    {
        int format;
        // In format 3 the digits after the point are minutes and seconds: 48.3015 is 48 degrees 30
        // minutes 15 seconds. In format 2 they are minutes with decimals: 54.4575 is 54 degrees
        // 45.75 minutes. In format 1 they are plain decimals.
        const char* keys[4]; // meridian, first and second parallel, latitude of origin
        double degrees[4];
    } cases[] = {
        {3,
         {"-3.30", "48.3015", "54.4530", "51.0730"},
         {-3.5, 48.0 + 30.0 / 60.0 + 15.0 / 3600.0, 54.0 + 45.0 / 60.0 + 30.0 / 3600.0, 51.125}},
        {2,
         {"10.155", "48.305", "54.4575", "51.075"},
         {10.0 + 15.5 / 60.0, 48.0 + 30.5 / 60.0, 54.0 + 45.75 / 60.0, 51.125}},
        {1, {"10.25", "48.5", "54.125", "-51.125"}, {10.25, 48.5, 54.125, -51.125}},
    };
    const int fields[4] = {P1::kAngle1, P1::kAngle2, P1::kAngle3, P1::kAngle4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Set before the sheet is opened, because the angle fields start in the format of this
        // setting.
        app.SetSetting(c.format, kDegreeFormat);
        auto datum = System(kUtm32, kUtmData);
        const int confirmed = Run(*datum, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
            kxw::test::UiProbe page(&s.GetPage1());
            page.select(P1::kType, TypeIndex(page, QStringLiteral("Lambert II")));
            const QWidget* scale = s.GetPage1().GetDlgItem(P1::kScale)->GetWidget();
            for (int i = 0; i < 4; ++i) {
                const QWidget* field = s.GetPage1().GetAngleField(fields[i])->GetWidget();
                EXPECT_LT(field->width(), scale->width()) << "the unit list takes the field's right end";
                TypeAngle(page, fields[i], QString::fromLatin1(c.keys[i]));
                // Checked in the field as well as in the datum below, so a failure shows whether
                // the typing or the transfer at OK went wrong.
                EXPECT_NEAR(Degrees(s, fields[i]), c.degrees[i], 1e-12) << c.keys[i];
            }
            d.click(IDOK);
        });
        ASSERT_EQ(confirmed, 1);
        double p[6] = {};
        ASSERT_EQ(datum->GetProjection(p), 4);
        // The indices change places here: the first field is the meridian p[1], the second the
        // first parallel p[0], and the latitude of origin is p[5].
        EXPECT_NEAR(p[1], c.degrees[0], 1e-9);
        EXPECT_NEAR(p[0], c.degrees[1], 1e-9);
        EXPECT_NEAR(p[2], c.degrees[2], 1e-9);
        EXPECT_NEAR(p[5], c.degrees[3], 1e-9);
    }
}

// Covers the bar itself and the name dialog it opens. The place of the dialog is measured inside
// its own handler and compared after the sheet has closed.
TEST_F(KxDatumDialogTest, TheFavouritesBarHasOneButtonWhoseNameDialogOpensAtTheBarAndACancelAddsNothing)
{
    using namespace kxdatumdialogtest;
    auto utm = System(kUtm32, kUtmData);
    QPoint bar, opened;
    modal.onAnyBox(-2);
    modal.onModal(KxMiniDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Taken while the dialog is open, as its window has no place on the screen to ask for
        // later.
        opened = d.window()->GetWindowRect().topLeft();
        d.pressKey(Qt::Key_Escape);
    });
    const int confirmed = Run(*utm, 15, 1, [&](kxw::test::UiProbe& d, KxDatumDialog& s) {
        kxw::test::UiProbe page(&s.GetPage1());
        KxToolBarCtrl& favourites = s.GetPage1().GetFavouriteBar();
        ASSERT_TRUE(favourites.IsWindow());
        EXPECT_EQ(favourites.GetWidget()->actions().size(), 1);
        ASSERT_NE(favourites.FindButton(P1::kAddFavourite), nullptr);
        EXPECT_FALSE(favourites.FindButton(P1::kAddFavourite)->icon().isNull()) << "the bar's picture";
        EXPECT_EQ(s.GetPage1().GetDlgItem(P1::kFavouriteBar), nullptr) << "the bar replaces its placeholder";
        // Read before the button is pressed, so both positions belong to the same place of the
        // sheet.
        bar = favourites.GetWindowRect().topLeft();
        AddFavourite(s);
        // By now the name dialog has come and gone with Escape, and the list still has nothing but
        // its prompt.
        EXPECT_EQ(page.comboItems(P1::kFavourites), QStringList{QStringLiteral("Bitte wählen...")});
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    // The dialog opens 3 pixels to the right of and 2 below the bar's top left corner.
    EXPECT_EQ(opened, bar + QPoint(3, 2));
    EXPECT_EQ(Stored(QStringLiteral("FAVNAMES")), QString()) << "a cancelled name adds no favourite";
}
