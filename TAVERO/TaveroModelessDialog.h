#pragma once
// TaveroModelessDialog: what the column packing and arranging dialogs share. Live (no event) the window is modeless
// beside the view, which keeps it as its running tool (starting another tool ends it, the view's window deletes
// it): the range buttons follow the view's selection and marked lines; while the window is open the view shows
// the temporary column bands of the dialog (the buffer's own background colouring set aside, editor parameter 27
// on), and closing puts the colouring, parameter 27 and the view's tab stops back as they were at opening. On a
// recorded event it runs modal with help id 999 and OK only writes the event.
//
// UI thread only.

#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KxBkColorMethod;
class KxEditView;
class KxFeedback;
class KxRecordEvent;

class TaveroModelessDialog : public KxDialog, public KxEditCore::ToolDialog
{
public:
    using Band = std::pair<std::int64_t, std::int64_t>;

    /// event null: live on the view.
    TaveroModelessDialog(unsigned templateId, KxEditView* view, KxRecordEvent* event, KxFeedback& feedback);
    ~TaveroModelessDialog() override;

    bool IsLive() const { return m_pEvent == nullptr; }
    /// Live: becomes the view's running tool and makes its window beside the view.
    void CreateModeless();

    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;
    void CaretLineChanged(std::int64_t /*line*/) override {}
    void OnCancel() override;

    /// The two tints of the editor's background colour (Windows RGB) that alternate over the bands.
    static std::pair<unsigned, unsigned> BandTints(unsigned background);
    /// The entries of a separator list ("Others", comma, semicolon, tab, space, vertical bar), split at "!".
    static const QString& SeparatorNames();
    /// The separator of a list entry (0: the text with its "<#n>" codes resolved for the encoding, surrounding
    /// quotes removed); an empty one is a blank.
    static QString SeparatorOf(int type, const QString& text, int encoding);
    /// The current input of an edit box's history.
    static QString TopOf(const QString& history);
    static constexpr int kHistory = 32;

protected:
    /// On opening: the progress bar hidden, help id 999 on an event; live, the buffer's colouring set aside
    /// and parameter 27 on, the view's tab stops kept.
    void InitCommon(int progressId);
    /// The range buttons from entireId on labelled and enabled after the view (live); a range whose button is
    /// disabled falls back to the entire file. The range checked.
    int UpdateRange(int entireId, int range);
    /// The buffer's temporary column bands replaced by these (columns from 1), the view repainted.
    void ShowBands(const std::vector<Band>& bands);
    /// OK while the tool runs asks the abort question; true when OK is to do nothing else.
    bool AbortAsked();
    /// The tool run with the dialog as its progress: OK reads "&Break" meanwhile; the tool's result.
    int Run(const QString& question, const std::function<int(KxFeedback&)>& tool);
    /// Hands the event to the view while it records a macro.
    void Record(std::unique_ptr<KxRecordEvent> event);
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    /// Ends the dialog: a live window goes, an event dialog ends with OK.
    void Close();
    void PostNcDestroy() override;

    KxEditView* m_pView = nullptr;
    KxRecordEvent* m_pEvent = nullptr;
    KxFeedback& m_Feedback;
    KxProgressBar m_Progress;
    int m_nProgressId = 0;

private:
    void Restore();

    std::unique_ptr<KxBkColorMethod> m_SetAside;
    unsigned m_nShowColours = 0;
    std::vector<std::int64_t> m_TabStops;
    bool m_bTaken = false;
    bool m_bDeleting = false;
};
