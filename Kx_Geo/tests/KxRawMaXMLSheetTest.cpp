// The option sheet of the MAXML raw conversion, driven offscreen: its title, the attributes of the field book to
// tick with their numbers, and the numbered choice and the report box kept in its section for the next sheet.
#include "KxRawSheetTestSupport.h"

#include "platform/KxIds.h"
#include "rawconv/ui/KxRawMaXMLDialog.h"
#include "testsupport/KxModalDriverGTest.h"

namespace
{
// Drives KxRawMaXMLDialog through two sheets in a row and checks that the second starts from what
// the first one kept. The first sheet hands its state on through SaveParameters or by being closed
// with OK, and the second has to find it again without help from the test. The numbered attributes
// come back through the set passed in by pointer, while the state of the report box is read from
// the page itself.
constexpr int kRawMaXmlSheetZFile = 5714;

class KxRawMaXMLSheetTest : public KxRawSheetTest
{
protected:
    void SetUp() override
    {
        KxRawSheetTest::SetUp();
        files = {kxrawtest::WriteText(data, QStringLiteral("A.MXL"), {QStringLiteral("<tps:MAXML/>")})};
    }

    QStringList files;
    KxLinkMethodGuard linkMethod;
};

TEST_F(KxRawMaXMLSheetTest, TitleAndTheNumberedAttributesKeptForTheNextSheet)
{
    QString lineAttribute;
    KxRawXMLDialog::AttributeSet attributes{QStringLiteral(".|Code"), QStringLiteral("Tree|Species")};
    {
        KxRawMaXMLDialog first(files, QStringLiteral("TOPCON Messdaten MaXML"), &lineAttribute, &attributes, nullptr);
        // One stored entry, the key with its number 2, then the character 0x7f. The key .|Code has
        // no entry and so must be missing from the result.
        first.m_pageAttributeList.SetStoredList(QStringLiteral("Tree|Species|2") + QChar(0x7f));
        first.ReadAttributes();
        first.SaveParameters();
    }
    // The set is put back to keys without numbers, so the 2 expected at the end can only come from
    // what the first sheet saved.
    attributes = {QStringLiteral(".|Code"), QStringLiteral("Tree|Species")};
    KxRawMaXMLDialog sheet(files, QStringLiteral("TOPCON Messdaten MaXML"), &lineAttribute, &attributes, nullptr);
    QString caption;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        caption = d.caption();
        kxw::test::UiProbe(&sheet.m_page1).type(kRawMaXmlSheetZFile, data.filePath(QStringLiteral("OUT.Z")));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(caption, QStringLiteral("MaXML Import"));
    EXPECT_EQ(attributes, KxRawXMLDialog::AttributeSet{QStringLiteral("Tree|Species|2")});
}
} // namespace

namespace
{
constexpr int kRawMaXmlSheetReport = 5721;

TEST_F(KxRawMaXMLSheetTest, TheReportBoxKeepsItsConfirmedStateForTheNextSheet)
{
    // Each run overwrites this, so the check after the loop sees the second sheet; -1 would mean
    // that no handler ran.
    int shown = -1;
    for (const int run : {0, 1}) {
        QString lineAttribute;
        KxRawXMLDialog::AttributeSet attributes{QStringLiteral(".|Code")};
        KxRawMaXMLDialog sheet(files, QStringLiteral("TOPCON Messdaten MaXML"), &lineAttribute, &attributes, nullptr);
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            kxw::test::UiProbe page(&sheet.m_page1);
            shown = page.check(kRawMaXmlSheetReport);
            // A click toggles the box, so it is clicked only when it is on; a box that starts off
            // stays off.
            if (run == 0 && shown == 1)
                page.click(kRawMaXmlSheetReport);
            page.type(kRawMaXmlSheetZFile, data.filePath(QStringLiteral("OUT.Z")));
            d.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_EQ(shown, 0) << "the report box switched off on the first sheet comes back off";
}
} // namespace
