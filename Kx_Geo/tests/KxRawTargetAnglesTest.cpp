// The readings editor's angle edits and list: direction and zenith angle are typed key by key in the user's angle
// unit (gon, decimal degrees, degrees-minutes-seconds) and stored in gon; the list gets a column per attribute of the
// widest object type, and its column tool tips name the columns and the attributes of the row's object type;
// "Punkt&art..." takes the object type and line code chosen in the object-type dialog, the field book's
// "&Punktart..." the set-up's type.

#include "KxRawTargetTestSupport.h"
#include "KxTachyTestSupport.h"
#include "controls/ui/KxHexEdit.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypeDlgSingle.h"
#include "objects/ui/KxPointInfosDialog.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "points/ui/KxPtListCtrl.h"
#include "platform/KxTreeCtrl.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/ui/KxRawEditDialog.h"
#include "tachy/ui/KxRawTargetDialog.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingCursor.h"

#include <gtest/gtest.h>

namespace kxrawtargetanglestest
{
using Dialog = KxRawTargetDialog;

// The third argument of the helper is the distance, so each reading has code 20 and a distance of
// 10, which lets it pass the checks on OK. A null type leaves the reading without an object type.
KxRawReading AngleReading(const char* name, KxObjectType* type = nullptr)
{
    KxRawReading r = kxrawtargettest::Reading(name, 20, 10);
    r.lineinfo.pObjType = type;
    return r;
}

/// The list's tooltip of the cell under the mouse, as the list asks for it when the mouse moves.
struct KxRawTargetTipAccess : KxPtListCtrl
{
    // Deriving from the list class gives access to a tip function that may be protected. The list
    // passed in does not have to be of this derived type, because the member pointer below belongs
    // to the base class.
    static QString TipUnderMouse(KxPtListCtrl& list)
    {
        // The cast picks the overload that takes a text pointer. The address is formed through the
        // deriving class, as the language demands for a protected member, and is then called on
        // the plain list.
        const auto tip = static_cast<QString (KxPtListCtrl::*)(const QString*)>(&KxRawTargetTipAccess::GetTipText);
        return (list.*tip)(nullptr);
    }
};

class KxRawTargetAnglesTest : public KxTachyCoreApp
{
protected:
    static KxListCtrl& List(kxw::test::UiProbe& d) { return kxrawtargettest::List(d); }

    // A new fixture object is made for each test, so handlers registered here do not carry over
    // into the next one.
    kxw::test::ModalDriver modal;
};
} // namespace kxrawtargetanglestest

using kxrawtargetanglestest::AngleReading;
using kxrawtargetanglestest::Dialog;
using kxrawtargetanglestest::KxRawTargetAnglesTest;
using kxrawtargettest::TypeKeys;

// Each pass types one new reading behind an existing one and reads both back in gon, so the
// conversion is checked for showing and for typing.
TEST_F(KxRawTargetAnglesTest, AnglesAreShownAndTypedInTheUsersUnit)
{
    struct Case
    {
        int unit, format;           // core settings ANGLE (1 degrees, 2 gon) and AFACE (degree format)
        const char* shownHz;        // what the direction edit shows of 12.3456 gon
        const char *hzKeys, *vKeys; // typed into the new row's direction and zenith edits ("." to the next part;
                                    // a full part moves on by itself)
        double hz, v;               // the new reading (gon)
    };
    // Degrees become gon by dividing by 0.9: 12.3456 gon is 11.11104 degrees, or 11° 06' 39.7",
    // and the expected text stops before the digits that depend on rounding. Typed 89.1536 means
    // 89° 15' 36" = 89.26 degrees, which is 99.1778 gon.
    const Case cases[] = {
        {2, 3, "12.3456", "150.5", "99.25", 150.5, 99.25},
        {1, 1, "11°111", "45.5", "89.1", 45.5 / 0.9, 89.1 / 0.9},
        {1, 3, "11° 06' 39", "90.30", "89.1536", 90.5 / 0.9, (89 + 15.0 / 60 + 36.0 / 3600) / 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownHz);
        // Both settings are written again in each pass, before the dialog is built, so that no
        // case runs with the unit of the one before it.
        app.SetSetting(c.unit, KxCoreApp::kAngle);
        app.SetSetting(c.format, 46);
        const auto station = kxrawtargettest::Station("S1", {AngleReading("P1")});
        Dialog dialog(nullptr, *station, 1.5, 1, nullptr);
        QString shown;
        // A driver per pass, because its handler refers to the locals of this pass.
        kxw::test::ModalDriver driver;
        driver.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            // The text has to be read before the next click, which moves the fields on to the new,
            // still empty row.
            shown = d.text(Dialog::kHzId);
            d.click(Dialog::kNextId);
            TypeKeys(d, Dialog::kHzId, c.hzKeys);
            TypeKeys(d, Dialog::kZenithId, c.vKeys);
            // The new row keeps code 20, for which a distance applies, so it needs one to get
            // through the check on OK.
            d.type(Dialog::kDistId, QStringLiteral("20.0000"));
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shownHz))) << shown.toStdString();
        // The caller becomes the owner of the edited station; the pointer is null when nothing was
        // taken over, hence the check before it is used.
        const std::unique_ptr<KxRawStation> edited = dialog.TakeStation();
        ASSERT_NE(edited, nullptr);
        ASSERT_EQ(edited->GetReadingCount(), 2);
        KxRawReading first, second;
        edited->GetReading(0, &first);
        edited->GetReading(1, &second);
        // The bound is wider than for the typed angles and leaves room for a direction read back
        // from its shown text: 11.111 degrees is 12.34556 gon, about 0.00004 off.
        EXPECT_NEAR(first.hz, 12.3456, 1e-4) << "the shown reading keeps its direction";
        EXPECT_NEAR(second.hz, c.hz, 1e-5);
        EXPECT_NEAR(second.v, c.v, 1e-5);
    }
}

// The 14 fixed columns are numbered 0 to 13 and the attributes follow, so the third attribute of
// the row's type is in column 16.
TEST_F(KxRawTargetAnglesTest, ColumnTipsNameTheColumnsAndTheAttributesOfTheRowsType)
{
    KxObjectTypes* types = app.GetObjectTypes();
    types->EditNewObjectTypes(0);
    KxObjectType* tree = types->GetObjectType(QStringLiteral("B1"), 1, 0);
    // The attributes are added before the dialog opens, since its list is expected to have their
    // columns from the start.
    ASSERT_NE(tree, nullptr);
    for (const char* name : {"Art", "Stamm", "Krone"})
        tree->AddAttribute(QString::fromLatin1(name), 0);
    const auto station = kxrawtargettest::Station("S1", {AngleReading("P1", tree)});
    Dialog dialog(nullptr, *station, 1.5, 1, nullptr);
    int columns = 0;
    QString distanceTip, typeTip, thirdAttributeTip;
    kxw::FakeScreenInfo screen;
    kxw::RecordingCursor cursor;
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl& list = List(d);
        list.MoveWindow(0, 0, 4000, 200); // every column in view
        columns = list.GetColumnCount();
        // The tip is asked for the cell under the mouse, so the cursor is first put on the centre
        // of the cell, converted from list to screen coordinates. A cell outside the list could
        // not be hit this way.
        const auto tipAt = [&](int column) {
            QRect cell;
            list.GetSubItemRect(0, column, kxw::LVIR_LABEL, &cell);
            cursor.SetPos(list.ClientToScreen(cell.center()));
            return kxrawtargetanglestest::KxRawTargetTipAccess::TipUnderMouse(dynamic_cast<KxPtListCtrl&>(list));
        };
        distanceTip = tipAt(1);
        typeTip = tipAt(12);
        thirdAttributeTip = tipAt(16);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(columns, 14 + 3) << "as many attribute columns as the widest object type has";
    EXPECT_TRUE(distanceTip.startsWith(QStringLiteral("Strecke (m)"))) << distanceTip.toStdString();
    EXPECT_TRUE(typeTip.startsWith(QStringLiteral("Punktart"))) << typeTip.toStdString();
    EXPECT_EQ(thirdAttributeTip, QStringLiteral("Krone"));
}

// Three dialogs run inside each other here: the readings editor, the type and line code dialog,
// and the single type dialog. Their handlers are all registered before the first one opens, and
// the driver picks them by template, so the order of registration does not follow the order of
// opening.
TEST_F(KxRawTargetAnglesTest, ThePointTypeIsChosenWithItsLineCode)
{
    const auto station = kxrawtargettest::Station("S1", {AngleReading("P1")});
    Dialog dialog(nullptr, *station, 1.5, 1, nullptr);
    QString typeCell, lineCell, shown;
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The click returns after the inner dialogs have closed, so the cells read next already
        // hold the chosen type and line code.
        d.click(Dialog::kPointTypeId);
        typeCell = List(d).GetItemText(0, 12);
        lineCell = List(d).GetItemText(0, 13);
        shown = d.text(Dialog::kPointTypeShownId);
        d.click(IDOK);
    });
    // Readings use the template with a line code field; the set-up in the field-book test uses the
    // one without.
    modal.onModal(KxPointInfosDialog::kLineTemplateId, [](kxw::test::UiProbe& t) {
        t.type(KxPointInfosDialog::kCode, QStringLiteral("GEB"));
        t.type(KxPointInfosDialog::kLineCode, QStringLiteral("7"));
        t.click(IDOK);
    });
    // The new code's type is completed in the single object-type dialog.
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& t) { t.click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(typeCell, QStringLiteral("GEB"));
    EXPECT_EQ(lineCell, QStringLiteral("7"));
    EXPECT_EQ(shown, QStringLiteral("GEB"));
    const std::unique_ptr<KxRawStation> edited = dialog.TakeStation();
    ASSERT_NE(edited, nullptr);
    KxRawReading reading;
    edited->GetReading(0, &reading);
    // The list cells are only text; this checks that the choice also reached the stored reading.
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(reading.lineinfo), QStringLiteral("GEB"));
    EXPECT_EQ(reading.lineinfo.lineCode, QStringLiteral("7"));
}

TEST_F(KxRawTargetAnglesTest, TheFieldBookChoosesASetUpsObjectType)
{
    // The field book works on a copy in the temporary directory, so nothing the editor writes can
    // reach the shared test data.
    const QString path = temp.filePath(QStringLiteral("reduction.z"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), path));
    KxRecordingFeedback feedback;
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    KxRawEditDialog dialog(&data);
    QString shown;
    modal.onModal(KxRawEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::TreeCtrl* tree = dynamic_cast<KxRawEditDialog*>(d.dialog())->GetTree();
        // The type is set for the selected tree item, so a set-up has to be selected first; the
        // caption check in the inner dialog confirms that it is S1.
        tree->SelectItem(tree->FindItem(0));
        d.click(KxRawEditDialog::kPointTypeId);
        shown = d.text(KxRawEditDialog::kPointTypeShownId);
        d.click(IDCANCEL);
    });
    modal.onModal(KxPointInfosDialog::kTemplateId, [](kxw::test::UiProbe& t) {
        EXPECT_TRUE(t.caption().contains(QStringLiteral("S1")));
        t.type(KxPointInfosDialog::kCode, QStringLiteral("GEB"));
        t.click(IDOK);
    });
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& t) { t.click(IDOK); });
    // Cancelling after the type was changed brings up this question, so its answer has to be
    // registered before the dialog runs.
    modal.onBoxContaining(QStringLiteral("Messwerte wurden geändert oder neu eingegeben."), -2);
    dialog.DoModal();
    EXPECT_EQ(shown, QStringLiteral("GEB"));
}
