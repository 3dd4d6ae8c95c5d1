// KxBackSceneManageDialog: the back scenes' rows, loading, reloading and removing scenes.

#include "project/ui/KxBackSceneManageDialog.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFrameworkText.h"

#include <QFileInfo>
#include <algorithm>

namespace kxbacksceneman
{
// Edits the project's own list of back scenes through rows whose keys are scene addresses.
// Loading, reloading and removing change that list first; Fill then writes the rows' values into
// their scenes and builds the rows anew from them. Scenes taken out are parked in m_removed
// instead of being freed, because rows still point at them until Fill has run and because OnCancel
// rebuilds the starting list from m_original. OnOK frees the parked scenes.
QString Tick(int on)
{
    return on ? QStringLiteral("| x") : QStringLiteral("|");
}
} // namespace kxbacksceneman

KXW_REGISTER_RESOURCES(KxBackSceneManageDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxBackSceneManageDialog::kTemplateId, u"Hintergrundbilder verwalten")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(290, 163)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxBackSceneManageDialog::kListId, kxw::Kind::ListView)
                    .at(7, 7, 276, 128)
                    .button(KxBackSceneManageDialog::kLoadId, u"&Laden...")
                    .at(7, 142, 60, 14)
                    .button(KxBackSceneManageDialog::kReloadId, u"&Aktualisieren")
                    .at(72, 142, 60, 14)
                    .button(KxBackSceneManageDialog::kRemoveId, u"&Entfernen")
                    .at(137, 142, 60, 14)
                    .defButton(IDOK, u"OK")
                    .at(233, 142, 50, 14));
}

KXW_MAP(KxBackSceneManageDialog, KxBackSceneDialog)
    .onCommand(KxBackSceneManageDialog::kLoadId, &KxBackSceneManageDialog::OnLoad)
    .onCommand(KxBackSceneManageDialog::kReloadId, &KxBackSceneManageDialog::OnReload)
    .onCommand(KxBackSceneManageDialog::kRemoveId, &KxBackSceneManageDialog::OnRemove)
    .on(kxm::ListCheck, &KxBackSceneManageDialog::OnListCheck)
    .on(kxm::ListChanged, &KxBackSceneManageDialog::OnListChanged);

KxBackSceneManageDialog::KxBackSceneManageDialog(KxCoorBase* base, std::vector<std::unique_ptr<KxDrawSheet>>* scenes,
                                                 kxw::Wnd* parent)
    : KxBackSceneDialog(kTemplateId, base, scenes, parent)
{
    // The addresses are noted before any button can change the list. They own nothing and serve
    // OnCancel for identity and order only.
    for (const auto& scene : *m_pScenes)
        m_original.push_back(scene.get());
}

KxBackSceneManageDialog::~KxBackSceneManageDialog() = default;

bool KxBackSceneManageDialog::OnInitDialog()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    const int buttonBand = AddResizingBand(0);
    for (const unsigned id : {unsigned(kLoadId), unsigned(kReloadId), unsigned(kRemoveId), unsigned(IDOK)})
        AddResizingCtrl(buttonBand, id, 1);
    // The columns are 0 name, 1 visible, 2 images in own colours, 3 colour. ApplyRow reads them by
    // number and Fill writes them in this order, so a change of the titles concerns both.
    if (!StartList(QStringLiteral("BacksceneManageDialog"),
                   kxframework::Text(12831, QStringLiteral("Plan                |Sichtbar|Bilder|Farbe "))))
        return false;
    m_pList->SetColorMode(3, 3);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 1);
    m_pList->EnableEdit(kxframework::Text(12832, QStringLiteral("Planname?|Sichtbar?|Bilder in Originalfarben?|Farbe?")),
                        nullptr, 2, 1, 0);
    Fill();
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    return true;
}

void KxBackSceneManageDialog::ApplyRow(int row, bool withName, bool withMark)
{
    // The scene is found through the row key, so the key has to be right before this is called.
    KxDrawSheet* sheet = SceneOf(row);
    if (!sheet) return;
    if (withName) sheet->SetName(m_pList->GetItemText(row, 0).trimmed());
    // The colour cell holds a decimal number. Without withMark the scene's mark becomes 0 even if
    // the row is checked; the check in the list itself stays and reaches the scene again with the
    // next Fill.
    sheet->SetViewParameters(m_pList->GetItemText(row, 3).trimmed().toUInt(),
                             IsTicked(m_pList->GetItemText(row, 1)),
                             IsTicked(m_pList->GetItemText(row, 2)),
                             withMark && m_pList->GetCheck(row) ? 1 : 0);
}

void KxBackSceneManageDialog::Fill()
{
    // Deleting the rows loses their checks and cell values, so these go into the scenes first and
    // are read back below. On the first call the list is empty and nothing is applied.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        ApplyRow(row, false, true);
    const int selected = m_pList->GetCurSel();
    m_pList->DeleteAllItems();
    int row = 0;
    // The list is walked backwards: of three scenes the one at index 2 becomes row 0. Newly loaded
    // scenes are appended to the project's list and so appear at the top.
    for (auto it = m_pScenes->rbegin(); it != m_pScenes->rend(); ++it) {
        std::uint32_t colour = 0;
        int visible = 0, own = 0, marked = 0;
        (*it)->GetViewParameters(&colour, &visible, &own, &marked);
        // Tick brings its own leading separator, so a scene "Plan A" that is visible, without own
        // colours and with colour 255 gives "Plan A| x||255".
        m_pList->InsertItem(row++,
                            (*it)->GetName() + kxbacksceneman::Tick(visible) + kxbacksceneman::Tick(own) +
                                QStringLiteral("|%1").arg(ShownColour(colour)),
                            reinterpret_cast<quintptr>(it->get()), marked ? 1 : 0);
    }
    // The selection is kept by row number, not by scene: a former row 4 with three rows left
    // becomes row 2, and no selection (-1) becomes row 0.
    if (row > 0) m_pList->SetCurSel(std::min(std::max(selected, 0), row - 1));
    // The rows were replaced, so the reload and remove buttons are set again from the new checks.
    OnListCheck(0, 0);
}

void KxBackSceneManageDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    bool any = false;
    for (int row = 0; row < m_pList->GetItemCount() && !any; ++row)
        any = m_pList->GetCheck(row) != 0;
    for (const int id : {kReloadId, kRemoveId})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(any);
}

void KxBackSceneManageDialog::OnLoad()
{
    KxDialogFeedback feedback(this);
    std::vector<std::unique_ptr<KxDrawSheet>> loaded;
    if (m_pBase->LoadBackScene(loaded, feedback) != 1) return;
    for (auto& scene : loaded)
        m_pScenes->push_back(std::move(scene));
    Fill();
    m_pBase->RefreshView(4);
}

bool KxBackSceneManageDialog::ReloadRow(int row)
{
    KxDrawSheet* old = SceneOf(row);
    QString source = old->GetSourceFilename();
    // Without a stored file name the part of the scene's name after the first hyphen is tried:
    // "Lage - plan.mf" gives "plan.mf".
    if (source.isEmpty()) source = old->GetName().section(u'-', 1, 1).trimmed();
    if (source.isEmpty()) {
        QueryBox(QStringLiteral("CoorBack"), GetHelpID(), 1050, 0,
                 kxframework::Text(12833, QStringLiteral("Der Plan '%s' kann nicht aktualisiert werden, da der Name "
                                                         "der Quelldatei nicht ermittelt werden kann.")),
                 old->GetName());
        return false;
    }
    const QString extension = QFileInfo(source).suffix().toUpper();
    // Files with another extension are passed over without a message; case does not matter, as the
    // suffix was made upper case.
    if (extension != QStringLiteral("M") && extension != QStringLiteral("MF")) return false;
    // A reload that fails leaves the row as it is, without a message.
    std::vector<std::unique_ptr<KxDrawSheet>> loaded;
    if (!KxCoorBase::ReadBackScenes(source, KxFeedback::Silent(), loaded, m_pBase->Services()) || loaded.empty())
        return false;
    // Only the first scene read from the file is used; further ones are freed when the function
    // returns.
    std::unique_ptr<KxDrawSheet> scene = std::move(loaded.front());
    scene->SetName(old->GetName());
    scene->SetSourceFilename(source);
    // The key has to change before ApplyRow, which looks the scene up by it; in this way the new
    // scene takes over the row's colour, ticks and mark. The name was copied from the old scene
    // above.
    m_pList->SetKey(row, reinterpret_cast<quintptr>(scene.get()));
    ApplyRow(row, false, true);
    const auto place = std::find_if(m_pScenes->begin(), m_pScenes->end(),
                                    [old](const std::unique_ptr<KxDrawSheet>& s) { return s.get() == old; });
    if (place == m_pScenes->end()) return false;
    // The old scene is parked for a cancel before its slot is reused, and the new one keeps the
    // same place in the drawing list.
    m_removed.push_back(std::move(*place));
    *place = std::move(scene);
    return true;
}

void KxBackSceneManageDialog::OnReload()
{
    bool reloaded = false;
    // ReloadRow stands left of the "or" so that it runs for every checked row; the other way
    // round, the first success would skip the rest.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) reloaded = ReloadRow(row) || reloaded;
    if (!reloaded) return;
    Fill();
    m_pBase->RefreshView(4);
}

void KxBackSceneManageDialog::TakeOut(KxDrawSheet* scene)
{
    const auto place = std::find_if(m_pScenes->begin(), m_pScenes->end(),
                                    [scene](const std::unique_ptr<KxDrawSheet>& s) { return s.get() == scene; });
    if (place == m_pScenes->end()) return;
    // Ownership moves out before the erase, which then destroys only an empty pointer and not the
    // scene.
    m_removed.push_back(std::move(*place));
    m_pScenes->erase(place);
}

void KxBackSceneManageDialog::OnRemove()
{
    std::vector<KxDrawSheet*> checked;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) checked.push_back(SceneOf(row));
    if (checked.empty()) return;
    for (KxDrawSheet* scene : checked)
        TakeOut(scene);
    // The rows of the removed scenes still exist here and Fill applies them once more, which works
    // because m_removed keeps those scenes alive.
    Fill();
    m_pBase->RefreshView(4);
}

void KxBackSceneManageDialog::OnListChanged(kxw::WPARAM code, kxw::LPARAM)
{
    if (code != 0) return;
    // The notification's row is not evaluated; all rows are applied, names included.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        ApplyRow(row, true, false);
    m_pBase->RefreshView(4);
}

void KxBackSceneManageDialog::OnOK()
{
    // Applying without marks leaves every listed scene with mark 0, so the checks do not outlive
    // the dialog.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        ApplyRow(row, true, false);
    m_pBase->SetBackSceneModified(1);
    m_removed.clear();
    EndDialog(IDOK);
}

void KxBackSceneManageDialog::OnCancel()
{
    // The size and factor are read from the live window and list, so this comes before the dialog
    // ends.
    SaveSize();
    // The list as it was: its scenes come from the current list or from the removed ones; the rest was loaded here.
    std::vector<std::unique_ptr<KxDrawSheet>> current = std::move(*m_pScenes);
    m_pScenes->clear();
    // Going through m_original restores the order as well as the content. A reloaded scene is
    // found in m_removed, and its replacement stays in current, which frees it on return.
    for (KxDrawSheet* scene : m_original) {
        for (auto* pool : {&current, &m_removed}) {
            const auto place = std::find_if(pool->begin(), pool->end(),
                                            [scene](const std::unique_ptr<KxDrawSheet>& s) { return s.get() == scene; });
            if (place != pool->end()) m_pScenes->push_back(std::move(*place));
        }
    }
    m_pBase->RefreshView(4);
    KxDialog::OnCancel();
}
