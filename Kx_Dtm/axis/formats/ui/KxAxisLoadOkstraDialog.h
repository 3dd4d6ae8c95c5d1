#pragma once
// KxAxisLoadOkstraDialog (dialog 18075, "Achsen laden von OKSTRA"): the file's name, schema version and metadata in
// read-only fields above a list with check boxes of one row per alignment without gradient and per gradient
// (alignment, description, kind, gradient, description, kind), every row checked at the start, the first selected.
// OK: a gradient is chosen when its row is checked, an alignment while one of its rows is. Resizable (least 220 x
// 205 dialog units); its size is kept under "WIDTH" and "HEIGHT" in section "AxisLoadOKSTRADialog". It answers the
// KxAxisOkstraLoadDecision of the OKSTRA alignments. UI thread.

#include "axis/formats/ui/KxAxisOkstraDialog.h"

#include <utility>
#include <vector>

class KxAxisOkstraLoadDecision;

class KxAxisLoadOkstraDialog : public KxAxisOkstraDialog
{
public:
    static constexpr unsigned kTemplateId = 18075;
    static constexpr unsigned kTitles = 18076;
    static constexpr int kFields[6] = {18077, 18079, 18081, 18083, 18085, 18087};

    KxAxisLoadOkstraDialog(KxAxisOkstraLoadDecision& decision, kxw::Wnd* parent = nullptr);
    ~KxAxisLoadOkstraDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;

    static bool Decide(KxAxisOkstraLoadDecision& decision);

private:
    KxAxisOkstraLoadDecision& m_decision;
    /// Per row: the alignment's index and the gradient's (-1: none).
    std::vector<std::pair<std::size_t, long long>> m_rows;
};
