#pragma once
// KxListLinkDialog ("Hyperlink", dialog 2880): the user enters a link to a file (2880, name 2863,
// "Datei..." 2862, relative to the base folder 2881/2882), to a web page (2883, address 2884, "Web..."
// 2885) or to a mail address (2886, recipient 2887). OK is enabled only while the resulting link is a
// link (KxFileAPI::IsHyperlink). Settings in section "ListLinkDialog" (user scope): SELECTED, FILENAME,
// URL, RECIPIENT, and RELATIVE in the new-link form only.
//
// The edit form is filled from the link it edits: "mailto:" selects mail, "http" or "www." a web page,
// anything else a file (relative when the name is a relative path).

#include "framework/ui/KxDialog.h"

#include <QString>

class KxListLinkDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2880;
    enum Kind { File = 0, Web = 1, Mail = 2 };
    /// The page the "Web..." button opens when the address is no web address.
    static constexpr const char16_t* kDefaultWebPage = u"https://www.kx-entwicklung.de";

    /// baseFolder: folder of relative file links (empty: none). oldLink null: the new-link form.
    KxListLinkDialog(kxw::Wnd* list, const QString& baseFolder, const QString* oldLink);

    /// The link as the dialog's values give it: the file name, the address, or "mailto:" and the
    /// recipient when the recipient is a link (else empty).
    static QString ResultLink(int kind, const QString& fileName, const QString& url, const QString& recipient);
    /// name relative to folder when relative is set and a relative path exists, else absolute in folder.
    static QString ApplyRelative(const QString& name, const QString& folder, bool relative);

    /// The resulting link after OK.
    QString GetLink() const { return ResultLink(m_nKind, m_strFileName, m_strUrl, m_strRecipient); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillFromLink(const QString& link);
    void UpdateControls();
    /// The members into the controls, then the enabling.
    void Show();
    void OnKind();
    void OnKindClicked(unsigned id);
    void OnFile();
    void OnRelative();
    void OnWeb();

    kxw::Wnd* m_pList;
    bool m_bEditForm;
    QString m_strOldLink;
    int m_nKind = File;
    int m_bRelative = 0;
    QString m_strFileName;
    QString m_strUrl;
    QString m_strRecipient;
    QString m_strBase;
    int m_bReading = 0;
};
