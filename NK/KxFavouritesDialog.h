#pragma once
// KxFavouritesDialog ("Manage the list of favorites", the first button of the favourites bar): the favourite
// folders in their order, which the user may remove and move up or down. OK hands the list back to the bar;
// Cancel leaves it as it was.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class KxFavouritesDialog : public QDialog
{
public:
    explicit KxFavouritesDialog(const QStringList& folders, QWidget* parent = nullptr);

    /// The folders as the dialog holds them now.
    QStringList GetFolders() const;

    QListWidget* GetList() const { return m_pList; }
    QPushButton* GetRemoveButton() const { return m_pRemove; }
    QPushButton* GetUpButton() const { return m_pUp; }
    QPushButton* GetDownButton() const { return m_pDown; }

private:
    void RemoveCurrent();
    /// Moves the current folder by one place (-1 up, 1 down).
    void MoveCurrent(int step);
    void UpdateButtons();

    QListWidget* m_pList;
    QPushButton* m_pRemove;
    QPushButton* m_pUp;
    QPushButton* m_pDown;
};
