#pragma once
// KxNASFileLoadDlg: "NAS XML Datei importieren" (dialog 7500), the import wizard of a NAS coordinate file. The
// sheet (KxNASFileLoadSheet) sits over placeholder 7510 and takes its id; OK applies the pages, writes the
// choices into the file's decision and saves every section registered on the dialog - its size in
// "KxNASFileLoadDialog", the pages' class choices and owner fields in "NASFILE" and "NASDialogClasses" - in the
// user's settings; "Abbrechen" saves nothing and leaves the decision's choices as they were.
//
// The pages work on the decision's lists: what the mapping found stays there, the chosen codes go to its output
// fields.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "nas/KxNASFileDecision.h"

#include <memory>

class KxNASFileLoadSheet;

class KxNASFileLoadDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxNASFileDecision::kDialogId;
    static constexpr int kSheetFrame = 7510;
    /// The settings scope of the wizard: the user's settings file.
    static constexpr int kSettingsScope = 1;

    /// The wizard shows and answers `decision`, which must outlive it.
    explicit KxNASFileLoadDlg(KxNASFileDecision& decision, kxw::Wnd* parent = nullptr);
    ~KxNASFileLoadDlg() override;

    KxNASFileDecision& Decision() { return m_decision; }
    KxNASFileLoadSheet& Sheet() { return *m_sheet; }

    /// Shows the wizard for the decision; true when it was closed with OK.
    static bool Ask(KxNASFileDecision& decision);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void TakeChoices();

    KxNASFileDecision& m_decision;
    std::unique_ptr<KxNASFileLoadSheet> m_sheet;
    long m_width = 0;
    long m_height = 0;
};
