#pragma once
// KxLineExportDialog (template 16340), "Polylinien aus DGM-Linien erzeugen": the task "Linie > Polylinien erzeugen"
// that turns lines of the terrain model into project polylines. The model's visible lines are joined into chains
// (KxDtmLineExport): outer borders, holes and breaklines end to end, every other line alone. The list shows the
// chains with their end points, an editable polyline name (proposed per kind) and object-type code; the user ticks
// the chains to keep by row, by kind ("&Außengrenze", "Aussparung", "&Bruchkanten", "&Sonstige" - the single other
// lines are listed only when that box is first ticked) or by a click with CTRL on a line in the view. The preview
// draws the ticked chains and the current one. OK makes one polyline per ticked chain in one undo step; with none
// made the task says so and stays open. The window size and the list's width factor are kept in section
// "ExportLineDialog".

#include "api/ui/KxTaskDialog.h"
#include "linetasks/KxDtmLineExport.h"

#include <array>
#include <memory>

class KxDtmFacade;
class KxListCtrl;

class KxLineExportDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16340;
    static constexpr int kList = 16301;
    static constexpr int kBorders = 16272;
    static constexpr int kHoles = 16273;
    static constexpr int kRidges = 16341;
    static constexpr int kOthers = 16342;
    /// Above this many model lines the listing of the single other lines asks first.
    static constexpr std::int64_t kManyLines = 300000;

    KxLineExportDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxLineExportDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// A press on a visible model line selects its chain's row; with CTRL its check mark toggles.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// A kind box clicked: every row of that kind takes its state.
    void OnKind(unsigned id);
    /// "&Sonstige" clicked: the single other lines listed once, then their rows take its state.
    void OnOthers();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxListCtrl* List() const { return m_pList.get(); }
    const KxDtmLineExport& Export() const { return m_export; }

private:
    void CreateList();
    void FillList(bool others);
    /// The row of the chain; -1 when it is not listed.
    int RowOfChain(std::int64_t chain) const;
    /// Makes the row current: its chain's points are taken and its first point becomes the hot place.
    void TakeRow(int row);
    /// Every row of the kind gets the check mark.
    void CheckKind(int kind, int check);
    void SaveSize();
    void DrawChain(kxw::DC* dc, std::int64_t chain, double pixelX, double orgX, double pixelY, double orgY) const;

    KxDtmFacade& m_dtm;
    KxDtmLineExport m_export;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<std::int64_t> m_chainPoints;
    std::array<int, 4> m_kinds{};
    int m_othersListed = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;

    KXW_DECLARE_MAP();
};
