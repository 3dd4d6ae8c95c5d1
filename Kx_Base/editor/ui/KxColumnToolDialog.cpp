#include "editor/ui/KxColumnToolDialog.h"

#include "editor/KxEditBase.h"
#include "editor/KxRecordEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxMathTerm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

using namespace kxw;

KxColumnToolDialog::KxColumnToolDialog(unsigned templateId, int typeCode, KxEditCore* editor, KxRecordEvent* event,
                                       Wnd* parent)
    : KxDialog(templateId, parent), m_pEditor(editor), m_pEvent(event), m_nTypeCode(typeCode)
{
}

KxColumnToolDialog::~KxColumnToolDialog() = default;

KxColumnToolDialog::Column KxColumnToolDialog::SelectedColumn() const
{
    Column column;
    if (!m_pEditor) return column;
    KxEditCore::SelRecord record;
    m_pEditor->GetSelFlags(&record);
    column.line1 = std::min(record.line1, record.line2);
    column.line2 = std::max(record.line1, record.line2);
    column.col1 = std::min(record.col1, record.col2);
    column.col2 = std::max(record.col1, record.col2);
    return column;
}

bool KxColumnToolDialog::MarkedLinesInSelection() const
{
    if (!m_pEditor || !m_pEditor->GetEditBase()) return false;
    const Column column = SelectedColumn();
    KxEditBase* base = m_pEditor->GetEditBase();
    for (int64 line = column.line1; line <= column.line2; ++line)
        if (base->Marks().GetLineMark(line)) return true;
    return false;
}

void KxColumnToolDialog::EnableItem(int id, bool enable)
{
    if (Wnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void KxColumnToolDialog::FillList(int id, const QString& entries, int selected)
{
    auto* list = GetDlgItemAs<ComboBox>(id);
    if (!list) return;
    for (const QString& entry : entries.split(QLatin1Char('|'), Qt::SkipEmptyParts)) list->AddString(entry);
    list->SetCurSel(selected);
}

void KxColumnToolDialog::InitCommon(int progressId, int markedOnlyId, int markedOnly)
{
    m_Progress.Create(progressId, this, 0);
    m_Progress.SetPos(0);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    SetCheckOf(markedOnlyId, markedOnly);
    EnableItem(markedOnlyId, !IsWorkingMode() || MarkedLinesInSelection());
}

bool KxColumnToolDialog::AbortAsked()
{
    if (!IsProcessRunning()) return false;
    ConfirmAbort(0);
    return true;
}

void KxColumnToolDialog::RunAndClose(const QString& question, const std::function<int(KxFeedback&)>& tool,
                                     bool record)
{
    if (!IsWorkingMode()) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    RunTool(question, tool);
    RecordAndClose(record);
}

int KxColumnToolDialog::RunTool(const QString& question, const std::function<int(KxFeedback&)>& tool)
{
    SetTextOf(IDOK, kxframework::Text(2471, QStringLiteral("&Abbrechen")));
    StartProcess(question, 0);
    KxDialogFeedback progress(this);
    const int result = tool(progress);
    EndProcess(0);
    return result;
}

void KxColumnToolDialog::RecordAndClose(bool record)
{
    if (record && m_pEditor && m_pEditor->IsRecording()) {
        std::unique_ptr<KxRecordEvent> event = KxEditView::AllocRecordEvent(m_nTypeCode);
        if (event) {
            FillEvent(*event);
            m_pEditor->RecordEvent(event.release(), 1);
        }
    }
    SaveINI(1);
    EndDialog(IDOK);
}

int KxColumnToolDialog::ShowProcess(double percent)
{
    if (m_Progress.IsWindow()) m_Progress.SetPos(std::round(percent));
    return KxDialog::ShowProcess(percent);
}

QString KxColumnToolDialog::PreviewOf(int64 line, double factor, double addend, const QString& format, int mode,
                                      int rounding, KxMathTerm* term) const
{
    constexpr int64 kLastPreviewColumn = 1000;
    if (!m_pEditor || !m_pEditor->GetEditBase()) return {};
    const Column column = SelectedColumn();
    if (column.Width() < 1 || column.col2 >= kLastPreviewColumn) return {};
    std::vector<char16_t> out(static_cast<size_t>(column.Width()) + 1, u' ');
    KxEditColumnExec exec(*m_pEditor, nullptr);
    exec.SetTerm(term, 0);
    const int64 n = exec.DoSingleColCalc(line, std::max<int64>(column.col2, term ? term->GetMinLineLen() : 0), factor, addend, format, mode, out.data(), column.col1,
                                         column.Width(), rounding);
    QString text = QString::fromUtf16(out.data(), qsizetype(std::max<int64>(n, 0)));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

KxColumnToolDialog::int64 KxColumnToolDialog::TestLine(int editId, int spinId)
{
    const Column column = SelectedColumn();
    const int64 typed = GetIntOf(editId);
    const int64 line = std::clamp(typed, column.line1 + 1, column.line2 + 1);
    if (line != typed) {
        if (m_pEditor) m_pEditor->WarningBeep();
        if (auto* spin = GetDlgItemAs<SpinCtrl>(spinId)) spin->SetPos(int(line));
        SetTextOf(editId, QString::number(line));
    }
    return line;
}

void KxColumnToolDialog::SetRounding(int firstId, int rounding)
{
    for (int i = 0; i < 3; ++i) SetCheckOf(firstId + i, i == rounding ? 1 : 0);
}

int KxColumnToolDialog::GetRounding(int firstId) const
{
    const int rounding = GetRadioOf(firstId);
    return rounding >= 0 && rounding <= 2 ? rounding : 0;
}

void KxColumnToolDialog::InitTestLine(int editId, int spinId, int previewId)
{
    const int64 first = SelectedColumn().line1 + 1;
    if (auto* spin = GetDlgItemAs<SpinCtrl>(spinId)) {
        spin->SetRange(1, INT_MAX);
        spin->SetPos(int(first));
    }
    SetTextOf(editId, QString::number(first));
    for (const int id : {editId, spinId, previewId}) EnableItem(id, IsWorkingMode());
    m_bInitialised = true;
}
