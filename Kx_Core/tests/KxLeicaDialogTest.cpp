// The option sheet of the GSI coordinate files: what a fresh sheet shows, OK reading the file with the sheet's
// settings, and positions the sheet refuses.

#include "instruments/KxLeicaFile.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxLeicaDialog.h"

#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace
{
// The tests reach the sheet while it is open through modal: onModal takes a lambda that runs
// inside the modal loop, so it has to be registered before the call that opens the sheet, and it
// has to end the sheet with a click on IDOK or IDCANCEL. The sheet comes up in two ways. The
// import tests let file.Open raise it and find it through d.window(); the refusal tests build a
// KxLeicaDialog themselves and call DoModal, so the lambda edits it by capture.
class KxLeicaDialogTest : public kxunitest::UniFileFixture
{
protected:
    KxInstrumentSheetDialogs sheets;
};
} // namespace

TEST_F(KxLeicaDialogTest, TheImportSheetShowsTheDefaultWordsAndReadsTheFileOnOk)
{
    const QString path = Path(QStringLiteral("READ16.GSI"));
    // QFile::copy does not overwrite and returns false on failure, so the test stops here and not
    // later with a misleading result from Open.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("instruments/READ16.GSI")), path));
    KxLeicaFile file(18, nullptr, 0);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxLeicaDialog*>(d.window());
        // An ASSERT inside the lambda leaves only the lambda: the click below is then skipped,
        // while the test body goes on after Open.
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Leica Import"));
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("11.08-23"));
        EXPECT_EQ(sheet->m_page2.m_strEastLabel, QStringLiteral("81.07-23"));
        EXPECT_EQ(sheet->m_page3.m_strWord[0], QStringLiteral("71.10-11"));
        EXPECT_EQ(sheet->m_page3.m_strCondition[0], QStringLiteral("[71.08-08] = 2"));
        EXPECT_EQ(sheet->m_page3.m_nUse[0], 1);
        EXPECT_EQ(sheet->m_page3.m_strConditionHeader, QStringLiteral("Bedingung?"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    EXPECT_EQ(file.GetPreloadedPoints()->GetCount(), 6);
    // The sheet's text "11.08-23" arrives as the number 11.0823: word 11 before the point, then
    // the first place 08 and the last place 23 as two digits each. "71.10-11" becomes 71.1011 the
    // same way.
    EXPECT_NEAR(file.GetWordCode(KxLeicaFile::kPointEntry), 11.0823, 1e-9);
    EXPECT_NEAR(file.GetWordCode(KxLeicaFile::kCodeEntry), 71.1011, 1e-9);
    file.Close();
}

TEST_F(KxLeicaDialogTest, ARowTheRawSheetStoredWithItsDescriptionReadsWithoutIt)
{
    // The raw-data sheet shares the rows' keys and keeps a description behind a second "|": the coordinate sheet
    // takes the position and the condition only, so the condition stays one it knows and OK reads the file.
    QString stored = QStringLiteral("71.10-11|[71.08-08] = 2|");
    // The row has to be stored before Open raises the sheet, which fills its first info row from
    // it.
    app.GetPersist()->SaveKey(2, QStringLiteral("Leica-Tachy 24"), QStringLiteral("DX22"), &stored);
    const QString path = Path(QStringLiteral("READ16.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("instruments/READ16.GSI")), path));
    KxLeicaFile file(18, nullptr, 0);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxLeicaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->m_page3.m_strCondition[0], QStringLiteral("[71.08-08] = 2"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    EXPECT_EQ(file.GetPreloadedPoints()->GetCount(), 6);
    file.Close();
}

TEST_F(KxLeicaDialogTest, OkRefusesPositionsItCannotUseAndKeepsTheSheetOpen)
{
    const struct
    {
        bool load;
        int row; ///< -1 the point number, else the info row
        const char* position;
        unsigned message;
    } cases[] = {
        {true, -1, "42", 5805},
        {true, -1, "11.00-15", 5811},
        {false, 0, "42.08-15", 5807},
    };
    // Each case gets its own store, file and sheet, so a position edited in one case cannot reach
    // the next.
    for (const auto& c : cases) {
        KxPointArray points(10, 0);
        KxLeicaFile file(19, &points, 0);
        KxLeicaDialog sheet(&file, c.load ? 1 : 0);
        // DoModal returns IDCANCEL in each case because the lambda cancels, so only this flag
        // shows that the settings were refused.
        bool refused = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            if (c.row < 0) {
                sheet.m_page2.m_strNumberLabel = QString::fromLatin1(c.position);
            } else {
                // The row is switched on here, so the case does not depend on what a fresh export
                // sheet proposes for it.
                sheet.m_page3.m_nUse[c.row] = 1;
                sheet.m_page3.m_strWord[c.row] = QString::fromLatin1(c.position);
            }
            // Calling SaveParameters directly gives its result while the sheet is still open; the
            // click on IDCANCEL then ends DoModal.
            refused = !sheet.SaveParameters();
            d.click(IDCANCEL);
        });
        // SaveParameters raises the message box inside DoModal, so its answer has to be registered
        // before that call.
        modal.onBoxId(c.message, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.position;
        EXPECT_TRUE(refused) << c.position;
        // back() needs a list that is not empty, hence the ASSERT first.
        ASSERT_FALSE(modal.boxes().isEmpty()) << c.position;
        EXPECT_EQ(modal.boxes().back().textId, c.message) << c.position;
    }
}

TEST_F(KxLeicaDialogTest, Gsi8ExportProposesConstantsAndRefusesPointsBeyondItsWords)
{
    KxPointArray points(10, 0);
    int mode = 0;
    points.AddPoint(kxunitest::Name16("1"), 7, 3512060.5, 5805930.25, 45.0, nullptr, nullptr, -1, &mode, 1);
    points.AddPoint(kxunitest::Name16("2"), 7, 3512160.5, 5806030.25, 46.0, nullptr, nullptr, -1, &mode, 1);
    KxLeicaFile file(19, &points, 0);
    KxLeicaDialog sheet(&file, 0);
    bool proposed = false;
    bool refused = false;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        // The middle of the two points is 3512110.5 and 5805980.25; in whole metres that gives
        // 3512111 and 5805980, so the half is rounded up.
        proposed = sheet.m_page2.m_strConstantX == QStringLiteral("3512111.000") &&
                   sheet.m_page2.m_strConstantY == QStringLiteral("5805980.000");
        // Without constants the coordinates stay unreduced: 3512060.5 m is 3512060500 mm, ten
        // digits for a word of eight.
        sheet.m_page2.m_strConstantX = sheet.m_page2.m_strConstantY = QStringLiteral("0.000");
        refused = !sheet.SaveParameters();
        d.click(IDCANCEL);
    });
    modal.onBoxId(5809, 1);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(proposed) << "the centre of the points in whole metres";
    EXPECT_TRUE(refused);
    ASSERT_FALSE(modal.boxes().isEmpty());
    EXPECT_EQ(modal.boxes().back().textId, 5809u);
    // The four reduced values of the points' box (the store's box, a millimetre wider than the points).
    const QString text = modal.boxes().back().text;
    // Only the leading digits are compared: a millimetre below 3512060.5 is 3512060.499, which
    // begins with 3512060.4, while a millimetre above 3512160.5 still begins with 3512160.5.
    EXPECT_TRUE(text.contains(QStringLiteral("Min Rechts, Hoch: 3512060.4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Max Rechts, Hoch: 3512160.5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kann nicht auf GSI-8-Format geschrieben werden"))) << text.toStdString();
}
