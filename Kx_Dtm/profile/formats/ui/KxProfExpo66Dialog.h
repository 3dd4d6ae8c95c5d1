#pragma once
// KxProfExpo66Dialog (template 17021, "Profil-Export im Format DA 66"): the export of every cross section of the
// collection as REB data type 066 (WriteDa66Profile) to the path with the open mode the caller chose. Options: the
// code written for plain points, edit 17024 "&Kennziffer (falls keine gegeben)" (key "KZ", 0 to 99, checked by the
// data exchange), mirroring 17025 "Punkte &spiegeln" (not kept) and 17026 "&Datei mit Datenart 99 beenden" (key
// "END99"), in the section "ProfExpoDialog". OK writes the file, saves the settings and ends the dialog; a file
// that could not be written keeps it open.

#include "profile/formats/ui/KxProfRebExpoDialog.h"

class KxProfExchangeWriter;
class KxProfile;

class KxProfExpo66Dialog : public KxProfRebExpoDialog
{
public:
    static constexpr unsigned kTemplateId = 17021;
    static constexpr int kCodeEdit = 17024;
    static constexpr int kMirrorCheck = 17025;

    KxProfExpo66Dialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);

    /// Writes one cross section with the dialog's code and mirror flag; 0 on a write error, else 1.
    int WriteProfile(KxProfExchangeWriter& file, const KxProfile& section) const;

    int GetCode() const { return m_code; }
    int GetMirror() const { return m_mirror; }
    int GetEnd99() const { return m_end99; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    int m_code = 0;
    int m_mirror = 0;
    int m_end99 = 1;
};
