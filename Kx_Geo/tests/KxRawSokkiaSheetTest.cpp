// The Sokkia option sheet, driven offscreen: an SDR 33 file loaded through it with one row typed gives the
// fixture's Z-file; the presets and the measured values of each variant as column codes; the eccentricities are
// not offered.
#include "KxRawSheetTestSupport.h"
#include "KxTestEnv.h"

#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/ui/KxRawSokkiaDialog.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawType.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>

namespace kxrawsokkiasheettest
{
// Control ids of the sheet: the first two are used on m_page1, kHeightWhere on m_page2, the last
// two on m_page5.
constexpr int kZFile = 5714, kOptionFirst = 5717, kHeightWhere = 5723, kEccentricWhere = 5663, kBarOnWhere = 5745;

class KxRawSokkiaSheetTest : public KxRawSheetTest
{
};

// The fixture keeps the instrument height in columns 21-36 of the station record and takes the faces F1/F2 only;
// the other rows are presets.
TEST_F(KxRawSokkiaSheetTest, Sdr33FileLoadsThroughTheSheet)
{
    // The import works on a copy in the test's own directory, and the Z-file is written beside it.
    const QString source = data.filePath(QStringLiteral("STATIONS.SDR"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/sdr/STATIONS.SDR")), source));
    const QString zFile = data.filePath(QStringLiteral("SHEET.Z"));
    kxw::test::ModalDriver modal;
    // The handler must be registered before Prepare runs, because Prepare opens the sheet modally
    // and returns only after the handler has pressed OK.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        // Prepare makes the sheet itself, so the test reaches its pages only through the window of
        // the probe.
        auto* sheet = dynamic_cast<KxRawSokkiaDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Sokkia Import"));
        kxw::test::UiProbe filePage(&sheet->m_page1);
        EXPECT_TRUE(filePage.visible(kOptionFirst));
        EXPECT_EQ(filePage.check(kOptionFirst), 1) << "all lines by default";
        // The option starts checked, so this click clears it and the restriction to certain lines
        // takes effect.
        filePage.click(kOptionFirst);
        filePage.type(kZFile, zFile);
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe(&sheet->m_page2).type(kHeightWhere, QStringLiteral("21-36"));
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    // Prepare takes the position in the type list plus 1, not the raw type 6 itself.
    const int prepared = WithoutCommentHeader(
        [&] { return KxRawPrepare(feedback, nullptr).Prepare(file, {KxRawType().GetIndex(6) + 1, {source}, 0, {}}); });

    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/sdr/STATIONS.Z"))))
        << kxrawtest::Lines(zFile).join(u'\n').toStdString();
}

TEST_F(KxRawSokkiaSheetTest, EachVariantGivesItsPresetsAndMeasuredColumns)
{
    // A column code is the first column times 1000 plus the last: 5020 means columns 5 to 20,
    // 21036 columns 21 to 36.
    const struct
    {
        unsigned rawType;
        int stationName;
        int targetName;
        int distance;
        int direction;
    } cases[] = {{6, 5020, 21036, 37052, 69084}, {5, 5008, 9012, 13022, 33042}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawType);
        // Here the test owns the sheet, so its columns can still be read after DoModal has
        // returned.
        KxRawSokkiaDialog sheet({data.filePath(QStringLiteral("A.SDR"))}, c.rawType, QString(), nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            // The tab index does not follow the member's number: tab 6 goes with m_page5.
            d.select(kxw::PropertySheet::TabControlId, 6);
            kxw::test::UiProbe extras(&sheet.m_page5);
            EXPECT_FALSE(extras.enabled(kEccentricWhere));
            EXPECT_TRUE(extras.enabled(kBarOnWhere));
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        const KxRawSokkiaOptions columns = sheet.GetColumns();
        EXPECT_EQ(columns.fields[7], c.stationName);
        // A field is tied to a kind of line by a condition: the station name counts where columns
        // 1 to 2 (1002) hold 2.
        EXPECT_EQ(columns.conditionColumns[7], 1002);
        EXPECT_EQ(columns.conditionValues[7], 2);
        EXPECT_EQ(columns.fields[11], c.targetName);
        EXPECT_EQ(columns.conditionValues[11], 9);
        EXPECT_EQ(columns.fields[2], 25033) << "the date of the header";
        EXPECT_EQ(columns.conditionValues[2], 0);
        // -1 marks a field without columns, and its condition columns are -1 too.
        EXPECT_EQ(columns.fields[1], -1) << "no team preset";
        EXPECT_EQ(columns.conditionColumns[1], -1);
        EXPECT_EQ(columns.fields[30], c.distance);
        EXPECT_EQ(columns.fields[34], c.direction);
        EXPECT_EQ(columns.conditionValues[34], 11);
        EXPECT_EQ(columns.fields[14], -1) << "no eccentricity";
        // Still 1, as nothing in this test clicks the option.
        EXPECT_EQ(columns.allLines, 1);
    }
}
} // namespace kxrawsokkiasheettest
