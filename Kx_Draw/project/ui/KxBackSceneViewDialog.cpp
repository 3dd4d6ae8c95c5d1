// KxBackSceneViewDialog: the rows of the back scenes, their order and view values.

#include "project/ui/KxBackSceneViewDialog.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFrameworkText.h"

namespace kxbacksceneview
{
/// The view item of the back scenes, whose contrast colour stands for a scene's default colour.
constexpr unsigned kBackSceneItem = 20;
constexpr std::uint32_t kDefaultColour = 0xFFFFFFFFu;

QString RowText(const KxDrawSheet& sheet, std::uint32_t defaultColour)
{
    std::uint32_t colour = 0;
    int visible = 0, own = 0, check = 0;
    sheet.GetViewParameters(&colour, &visible, &own, &check);
    if (colour == kDefaultColour) colour = defaultColour;
    return sheet.GetName() + (own ? QStringLiteral("|x") : QStringLiteral("|")) + QStringLiteral("|%1").arg(colour);
}

bool IsTicked(const QString& text)
{
    return text.simplified().remove(u' ').toUpper() == QStringLiteral("X");
}
} // namespace kxbacksceneview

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

KXW_MAP(KxBackSceneViewDialog, KxDialog)
    .onCommand(KxBackSceneViewDialog::kUpId, &KxBackSceneViewDialog::OnUp)
    .onCommand(KxBackSceneViewDialog::kDownId, &KxBackSceneViewDialog::OnDown)
    .on(kxm::ListClick, &KxBackSceneViewDialog::OnListClick)
    .on(kxm::ListCheck, &KxBackSceneViewDialog::OnListCheck);

KxBackSceneViewDialog::KxBackSceneViewDialog(KxCoorBase* base, std::vector<std::unique_ptr<KxDrawSheet>>* scenes,
                                             kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pBase(base), m_pScenes(scenes)
{}

KxBackSceneViewDialog::~KxBackSceneViewDialog() = default;

bool KxBackSceneViewDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("BacksceneViewDialog"));
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    AddResizingCtrl(listBand, kUpId, 1);
    AddResizingCtrl(listBand, kDownId, 1);
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, IDOK, 1);
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);

    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxframework::Text(12829, QStringLiteral("Plan                |Bilder|Farbe  ")), m_dFactor);
    m_pList->SetColorMode(2, 2);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    m_pList->EnableEdit(kxframework::Text(12830, QStringLiteral("|Bilder in Originalfarben?|Farbe?")), nullptr, 2, 1, 0);
    const std::uint32_t defaultColour = m_pBase->GetContrast(m_pBase->GetColor(kxbacksceneview::kBackSceneItem));
    int row = 0;
    for (auto it = m_pScenes->rbegin(); it != m_pScenes->rend(); ++it) {
        std::uint32_t colour = 0;
        int visible = 0, own = 0, check = 0;
        (*it)->GetViewParameters(&colour, &visible, &own, &check);
        m_pList->InsertItem(row++, kxbacksceneview::RowText(**it, defaultColour),
                            reinterpret_cast<quintptr>(it->get()), visible ? 1 : 0, visible ? 1 : 0);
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
    if (kxw::Wnd* down = GetDlgItem(kDownId)) down->EnableWindow(row >= 0 && row != count - 1);
}

void KxBackSceneViewDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    SetArrows();
}

void KxBackSceneViewDialog::OnListCheck(kxw::WPARAM state, kxw::LPARAM)
{
    if (state < 0) return;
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
    if (row < 0 || target < 0 || target >= m_pList->GetItemCount()) return;
    QStringList columns;
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        columns << m_pList->GetItemText(row, column);
    const std::uint64_t key = m_pList->GetKey(row);
    const int check = m_pList->GetCheck(row);
    m_pList->DeleteItem(row);
    m_pList->InsertItem(target, columns.join(u'|'), key, check, check);
    m_pList->SetCurSel(target);
    SetArrows();
}

void KxBackSceneViewDialog::OnOK()
{
    std::vector<std::unique_ptr<KxDrawSheet>> previous = std::move(*m_pScenes);
    m_pScenes->clear();
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
        auto* sheet = reinterpret_cast<KxDrawSheet*>(quintptr(m_pList->GetKey(row)));
        for (std::unique_ptr<KxDrawSheet>& scene : previous) {
            if (scene.get() != sheet) continue;
            sheet->SetViewParameters(m_pList->GetItemText(row, 2).trimmed().toUInt(), m_pList->GetCheck(row) ? 1 : 0,
                                     kxbacksceneview::IsTicked(m_pList->GetItemText(row, 1)) ? 1 : 0, 0);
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
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    KxDialog::OnCancel();
}
