#pragma once
// KxMruBar: the favourites bar: a box of favourite folders (key "FAVNK" of section "FileDlg", which the suite's
// file dialogs of this program share; the first list comes from "ALLFOLDERS" of "Kx_MainFrame") and a button
// that adds the active pane's folder, and one that opens the favourites for removing and reordering. Choosing an entry shows the folder in the active pane. While the list is
// closed its first entry is the placeholder "Please select your favorite...", which is never saved; opening the
// list drops the folders of removable volumes that are no longer mounted.

#include <QStringList>
#include <QToolBar>

class CMainFrame;
class QComboBox;

class KxMruBar : public QToolBar
{
public:
    static constexpr const char* kPlaceholder = "Please select your favorite...";

    explicit KxMruBar(CMainFrame& frame, QWidget* parent = nullptr);
    /// Saves the favourites.
    ~KxMruBar() override;

    QComboBox* GetBox() const { return m_pBox; }
    /// The favourites without the placeholder.
    QStringList GetFavourites() const;
    /// 33019: the active pane's folder into the list.
    void AddFavourite();
    /// 33039: the favourites in their dialog; after OK the list and the stored favourites are the dialog's.
    void ManageFavourites();
    /// The favourites become these folders, in this order (the placeholder stays first while the list is closed).
    void SetFavourites(const QStringList& folders);
    /// The list drops down (1059) and closes (1060).
    void OnDropDown();
    void OnCloseUp();
    /// An entry was chosen (1039).
    void OnChoice(int index);
    /// Shows the entry of the active pane's folder, or the placeholder.
    void UpdateBox();
    void SaveFavourites();
    int IsPlaceholderRemoved() const { return m_PlaceholderRemoved; }

private:
    void LoadFavourites();
    QString TargetFolder() const;

    CMainFrame& m_Frame;
    QComboBox* m_pBox;
    int m_PlaceholderRemoved = 0;
    int m_CurIndex = 0;
};
