/*
 * Edits one prism record on copies taken by the constructor; the caller reads the result through
 * the getters after IDOK. While the dialog is open the list holds the working values as text, and
 * the edit below it mirrors row m_row. Typing flows from the edit to the list, a click or an edit
 * in the list flows back through ShowRow, and m_showing breaks the loop between them. OnOK checks
 * number and values before it stores anything.
 */
#include "tachy/ui/KxPrismTargetDialog.h"

#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxPrismSketches.h"
#include "tachy/ui/KxSketchCtrl.h"
#include "tachy/ui/KxListRefresh.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxPrismTargetDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21845, QStringLiteral("t1|t2|t3"));
    r.AddString(module, 21846, QStringLiteral("Bezeichnung      |Eintrag"));
    r.AddString(module, 21847, QStringLiteral("Name|Additionskorrektur (mm)|Bauhöhe t1 (mm)|Bauhöhe t2 (mm)|"
                                              "Bauhöhe t3 (mm)|Exzentrizität (mm)"));
    r.AddString(module, 21848, QStringLiteral("|Wert"));
    r.AddString(module, 21849, QStringLiteral("Bitte verwenden Sie eine Prismennummer zwischen %d und %d"));
    using D = KxPrismTargetDialog;
    r.AddDialog(module, Dlg(21840, u"Prisma / Zielzeichen").font(u"Microsoft Sans Serif", 8).size(230, 166)
                            .label(-1, u"Nummer").at(7, 9, 40, 8)
                            .edit(D::kNumberId).at(50, 7, 40, 12)
                            .picture(D::kSketchId).at(7, 24, 70, 100)
                            .placeholder(D::kListId, Kind::ListView).at(84, 24, 140, 100)
                            .label(D::kRowLabelId, u"").at(7, 130, 75, 8)
                            .edit(D::kRowValueId).at(84, 128, 80, 12)
                            .defButton(IDOK, u"OK").at(174, 146, 50, 14));
}

namespace
{
// Row 0 is the name; rows 1 to 4 are the numbers, kept in m_values at row - 1. The read-back in
// OnOK relies on this fixed layout.
constexpr int kPrismEditorRows = 5;
}

KxPrismTargetDialog::KxPrismTargetDialog(int number, const Values& values, const QString& name, bool numberEditable,
                                         Wnd* parent)
    : KxDialog(kTemplateId, parent)
    , m_number(number)
    , m_values(values)
    , m_name(name)
    , m_numberEditable(numberEditable)
{
}

KxPrismTargetDialog::~KxPrismTargetDialog() = default;

bool KxPrismTargetDialog::OnInitDialog()
{
    if (m_position)
        SetTopLeft(m_position->x(), m_position->y(), nullptr);
    // The callback reads m_highlight each time it paints, so changing the member and invalidating
    // the control is enough to move the red dimension.
    m_pSketch = std::make_unique<KxSketchCtrl>([this](QPainter& painter, double scale) {
        KxPrismSketches::DrawPrism(painter, scale, m_highlight, kxtachy::Text(21845));
    });
    ReplaceControl(kSketchId, m_pSketch.get());
    const bool result = KxDialog::OnInitDialog();
    SetTextOf(kNumberId, kxw::Format(QStringLiteral("%d"), m_number));
    if (auto* number = dynamic_cast<Edit*>(GetDlgItem(kNumberId)))
        number->SetReadOnly(!m_numberEditable);
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list the pointer is cleared and the other methods test it: OnOK then still takes
    // the number but leaves name and values as they were passed in.
    if (!m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList.reset();
        return result;
    }
    m_pList->SetTitle(kxtachy::Text(21846), 1);
    // The value column is edited in place; the five rows stay (no row commands: a deleted or inserted row would
    // shift the values read back by row).
    m_pList->EnableEdit(kxtachy::Text(21848), nullptr, 0, 0, 0);
    const QString labels = kxtachy::Text(21847);
    for (int row = 0; row < kPrismEditorRows; ++row)
        m_pList->InsertItem(row, StrPart(labels, row, u'|') + QStringLiteral("|0.0"));
    m_pList->SetItemText(0, 1, m_name);
    // OnOK reads this text back, so one decimal is what survives an unedited row: 17.54 is entered
    // as 17.5.
    for (int row = 1; row < kPrismEditorRows; ++row)
        m_pList->SetItemText(row, 1, kxw::Format(QStringLiteral("%.1f"), m_values[size_t(row - 1)]));
    m_pList->SetCurSel(0);
    m_row = 0;
    ShowRow(0);
    GotoDlgCtrl(kRowValueId, 0);
    return false;
}

void KxPrismTargetDialog::ShowRow(int row)
{
    if (!m_pList || row < 0 || row >= kPrismEditorRows)
        return;
    // Setting the edit's text raises EN_CHANGE. The flag makes OnValueChanged ignore it, so a text
    // that is merely shown is not written back to the list as if typed.
    m_showing = true;
    SetTextOf(kRowLabelId, StrPart(kxtachy::Text(21847), row, u'|'));
    SetTextOf(kRowValueId, m_pList->GetItemText(row, 1));
    m_showing = false;
}

LRESULT KxPrismTargetDialog::OnListClick(WPARAM wParam, LPARAM)
{
    const ListClick click = ListClick::decode(wParam);
    if (click.row < 0 || click.row >= kPrismEditorRows)
        return 0;
    m_row = click.row;
    // Rows 2, 3 and 4 are the heights t1, t2 and t3 and give highlights 1, 2 and 3; name and
    // addition correction give 0.
    m_highlight = click.row >= 2 ? click.row - 1 : 0;
    if (Wnd* sketch = GetDlgItem(kSketchId))
        sketch->Invalidate();
    ShowRow(click.row);
    return 0;
}

LRESULT KxPrismTargetDialog::OnListChanged(WPARAM, LPARAM)
{
    ShowRow(m_row);
    return 0;
}

void KxPrismTargetDialog::OnValueChanged()
{
    // Changes also arrive before the list exists, while the dialog is being set up, and from
    // ShowRow; neither is user input.
    if (m_showing || !m_pList)
        return;
    m_pList->SetItemText(m_row, 1, GetTextOf(kRowValueId));
    KxListRefresh::Rows(*m_pList);
}

bool KxPrismTargetDialog::ValuesAreNumbers()
{
    // Starts at row 1 because the name may be any text. The first row that fails becomes the
    // current one, with the focus in its edit, so that typing corrects that row.
    for (int row = 1; m_pList && row < kPrismEditorRows; ++row) {
        if (KxNumberField::IsNumber(m_pList->GetItemText(row, 1), 1))
            continue;
        QueryBox(QStringLiteral("Prism"), kTemplateId, 1085, 0, kxw::DataExchange::MsgNumber());
        m_pList->SetCurSel(row);
        m_row = row;
        ShowRow(row);
        GotoDlgCtrl(kRowValueId, 0);
        return false;
    }
    return true;
}

void KxPrismTargetDialog::OnOK()
{
    const int number = int(GetIntOf(kNumberId));
    if (number < 1 || number > 99) {
        QueryBox(QStringLiteral("Prism"), kTemplateId, 1085, 0, kxtachy::Text(21849), 1, 99);
        return;
    }
    if (!ValuesAreNumbers())
        return;
    // From here on nothing can be refused, so the members never hold a mixture of old and new
    // input.
    m_number = number;
    if (m_pList) {
        m_name = m_pList->GetItemText(0, 1);
        for (int row = 1; row < kPrismEditorRows; ++row)
            m_values[size_t(row - 1)] = GetDouble(m_pList->GetItemText(row, 1), 0, 0, 1);
    }
    EndDialog(IDOK);
}

KXW_MAP(KxPrismTargetDialog, KxDialog)
    .on(kxm::ListClick, &KxPrismTargetDialog::OnListClick)
    .on(kxm::ListChanged, &KxPrismTargetDialog::OnListChanged)
    .onControl(kxm::EN_CHANGE, KxPrismTargetDialog::kRowValueId, &KxPrismTargetDialog::OnValueChanged);
