// The raw and the levelling file dialog place their point-code controls in a strip of their own below the file
// dialog's rows: none of them covers the type row or the Cancel button, at the size they open with and after the
// user enlarged them.
#include "KxRawSheetTestSupport.h"

#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "rawfile/ui/KxNivFileDialog.h"
#include "rawfile/ui/KxRawFileDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <functional>

namespace kxpkufiledialoglayouttest
{
constexpr int kTypeLabel = 1159, kTypeBox = 1160, kEditButton = 1158;

class KxPkuFileDialogLayoutTest : public KxRawSheetTest
{
};

TEST_F(KxPkuFileDialogLayoutTest, PointCodeControlsStayBelowTheFileDialogsRows)
{
    const struct
    {
        const char* what;
        int firstPku;
        std::function<int()> run;
    } cases[] = {
        {"raw", KxRawFileDialog::kPkuCheck, [] { return int(KxRawFileDialog().DoModal()); }},
        {"levelling", KxNivFileDialog::kPkuCheck, [] { return int(KxNivFileDialog().DoModal()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> overlaps;
        kxw::test::ModalDriver modal;
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            const auto place = [&d](int id) {
                kxw::Wnd* control = d.ctrl(id);
                return control ? d.window()->ScreenToClient(control->GetWindowRect()) : QRect();
            };
            const auto countOverlaps = [&] {
                int count = 0;
                const QRect client = d.window()->GetClientRect();
                for (int pku = c.firstPku; pku < c.firstPku + 3; ++pku) {
                    const QRect control = place(pku);
                    count += control.isNull() || !client.contains(control) ? 1 : 0;
                    for (int row : {kTypeLabel, kTypeBox, kEditButton, int(IDCANCEL)})
                        count += control.top() <= place(row).bottom() ? 1 : 0;
                }
                return count;
            };
            overlaps.push_back(countOverlaps());
            const QRect window = d.window()->GetWindowRect();
            d.window()->MoveWindow(window.left(), window.top(), window.width() + 40, window.height() + 120);
            overlaps.push_back(countOverlaps());
            d.click(IDCANCEL);
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_EQ(overlaps, (std::vector<int>{0, 0}));
    }
}
} // namespace kxpkufiledialoglayouttest
