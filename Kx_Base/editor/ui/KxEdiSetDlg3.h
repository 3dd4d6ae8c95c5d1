#pragma once
// KxEdiSetDlg3: the page "Tabulator" (1730): the view's tab stops typed as numbers counted from 1 (with a history
// of 32 entries), the tab width with the columns it stops before, automatic indent and the column input
// assistance. On leaving the page the typed text becomes the view's tab-stop table (0-based columns, at most
// 100). UI thread only.

#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxPropertyPage.h"

#include <cstdint>

class KxEdiSetDlg3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1730;
    static constexpr int kTabStopsId = 1731, kTabSizeId = 1732, kTabSizeSpinId = 1733, kAutoIndentId = 1734,
                         kColAssistId = 1735, kStopsTextId = 1736;
    static constexpr int kMaxTabStops = 100;
    static constexpr int kHistoryEntries = 32;

    KxEdiSetDlg3();

    int m_nTabSize = 4;    ///< parameter 9, 1 to 8
    int m_nAutoIndent = 0; ///< parameter 10
    int m_nColAssist = 0;  ///< parameter 11
    QString m_strHistory;  ///< "TABSTOP"
    /// The view's table (rewritten on leaving) and its count; null table: no tab stops to edit.
    std::int64_t* m_pTabStops = nullptr;
    std::int64_t m_nTabStopCount = 0;

    /// The parts of the text split at ",", ";" and blanks; every whole number of 1 or more becomes the column
    /// number - 1, in the order typed, at most `capacity`; the number taken.
    static std::int64_t ParseTabStops(const QString& text, std::int64_t* stops, std::int64_t capacity);
    /// The stops as 1-based numbers: "%Id", then ", %Id" for each further one.
    static QString FormatTabStops(const std::int64_t* stops, std::int64_t count);
    /// "Stopps vor Spalten %d, %d ..." for the width.
    static QString StopsText(int width);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void OnTabSizeChanged();

    KxEditBox m_TabStopBox;
};
