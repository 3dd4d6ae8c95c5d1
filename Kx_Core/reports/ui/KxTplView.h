#pragma once
// KxTplView: the text window of the template editor: all sections of a command read-only, or one
// section for editing, in the editor control of the text view (encoding UTF-8). Closing an edited
// section asks whether to save (message 5284); saving hands the lines to the editor dialog, which stores
// them into the section (asking for the location of a standard section); when that does not succeed the
// window stays open with the changes.
//
// UI thread only.

#include "framework/ui/KxTextView.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxEditTplDialog;

class KxTplView : public KxTextView
{
public:
    /// Creates the window (view mode with `viewOnly`) as a child of the editor dialog.
    KxTplView(const QString& title, int viewOnly, KxEditTplDialog* dialog);
    ~KxTplView() override;

    /// Replaces the text (lines ended by CR LF); the text counts as unchanged. The lines listed (0-based)
    /// carry a line mark.
    void SetText(const QString& text, const std::vector<std::int64_t>& markedLines = {});
    /// The lines of the editor: a last line counts when it holds text.
    QStringList GetLines() const;
    /// 1 when the window may close: unchanged, not saved ("&Nein"), or saved; 0 to stay open.
    int SaveModified() override;
    /// The lines of an edited text: split at the line ends; a last line counts when it holds text.
    static QStringList EditedLines(const QString& text);

private:
    KxEditTplDialog* m_pDialog = nullptr;
};
