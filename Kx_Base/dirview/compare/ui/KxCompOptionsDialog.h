#pragma once
// KxCompOptionsDialog: "Comparison Options": the time correction of the right side, the tolerance, the
// "old" limit, the moment of the newer flag, the file filter and the suggested operation per comparison
// kind (right click on a row of the table). OK saves the settings (KxDirCompOptions).

#include <QDialog>

class KxDirCompOptions;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QTableWidget;
class QTimeEdit;

class KxCompOptionsDialog : public QDialog
{
public:
    KxCompOptionsDialog(KxDirCompOptions& options, QWidget* parent);

    /// Takes the inputs into the options; false (and the dialog stays) when the filter is refused.
    bool TakeInputs();

protected:
    void accept() override;

private:
    void ShowRow(int row, int code);
    void OnTableMenu(const QPoint& at);

    KxDirCompOptions& m_options;
    QCheckBox* m_pCorrect = nullptr;
    QLineEdit* m_pSign = nullptr;
    QTimeEdit* m_pCorrection = nullptr;
    QCheckBox* m_pTolerance = nullptr;
    QLineEdit* m_pTolSec = nullptr;
    QCheckBox* m_pOld = nullptr;
    QDateTimeEdit* m_pOldLimit = nullptr;
    QCheckBox* m_pNewer = nullptr;
    QDateTimeEdit* m_pNewerLimit = nullptr;
    QLineEdit* m_pFilter = nullptr;
    QTableWidget* m_pTable = nullptr;
};
