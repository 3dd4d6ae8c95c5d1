/*
 * Keeps the favourite folders as the entries of a combo box, which is the only copy of the list
 * while the program runs. The box reports the opening and closing of its popup, and the bar takes
 * the placeholder out and puts it back at these moments, so the favourites start at index 0 while
 * the list is open and at index 1 while it is closed. A choice goes to the folder model of the
 * active pane, and UpdateBox leads the other way, from the pane's folder to the entry shown. The
 * list is read in the constructor and written by SaveFavourites, at the latest in the destructor.
 */
#include "KxMruBar.h"

#include "CMainFrame.h"
#include "KxFavouritesDialog.h"
#include "KxFileView.h"
#include "dirview/KxDirSpace.h"
#include "dirview/KxFavouriteFolders.h"
#include "files/KxFileDlgNames.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"

#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QStyle>

namespace kxmrubar
{
/// The box that tells the bar when its list opens and closes.
class FavouritesBox : public QComboBox
{
public:
    FavouritesBox(KxMruBar& bar, QWidget* parent) : QComboBox(parent), m_pBar(&bar) {}
    /// The bar is going: the box tells it nothing more.
    void Detach() { m_pBar = nullptr; }
    void showPopup() override
    {
        // The bar must clean the list before the popup opens, or the user would see the
        // placeholder and the folders of missing volumes.
        if (m_pBar)
            m_pBar->OnDropDown();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The popup is closed first, so the bar puts the placeholder back into a list that is no
        // longer on screen.
        QComboBox::hidePopup();
        if (m_pBar)
            m_pBar->OnCloseUp();
    }

private:
    KxMruBar* m_pBar;
};

// This item data, not the text, marks the placeholder. Favourites are added without data, which
// reads as 0, so they never look like it.
constexpr int kPlaceholderData = 6;
} // namespace kxmrubar

KxMruBar::KxMruBar(CMainFrame& frame, QWidget* parent)
    : QToolBar(QStringLiteral("Favorites"), parent), m_Frame(frame), m_pBox(new kxmrubar::FavouritesBox(*this, this))
{
    setIconSize(QSize(16, 16));
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    const double dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
    // The width is given in points: 260 at 96 dpi gives 346 pixels.
    m_pBox->setMinimumWidth(int(260 * dpi / 72));
    m_pBox->setToolTip(QStringLiteral("Favorites"));
    addWidget(m_pBox);
    LoadFavourites();
    m_pBox->insertItem(0, QString::fromLatin1(kPlaceholder), kxmrubar::kPlaceholderData);
    m_pBox->setCurrentIndex(0);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex calls of
    // this class don't change the pane's folder.
    connect(m_pBox, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnChoice(index); });
}

KxMruBar::~KxMruBar()
{
    SaveFavourites();
    // The box is a child widget and is deleted only by the base class destructor, when the members
    // of the bar are already gone; after Detach it can't call back into them.
    static_cast<kxmrubar::FavouritesBox*>(m_pBox)->Detach();
}

void KxMruBar::LoadFavourites()
{
    KxPersistence* persist = KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
    if (!persist)
        return;
    QString labels;
    persist->LoadKey(1, QStringLiteral("FileDlg"), QStringLiteral("FAVNK"), &labels);
    // Only when the first key gives nothing is the list taken from the main frame's key;
    // SaveFavourites writes to the first key alone.
    if (labels.isEmpty())
        persist->LoadKey(1, QStringLiteral("Kx_MainFrame"), QStringLiteral("ALLFOLDERS"), &labels);
    m_pBox->addItems(KxFileDlgNames::SplitFolderList(labels));
}

QStringList KxMruBar::GetFavourites() const
{
    QStringList folders;
    for (int i = 0; i < m_pBox->count(); ++i)
        if (m_pBox->itemData(i).toInt() != kxmrubar::kPlaceholderData)
            folders.append(m_pBox->itemText(i));
    return folders;
}

void KxMruBar::SaveFavourites()
{
    KxPersistence* persist = KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
    if (!persist)
        return;
    QString labels = KxFileDlgNames::JoinFolderList(GetFavourites());
    persist->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("FAVNK"), &labels);
}

QString KxMruBar::TargetFolder() const
{
    KxFileView* view = m_Frame.IsRightActive() ? m_Frame.GetFileView2() : m_Frame.GetFileView1();
    return view ? view->GetDirSpace().GetFolderName(0) : QString();
}

void KxMruBar::OnDropDown()
{
    if (!m_PlaceholderRemoved && m_pBox->count() > 0 && m_pBox->itemData(0).toInt() == kxmrubar::kPlaceholderData)
        m_pBox->removeItem(0);
    // Set even if there was no placeholder to remove, because it also tells that the list is open:
    // OnCloseUp, AddFavourite and UpdateBox depend on it.
    m_PlaceholderRemoved = 1;
    // Runs from the end, because removing an entry moves the later ones down and a forward loop
    // would skip one.
    for (int i = m_pBox->count() - 1; i >= 0; --i)
        if (KxFavouriteFolders::IsMissingVolume(m_pBox->itemText(i)))
            m_pBox->removeItem(i);
}

void KxMruBar::OnCloseUp()
{
    // The popup can be hidden without having been opened; without this test a second placeholder
    // would be inserted.
    if (!m_PlaceholderRemoved)
        return;
    m_PlaceholderRemoved = 0;
    // The entry is remembered by its text, since the insertion shifts every index by one. A text
    // that isn't found gives -1, which becomes 0, the placeholder.
    const QString chosen = m_pBox->currentText();
    m_pBox->insertItem(0, QString::fromLatin1(kPlaceholder), kxmrubar::kPlaceholderData);
    m_pBox->setCurrentIndex(std::max(0, m_pBox->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive)));
}

void KxMruBar::OnChoice(int index)
{
    if (index < 0 || m_pBox->itemData(index).toInt() == kxmrubar::kPlaceholderData)
        return;
    const QString folder = m_pBox->itemText(index);
    KxFileView* view = m_Frame.IsRightActive() ? m_Frame.GetFileView2() : m_Frame.GetFileView1();
    if (view && !folder.isEmpty())
        view->GetDirSpace().SetFolder(folder);
}

void KxMruBar::AddFavourite()
{
    const QString folder = TargetFolder();
    if (folder.isEmpty())
        return;
    QStringList folders = GetFavourites();
    // A folder already in the list isn't added twice; its entry is selected instead.
    if (folders.contains(folder)) {
        m_pBox->setCurrentIndex(m_pBox->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    }
    // A new favourite becomes the first one: at index 1 behind the placeholder, or at 0 while the
    // list is open.
    const int at = m_PlaceholderRemoved ? 0 : 1;
    m_pBox->insertItem(at, folder);
    m_pBox->setCurrentIndex(at);
    m_CurIndex = at;
}

void KxMruBar::ManageFavourites()
{
    KxFavouritesDialog dialog(GetFavourites(), window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetFavourites(dialog.GetFolders());
    SaveFavourites();
}

void KxMruBar::SetFavourites(const QStringList& folders)
{
    // The placeholder is kept by its data, so this works with the list open or closed, and
    // addItems puts the folders behind it.
    for (int i = m_pBox->count() - 1; i >= 0; --i)
        if (m_pBox->itemData(i).toInt() != kxmrubar::kPlaceholderData)
            m_pBox->removeItem(i);
    m_pBox->addItems(folders);
    m_CurIndex = 0;
    if (m_pBox->count() > 0)
        m_pBox->setCurrentIndex(0);
}

void KxMruBar::UpdateBox()
{
    // While the list is open the selection belongs to the user, and the indexes lack the
    // placeholder.
    if (m_PlaceholderRemoved || m_pBox->view()->isVisible())
        return;
    const QString folder = TargetFolder();
    const int index = folder.isEmpty() ? -1 : m_pBox->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With the list closed index 0 is the placeholder, so a folder that isn't a favourite (-1)
    // also ends there.
    m_CurIndex = index > 0 ? index : 0;
    if (m_pBox->currentIndex() != m_CurIndex)
        m_pBox->setCurrentIndex(m_CurIndex);
}
