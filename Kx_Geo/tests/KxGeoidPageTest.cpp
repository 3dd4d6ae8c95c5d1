// The geoid page of the coordinate system sheet offscreen, on a project in UTM zone 32: the kinds in the combo's
// order with their codes and the controls each shows, the definition of a grid geoid shown in the fields and
// written back changed at OK, a point-file geoid chosen with "&Datei..." whose reference-system line fixes the
// system (without one "&Ref. System..." stays open to the user), and the new area around the project's data that
// the page proposes from its third activation on (the numbers worked by hand in the test).

#include "geoid/ui/KxGeoidPage.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/ui/KxCoreApp.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidEditSession.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxDatumDialog.h"
#include "refsys/ui/KxSelRefDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kxgeoidpagetest
{
using P = KxGeoidPage;
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
/// The place of the geoid page among definition, test, reduction, geoid and status.
constexpr int kGeoidTab = 3;
/// The name box of the file dialog.
constexpr int kFileNameBox = 1156;

using Script = std::function<void(kxw::test::UiProbe& sheet, kxw::test::UiProbe& page, KxGeoidPage& geoidPage)>;

class KxGeoidPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        systems.Load();
        datum = project->GetOrMakeDatum();
        ASSERT_NE(datum, nullptr);
        ASSERT_EQ(datum->SetDefinition(kUtm32, QString()), 1);
        // The built-in model is not complete in this version: the sheet is shown a GCG05 geoid, whose grid the
        // small fixture stands in for.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("geoid/gcg_small.gcg")),
                                folders.dat + QStringLiteral("GCG05")));
    }
    void TearDown() override { app.SetMainWnd(nullptr); }
    /// Gives the system a geoid of that kind over 500000/5700000 - 510000/5710000 with 2000 m.
    void DefineGeoid(unsigned kind, int systemNumber)
    {
        KxGeoid geoid(datum, &systems, &feedback);
        const KxRect area(500000, 5700000, 510000, 5710000);
        ASSERT_EQ(geoid.SetDefinition(kind, systems.FindByNumber(systemNumber), QString(), &area, 2000.0), 1);
        ASSERT_TRUE(KxGeoidEditSession::SetGeoidText(*datum, geoid.GetDefinitionText()));
    }
    /// Runs the sheet on the geoid page with the script; the query's result.
    int Run(const Script& script)
    {
        modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
            ASSERT_NE(sheet, nullptr);
            kxw::test::UiProbe page(&sheet->GetGeoidPage());
            script(d, page, sheet->GetGeoidPage());
        });
        KxDialogFeedback sheetFeedback;
        return datum->Query(QString(), nullptr, 0, 15, KxDatumDialog::kGeoidPage, sheetFeedback);
    }
    /// The geoid the system has: kind, file, area and distance.
    unsigned Stored(QString& file, KxRect& area, double& dist, KxRefSystem** system = nullptr)
    {
        QString text;
        datum->GetDefinition(text);
        KxGeoid geoid(datum, &systems, &feedback);
        if (!geoid.SetDefinitionText(text)) return 0;
        unsigned kind = 0;
        KxRefSystem* named = geoid.GetDefinition(&kind, file, &area, &dist);
        if (system) *system = named;
        return kind;
    }
    void AddPoint(const QString& name, double x, double y)
    {
        int mode = 0;
        project->LockView(1);
        project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, x, y, 1e100, nullptr,
                                           nullptr, -1, &mode, 1);
        project->LockView(0);
    }
    /// The next file dialog (the suite's own, 1130): the path it started at kept, the folder of `path` shown, its
    /// name entered and OK pressed.
    void AnswerFile(const QString& path)
    {
        modal.onModal(KxFileDialog::kTemplateId, [this, path](kxw::test::UiProbe& ui) {
            const auto* shown = dynamic_cast<KxFileDialog*>(ui.dialog());
            starts.push_back(QDir(shown ? shown->GetFolderName() : QString()).filePath(ui.text(kFileNameBox)));
            const QFileInfo file(path);
            ui.type(kFileNameBox, file.absolutePath());
            ui.click(IDOK);
            ui.type(kFileNameBox, file.fileName());
            ui.click(IDOK);
        });
    }

    QTemporaryDir temp;
    kxw::Wnd mainWindow;
    KxCoreApp app;
    kxtest::DataFolders folders;
    kxw::test::ModalDriver modal;
    KxRefSystems systems;
    KxTestProject project;
    KxDatum* datum = nullptr;
    KxRecordingFeedback feedback;
    QStringList starts;
};
} // namespace kxgeoidpagetest

using kxgeoidpagetest::KxGeoidPageTest;

TEST_F(KxGeoidPageTest, TheKindsFollowTheComboTextsWithTheirCodesAndShowTheirControls)
{
    using kxgeoidpagetest::P;
    DefineGeoid(KxGeoid::kGcg05, 2);
    struct Case
    {
        const char* text;
        unsigned kind;
        bool area, file, system;
    };
    const Case cases[] = {{"Kein Geoid", 0, false, false, false}, {"WGS", 1, true, false, true},
                          {"GCG05", 2, true, false, true},        {"GCG2011", 3, true, false, true},
                          {"GCG2016", 7, true, false, true},      {"CHGEO04", 4, true, false, true},
                          {"EGG97", 5, true, false, true},        {"Von Datei", 6, false, true, true}};
    Run([&](kxw::test::UiProbe& d, kxw::test::UiProbe& page, KxGeoidPage& geoidPage) {
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), kxgeoidpagetest::kGeoidTab);
        ASSERT_EQ(page.comboItems(P::kKind).size(), 8);
        for (int i = 0; i < 8; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.text);
            EXPECT_EQ(page.comboItems(P::kKind).value(i), QString::fromUtf8(c.text));
            page.select(P::kKind, i);
            EXPECT_EQ(geoidPage.GetKind(), c.kind);
            EXPECT_EQ(page.visible(P::kEast), c.area);
            EXPECT_EQ(page.visible(P::kDistance), c.area);
            EXPECT_EQ(page.visible(P::kFileButton), c.file);
            EXPECT_EQ(page.visible(P::kFile), c.file);
            EXPECT_EQ(page.visible(P::kRefSystem), c.system);
            if (c.kind == 2 || c.kind == 7) {
                EXPECT_EQ(page.text(P::kSystemName), QStringLiteral("ETRS89")) << "the grids' system, fixed";
                EXPECT_FALSE(page.enabled(P::kRefSystem));
            }
        }
        d.click(IDCANCEL);
    });
}

TEST_F(KxGeoidPageTest, TheDefinitionIsShownAndWrittenBackChangedAtOk)
{
    using kxgeoidpagetest::P;
    DefineGeoid(KxGeoid::kGcg05, 2);
    const int confirmed = Run([&](kxw::test::UiProbe& d, kxw::test::UiProbe& page, KxGeoidPage&) {
        EXPECT_EQ(page.text(P::kKind), QStringLiteral("GCG05"));
        EXPECT_EQ(page.text(P::kEast), QStringLiteral("500000"));
        EXPECT_EQ(page.text(P::kNorth), QStringLiteral("5700000"));
        EXPECT_EQ(page.text(P::kWidth), QStringLiteral("10000"));
        EXPECT_EQ(page.text(P::kHeight), QStringLiteral("10000"));
        EXPECT_EQ(page.text(P::kDistance), QStringLiteral("2000"));
        EXPECT_EQ(page.text(P::kSystemName), QStringLiteral("ETRS89"));
        EXPECT_FALSE(page.enabled(P::kRefSystem)) << "the grid's system is fixed";
        page.type(P::kEast, QStringLiteral("501000"));
        page.type(P::kWidth, QStringLiteral("20000"));
        page.type(P::kDistance, QStringLiteral("1000"));
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    QString file;
    KxRect area;
    double dist = 0.0;
    ASSERT_EQ(Stored(file, area, dist), KxGeoid::kGcg05);
    EXPECT_DOUBLE_EQ(area.left, 501000.0);
    EXPECT_DOUBLE_EQ(area.bottom, 5700000.0);
    EXPECT_DOUBLE_EQ(area.right, 521000.0);
    EXPECT_DOUBLE_EQ(area.top, 5710000.0);
    EXPECT_DOUBLE_EQ(dist, 1000.0);
}

TEST_F(KxGeoidPageTest, APointFileChosenWithDateiGivesItsSystemOrLeavesTheChoiceOpen)
{
    using kxgeoidpagetest::P;
    const QString withLine = kxtest::DataPath(QStringLiteral("geoid/geoid_points.DAT"));
    const QString withoutLine = kxtest::DataPath(QStringLiteral("geoid/geoid_points_noref.DAT"));
    const int confirmed = Run([&](kxw::test::UiProbe& d, kxw::test::UiProbe& page, KxGeoidPage&) {
        EXPECT_EQ(page.text(P::kKind), QStringLiteral("Kein Geoid"));
        page.select(P::kKind, 7);
        AnswerFile(withoutLine);
        page.click(P::kFileButton);
        EXPECT_EQ(page.text(P::kFile), withoutLine);
        EXPECT_TRUE(page.enabled(P::kRefSystem)) << "a file without system line leaves the choice open";
        modal.onModal(KxSelRefDialog::kTemplateId, [](kxw::test::UiProbe& s) { s.click(IDCANCEL); });
        page.click(P::kRefSystem);
        EXPECT_EQ(modal.dialogs().count(KxSelRefDialog::kTemplateId), 1);

        AnswerFile(withLine);
        page.click(P::kFileButton);
        EXPECT_EQ(starts.value(1), withoutLine) << "the file dialog starts at the field";
        EXPECT_EQ(page.text(P::kSystemName), QStringLiteral("ETRS89")) << "the file's line";
        EXPECT_FALSE(page.enabled(P::kRefSystem));
        d.click(IDOK);
    });
    EXPECT_EQ(confirmed, 1);
    QString file;
    KxRect area;
    double dist = 0.0;
    KxRefSystem* system = nullptr;
    ASSERT_EQ(Stored(file, area, dist, &system), KxGeoid::kPointFile);
    EXPECT_EQ(file, withLine);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetName(), QStringLiteral("ETRS89"));
}

// Points around 601700/5800600 (3400 m by 1200 m) miss the area 500000/5700000 + 10000 x 10000. The sheet makes
// every page active twice while it lays itself out, so the page's first showing is its third activation and
// already proposes the data's extent with a kilometre to spare: east round((601700 - 3400 / 2) / 1000 - 1) * 1000
// = 599000, north round((5800600 - 1200 / 2) / 1000 - 1) * 1000 = 5799000, width trunc(3.4 + 2) * 1000 = 5000,
// height trunc(1.2 + 2) * 1000 = 3000, 500 m; 599000..604000 x 5799000..5802000 holds the data, so it stays.
TEST_F(KxGeoidPageTest, FromTheThirdActivationOnAnAreaAroundTheDataIsProposed)
{
    using kxgeoidpagetest::P;
    DefineGeoid(KxGeoid::kGcg05, 2);
    AddPoint(QStringLiteral("1"), 600000.0, 5800000.0);
    AddPoint(QStringLiteral("2"), 603400.0, 5801200.0);
    Run([&](kxw::test::UiProbe& d, kxw::test::UiProbe& page, KxGeoidPage&) {
        EXPECT_EQ(page.text(P::kEast), QStringLiteral("599000"));
        EXPECT_EQ(page.text(P::kNorth), QStringLiteral("5799000"));
        EXPECT_EQ(page.text(P::kWidth), QStringLiteral("5000"));
        EXPECT_EQ(page.text(P::kHeight), QStringLiteral("3000"));
        EXPECT_EQ(page.text(P::kDistance), QStringLiteral("500"));
        page.type(P::kDistance, QStringLiteral("800"));
        d.select(kxw::PropertySheet::TabControlId, 0);
        d.select(kxw::PropertySheet::TabControlId, kxgeoidpagetest::kGeoidTab);
        EXPECT_EQ(page.text(P::kEast), QStringLiteral("599000")) << "an area over the data stays";
        EXPECT_EQ(page.text(P::kDistance), QStringLiteral("800"));
        page.type(P::kEast, QStringLiteral("700000"));
        d.select(kxw::PropertySheet::TabControlId, 0);
        d.select(kxw::PropertySheet::TabControlId, kxgeoidpagetest::kGeoidTab);
        EXPECT_EQ(page.text(P::kEast), QStringLiteral("599000")) << "an area moved off the data is proposed anew";
        EXPECT_EQ(page.text(P::kDistance), QStringLiteral("500"));
        d.click(IDCANCEL);
    });
}

TEST_F(KxGeoidPageTest, AnAreaOverTheDataIsKeptAtOpening)
{
    using kxgeoidpagetest::P;
    DefineGeoid(KxGeoid::kGcg05, 2);
    AddPoint(QStringLiteral("1"), 504000.0, 5704000.0);
    AddPoint(QStringLiteral("2"), 512000.0, 5706000.0);
    Run([&](kxw::test::UiProbe& d, kxw::test::UiProbe& page, KxGeoidPage&) {
        EXPECT_EQ(page.text(P::kEast), QStringLiteral("500000"));
        EXPECT_EQ(page.text(P::kWidth), QStringLiteral("10000"));
        EXPECT_EQ(page.text(P::kDistance), QStringLiteral("2000"));
        d.click(IDCANCEL);
    });
}
