#pragma once
// KxDirBar: the directory bar of a file pane: the pane's folder box (moved here from above the pane's list) among
// the bar's buttons for going back, going up and making a new folder (the right bar also swaps the directories
// and sets the right one to the left one). The frame adds the buttons before and after the box.

#include <QPointer>
#include <QToolBar>

class KxFileView;
class QComboBox;

class KxDirBar : public QToolBar
{
public:
    KxDirBar(const QString& title, QWidget* parent = nullptr);

    /// Takes the pane's folder box into the bar at its end (260 points wide).
    void AttachFolderBox(KxFileView& view);
    /// Drops down the folder box of the bar's pane.
    void SelectFolder();
    QComboBox* GetFolderBox() const { return m_pBox; }

private:
    QPointer<KxFileView> m_pView;
    QPointer<QComboBox> m_pBox;
};
