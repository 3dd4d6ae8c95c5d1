// The option sheet of the DC coordinate files: what a fresh sheet shows, OK reading the file with the sheet's
// settings, and column ranges and conditions the sheet refuses.

#include "instruments/KxTrimbleFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxTrimbleDialog.h"

#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace
{
class KxTrimbleDialogTest : public kxunitest::UniFileFixture
{
protected:
    KxInstrumentSheetDialogs sheets;
};
} // namespace

TEST_F(KxTrimbleDialogTest, TheImportSheetShowsTheDefaultColumnsAndReadsTheFileOnOk)
{
    const QString path = Path(QStringLiteral("FEET.DC"));
    // The sheet and the reader work on a copy in the test's own folder, so the shared fixture is
    // not touched.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("instruments/FEET.DC")), path));
    KxTrimbleFile file(37, nullptr, 0);
    // Open shows the sheet and waits for it, so the handler must be registered before. A failing
    // ASSERT inside leaves only the handler, not the test.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxTrimbleDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Trimble Import"));
        // The texts are the column codes spelled out: 5020 appears as 05-20 and 69084 as 69-84,
        // counted from 1 with both ends included.
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("05-20"));
        // The header puts east first: its columns are shown where north would be.
        EXPECT_EQ(sheet->m_page2.m_strEastLabel, QStringLiteral("21-36"));
        EXPECT_EQ(sheet->m_page2.m_strNorthLabel, QStringLiteral("37-52"));
        EXPECT_EQ(sheet->m_page2.m_strHeightLabel, QStringLiteral("53-68"));
        EXPECT_EQ(sheet->m_page3.m_strWord[0], QStringLiteral("69-84"));
        EXPECT_EQ(sheet->m_page3.m_strCondition[0], QStringLiteral("[01-02] = 69"));
        EXPECT_EQ(sheet->m_page3.m_strConditionHeader, QStringLiteral("Bedingung?"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    ASSERT_EQ(file.GetPreloadedPoints()->GetCount(), 1);
    double x = 0, y = 0, z = 0;
    std::uint32_t validity = 0;
    char16_t name[17] = {};
    ASSERT_TRUE(file.GetPreloadedPoints()->GetPoint(0, name, &validity, &x, &y, &z, nullptr));
    // The file is in feet and the points arrive in metres: 1000 ft · 0.3048 = 304.8, and 2000 ft
    // give 609.6.
    EXPECT_NEAR(x, 304.8, 1e-9);
    EXPECT_NEAR(y, 609.6, 1e-9);
    // A code is first column · 1000 + last column, so 69-84 gives 69084. It shows that OK has
    // carried the sheet's text over to the file object.
    EXPECT_EQ(file.GetColumnCode(KxTrimbleFile::kCodeEntry), 69084);
    file.Close();
}

// A range that runs backwards and one beyond the record share message 5893, while an empty range
// for the point name has its own, 5883. The last row has a usable range, so its refusal with 5894
// comes from the condition, which lacks the brackets.
TEST_F(KxTrimbleDialogTest, OkRefusesRangesAndConditionsItCannotUse)
{
    const struct
    {
        int row; ///< -1 the point name, else the info row
        const char* columns;
        const char* condition;
        unsigned message;
    } cases[] = {
        {-1, "20-5", "", 5893},
        {-1, "", "", 5883},
        {-1, "90", "", 5893},
        {1, "40-50", "01-02 = 88", 5894},
    };
    for (const auto& c : cases) {
        KxPointArray points(10, 0);
        KxTrimbleFile file(37, &points, 0);
        // The sheet is built directly rather than through Open, so the handler can fill its pages
        // by name.
        KxTrimbleDialog sheet(&file, 1);
        bool refused = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            if (c.row < 0) {
                sheet.m_page2.m_strNumberLabel = QString::fromLatin1(c.columns);
            } else {
                sheet.m_page3.m_nUse[c.row] = 1;
                sheet.m_page3.m_strWord[c.row] = QString::fromLatin1(c.columns);
                sheet.m_page3.m_strCondition[c.row] = QString::fromLatin1(c.condition);
            }
            // The save is called without a click on OK so that its result can be kept. Cancel then
            // closes the sheet, which is why DoModal returns IDCANCEL in each case.
            refused = !sheet.SaveParameters();
            d.click(IDCANCEL);
        });
        // The message box opens while DoModal is still running, so its answer has to be set up
        // before that call.
        modal.onBoxId(c.message, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.columns;
        EXPECT_TRUE(refused) << c.columns;
        // The check must stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(modal.boxes().isEmpty()) << c.columns;
        EXPECT_EQ(modal.boxes().back().textId, c.message) << c.columns;
    }
}
