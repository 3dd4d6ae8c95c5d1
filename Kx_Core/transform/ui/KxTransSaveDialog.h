#pragma once
// KxTransSaveDialog ("Transformations-Parameter speichern", dialog 6250): stores the parameters of a
// transformation in a PARAM.DAT file of the project, regional or data folder (6252-6254) or of a
// chosen file (6241), as a new record under a title typed into the last entry of the combo box 6243
// ("Neuer Titel...") or over a stored record of a type it may replace. A height transformation over a
// plane one (or the reverse) is merged into one record of the combined type. With 6255 the residual
// interpolation is stored too. The file is replaced as a whole only after a complete write.

#include "framework/ui/KxDialog.h"
#include "transform/KxTransParamFile.h"

#include <QPoint>
#include <QString>

#include <vector>

class KxTransformation;

class KxTransSaveDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6250;

    KxTransSaveDialog(const QPoint& position, KxTransformation* source, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnSelect();
    void OnTitleFocusLost();
    void OnFile();
    void OnFolder();
    void ListRecords();
    void UpdateSelection();
    QString FolderPath() const;
    bool IsNewSelected() const;
    /// The combo index of the record to replace (−1 new); false when the user declines.
    bool ChooseTarget(int* target);
    bool WriteFile(int target, const QString& title);
    bool FormatReplacement(const KxParamRecord& record, QStringList* content) const;

    QPoint m_position;
    KxTransformation* m_pTrans;
    int m_nSelected = -1;
    unsigned m_nOwnType;
    QString m_strPath;
    QString m_strType;
    int m_nFolder = 0;
    int m_bResiduals = 0;
    std::vector<KxParamRecord> m_offered;
};
