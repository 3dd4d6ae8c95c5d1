// KxListEntryDialog: template 2840, one row of label and field per column, colour frames, the result.

#include "list/ui/KxListEntryDialog.h"

#include "list/ui/KxListClickFilter.h"
#include "list/ui/KxListColorDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QWidget>

#include <algorithm>

using namespace kxw::tpl;

namespace
{
} // namespace

KXW_REGISTER_RESOURCES(KxListEntryDialog)
{
    // The parts follow the Mode values: 0 edits, 1 creates. The string shares its number 2841 with
    // the first label, which does no harm because strings and controls are looked up separately.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxListEntryDialog::kCaptionsId),
                QStringLiteral("Listenzeile bearbeiten|Neue Listenzeile"));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxListEntryDialog::kTemplateId, QString())
                    .font(u"Microsoft Sans Serif", 8)
                    .size(204, 55)
                    .defButton(IDOK, u"OK")
                    .at(92, 34, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(147, 34, 50, 14)
                    .label(KxListEntryDialog::kFirstLabelId, QString())
                    .at(7, 9, 70, 8)
                    .edit(KxListEntryDialog::kFirstFieldId)
                    .at(80, 7, 117, 12));
}

KxListEntryDialog::KxListEntryDialog(kxw::Wnd* parent, int rows, const QString& prompts, int mode)
    : KxDialog(kTemplateId, parent), m_nRows(std::clamp(rows, 1, kMaxRows)), m_strPrompts(prompts), m_nMode(mode)
{
    // Sized from the clamped count, so it has at least 1 and at most 100 entries: 0 rows become 1,
    // 250 become 100.
    m_nColour.assign(size_t(m_nRows), 0);
}

void KxListEntryDialog::SetRow(const QString& text, char16_t separator, int focusColumn)
{
    // Has to be called before the dialog runs, because OnInitDialog fills the fields from these
    // values.
    m_strText = text;
    m_cSeparator = separator;
    m_nFocusColumn = focusColumn;
}

void KxListEntryDialog::SetColumns(const int* maxLengths, const unsigned char* colorModes)
{
    // Only the pointers are kept. The colour modes are read again on a click into a frame and in
    // OnOK, so that array must live until the dialog has ended.
    m_pMaxLen = maxLengths;
    m_pColorMode = colorModes;
}

int KxListEntryDialog::GetColour(int row) const
{
    return row >= 0 && row < m_nRows ? m_nColour[size_t(row)] : 0;
}

bool KxListEntryDialog::IsColourRow(int row) const
{
    // Without a mode array every row is a text row. The row is not checked here, so callers pass 0
    // to m_nRows - 1.
    return m_pColorMode && m_pColorMode[row] != 0;
}

QString KxListEntryDialog::Prompt(int row) const
{
    return StrPart(m_strPrompts, row, u'|');
}

bool KxListEntryDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetWindowText(StrPart(kxw::LoadString(kCaptionsId), m_nMode == NewRow ? 1 : 0, u'|'));
    const QRect field = ScreenToClient(GetDlgItem(kFirstFieldId)->GetWindowRect());
    // One step is the field height plus a fifth, in whole pixels: a height of 20 gives 20 + 40 /
    // 10 = 24, and 3 rows then grow the dialog by 48.
    const int step = field.height() + (2 * field.height()) / 10;
    const int grow = (m_nRows - 1) * step;
    if (grow > 0) {
        // The frame is fixed, so the fixed size itself grows.
        QWidget* widget = GetWidget();
        widget->setFixedSize(widget->size() + QSize(0, grow));
        for (const int button : {IDOK, IDCANCEL}) {
            kxw::Wnd* control = GetDlgItem(button);
            // The buttons move down by the same amount as the dialog grows, which makes room for
            // the added rows above them.
            control->MoveWindow(ScreenToClient(control->GetWindowRect()).translated(0, grow));
        }
    }
    for (int row = 0; row < m_nRows; ++row)
        AddRow(row, row * step);
    // A focus column that is negative, too large or a colour column falls back to row 0: column 5
    // of 3 rows gives 0.
    const int focusRow = m_nFocusColumn > 0 && m_nFocusColumn < m_nRows && !IsColourRow(m_nFocusColumn) ? m_nFocusColumn : 0;
    // If row 0 is a colour row too, it has no visible field, and OK takes the focus.
    GotoDlgCtrl(GetDlgItem(IsColourRow(focusRow) ? IDOK : FieldId(focusRow)));
    // False tells the framework that the focus has already been set.
    return false;
}

void KxListEntryDialog::AddRow(int row, int offset)
{
    kxw::Ctrl* firstLabel = GetDlgItem(kFirstLabelId);
    kxw::Ctrl* firstField = GetDlgItem(kFirstFieldId);
    // Positions are measured from the first row's controls each time, so those must stay where
    // they are and offset is the full distance, not the step from the previous row.
    const QRect fieldRect = ScreenToClient(firstField->GetWindowRect()).translated(0, offset);
    kxw::Ctrl* label = firstLabel;
    // Row 0 uses the template's own controls; later rows get new ones with the same style, owned
    // by m_Controls.
    if (row > 0) {
        auto made = std::make_unique<kxw::Static>();
        made->CreateCtrl(firstLabel->GetStyle(), ScreenToClient(firstLabel->GetWindowRect()).translated(0, offset),
                         this, LabelId(row));
        // The raw pointer stays valid after the move, since only the ownership passes to
        // m_Controls.
        label = made.get();
        m_Controls.push_back(std::move(made));
    }
    label->SetFont(GetFont());
    label->SetWindowText(Prompt(row));
    const QString value = StrPart(m_strText, row, m_cSeparator);
    if (IsColourRow(row)) {
        m_nColour[size_t(row)] = int(GetInt(value));
        // The template's field exists in any case, so in a colour row 0 it is hidden behind the
        // frame; later colour rows never create a field.
        if (row == 0)
            firstField->ShowWindow(kxm::SW_HIDE);
        AddColourFrame(row, fieldRect);
        return;
    }
    kxw::Ctrl* field = firstField;
    if (row > 0) {
        auto made = std::make_unique<kxw::Edit>();
        made->CreateCtrl(firstField->GetStyle(), fieldRect, this, FieldId(row));
        field = made.get();
        m_Controls.push_back(std::move(made));
    }
    field->SetFont(GetFont());
    auto* edit = static_cast<kxw::Edit*>(field);
    edit->SetLimitText(m_pMaxLen ? m_pMaxLen[row] : 0);
    edit->SetWindowText(value);
}

void KxListEntryDialog::AddColourFrame(int row, const QRect& rect)
{
    auto frame = std::make_unique<kxw::Static>(kxw::Kind::Picture);
    // The id matters: OnColourClicked finds the frame again through FrameId(row) to repaint it.
    frame->CreateCtrl(kxw::ws::Child | kxw::ws::Visible | kxw::ws::SsBlackFrame, rect, this, FrameId(row));
    KxListColorDialog::FillWithColour(*frame, std::uint32_t(m_nColour[size_t(row)]));
    new KxListClickFilter(frame->GetWidget(), [this, row] { OnColourClicked(row); });
    m_Controls.push_back(std::move(frame));
}

void KxListEntryDialog::OnColourClicked(int row)
{
    std::uint32_t value = std::uint32_t(m_nColour[size_t(row)]);
    // Mode 1 opens the plain colour choice, any other colour mode the list's own dialog. Both work
    // on a copy, so cancelling leaves the stored colour and the frame unchanged.
    if (m_pColorMode[row] == 1) {
        if (!KxListColorDialog::ChooseColour(&value, this))
            return;
    } else {
        KxListColorDialog dialog(Prompt(row), value, 0, this);
        if (dialog.DoModal() != IDOK)
            return;
        value = dialog.GetValue();
    }
    m_nColour[size_t(row)] = int(value);
    KxListColorDialog::FillWithColour(*GetDlgItem(FrameId(row)), value);
}

void KxListEntryDialog::OnOK()
{
    m_strResult.clear();
    for (int row = 0; row < m_nRows; ++row) {
        QString value = IsColourRow(row) ? QString::number(m_nColour[size_t(row)]) : GetDlgItemText(FieldId(row));
        // Replacing the separator keeps the number of columns intact: with "|" the values "a|b"
        // and "c" give "a!b|c|", where the last value is followed by a separator as well.
        m_strResult += value.replace(QChar(m_cSeparator), u'!') + QChar(m_cSeparator);
    }
    EndDialog(IDOK);
}
