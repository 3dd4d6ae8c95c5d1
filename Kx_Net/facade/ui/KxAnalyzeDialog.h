#pragma once
// KxAnalyzeDialog: "Distance Analysis", the modeless task on the project view in which the user lists the point
// pairs whose relative accuracy the adjustment reports. Each list line holds a from point, a to point and the kind
// of distance; the current line follows the two name fields and the kind box (a click on a point in the view fills
// the field with the focus). ">>" moves on to the next line (a new one after the last), "X" deletes the current
// line, "&Apply" replaces the network's pairs by the valid lines (KxNetAnalysisPairs) and ends the task. The view
// draws the valid lines, the current one in the active colour.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "facade/KxNetAnalysisPairs.h"

#include <memory>

class KxCoorBase;
class KxListCtrl;
class KxNetwork;

class KxAnalyzeDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 27780,
        kList = 27781,
        kFrom = 27782,
        kTo = 27783,
        kKind = 27784,
        kDelete = 27785,
        kApply = 27786,
        kTitles = 27787,
        kNextTip = 27794,
        kDeleteTip = 27795,
    };

    /// Creates the modeless dialog at once as a child of the view; base: the project it locks while it runs (may
    /// be null).
    KxAnalyzeDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base = nullptr);
    ~KxAnalyzeDialog() override;

    KxListCtrl* List() const { return m_list.get(); }

    bool OnInitDialog() override;
    /// ">>": the next line.
    void OnOK() override;
    void OnDelete();
    void OnApply();
    void OnChangeField();
    void OnFocusField();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    KxNetAnalysisPairs::Line FieldLine() const;
    KxNetAnalysisPairs::Line ListLine(int row) const;
    int SelectedKind() const;
    void SelectKind(int kind);
    /// Rewrites the current line from the fields.
    void RewriteLine();
    void LoadLine(int row);
    void AppendEmptyLine();
    void SetFields(const QString& from, const QString& to);

    KxNetwork& m_network;
    KxNetAnalysisPairs m_pairs;
    std::unique_ptr<KxListCtrl> m_list;
    bool m_update = true;
};
