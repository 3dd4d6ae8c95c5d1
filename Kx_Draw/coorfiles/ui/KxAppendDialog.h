#pragma once
// KxAppendDialog ("Speichern auf K-Datei", dialog 10570): how the project's points go into an existing native
// point file: the new project replaces the old file, the project's points are appended (the start choice), or
// "&Spezial...", one of the three kinds of the list 10574 (old points at most completed, new points overwrite
// old ones, both points kept), which is enabled only while that choice is set.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxAppendDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10570;
    /// Control ids: the three radio buttons and the list of the special kinds.
    enum : int
    {
        kReplace = 10571,
        kAppend = 10572,
        kSpecial = 10573,
        kSpecialKind = 10574,
    };

    /// `path` the existing file.
    explicit KxAppendDialog(const QString& path, kxw::Wnd* parent = nullptr);

    /// -1 when the file does not exist or for the first choice (write anew), 0 for appending, 1 to 3 for the
    /// special kinds.
    int GetAppendMode() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnUpdateSpecialKind(kxw::CmdUI* ui);

    QString m_strPath;
    int m_nChoice = 1;
    int m_nKind = 0;
};
