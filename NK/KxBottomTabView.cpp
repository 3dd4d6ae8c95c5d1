/*
 * Builds a tab strip from a fixed table and reports changes of the current tab to one handler.
 * Every change arrives at OnTabChanged, where m_Setting separates those made through SetCurSel
 * from the others, so the owner can set a tab without being called back.
 */
#include "KxBottomTabView.h"

#include <QStyle>

namespace kxbottomtabview
{
struct Tab
{
    const char* label;
    const char* tip;
    QStyle::StandardPixmap icon;
};
// The position in this table is the index of the tab, so reordering the rows changes what
// GetCurSel means to its callers.
const Tab kTabs[] = {
    {"Directory", "Second directory window", QStyle::SP_DirIcon},
    {"Printing", "Print files", QStyle::SP_FileIcon},
    {"Calculator", "Define mathematical expressions", QStyle::SP_FileDialogDetailedView},
    {"Programs", "Launch applications", QStyle::SP_ComputerIcon},
};
} // namespace kxbottomtabview

KxBottomTabView::KxBottomTabView(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setFocusPolicy(Qt::NoFocus);
    setDrawBase(false);
    setExpanding(false);
    for (const kxbottomtabview::Tab& tab : kxbottomtabview::kTabs) {
        const int index = addTab(style()->standardIcon(tab.icon), QString::fromLatin1(tab.label));
        setTabToolTip(index, GetTabTip(index));
    }
    connect(this, &QTabBar::currentChanged, this, [this] { OnTabChanged(); });
}

QString KxBottomTabView::GetTabTip(int index)
{
    if (index < 0 || index >= int(std::size(kxbottomtabview::kTabs)))
        return {};
    return QString::fromLatin1(kxbottomtabview::kTabs[index].tip);
}

int KxBottomTabView::GetTabHeight() const
{
    return count() > 0 ? tabRect(0).height() : 0;
}

void KxBottomTabView::SetCurSel(int index)
{
    // setCurrentIndex emits currentChanged before it returns, so the flag must be set around the
    // call.
    m_Setting = true;
    setCurrentIndex(index);
    m_Setting = false;
}

void KxBottomTabView::OnTabChanged()
{
    if (!m_Setting && m_TabChanged)
        m_TabChanged();
}
