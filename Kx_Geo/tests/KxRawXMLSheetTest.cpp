// The option sheet of the XML field books, driven offscreen through a format's sheet that names its section: the
// coding list holds each attribute name of the field book once, the stored line attribute is chosen and the
// coding fields give way to the list; OK gives back the ticked attributes and the chosen coding and keeps the
// line settings; a Z-file that is an input is refused; no station or target is asked for.
#include "KxRawSheetTestSupport.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "rawconv/ui/KxRawXMLDialog.h"
#include "rawfile/KxRawTexts.h"
#include "testsupport/KxModalDriverGTest.h"

namespace kxrawxmlsheettest
{
constexpr int kZFile = 5714, kLineTab = 2;

/// A format's sheet as the field-book readers make it: its section of settings read at construction.
class FieldBookSheet : public KxRawXMLDialog
{
public:
    FieldBookSheet(const QStringList& files, QString* lineAttribute, AttributeSet* attributes)
        : KxRawXMLDialog(files, QStringLiteral("LandXML"), lineAttribute, attributes, nullptr)
    {
        LoadINI(2, QStringLiteral("LandXMLDialog"));
    }
};

class KxRawXMLSheetTest : public KxRawSheetTest
{
protected:
    void SetUp() override
    {
        KxRawSheetTest::SetUp();
        files = {kxrawtest::WriteText(data, QStringLiteral("A.XML"), {QStringLiteral("<LandXML/>")})};
        ASSERT_NE(types, nullptr);
    }

    QStringList files;
    KxLinkMethodGuard linkMethod;
    KxObjectTypes* const types = linkMethod.types;
};

TEST_F(KxRawXMLSheetTest, CodingListHoldsEachAttributeOnceAndOkGivesTheChoiceBack)
{
    types->SetLinkMethod(2, 1, 0, nullptr);
    QString lineAttribute = QStringLiteral("height");
    KxRawXMLDialog::AttributeSet attributes{QStringLiteral("Point|Code"), QStringLiteral("Tree|Code"),
                                            QStringLiteral("Tree|Height"), QStringLiteral("Wall|CODE")};
    FieldBookSheet sheet(files, &lineAttribute, &attributes);
    QStringList items;
    QString chosen;
    bool wordShown = true;
    bool listShown = false;
    int divideShown = -1;
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
        d.select(kxw::PropertySheet::TabControlId, kLineTab);
        kxw::test::UiProbe lines(&sheet.m_pageLines);
        items = lines.comboItems(KxTachyPageL::kCodingPartId);
        chosen = lines.text(KxTachyPageL::kCodingPartId);
        wordShown = lines.visible(KxTachyPageL::kCodingWordId);
        listShown = lines.visible(KxTachyPageL::kCodingPartId);
        divideShown = lines.check(KxTachyPageL::kDivideId);
        lines.select(KxTachyPageL::kCodingPartId, 0);
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(items.size(), 2) << items.join(u',').toStdString();
    EXPECT_EQ(items.filter(QStringLiteral("code"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(chosen, QStringLiteral("Height")) << "the stored attribute, letter case ignored";
    EXPECT_FALSE(wordShown);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(divideShown, 1) << "the object types' divide flag without a stored one";
    EXPECT_EQ(lineAttribute, items.value(0));
    EXPECT_TRUE(attributes.empty()) << "nothing ticked";
    EXPECT_EQ(types->GetLinkMethod(nullptr, nullptr, nullptr), 2);

    // The next sheet reads the line attribute and the flags from the section, not from the object types.
    types->SetLinkMethod(0, 0, 0, nullptr);
    QString nextAttribute;
    KxRawXMLDialog::AttributeSet nextAttributes{QStringLiteral("Tree|Height")};
    FieldBookSheet next(files, &nextAttribute, &nextAttributes);
    int nextMethod = -1;
    kxw::test::ModalDriver nextModal;
    nextModal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, kLineTab);
        nextMethod = kxw::test::UiProbe(&next.m_pageLines).comboSel(KxTachyPageL::kMethodId);
        d.click(IDCANCEL);
    });
    next.DoModal();
    EXPECT_EQ(nextAttribute, lineAttribute);
    EXPECT_EQ(nextMethod, 2);
}

TEST_F(KxRawXMLSheetTest, StoredNumbersTickTheirAttributesAndAnUnknownLineAttributeIsDropped)
{
    QString lineAttribute = QStringLiteral("Layer");
    KxRawXMLDialog::AttributeSet attributes{QStringLiteral("Tree|Height"), QStringLiteral("Tree|Kind")};
    {
        // A stored choice from an earlier field book: "Height" carried over as attribute 3.
        FieldBookSheet first(files, &lineAttribute, &attributes);
        first.m_pageAttributeList.SetStoredList(QStringLiteral("Tree|Height|3") + QChar(0x7f));
        first.ReadAttributes();
        first.SaveParameters();
    }
    lineAttribute = QStringLiteral("Layer");
    attributes = {QStringLiteral("Tree|Height"), QStringLiteral("Tree|Kind")};
    FieldBookSheet sheet(files, &lineAttribute, &attributes);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
        d.click(IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(attributes, KxRawXMLDialog::AttributeSet{QStringLiteral("Tree|Height|3")});
    EXPECT_EQ(lineAttribute, QString()) << "the field book has no attribute Layer";
}

TEST_F(KxRawXMLSheetTest, ZFileThatIsAnInputIsRefusedAndNoNamesAreAsked)
{
    QString lineAttribute;
    KxRawXMLDialog::AttributeSet attributes;
    FieldBookSheet sheet(files, &lineAttribute, &attributes);
    kxw::PropertyPage* activeAfterOk = nullptr;
    kxw::test::ModalDriver modal;
    modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, files[0].toLower());
        d.select(kxw::PropertySheet::TabControlId, kLineTab);
        d.click(IDOK);
        activeAfterOk = sheet.GetActivePage();
        kxw::test::UiProbe(&sheet.m_page1).type(kZFile, data.filePath(QStringLiteral("OUT.Z")));
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK) << "no station or target name asked for";
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].format.section(u'|', 0, 0), kxraw::Text(5711).section(u'|', 0, 0));
    EXPECT_EQ(activeAfterOk, &sheet.m_page1);
}
} // namespace kxrawxmlsheettest
