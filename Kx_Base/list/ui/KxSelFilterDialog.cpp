#include "list/ui/KxSelFilterDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr unsigned kSelectCaption = 2811;
constexpr unsigned kDeselectCaption = 2812;
} // namespace

KXW_REGISTER_RESOURCES(KxSelFilterDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(2810, u"Auswahl").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"Auswahl mit Filter (z.B. G*; von-bis usw.)")
                    .label(-1, u"&Filter").combo(2811, TabStop)
                    .label(-1, u"&Spalte").edit(2812, u"")
                    .spin(2813, Style(ws::UdsSetBuddyInt | ws::UdsAlignRight | ws::UdsArrowKeys))
                    .defButton(IDOK, u"Filter &anwenden").button(IDCANCEL, u"Abbrechen"));
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kSelectCaption), QStringLiteral("Auswahl"));
    r.AddString(module, int(kDeselectCaption), QStringLiteral("Abwahl"));
}

KXW_MAP(KxSelFilterDialog, KxDialog)
    .onUpdateUI(IDOK, &KxSelFilterDialog::OnUpdateOK);

KxSelFilterDialog::KxSelFilterDialog(Wnd* list, int mode, int columns, const QList<int>& kinds,
                                     const QStringList& patterns)
    : KxDialog(kTemplateId, list), m_pList(list), m_nMode(mode), m_nColumns(columns), m_Kinds(kinds),
      m_Patterns(patterns)
{
    LoadINI(QStringLiteral("FILTER"), &m_strHistory);
    LoadINI(QStringLiteral("COLUMN"), &m_nColumn);
    LoadINI(1, QStringLiteral("SelFilterDialog"));
}

KxSelFilterDialog::~KxSelFilterDialog() = default;

int KxSelFilterDialog::GetColumnIndex() const
{
    return std::clamp(m_nColumn - 1, 0, std::max(m_nColumns - 1, 0));
}

void KxSelFilterDialog::PresetColumn(int column)
{
    if (column > 0)
        m_nColumn = column;
}

bool KxSelFilterDialog::OnInitDialog()
{
    if (m_pList) {
        const QRect client = m_pList->GetClientRect();
        SetTopLeft(client.width() / 8, client.height() / 2, m_pList);
    }
    KxDialog::OnInitDialog();
    m_nColumn = std::clamp(m_nColumn, 1, std::max(m_nColumns, 1));
    m_EditBox.Create(kFilterId, this);
    m_EditBox.SetAllLabels(m_strHistory, 0, 0);
    m_strFilter = m_EditBox.GetTopLabel();
    QString caption;
    StringTable::Load(m_nMode ? kSelectCaption : kDeselectCaption, caption);
    SetWindowText(caption);
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kColumnSpinId))
        spin->SetRange(1, m_nColumns);
    UpdateData(false);
    if (Ctrl* ok = GetDlgItem(IDOK))
        ok->EnableWindow(MayApply());
    return true;
}

void KxSelFilterDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFilterId, m_strFilter);
    DDX_Text(dx, kColumnId, m_nColumn);
}

bool KxSelFilterDialog::MayApply() const
{
    const int64_t column = GetInt(GetTextOf(kColumnId));
    return !GetTextOf(kFilterId).isEmpty() && column >= 1 && column <= m_nColumns;
}

void KxSelFilterDialog::OnUpdateOK(CmdUI* ui)
{
    ui->Enable(MayApply());
}

void KxSelFilterDialog::OnOK()
{
    if (!MayApply() || !UpdateData(true))
        return;
    const int column = GetColumnIndex();
    m_pFilters = std::make_unique<KxUniFilters>(m_Kinds.value(column), m_Patterns.value(column));
    KxDialogFeedback feedback(this);
    if (!m_pFilters->Parse(m_strFilter, feedback)) {
        m_pFilters.reset();
        return;
    }
    m_strHistory = m_EditBox.GetAllLabels();
    SaveINI(1);
    EndDialog(IDOK);
}
