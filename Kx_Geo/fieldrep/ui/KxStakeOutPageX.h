#pragma once
// KxStakeOutPageX: a header page of the field report sheets ("Projekt", "Trupp", "Messung"; template 21030 for the
// stake-out and GNSS set-out sheets, 21970 for the raw field book): six rows of a label (static template + 7 to
// + 12, edited through the ">" buttons + 1 to + 6) and an entry with the history of its earlier entries (edit box
// over + 13 to + 18). The rows are those of one page of a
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
    static constexpr int kStakeOutTemplate = 21030;
    static constexpr int kRawReportTemplate = 21970;

    /// Page `page` (1-3) of `header` (not owned), its tab captioned by string `captionId`, on template
    /// `templateId` (kStakeOutTemplate or kRawReportTemplate).
    KxStakeOutPageX(KxReportHeader* header, int page, unsigned captionId, int templateId = kStakeOutTemplate);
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
    int m_template;
    std::array<KxEditBox, kRows> m_edits;
};
