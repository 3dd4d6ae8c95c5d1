#pragma once
// KxSonarLoadDialog: "Peildaten von B-Datei" (dialog 6100), how the soundings of a B file become points: the name
// (running number from a start, record number or time), the object type, the attributes that take the date and the
// time, and the tide correction. The settings are kept in section "SonarDialog". It answers the file's decision
// (KxSonarDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "sonar/KxSonarDecision.h"

class KxSonarLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxSonarDecision::kDialogId;
    enum : int
    {
        kRunning = 6101,
        kRecord = 6102,
        kTime = 6103,
        kStart = 6104,
        kSpin = 6105,
        kObjectType = 6106,
        kPreview = 6107,
        kTake = 6108,
        kDate = 6109,
        kTimeAttribute = 6110,
        kTide = 6111,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxSonarLoadDialog(KxSonarDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    void FillAttributeList(int id, const QString& selected, int meaning);
    QString GetListText(int id) const;
    void OnObjectType();
    void OnUpdateControls();

    KxSonarDecision& m_decision;
};
