// The NAS import wizard "NAS XML Datei importieren" on decisions made here and on the coordinate file's fixture
// (nasfile/coordfile.xml): the pages of each file type, the zone code digit of the window, the lock and reset of
// the window, the owner page with and without owners, the class pages' lists, settings and hand-over, the functions
// dialog's reset, the attribute value catalogue and the choices reaching the file's records.

#include "nas/ui/KxNASFileLoadDlg.h"

#include "KxDataFoldersFixture.h"
#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "nas/KxNASFile.h"
#include "nas/ui/KxNASAccuracyDialog.h"
#include "nas/ui/KxNASFileList.h"
#include "nas/ui/KxNASFileLoadFuncsDlg.h"
#include "nas/ui/KxNASFileLoadSheet.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxMsg.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace kxnasfileloaddlgtest
{
using kxw::test::UiProbe;
using P1 = KxNASFileLoadPage1;
using P2 = KxNASFileLoadPage2;
using P4 = KxNASFileLoadPage4;
// The name of the system carries its zone, 32 here and 3 for the other one. Both names also serve
// as the part before the first bar in the decision's lists, which ties a class to its system.
const QString kUtm = QStringLiteral("urn:adv:crs:ETRS89_UTM32");
const QString kGk = QStringLiteral("urn:adv:crs:DE_DHDN_3GK3");

// The cast is unchecked, so this may be called only from a script queued for the wizard's own
// template. The reference is good while that dialog is open.
KxNASFileLoadSheet& SheetOf(UiProbe& d)
{
    return static_cast<KxNASFileLoadDlg*>(d.dialog())->Sheet();
}

// Also gives false when the control is missing or is no line edit. A test that expects false
// should first have seen true for the same control.
bool ReadOnly(kxw::Wnd& page, int id)
{
    kxw::Wnd* edit = page.GetDlgItem(id);
    auto* line = edit ? qobject_cast<QLineEdit*>(edit->GetWidget()) : nullptr;
    return line && line->isReadOnly();
}

// The texts of one column in the order shown. A null list gives an empty result, so a missing list
// appears as a failed comparison and not as a crash.
QStringList Rows(KxListCtrl* list, int column)
{
    QStringList rows;
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        rows.append(list->GetItemText(row, column));
    return rows;
}

/// The user clicks the row of the reference system: the list selects it and tells the page.
void ChooseSystem(P1& page, const QString& name)
{
    KxListCtrl* list = page.GetList();
    const int row = int(Rows(list, 0).indexOf(name));
    // indexOf gives -1 for a system that is not listed. The assertion leaves this helper only; the
    // calling script goes on.
    ASSERT_GE(row, 0);
    list->SetCurSel(row);
    page.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                     list->GetSafeHwnd().toLParam());
}

// Scripts are queued with `modal` before the dialogs open and run inside them. Ask writes its
// results into m_decision, which the test inspects afterwards.
class KxNASFileLoadDlgTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        // A dialog that did not open would leave its script, and the expectations in it, unrun.
        // The leftover scripts are therefore reported as a failure, before the base class takes
        // its folders down.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    /// A line file's decision with one UTM system of two point and two line classes, and the GK system.
    KxNASFileDecision& Decision(int type)
    {
        // The object is reused when a test calls this in a loop. Fields not set here, such as
        // ownerCount or the results of the last run, keep what the earlier pass left in them.
        m_decision.type = type;
        m_decision.path = temp.filePath(QStringLiteral("Ort.xml"));
        // The two numbers count the entries for points and for lines: three and two for UTM,
        // matching the lists below, and one and none for GK. `extents` runs parallel to this list,
        // so the order of both must agree.
        m_decision.crsList = {kUtm + QStringLiteral("|3|2"), kGk + QStringLiteral("|1|0")};
        m_decision.defaultCrs = kUtm;
        m_decision.extents = {KxRect(32500000.5, 5600000.25, 32500100.75, 5600200.5),
                              KxRect(3500000.0, 5600000.0, 3500010.0, 5600010.0)};
        // An entry is system, class and a number. The third has an empty class name, which the
        // point page lists as a row of its own.
        m_decision.pointClasses = {kUtm + QStringLiteral("|AX_PunktortAU|2"), kUtm + QStringLiteral("|AX_PunktortAG|1"),
                                   kUtm + QStringLiteral("||1"), kGk + QStringLiteral("|AX_Grenzpunkt|1")};
        m_decision.lineClasses = {kUtm + QStringLiteral("|AX_Gebaeude|1"), kUtm + QStringLiteral("|AX_Flurstueck|1")};
        m_decision.lineFunctions = {QStringLiteral("AX_Gebaeude_2000"), QStringLiteral("AX_Flurstueck_1")};
        m_decision.attributeValues = {QStringLiteral("H1000"), QStringLiteral("G2000")};
        m_decision.objectTypes = &m_types;
        return m_decision;
    }
    // A null and an empty QString compare equal, so a comparison with QString() does not tell a
    // key that was never written from one written empty.
    static QString Stored(const QString& section, const QString& key)
    {
        QString value;
        KxServices::Get().GetPersist()->LoadKey(1, section, key, &value);
        return value;
    }
    // The value is taken by copy because SaveKey wants a pointer to a string, and callers pass
    // temporaries.
    static void Store(const QString& section, const QString& key, QString value)
    {
        KxServices::Get().GetPersist()->SaveKey(1, section, key, &value, KxFeedback::Silent());
    }

    kxw::test::ModalDriver modal;
    KxNASFileDecision m_decision;
    KxObjectTypes m_types;
};

// Type 800 stands for the point file and 83 for the line file throughout these tests.
TEST_F(KxNASFileLoadDlgTest, PointFilesShowTwoPagesLineFilesAllFour)
{
    const struct
    {
        int type;
        QStringList titles;
    } cases[] = {
        {800, {QStringLiteral("Allgemein"), QStringLiteral("Punkte")}},
        {83,
         {QStringLiteral("Allgemein"), QStringLiteral("Punkte"), QString::fromUtf8("Linien + Flächen"),
          QString::fromUtf8("Eigentümerdaten")}},
    };
    for (const auto& c : cases) {
        KxNASFileDecision& decision = Decision(c.type);
        QStringList titles;
        modal.onModal(KxNASFileLoadDlg::kTemplateId, [&titles](UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("NAS XML Datei importieren"));
            KxNASFileLoadSheet& sheet = SheetOf(d);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                titles.append(static_cast<KxPropertyPage*>(sheet.GetPage(i))->GetTitle());
            d.click(IDCANCEL);
        });
        EXPECT_FALSE(KxNASFileLoadDlg::Ask(decision));
        // `shown` is set although the user cancelled, so a false result from Ask can be told apart
        // from a wizard that did not appear.
        EXPECT_TRUE(decision.shown);
        EXPECT_EQ(titles, c.titles) << c.type;
    }
}

TEST_F(KxNASFileLoadDlgTest, CodeDigitComesOffTheWindowAndBackAndReachesTheDecision)
{
    // the zone of the system's name: 32 for UTM32, 3 for GK3, none for a name with neither
    EXPECT_DOUBLE_EQ(P1::AdaptCodeDigit(32500000.5, kUtm, 0), 500000.5);
    // The last argument asks for the value with (1) or without (0) the zone. For UTM32 the step is
    // 32,000,000, so 32500000.5 and 500000.5 turn into each other, and a value already in the
    // wanted form stays as it is.
    EXPECT_DOUBLE_EQ(P1::AdaptCodeDigit(32500000.5, kUtm, 1), 32500000.5);
    EXPECT_DOUBLE_EQ(P1::AdaptCodeDigit(500000.5, kUtm, 1), 32500000.5);
    EXPECT_DOUBLE_EQ(P1::AdaptCodeDigit(500000.5, kUtm, 0), 500000.5);
    EXPECT_DOUBLE_EQ(P1::AdaptCodeDigit(3500000.0, kGk, 0), 500000.0);
    // This name yields no zone, so the value must come back unchanged even when the digits are
    // asked for.
    EXPECT_DOUBLE_EQ(P1::AdaptCodeDigit(512.25, QStringLiteral("urn:ogc:def:crs:EPSG::4326"), 1), 512.25);

    KxNASFileDecision& decision = Decision(800);
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        UiProbe general(&SheetOf(d).m_page1);
        EXPECT_EQ(general.check(P1::kCodeDigit), 1);
        EXPECT_EQ(general.text(P1::kXMin), QStringLiteral("32500000.500"));
        EXPECT_EQ(general.text(P1::kYMax), QStringLiteral("5600200.500"));
        general.click(P1::kCodeDigit);
        EXPECT_EQ(general.text(P1::kXMin), QStringLiteral("500000.500"));
        EXPECT_EQ(general.text(P1::kXMax), QStringLiteral("500100.750"));
        EXPECT_EQ(general.text(P1::kYMin), QStringLiteral("5600000.250")) << "northings keep their value";
        general.click(P1::kCodeDigit);
        EXPECT_EQ(general.text(P1::kXMin), QStringLiteral("32500000.500"));
        // The third click leaves the switch off. The decision must therefore carry 0 and the
        // eastings without 32, starting at 500000.5.
        general.click(P1::kCodeDigit);
        // The position in the box is not the value handed over: entry 3 arrives in the decision as
        // 1.
        general.select(P1::kScope, 3);
        d.click(IDOK);
    });
    ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("OWNATTRIB_0")), QString())
        << "a point file has no owner page";
    EXPECT_EQ(decision.withCodeDigit, 0);
    EXPECT_EQ(decision.crs, kUtm);
    EXPECT_DOUBLE_EQ(decision.range.left, 500000.5);
    EXPECT_DOUBLE_EQ(decision.range.right, 500100.75);
    EXPECT_DOUBLE_EQ(decision.range.top, 5600200.5);
    EXPECT_EQ(decision.typeScope, 1) << "Global";
}

TEST_F(KxNASFileLoadDlgTest, UnknownProposedSystemSelectsTheFirstOfTheFile)
{
    KxNASFileDecision& decision = Decision(800);
    // This system does not occur in crsList, so the page has to fall back. The list shows the GK
    // system above the UTM one, and the expected choice is the first of crsList, not the first
    // row.
    decision.defaultCrs = QStringLiteral("urn:adv:crs:ETRS89_UTM33");
    QString current;
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [&current](UiProbe& d) {
        current = SheetOf(d).m_page1.GetCurrentCrs();
        d.click(IDOK);
    });
    ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
    EXPECT_EQ(current, kUtm) << "the first entry, though sorted below the GK system";
    EXPECT_EQ(decision.crs, kUtm);
}

TEST_F(KxNASFileLoadDlgTest, StoredFunctionsSwitchWithoutFunctionsIsCleared)
{
    // The stored switch is on for both passes. It may take effect only while the decision offers
    // functions; without them the box must be clear, its button disabled and the result 0.
    Store(QStringLiteral("NASFILE"), QStringLiteral("USEFUNCS"), QStringLiteral("1"));
    for (const bool withFunctions : {true, false}) {
        KxNASFileDecision& decision = Decision(83);
        // `decision` refers to the fixture's member, so clearing acts on what Ask will see. The
        // next call of Decision fills the list again.
        if (!withFunctions) decision.lineFunctions.clear();
        modal.onModal(KxNASFileLoadDlg::kTemplateId, [withFunctions](UiProbe& d) {
            KxNASFileLoadSheet& sheet = SheetOf(d);
            ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page3));
            UiProbe lines(&sheet.m_page3);
            EXPECT_EQ(lines.check(KxNASFileLoadPage3::kSwitch), withFunctions ? 1 : 0);
            EXPECT_EQ(lines.enabled(KxNASFileLoadPage3::kButton), withFunctions);
            d.click(IDOK);
        });
        ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
        EXPECT_EQ(decision.useFunctions, withFunctions ? 1 : 0);
        // stored "1|" until chosen: the functions go out with the empty code of their own
        EXPECT_EQ(decision.lineCodes.contains(QStringLiteral("AX_Gebaeude_2000|")), withFunctions);
    }
}

TEST_F(KxNASFileLoadDlgTest, LockFreesTheWindowAndResetBringsTheExtentBack)
{
    KxNASFileDecision& decision = Decision(800);
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        P1& page = SheetOf(d).m_page1;
        UiProbe general(&page);
        QAction* lock = page.GetToolBar().FindButton(P1::kLockButton);
        QAction* reset = page.GetToolBar().FindButton(P1::kResetButton);
        // FindButton may yield null, and both actions are used directly below, so the script has
        // to stop here in that case.
        ASSERT_TRUE(lock && reset);
        EXPECT_EQ(lock->toolTip(), QStringLiteral("Koordinatenbereich ent-/sperren"));
        EXPECT_TRUE(lock->isChecked());
        EXPECT_FALSE(reset->isEnabled());
        for (int id : {P1::kXMin, P1::kYMin, P1::kXMax, P1::kYMax})
            EXPECT_TRUE(ReadOnly(page, id)) << id;
        // The lock starts engaged. Releasing it makes the fields editable and enables the reset,
        // which is disabled again once the lock returns.
        lock->trigger();
        EXPECT_FALSE(lock->isChecked());
        EXPECT_TRUE(reset->isEnabled());
        EXPECT_FALSE(ReadOnly(page, P1::kXMin));
        general.type(P1::kXMin, QStringLiteral("32500050"));
        // The reset drops the typed 32500050 and brings back the extent of the file. The later
        // 5600100 in the lower northing is not reset, survives the locking and goes out with OK.
        reset->trigger();
        EXPECT_EQ(general.text(P1::kXMin), QStringLiteral("32500000.500"));
        general.type(P1::kYMin, QStringLiteral("5600100"));
        lock->trigger();
        EXPECT_TRUE(ReadOnly(page, P1::kYMin));
        EXPECT_FALSE(reset->isEnabled());
        d.click(IDOK);
    });
    ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
    EXPECT_DOUBLE_EQ(decision.range.left, 32500000.5);
    EXPECT_DOUBLE_EQ(decision.range.bottom, 5600100.0) << "the edited window";
}

TEST_F(KxNASFileLoadDlgTest, OwnerPageWithoutOwnersWritesNoCsvAndKeepsTheFieldTicks)
{
    // The first pass has no owners in the file, the second has three. The switch for owners must
    // be usable and ticked in the second pass only.
    for (const int owners : {0, 3}) {
        KxNASFileDecision& decision = Decision(83);
        decision.ownerCount = owners;
        modal.onModal(KxNASFileLoadDlg::kTemplateId, [owners](UiProbe& d) {
            P4& page = SheetOf(d).m_page4;
            UiProbe ownerPage(&page);
            EXPECT_EQ(ownerPage.enabled(P4::kUseOwners), owners > 0);
            EXPECT_EQ(ownerPage.check(P4::kUseOwners), owners > 0 ? 1 : 0);
            EXPECT_TRUE(ownerPage.text(P4::kCsvPath).endsWith(QStringLiteral("/Ort.CSV")));
            // Even after this click a file without owners must end with saveOwners 0. With three
            // owners the box is left alone and 1 is expected.
            if (!owners) ownerPage.click(P4::kSaveCsv);
            ASSERT_EQ(page.GetList()->GetItemCount(), P4::kFieldCount);
            EXPECT_EQ(page.GetList()->GetItemText(2, 0), QStringLiteral("Vorname"));
            // Unticking the third row has to show in three places: a 0 before Vorname in
            // ownerColumns, the key OWNATTRIB_2 stored as 0, and its neighbour OWNATTRIB_3 still
            // 1.
            page.GetList()->SetCheck(2, 0);
            d.click(IDOK);
        });
        ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision)) << owners;
        EXPECT_EQ(decision.saveOwners, owners > 0 ? 1 : 0);
        // The proposed path keeps the folder and base name of the imported file, so Ort.xml leads
        // to Ort.CSV beside it.
        EXPECT_EQ(decision.csvPath, temp.filePath(QStringLiteral("Ort.CSV")));
        EXPECT_TRUE(decision.ownerColumns.startsWith(QStringLiteral("1|Anrede|1|Akademischer Grad|0|Vorname|1|")));
        // Each field contributes its tick and its name, hence two parts per field and no bar at
        // the end.
        EXPECT_EQ(decision.ownerColumns.split(u'|').size(), 2 * P4::kFieldCount);
        EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("OWNATTRIB_2")), QStringLiteral("0"));
        EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("OWNATTRIB_3")), QStringLiteral("1"));
    }
}

TEST_F(KxNASFileLoadDlgTest, ClassPagesListTheChosenSystemAndHandOverTheTickedCodes)
{
    // A class setting has the form tick, bar, code. The key is the class name, and the class
    // without a name has a key of its own on the point page.
    Store(QStringLiteral("NASFILE"), QStringLiteral("AX_PunktortAG"), QStringLiteral("0|1000"));
    Store(QStringLiteral("NASFILE"), QString::fromUtf8("\u00a5P"), QStringLiteral("1|LEER"));
    auto type = std::make_unique<KxObjectType>();
    type->SetCode(QStringLiteral("A-1"), 0, 1);
    type->SetDescription(QStringLiteral("Grenzpunkt"));
    ASSERT_TRUE(m_types.AddObjectType(std::move(type), 4));
    // ask for the codes only now: the object type must be in m_types before the wizard opens, or
    // the page could not offer it.
    KxNASFileDecision& decision = Decision(800);
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        KxNASFileLoadSheet& sheet = SheetOf(d);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        KxNASFileList* list = sheet.m_page2.GetList();
        ASSERT_NE(list, nullptr);
        // Rows are sorted by class name, so the empty name comes first and AG stands before AU,
        // unlike the order in the decision.
        EXPECT_EQ(Rows(list, 0), (QStringList{QString(), QStringLiteral("AX_PunktortAG"), QStringLiteral("AX_PunktortAU")}));
        EXPECT_EQ(Rows(list, 2), (QStringList{QStringLiteral("LEER"), QStringLiteral("1000"), QString()}));
        EXPECT_EQ(list->GetCheck(1), 0) << "stored unticked";
        EXPECT_EQ(list->GetCheck(2), 1) << "never stored: ticked";
        UiProbe points(&sheet.m_page2);
        const int item = int(points.comboItems(P2::kType).indexOf(QStringLiteral("A-1 - Grenzpunkt")));
        ASSERT_GE(item, 0);
        EXPECT_EQ(points.comboItems(P2::kType).last(), QStringLiteral("AX_Grenzpunkt")) << "the class names follow";
        // The type box acts on the selected row, so the row has to be chosen before the entry is.
        list->SetCurSel(2);
        points.select(P2::kType, item);
        EXPECT_EQ(list->GetItemText(2, 2), QStringLiteral("A-1"));
        // the other system on the first page: its classes only
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page1));
        // Leaving the point page keeps its codes, and coming back fills the list for the system
        // then chosen. Going to GK and back to UTM thus shows what was really kept.
        ChooseSystem(sheet.m_page1, kGk);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        EXPECT_EQ(Rows(list, 0), QStringList{QStringLiteral("AX_Grenzpunkt")});
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page1));
        ChooseSystem(sheet.m_page1, kUtm);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        // For the choice A-1 the kept value is A, so the refilled row does not show the chosen
        // text. It is entered again below, and OK then hands over A-1 while the setting is stored
        // as 1|A.
        EXPECT_EQ(list->GetItemText(2, 2), QStringLiteral("A")) << "refilled from the values kept on leaving";
        list->SetItemText(2, 2, QStringLiteral("A-1"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
    // Ticked classes go out as class, bar, code. AX_PunktortAG is missing because it was stored
    // unticked, and the class without a name starts with the bar.
    EXPECT_EQ(decision.pointCodes,
              (QStringList{QStringLiteral("|LEER"), QStringLiteral("AX_PunktortAU|A-1")}));
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("AX_PunktortAU")), QStringLiteral("1|A"));
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("AX_PunktortAG")), QStringLiteral("0|1000"));
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QString::fromUtf8("\u00a5P")), QStringLiteral("1|LEER"));
    // The order is handed over from the bottom row to the top one: the list shows Vermarkungsart,
    // Herkunft, Genauigkeitsklasse and the result is G|H|V.
    EXPECT_EQ(decision.attributeOrder, QStringLiteral("G|H|V"));
    EXPECT_EQ(decision.useAttributeValues, 1);
}

TEST_F(KxNASFileLoadDlgTest, ClassOfBothPagesStartsFromThePointPageAndKeepsItsValue)
{
    Store(QStringLiteral("NASFILE"), QStringLiteral("AX_Gebaeude"), QStringLiteral("1|GEB"));
    KxNASFileDecision& decision = Decision(83);
    // The class now occurs among the points as well as the lines. Both pages use the one setting
    // under its name, so a single value has to be settled on at the end.
    decision.pointClasses.append(kUtm + QStringLiteral("|AX_Gebaeude|4"));
    QString lineCode;
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [&lineCode](UiProbe& d) {
        KxNASFileLoadSheet& sheet = SheetOf(d);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page3));
        KxNASFileList* lines = sheet.m_page3.GetList();
        const int row = int(Rows(lines, 0).indexOf(QStringLiteral("AX_Gebaeude")));
        ASSERT_GE(row, 0);
        lineCode = lines->GetItemText(row, 2);
        // The two pages are given different codes on purpose. LINIE must reach the decision's line
        // codes, while the shared setting takes PUNKT from the point page.
        lines->SetItemText(row, 2, QStringLiteral("LINIE"));
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        KxNASFileList* points = sheet.m_page2.GetList();
        points->SetItemText(int(Rows(points, 0).indexOf(QStringLiteral("AX_Gebaeude"))), 2, QStringLiteral("PUNKT"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
    EXPECT_EQ(lineCode, QStringLiteral("GEB"));
    EXPECT_TRUE(decision.lineCodes.contains(QStringLiteral("AX_Gebaeude|LINIE"))) << "the choice itself goes out";
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("AX_Gebaeude")), QStringLiteral("1|PUNKT"));
}

TEST_F(KxNASFileLoadDlgTest, CancelKeepsTheListsAndWritesNoSetting)
{
    KxNASFileDecision& decision = Decision(83);
    // A copy taken before the wizard runs, since the decision is open to changes while its pages
    // are shown.
    const QStringList classes = decision.pointClasses;
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        KxNASFileLoadSheet& sheet = SheetOf(d);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        // The tick is changed and the page then left, so a value held by the page exists when the
        // wizard is cancelled. Neither the decision's lists nor the settings may show it.
        sheet.m_page2.GetList()->SetCheck(0, 0);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page3));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(KxNASFileLoadDlg::Ask(decision));
    EXPECT_EQ(decision.pointClasses, classes);
    EXPECT_EQ(decision.crsList.size(), 2);
    EXPECT_TRUE(decision.pointCodes.isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("AX_PunktortAU")), QString());
    EXPECT_EQ(Stored(QStringLiteral("NASFILE"), QStringLiteral("OWNATTRIB_0")), QString());
}

TEST_F(KxNASFileLoadDlgTest, ContextMenuCopiesTheClassIntoAllOrTheEmptyCodes)
{
    // AX_Flurstueck starts with the code 3000 and AX_Gebaeude with none. Filling the empty codes
    // keeps 3000, while filling all of them replaces it by the class name.
    const struct
    {
        unsigned command;
        QStringList codes;
    } cases[] = {
        {KxNASFileList::kEmptyCodes, {QStringLiteral("3000"), QStringLiteral("AX_Gebaeude")}},
        {KxNASFileList::kAllCodes, {QStringLiteral("AX_Flurstueck"), QStringLiteral("AX_Gebaeude")}},
    };
    for (const auto& c : cases) {
        Store(QStringLiteral("NASFILE"), QStringLiteral("AX_Flurstueck"), QStringLiteral("1|3000"));
        KxNASFileDecision& decision = Decision(83);
        QStringList codes;
        QStringList offered;
        // The menu script stands in for the user's choice: it notes the texts offered and returns
        // the command to carry out.
        modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
            offered = menu.texts;
            return int(c.command);
        });
        modal.onModal(KxNASFileLoadDlg::kTemplateId, [&](UiProbe& d) {
            KxNASFileLoadSheet& sheet = SheetOf(d);
            ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page3));
            KxNASFileList* list = sheet.m_page3.GetList();
            // a right click on the code of the first row
            QRect cell;
            list->GetSubItemRect(0, KxNASFileClassPage::kTypeColumn, kxw::LVIR_LABEL, &cell);
            // The click goes to the middle of the code cell. SendMessage returns after the
            // handling, so the codes can be read on the next line.
            list->SendMessage(kxm::WM_RBUTTONDOWN, 0, kxw::MakeLParam(cell.center().x(), cell.center().y()));
            codes = Rows(list, 2);
            d.click(IDCANCEL);
        });
        KxNASFileLoadDlg::Ask(decision);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Alle Codes = NAS-Klasse"), QStringLiteral("Leere Codes = NAS-Klasse")}));
        EXPECT_EQ(codes, c.codes) << c.command;
    }
}

TEST_F(KxNASFileLoadDlgTest, AttributeOrderFollowsTheMovedRows)
{
    KxNASFileDecision& decision = Decision(800);
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        KxNASFileLoadSheet& sheet = SheetOf(d);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        P2& page = sheet.m_page2;
        EXPECT_EQ(Rows(page.GetOrderList(), 0),
                  (QStringList{QStringLiteral("Vermarkungsart"), QStringLiteral("Herkunft"),
                               QStringLiteral("Genauigkeitsklasse")}));
        QAction* up = page.GetToolBar().FindButton(P2::kUp);
        QAction* down = page.GetToolBar().FindButton(P2::kDown);
        ASSERT_TRUE(up && down);
        // Herkunft is selected and moved above Vermarkungsart. The selection goes along to the top
        // row, where a further step up must be disabled and one down allowed.
        page.GetOrderList()->SetCurSel(1);
        page.OnMoveUp();
        EXPECT_EQ(Rows(page.GetOrderList(), 0).first(), QStringLiteral("Herkunft"));
        EXPECT_FALSE(up->isEnabled()) << "the first row";
        EXPECT_TRUE(down->isEnabled());
        d.click(IDOK);
    });
    ASSERT_TRUE(KxNASFileLoadDlg::Ask(decision));
    // Read from the bottom, the rows Herkunft, Vermarkungsart, Genauigkeitsklasse give G|V|H.
    EXPECT_EQ(decision.attributeOrder, QStringLiteral("G|V|H"));
}

TEST_F(KxNASFileLoadDlgTest, FunctionsResetAsksAndTakesTheCodesOfTheirClasses)
{
    Store(QStringLiteral("NASFileLoadFuncsDlg"), QStringLiteral("AX_Gebaeude_2000"), QStringLiteral("1|GEB2000"));
    // Answer 2 declines the reset and keeps the stored GEB2000; answer 1 accepts it and takes GEB,
    // the code of the function's class. The declining pass runs first, before any code has been
    // reset.
    for (const int answer : {2, 1}) {
        KxNASFileDecision& decision = Decision(83);
        QStringList codes;
        // The question, the functions dialog and the wizard are scripted before Ask is called.
        // Scripts are tied to their box or template, so the inner ones may be queued ahead of the
        // wizard that opens them.
        modal.onBoxId(KxNASFileLoadFuncsDlg::kResetQuestion, answer);
        modal.onModal(KxNASFileLoadFuncsDlg::kTemplateId, [&codes](UiProbe& f) {
            auto* functions = static_cast<KxNASFileLoadFuncsDlg*>(f.dialog());
            f.click(KxNASFileLoadFuncsDlg::kReset);
            // The list belongs to the open dialog, so its codes are copied out before the dialog
            // is closed.
            codes = Rows(functions->GetList(), 1);
            f.close();
        });
        modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
            KxNASFileLoadSheet& sheet = SheetOf(d);
            ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page3));
            KxNASFileList* classes = sheet.m_page3.GetList();
            ASSERT_EQ(Rows(classes, 0), (QStringList{QStringLiteral("AX_Flurstueck"), QStringLiteral("AX_Gebaeude")}));
            classes->SetItemText(1, 2, QStringLiteral("GEB"));
            // Without its tick AX_Flurstueck drops its function from the dialog, which leaves
            // AX_Gebaeude_2000 as the one row.
            classes->SetCheck(0, 0);
            UiProbe lines(&sheet.m_page3);
            // The button follows the switch, so the functions dialog can be opened only after this
            // click.
            lines.click(KxNASFileLoadPage3::kSwitch);
            EXPECT_TRUE(lines.enabled(KxNASFileLoadPage3::kButton));
            lines.click(KxNASFileLoadPage3::kButton);
            d.click(IDCANCEL);
        });
        KxNASFileLoadDlg::Ask(decision);
        // the function of the unticked class is not listed
        EXPECT_EQ(codes, QStringList{answer == 1 ? QStringLiteral("GEB") : QStringLiteral("GEB2000")}) << answer;
    }
}

TEST_F(KxNASFileLoadDlgTest, CatalogueRecordsComeBackOnOkAndFromTheSettings)
{
    // The dialog works on the caller's list: after OK the records stand in `values` itself, which
    // is why the later checks read it and not the dialog.
    QStringList values{QStringLiteral("H1000"), QStringLiteral("G2000")};
    KxNASAccuracyDialog(values).LoadParameters(1);
    EXPECT_EQ(values, (QStringList{QStringLiteral("H1000"), QStringLiteral("G2000")})) << "nothing stored yet";
    // closed without OK: the caller's values stay
    modal.onModal(KxNASAccuracyDialog::kTemplateId, [](UiProbe& d) {
        d.click(KxNASAccuracyDialog::kColourOn);
        d.close();
    });
    KxNASAccuracyDialog(values).DoModal();
    EXPECT_EQ(values, (QStringList{QStringLiteral("H1000"), QStringLiteral("G2000")}));

    modal.onModal(KxNASAccuracyDialog::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Attributwerte"));
        auto* dialog = static_cast<KxNASAccuracyDialog*>(d.dialog());
        KxListCtrl* list = dialog->GetList();
        EXPECT_EQ(Rows(list, 0), (QStringList{QStringLiteral("G2000"), QStringLiteral("H1000")}));
        EXPECT_EQ(Rows(list, 1), (QStringList{QString(), QString()}));
        // The rows are sorted, so the first is G2000 although H1000 comes first in the list passed
        // in. What follows therefore changes G2000 alone.
        list->SetCurSel(0);
        d.click(KxNASAccuracyDialog::kColourOn);
        dialog->SetColour(255);
        EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("x"));
        EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("255"));
        // a symbol on and off again: its name goes with it
        const QStringList symbols = d.comboItems(KxNASAccuracyDialog::kSymbol);
        // The last symbol is picked by its position, which would be -1 in an empty box.
        ASSERT_FALSE(symbols.isEmpty());
        d.click(KxNASAccuracyDialog::kSymbolOn);
        EXPECT_TRUE(d.enabled(KxNASAccuracyDialog::kSymbol));
        d.select(KxNASAccuracyDialog::kSymbol, int(symbols.size()) - 1);
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("x"));
        EXPECT_EQ(list->GetItemText(0, 2), symbols.last());
        // Switching the symbol off has to clear its name and disable the box. It is then switched
        // on once more so that the saved record holds a symbol.
        d.click(KxNASAccuracyDialog::kSymbolOff);
        EXPECT_EQ(list->GetItemText(0, 2), QString());
        EXPECT_FALSE(d.enabled(KxNASAccuracyDialog::kSymbol));
        d.click(KxNASAccuracyDialog::kSymbolOn);
        d.select(KxNASAccuracyDialog::kSymbol, int(symbols.size()) - 1);
        d.click(IDOK);
    });
    KxNASAccuracyDialog(values).DoModal();
    ASSERT_EQ(values.size(), 2);
    // The name depends on the symbols available, so it is cut from the result as the third part
    // and put into the expected record.
    const QString symbol = values.first().section(u'|', 2, 2);
    EXPECT_FALSE(symbol.isEmpty());
    // A record is the value, symbol tick, symbol name, colour tick and colour. The untouched H1000
    // becomes H1000|0||0| and no longer stands as the bare value.
    EXPECT_EQ(values, (QStringList{QStringLiteral("G2000|1|") + symbol + QStringLiteral("|1|255"),
                                   QStringLiteral("H1000|0||0|")}));

    // Loading completes the values from the settings in the order of the caller's list. V1200 has
    // no stored record and stays bare.
    QStringList next{QStringLiteral("H1000"), QStringLiteral("G2000"), QStringLiteral("V1200")};
    KxNASAccuracyDialog(next).LoadParameters(1);
    EXPECT_EQ(next, (QStringList{QStringLiteral("H1000|0||0|"), values.first(), QStringLiteral("V1200")}));
}

TEST_F(KxNASFileLoadDlgTest, CatalogueButtonOfThePointPageOpensTheAttributeValues)
{
    QString caption;
    QStringList rows;
    // The catalogue opens while the wizard's script is still running, so its own script has to be
    // queued beforehand. It copies the rows out because the dialog is gone when they are compared.
    modal.onModal(KxNASAccuracyDialog::kTemplateId, [&](UiProbe& d) {
        caption = d.caption();
        rows = Rows(static_cast<KxNASAccuracyDialog*>(d.dialog())->GetList(), 0);
        d.close();
    });
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        KxNASFileLoadSheet& sheet = SheetOf(d);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        UiProbe points(&sheet.m_page2);
        points.click(P2::kButton);
        d.click(IDCANCEL);
    });
    KxNASFileLoadDlg::Ask(Decision(83));
    EXPECT_EQ(caption, QStringLiteral("Attributwerte"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("G2000"), QStringLiteral("H1000")})) << "the decision's values";
}

TEST_F(KxNASFileLoadDlgTest, CatalogueListFileKeepsTheColumnsWithoutTheStoredRecord)
{
    QStringList values{QStringLiteral("G2000")};
    modal.onModal(KxNASAccuracyDialog::kTemplateId, [](UiProbe& d) {
        d.click(KxNASAccuracyDialog::kColourOn);
        static_cast<KxNASAccuracyDialog*>(d.dialog())->SetColour(65280);
        d.click(IDOK);
    });
    // A named object, because the path of its list file is asked for after the dialog has closed.
    KxNASAccuracyDialog first(values);
    first.DoModal();
    EXPECT_TRUE(QFileInfo::exists(first.GetListFile()));
    EXPECT_EQ(QFileInfo(first.GetListFile()).fileName(), QStringLiteral("NASAttributesList.LDX"));
    // the stored record gone, the list data file still gives the row its columns
    Store(QStringLiteral("NASATTRIBVALUES"), QStringLiteral("G2000"), QString());
    // Only the bare value goes in. The tick and the colour 65280 shown below can therefore not
    // come from the caller.
    QStringList plain{QStringLiteral("G2000")};
    QStringList shown;
    modal.onModal(KxNASAccuracyDialog::kTemplateId, [&shown](UiProbe& d) {
        KxListCtrl* list = static_cast<KxNASAccuracyDialog*>(d.dialog())->GetList();
        for (int column = 0; column < 5; ++column)
            shown.append(list->GetItemText(0, column));
        d.close();
    });
    KxNASAccuracyDialog(plain).DoModal();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("G2000"), QString(), QString(), QStringLiteral("x"),
                                  QStringLiteral("65280")}));
}

TEST_F(KxNASFileLoadDlgTest, ChoicesOfTheWizardReachTheFilesRecords)
{
    // This feedback answers the file's decision with the real wizard, so the script below has to
    // be queued before the file is opened.
    KxDialogFeedback feedback;
    modal.onModal(KxNASFileLoadDlg::kTemplateId, [](UiProbe& d) {
        KxNASFileLoadSheet& sheet = SheetOf(d);
        EXPECT_EQ(sheet.GetPageCount(), 4);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page2));
        sheet.m_page2.GetList()->SetCodesToClass(KxNASFileList::kAllCodes);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_page3));
        KxNASFileList* lines = sheet.m_page3.GetList();
        lines->SetCodesToClass(KxNASFileList::kAllCodes);
        // The first line class is unticked after the codes were set. Its records have to be
        // missing from what the file delivers, although it has a code.
        lines->SetCheck(0, 0); // AX_BesondereGebaeudelinie
        d.click(IDOK);
    });
    const QString path = kxtest::DataPath(QStringLiteral("nasfile/coordfile.xml"));
    std::unique_ptr<KxStdFile> file = app.GetStdType()->CreateStdFile(path, 83, nullptr, 0, feedback);
    ASSERT_NE(file, nullptr);
    file->SetFeedback(&feedback);
    ASSERT_EQ(file->Open(path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(*file);
    file->Close();
    // The first record is read by index below, so a short result must stop the test here.
    ASSERT_GE(read.size(), 3u);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(read[0].info), QStringLiteral("AX_PunktortAU"));
    EXPECT_NEAR(read[0].x, 32500100.25, 1e-9);
    QStringList lineCodes;
    // Records of kind 32 open a line and carry its code; the vertices behind them are not counted.
    for (const kxrebtest::ReadPoint& record : read)
        if (record.validity == 32u) lineCodes.append(KxObjectTypes::CodeFromObjInfo(record.info));
    EXPECT_EQ(lineCodes, QStringList{QStringLiteral("AX_Gebaeude")}) << "the unticked class is passed over";
}

TEST_F(KxNASFileLoadDlgTest, ReadingSwitchesOffTheComparisonWithoutCase)
{
    app.SetSetting(1, KxCoreServices::kNoCase);
    KxRecordingFeedback asked;
    // Stands in for a user who cancels the wizard: it marks the decision as shown, as the dialog
    // does, and returns false, upon which Open must give 0.
    asked.DecideWith([](KxDecision& decision) {
        auto* nas = dynamic_cast<KxNASFileDecision*>(&decision);
        if (nas) nas->shown = true;
        return false;
    });
    KxNASFile file(800, nullptr, &app);
    file.SetFeedback(&asked);
    EXPECT_EQ(file.Open(kxtest::DataPath(QStringLiteral("nasfile/coordfile.xml")), 1), 0) << "the wizard cancelled";
    // The question about the comparison has to come first, and the setting must be off even though
    // the import is then cancelled.
    ASSERT_FALSE(asked.Questions().isEmpty());
    EXPECT_EQ(asked.Questions().front().question.textId, KxNASFile::kNoCaseText);
    EXPECT_EQ(asked.Questions().front().question.picture, 1050u);
    EXPECT_EQ(app.GetSetting(KxCoreServices::kNoCase), 0);
    // Discarding drops changes that were not saved, so a value still 0 afterwards proves that it
    // was written.
    app.DiscardSettings();
    EXPECT_EQ(app.GetSetting(KxCoreServices::kNoCase), 0) << "saved, not only set";
}
} // namespace kxnasfileloaddlgtest
