// "NAS XML Datei importieren" offscreen on the ALKIS fixture of the NAS reader (Kx_Core/tests/data/nas/stock.xml:
// one system ETRS89_UTM32 with three point classes, two line classes and a parcel text of model type DKKM1000, one
// owner): the page "Plan" with its file text, plan name, system row, scale and placement, zone numbers, model type
// and scope; the mapping pages with their default and user list files; the owner page; OK drawing the mapped
// classes into a new plan.

#include "imex/ui/KxNASLoadDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxFaceSamples.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "document/ui/KxPlanDocument.h"
#include "files/ui/KxFileDialog.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "files/KxFolders.h"
#include "imex/ui/KxNASLoadFunctionsDialog.h"
#include "imex/ui/KxNASLoadSheet.h"
#include "list/ui/KxListCtrl.h"
#include "files/KxMapData.h"
#include "files/KxPersistence.h"
#include "nas/KxNASMap.h"
#include "nas/KxNASRecords.h"
#include "nas/ui/KxNASAccuracyDialog.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/ui/KxSelFontDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <functional>
#include <map>

namespace
{
const char* const kNASLoadSystem = "ETRS89_UTM32";

// A file that cannot be opened and an empty file both give an empty array. The CSV test relies on
// this when no file has been written.
QByteArray NASLoadReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces an existing file and succeeds only if all bytes were taken. The file is opened without
// text mode, so the "\r\n" in the test data reaches the disk unchanged.
bool NASLoadWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// The import dialog whose user stops the first import at its first feature.
struct NASLoadStoppedOnce : KxNASLoadDialog
{
    // As long as stops is above zero it counts down and returns 0, which ends the import; the
    // comma expression yields the 0 and not the counter. Later calls go to the base class, so a
    // second OK on the same dialog runs through. The using declaration below keeps the base
    // class's other overloads visible, which this override would hide.
    int ShowProcess(double percent) override
    {
        if (stops > 0) return --stops, 0;
        return KxNASLoadDialog::ShowProcess(percent);
    }
    using KxNASLoadDialog::ShowProcess;
    // The number of progress calls that are answered with a stop. With 1, the first import ends
    // and the next one is left alone.
    int stops = 1;
};

// SetUp() reads the fixture once into the members, and Run() hands them to the dialog's pages,
// mostly by address. A test can therefore change summary, functions or accuracy before Run() and
// the pages see it, and changes the pages make can be read from the same members afterwards. The
// members have to outlive the dialog, which is a local of the test body.
class KxNASLoadDialogTest : public KxDataFoldersFixture
{
protected:
    // The folders are set up first, because the later steps ask for the temporary and the user
    // folder. The fixture file is copied because the import derives the owner CSV's path from it
    // and would otherwise write beside the original. The request's pointers must be set before
    // ReadNASFiles() fills the lists behind them.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
        path = QDir(temp.path()).filePath(QStringLiteral("stock.xml"));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../Kx_Core/tests/data/nas/stock.xml")), path));
        usr = KxServices::Get().GetFolders()->GetUsrFolder(1);
        request.lines = request.texts = request.owners = true;
        request.lineFunctions = &functions;
        request.modelKinds = &models;
        request.attributeValues = &attributes;
        request.acquisitions = &origins;
        ASSERT_EQ(KxDrawDoc::ReadNASFiles({path}, lists, summary, defaultCrs, request, QString(), feedback), 1);
    }
    // A scripted dialog or message box that never came up fails the test here. Registering a
    // script is thus also the claim that the dialog appears.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    /// Fills the dialog as the document does and runs it with the script.
    int Run(KxNASLoadDialog& dialog, KxDrawDoc* document, const std::function<void(KxNASLoadDialog&)>& script,
            int sheetIndex = -1)
    {
        // The document is set before the pages are filled, in the order the dialog needs for its
        // later OK. A null document serves the tests that never import.
        dialog.SetDocument(document);
        KxNASLoadSheet& pages = dialog.GetSheet();
        // A sheet index of -1 asks for a new plan; 0 or more names an existing sheet of the
        // document, whose scale and name the page then takes over.
        pages.Plan().SetFileInfo({path}, sheetIndex, summary.crsList, defaultCrs, lists.extents, models, document);
        pages.Points().SetClassList(&summary.pointClasses, &accuracy);
        pages.Lines().SetClassList(&summary.lineClasses, &functions, &origins);
        pages.Texts().SetClassList(&summary.textClasses);
        pages.Owners().SetOwners(int(lists.owners.size()));
        dialog.SetFeatures(&lists, {path});
        // The script is registered before DoModal(), which does not return until the dialog has
        // closed. The script itself has to close it, with EndDialog() or by an OK that succeeds;
        // the result returned here is the one it closed with.
        modal.onModal(KxNASLoadDialog::kTemplateId, [&](kxw::test::UiProbe&) { script(dialog); });
        return int(dialog.DoModal());
    }

    /// With a default file giving AX_Grenzpunkt symbol 12 and the user file, runs the dialog with the points page,
    /// "Standardwerte" answered with "Ja".
    void RunWithResetFiles(const QByteArray& userFile,
                           const std::function<void(KxNASLoadDialog&, KxNASLoadPage2&, KxListCtrl*)>& script)
    {
        // Both files are written before the dialog exists, since the page reads them while it is
        // being filled. The default file gives symbol 12 and rotation 0.00, so a user file with
        // other numbers shows which of the two a row came from.
        const QString dat = KxServices::Get().GetFolders()->GetDatFolder(1);
        ASSERT_TRUE(NASLoadWrite(dat + QStringLiteral("NASSymbols.DAT"),
                                 "[NASFileDrawPointList]\r\nAX_Grenzpunkt|1|3|12|1.0|0.00\r\n"));
        ASSERT_TRUE(NASLoadWrite(usr + QStringLiteral("NASDrawPointLists.LDX"), userFile));
        KxNASLoadDialog dialog;
        // This answer is registered for all callers, and TearDown() objects to unused ones, so the
        // script passed in has to call ResetToDefaults(). It must also end the dialog with
        // IDCANCEL, which the check around Run() expects.
        modal.onBoxContaining(QString::fromUtf8("Standardwerte zurückgesetzt"), 1);
        ASSERT_EQ(Run(dialog, nullptr,
                      [&](KxNASLoadDialog& d) {
                          KxNASLoadPage2& points = d.GetSheet().Points();
                          KxListCtrl* list = points.GetClassList();
                          ASSERT_NE(list, nullptr);
                          script(d, points, list);
                      }),
                  IDCANCEL);
    }

    /// Page 1 points, 2 lines or 3 texts made current, its first row selected and shown in the panel.
    static KxNASLoadClassPage* ShowFirstRow(KxNASLoadDialog& dialog, int number)
    {
        KxNASLoadSheet& pages = dialog.GetSheet();
        pages.SetActivePage(number);
        KxNASLoadClassPage* const classPages[] = {&pages.Points(), &pages.Lines(), &pages.Texts()};
        KxNASLoadClassPage* page = classPages[number - 1];
        if (KxListCtrl* list = page->GetClassList()) list->SetCurSel(0);
        page->ShowCurrentRow();
        return page;
    }

    /// The class names of the rows of a list.
    static QStringList Column(KxListCtrl* list, int column)
    {
        QStringList texts;
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            texts << list->GetItemText(row, column);
        return texts;
    }

    QString path;
    QString usr;
    // The dialog receives the address of these lists and reads the features from them at OK, so
    // they must stay unchanged and alive until DoModal() has returned.
    KxNASFeatureLists lists;
    KxNASMapSummary summary;
    QString defaultCrs;
    // Functions are rewritten by the line page: switching them on completes an entry in place, and
    // the tests read the result from this member.
    QStringList functions, models, attributes, origins;
    // Stays empty except in the catalogue test, which adds its values before Run().
    KxStringArray accuracy;
    KxNASMapRequest request;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace

// The number in brackets leaves out the file that is named, so three paths give "und 2 Dateien". A
// single path stands alone.
TEST(KxNASLoadPage1Test, TheFileTextNamesTheFurtherFiles)
{
    KxDrawRegisterResources();
    const struct
    {
        QStringList paths;
        QString text;
    } cases[] = {
        {{QStringLiteral("/d/a.xml")}, QStringLiteral("/d/a.xml")},
        {{QStringLiteral("/d/a.xml"), QStringLiteral("/d/b.xml"), QStringLiteral("/d/c.xml")},
         QStringLiteral("/d/a.xml (und 2 Dateien)")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxNASLoadPage1::FileText(c.paths), c.text);
}

TEST_F(KxNASLoadDialogTest, ThePlanPageShowsTheFileTheSystemAndThePlanItGives)
{
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadPage1& plan = d.GetSheet().Plan();
                      kxw::test::UiProbe page(&plan);
                      EXPECT_EQ(d.GetWindowText(), QStringLiteral("NAS XML Datei importieren"));
                      EXPECT_EQ(page.text(KxNASLoadPage1::kFileEdit), path);
                      EXPECT_EQ(page.text(KxNASLoadPage1::kNameEdit), QStringLiteral("stock"));
                      ASSERT_NE(plan.GetSystemList(), nullptr);
                      EXPECT_EQ(Column(plan.GetSystemList(), 0), QStringList{QString::fromLatin1(kNASLoadSystem)});
                      EXPECT_EQ(Column(plan.GetSystemList(), 1), QStringList{QStringLiteral("6")});
                      EXPECT_EQ(plan.GetSelectedSystem(), QString::fromLatin1(kNASLoadSystem));
                      EXPECT_EQ(plan.GetModelType(), QStringLiteral("DKKM1000"));
                      // Scale 500 on the fixture's extents of 300.125 m x 300.875 m, with the zone number 32
                      // (python: '%.2f' % (300.125 / 500 * 100) and the same for 300.875).
                      page.type(KxNASLoadPage1::kScaleEdit, QStringLiteral("500"));
                      // The text shows the size with two digits, while GetPlacement() returns it
                      // unrounded: 300.125 / 500 * 100 is 60.025 and appears as 60.02.
                      EXPECT_EQ(page.text(KxNASLoadPage1::kSizeText),
                                QString::fromUtf8("Plangröße 60.02 X 60.17 cm"));
                      EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("32512000.000"));
                      double out[8];
                      // The input is checked before the placement is fetched, in the order the
                      // dialog's OK uses.
                      ASSERT_TRUE(plan.CheckInput());
                      plan.GetPlacement(out);
                      // The origin comes first, with the zone number 32 in front of the east value
                      // 512000. Then comes the 2 x 2 matrix with 100 / 500 = 0.2 plan cm per metre
                      // on its diagonal, and last the plan's width and height in cm.
                      const double expected[8] = {32512000.0, 5700000.0, 0.2, 0.0, 0.0, 0.2, 60.025, 60.175};
                      for (int i = 0; i < 8; ++i)
                          EXPECT_NEAR(out[i], expected[i], 1e-9) << i;
                      QString system, name, model;
                      int index = 0, zone = 0;
                      KxRect range;
                      EXPECT_EQ(plan.GetChoices(system, name, index, zone, range, model), 4) << "Temporär";
                      // -1 stands for a new plan, matching the sheet index Run() was given, and
                      // the 1 below says that the zone number is kept.
                      EXPECT_EQ(index, -1);
                      EXPECT_EQ(zone, 1);
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

namespace
{
/// Runs the page "Plan" alone in a dialog of its sheet on systems and extents of the test's own.
class KxNASLoadPlanPageTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
    }
    // The first system becomes the default one, by its name alone: "LOKAL|1|0|0" gives "LOKAL",
    // and an empty list gives an empty name. The file does not have to exist, because the page
    // takes just the plan name from its path. Scripts must not close the dialog themselves, as it
    // is ended here after them.
    void Run(const QStringList& systems, const std::vector<KxRect>& extents, const QStringList& modelTypes,
             const std::function<void(KxNASLoadPage1&, kxw::test::UiProbe&)>& script)
    {
        KxNASLoadDialog dialog;
        dialog.GetSheet().Plan().SetFileInfo({QStringLiteral("/d/Flur 3.xml")}, -1, systems,
                                             systems.value(0).section(u'|', 0, 0), extents, modelTypes, nullptr);
        modal.onModal(KxNASLoadDialog::kTemplateId, [&](kxw::test::UiProbe&) {
            KxNASLoadPage1& plan = dialog.GetSheet().Plan();
            kxw::test::UiProbe page(&plan);
            script(plan, page);
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Checked at the end of each call and not in TearDown(), so that a test which runs several
        // cases notices the one whose dialog did not open.
        EXPECT_TRUE(modal.unusedScripts().isEmpty());
    }
    kxw::test::ModalDriver modal;
};
} // namespace

// The extents are 1250 m by 800 m, and 1250 / 500 * 100 = 250 cm, 800 / 500 * 100 = 160 cm. The
// plan name is the file name without its extension, with the blank in it kept.
TEST_F(KxNASLoadPlanPageTest, ScaleFiveHundredOnTwelveHundredFiftyByEightHundredMetres)
{
    Run({QStringLiteral("LOKAL|1|0|0")}, {KxRect(1000.0, 2000.0, 2250.0, 2800.0)}, {},
        [](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
            EXPECT_EQ(page.text(KxNASLoadPage1::kNameEdit), QStringLiteral("Flur 3"));
            page.type(KxNASLoadPage1::kScaleEdit, QStringLiteral("500"));
            EXPECT_EQ(page.text(KxNASLoadPage1::kSizeText), QString::fromUtf8("Plangröße 250.00 X 160.00 cm"));
            ASSERT_TRUE(plan.CheckInput());
            double out[8];
            plan.GetPlacement(out);
            const double expected[8] = {1000.0, 2000.0, 0.2, 0.0, 0.0, 0.2, 250.0, 160.0};
            for (int i = 0; i < 8; ++i)
                EXPECT_NEAR(out[i], expected[i], 1e-9) << i;
        });
}

// Taking the zone number away subtracts 32000000, so 32350000 becomes 350000. The second system
// has the same east values but a name with neither GK nor UTM, and its range must stay as it is.
// The second click has to bring the old numbers back exactly.
TEST_F(KxNASLoadPlanPageTest, TheZoneNumberComesAndGoesWithTheCheckBox)
{
    const QStringList systems{QStringLiteral("ETRS89_UTM32|1|1|0"), QStringLiteral("LOCAL|1|0|0")};
    const std::vector<KxRect> extents{KxRect(32350000.0, 5600000.0, 32351000.0, 5601000.0),
                                      KxRect(32350000.0, 10.0, 32351000.0, 20.0)};
    Run(systems, extents, {}, [](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
        // The box starts ticked, since this first click leaves it at 0.
        page.click(KxNASLoadPage1::kZoneCheck);
        EXPECT_EQ(page.check(KxNASLoadPage1::kZoneCheck), 0);
        EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("350000.000"));
        EXPECT_EQ(page.text(KxNASLoadPage1::kMaxXEdit), QStringLiteral("351000.000"));
        EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 350000.0);
        EXPECT_DOUBLE_EQ(plan.GetSystemExtents().right, 351000.0);
        EXPECT_DOUBLE_EQ(plan.GetWorkingRange(1).left, 32350000.0) << "a name without GK and UTM";
        page.click(KxNASLoadPage1::kZoneCheck);
        EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("32350000.000"));
        EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).right, 32351000.0);
    });
}

// DKKM500 is chosen where it is offered, even as the second entry, and DKKM1000 is kept beside
// DLKM. With no model type in the file the name is empty and the combo box is hidden.
TEST_F(KxNASLoadPlanPageTest, TheModelTypeAndTheScope)
{
    const struct
    {
        QStringList models;
        QString chosen;
    } cases[] = {
        {{QStringLiteral("DKKM1000"), QStringLiteral("DKKM500")}, QStringLiteral("DKKM500")},
        {{QStringLiteral("DKKM1000"), QStringLiteral("DLKM")}, QStringLiteral("DKKM1000")},
        {{}, QString()},
    };
    for (const auto& c : cases) {
        Run({QStringLiteral("ETRS89_UTM32|1|0|0")}, {KxRect(0, 0, 10, 10)}, c.models,
            [&](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
                EXPECT_EQ(plan.GetModelType(), c.chosen);
                EXPECT_EQ(page.visible(KxNASLoadPage1::kModelCombo), !c.models.isEmpty());
                QString system, name, model;
                int index = 0, zone = 0;
                KxRect range;
                // The place in the combo box is not the value returned: entry 3 gives scope 1,
                // while the untouched page gives 4 in the test of the plan page above.
                page.select(KxNASLoadPage1::kScopeCombo, 3);
                EXPECT_EQ(plan.GetChoices(system, name, index, zone, range, model), 1) << "Global";
            });
    }
}

// The range starts locked, and resetting is possible once it is unlocked. A typed border takes
// effect in the working range at once, without OK, and the reset returns to the extents the page
// was given.
TEST_F(KxNASLoadPlanPageTest, TheRangeUnlocksAndResets)
{
    Run({QStringLiteral("ETRS89_UTM32|1|0|0")}, {KxRect(32000100.0, 200.0, 32000300.0, 400.0)}, {},
        [](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
            QAction* lock = plan.GetRangeBar().FindButton(KxNASLoadPage1::kLockRange);
            QAction* reset = plan.GetRangeBar().FindButton(KxNASLoadPage1::kResetRange);
            ASSERT_NE(lock, nullptr);
            ASSERT_NE(reset, nullptr);
            EXPECT_EQ(plan.GetRangeLock(), 1);
            EXPECT_FALSE(reset->isEnabled()) << "locked";
            lock->trigger();
            EXPECT_TRUE(reset->isEnabled());
            page.type(KxNASLoadPage1::kMinXEdit, QStringLiteral("32000150"));
            // The typed text "32000150" has no decimals; the page formats with three, as the text
            // after the reset shows.
            EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 32000150.0);
            reset->trigger();
            EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("32000100.000"));
            EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 32000100.0);
        });
}

// A row is built from up to three sources, each overriding the one before: the class entry found
// in the file, the default file, then the user file. There is no user file here at first, so the
// default file decides for the classes it names. When the page is accepted, the user file is
// written with every row, ticked or not.
TEST_F(KxNASLoadDialogTest, PointRowsComeFromTheEntryTheDefaultFileAndTheUserFileWhichKeepsThemAll)
{
    const QString dat = KxServices::Get().GetFolders()->GetDatFolder(1);
    // After the class name a line holds the tick, colour, symbol, size and rotation. The line
    // beginning with "!" gives no row.
    ASSERT_TRUE(NASLoadWrite(dat + QStringLiteral("NASSymbols.DAT"),
                             "[NASFileDrawPointList]\r\n! defaults\r\nAX_Grenzpunkt|1|3|12|1.0|0.00\r\n"
                             "AX_Sicherungspunkt|0|1|3|1.5|0.00\r\n"));
    // A class of another system, and one in the long form.
    summary.pointClasses << QStringLiteral("DE_DHDN_3GK2|AX_Aufnahmepunkt|4")
                         << QStringLiteral("ETRS89_UTM32|AX_Sicherungspunkt|2|4|7|2.25|100");
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadPage2& points = d.GetSheet().Points();
                      KxListCtrl* list = points.GetClassList();
                      ASSERT_NE(list, nullptr);
                      // The rows stand in alphabetical order, not in the order of the entries.
                      // AX_Aufnahmepunkt is missing because its entry belongs to DE_DHDN_3GK2 and
                      // the selected system is ETRS89_UTM32.
                      EXPECT_EQ(Column(list, 0), (QStringList{QStringLiteral("AX_Grenzpunkt"),
                                                              QStringLiteral("AX_PunktortAU"),
                                                              QStringLiteral("AX_Sicherungspunkt"),
                                                              QStringLiteral("AX_Turm")}));
                      // Rows of short entries take the panel's values, which show the first row (the default
                      // file's AX_Grenzpunkt) once the page has been shown; the default file comes over the long
                      // entry of AX_Sicherungspunkt.
                      EXPECT_EQ(Column(list, 3), (QStringList{QStringLiteral("12"), QStringLiteral("12"),
                                                              QStringLiteral("3"), QStringLiteral("12")}));
                      EXPECT_EQ(Column(list, 5), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"),
                                                              QStringLiteral("0.00"), QStringLiteral("0.00")}));
                      list->SetCheck(3, 0);
                      // This check also writes the user file. The dialog is cancelled afterwards,
                      // yet the file holds the rows below.
                      ASSERT_TRUE(points.CheckInput());
                      QStringList rows;
                      KxStringArray* values = nullptr;
                      QString order;
                      EXPECT_EQ(points.GetChoices(rows, values, order), 1);
                      // The rows handed to the import leave out the tick, since an unticked class
                      // is not among them: "AX_Grenzpunkt|1|3|12|1.0|0.00" in the file becomes
                      // "AX_Grenzpunkt|3|12|1.0|0.00" here.
                      EXPECT_EQ(rows, (QStringList{QStringLiteral("AX_Grenzpunkt|3|12|1.0|0.00"),
                                                   QStringLiteral("AX_PunktortAU|3|12|1.0|0.00")}))
                          << "ticked rows only: the default file unticked AX_Sicherungspunkt, the test AX_Turm";
                      EXPECT_EQ(order, QStringLiteral("G|H|V"));
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
    // AX_Turm is kept with a 0 as its tick, so the choice to leave it out survives until the next
    // import. The remark line of the default file is not carried over.
    EXPECT_EQ(NASLoadReadAll(usr + QStringLiteral("NASDrawPointLists.LDX")),
              QByteArray("[NASFileDrawPointList]\r\nAX_Grenzpunkt|1|3|12|1.0|0.00\r\nAX_PunktortAU|1|3|12|1.0|0.00\r\n"
                         "AX_Sicherungspunkt|0|1|3|1.5|0.00\r\nAX_Turm|0|3|12|1.0|0.00\r\n"));
}

// The user file gives symbol 30 and rotation 45.00 over the default file's 12 and 0.00. Resetting
// drops the user's values and shows the default file's again.
TEST_F(KxNASLoadDialogTest, TheUserFileComesLastAndTheAttributeOrderFollowsTheMoves)
{
    RunWithResetFiles("[NASFileDrawPointList]\r\nAX_Grenzpunkt|1|5|30|2.0|45.00\r\n",
                  [&](KxNASLoadDialog& d, KxNASLoadPage2& points, KxListCtrl* list) {
                      EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("30"));
                      EXPECT_EQ(list->GetItemText(0, 5), QStringLiteral("45.00"));
                      points.ResetToDefaults();
                      EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("12")) << "Standardwerte";
                      KxListCtrl* order = points.GetOrderList();
                      ASSERT_NE(order, nullptr);
                      // The order text runs from the bottom row to the top one. The list starts as
                      // V, H, G from the top, which reads "G|H|V". Moving row 2 up twice gives G,
                      // V, H and so "H|V|G". The selection goes along with the moved row;
                      // otherwise the second move would take another one.
                      order->SetCurSel(2);
                      points.MoveAttribute(-1);
                      points.MoveAttribute(-1);
                      EXPECT_EQ(order->GetItemText(0, 0), QStringLiteral("Genauigkeitsklasse"));
                      EXPECT_EQ(points.GetAttributeOrder(), QStringLiteral("H|V|G"));
                      d.EndDialog(IDCANCEL);
                  });
}

// The whole text has to match an entry of the weight list, counted from zero. An unknown or empty
// weight gives -1 and is not replaced by a neighbouring one.
TEST(KxNASLoadPage3Test, TheWeightFieldIsThePlaceOfTheWeightText)
{
    KxDrawRegisterResources();
    const struct
    {
        const char* weight;
        int index;
    } cases[] = {{"0.13 mm", 1}, {"0.77 mm", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(KxNASLoadPage3::WeightIndex(QString::fromUtf8(c.weight)), c.index) << c.weight;
}

TEST_F(KxNASLoadDialogTest, LineRowsCarryTheWeightIndexAndSwitchingFunctionsOnCompletesThem)
{
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadPage3& lines = d.GetSheet().Lines();
                      KxListCtrl* list = lines.GetClassList();
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(Column(list, 0),
                                (QStringList{QStringLiteral("AX_Flurstueck"), QStringLiteral("AX_Gebaeude")}));
                      // The list shows the weight as text but the import receives its index. A
                      // text which is no entry of the weight list comes out as -1, and the page
                      // still accepts it.
                      list->SetItemText(1, 4, QStringLiteral("0.77 mm"));
                      ASSERT_TRUE(lines.CheckInput());
                      QStringList rows, functionRows, originRows;
                      int useFunctions = -1, useOrigins = -1;
                      QString priority;
                      lines.GetChoices(rows, useFunctions, functionRows, useOrigins, originRows, priority);
                      // After the name come the colour, line type, weight index, fill colour,
                      // pattern, factor and rotation. The rows differ in the weight alone: 1 for
                      // the first and -1 for the changed one.
                      EXPECT_EQ(rows, (QStringList{QStringLiteral("AX_Flurstueck|0|1|1|0|SOLID|1.0|0.00"),
                                                   QStringLiteral("AX_Gebaeude|0|1|-1|0|SOLID|1.0|0.00")}));
                      EXPECT_EQ(priority, QStringLiteral("D|F"));
                      // The counters start at -1, so a 0 here has really been set by GetChoices().
                      EXPECT_EQ(useFunctions, 0);
                      EXPECT_TRUE(functionRows.isEmpty());
                      // Switched on, the fixture's function value takes its stored style, here the default.
                      kxw::test::UiProbe(&lines).click(KxNASLoadPage3::kFunctionsCheck);
                      // The entry is completed in the fixture's own list. The leading 1 marks it
                      // as active and is left out again in the rows for the import.
                      EXPECT_EQ(functions, QStringList{QStringLiteral("1|AX_Gebaeude_2000+1313|0|1|1|0|SOLID|1.0|0.0")});
                      ASSERT_TRUE(lines.CheckInput());
                      // The check is repeated because a user can press OK again after an import
                      // that failed. It must not add the entries a second time.
                      ASSERT_TRUE(lines.CheckInput()) << "a second OK";
                      lines.GetChoices(rows, useFunctions, functionRows, useOrigins, originRows, priority);
                      EXPECT_EQ(functionRows, QStringList{QStringLiteral("AX_Gebaeude_2000+1313|0|1|1|0|SOLID|1.0|0.0")})
                          << "each active entry once";
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

// The page is used without a dialog here. An entry which is a bare name has no settings yet, so
// the check shows the message and refuses. The completed entry, with its tick and style, passes
// without a further message.
TEST_F(KxNASLoadDialogTest, UnconfiguredFunctionsStopTheCheck)
{
    kxw::test::ModalDriver& driver = modal;
    driver.onBox(QString::fromUtf8("Die zusätzlichen Funktionen wurden noch nicht konfiguriert. Holen Sie dies bitte "
                                   "nach."),
                 1);
    QStringList classes{QStringLiteral("S|AX_Gebaeude|1")};
    functions = {QStringLiteral("AX_Gebaeude_2000")};
    KxNASLoadPage3 page;
    page.SetClassList(&classes, &functions, &origins);
    page.UseFunctions() = 1;
    EXPECT_FALSE(page.CheckInput());
    EXPECT_EQ(driver.boxes().size(), 1);
    // The page holds the address of this list, so the new content counts without another
    // SetClassList().
    functions = {QStringLiteral("1|AX_Gebaeude_2000|0|1|1|0|SOLID|1.0|0.0")};
    EXPECT_TRUE(page.CheckInput());
}

// The third field of an entry is its model type. An empty one fits any chosen type, whereas DLKM
// does not fit the fixture's DKKM1000, so AX_Turm gets no row. The entries are added before Run(),
// which passes the list on by address.
TEST_F(KxNASLoadDialogTest, TextRowsFollowTheModelTypeAndParcelsOfferTheOfficialArea)
{
    summary.textClasses << QStringLiteral("ETRS89_UTM32|AX_Gebaeude||3") << QStringLiteral("ETRS89_UTM32|AX_Turm|DLKM|1")
                        << QStringLiteral("ETRS89_UTM32|AX_Lagebezeichnung|DKKM1000|2|1|3|75|0.8|2.5");
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadPage4& texts = d.GetSheet().Texts();
                      KxListCtrl* list = texts.GetClassList();
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(Column(list, 0), (QStringList{QStringLiteral("AX_Flurstueck"), QStringLiteral("AX_Gebaeude"),
                                                              QStringLiteral("AX_Lagebezeichnung")}))
                          << "DKKM1000 and no model type, not DLKM";
                      kxw::test::UiProbe page(&texts);
                      // Row 0 is AX_Flurstueck, the parcel class, and the check box for the
                      // official area belongs to it alone. Showing row 1 has to hide it again.
                      texts.ShowRow(0);
                      EXPECT_TRUE(page.visible(KxNASLoadPage4::kAreaCheck));
                      EXPECT_EQ(page.text(KxNASLoadPage4::kAreaCheck), QString::fromUtf8("&Amtliche Fläche ausgeben"));
                      texts.ShowRow(1);
                      EXPECT_FALSE(page.visible(KxNASLoadPage4::kAreaCheck));
                      ASSERT_TRUE(texts.CheckInput());
                      QStringList rows;
                      int withArea = -1, transparent = -1;
                      texts.GetChoices(rows, withArea, transparent);
                      // Entries in the short form take the panel's values. The long one keeps its
                      // own, from the colour on: "1|3|75|0.8|2.5" becomes "1|3|75|0.800|2.5",
                      // because the stretch is written with three decimals.
                      EXPECT_EQ(rows, (QStringList{QStringLiteral("AX_Flurstueck|0|0|90|1.000|1.4"),
                                                   QStringLiteral("AX_Gebaeude|0|0|90|1.000|1.4"),
                                                   QStringLiteral("AX_Lagebezeichnung|1|3|75|0.800|2.5")}));
                      EXPECT_EQ(withArea, 0);
                      EXPECT_EQ(transparent, 1);
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

// The second pass opens a new dialog, so a field that is still unticked there must come from the
// stored settings. The first pass ends with a cancel, which shows that the owner choice is kept
// without an import.
TEST_F(KxNASLoadDialogTest, TheOwnerSelectionAndAnUntickedFieldAreKept)
{
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        KxNASLoadDialog dialog;
        ASSERT_EQ(Run(dialog, nullptr,
                      [&](KxNASLoadDialog& d) {
                          KxNASLoadPage5& owners = d.GetSheet().Owners();
                          KxListCtrl* list = owners.GetFieldList();
                          ASSERT_NE(list, nullptr);
                          ASSERT_EQ(list->GetItemCount(), 19);
                          ASSERT_EQ(list->GetItemText(7, 0), QStringLiteral("Postfach"));
                          EXPECT_EQ(list->GetCheck(7), pass == 0 ? 1 : 0) << "remembered from the first pass";
                          QString selection, csv;
                          int writeCsv = 0, asAttributes = -1;
                          owners.GetChoices(selection, writeCsv, csv, asAttributes);
                          // The selection is a chain of tick and field name. The part compared
                          // covers the first three fields, so the unticked row 7 does not disturb
                          // it in the second pass.
                          EXPECT_TRUE(selection.startsWith(QStringLiteral("1|Anrede|1|Akademischer Grad|1|Vorname|")));
                          EXPECT_EQ(writeCsv, 1) << "the fixture has an owner";
                          // The CSV's path is that of the first imported file with the extension
                          // replaced.
                          EXPECT_EQ(csv, QDir(temp.path()).filePath(QStringLiteral("stock.CSV")));
                          EXPECT_EQ(asAttributes, 0);
                          if (pass == 0) {
                              // The page is made current before the change and left afterwards, so
                              // that the change is made and taken over the way a user would do it.
                              d.GetSheet().SetActivePage(4);
                              list->SetCheck(7, 0);
                              d.GetSheet().SetActivePage(0);
                          }
                          d.EndDialog(IDCANCEL);
                      }),
                  IDCANCEL);
    }
}

TEST_F(KxNASLoadDialogTest, OkDrawsTheMappedClassesIntoANewPlan)
{
    // Classes which no file mentions come up ticked, so the ones to be left out need a line with a
    // 0 as their tick. Of the points AX_Grenzpunkt remains, of the lines AX_Gebaeude, and no text.
    ASSERT_TRUE(NASLoadWrite(usr + QStringLiteral("NASDrawPointLists.LDX"),
                             "[NASFileDrawPointList]\r\nAX_Grenzpunkt|1|3|12|1.0|30.00\r\nAX_PunktortAU|0|0|99|1.0|0.00\r\n"
                             "AX_Turm|0|0|99|1.0|0.00\r\n"));
    ASSERT_TRUE(NASLoadWrite(usr + QStringLiteral("NASDrawLineLists.LDX"),
                             "[NASFileDrawLineList]\r\nAX_Flurstueck|0|0|1|0.13 mm|0|Keines|1.0|0.00\r\n"
                             "AX_Gebaeude|1|0|1|0.13 mm|8|SOLID|1.0|0.00\r\n"));
    ASSERT_TRUE(NASLoadWrite(usr + QStringLiteral("NASDrawTextLists.LDX"),
                             "[NASFileDrawTextList]\r\nAX_Flurstueck|0|0|0|90|1.000|1.4\r\n"));
    const QString previous = QDir::currentPath();
    // Relative paths used during the import then lead into the temporary folder. The old folder is
    // put back at the end, because the working folder belongs to the whole process and later tests
    // would inherit it.
    QDir::setCurrent(temp.path());
    KxPlanDocument doc;
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, &doc, [](KxNASLoadDialog& d) { kxw::test::UiProbe(&d).click(IDOK); }), IDOK);
    // The caller takes over the new sheet. GetResultSheet() still names it afterwards, but the
    // pointer is valid only as long as this owner lives.
    std::unique_ptr<KxDrawSheet> sheet = dialog.TakeNewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(dialog.GetResultSheet(), sheet.get());
    EXPECT_EQ(sheet->GetName(), QStringLiteral("stock"));
    // Grouped by element type so that the tests need not know the order of drawing. Asking for a
    // type that was not drawn gives an empty group, and the size check then reports it.
    std::map<std::uint32_t, std::vector<const tagDRAWDESC*>> byType;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        byType[e->nType].push_back(e);
    ASSERT_EQ(byType[kDrawSymbol].size(), 1u) << "only the ticked point class";
    const tagDRAWDESC* symbol = byType[kDrawSymbol].front();
    EXPECT_EQ(KxDrawResources::SymbolName(static_cast<const KxSymbol*>(symbol->pResource)), QStringLiteral("12"));
    // The first two slots hold the position in plan cm, slot 3 the size and slot 4 the rotation.
    // The row's size 1.0 is in millimetres and so becomes 0.1.
    const double* at0 = KxDrawDesc::Slots(symbol);
    EXPECT_NEAR(at0[3], 0.1, 1e-12) << "1 mm on paper, in plan cm";
    EXPECT_NEAR(at0[4], 30.0, 1e-12);
    // The fixture's boundary point at (512000, 5700000) with the zone number kept ("Mit Kennziffer").
    const KxPoint at = sheet->PlanToUtm(at0[0], at0[1]);
    EXPECT_NEAR(at.x, 32512000.0, 1e-6);
    EXPECT_NEAR(at.y, 5700000.0, 1e-6);
    ASSERT_EQ(byType[kDrawArea].size(), 1u) << "the building with its pattern";
    // The layer's name is made from "A_" and the class name. The building becomes an area because
    // its row names the pattern SOLID.
    EXPECT_EQ(byType[kDrawArea].front()->pLayer->GetName(), QStringLiteral("A_AX_Gebaeude"));
    QDir::setCurrent(previous);
}

// The load command opens two dialogs, one after the other. Both scripts are registered beforehand,
// as LoadDrawings() returns only when both are closed.
TEST_F(KxNASLoadDialogTest, TheLoadCommandWithTheNASTypeAddsThePlan)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    KxPlanDocument doc;
    modal.onModal(KxFileDialog::kTemplateId, [this](kxw::test::UiProbe& ui) {
        auto* files = dynamic_cast<KxFileDialog*>(ui.dialog());
        ASSERT_NE(files, nullptr);
        // The selection is a text closed by a null character, and the number of chosen files is
        // set with it. Filter 3 is what makes the command treat the file as NAS data and open the
        // second dialog.
        files->m_Selection = path + QChar(0);
        files->m_nSelected = 1;
        files->m_nFilterIndex = 3;
        files->EndDialog(IDOK);
    });
    modal.onModal(KxNASLoadDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.dialog()->GetWindowText(), QStringLiteral("NAS XML Datei importieren"));
        ui.click(IDOK);
    });
    EXPECT_EQ(doc.LoadDrawings(), 1);
    ASSERT_EQ(doc.GetSheetCount(), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetName(), QStringLiteral("stock"));
    EXPECT_NE(doc.GetSheet(0)->GetElements(), nullptr);
    QDir::setCurrent(previous);
}

// When importing into an existing sheet the plan decides on name, scale and zone number, so the
// three controls show its values and are locked. The result has to be the document's own sheet,
// and no new one is handed out.
TEST_F(KxNASLoadDialogTest, AnExistingPlanKeepsItsNameAndScaleAndGivesTheZoneNumber)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    KxPlanDocument doc;
    // 1 : 500 from (32 512 000, 5 700 000): the centre's east value carries the zone number 32.
    const double params[8] = {32512000.0, 5700000.0, 0.2, 0.0, 0.0, 0.2, 100.0, 100.0};
    // 100 cm at 0.2 cm per metre are 500 m, so the plan reaches from 32512000 to 32512500 in the
    // east. The working range is expected to be this area and not the extents of the file's
    // features.
    auto existing = std::make_unique<KxDrawSheet>(100.0, 100.0, doc.GetData(), kSheetSitePlan,
                                                  QStringLiteral("Bestand"));
    ASSERT_TRUE(existing->Start(params, 1, 0, 1));
    existing->Close();
    // The sheet is converted to plan coordinates before it is added. The import must leave it in
    // that state, which IsUtm() confirms at the end.
    existing->UtmToPlan(0);
    // The document takes over the sheet here, so the local pointer is empty from now on and the
    // sheet is reached through GetSheet(0).
    ASSERT_NE(doc.AddLoadedSheet(std::move(existing)), nullptr);
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(
                  dialog, &doc,
                  [](KxNASLoadDialog& d) {
                      KxNASLoadPage1& plan = d.GetSheet().Plan();
                      kxw::test::UiProbe page(&plan);
                      EXPECT_EQ(page.text(KxNASLoadPage1::kNameEdit), QStringLiteral("Bestand"));
                      EXPECT_EQ(page.text(KxNASLoadPage1::kScaleEdit), QStringLiteral("500"));
                      EXPECT_EQ(page.check(KxNASLoadPage1::kZoneCheck), 1);
                      for (unsigned id : {KxNASLoadPage1::kNameEdit, KxNASLoadPage1::kScaleEdit,
                                          KxNASLoadPage1::kZoneCheck})
                          EXPECT_FALSE(plan.GetDlgItem(id)->IsWindowEnabled()) << id;
                      EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 32512000.0) << "the plan's area";
                      // 1e-5 cm are 0.00005 m at 5 m per cm, well inside the tolerance of 0.001 m.
                      EXPECT_NEAR(plan.GetWorkingRange(0).right, 32512500.0, 1e-3) << "the paper is 1e-5 cm larger";
                      kxw::test::UiProbe(&d).click(IDOK);
                  },
                  0),
              IDOK);
    EXPECT_EQ(dialog.TakeNewSheet(), nullptr) << "no new plan";
    EXPECT_EQ(dialog.GetResultSheet(), doc.GetSheet(0));
    EXPECT_NE(doc.GetSheet(0)->GetElements(), nullptr);
    EXPECT_FALSE(doc.GetSheet(0)->IsUtm());
    QDir::setCurrent(previous);
}

// Both clicks on OK happen in one script and so in one run of the dialog. The first import is
// stopped and must leave the dialog open with the typed name and without a result sheet; the
// second succeeds and closes it.
TEST_F(KxNASLoadDialogTest, AFailedImportKeepsTheDialogOpenWithItsChoices)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    KxPlanDocument doc;
    // The user stops the first import at its first feature.
    NASLoadStoppedOnce dialog;
    // The first OK has already written the owner CSV before it was stopped, so the second one
    // finds the file and asks. The answer 1 replaces it.
    modal.onBoxContaining(QStringLiteral("existiert schon"), 1);
    ASSERT_EQ(Run(dialog, &doc,
                  [&](KxNASLoadDialog& d) {
                      kxw::test::UiProbe ui(&d);
                      kxw::test::UiProbe(&d.GetSheet().Plan()).type(KxNASLoadPage1::kNameEdit, QStringLiteral("Neu"));
                      ui.click(IDOK);
                      EXPECT_TRUE(d.GetWidget()->isVisible()) << "still open";
                      EXPECT_EQ(ui.text(IDOK), QStringLiteral("OK"));
                      EXPECT_EQ(kxw::test::UiProbe(&d.GetSheet().Plan()).text(KxNASLoadPage1::kNameEdit),
                                QStringLiteral("Neu"));
                      EXPECT_EQ(d.GetResultSheet(), nullptr);
                      ui.click(IDOK);
                  }),
              IDOK);
    EXPECT_NE(dialog.TakeNewSheet(), nullptr) << "the second try";
    QDir::setCurrent(previous);
}

// The cases combine the owner page's switch with a CSV that is already there. Answer 1 replaces
// the file and answer 2 keeps it. A question may come up only where a file exists.
TEST_F(KxNASLoadDialogTest, TheOwnerCsvIsWrittenWithBothSwitchesAndAnExistingOneAskedAbout)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    const QString csv = QDir(temp.path()).filePath(QStringLiteral("stock.CSV"));
    const struct
    {
        const char* name;
        bool useOwners;
        bool existing;
        int answer;
        bool written;
    } cases[] = {
        {"both switches", true, false, 0, true},
        {"owner data off", false, false, 0, false},
        {"existing file replaced", true, true, 1, true},
        {"existing file kept", true, true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case has written; otherwise the cases without an existing file
        // would be asked about it.
        QFile::remove(csv);
        if (c.existing) ASSERT_TRUE(NASLoadWrite(csv, "alt"));
        // Each case has its own driver, so the boxes counted at the end are those of this case
        // alone.
        kxw::test::ModalDriver driver;
        if (c.existing) driver.onBoxContaining(QStringLiteral("existiert schon"), c.answer);
        KxPlanDocument doc;
        KxNASLoadDialog dialog;
        dialog.SetDocument(&doc);
        KxNASLoadSheet& pages = dialog.GetSheet();
        // The pages are filled by hand and not by Run(), because Run() uses the fixture's driver.
        // The class pages get no lists, as the CSV depends on the owners alone.
        pages.Plan().SetFileInfo({path}, -1, summary.crsList, defaultCrs, lists.extents, models, &doc);
        pages.Owners().SetOwners(int(lists.owners.size()));
        dialog.SetFeatures(&lists, {path});
        driver.onModal(KxNASLoadDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            if (!c.useOwners) {
                pages.SetActivePage(4);
                kxw::test::UiProbe(&pages.Owners()).click(KxNASLoadPage5::kUseCheck);
            }
            ui.click(IDOK);
            // If OK leaves the dialog open, it is closed here; otherwise DoModal() would not
            // return.
            if (ui.dialog()->GetWidget()->isVisible()) dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        const QByteArray bytes = NASLoadReadAll(csv);
        // A missing file reads as empty and a kept one as "alt", so anything else was written by
        // the import.
        EXPECT_EQ(!bytes.isEmpty() && bytes != "alt", c.written);
        if (c.existing && !c.written) EXPECT_EQ(bytes, QByteArray("alt"));
        EXPECT_EQ(driver.boxes().size(), c.existing ? 1 : 0);
        EXPECT_FALSE(bytes.contains("Buchungsblattbezirk|")) << "the CSV holds no list separators";
    }
    QDir::setCurrent(previous);
}

// A function value belongs to the class whose name it begins with: AX_Gebaeude_2000 takes its
// style from the row AX_Gebaeude. The reset copies that row's current cells, including changes not
// yet saved, and not the values of a default file.
TEST_F(KxNASLoadDialogTest, TheFunctionsDialogResetsFromTheClassRowsOfTheLinePage)
{
    modal.onBoxContaining(QString::fromUtf8("Standardwerte zurückgesetzt"), 1);
    QStringList values{QStringLiteral("AX_Gebaeude_2000"), QStringLiteral("AX_Flurstueck_1000")};
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxListCtrl* classes = d.GetSheet().Lines().GetClassList();
                      ASSERT_NE(classes, nullptr);
                      ASSERT_EQ(classes->GetItemText(1, 0), QStringLiteral("AX_Gebaeude"));
                      // The functions dialog has its columns one place further left than the line
                      // page: the line type moves from column 3 to 2 and the pattern from 6 to 5.
                      classes->SetItemText(1, 3, QStringLiteral("2"));
                      classes->SetItemText(1, 6, QStringLiteral("Beton"));
                      classes->SetCheck(0, 0);
                      KxNASLoadFunctionsDialog functionsDialog(classes, values, 0);
                      // This dialog opens while the script of the outer one is still running. Its
                      // script is registered just before its own DoModal(), so it is there when
                      // the inner dialog comes up.
                      modal.onModal(KxNASLoadFunctionsDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
                          KxListCtrl* list = functionsDialog.GetList();
                          ASSERT_NE(list, nullptr);
                          ASSERT_EQ(list->GetItemCount(), 1) << "an unticked class gives its functions no row";
                          ui.click(KxNASLoadFunctionsDialog::kResetButton);
                          EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("2"));
                          EXPECT_EQ(list->GetItemText(0, 5), QStringLiteral("Beton"));
                          ui.click(IDOK);
                      });
                      EXPECT_EQ(functionsDialog.DoModal(), IDOK);
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
    // OK writes the rows back into the list that was passed in. AX_Flurstueck_1000 has no row,
    // since its class was unticked, and is therefore gone from the values.
    EXPECT_EQ(values, QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|2|1|0|Beton|1.0|0.00")});
}

// An edit in the panel goes straight into the selected row and leaves the others alone. The row
// has to be selected and shown first, because the panel otherwise still belongs to another one.
TEST_F(KxNASLoadDialogTest, ThePanelShowsTheSelectedRowAndPutsEditsIntoIt)
{
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadSheet& pages = d.GetSheet();
                      pages.SetActivePage(1);
                      KxNASLoadPage2& points = pages.Points();
                      kxw::test::UiProbe pointPage(&points);
                      points.GetClassList()->SetCurSel(1);
                      points.ShowCurrentRow();
                      EXPECT_EQ(pointPage.text(KxNASLoadClassPage::kPropertiesGroup),
                                QStringLiteral("Eigenschaften von AX_PunktortAU"));
                      pointPage.type(KxNASLoadPage2::kSizeEdit, QStringLiteral("2.25"));
                      pointPage.type(KxNASLoadPage2::kRotationEdit, QStringLiteral("30"));
                      // One decimal is kept. 2.25 lies exactly halfway between 2.2 and 2.3 and is
                      // printed as 2.2, as formatting rounds such a tie to the even digit.
                      EXPECT_EQ(points.GetClassList()->GetItemText(1, 4), QStringLiteral("2.2")) << "\"%.1f\"";
                      EXPECT_EQ(points.GetClassList()->GetItemText(1, 5), QStringLiteral("30.00"));
                      EXPECT_EQ(points.GetClassList()->GetItemText(0, 5), QStringLiteral("0.00")) << "other rows stay";

                      pages.SetActivePage(2);
                      KxNASLoadPage3& lines = pages.Lines();
                      kxw::test::UiProbe linePage(&lines);
                      lines.GetClassList()->SetCurSel(1);
                      lines.ShowCurrentRow();
                      // The combo boxes are chosen by index, whereas the cells receive the entry's
                      // text: entry 3 is "0.25 mm" and pattern 0 is "Keines".
                      linePage.select(KxNASLoadPage3::kWeightCombo, 3);
                      EXPECT_EQ(lines.GetClassList()->GetItemText(1, 4), QStringLiteral("0.25 mm"));
                      linePage.select(KxNASLoadPage3::kPatternCombo, 0);
                      EXPECT_EQ(lines.GetClassList()->GetItemText(1, 6), QStringLiteral("Keines"));

                      pages.SetActivePage(3);
                      KxNASLoadPage4& texts = pages.Texts();
                      // No row is selected here beforehand. The text page shows its first row when
                      // it becomes current, so the size goes into row 0.
                      kxw::test::UiProbe(&texts).type(KxNASLoadPage4::kSizeEdit, QStringLiteral("3.5"));
                      EXPECT_EQ(texts.GetClassList()->GetItemText(0, 6), QStringLiteral("3.5"));
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

// Reads the shipped files with the section names and field counts their pages use. The count
// covers the fields after the class name, the tick among them: five for points, eight for lines,
// six for texts. A file with a different number would not fit its page.
TEST(KxNASLoadDataTest, TheShippedDefaultFilesReadAsTheirPagesRead)
{
    const struct
    {
        const char* file;
        const char* identification;
        int values;
    } cases[] = {
        {"NASSymbols.DAT", "NASFileDrawPointList", 5},
        {"NASLines.DAT", "NASFileDrawLineList", 8},
        {"NASTexts.DAT", "NASFileDrawTextList", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        KxMapData map(1, c.values);
        // LoadFromFile() returns 0 on success, unlike GetValuesOfKey() below, which returns true.
        ASSERT_EQ(map.LoadFromFile(kxtest::DataPath(QStringLiteral("../../../data/") + QString::fromLatin1(c.file)),
                                   QString::fromLatin1(c.identification)),
                  0);
        KxStringArray values;
        KxStringArray key;
        key.Add(QStringLiteral("AX_Flurstueck"));
        // Five values mean the file for points, which has no line for AX_Flurstueck, so a point
        // class is looked up there.
        if (c.values == 5) key[0] = QStringLiteral("AX_Grenzpunkt");
        ASSERT_TRUE(map.GetValuesOfKey(key, &values));
        EXPECT_EQ(values.GetSize(), c.values);
        EXPECT_EQ(values[0], QStringLiteral("1")) << "ticked";
    }
}

// Column 2 holds the colour on all three pages, and column 5 of the line page the fill colour.
// Confirming writes the new colour as a decimal number and cancelling leaves the cell as it was.
TEST_F(KxNASLoadDialogTest, ADoubleClickOnAColourColumnChoosesTheColourAndCancelKeepsIt)
{
    struct Case
    {
        int page; ///< 1 points, 2 lines, 3 texts
        int column;
        bool confirmed;
        const char* cell; ///< after the chooser; empty: as before
    };
    // 0x00FF00 green is 65280 as the rows write colours.
    const Case cases[] = {{1, 2, true, "65280"}, {2, 2, true, "65280"}, {2, 5, true, "65280"},
                          {3, 2, true, "65280"}, {1, 2, false, ""},     {2, 5, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " column " << c.column);
        KxNASLoadDialog dialog;
        ASSERT_EQ(Run(dialog, nullptr,
                      [&](KxNASLoadDialog& d) {
                          KxNASLoadClassPage* page = ShowFirstRow(d, c.page);
                          KxListCtrl* list = page->GetClassList();
                          ASSERT_NE(list, nullptr);
                          const QString before = list->GetItemText(0, c.column);
                          // The colour chooser is answered through the same hook as the file
                          // dialogs, and the record's kind tells them apart. The return value
                          // stands for OK or cancel, so the colour is set in both cases but may
                          // count only in the first.
                          modal.onFileDialog([&](kxw::FileDialogRecord& r) {
                              EXPECT_EQ(r.kind, kxw::FileDialogRecord::Kind::Colour);
                              EXPECT_EQ(r.colour, before.toUInt()) << "the cell's colour first";
                              r.colour = 0x00FF00;
                              return c.confirmed;
                          });
                          // Sends the message the list gives its page on a double click, with the
                          // row, the column and the kind of click packed into one parameter. The
                          // list's own mouse handling is not part of this test.
                          page->SendMessage(kxm::ListClick,
                                            kxw::ListClick{0, c.column, kxw::ListClick::DoubleClick}.encode(),
                                            list->GetSafeHwnd().toLParam());
                          EXPECT_EQ(list->GetItemText(0, c.column),
                                    *c.cell ? QString::fromLatin1(c.cell) : before);
                          // Another column opens no chooser (an unscripted one would fail the test).
                          page->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::DoubleClick}.encode(),
                                            list->GetSafeHwnd().toLParam());
                          d.EndDialog(IDCANCEL);
                      }),
                  IDCANCEL);
    }
}

// The slots 0 to 9 have a label; 12 and -1 give an empty one. The slant is rounded to whole
// degrees, 74.6 to 75, and the stretch to three decimals. 1.2345 is stored slightly below its
// written value and so becomes 1.234.
TEST(KxNASLoadPage4Test, TheFontLabelShowsTheTenFontsOnly)
{
    const struct
    {
        int font;
        double slant, stretch;
        const char* label;
    } cases[] = {{3, 75.0, 0.8, "Nr. 3 (75°, 0.800)"}, {0, 90.0, 1.0, "Nr. 0 (90°, 1.000)"},
                 {9, 74.6, 1.2345, "Nr. 9 (75°, 1.234)"}, {12, 90.0, 1.0, ""}, {-1, 90.0, 1.0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxNASLoadPage4::FontLabel(c.font, c.slant, c.stretch), QString::fromUtf8(c.label)) << c.font;
}

// The values come without a look of their own, as "HA|0|||". When the dialog is shown, the record
// stored under the value's name replaces the entry in the fixture's array, and a value without a
// record stays untouched.
TEST_F(KxNASLoadDialogTest, TheAccuracyCatalogueGivesTheValuesTheirStoredLook)
{
    accuracy.Add(QStringLiteral("HA|0|||"));
    accuracy.Add(QStringLiteral("G1000|0|||"));
    QString stored = QStringLiteral("HA|1|12|1|255");
    // The record is saved before the dialog is built, because the page reads it when it is shown
    // and not later.
    KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("NASATTRIBVALUES"), QStringLiteral("HA"), &stored);
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      EXPECT_EQ(accuracy[0], QStringLiteral("HA|1|12|1|255")) << "the stored record, when shown";
                      EXPECT_EQ(accuracy[1], QStringLiteral("G1000|0|||")) << "no record: as it came";
                      KxNASLoadPage2& points = d.GetSheet().Points();
                      modal.onModal(KxNASAccuracyDialog::kTemplateId, [](kxw::test::UiProbe& catalogue) {
                          EXPECT_EQ(catalogue.caption(), QStringLiteral("Attributwerte"));
                          catalogue.dialog()->EndDialog(IDCANCEL);
                      });
                      d.GetSheet().SetActivePage(1);
                      kxw::test::UiProbe(&points).click(KxNASLoadPage2::kCatalogueButton);
                      EXPECT_EQ(accuracy[0], QStringLiteral("HA|1|12|1|255")) << "closed without OK it changes nothing";
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

// The row's three cells for font, slant and stretch are compared as one text. The label below the
// button has to follow the row and not the typed numbers.
TEST_F(KxNASLoadDialogTest, TheFontChooserPutsAChangedFontSlantAndStretchIntoTheRow)
{
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadSheet& pages = d.GetSheet();
                      pages.SetActivePage(3);
                      KxNASLoadPage4& texts = pages.Texts();
                      KxListCtrl* list = texts.GetClassList();
                      ASSERT_NE(list, nullptr);
                      list->SetCurSel(0);
                      texts.ShowCurrentRow();
                      const QString before = list->GetItemText(0, 3) + u'|' + list->GetItemText(0, 4) + u'|'
                                             + list->GetItemText(0, 5);
                      struct Step
                      {
                          const char* slot;
                          const char* slant;
                          const char* stretch;
                          const char* row; ///< font|slant|stretch afterwards; empty: as before
                          const char* label;
                      };
                      // The first step proves something only if the row does not have font 3
                      // already.
                      ASSERT_NE(before.section(u'|', 0, 0), QStringLiteral("3"));
                      // Slot 3 holds no vector font here, so the chooser keeps the slant and stretch it was given;
                      // choosing the same font again is no change.
                      const Step steps[] = {{"3", "75", "0.8", "3|90|1.000", "Nr. 3 (90°, 1.000)"},
                                            {"3", "75", "0.8", "3|90|1.000", "Nr. 3 (90°, 1.000)"}};
                      for (const Step& s : steps) {
                          // The script refers to the current step by reference. It runs within the
                          // click below, so the step is still there when it is read.
                          modal.onModal(KxSelFontDialog::kTemplateId, [&s](kxw::test::UiProbe& chooser) {
                              chooser.type(KxSelFontDialog::kSlotEdit, QString::fromLatin1(s.slot));
                              chooser.type(KxSelFontDialog::kSlantEdit, QString::fromLatin1(s.slant));
                              chooser.type(KxSelFontDialog::kWidthEdit, QString::fromLatin1(s.stretch));
                              chooser.click(IDOK);
                          });
                          kxw::test::UiProbe(&texts).click(KxNASLoadPage4::kFontButton);
                          EXPECT_EQ(list->GetItemText(0, 3) + u'|' + list->GetItemText(0, 4) + u'|'
                                        + list->GetItemText(0, 5),
                                    *s.row ? QString::fromLatin1(s.row) : before)
                              << s.slant;
                          EXPECT_EQ(kxw::test::UiProbe(&texts).text(KxNASLoadPage4::kFontLabel),
                                    QString::fromUtf8(s.label));
                      }
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

// Each swatch belongs to one colour column; the line page has two of them, for the line and for
// the filling. Comparing the whole row shows that a click on one does not also change the other.
TEST_F(KxNASLoadDialogTest, AClickOnASwatchChoosesTheColourOfItsColumn)
{
    struct Case
    {
        int page; ///< 1 points, 2 lines, 3 texts
        unsigned swatch;
        int column;
    };
    const Case cases[] = {{1, KxNASLoadPage2::kSwatch, 2},
                          {2, KxNASLoadPage3::kLineSwatch, 2},
                          {2, KxNASLoadPage3::kFillSwatch, 5},
                          {3, KxNASLoadPage4::kSwatch, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " swatch " << c.swatch);
        KxNASLoadDialog dialog;
        ASSERT_EQ(Run(dialog, nullptr,
                      [&](KxNASLoadDialog& d) {
                          KxNASLoadClassPage* page = ShowFirstRow(d, c.page);
                          KxListCtrl* list = page->GetClassList();
                          ASSERT_NE(list, nullptr);
                          QStringList before;
                          for (int column = 0; column < list->GetColumnCount(); ++column)
                              before << list->GetItemText(0, column);
                          modal.onFileDialog([](kxw::FileDialogRecord& r) {
                              r.colour = 0x123456;
                              return true;
                          });
                          const QPoint at = page->GetDlgItem(int(c.swatch))->GetWidget()->geometry().center();
                          // The mouse position is packed with y in the upper and x in the lower 16
                          // bits. Both are measured from the page's corner, as the swatch's
                          // geometry is, so the page itself has to find out which swatch was hit.
                          page->SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::LPARAM((at.y() << 16) | (at.x() & 0xFFFF)));
                          QStringList after = before;
                          // The cells hold colours as decimal numbers, so 0x123456 appears as
                          // 1193046.
                          after[c.column] = QString::number(0x123456);
                          QStringList now;
                          for (int column = 0; column < list->GetColumnCount(); ++column)
                              now << list->GetItemText(0, column);
                          EXPECT_EQ(now, after) << "only the swatch's column changes";
                          d.EndDialog(IDCANCEL);
                      }),
                  IDCANCEL);
    }
}

// The two tries use different scales, so the stored value tells which OK has saved. Finding 600
// would mean that the first, stopped try was kept and the second no longer saved.
TEST_F(KxNASLoadDialogTest, ASecondOkAfterAStoppedImportStillSavesTheSettings)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    KxPlanDocument doc;
    NASLoadStoppedOnce dialog;
    // As the stopped import leaves its owner CSV behind, the second OK asks whether to replace it.
    modal.onBoxContaining(QStringLiteral("existiert schon"), 1);
    ASSERT_EQ(Run(dialog, &doc,
                  [&](KxNASLoadDialog& d) {
                      kxw::test::UiProbe ui(&d);
                      kxw::test::UiProbe plan(&d.GetSheet().Plan());
                      plan.type(KxNASLoadPage1::kScaleEdit, QStringLiteral("600"));
                      ui.click(IDOK);
                      ASSERT_EQ(d.GetResultSheet(), nullptr) << "the first import was stopped";
                      plan.type(KxNASLoadPage1::kScaleEdit, QStringLiteral("750"));
                      ui.click(IDOK);
                  }),
              IDOK);
    QString stored;
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("NASDialogClasses"), QStringLiteral("SCALE"), &stored);
    EXPECT_EQ(stored, QStringLiteral("750")) << "the settings of the OK that imported";
    QDir::setCurrent(previous);
}

// The file may name classes that the current import does not contain. Writing it has to merge the
// shown rows into the old content: AX_Fremd keeps its line, while AX_Grenzpunkt goes from the
// user's symbol 30 back to the default 12.
TEST_F(KxNASLoadDialogTest, StandardValuesKeepTheUserFilesLinesOfClassesNotShown)
{
    // A class of another system: no row here, but the user's choice for it stays in the file.
    RunWithResetFiles("[NASFileDrawPointList]\r\nAX_Grenzpunkt|1|5|30|2.0|45.00\r\nAX_Fremd|1|7|40|3.0|10.00\r\n",
                  [&](KxNASLoadDialog& d, KxNASLoadPage2& points, KxListCtrl* list) {
                      EXPECT_FALSE(Column(list, 0).contains(QStringLiteral("AX_Fremd")));
                      points.ResetToDefaults();
                      EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("12")) << "Standardwerte";
                      // The user file is written by this check, so it has to succeed before the
                      // dialog is cancelled and the file is read.
                      ASSERT_TRUE(points.CheckInput());
                      d.EndDialog(IDCANCEL);
                  });
    const QByteArray written = NASLoadReadAll(usr + QStringLiteral("NASDrawPointLists.LDX"));
    EXPECT_TRUE(written.contains("AX_Fremd|1|7|40|3.0|10.00\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("AX_Grenzpunkt|1|3|12|1.0|0.00\r\n")) << written.toStdString();
}

// The previews are compared as images with each other and not with a stored picture, so the test
// does not depend on fonts or screen settings.
TEST_F(KxNASLoadDialogTest, ThePointPagesPreviewShowsTheRowsSymbolTurnedByItsRotation)
{
    using kxfacesamples::FaceUnder;
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadClassPage* points = ShowFirstRow(d, 1);
                      kxw::test::UiProbe ui(points);
                      const auto preview = [&] { return FaceUnder(*points, KxNASLoadPage2::kSymbolPreview); };
                      const QString first = points->GetClassList()->GetItemText(0, 3);
                      const QImage shown = preview();
                      ASSERT_FALSE(shown.isNull());
                      EXPECT_FALSE(kxfacesamples::Plain(shown)) << "symbol " << first.toStdString();
                      // Chooses a symbol different from the present one, whichever that is;
                      // otherwise the image would rightly stay the same.
                      const QString other = first == QStringLiteral("12") ? QStringLiteral("5") : QStringLiteral("12");
                      ui.select(KxNASLoadPage2::kSymbolCombo,
                                int(ui.comboItems(KxNASLoadPage2::kSymbolCombo).indexOf(other)));
                      ASSERT_EQ(points->GetClassList()->GetItemText(0, 3), other);
                      const QImage chosen = preview();
                      EXPECT_NE(chosen, shown) << "the preview follows the chosen symbol";
                      ui.type(KxNASLoadPage2::kRotationEdit, QStringLiteral("45"));
                      EXPECT_NE(preview(), chosen) << "and its rotation";
                      // Turning back has to give the very same image. The preview thus depends on
                      // the row's values alone and keeps nothing from earlier drawings.
                      ui.type(KxNASLoadPage2::kRotationEdit, QStringLiteral("0"));
                      EXPECT_EQ(preview(), chosen);
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(KxNASLoadDialogTest, TheLinePagesSamplesShowTheRowsLineTypeAndPatternAndNoneForKeines)
{
    using kxfacesamples::FaceUnder;
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadClassPage* lines = ShowFirstRow(d, 2);
                      kxw::test::UiProbe ui(lines);
                      const auto sample = [&] { return FaceUnder(*lines, KxNASLoadPage3::kLineSample); };
                      const auto pattern = [&] { return FaceUnder(*lines, KxNASLoadPage3::kPatternPreview); };
                      // Chooses by the entry's text, so the test does not depend on the order of
                      // the entries.
                      const auto pick = [&](unsigned combo, const QString& item) {
                          ui.select(int(combo), int(ui.comboItems(int(combo)).indexOf(item)));
                      };
                      pick(KxNASLoadPage3::kLineTypeCombo, QStringLiteral("1"));
                      const QImage solidLine = sample();
                      EXPECT_FALSE(kxfacesamples::Plain(solidLine)) << "the line across the sample";
                      pick(KxNASLoadPage3::kLineTypeCombo, QStringLiteral("2"));
                      const QImage dotted = sample();
                      EXPECT_NE(dotted, solidLine) << "another line type, another sample";
                      // A plan view drawn at another zoom leaves the line types at its scale.
                      KxLineTypeDC* scale = KxCoreServices::Get().GetLineTypes()->GetLineTypeDC();
                      ASSERT_NE(scale, nullptr);
                      const double viewScale = scale->GetCmToPixel();
                      // The factor and the added 3 make sure that the value differs clearly from
                      // the one before, so a sample drawn at the view's scale would look
                      // different.
                      scale->SetCmToPixel(viewScale * 7.0 + 3.0);
                      EXPECT_EQ(sample(), dotted) << "the sample keeps the screen's scale";
                      EXPECT_EQ(scale->GetCmToPixel(), viewScale * 7.0 + 3.0) << "and leaves the view's";
                      // Put back by the test too, since the object outlives the dialog and later
                      // tests would find the changed scale.
                      scale->SetCmToPixel(viewScale);

                      // STANDARD: level lines 1 cm apart at factor 1; at 0.3 several cross the preview.
                      pick(KxNASLoadPage3::kPatternCombo, QStringLiteral("STANDARD"));
                      // The factor scales the spacing: at 0.3 the lines are 0.3 cm apart, close
                      // enough for several to fall into the small preview. At factor 1 the image
                      // could look empty.
                      ui.type(KxNASLoadPage3::kFactorEdit, QStringLiteral("0.3"));
                      const QImage hatch = pattern();
                      EXPECT_FALSE(kxfacesamples::Plain(hatch));
                      ui.type(KxNASLoadPage3::kFactorEdit, QStringLiteral("0.2"));
                      EXPECT_NE(pattern(), hatch) << "the factor draws the hatch closer";
                      ui.type(KxNASLoadPage3::kFactorEdit, QStringLiteral("0.3"));
                      // Going back to 0.3 must bring the first image back, which shows that the
                      // difference before came from the factor.
                      EXPECT_EQ(pattern(), hatch);
                      ui.type(KxNASLoadPage3::kRotationEdit, QStringLiteral("45"));
                      EXPECT_NE(pattern(), hatch) << "the rotation turns it";
                      pick(KxNASLoadPage3::kPatternCombo, QStringLiteral("SOLID"));
                      EXPECT_NE(pattern(), hatch) << "another pattern";
                      // "Keines" is an entry like the others, but it has to clear what the pattern
                      // before it has drawn.
                      pick(KxNASLoadPage3::kPatternCombo, QStringLiteral("Keines"));
                      EXPECT_TRUE(kxfacesamples::Plain(pattern())) << "no pattern: the bare face";
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}
