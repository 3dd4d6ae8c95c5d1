// KxTaskBar: the task box of the main frame's task bar over the lists of KxTaskBarModel.

#include "project/ui/KxTaskBar.h"

#include "coorbase/KxUser.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

namespace
{
/// Depth first: the entry text of the command below `path` in the menu, or empty.
QString TaskBarFindText(const kxw::MenuTemplate& menu, unsigned id, const QString& path)
{
    // Each level hands its joined texts down as the path, so an item "Line" in the popup "Draw"
    // comes back as "Draw / Line".
    for (const kxw::MenuTemplate::Item& item : menu.items) {
        const QString text = KxTaskBarModel::CleanMenuText(item.text);
        const QString joined = path.isEmpty() ? text : path + QStringLiteral(" / ") + text;
        // A popup entry is only searched, its own id is not compared. An empty result means "not
        // below here", and the loop goes on with the next item.
        if (item.popup) {
            const QString found = TaskBarFindText(*item.popup, id, joined);
            if (!found.isEmpty()) return found;
            continue;
        }
        // Id 0 stands for "no command" and must not match, otherwise an entry that carries no id
        // would lend its text to it.
        if (item.id == id && id) return joined;
    }
    return QString();
}
} // namespace

// The model asks for its entry texts through this static function, so it needs neither the bar
// object nor a window to build its lists.
KxTaskBar::KxTaskBar() : m_model(&KxTaskBar::EntryText) {}

KxTaskBar::~KxTaskBar() = default;

QString KxTaskBar::EntryText(unsigned id, int mode)
{
    // User tasks are sorted out first because their texts come from the user extension and do not
    // depend on the mode.
    if (KxTaskBarModel::IsUserTask(id)) return KxUser::Create(nullptr)->GetTaskMenuText(id);
    const auto* menu = kxw::ResourceRegistry::Instance().FindAs<kxw::MenuTemplate>(
        kxw::ResourceType::Menu, int(mode ? kDrawMenu : kProjectMenu));
    return menu ? TaskBarFindText(*menu, id, QString()) : QString();
}

bool KxTaskBar::CreateTaskBar(kxw::Wnd* frame)
{
    // Everything below works on the bar's widget, so a failed creation has to leave before the
    // first GetWidget() call.
    if (!Create(frame, 0, kBarId)) return false;
    GetWidget()->setObjectName(QStringLiteral("TaskBar"));
    AdaptSize();
    AddBitmaps(Normal, kImages, kImageMask, QColor());
    AddBitmaps(Disabled, kDisabledImages, kImageMask, QColor());
    SetButtons({kAddFavourite, kRemoveFavourite, 0, kBack, kForward, kExecute});
    auto* toolBar = qobject_cast<QToolBar*>(GetWidget());
    m_pBox = new QComboBox(GetWidget());
    m_pBox->setObjectName(QStringLiteral("TaskBox"));
    m_pBox->setEditable(true);
    m_pBox->setInsertPolicy(QComboBox::NoInsert);
    // The box is 280 points wide, in 8-point "Microsoft Sans Serif"; its list drops down 600 pixels at most.
    KxWinApp* app = KxWinApp::Current();
    const int dpiX = app ? app->GetScreenResolution(1) : kxw::DialogUnits::ScreenDpi();
    const int dpiY = app ? app->GetScreenResolution(2) : kxw::DialogUnits::ScreenDpi();
    // Points become pixels at 72 points per inch: 280 points at 96 dpi give 373 pixels.
    m_pBox->setFixedWidth(kxw::MulDiv(kBoxWidthPoints, dpiX, 72));
    m_pBox->setFont(kxw::DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8, dpiY));
    // The row count comes from the font set just before, so the order matters. With rows 13 pixels
    // high, 600 / 13 gives 46 entries. The inner max prevents a division by zero, the outer one
    // keeps at least one row.
    m_pBox->setMaxVisibleItems(std::max(1, kDropDownHeight / std::max(1, m_pBox->fontMetrics().height())));
    // Position 2 follows the two favourite buttons, so the box goes in directly behind them. The
    // size test keeps at(2) inside the list.
    if (toolBar && toolBar->actions().size() > 2) toolBar->insertWidget(toolBar->actions().at(2), m_pBox);
    // Qt emits activated only for a choice by the user, but editTextChanged also when the program
    // changes the text. That is why the handlers look at m_bFilling.
    QObject::connect(m_pBox, &QComboBox::activated, m_pBox, [this](int index) { OnBoxActivated(index); });
    QObject::connect(m_pBox, &QComboBox::editTextChanged, m_pBox, [this](const QString& text) { OnBoxEdited(text); });
    // Both lists are loaded even without stored settings, then with no favourites. This has to
    // happen before ShowList() reads them.
    if (app && app->GetPersist())
        m_model.Load(*app->GetPersist());
    else
        for (int mode = 0; mode < 2; ++mode)
            m_model.LoadList(mode, {});
    ShowList();
    return true;
}

void KxTaskBar::OnDestroy()
{
    // The box pointer doubles as the sign that the bar was set up: a bar without a box saves
    // nothing, and after the reset below a second call does not save again.
    if (KxWinApp* app = KxWinApp::Current(); app && app->GetPersist() && m_pBox) m_model.Save(*app->GetPersist());
    m_pBox = nullptr;
    KxToolBar::OnDestroy();
}

void KxTaskBar::ShowList()
{
    // The enabled state is set before the test for the box, so it follows the running task even
    // when there is no box to fill.
    if (QWidget* bar = GetWidget()) bar->setEnabled(m_model.GetRunningTask() == 0);
    if (!m_pBox) return;
    // Clearing and filling an editable box changes its edit text. Without the flag OnBoxEdited()
    // would take these texts for typed titles and rename entries.
    m_bFilling = true;
    m_pBox->clear();
    for (const KxTaskBarModel::Entry& entry : m_model.Shown().entries)
        m_pBox->addItem(entry.title, entry.id);
    m_pBox->setCurrentIndex(m_model.Shown().sel);
    m_bFilling = false;
}

void KxTaskBar::OnBoxActivated(int index)
{
    if (m_bFilling) return;
    // ShowList() adds the rows in the order of the model's entries, so the row index is also the
    // entry index.
    m_model.Choose(index);
}

void KxTaskBar::OnBoxEdited(const QString& text)
{
    // Only a text that no entry has is a new title of the chosen entry.
    if (m_bFilling || m_pBox->findText(text) >= 0) return;
    m_model.Rename(text);
    const int sel = m_model.Shown().sel;
    if (sel < 0) return;
    // Writing the new title into the row can change the edit text again; the flag keeps that from
    // coming back here as another edit.
    m_bFilling = true;
    m_pBox->setItemText(sel, text);
    m_pBox->lineEdit()->setCursorPosition(int(text.size()));
    m_bFilling = false;
}

void KxTaskBar::StartTask(unsigned id)
{
    m_model.StartTask(id);
    ShowList();
}

void KxTaskBar::CloseTask(unsigned id)
{
    m_model.CloseTask(id);
    ShowList();
}

void KxTaskBar::SwitchTaskBar(int mode)
{
    m_model.SwitchTaskBar(mode);
    ShowList();
}

void KxTaskBar::ExecuteTask()
{
    kxw::Wnd* frame = GetParent();
    const unsigned id = m_model.GetCurrentCmd();
    if (!frame || m_model.GetRunningTask() || !id) return;
    // The command is posted, not sent, so the frame starts the task only after this handler has
    // returned.
    frame->PostMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

void KxTaskBar::OnTaskBack()
{
    m_model.OnTaskBack();
    ShowList();
}

void KxTaskBar::OnTaskFore()
{
    m_model.OnTaskFore();
    ShowList();
}

void KxTaskBar::OnTaskAdd()
{
    m_model.OnTaskAdd();
}

void KxTaskBar::OnTaskDelete()
{
    m_model.OnTaskDelete();
    ShowList();
}

void KxTaskBar::OnUpdateAdd(kxw::CmdUI* ui)
{
    ui->Enable(m_model.CanAdd());
    const unsigned id = m_model.GetCurrentCmd();
    // The help entry shows as checked although it need not be among the favourites.
    ui->SetCheck(id == kHelpCommand || m_model.IsFavourite(id) ? 1 : 0);
}

void KxTaskBar::OnUpdateRemove(kxw::CmdUI* ui)
{
    ui->Enable(m_model.CanRemove());
}

void KxTaskBar::OnUpdateBack(kxw::CmdUI* ui)
{
    ui->Enable(m_model.CanBack());
}

void KxTaskBar::OnUpdateFore(kxw::CmdUI* ui)
{
    ui->Enable(m_model.CanFore());
}

QString KxTaskBar::GetIdleMessage() const
{
    const QWidget* bar = GetWidget();
    const unsigned id = m_model.GetCurrentCmd();
    if (m_model.GetRunningTask() || !bar || id == kHelpCommand) return QString();
    const bool over = bar->rect().contains(bar->mapFromGlobal(QCursor::pos()));
    // The dropped list is a window of its own. The cursor can be over it and yet outside the bar's
    // rectangle, so it is tested separately.
    const bool dropped = m_pBox && m_pBox->view() && m_pBox->view()->isVisible();
    if (!over && !dropped) return QString();
    if (KxTaskBarModel::IsUserTask(id)) return KxUser::Create(nullptr)->GetTaskHelpText(id);
    const QString text = kxframework::Text(id, QString());
    qsizetype end = 0;
    // "Draws a line\nLine" is cut to "Draws a line"; a text without tab or line break stays whole,
    // and an empty one skips the loop.
    while (end < text.size() && text[end] != u'\t' && text[end] != u'\n')
        ++end;
    return text.left(end);
}
