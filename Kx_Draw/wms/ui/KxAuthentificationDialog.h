#pragma once
// KxAuthentificationDialog: "Authentifizierung", the question for the user name and password of a map service
// that answered 401. The password field shows "*" for every character. The check box keeps the credentials with
// the drawing (the password then goes to the credential store, never into a file); its last state is kept under
// SAVEAUTH of section "AuthentDialog" (user scope). Neither the user name nor the password reaches a settings file.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "wms/KxWmsCapabilities.h"

class KxAuthentificationDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12180;
    static constexpr int kUser = 11916;
    static constexpr int kPassword = 12180;
    static constexpr int kKeep = 12081;

    explicit KxAuthentificationDialog(kxw::Wnd* parent = nullptr);

    QString GetUser() const { return m_strUser; }
    QString GetPassword() const { return m_strPassword; }
    int GetSaveAuth() const { return m_nKeep; }

    /// The credentials question of the map-service conversation: shows the dialog, fills the credentials on OK.
    static KxWmsCapabilities::AskCredentials Asker(kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    QString m_strUser;
    QString m_strPassword;
    int m_nKeep = 0;
};
