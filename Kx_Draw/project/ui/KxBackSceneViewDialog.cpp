// KxBackSceneViewDialog: the rows of the back scenes, their order and view values.

#include "project/ui/KxBackSceneViewDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFrameworkText.h"


// Lets the user reorder the back scenes and set their visibility, image colours and colour,
// working on the list rows alone until OK. OnInitDialog lists the scenes with the last one on top,
// and MoveRow shifts whole rows together with their scene addresses. OnOK then rebuilds the
// project's list from the rows and writes their values into the scenes. Cancel therefore has
// nothing to undo in the project and only saves the dialog's size.
KXW_REGISTER_RESOURCES(KxBackSceneViewDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxBackSceneViewDialog::kTemplateId, u"Ansicht der Hintergrundbilder")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(290, 150)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxBackSceneViewDialog::kListId, kxw::Kind::ListView)
                    .at(7, 7, 254, 115)
                    .button(KxBackSceneViewDialog::kUpId, u"\u2191")
                    .at(266, 7, 17, 14)
                    .button(KxBackSceneViewDialog::kDownId, u"\u2193")
                    .at(266, 24, 17, 14)
                    .defButton(IDOK, u"OK")
                    .at(120, 129, 50, 14));
}

KXW_MAP(KxBackSceneViewDialog, KxBackSceneDialog)
    .onCommand(KxBackSceneViewDialog::kUpId, &KxBackSceneViewDialog::OnUp)
    .onCommand(KxBackSceneViewDialog::kDownId, &KxBackSceneViewDialog::OnDown)
    .on(kxm::ListClick, &KxBackSceneViewDialog::OnListClick)
    .on(kxm::ListCheck, &KxBackSceneViewDialog::OnListCheck);

KxBackSceneViewDialog::KxBackSceneViewDialog(KxCoorBase* base, std::vector<std::unique_ptr<KxDrawSheet>>* scenes,
                                             kxw::Wnd* parent)
    : KxBackSceneDialog(kTemplateId, base, scenes, parent)
{}

KxBackSceneViewDialog::~KxBackSceneViewDialog() = default;

bool KxBackSceneViewDialog::OnInitDialog()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    AddResizingCtrl(listBand, kUpId, 1);
    AddResizingCtrl(listBand, kDownId, 1);
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, IDOK, 1);
    // The columns are 0 name, 1 images in own colours, 2 colour; visibility has no column, as the
    // row's check stands for it. OnOK reads the cells by these numbers.
    if (!StartList(QStringLiteral("BacksceneViewDialog"),
                   kxframework::Text(12829, QStringLiteral("Plan                |Bilder|Farbe  "))))
        return false;
    m_pList->SetColorMode(2, 2);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    m_pList->EnableEdit(kxframework::Text(12830, QStringLiteral("|Bilder in Originalfarben?|Farbe?")), nullptr, 2, 1, 0);
    int row = 0;
    for (auto it = m_pScenes->rbegin(); it != m_pScenes->rend(); ++it) {
        std::uint32_t colour = 0;
        int visible = 0, own = 0, check = 0;
        (*it)->GetViewParameters(&colour, &visible, &own, &check);
        // A scene "Plan A" with own colours and colour 255 gives "Plan A|x|255".
        const QString text = (*it)->GetName() + (own ? QStringLiteral("|x") : QStringLiteral("|")) +
                             QStringLiteral("|%1").arg(ShownColour(colour));
        // Visibility goes in twice, as the row's check and as its image number; OnListCheck keeps
        // the two equal afterwards.
        m_pList->InsertItem(row++, text, reinterpret_cast<quintptr>(it->get()), visible ? 1 : 0, visible ? 1 : 0);
    }
    if (row > 0) m_pList->SetCurSel(0);
    SetArrows();
    return true;
}

void KxBackSceneViewDialog::SetArrows()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    const int count = m_pList ? m_pList->GetItemCount() : 0;
    if (kxw::Wnd* up = GetDlgItem(kUpId)) up->EnableWindow(row > 0);
    // Without a selection the row is -1 and both arrows are off. With a single row, 0 equals count
    // - 1, so both are off as well.
    if (kxw::Wnd* down = GetDlgItem(kDownId)) down->EnableWindow(row >= 0 && row != count - 1);
}

void KxBackSceneViewDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    SetArrows();
}

void KxBackSceneViewDialog::OnListCheck(kxw::WPARAM state, kxw::LPARAM)
{
    if (state < 0) return;
    // The row is the state divided by 100 with the remainder dropped: 301 gives row 3.
    const int row = int(state / 100);
    if (row < m_pList->GetItemCount()) m_pList->SetImageNo(row, m_pList->GetCheck(row) ? 1 : 0);
}

void KxBackSceneViewDialog::OnUp()
{
    MoveRow(-1);
}

void KxBackSceneViewDialog::OnDown()
{
    MoveRow(1);
}

void KxBackSceneViewDialog::MoveRow(int step)
{
    const int row = m_pList->GetCurSel();
    const int target = row + step;
    // This also covers a missing selection and a move past either end, so the method does not
    // depend on the arrows being disabled.
    if (row < 0 || target < 0 || target >= m_pList->GetItemCount()) return;
    QStringList columns;
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        columns << m_pList->GetItemText(row, column);
    // The key and check are read before the row is deleted; without the key the new row would no
    // longer lead to its scene.
    const std::uint64_t key = m_pList->GetKey(row);
    const int check = m_pList->GetCheck(row);
    m_pList->DeleteItem(row);
    // The target fits both directions after the deletion. Moving row 1 down, the former row 2
    // slides to 1 and the moved row goes in at 2, behind it.
    m_pList->InsertItem(target, columns.join(u'|'), key, check, check);
    m_pList->SetCurSel(target);
    SetArrows();
}

void KxBackSceneViewDialog::OnOK()
{
    std::vector<std::unique_ptr<KxDrawSheet>> previous = std::move(*m_pScenes);
    m_pScenes->clear();
    // The rows run from last to first because row 0 shows the last scene: rows A, B, C give the
    // list C, B, A.
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
        KxDrawSheet* sheet = SceneOf(row);
        for (std::unique_ptr<KxDrawSheet>& scene : previous) {
            if (scene.get() != sheet) continue;
            // The check becomes the visibility here, and the scene's mark is set to 0.
            sheet->SetViewParameters(m_pList->GetItemText(row, 2).trimmed().toUInt(), m_pList->GetCheck(row) ? 1 : 0,
                                     IsTicked(m_pList->GetItemText(row, 1)), 0);
            // The move leaves an empty pointer in previous, by which the loop below tells placed
            // scenes from those left over.
            m_pScenes->push_back(std::move(scene));
        }
    }
    // A scene without a row (none is expected) keeps its place at the end rather than being lost.
    for (std::unique_ptr<KxDrawSheet>& scene : previous)
        if (scene) m_pScenes->push_back(std::move(scene));
    EndDialog(IDOK);
}

void KxBackSceneViewDialog::OnCancel()
{
    // The size and column factor come from the live window and list, so they are saved before the
    // base class ends the dialog.
    SaveSize();
    KxDialog::OnCancel();
}
