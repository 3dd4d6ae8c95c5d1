// Tests of the total-station option sheet: the sample points of the test page (a reading sheet has
// none of the project's), the index edit, the line page's method switches and the exclusion of equal
// and divide, and the attribute page's use flags and read-only rows.

#include "stdfile/ui/KxTachyDialog.h"

#include "KxUniFormatTesting.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxTachyFile.h"
#include "testsupport/KxRecordingBeep.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace kxunitest;
using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Each test gets a fresh fixture, so the beep count starts at zero and the point array holds
// exactly one point. The pages and sheets are locals of the test bodies and are gone before
// TearDown destroys the host they were created on.
class KxTachyDialogTest : public UniFileFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(static_cast<Wnd*>(nullptr)));
        int mode = 0;
        tag_OBJINFO info;
        // The bars separate the fields: the first, "BAUM", is shown in column 4 of the test page,
        // and the rest, "Linde|12", stays together in column 5.
        KxObjInfoText::FromString(QStringLiteral("BAUM|Linde|12"), &info, 0);
        // The 7 comes back as the result of GetSamplePoint(). As this is the only point, index 1
        // is the one valid index; a second point would break the tests that rely on index 2
        // finding nothing.
        points.AddPoint(Name16("101"), 7, 1000.5, 2000.25, 50.125, &info, nullptr, -1, &mode, 1);
    }
    void TearDown() override { host.DestroyWindow(); }

    // The id must belong to a control of a page already created. A control that is no line edit
    // also gives false, so only a true result proves that an edit field was found.
    bool ReadOnly(KxPropertyPage& page, int id)
    {
        auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(id)->GetWidget());
        return edit && edit->isReadOnly();
    }

    Dialog host{Dlg(4991, u"Wirt").size(400, 300)};
    KxPointArray points{100, 0};
    RecordingBeep beep;
};

// Both files are built with the same arguments and the same points; the second argument of the
// dialog alone (0 writing, 1 reading) decides whether the sheet offers the project's points.
TEST_F(KxTachyDialogTest, WritingSheetShowsProjectPointsAndReadingSheetBeeps)
{
    KxTachyFile writing(15, &points, 0);
    KxTachyDialog writer(&writing, 0);
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    EXPECT_EQ(writer.GetSamplePoint(1, name, &x, &y, &z, &info), 7u);
    // The name is a field of 16 characters padded with blanks, hence the fixed length and the
    // trimming; the 17th element of the buffer stays zero.
    EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), QStringLiteral("101"));
    // Indexes count from 1: both 2, past the single point, and 0 give the result 0 for "no point".
    EXPECT_EQ(writer.GetSamplePoint(2, name, &x, &y, &z, &info), 0u);
    EXPECT_EQ(writer.GetSamplePoint(0, name, &x, &y, &z, &info), 0u);
    ASSERT_TRUE(writer.m_page4.ShowSample(1, true, false));
    EXPECT_EQ(writer.m_page4.GetText(0, 0), QStringLiteral("101"));
    EXPECT_EQ(writer.m_page4.GetText(0, 4), QStringLiteral("BAUM"));
    EXPECT_EQ(writer.m_page4.GetText(0, 5), QStringLiteral("Linde|12"));
    EXPECT_EQ(beep.Count(), 0);

    KxTachyFile reading(15, &points, 0);
    KxTachyDialog reader(&reading, 1);
    EXPECT_EQ(reader.GetSamplePoint(1, name, &x, &y, &z, &info), 0u);
    EXPECT_FALSE(reader.m_page4.ShowSample(1, true, true));
    // Comparing the whole list checks number and kind together: exactly one beep. It can only stem
    // from the reading sheet, since the count was still 0 after the writing one.
    EXPECT_EQ(beep.Types(), QList<unsigned>{MB_ICONEXCLAMATION});
}

// Zero and negative numbers are dropped without a look-up and so without a beep, while 2 is looked
// up, fails and beeps once. In both cases the index stays at 1.
TEST_F(KxTachyDialogTest, TestPageIgnoresIndexZeroAndNegative)
{
    KxTachyFile writing(15, &points, 0);
    KxTachyDialog writer(&writing, 0);
    ASSERT_TRUE(writer.m_page4.Create(&host));
    test::UiProbe page(&writer.m_page4);
    for (const char* text : {"0", "-3"}) {
        page.type(KxTachyPage4::kIndexId, QString::fromUtf8(text));
        EXPECT_EQ(writer.m_page4.GetIndex(), 1);
    }
    EXPECT_EQ(beep.Count(), 0) << "no sample is asked for";
    page.type(KxTachyPage4::kIndexId, QStringLiteral("2"));
    EXPECT_EQ(writer.m_page4.GetIndex(), 1) << "no point 2: the index is kept";
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(KxTachyDialogTest, EqualAndDivideExcludeEachOther)
{
    KxTachyPageL lines;
    // Set before Create() so that the page opens with a method that shows both boxes; method 1,
    // for example, hides the equal box.
    lines.m_nMethod = 2;
    ASSERT_TRUE(lines.Create(&host));
    test::UiProbe page(&lines);
    EXPECT_TRUE(page.visible(KxTachyPageL::kEqualId));
    page.click(KxTachyPageL::kEqualId);
    EXPECT_EQ(page.check(KxTachyPageL::kEqualId), 1);
    EXPECT_EQ(page.check(KxTachyPageL::kDivideId), 0);
    EXPECT_FALSE(page.enabled(KxTachyPageL::kDivideId));
    // The second click clears the box and thereby frees divide, which was disabled until then;
    // only now can the opposite direction be tried.
    page.click(KxTachyPageL::kEqualId);
    EXPECT_TRUE(page.enabled(KxTachyPageL::kDivideId));
    page.click(KxTachyPageL::kDivideId);
    EXPECT_EQ(page.check(KxTachyPageL::kDivideId), 1);
    EXPECT_EQ(page.check(KxTachyPageL::kEqualId), 0);
    EXPECT_FALSE(page.enabled(KxTachyPageL::kEqualId));
}

TEST_F(KxTachyDialogTest, LineMethodsSwitchTheControls)
{
    KxTachyPage3 attributes;
    attributes.m_strWord[0] = QStringLiteral("CODE");
    attributes.m_strCondition[0] = QStringLiteral("=A*");
    KxTachyPageL lines;
    // The line page reads from the attribute page later on, so that page is declared first and
    // destroyed last.
    lines.SetAttributePage(&attributes);
    ASSERT_TRUE(lines.Create(&host));
    test::UiProbe page(&lines);
    // The first two flags are about enabled controls, the other three about visible ones. Keep
    // method 5 as the last row, because the checks after the loop read the state it leaves behind.
    const struct
    {
        int method;
        bool coding, lastPart, equal, divide, codes;
    } table[] = {{0, false, false, false, false, false}, {1, true, false, false, true, false},
                 {2, true, true, true, true, false},     {3, true, true, true, true, true},
                 {4, false, false, true, true, false},   {5, false, false, true, true, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.method);
        page.select(KxTachyPageL::kMethodId, row.method);
        EXPECT_EQ(page.enabled(KxTachyPageL::kCodingWordId), row.coding);
        EXPECT_EQ(page.enabled(KxTachyPageL::kLastPartId), row.lastPart);
        EXPECT_EQ(page.visible(KxTachyPageL::kEqualId), row.equal);
        EXPECT_EQ(page.visible(KxTachyPageL::kDivideId), row.divide);
        EXPECT_EQ(page.visible(KxTachyPageL::kLineCodesId), row.codes);
        EXPECT_EQ(page.text(KxTachyPageL::kExplanationId).isEmpty(), false);
    }
    // Method 5 (the last row) shows the code word and condition of the attribute page.
    EXPECT_EQ(page.text(KxTachyPageL::kCodingWordId), QStringLiteral("CODE"));
    // Word and condition come from row 0 of the attribute page, and both show although method 5
    // disables the code word field.
    EXPECT_EQ(page.text(KxTachyPageL::kCodingConditionId), QStringLiteral("=A*"));
    EXPECT_EQ(KxTachyPageL::MethodText(3), QStringLiteral("Linien-Steuerung 1-2...2-3"));
}

TEST_F(KxTachyDialogTest, AttributePageWithoutConditionHeader)
{
    KxTachyPage3 attributes;
    // An empty header, set before Create(), switches the whole condition column off: its header is
    // hidden, its fields are disabled in every row and the remaining header becomes
    // "Importieren?".
    attributes.m_strConditionHeader.clear();
    attributes.m_nUse[0] = 1;
    ASSERT_TRUE(attributes.Create(&host));
    test::UiProbe page(&attributes);
    // Each row takes three consecutive ids: check box, word, condition. Row 1 therefore has its
    // box at first + 3, its word at first + 4 and its condition at first + 5.
    const int first = KxTachyPage3::kFirstCheck;
    for (int row = 0; row < KxTachyPage3::kRows; ++row)
        EXPECT_FALSE(page.enabled(first + 3 * row + 2)) << row;
    EXPECT_FALSE(ReadOnly(attributes, first + 1)) << "the code row is on";
    EXPECT_TRUE(ReadOnly(attributes, first + 4)) << "attribute 1 is off";
    // Ticking the box of row 1 makes its word field writable at once. Word fields are switched by
    // read-only, unlike the condition fields, which are disabled.
    page.click(first + 3);
    EXPECT_FALSE(ReadOnly(attributes, first + 4));
    EXPECT_FALSE(page.visible(KxTachyPage3::kConditionHeaderId));
    EXPECT_EQ(page.text(KxTachyPage3::kHeaderId), QStringLiteral("Importieren?"));
}

TEST_F(KxTachyDialogTest, GeneralPageViewAndEditButtonsShowPicturesWithGermanTips)
{
    KxTachyPage1 general;
    ASSERT_TRUE(general.Create(&host));
    const struct
    {
        int id;
        const char* name;
        const char* tip;
    } buttons[] = {{KxTachyPage1::kViewId, "View", "Datei ansehen (F3)"},
                   {KxTachyPage1::kEditId, "Edit", "Datei bearbeiten (F4)"}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.id);
        auto* widget = qobject_cast<QAbstractButton*>(general.GetDlgItem(button.id)->GetWidget());
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->icon().isNull()) << "the button shows its picture";
        EXPECT_TRUE(widget->text().isEmpty()) << "no English label";
        // The English word is gone from the button's face but remains as the accessible name,
        // which assistive tools read out.
        EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(button.name));
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(button.tip));
    }
}

// Works on the members alone, so no page is created. Both directions are covered: row 3 is marked
// as used but has no word and falls back to 0, while rows 0 and 8 have words and become 1.
TEST(KxTachyPage3Flags, UpdateUsedFlagsFollowTheWords)
{
    KxTachyPage3 attributes;
    attributes.m_nUse[3] = 1;
    attributes.m_strWord[0] = QStringLiteral("71");
    attributes.m_strWord[8] = QStringLiteral("48");
    attributes.UpdateUsedFlags();
    for (int row = 0; row < KxTachyPage3::kRows; ++row)
        EXPECT_EQ(attributes.m_nUse[row], row == 0 || row == 8 ? 1 : 0) << row;
}
} // namespace
