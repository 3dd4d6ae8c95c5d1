#pragma once
// CMyAppDlg ("Application Button Attributes"): edits one launcher button record (path, title, icon bitmap,
// tool tip, cell, parameters). OK stays disabled while the path or the title is empty, and closes only for an
// existing program file; an icon shown as "From Executable" is stored empty. The cell is kept as it came.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class CMyAppDlg : public QDialog
{
public:
    CMyAppDlg(const QString& record, QWidget* parent = nullptr);

    /// The edited record after OK: path, title, icon, tool tip, cell and parameters, each followed by "|".
    QString GetRecord() const { return m_Record; }
    QLineEdit* GetPathEdit() const { return m_pPath; }
    QLineEdit* GetTitleEdit() const { return m_pTitle; }
    QLineEdit* GetIconEdit() const { return m_pIcon; }
    QLineEdit* GetToolTipEdit() const { return m_pToolTip; }
    QLineEdit* GetParametersEdit() const { return m_pParameters; }
    QPushButton* GetOkButton() const { return m_pOk; }
    void accept() override;

private:
    void OnPath();
    void OnIcon();
    void UpdateStates();

    QString m_Record;
    QString m_Cell;
    QLineEdit* m_pPath;
    QLineEdit* m_pTitle;
    QLineEdit* m_pIcon;
    QLineEdit* m_pToolTip;
    QLineEdit* m_pParameters;
    QPushButton* m_pOk = nullptr;
};
