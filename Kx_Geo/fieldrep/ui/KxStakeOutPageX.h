#pragma once
// KxStakeOutPageX: a header page of the stake-out and GNSS set-out sheets ("Projekt", "Trupp", "Messung",
// template 21030): six rows of a label (static 21037-21042, edited through the ">" buttons 21031-21036) and an
// entry with the history of its earlier entries (edit box over 21043-21048). The rows are those of one page of a
// KxReportHeader, which the page reads when it opens and writes back when it is left. A row without label has
// its entry disabled.

#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxPropertyPage.h"

#include <array>

class KxReportHeader;

class KxStakeOutPageX : public KxPropertyPage
{
public:
    static constexpr int kRows = 6;
    static constexpr int kHistoryLimit = 50;

    /// Page `page` (1-3) of `header` (not owned), its tab captioned by string `captionId`.
    KxStakeOutPageX(KxReportHeader* header, int page, unsigned captionId);
    ~KxStakeOutPageX() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    /// The ">" button of a row: edits the row's label in a small box at the label.
    void EditLabel(int row);

    KXW_DECLARE_MAP();

private:
    void OnLabel1() { EditLabel(1); }
    void OnLabel2() { EditLabel(2); }
    void OnLabel3() { EditLabel(3); }
    void OnLabel4() { EditLabel(4); }
    void OnLabel5() { EditLabel(5); }
    void OnLabel6() { EditLabel(6); }

    KxReportHeader* m_header;
    int m_page;
    std::array<KxEditBox, kRows> m_edits;
};
