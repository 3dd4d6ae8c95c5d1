#pragma once
// KxProfImpo55Dialog (template 17000, "Import Profile in Datenart 055"): the import of a REB data type 055 file
// (code 110) into the cross sections of the alignment named in the box 17001. The file check looks for a 055
// record (else message 17002 with the path, and no dialog). The dialog has the alignment box, the near-axis check
// box 17002 with its distance 17003 and the point type (button 17061, preview 17004); its values are the keys
// "AXES", "ADD", "DIST" and "INFO" of "ProfImpoDialog". OK takes the alignment name (17003 when empty), reads the
// file (KxProfReb55File through KxProfExchangeImport), stores the settings and ends the dialog; a file that cannot
// be opened keeps it open.
//
// Its resource registration also registers code 110 for loading (this dialog) and saving (KxProfExpo55Dialog).

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxProfImpo55Dialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17000;

    explicit KxProfImpo55Dialog(KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);

    /// Remembers the path; true when it holds a 055 record, else message 17002 and false.
    bool CheckFile(const QString& path);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
};
