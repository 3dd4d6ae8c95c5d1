// The option sheet of the JobXML raw conversion, driven offscreen: its title, the boxes the field books call for
// (the dual-prism box named with the prism number only for files with such records; a hidden box keeps its stored
// choice), the ticked boxes given to the conversion and kept in the section for the next sheet, the stored check-point box shown, and the line page's box of
// the last part of the coding.
#include "KxRawSheetTestSupport.h"

#include "KxTestEnv.h"

#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/ui/KxRawJobXMLDialog.h"
#include "rawfile/KxRawType.h"
#include "testsupport/KxModalDriverGTest.h"

namespace
{
constexpr int kRawJobXmlSheetZFile = 5714;
constexpr int kRawJobXmlSheetBoxes[4] = {5717, 5718, 5719, 5720};

class KxRawJobXMLSheetTest : public KxRawSheetTest
{
protected:
    void SetUp() override
    {
        KxRawSheetTest::SetUp();
        files = {kxrawtest::WriteText(data, QStringLiteral("A.JXL"), {QStringLiteral("<JOBFile/>")})};
    }

    /// Runs a sheet for `options`, lets `act` work on its file page, confirms it; what the file page showed.
    struct Shown
    {
        QString caption;
        std::array<QString, 4> labels;
        std::array<bool, 4> visible{};
        std::array<int, 4> checks{};
        bool lastPartVisible = false;
    };
    Shown Run(KxRawJobXMLOptions& options, const std::function<void(kxw::test::UiProbe&)>& act = {})
    {
        QString lineAttribute;
        KxRawXMLDialog::AttributeSet attributes{QStringLiteral(".|Code")};
        KxRawJobXMLDialog sheet(files, QStringLiteral("Trimble JobXML"), &lineAttribute, &attributes, &options,
                                nullptr);
        Shown shown;
        kxw::test::ModalDriver modal;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            shown.caption = d.caption();
            kxw::test::UiProbe page(&sheet.m_page1);
            for (int i = 0; i < 4; ++i) {
                shown.labels[i] = page.text(kRawJobXmlSheetBoxes[i]);
                shown.visible[i] = page.visible(kRawJobXmlSheetBoxes[i]);
                shown.checks[i] = page.check(kRawJobXmlSheetBoxes[i]);
            }
            shown.lastPartVisible = kxw::test::UiProbe(&sheet.m_pageLines).has(KxTachyPageL::kLastPartId);
            page.type(kRawJobXmlSheetZFile, data.filePath(QStringLiteral("OUT.Z")));
            if (act)
                act(page);
            d.click(IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        return shown;
    }

    QStringList files;
    KxLinkMethodGuard linkMethod;
};

TEST_F(KxRawJobXMLSheetTest, TheBoxesShowAsTheFilesCallForThem)
{
    const struct
    {
        bool dualPrism, offset;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        KxRawJobXMLOptions options;
        options.hasDualPrism = c.dualPrism;
        options.hasDistanceOffset = c.offset;
        const Shown shown = Run(options);
        EXPECT_EQ(shown.caption, QStringLiteral("JobXML Import"));
        EXPECT_EQ(shown.labels[0], QStringLiteral("Zusätzliche Kommentare anzeigen"));
        EXPECT_TRUE(shown.visible[0]);
        EXPECT_EQ(shown.visible[1], c.dualPrism);
        EXPECT_EQ(shown.visible[2], c.offset);
        if (c.dualPrism)
            EXPECT_EQ(shown.labels[1], QStringLiteral("Originalmessungen zum Kanalstab (99)"));
        if (c.offset)
            EXPECT_EQ(shown.labels[2], QStringLiteral("Originalmessungen zum Exzentrum"));
        EXPECT_EQ(shown.labels[3], QStringLiteral("Kontrollpunkte als Beobachtungen laden"));
        EXPECT_TRUE(shown.lastPartVisible);
        // Shown or hidden, the boxes of a new sheet convert dual-prism and offset records from their originals.
        if (c.dualPrism)
            EXPECT_EQ(shown.checks[1], 1);
        EXPECT_EQ(options.processDualPrism, 1);
        EXPECT_EQ(options.processDistOffset, 1);
    }
}

TEST_F(KxRawJobXMLSheetTest, TickedBoxesReachTheConversionAndTheNextSheet)
{
    KxRawJobXMLOptions first;
    Run(first, [](kxw::test::UiProbe& page) {
        page.click(kRawJobXmlSheetBoxes[0]);
        page.click(kRawJobXmlSheetBoxes[3]);
    });
    EXPECT_EQ(first.listPrisms, 1);
    EXPECT_EQ(first.processCheckPoints, 1);
    KxRawJobXMLOptions next;
    const Shown shown = Run(next);
    EXPECT_EQ(shown.checks[0], 1) << "LISTPRISMS kept";
    EXPECT_EQ(shown.checks[3], 1) << "the stored PROCESSCHECKPTS shown";
    EXPECT_EQ(next.listPrisms, 1);
    EXPECT_EQ(next.processCheckPoints, 1);
}

TEST_F(KxRawJobXMLSheetTest, LoadingAFieldBookShowsTheSheetAndReadsTheZFileWritten)
{
    const QString source = data.filePath(QStringLiteral("FIELD.JXL"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/jobxml/field_book.jxl")), source));
    const QString zFile = data.filePath(QStringLiteral("LOADED.Z"));
    kxw::test::ModalDriver modal;
    bool dualPrismBox = false;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawJobXMLDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe page(&sheet->m_page1);
        dualPrismBox = page.visible(kRawJobXmlSheetBoxes[1]);
        page.type(kRawJobXmlSheetZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const KxRawType types;
    EXPECT_EQ(KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(22) + 1, {source}, 0, {}}), 1);
    EXPECT_TRUE(dualPrismBox) << "the field book holds a dual-prism record";
    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_EQ(kxrawtest::Lines(zFile).filter(QStringLiteral(" P3 ")).size(), 2);
}
} // namespace
