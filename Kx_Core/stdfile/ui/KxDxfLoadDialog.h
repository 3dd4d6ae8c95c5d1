#pragma once
// KxDxfLoadDialog: "DXF-Blöcke als Punkte laden" or "DXF-Polylinien laden" (dialog 6000), the load dialog of a
// DXF coordinate file, with its sheet (KxDxfLoadSheet) over placeholder 6001. It answers the file's load
// decision (KxDxfLoadDecision): on OK the layer rows go into the file's entries and the rest into the answer,
// and the settings (section "DxfLoadDialog": size, file name, the take-over of project points, the
// assignments) are saved. In batch use only the stored settings are taken.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class KxDxfLoadDecision;
class KxDxfLoadSheet;
class KxObjectTypes;

class KxDxfLoadDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 6000;
    static constexpr int kSheetId = 6001;
    static constexpr int kProgressId = 6002;

    KxDxfLoadDialog(KxDxfLoadDecision& decision, KxObjectTypes* types, int attributeCount);
    ~KxDxfLoadDialog() override;

    /// Registers and reads the settings of section "DxfLoadDialog".
    void LoadSettings();
    /// The choices into the decision's answer.
    void TakeAnswer(KxDxfLoadDecision& decision) const;
    KxDxfLoadSheet& Sheet() { return *m_sheet; }
    /// Shows the dialog (batch use: takes the stored settings unshown); false when it was not confirmed.
    static bool Decide(KxDxfLoadDecision& decision);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_type;
    std::unique_ptr<KxDxfLoadSheet> m_sheet;
    long m_width = 0;
    long m_height = 0;
    bool m_settingsLoaded = false;
};
