#pragma once
// KxViewHyperlinksDialog ("Hyperlinkvorschau"): the links of a point's or hyperlink symbol's attribute text, the
// pictures in the list's group "Bilder " and then the other links in the group " Sonstige Hyperlinks", with a
// preview of the selected picture (KxPictureCtrl) and "Öffnen", which hands the selected link to the desktop
// (links to local programs and launchers are refused). Relative links are read from the folder of the active
// document (SetLinkFolder; the working folder without one).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxListCtrl;
class KxPictureCtrl;

class KxViewHyperlinksDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10130;
    static constexpr int kList = 10130;
    static constexpr int kPreview = 10131;
    static constexpr int kSelectedText = 10133;
    static constexpr int kOpenButton = 10134;
    /// Core setting: the largest number of attributes.
    static constexpr unsigned kMaxAttributesSetting = 55;
    /// The list's groups: pictures and the other links.
    static constexpr int kPictureGroup = 0;
    static constexpr int kOtherGroup = 1;

    /// `skipHead`: the first two parts of the text (a symbol's name and code) are no links.
    KxViewHyperlinksDialog(kxw::Wnd* parent, const QString& links, int skipHead);
    ~KxViewHyperlinksDialog() override;

    /// The folder relative links are joined to.
    void SetLinkFolder(const QString& folder) { m_strFolder = folder; }
    bool OnInitDialog() override;
    void OnOK() override;

    /// The links in list order (pictures first) and how many of them are pictures.
    const QStringList& GetLinks() const { return m_links; }
    int GetPictureCount() const { return m_nPictures; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The preview (null when it could not be made).
    KxPictureCtrl* GetPreview() const { return m_pPicture.get(); }
    /// The link of the row as it is opened and previewed (web and mail links as they stand).
    QString AbsoluteLink(int row) const;

    KXW_DECLARE_MAP();

protected:
    /// Message 1030 of the list: a click or a double click shows the row's link; the preview follows the selection.
    void OnListNotify(kxw::WPARAM click, kxw::LPARAM list);
    /// "Öffnen": the selected link with the desktop's default application.
    void OnOpen();

private:
    /// Switches the list's group view on with the two groups.
    void AddGroups();
    /// When the selected row changed, the preview shows its link.
    void UpdatePreview();

    QString m_strLinks;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nSel = -1;
    int m_bSkipHead = 0;
    std::unique_ptr<KxPictureCtrl> m_pPicture;
    QString m_strFolder;
    QStringList m_links;
    int m_nPictures = 0;
};
