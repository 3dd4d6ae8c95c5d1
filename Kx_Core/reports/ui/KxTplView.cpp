// KxTplView: the section windows of the template editor and the question when an edited section closes.

#include "reports/ui/KxTplView.h"

#include "app/KxReportTexts.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxQueryBox.h"
#include "reports/ui/KxEditTplDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QRegularExpression>

namespace
{
constexpr int kTemplateEncoding = 1; // UTF-8
}

KxTplView::KxTplView(const QString& title, int viewOnly, KxEditTplDialog* dialog)
    : KxTextView(title, viewOnly, dialog, kAllControls, 0, 0, QStringLiteral("TplView")), m_pDialog(dialog)
{}

KxTplView::~KxTplView() = default;

void KxTplView::SetText(const QString& text, const std::vector<std::int64_t>& markedLines)
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor) return;
    KxEditBase* base = editor->GetBase();
    // The read-only state is lifted while the text is replaced and put back below, so the window
    // keeps the mode it had.
    const unsigned readOnly = base->GetReadOnly();
    base->SetReadOnly(0);
    editor->Empty();
    base->SetEncoding(kTemplateEncoding, 0);
    // Going through EditedLines brings mixed line ends to CR LF: "a\nb\r\n" is loaded as "a\r\nb".
    editor->LoadText(EditedLines(text).join(QStringLiteral("\r\n")), 0, 1);
    KxEditMarks& marks = base->Marks();
    // Marks are set up only when there are lines to mark, and after the loading, because they are
    // fitted to the line count of the new text.
    if (!markedLines.empty() && (marks.HasLineMarks() || marks.InitLineMarks(0))) {
        marks.FitLineMarks(base->LinesInDoc());
        for (const std::int64_t line : markedLines)
            marks.SetLineMark(line, 1);
    }
    base->SetReadOnly(readOnly);
    // SaveModified decides by this flag whether to ask, so it is cleared after the text is in
    // place.
    editor->SetModify(0);
    editor->update();
}

QStringList KxTplView::GetLines() const
{
    KxEditCtrl* editor = GetEditCtrl();
    QStringList lines;
    if (!editor) return lines;
    // The count is used as the last index, so the loop reads that line too.
    const std::int64_t last = editor->GetLineCount();
    for (std::int64_t line = 0; line <= last; ++line)
        lines.append(editor->GetLineText(line, 0));
    // Only one empty line is dropped at the end: "a", "", "" becomes "a", "".
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList KxTplView::EditedLines(const QString& text)
{
    // "\r\n" stands first so that the pair counts as one line end; with "\r" first, "a\r\nb" would
    // give an empty line between "a" and "b". An empty text ends as an empty list.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n|\u2029"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int KxTplView::SaveModified()
{
    KxEditCtrl* editor = GetEditCtrl();
    if (!editor || !editor->GetModify()) return 1;
    const std::int64_t answer =
        QueryBox(kxreports::Module(), GetHelpID(), 1100, 1,
                 kxframework::Text(5284, QStringLiteral("Die Listen-Vorlage wurde geändert. Möchten Sie die "
                                                        "Änderungen speichern?|&Ja|&Nein|&Abbrechen")));
    // -2 is the answer "&Nein", which closes without storing, and 1 is "&Ja". Whatever else comes
    // back keeps the window open.
    if (answer == -2) return 1;
    if (answer != 1) return 0;
    // Without a dialog nothing can be stored, so the window stays open then as well.
    return m_pDialog && m_pDialog->StoreEditedLines(GetLines()) ? 1 : 0;
}
