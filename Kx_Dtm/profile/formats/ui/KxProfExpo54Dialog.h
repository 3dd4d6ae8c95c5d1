#pragma once
// KxProfExpo54Dialog (template 17031, "Profil-Export im Format DA 54"): the export of every cross section of the
// collection as REB data type 054 (WriteDa54Profile) to the path with the open mode the caller chose. Options: the
// position written for points without a position code, edit 17033 "&Position (falls keine gegeben)" (key "POS"),
// and 17026 "&Datei mit Datenart 99 beenden" (key "END99"), in the section "ProfExpo54Dialog". OK writes the file,
// saves the settings and ends the dialog; a file that could not be written keeps it open.

#include "profile/formats/ui/KxProfRebExpoDialog.h"

class KxProfExpo54Dialog : public KxProfRebExpoDialog
{
public:
    static constexpr unsigned kTemplateId = 17031;
    static constexpr int kPositionEdit = 17033;

    KxProfExpo54Dialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);

    const QString& GetPosition() const { return m_position; }
    int GetEnd99() const { return m_end99; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    QString m_position = QStringLiteral("0");
    int m_end99 = 1;
};
