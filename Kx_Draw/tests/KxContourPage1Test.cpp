// The contour sheet with its heights page, offscreen: a model without heights gets the series proposed for its
// range, a series and a single height beside an entry go into the lists, OK hands the edited lists to the caller
// and Cancel keeps the caller's; an empty list keeps the sheet open with a beep; labels that lie densely ask message
// 10604, whose "&Wie empfohlen" sets ten label sizes as spacing and "&Zurück" stays on the page; the preview draws
// the guide line and the eight sample contours through the plan's contours builder with the sheet's categories.
//
//     12.4 ... 61.8: automatic interval 10 (nearest to 9.88), from 20, to 60.  3.5 mm labels at 1.00 cm: dense
//     (below 3 x 0.35 cm); recommended 10 x 0.35 = 3.50 cm.

#include "KxCoorTestSupport.h"

#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxDrawCtrl.h"
#include "objects/KxLayer.h"
#include "plangen/ui/KxContourDialog.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <map>

namespace kxcontourpage1test
{
using Page = KxContourPage1;

/// The sample's model in place of the terrain core: it triangulates whatever it gets, hands out model point i at
/// (10 i, 5 i) and traces every level as one straight line of six points across the sample; it records the
/// breaklines marked and the levels traced.
class SampleDtm : public KxDtm
{
public:
    int IsValid() const override { return triangulated; }
    int Triangulate(const std::int64_t*, std::int64_t count, int, KxFeedback&) override
    {
        triangulated = count == 30 ? 1 : 0;
        return triangulated;
    }
    int SetLineInfo(std::int64_t row, std::int64_t info, int) override
    {
        if (info == 2) breaklines.push_back(row);
        return 1;
    }
    int GetModelPoint(std::int64_t index, double* x, double* y, double* z) const override
    {
        *x = 10.0 * double(index);
        *y = 5.0 * double(index);
        *z = 1.0;
        return 1;
    }
    std::int64_t GetContourLines(const double[8], double level, PlanContours& lines, KxFeedback&, double,
                                 double) override
    {
        traced.push_back(level);
        lines = PlanContours();
        for (int i = 0; i < 6; ++i) {
            lines.x.push_back(20.0 + 40.0 * i);
            lines.y.push_back(level * 3.0);
        }
        lines.ends = {6};
        return 1;
    }
    int triangulated = 0;
    inline static std::vector<std::int64_t> breaklines;
    inline static std::vector<double> traced;
};

class KxContourPage1Test : public KxDataFoldersFixture
{
protected:
    /// Runs the contour sheet on the lists with the handler inside; its DoModal result.
    int Run(std::function<void(KxContourDialog&, kxw::test::UiProbe&, kxw::test::UiProbe&)> inside)
    {
        modal.onModal(KxContourDialog::kContoursTitle, [&](kxw::test::UiProbe& dialog) {
            auto& sheet = dynamic_cast<KxContourDialog&>(*dialog.dialog());
            kxw::test::UiProbe page(sheet.GetHeightsPage());
            inside(sheet, dialog, page);
        });
        KxContourDialog sheet(project, heights, categories, 12.4, 61.8, std::nullopt, nullptr, feedback);
        return sheet.DoModal();
    }
    /// The rows of the list as "category|height".
    static QStringList Rows(KxContourPage1& page)
    {
        QStringList rows;
        auto* list = page.GetDlgItemAs<kxw::ListViewCtrl>(Page::kListId);
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            rows << list->GetItemText(i, 0) + u'|' + list->GetItemText(i, 1);
        return rows;
    }

    kxw::test::ModalDriver modal;
    kxw::RecordingBeep beep;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    std::vector<double> heights;
    std::vector<std::uint32_t> categories;
};
} // namespace kxcontourpage1test

using kxcontourpage1test::KxContourPage1Test;
using kxcontourpage1test::Page;

TEST_F(KxContourPage1Test, ASeriesAndASingleHeightGoIntoTheListsThatOkHandsOver)
{
    QStringList proposed;
    QStringList rows;
    const int result = Run([&](KxContourDialog& sheet, kxw::test::UiProbe& dialog, kxw::test::UiProbe& page) {
        proposed = {page.text(Page::kFromId), page.text(Page::kToId), page.text(Page::kIntervalId)};
        page.select(Page::kCategoryId, 1);
        page.type(Page::kFromId, QStringLiteral("100"));
        page.type(Page::kToId, QStringLiteral("110"));
        page.type(Page::kIntervalId, QStringLiteral("2,5"));
        page.click(Page::kAddId);
        page.select(Page::kCategoryId, 0);
        page.type(Page::kFromId, QStringLiteral("102.50004"));
        page.type(Page::kToId, QString());
        page.click(Page::kAddId);
        page.type(Page::kFromId, QStringLiteral("99"));
        page.click(Page::kAddId);
        rows = Rows(*sheet.GetHeightsPage());
        dialog.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(proposed, (QStringList{"20.000", "60.000", "10.000"}));
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8("(1) Zähllinie|99.000"), QString::fromUtf8("(2) Höhenlinie|100.000"),
                                 QString::fromUtf8("(1) Zähllinie|102.500"), QString::fromUtf8("(2) Höhenlinie|105.000"),
                                 QString::fromUtf8("(2) Höhenlinie|107.500"), QString::fromUtf8("(2) Höhenlinie|110.000")}));
    EXPECT_EQ(heights, (std::vector<double>{100.0, 102.5, 105.0, 107.5, 110.0, 99.0}));
    EXPECT_EQ(categories, (std::vector<std::uint32_t>{1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(KxContourPage1Test, CancelAndAnEmptyListKeepTheCallersHeights)
{
    heights = {15.0};
    categories = {2};
    int beeps = -1;
    bool stayed = false;
    const int result = Run([&](KxContourDialog&, kxw::test::UiProbe& dialog, kxw::test::UiProbe& page) {
        page.click(Page::kDeleteAllId);
        page.click(Page::kDeleteAllId); // nothing left: a beep
        dialog.click(IDOK);
        beeps = beep.Count();
        stayed = dialog.window()->IsWindowVisible();
        dialog.click(IDCANCEL);
    });
    EXPECT_NE(result, IDOK);
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(heights, std::vector<double>{15.0});
    EXPECT_EQ(categories, std::vector<std::uint32_t>{2});
}

TEST_F(KxContourPage1Test, DenseLabelsAskAndTheRecommendationSetsTenLabelSizes)
{
    heights = {20.0, 30.0};
    categories = {0, 1};
    const struct
    {
        std::int64_t answer;
        bool closes;
        const char* spacing;
    } cases[] = {{1, false, "1.00"}, {-2, true, "1.00"}, {-3, true, "3.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        feedback.AnswerNext(c.answer);
        QString spacing;
        QString listed;
        double stored = -1.0;
        const int result = Run([&](KxContourDialog& sheet, kxw::test::UiProbe& dialog, kxw::test::UiProbe& page) {
            page.type(Page::kSizeId, QStringLiteral("3.5"));
            page.type(Page::kSpacingId, QStringLiteral("1.00"));
            dialog.click(IDOK);
            spacing = page.text(Page::kSpacingId);
            stored = sheet.GetKindParams().spacings[0];
            // Refused, the sheet is still there for Cancel.
            if (!c.closes) dialog.click(IDCANCEL);
        });
        ASSERT_FALSE(feedback.Questions().isEmpty());
        const auto& asked = feedback.Questions().back().question;
        EXPECT_EQ(asked.textId, 10604u);
        EXPECT_EQ(asked.module, QStringLiteral("PlanDlg"));
        EXPECT_EQ(result == IDOK, c.closes);
        EXPECT_EQ(spacing, QString::fromLatin1(c.spacing));
        EXPECT_DOUBLE_EQ(stored, c.answer == -3 ? 3.5 : 1.0);
    }
    EXPECT_EQ(feedback.Questions().size(), 3);
}

TEST_F(KxContourPage1Test, ThePreviewDrawsTheGuideAndTheSampleContoursOnTheirCategoryLayers)
{
    ASSERT_FALSE(KxProject::HasFacadeMaker(KxCoorFacadeKind::Dtm));
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, [](KxProject&) -> std::unique_ptr<KxCoorFacade> {
        return std::make_unique<kxcontourpage1test::SampleDtm>();
    });
    using kxcontourpage1test::SampleDtm;
    const std::int64_t points = project.GetPointCount();
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        SampleDtm::breaklines.clear();
        SampleDtm::traced.clear();
        std::map<QString, int> lines;
        std::map<QString, int> texts;
        std::vector<double> guide;
        int drawn = -1;
        int again = -1;
        modal.onModal(type == 1 ? KxContourDialog::kContoursTitle : KxContourDialog::kSmoothingTitle,
                      [&](kxw::test::UiProbe& dialog) {
                          auto& sheet = dynamic_cast<KxContourDialog&>(*dialog.dialog());
                          sheet.SetActivePage(&sheet.GetPreviewPage());
                          drawn = sheet.GetPreviewPage().DrawPreview();
                          again = sheet.GetPreviewPage().DrawPreview();
                          const KxDrawCtrl* control = sheet.GetPreviewPage().GetControl();
                          const KxDrawSheet* drawing = control ? control->GetSheet() : nullptr;
                          for (const tagDRAWDESC* e = drawing ? drawing->GetElements() : nullptr; e; e = e->pNext) {
                              const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
                              if (e->nType == kDrawPolyline) ++lines[layer];
                              if (e->nType == kDrawPolyline && layer == KxLayer::GetDefaultName(0))
                                  for (std::int64_t v = 0; v < KxDrawDesc::VertexCount(e); ++v)
                                      guide.push_back(KxDrawDesc::Slots(e)[4 * v]);
                              if (e->nType == kDrawText) ++texts[layer];
                          }
                          dialog.click(IDCANCEL);
                      });
        if (type == 1) {
            KxContourDialog sheet(project, heights, categories, 0.0, 10.0, std::nullopt, nullptr, feedback);
            sheet.DoModal();
        } else {
            KxContourDialog sheet(project, 0, std::nullopt, nullptr);
            sheet.DoModal();
        }
        EXPECT_EQ(drawn, 9) << "the guide and one line a height";
        EXPECT_EQ(again, drawn) << "drawn anew";
        EXPECT_EQ(SampleDtm::breaklines, (std::vector<std::int64_t>{14, 23, 35, 52}));
        // Category by category: the index contours 20, 40, 60 first, then 10, 30, 50, then 5, 15; at every drawing
        // (the activation and the two calls).
        const std::vector<double> order{20, 40, 60, 10, 30, 50, 5, 15};
        ASSERT_GE(SampleDtm::traced.size(), 2 * order.size());
        ASSERT_EQ(SampleDtm::traced.size() % order.size(), 0u);
        for (std::size_t k = 0; k < SampleDtm::traced.size(); ++k)
            EXPECT_EQ(SampleDtm::traced[k], order[k % order.size()]) << k;
        if (type == 1) {
            EXPECT_EQ(lines[QStringLiteral("HOEHENLINIEN1")], 3);
            EXPECT_EQ(lines[QStringLiteral("HOEHENLINIEN2")], 3);
            EXPECT_EQ(lines[QStringLiteral("HOEHENLINIEN3")], 2);
            EXPECT_EQ(texts[QStringLiteral("HOEHENLINIEN1")], 3) << "one label a line at 3.5 mm";
            EXPECT_EQ(texts.size(), 1u) << "sizes 0 elsewhere";
        } else {
            EXPECT_EQ(lines[QStringLiteral("Test")], 8);
            EXPECT_TRUE(texts.empty());
        }
        EXPECT_EQ(lines[KxLayer::GetDefaultName(0)], 1) << "the guide";
        // Model points 4, 7, 11, 17, 23 at 10 m a number east, 0.05 cm of plan a metre.
        EXPECT_EQ(guide, (std::vector<double>{2.0, 3.5, 5.5, 8.5, 11.5}));
    }
    EXPECT_EQ(project.GetPointCount(), points) << "the user's project untouched";
    KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, nullptr);
}
