#pragma once
// KxUmformPreview: a preview of the line reformatting dialogs, a read-only editor control in place of a dialog
// item (margins 0 and 1, "Courier New" 9, the preview colours) that shows one line and marks a column range of
// it. The static helpers read a test line of an editor window as the reformatting reads it (999 characters,
// blank-filled) and reformat it with a recipe in the context the run would give it.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <memory>

class CUmformung;
class KxEditCore;
class KxEditCtrl;

namespace kxw
{
class Wnd;
}

class KxUmformPreview
{
public:
    using int64 = std::int64_t;
    static constexpr int64 kLineChars = 999;

    KxUmformPreview();
    ~KxUmformPreview();

    /// Puts the control in place of the parent's item id; false when it cannot be made.
    bool Create(unsigned id, kxw::Wnd* parent);
    KxEditCtrl* Control() const { return m_pCtrl.get(); }
    /// Shows the text (tabs as blanks) and marks the 1-based columns from .. to when both are valid.
    void Show(const QString& text, int64 from = 0, int64 to = 0);
    /// The text shown (empty without a control).
    QString Text() const;
    /// The 1-based columns of the control's selection, false without one.
    bool SelectedColumns(int64* from, int64* to) const;

    /// The editor's line (0-based) as 999 characters, blank-filled; empty when the line does not exist.
    static QString TestLine(KxEditCore& editor, int64 line);
    /// The line reformatted by the recipe over all its active partials, 999 characters wide, with the context of
    /// the line in the editor (marked ordinal, position in the selection, number of marked lines).
    static QString Reformatted(KxEditCore& editor, int64 line, CUmformung& recipe);

private:
    std::unique_ptr<KxEditCtrl> m_pCtrl;
};
