#pragma once
// CMkDirDialog ("New Directory" / "New Project Directory"): the name of a new sub-folder of a pane's folder and,
// for a project folder, the folder whose configuration files are copied into it (the ticked rows of its list;
// files of 0 bytes are not offered). The dialog creates nothing itself: on OK it hands the job to the companion
// (new folder job "2", pane, window, "0", base folder, name [, copy-from folder, file names...]), whose reply
// refreshes the pane with the new folder selected. The choice and the copy-from folder persist (INIFROM, INIDIR
// of section "MkProjectDialog"). A name with ":" or a separator keeps OK disabled.

#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CMkDirDialog : public QDialog
{
public:
    /// The configuration files, in the order of the list.
    static const QStringList& ConfigFileNames();

    CMkDirDialog(const QString& folder, int paneNumber, QWidget* parent = nullptr);

    /// The configuration files of the folder that hold at least one byte.
    static QStringList ConfigFiles(const QString& folder);
    /// Whether a typed name is a name: not empty, no ":" and no separator.
    static int IsValidName(const QString& name);

    const QString& GetBaseFolder() const { return m_BaseFolder; }
    QString GetFullName() const;
    int GetChoice() const { return m_Choice; }
    void SetChoice(int choice);
    /// Makes the folder the copy-from folder and lists its files.
    void SetCopyFrom(const QString& folder);
    const QString& GetCopyFrom() const { return m_CopyFrom; }
    /// The job's fields for the name and the ticked rows.
    QStringList JobFields() const;

    QLineEdit* GetNameEdit() const { return m_pName; }
    QListWidget* GetFileList() const { return m_pFiles; }
    QPushButton* GetOkButton() const { return m_pOk; }
    void accept() override;

    /// The folder choice (tests answer it; null restores the folder dialog).
    using FolderChooser = std::function<bool(QString& folder)>;
    static void SetFolderChooser(FolderChooser chooser);

private:
    void OnNameChanged();
    void OnCopyFrom();
    void OnView();
    void FillList();
    void UpdateStates();

    QString m_BaseFolder;
    QString m_Name;
    int m_Choice = 0;
    QString m_CopyFrom;
    int m_PaneNumber;
    int m_LaidOutChoice = -1;
    QLineEdit* m_pName;
    QLineEdit* m_pFullName;
    QButtonGroup* m_pChoice;
    QPushButton* m_pCopyButton;
    QLineEdit* m_pCopyEdit;
    QListWidget* m_pFiles;
    QPushButton* m_pView;
    QPushButton* m_pOk;
};
