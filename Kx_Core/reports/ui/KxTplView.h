#pragma once
// KxTplView: the text window of the template editor: all sections of a command read-only, or one
// section for editing. Closing an edited section asks whether to save (message 5284); saving hands
// the lines to the editor dialog, which stores them into the section (asking for the location of a
// standard section); when that does not succeed the window stays open with the changes.
//
// UI thread only.

#include "framework/ui/KxTextView.h"

#include <QString>
#include <QStringList>

class KxEditTplDialog;

class KxTplView : public KxTextView
{
public:
    /// Creates the window (view mode with `viewOnly`) as a child of the editor dialog.
    KxTplView(const QString& title, int viewOnly, KxEditTplDialog* dialog);
    ~KxTplView() override;

    /// Replaces the text; the text counts as unchanged.
    void SetText(const QString& text);
    /// 1 when the window may close: unchanged, not saved ("&Nein"), or saved; 0 to stay open.
    int SaveModified() override;
    /// The lines of an edited text: split at the line ends; a last line counts when it holds text.
    static QStringList EditedLines(const QString& text);

private:
    KxEditTplDialog* m_pDialog = nullptr;
};
