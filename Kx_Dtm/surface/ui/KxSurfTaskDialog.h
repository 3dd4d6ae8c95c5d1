#pragma once
// KxSurfTaskDialog: the base of the pavement-book tasks that work on one book chosen by its alignment (set-out,
// height check, elevations). The alignment list (18102) holds the alignments with a gradient that carry a pavement
// book, in the order of the books; the start alignment is selected and made the project's active one, and picking an
// alignment in the view (CatchAxis, or a left click near one) selects it the same way. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxProfilesFacade;
class KxSurface;
struct KxTaskCall;

class KxSurfTaskDialog : public KxTaskDialog
{
public:
    static constexpr int kAxisBox = 18102;
    static constexpr unsigned kLeftPress = 1;

    /// The task on its template over the project's books, starting with the alignment (may be null).
    KxSurfTaskDialog(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfTaskDialog() override;

    /// The alignment selected in the list and its pavement book (the first book on it); null when none.
    const KxAxis* SelectedAxis() const;
    KxSurface* SelectedBook() const;

    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    /// The start alignment of a task call: the active alignment when it carries a book with a gradient, else the
    /// first such book's alignment; null when there is none.
    static const KxAxis* StartAxis(const KxTaskCall& call);

    KXW_DECLARE_MAP();

protected:
    /// Fills the alignment list, selects the start alignment, activates it and asks for the first drawing.
    void InitAxes();
    /// Selects the listed alignment and makes it active; false when it is not listed.
    bool SelectAxis(const KxAxis* axis);
    /// A new alignment was selected (the list or a pick).
    virtual void OnAxisChanged() {}
    /// The alignments of the list: those with a gradient that carry a pavement book, in the order of the books.
    virtual std::vector<const KxAxis*> Candidates() const;
    void ActivateSelected();
    /// Draws the book's outer boundaries widened by the extension (m; negative: inside) with the current pen.
    static void DrawBoundaries(kxw::DC& dc, const KxSurface& book, double extension, double pixelX, double orgX,
                               double pixelY, double orgY);
    /// The number of the text (comma or point), 0 for none.
    static double Number(const QString& text);
    KxAxesFacade* Axes() const { return m_pAxes; }
    KxProfilesFacade* Profiles() const { return m_pProfiles; }

private:
    void OnAxisSelected();
    int TakeAxis(std::int64_t index);

    KxProfilesFacade* m_pProfiles = nullptr;
    KxAxesFacade* m_pAxes = nullptr;
    const KxAxis* m_pStart = nullptr;
    bool m_bAxesReady = false;
};
