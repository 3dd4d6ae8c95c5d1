#pragma once
// KxProfDesyDialog (template 17050, "Import DESY Profile"): the import of a DESY cross-section file (code 113,
// import only) into the cross sections of the alignment named in the box 17001. The file check looks for a station
// line (else message 17050 with the path, and no dialog). The dialog has the alignment box, the near-axis check box
// 17002 with its distance 17003 and the point type (button 17061, preview 17004); its values are the keys "AXES",
// "ADD", "DIST" and "INFO" of "ProfImpoDialog". OK takes the alignment name (17003 when empty), reads the file
// (KxProfDesyFile through KxProfExchangeImport), stores the settings and ends the dialog; a file that cannot be
// opened keeps it open.

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxProfilesFacade;

class KxProfDesyDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17050;

    explicit KxProfDesyDialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);

    /// Remembers the path; true when it holds a station line, else message 17050 and false.
    bool CheckFile(const QString& path);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnNearAxis();
};
