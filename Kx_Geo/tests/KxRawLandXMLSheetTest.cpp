// The option sheet of the LandXML raw conversion, driven offscreen: its title, the one format option
// "Prismenkonstante anzeigen" off and the report box on at first use, and the values confirmed kept in section
// "LandXMLDialog" for the next sheet; loading a survey as raw measurements through the sheet.
#include "KxRawSheetTestSupport.h"

#include "KxTestEnv.h"

#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawfile/KxRawType.h"
#include "rawconv/ui/KxRawLandXMLDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QRegularExpression>

namespace
{
// Drives the option sheet from inside its own modal loop: a handler registered beforehand reads
// the controls, changes them and confirms with OK. Run builds a sheet directly and returns what it
// showed before any change. The stored settings are the only link between two runs, so a second
// sheet shows what the first one kept. The last test lets KxRawPrepare open the sheet and then
// checks the Z-file written.
constexpr int kRawLandXmlSheetZFile = 5714, kRawLandXmlSheetOption = 5717, kRawLandXmlSheetSecondOption = 5718,
              kRawLandXmlSheetReport = 5721;

class KxRawLandXMLSheetTest : public KxRawSheetTest
{
protected:
    void SetUp() override
    {
        KxRawSheetTest::SetUp();
        // A bare root element is enough here, because Run looks only at the sheet and reads no
        // converted records.
        files = {kxrawtest::WriteText(data, QStringLiteral("A.XML"), {QStringLiteral("<LandXML/>")})};
    }

    struct Shown
    {
        QString caption, option;
        // The starting values differ from what the first-use test expects (0, 1 and a hidden
        // second box), so a handler that never ran cannot pass for a correct sheet.
        int prismConstants = -1, report = -1;
        bool secondOption = true;
    };

    /// Shows the sheet; the user sets the two boxes as `prism` and `report` say (-1: as shown) and confirms.
    Shown Run(int prism, int report)
    {
        // The sheet gets pointers to these two locals, so they are declared before it and outlive
        // it.
        QString lineAttribute;
        KxRawXMLDialog::AttributeSet attributes{QStringLiteral("Pipe|Material")};
        KxRawLandXMLDialog sheet(files, QStringLiteral("LandXML"), &lineAttribute, &attributes, nullptr);
        Shown shown;
        kxw::test::ModalDriver modal;
        // Has to be registered before DoModal, which does not return until the sheet is closed.
        // The locals captured by reference are still alive then.
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            shown.caption = d.caption();
            kxw::test::UiProbe page(&sheet.m_page1);
            shown.option = page.text(kRawLandXmlSheetOption);
            shown.secondOption = page.visible(kRawLandXmlSheetSecondOption);
            shown.prismConstants = page.check(kRawLandXmlSheetOption);
            shown.report = page.check(kRawLandXmlSheetReport);
            // A click toggles the box, so it is made only when the shown state differs. Run(1, 0)
            // on a first sheet showing 0 and 1 clicks both boxes, while Run(-1, -1) clicks
            // neither.
            if (prism >= 0 && prism != shown.prismConstants)
                page.click(kRawLandXmlSheetOption);
            if (report >= 0 && report != shown.report)
                page.click(kRawLandXmlSheetReport);
            page.type(kRawLandXmlSheetZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.click(IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // With -1 the sheet must give back the state it showed.
        EXPECT_EQ(sheet.PrismConstants(), prism >= 0 ? prism : shown.prismConstants);
        return shown;
    }

    QStringList files;
    KxLinkMethodGuard linkMethod;
};

TEST_F(KxRawLandXMLSheetTest, FirstUseThenTheConfirmedValuesComeBack)
{
    const Shown first = Run(1, 0);
    EXPECT_EQ(first.caption, QStringLiteral("LandXML Import"));
    EXPECT_EQ(first.option, QStringLiteral("Prismenkonstante anzeigen"));
    EXPECT_FALSE(first.secondOption) << "only the one format option shows";
    EXPECT_EQ(first.prismConstants, 0);
    EXPECT_EQ(first.report, 1);
    // Both values expected next are the opposite of the first-use ones, so a sheet falling back to
    // its defaults would fail.
    const Shown next = Run(-1, -1);
    EXPECT_EQ(next.prismConstants, 1);
    EXPECT_EQ(next.report, 0);
}

TEST_F(KxRawLandXMLSheetTest, LoadingASurveyShowsTheSheetAndReadsTheZFileWritten)
{
    const QString source = data.filePath(QStringLiteral("survey_m.xml"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/landxml/survey_m.xml")), source));
    const QString zFile = data.filePath(QStringLiteral("SURVEY.Z"));
    QString caption;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        caption = d.caption();
        // Prepare creates the sheet itself, so the test can reach its page only through the window
        // of the probe.
        auto* sheet = dynamic_cast<KxRawLandXMLDialog*>(d.window());
        // Inside the lambda a failed ASSERT leaves only the handler, not the test body.
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe page(&sheet->m_page1);
        if (page.check(kRawLandXmlSheetOption) == 0)
            page.click(kRawLandXmlSheetOption);
        page.type(kRawLandXmlSheetZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const KxRawType types;
    const int prepared = WithoutCommentHeader([&] {
        // Prepare is given the position of type 23 in the type list counted from one, not the
        // number 23 itself.
        return KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(23) + 1, {source}, 0, {}});
    });
    ASSERT_EQ(prepared, 1);
    EXPECT_EQ(caption, QStringLiteral("LandXML Import"));
    // After loading, the raw file stands for the converted Z-file, not for the XML source.
    EXPECT_EQ(file.GetFileName(), zFile);
    const QStringList lines = kxrawtest::Lines(zFile);
    EXPECT_EQ(lines.filter(QStringLiteral("Prismenkonstante (mm) 0.00 -> 17.50")).size(), 1) << lines.join(u'\n').toStdString();
    // Of the eight targets, P6 gives only a control direction (85) and P7 only a distance (30),
    // which leaves six records of code 20.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ +\\d+ 20 .* P[1-8] "))).size(), 6)
        << lines.join(u'\n').toStdString();
}
} // namespace
