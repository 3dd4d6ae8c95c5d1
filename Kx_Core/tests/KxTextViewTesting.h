#pragma once
// What a test reads of a text view's editor: its text with the lines joined by line feeds (their line ends
// left out, a text that ends with a line end ends with a line feed) and the caret line.

#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxTextView.h"

#include <QString>
#include <cstdint>

namespace kxtest
{
inline QString ViewText(const KxTextView* view)
{
    KxEditCtrl* editor = view ? view->GetEditCtrl() : nullptr;
    if (!editor) return QString();
    QString text;
    const std::int64_t last = editor->GetLineCount();
    for (std::int64_t line = 0; line <= last; ++line) {
        if (line > 0) text += u'\n';
        text += editor->GetLineText(line, 0);
    }
    return text;
}

inline std::int64_t ViewCaretLine(const KxTextView* view)
{
    KxEditCtrl* editor = view ? view->GetEditCtrl() : nullptr;
    return editor ? editor->GetCurrentLine(nullptr) : -1;
}
} // namespace kxtest
