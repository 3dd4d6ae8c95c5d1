// The levelling load of a LandXML document through its option sheet, driven offscreen: the sheet "LandXML Import"
// with the pages "Dateien" and "Messung", the level-line and instrument fields and the R-V-R-V box disabled, the
// automatic numbering offered; the levelling file written is the one loaded.
#include "KxRawSheetTestSupport.h"
#include "KxTestEnv.h"

#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "rawconv/KxNivPrepare.h"
#include "rawconv/ui/KxNivFormatDialog.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>

namespace
{
// Control ids for the probes below: the Z file field is looked up on the first page of the sheet,
// the other four on the second.
constexpr int kNivLandXmlZFile = 6576, kNivLandXmlLineWhere = 6591, kNivLandXmlInstrumentWhere = 6662,
              kNivLandXmlFirstChoice = 6593, kNivLandXmlOrder = 6598;

class KxNivLandXMLSheetTest : public KxRawSheetTest
{
};

TEST_F(KxNivLandXMLSheetTest, TheLevellingLoadShowsTheSheetAndReadsTheFileWritten)
{
    const QString source = data.filePath(QStringLiteral("levels.xml"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxmlniv/levels.xml")), source));
    const QString zFile = data.filePath(QStringLiteral("LEVELS.Z"));
    // Filled by the handler while the sheet is open and compared after Prepare returns; if the
    // sheet never came up they stay empty and the comparisons fail.
    QString caption;
    QStringList tabs;
    kxw::test::ModalDriver modal;
    // The handler has to be registered before Prepare runs, because the sheet opens inside that
    // call and is answered from here.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        caption = d.caption();
        auto* sheet = dynamic_cast<KxNivFormatDialog*>(d.window());
        // A failed ASSERT leaves only this lambda, not the test, so OK is then not clicked.
        ASSERT_NE(sheet, nullptr);
        for (int page = 0; page < sheet->GetPageCount(); ++page)
            tabs << sheet->GetPage(page)->GetCaption();
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe measurement(&sheet->m_page2);
        EXPECT_FALSE(measurement.enabled(kNivLandXmlLineWhere));
        EXPECT_FALSE(measurement.enabled(kNivLandXmlInstrumentWhere));
        EXPECT_FALSE(measurement.enabled(kNivLandXmlOrder));
        EXPECT_TRUE(measurement.enabled(kNivLandXmlFirstChoice));
        d.select(kxw::PropertySheet::TabControlId, 0);
        // The path typed here is the one the loaded file must report as its name afterwards.
        kxw::test::UiProbe(&sheet->m_page1).type(kNivLandXmlZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxNivFile file(feedback);
    const KxNivType types;
    const int prepared = WithoutCommentHeader([&] {
        // 10 is the type number the detection gives for a LandXML document; Prepare takes its
        // place in the type list counted from 1, hence the + 1.
        return KxNivPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(10) + 1, {source}, 0, {}});
    });
    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(caption, QStringLiteral("LandXML Import"));
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Dateien"), QStringLiteral("Messung")}));
    EXPECT_EQ(file.GetFileName(), zFile);
    const QStringList lines = kxrawtest::Lines(zFile);
    // Five header records, eight sights of L1, the header of the second line and its two sights
    // make 16; stopping here also protects the access to lines[3], the first line header.
    ASSERT_EQ(lines.size(), 16) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" L1"))) << lines.join(u'\n').toStdString();
}
} // namespace
