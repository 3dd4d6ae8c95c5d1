#pragma once
// KxProfExpoDcDialog: the export of the cross sections into a Trimble DC file (template 17101 "Trimble Profile
// speichern"): it shows how many cross sections with an alignment are written; OK writes them (KxProfDcFile,
// handed this dialog's feedback). The dialog keeps no settings.
//
// UI thread only.

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxProfExpoDcDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17101;
    static constexpr int kCountLabel = 17023;
    /// "%Id Querprofil(e)".
    static constexpr unsigned kCountText = 17022;

    KxProfExpoDcDialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_openMode;
};
