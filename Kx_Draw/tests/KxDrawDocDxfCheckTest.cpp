// Before sheets are saved to DXF: only one plan frame may be among them, several sheets without one go on without a
// notice (they keep their coordinates), and a plan frame brings the sheet its viewport shows.

#include "document/KxDrawDoc.h"

#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"

#include <gtest/gtest.h>

namespace kxdrawdocdxfcheck
{
/// Gives the test the check of the save.
class KxDxfCheckDoc : public KxDrawDoc
{
public:
    KxDxfCheckDoc() : KxDrawDoc(KxCoreServices::Get()) {}
    using KxDrawDoc::CheckDxfSheets;
};

TEST(KxDrawDocDxfCheckTest, FramesAndSideBySideSheets)
{
    struct Case
    {
        const char* what;
        std::vector<int> chosen; // indices of: 0 site plan, 1 site plan, 2 frame showing 1, 3 frame
        int result;
        std::vector<unsigned> textIds; // the questions asked
        std::size_t sheets;
    };
    const Case cases[] = {
        {"two site plans, one shown by a frame", {0, 1}, 1, {12415}, 3},
        {"two plan frames", {2, 3, 0}, 0, {12418}, 3},
        {"a frame and a site plan", {3, 0}, 1, {}, 2},
        {"a frame brings what its viewport shows", {2}, 1, {12415}, 2},
        {"one site plan", {0}, 1, {}, 1},
        {"nothing", {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxDxfCheckDoc doc;
        const double params[8] = {1000.0, 2000.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};
        for (unsigned type : {kSheetSitePlan, kSheetSitePlan, kSheetPlanFrame, kSheetPlanFrame}) {
            KxDrawSheet* sheet = doc.StartSheet(params, 0, type, QStringLiteral("S"), -1);
            sheet->AddToLine(1.0, 1.0, 0);
            sheet->AddToLine(5.0, 1.0, 1);
            doc.EndSheet();
        }
        doc.GetSheet(2)->AddPeephole(doc.GetSheet(1), kxsheettest::SquareBorder(0.0, 0.0, 5.0), 1, 3.0, 2.0, 30.0);
        std::vector<KxDrawSheet*> sheets;
        for (int index : c.chosen)
            sheets.push_back(doc.GetSheet(index));
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        EXPECT_EQ(doc.CheckDxfSheets(&sheets, feedback), c.result);
        std::vector<unsigned> asked;
        for (const KxRecordingFeedback::Asked& question : feedback.Questions())
            asked.push_back(question.question.textId);
        EXPECT_EQ(asked, c.textIds);
        EXPECT_EQ(sheets.size(), c.sheets);
    }
}
} // namespace kxdrawdocdxfcheck
