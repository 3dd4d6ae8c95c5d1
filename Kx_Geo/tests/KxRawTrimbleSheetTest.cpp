// The Trimble option sheet, driven offscreen: the presets follow the file's version, the observation's measured
// values stand in their fixed columns under the target name's condition, rows the format does not fill are not
// offered; a DC file in the sheet's columns loads through it.
#include "KxRawSheetTestSupport.h"
#include "KxTestEnv.h"

#include "framework/ui/KxDialogFeedback.h"
#include "instruments/KxTrimbleRecords.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/KxRawTrimbleConverter.h"
#include "rawconv/ui/KxRawTrimbleDialog.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QRegularExpression>

namespace kxrawtrimblesheettest
{
/// The version flag of the DC file (1 for V10-7x).
int VersionOf(const QString& path, KxFeedback& feedback)
{
    int version = 0;
    DetectTrimbleType(path, 0, feedback, &version);
    return version;
}

constexpr int kZFile = 5714, kNumberWhere = 5643, kHeightWhere = 5723;

class KxRawTrimbleSheetTest : public KxRawSheetTest
{
protected:
    /// A DC record: the kind in columns 1-4, then fields of 16 characters, the class in column 101.
    static QString Record(const char* kind, const QStringList& fields, bool withClass)
    {
        QString line = QLatin1String(kind);
        for (const QString& field : fields)
            line += field.rightJustified(16);
        return withClass ? line.leftJustified(100) + u'5' : line;
    }
};

TEST_F(KxRawTrimbleSheetTest, PresetsFollowTheVersionAndTheMeasuredValuesAreFixed)
{
    const struct
    {
        const char* header;
        const char* station;
        const char* target;
    } cases[] = {{"00NMSC V10-70.1", "[01-02] = 'E0'", "[01-02] = 'D9'"},
                 {"00NMSC V10.70", "[01-02] = '02'", "[01-02] = '79'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const QString source = kxrawtest::WriteText(data, QStringLiteral("A.DC"), {QString::fromLatin1(c.header)});
        KxRecordingFeedback feedback;
        KxRawTrimbleDialog sheet({source}, QString(), kxrawtrimblesheettest::VersionOf(source, feedback),
                                 nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.select(kxw::PropertySheet::TabControlId, 1);
            kxw::test::UiProbe station(&sheet.m_page2);
            EXPECT_TRUE(station.enabled(kHeightWhere));
            EXPECT_FALSE(station.enabled(kNumberWhere)) << "no instrument number in DC records";
            // Cancelled: nothing stored, the next case sees its own presets.
            d.click(IDCANCEL);
        });
        ASSERT_EQ(sheet.DoModal(), IDCANCEL);
        const KxRawTrimbleOptions options = sheet.GetFieldSpecs();
        EXPECT_EQ(options.columns[7], 5020);
        EXPECT_EQ(options.conditions[7], QString::fromLatin1(c.station));
        EXPECT_EQ(options.columns[11], 21036);
        EXPECT_EQ(options.conditions[11], QString::fromLatin1(c.target));
        EXPECT_EQ(options.columns[12], 5020);
        EXPECT_EQ(options.conditions[12], QStringLiteral("[01-02] = '77'"));
        EXPECT_EQ(options.columns[30], 37052);
        EXPECT_EQ(options.columns[31], 69084);
        EXPECT_EQ(options.columns[32], 53068);
        EXPECT_EQ(options.conditions[32], QString::fromLatin1(c.target));
        EXPECT_EQ(options.columns[33], 0);
        EXPECT_EQ(options.columns[9], 0);
        EXPECT_EQ(options.checkPointsAsObservations, 0);
    }
}

TEST_F(KxRawTrimbleSheetTest, DcFileInTheSheetsColumnsLoadsThroughIt)
{
    const QString source = kxrawtest::WriteText(
        data, QStringLiteral("S.DC"),
        {QStringLiteral("00NMSC V10.70").leftJustified(40) + QStringLiteral("000000"),
         Record("02TP", {QStringLiteral("S1"), QStringLiteral("1.550")}, false),
         Record("79F1", {QStringLiteral("S1"), QStringLiteral("1001"), QStringLiteral("12.345"),
                         QStringLiteral("95.0000"), QStringLiteral("100.0000")},
                true)});
    const QString zFile = data.filePath(QStringLiteral("SHEET.Z"));
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawTrimbleDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Trimble Import"));
        kxw::test::UiProbe(&sheet->m_page1).type(kZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const int prepared = WithoutCommentHeader(
        [&] { return KxRawPrepare(feedback, nullptr).Prepare(file, {KxRawType().GetIndex(16) + 1, {source}, 0, {}}); });

    ASSERT_EQ(prepared, 1);
    const QStringList lines = kxrawtest::Lines(zFile);
    // The station with its height, the target with distance, direction and zenith angle in the Z-file's order.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^.... 10 0001550 +S1 "))).size(), 1)
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^.... 20 .* 1001 +12\\.3450 +100\\.00000 +95\\.00000 "))).size(),
              1)
        << lines.join(u'\n').toStdString();
}
} // namespace kxrawtrimblesheettest
