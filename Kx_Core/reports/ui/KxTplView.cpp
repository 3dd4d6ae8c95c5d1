// KxTplView: the section windows of the template editor and the question when an edited section closes.

#include "reports/ui/KxTplView.h"

#include "framework/ui/KxQueryBox.h"
#include "app/KxReportTexts.h"
#include "reports/ui/KxEditTplDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

KxTplView::KxTplView(const QString& title, int viewOnly, KxEditTplDialog* dialog)
    : KxTextView(title, viewOnly, dialog, kAllControls, 0, 0, QStringLiteral("TplView"))
    , m_pDialog(dialog)
{
}

KxTplView::~KxTplView() = default;

void KxTplView::SetText(const QString& text)
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor)
        return;
    // The editor keeps paragraphs: line ends of any kind become its line breaks.
    editor->setPlainText(EditedLines(text + u'\n').join(u'\n'));
    editor->document()->setModified(false);
}

QStringList KxTplView::EditedLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n|\u2029"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int KxTplView::SaveModified()
{
    QPlainTextEdit* editor = GetEditor();
    if (!editor || !editor->document()->isModified())
        return 1;
    const std::int64_t answer =
        QueryBox(kxreports::Module(), GetHelpID(), 1100, 1,
                 kxframework::Text(5284, QStringLiteral("Die Listen-Vorlage wurde geändert. Möchten Sie die "
                                                        "Änderungen speichern?|&Ja|&Nein|&Abbrechen")));
    if (answer == -2)
        return 1;
    if (answer != 1)
        return 0;
    return m_pDialog && m_pDialog->StoreEditedLines(EditedLines(editor->toPlainText())) ? 1 : 0;
}
