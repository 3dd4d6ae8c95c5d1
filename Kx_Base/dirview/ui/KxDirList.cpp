// KxDirList: the directory list control of the file dialogs.

#include "dirview/ui/KxDirList.h"

#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QTreeView>
#include <QVBoxLayout>

namespace KxDirListKeys
{
/// Esc and Enter on a file row, before the pane widget sees them.
class Filter : public QObject
{
public:
    Filter(KxDirList& list, QObject* parent) : QObject(parent), m_list(list) {}

protected:
    // Returning true consumes the key, so neither the commands' filter nor the view gets it.
    // Modifiers are not looked at: Shift+Enter opens the row just as Enter does.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            m_list.OnEscape();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_list.OnOpen(m_list.GetDirSpace()->GetDirCore()->GetItemFocus());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KxDirList& m_list;
};
} // namespace KxDirListKeys

KxDirList::KxDirList() : kxw::Ctrl(kxw::Kind::Custom) {}

KxDirList::~KxDirList()
{
    // A destroyed window would go later (deleteLater); the list's widgets must not outlive the pane they show.
    if (IsWindow())
        DestroyWindow();
    // The QPointer is null if the widget has gone already, and deleting null does nothing.
    delete m_pPaneWidget.data();
}

// Dereferences m_pPane, so the pane has to be stored before the window is made; Create and
// CreateOver both do so. The opened-file handler looks up the parent at the time of the call and
// drops the message when there is none.
QWidget* KxDirList::CreateWidget()
{
    m_pPaneWidget = new KxDirPaneWidget(*m_pPane);
    m_pPaneWidget->GetFolderBox()->hide();
    m_pPaneWidget->SetOpenFileHandler([this](int row) {
        if (kxw::Wnd* owner = GetParent())
            owner->SendMessage(kOpenedMessage, kxw::WPARAM(row), 2);
    });
    return m_pPaneWidget;
}

// In a dialog the placeholder is exchanged by ReplaceControl. Under another parent the list is
// created with the placeholder's geometry and id, and the placeholder is destroyed here. Attach
// follows only when the window exists, since it works on the pane widget.
int KxDirList::Create(int id, KxDirSpace* pane, kxw::Wnd* parent, KxFeedback& feedback, int paneNumber, int allowIcons)
{
    kxw::Wnd* placeholder = parent && pane ? parent->GetDlgItem(id) : nullptr;
    if (!placeholder || !placeholder->GetWidget())
        return 0;
    m_pPane = pane;
    const std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::Border | kxw::ws::TabStop |
                                kxw::ws::EsWantReturn;
    auto* dialog = dynamic_cast<kxw::Dialog*>(parent);
    if (dialog) {
        if (!dialog->ReplaceControl(id, this, style))
            return 0;
    } else {
        if (!CreateCtrl(style, placeholder->GetWidget()->geometry(), parent, id))
            return 0;
        // The list takes the placeholder's position in the stacking order while that widget still
        // exists.
        GetWidget()->stackUnder(placeholder->GetWidget());
        placeholder->DestroyWindow();
    }
    Attach(pane, feedback, paneNumber, allowIcons);
    return 1;
}

// The host needs a widget without a layout, since a new one is installed on it below. The control
// id is 0, and the pane number passed on is 0 as well.
int KxDirList::CreateOver(kxw::Wnd* host, KxDirSpace* pane, KxFeedback& feedback, int allowIcons)
{
    if (!host || !host->GetWidget() || !pane)
        return 0;
    m_pPane = pane;
    const std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::TabStop | kxw::ws::EsWantReturn;
    if (!CreateCtrl(style, QRect(QPoint(), host->GetWidget()->size()), host, 0))
        return 0;
    // A layout of its own keeps the list over the whole host as the host's size changes.
    auto* layout = new QVBoxLayout(host->GetWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    // Without this the layout could impose the list's minimum size on the host.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(GetWidget());
    // Children that the host already has would otherwise be able to cover the list.
    GetWidget()->raise();
    Attach(pane, feedback, 0, allowIcons);
    return 1;
}

void KxDirList::Attach(KxDirSpace* pane, KxFeedback& feedback, int paneNumber, int allowIcons)
{
    // Has to come before the commands are made: their constructor reads GetIconsAllowed when it
    // applies the saved options.
    pane->GetDirCore()->SetIconsAllowed(allowIcons);
    QTreeView* list = m_pPaneWidget->GetListView();
    m_pCommands = new KxDirListCommands(list, [this] { m_pPaneWidget->ShowPane(); }, *pane, paneNumber, feedback);
    m_pCommands->AddIconView(m_pPaneWidget->GetIconView());
    // Qt calls the filter installed last first. The commands install theirs in their constructor
    // and in AddIconView, so this one, installed afterwards, sees Esc and Enter before them. The
    // filter and the commands are children of the list view and are deleted with it.
    m_pKeys = new KxDirListKeys::Filter(*this, list);
    list->installEventFilter(m_pKeys);
    m_pPaneWidget->GetIconView()->installEventFilter(m_pKeys);
    m_pPaneWidget->ShowPane();
}

QTreeView* KxDirList::GetListView() const
{
    return m_pPaneWidget ? m_pPaneWidget->GetListView() : nullptr;
}

QWidget* KxDirList::FocusWidget() const
{
    return m_pPaneWidget ? m_pPaneWidget->GetShownView() : nullptr;
}

int KxDirList::GetDlgCode() const
{
    return kxm::DLGC_WANTALLKEYS; // Tab is not among them: the dialog moves on
}

// A reply that comes before Attach, or after the commands are gone, is ignored but still answered
// with 1.
int KxDirList::OnCopyData(const QStringList& reply)
{
    if (m_pCommands) {
        m_pCommands->GetFileOps().HandleReply(reply);
        m_pPaneWidget->ShowPane();
    }
    return 1;
}

void KxDirList::OnOpen(int row)
{
    // A row without an item, such as the focus of an empty list, is ignored.
    if (!m_pPane || !m_pPaneWidget || !m_pPane->GetDirCore()->GetItem(row))
        return;
    // The rows are shown again only when Execute reports success.
    if (m_pPaneWidget->Execute(row, 18))
        m_pPaneWidget->ShowPane();
}

void KxDirList::OnEscape()
{
    // The close request goes out as a message to the parent; without a parent the key has no
    // effect.
    if (kxw::Wnd* owner = GetParent())
        owner->SendMessage(kxm::WM_CLOSE);
}
