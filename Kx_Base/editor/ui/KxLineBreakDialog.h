#pragma once
// KxLineBreakDialog: the line-end tool (dialog 2500, "Zeilen umbrechen"): blocks from marked lines joined into one
// line each, a character turned into line ends, line ends removed, breaks after a fixed length or after whole words,
// and a line end before or after every occurrence of a character, on the whole text or the selected range. Working
// and event mode as KxColumnToolDialog tells; settings "LineBreakDlg" ("TASK", "CHAR" as typed, "LENGTH"); the range
// is not kept. The editor window must be an editor view (the tool is the view's).
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

#include <QString>

class KxEditView;
class KxLineBreakEvent;

class KxLineBreakDialog : public KxColumnToolDialog
{
public:
    static constexpr unsigned kTemplateId = 2500;
    static constexpr int kTaskId = 2501;
    static constexpr int kHintId = 2502;
    static constexpr int kLabelId = 2503;
    static constexpr int kCharId = 2504;
    static constexpr int kCharSpinId = 2505;
    static constexpr int kLengthId = 2506;
    static constexpr int kLengthSpinId = 2507;
    static constexpr int kWholeId = 2508;
    static constexpr int kSelectedId = 2509;
    static constexpr int kProgressId = 2510;
    static constexpr int kMaxLength = 32000;

    /// Working mode on the view (event null) or event mode on the event (view null).
    KxLineBreakDialog(KxEditView* view, KxLineBreakEvent* event, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void FillEvent(KxRecordEvent& event) override;

    /// The code of a character input (trailing blanks removed, empty one blank, quotes dropped, "<#Nr>" resolved
    /// in the encoding); -1 unless it is exactly one character.
    static int CharacterCode(const QString& input, int encoding);

    int m_nTask = 0;       ///< "TASK": 0 to 6
    int m_nRange = 0;      ///< 0 whole text, 1 selected range; not stored
    QString m_strChar;     ///< "CHAR": the character as typed
    int m_nCode = 9;       ///< the character's code
    int m_nLength = 80;    ///< "LENGTH"

    KXW_DECLARE_MAP();

private:
    int Encoding() const;
    int HighestCode() const;
    QString ShownCharacter(int code) const;
    void ShowTask();
    void OnTaskChanged();
    void OnCharChanged();
    void OnCharStep(kxw::NMHDR* header, kxw::LRESULT* result);
    void InitRange();
    bool TakeControls();
    bool Refused();

    KxEditView* m_pView = nullptr;
};
