// KxNASFileLoadSheet: the pages of the NAS import wizard by file type, their OK check and their tool bars.

#include "nas/ui/KxNASFileLoadSheet.h"

#include "framework/ui/KxToolBarCtrl.h"
#include "nas/KxNASFile.h"
#include "platform/KxStringTable.h"

#include <QAction>
#include <QToolBar>

namespace
{
constexpr std::uint32_t kNASSheetBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kNASSheetBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kNASSheetBarFlat = 0x0800u;
} // namespace

KxNASFileLoadSheet::KxNASFileLoadSheet(KxNASFileLoadDlg& dialog, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_page1(dialog), m_page2(dialog), m_page3(dialog), m_page4(dialog)
{
}

KxNASFileLoadSheet::~KxNASFileLoadSheet() = default;

void KxNASFileLoadSheet::SetType(int type)
{
    m_type = type;
    if (GetPageCount() > 0) return;
    AddPage(&m_page1);
    AddPage(&m_page2);
    if (type != KxNASFile::kLinesType) return;
    AddPage(&m_page3);
    AddPage(&m_page4);
}

int KxNASFileLoadSheet::ApplyPages()
{
    if (kxw::PropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return 0;
    if (!m_page1.Apply()) return SetActivePage(&m_page1), 0;
    if (!m_page2.Apply()) return SetActivePage(&m_page2), 0;
    if (m_type != KxNASFile::kLinesType) return 1;
    if (!m_page3.Apply()) return SetActivePage(&m_page3), 0;
    if (!m_page4.Apply()) return SetActivePage(&m_page4), 0;
    return 1;
}

bool KxNASFileLoadSheet::MakeToolBar(kxw::Wnd& page, KxToolBarCtrl& bar, int id,
                                     const std::array<unsigned, 2>& buttons, unsigned tipsText)
{
    kxw::Wnd* placeholder = page.GetDlgItem(id);
    if (!placeholder) return false;
    const QRect place = page.ScreenToClient(placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    if (!bar.CreateEx(&page, kNASSheetBarCtrlStyle | kNASSheetBarFlat, kNASSheetBarStyle, id)) return false;
    bar.MoveWindow(place);
    if (auto* widget = qobject_cast<QToolBar*>(bar.GetWidget())) widget->setOrientation(Qt::Vertical);
    bar.SetButtons({buttons[0], buttons[1]});
    const QString tips = kxw::LoadString(tipsText);
    for (int i = 0; i < 2; ++i)
        if (QAction* button = bar.FindButton(buttons[std::size_t(i)])) {
            button->setToolTip(tips.section(u'|', i, i));
            button->setText(tips.section(u'|', i, i));
        }
    return true;
}
