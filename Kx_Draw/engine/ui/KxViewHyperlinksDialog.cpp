// KxViewHyperlinksDialog: the hyperlink viewer - the list of links, the picture preview and opening a link.

#include "engine/ui/KxViewHyperlinksDialog.h"

#include "app/KxCoreServices.h"
#include "engine/KxDrawContextMenu.h"
#include "engine/KxHyperlinkList.h"
#include "engine/ui/KxPictureCtrl.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QDir>

namespace kxviewhyperlinksdialog
{
const QString kTitle = QStringLiteral("Pfad                                        ");
const QString kLinkFailed = QStringLiteral("Der Link '%s' konnte nicht geöffnet werden.");
const QString kModule = QStringLiteral("DrawCore");
/// The headers of the two groups: pictures (group 0) and the other links (group 1).
const QString kGroupHeaders = QStringLiteral("Bilder | Sonstige Hyperlinks");
constexpr unsigned kRefusedPicture = 1050;
} // namespace kxviewhyperlinksdialog

KXW_REGISTER_RESOURCES(KxViewHyperlinksDialog)
{
    using namespace kxw::tpl;
    using D = KxViewHyperlinksDialog;
    // "Beenden" carries IDOK and the template has no cancel button, so the button leads to OnOK
    // and the settings are saved there.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Hyperlinkvorschau")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(320, 250)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 306, 70)
                    .label(10132, u"Ausgewählt:")
                    .at(7, 83, 45, 8)
                    .label(D::kSelectedText, u"")
                    .at(55, 83, 200, 8)
                    .button(D::kOpenButton, u"Öffnen")
                    .at(263, 80, 50, 14)
                    .picture(D::kPreview, kxw::ws::SsBlackFrame)
                    .at(7, 99, 306, 124)
                    .defButton(IDOK, u"Beenden")
                    .at(135, 229, 50, 14));
}

KXW_MAP(KxViewHyperlinksDialog, KxDialog)
    .on(kxm::ListClick, &KxViewHyperlinksDialog::OnListNotify)
    .onCommand(KxViewHyperlinksDialog::kOpenButton, &KxViewHyperlinksDialog::OnOpen);

// The working folder is read once, here; a later change of it has no effect on the links, only
// SetLinkFolder does.
KxViewHyperlinksDialog::KxViewHyperlinksDialog(kxw::Wnd* parent, const QString& links, int skipHead)
    : KxDialog(kTemplateId, parent), m_strLinks(links), m_bSkipHead(skipHead), m_strFolder(QDir::currentPath())
{
}

KxViewHyperlinksDialog::~KxViewHyperlinksDialog()
{
    // The list goes before the picture. Left to the members' own destruction the order would be
    // the reverse, as m_pPicture is declared after m_pList.
    m_pList.reset();
    m_pPicture.reset();
}

bool KxViewHyperlinksDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list there is nothing to show. The pointer is cleared so that UpdatePreview and
    // OnOpen, which test it, do nothing.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(kxviewhyperlinksdialog::kTitle, 1.0);
    m_pList->SetListMode(0, 1);
    AddGroups();
    const int maxAttributes = KxCoreServices::Get().GetSetting(kMaxAttributesSetting);
    const KxHyperlinkList links = KxHyperlinkList::Split(m_strLinks, m_bSkipHead, maxAttributes);
    // The pictures come first, so the count alone tells the groups apart: with 2 pictures and 3
    // other links, rows 0 and 1 belong to kPictureGroup and rows 2 to 4 to kOtherGroup.
    m_links = links.pictures + links.others;
    m_nPictures = int(links.pictures.size());
    for (int i = 0; i < m_links.size(); ++i) {
        // Each link is appended at the end, so row numbers equal the indices in m_links. The click
        // handler and AbsoluteLink rely on this; sorting the list would break them.
        const int row = m_pList->InsertItem(m_pList->GetItemCount(), m_links[i] + u'|');
        m_pList->SetItemGroupId(row, i < m_nPictures ? kPictureGroup : kOtherGroup);
    }
    m_pPicture = std::make_unique<KxPictureCtrl>();
    // A missing preview does not stop the dialog; UpdatePreview then skips the picture.
    if (!m_pPicture->ReplaceCtrl(this, kPreview)) m_pPicture.reset();
    return true;
}

void KxViewHyperlinksDialog::AddGroups()
{
    m_pList->EnableGroupView(true);
    const QStringList headers = kxviewhyperlinksdialog::kGroupHeaders.split(u'|');
    // The group ids double as indices into the split header text, so the order of its parts must
    // match kPictureGroup and kOtherGroup.
    for (const int id : {kPictureGroup, kOtherGroup}) {
        kxw::LVGROUP group;
        group.mask = kxw::LVGF_HEADER | kxw::LVGF_ALIGN | kxw::LVGF_GROUPID;
        group.header = headers.value(id);
        group.iGroupId = id;
        group.uAlign = kxw::LVGA_HEADER_LEFT;
        m_pList->InsertGroup(id, group);
    }
}

void KxViewHyperlinksDialog::OnOK()
{
    SaveINI(1);
    KxDialog::OnOK();
}

QString KxViewHyperlinksDialog::AbsoluteLink(int row) const
{
    // No selection (-1) and a row past the end both give an empty string, which OnOpen takes as
    // nothing to open.
    if (row < 0 || row >= m_links.size()) return QString();
    // Works on a copy, so m_links and the text shown under the list keep the link as it was
    // written.
    QString link = m_links[row];
    KxHyperlinkList::MakeAbsolute(link, m_strFolder);
    return link;
}

void KxViewHyperlinksDialog::OnListNotify(kxw::WPARAM click, kxw::LPARAM)
{
    const kxw::ListClick what = kxw::ListClick::decode(click);
    // A left or double click beside the rows clears the text. Other kinds of click leave it alone
    // but still reach the preview update.
    if (what.kind == kxw::ListClick::Left || what.kind == kxw::ListClick::DoubleClick)
        SetDlgItemText(kSelectedText, what.row >= 0 && what.row < m_links.size() ? m_links[what.row] : QString());
    UpdatePreview();
}

void KxViewHyperlinksDialog::UpdatePreview()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    // A second click on the same row does not load the picture again, and losing the selection
    // keeps the last one: after row 2, a selection of -1 and then 2 again changes nothing.
    if (row == m_nSel || row < 0) return;
    m_nSel = row;
    if (m_pPicture) m_pPicture->SetPicture(AbsoluteLink(row), 1);
}

void KxViewHyperlinksDialog::OnOpen()
{
    using namespace kxviewhyperlinksdialog;
    if (!m_pList) return;
    const QString link = AbsoluteLink(m_pList->GetCurSel());
    if (link.isEmpty()) return;
    KxDialogFeedback feedback(this);
    // The check sees the absolute link, the same string that is handed on for opening, not the
    // text in the list.
    if (KxDrawContextMenu::IsRefused(link)) {
        feedback.Ask(kModule, 0, kRefusedPicture, 0, kLinkFailed, link);
        return;
    }
    KxFileAPI::ExecuteHyperlink(link, 1, feedback);
}
