#pragma once
// KxMkDirDialog ("Neues Verzeichnis", dialog 1220): asks for the name of a new folder. The name must be a
// plain name: a colon or a separator shows message 1222 at each change and leaves OK as it was; OK is
// enabled exactly when the name is not empty. The last name is kept (setting "NEWDIR" of section
// "MkDir"). The caller joins the name to its folder and creates the folder.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxMkDirDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1220;
    static constexpr int kNameEdit = 1221;

    explicit KxMkDirDialog(kxw::Wnd* parent = nullptr);

    /// The entered name (after OK).
    const QString& GetName() const { return m_strName; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnNameChanged();

    KXW_DECLARE_MAP();

private:
    QString m_strName;
};
