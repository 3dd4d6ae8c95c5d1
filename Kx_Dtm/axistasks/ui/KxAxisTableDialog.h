#pragma once
// KxAxisTableDialog (template 16940), "Verzeichnis der Achsen": the table of the project's alignments (name,
// description, horizontal and gradient element counts, start and end station, length). Names (at most 16
// characters) and descriptions are edited in place; the ticks are the alignments' selection flags. As the project
// task (modeless on the view) OK applies the edits in one undo step, "&Löschen" deletes the ticked alignments in
// one undo step, "&Protokoll..." lists them in the list file and "&Auf Zw.ablage" puts them on the project
// clipboard as pointer items of kind 3; a click on an alignment in the view makes it current, with Ctrl it also
// toggles its tick. As the modal chooser "Auswahl einer Achse" (second constructor, run by DoModal) OK takes
// exactly one tick, otherwise the user is told and the dialog stays open. Settings: section "KxAxisTableDialog"
// (WIDTH, HEIGHT, FACTOR).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxAxisDirectory.h"
#include "platform/KxMessageMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxListCtrl;
class KxReports;

class KxAxisTableDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16940;
    enum : int
    {
        kList = 16703,
        kTickedGroup = 16931,
        kListing = 16932,
        kDelete = 16933,
        kClipboard = 16934,
        kAnchor = 16935,
    };
    /// Puts pointer items (kind, object) of the project on the clipboard; 0 when the clipboard cannot be opened.
    using ClipboardWriter = std::function<int(const std::vector<std::pair<int, const void*>>&)>;

    /// The task on the project's alignments over the view `parent`, the alignment (may be null) current at first.
    /// Creates the window.
    KxAxisTableDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* current, kxw::Wnd* parent);
    /// The chooser "Auswahl einer Achse"; the caller runs it with DoModal.
    KxAxisTableDialog(KxAxesFacade& axes, KxAxis* current);
    ~KxAxisTableDialog() override;

    /// How the clipboard is written; without one the clipboard counts as not open.
    void SetClipboardWriter(ClipboardWriter writer) { m_clipboard = std::move(writer); }
    /// The list file written by "&Protokoll..." (the program's unless a test sets another; not owned).
    void SetReports(KxReports& reports) { m_pReports = &reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The rows in collection order with their edited texts and ticks.
    std::vector<KxAxisDirectory::Row> Rows() const;
    KxAxis* Current() const { return m_pCurrent; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The buttons on the ticked rows.
    void OnListing();
    void OnDelete();
    void OnClipboard();

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void BuildBands();
    void CreateList();
    void FillList();
    bool AnyTicked() const;
    void UpdateButtons();
    void SaveSize();
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void MakeCurrent(std::int64_t index);

    KxAxesFacade& m_axes;
    KxAxis* m_pCurrent = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bChooser = false;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 2.0;
    ClipboardWriter m_clipboard;
    KxReports* m_pReports = nullptr;
};
