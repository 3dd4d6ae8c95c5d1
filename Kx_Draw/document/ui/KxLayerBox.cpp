// KxLayerBox: the layer box's checks against its configurations, its context menu and its file dialogs.

#include "document/ui/KxLayerBox.h"

#include "document/KxLayerBarLink.h"
#include "data/KxDrawData.h"
#include "platform/KxCursor.h"
#include "platform/KxMenu.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace
{
/// The suite's file dialog on a list data file: the chosen path, empty when cancelled.
QString LayerBoxAskFile(bool save, const QString& proposal)
{
    // The record carries the proposal in and the choice out: the lambda captures it by reference
    // and overwrites fileName with the chosen path, which is what the function returns.
    kxw::FileDialogRecord record;
    record.kind = save ? kxw::FileDialogRecord::Kind::Save : kxw::FileDialogRecord::Kind::Open;
    record.caption = save ? kxframework::Text(2852, QStringLiteral("Listdaten speichern"))
                          : kxframework::Text(2851, QStringLiteral("Listdaten laden"));
    record.directory = QFileInfo(proposal).absolutePath();
    record.fileName = proposal;
    record.filter = QStringLiteral("Listdaten (*.LDX)");
    const bool chosen = kxw::ModalLoop::FileDialog(record, [&record, save] {
        record.fileName = save ? QFileDialog::getSaveFileName(nullptr, record.caption, record.fileName, record.filter)
                               : QFileDialog::getOpenFileName(nullptr, record.caption, record.fileName, record.filter);
        // Qt returns an empty string when its dialog is cancelled. That becomes false here and an
        // empty path at the end, which the callers take as the sign to do nothing.
        return !record.fileName.isEmpty();
    });
    return chosen ? record.fileName : QString();
}

// The commands sit in one popup inside the menu, because OnRButtonDown loads the resource and
// takes submenu 0. The keys after the tab are only label text; the commands themselves are told
// apart by their ids in RunLayerCommand.
kxw::MenuTemplate LayerBoxContextMenu()
{
    kxw::MenuTemplate popup;
    popup.item(KxLayerBox::kCmdAllOn, QStringLiteral("Alle &einschalten\tStrg+A"))
        .item(KxLayerBox::kCmdAllOff, QStringLiteral("Alle &ausschalten\tStrg+Groß+A"))
        .separator()
        .item(KxLayerBox::kCmdOnByFilter, QStringLiteral("Einschalten mit &Filter...\t+"))
        .item(KxLayerBox::kCmdOffByFilter, QStringLiteral("Ausschalten mit Fil&ter...\t-"))
        .separator()
        .item(KxLayerBox::kCmdInvertChecks, QStringLiteral("Sichtbarkeit &umkehren\t*"))
        .separator()
        .item(KxLayerBox::kCmdIsolate, QStringLiteral("Layer &isolieren"))
        .item(KxLayerBox::kCmdResetIsolation, QStringLiteral("Isolierung &zurücksetzen"))
        .separator()
        .item(KxLayerBox::kCmdQuickSave, QStringLiteral("&Speichern"))
        .item(KxLayerBox::kCmdQuickRestore, QStringLiteral("&Wiederherstellen"))
        .separator()
        .item(KxLayerBox::kCmdLoadConfig, QStringLiteral("Layerkonfiguration &laden..."))
        .item(KxLayerBox::kCmdSaveConfig, QStringLiteral("Layerkonfiguration &speichern..."));
    return kxw::MenuTemplate(KxLayerBox::kContextMenuId).popup(QStringLiteral("Context Menü"), popup);
}
} // namespace

KXW_REGISTER_RESOURCES(KxLayerBox)
{
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Menu, int(KxLayerBox::kContextMenuId),
          LayerBoxContextMenu());
}

KxLayerBox::KxLayerBox() = default;

KxLayerBox::~KxLayerBox() = default;

void KxLayerBox::SetDrawData(KxDrawData* data)
{
    // The same data keeps its configuration and so the isolation state. Other data drop it:
    // KxLayerConfig is made for one KxDrawData, and IsIsolated then returns 0 until layers are
    // isolated again.
    if (data == m_pDrawData) return;
    m_pDrawData = data;
    m_pConfig.reset();
}

// Makes the configuration on first use. It dereferences m_pDrawData, so callers must have checked
// it for null, as the four loading, saving and isolating methods here do.
KxLayerConfig& KxLayerBox::Config()
{
    if (!m_pConfig) m_pConfig = std::make_unique<KxLayerConfig>(*m_pDrawData);
    return *m_pConfig;
}

std::vector<int> KxLayerBox::GetChecks() const
{
    // A negative item count becomes 0, since the cast to an unsigned size would otherwise ask for
    // a huge vector. Index i of the result is item i of the box, the order ApplyChecks relies on.
    std::vector<int> checks(static_cast<std::size_t>(std::max(GetCount(), 0)));
    for (std::size_t i = 0; i < checks.size(); ++i)
        checks[i] = GetCheck(static_cast<std::int64_t>(i));
    return checks;
}

void KxLayerBox::ApplyChecks(const std::vector<int>& checks)
{
    // The selection is noted before the checks are set and put back afterwards, so that switching
    // layers does not move the box to another item.
    const int selected = GetCurSel();
    for (std::size_t i = 0; i < checks.size(); ++i)
        SetCheck(static_cast<std::int64_t>(i), checks[i]);
    SetCurSel(selected);
    Invalidate();
    // Comes last because the parent reads the checks from the box when it gets the message; sent
    // earlier, it would copy a half-changed state.
    SendChecksChanged();
}

void KxLayerBox::SendChecksChanged()
{
    // While the list is open the message is left out: the parent takes over the checks when the
    // list closes.
    if (GetDroppedState()) return;
    if (kxw::Wnd* parent = GetParent()) parent->SendMessage(kChecksChanged, GetDlgCtrlID(), 0);
}

int KxLayerBox::LoadConfigFile(const QString& path, KxFeedback& feedback)
{
    if (!m_pDrawData) return 0;
    // The configuration works on a copy of the checks. The box is touched only after Load
    // succeeds, so a failed load leaves the shown checks alone and sends no message.
    std::vector<int> checks = GetChecks();
    if (!Config().Load(path, checks, feedback)) return 0;
    ApplyChecks(checks);
    return 1;
}

int KxLayerBox::SaveConfigFile(const QString& path, KxFeedback& feedback)
{
    return m_pDrawData ? Config().Save(path, GetChecks(), feedback) : 0;
}

int KxLayerBox::LoadLayerConfig()
{
    const QString path = LayerBoxAskFile(false, KxLayerConfig::ConfigPath());
    // 0 stands for a cancelled dialog as well as for a failed load; the caller cannot tell them
    // apart.
    return path.isEmpty() ? 0 : LoadConfigFile(path, KxFeedback::Default());
}

int KxLayerBox::SaveLayerConfig()
{
    const QString path = LayerBoxAskFile(true, KxLayerConfig::ConfigPath());
    return path.isEmpty() ? 0 : SaveConfigFile(path, KxFeedback::Default());
}

int KxLayerBox::IsolateLayers()
{
    // Both the sheet and the drawing data are needed: the sheet's selection decides which layers
    // stay on, the data are what Config() is built from.
    KxDrawSheet* sheet = m_pLink ? m_pLink->GetCurrentSheet() : nullptr;
    if (!sheet || !m_pDrawData) return 0;
    std::vector<int> checks = GetChecks();
    // Isolate rewrites the copied checks, which reach the box only on success. The path is the one
    // ResetIsolation passes later, so the two calls must keep using the same file.
    if (!Config().Isolate(KxLayerConfig::IsolatePath(), checks, KxLayerConfig::SelectedLayers(*sheet),
                          KxFeedback::Default()))
        return 0;
    ApplyChecks(checks);
    return 1;
}

int KxLayerBox::ResetIsolation()
{
    if (!m_pDrawData) return 0;
    std::vector<int> checks = GetChecks();
    if (!Config().ResetIsolation(KxLayerConfig::IsolatePath(), checks, KxFeedback::Default())) return 0;
    ApplyChecks(checks);
    return 1;
}

// Only three commands depend on a state; every other id returns 1. OnRButtonDown asks for exactly
// these three, so a further case here also has to be added to its list.
int KxLayerBox::IsCommandEnabled(unsigned command) const
{
    switch (command) {
    case kCmdIsolate: {
        KxDrawSheet* sheet = m_pLink ? m_pLink->GetCurrentSheet() : nullptr;
        return sheet && sheet->GetSelectedCount(nullptr, 0, 0) > 0 ? 1 : 0;
    }
    case kCmdResetIsolation:
        return IsIsolated() ? 1 : 0;
    case kCmdQuickRestore:
        return QFile::exists(KxLayerConfig::FastPath()) ? 1 : 0;
    default:
        return 1;
    }
}

// Does not ask IsCommandEnabled again. Isolating without a sheet, for example, ends inside
// IsolateLayers with 0, and unknown ids are ignored. The quick commands use the fixed path
// FastPath() and skip the file dialog.
void KxLayerBox::RunLayerCommand(unsigned command)
{
    switch (command) {
    case kCmdAllOn:
        CheckAll(1);
        break;
    case kCmdAllOff:
        CheckAll(0);
        break;
    case kCmdOnByFilter:
        CheckFilter(1);
        break;
    case kCmdOffByFilter:
        CheckFilter(0);
        break;
    case kCmdInvertChecks:
        CheckInvert();
        break;
    case kCmdSaveConfig:
        SaveLayerConfig();
        break;
    case kCmdLoadConfig:
        LoadLayerConfig();
        break;
    case kCmdIsolate:
        IsolateLayers();
        break;
    case kCmdResetIsolation:
        ResetIsolation();
        break;
    case kCmdQuickSave:
        SaveConfigFile(KxLayerConfig::FastPath(), KxFeedback::Default());
        break;
    case kCmdQuickRestore:
        LoadConfigFile(KxLayerConfig::FastPath(), KxFeedback::Default());
        break;
    default:
        break;
    }
}

void KxLayerBox::OnRButtonDown()
{
    if (!HasEnabledContextMenu()) return;
    // The open list is closed before a command can run, because SendChecksChanged stays silent
    // while it is dropped down.
    if (GetDroppedState()) ShowDropDown(false);
    kxw::Menu menu;
    if (!menu.LoadMenu(kContextMenuId)) return;
    kxw::Menu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    for (const unsigned command : {kCmdIsolate, kCmdResetIsolation, kCmdQuickRestore})
        popup->EnableMenuItem(command, IsCommandEnabled(command) ? kxw::MF_ENABLED : kxw::MF_GRAYED);
    const QPoint at = kxw::Cursor::GetCursorPos();
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command message, so
    // the choice is run directly below. Dismissing the menu gives 0, hence the test for a value
    // above 0.
    const int chosen = popup->TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen > 0) RunLayerCommand(static_cast<unsigned>(chosen));
    kxw::Trace(QStringLiteral("KxLayerBox::OnRButtonDown() End"));
}

bool KxLayerBox::PreTranslateMessage(kxw::Msg& msg)
{
    // Catches the click before it is dispatched, for this window and a closed list only. With the
    // list open the message goes on to WindowProc, which calls the same handler.
    if (msg.hwnd == GetSafeHwnd() && msg.message == kxm::WM_RBUTTONDOWN && !GetDroppedState()) {
        OnRButtonDown();
        // True ends the handling, so WindowProc does not open the menu a second time. With the
        // menu disabled OnRButtonDown has done nothing and the message may be dispatched.
        return HasEnabledContextMenu() != 0;
    }
    return KxCheckComboBox::PreTranslateMessage(msg);
}

kxw::LRESULT KxLayerBox::WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (message == kxm::WM_RBUTTONDOWN) {
        OnRButtonDown();
        return 0;
    }
    return KxCheckComboBox::WindowProc(message, wParam, lParam);
}
