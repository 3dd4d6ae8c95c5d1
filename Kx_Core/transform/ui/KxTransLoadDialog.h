#pragma once
// KxTransLoadDialog ("Transformations-Parameter laden", dialog 6240): picks a stored transformation of
// a type that suits the caller from a PARAM.DAT file (6242, default the data set's file; 6241 chooses
// another), shows the type of the selected title (6244) and loads it into the target, inverted with
// "&Inverse laden" (6245). A record with residuals loaded inversely comes without its residuals, which
// belong to the forward direction.

#include "framework/ui/KxDialog.h"
#include "transform/KxTransParamFile.h"

#include <QPoint>
#include <QString>

#include <vector>

class KxTransformation;

class KxTransLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6240;

    KxTransLoadDialog(const QPoint& position, KxTransformation* target, unsigned requestedType,
                      kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnFile();
    void OnSelect();
    void ListRecords();
    void ShowType();
    void ReportNothingFound();
    bool LoadRecord(const KxParamRecord& record);

    QPoint m_position;
    KxTransformation* m_pTrans;
    unsigned m_nType;
    int m_bLoaded = 0;
    QString m_strPath;
    QString m_strType;
    int m_bInverse = 0;
    std::vector<KxParamRecord> m_offered;
};
