#pragma once
// KxZtoHeights2: page 22120 "Höhenunterschiede" of the conversion of a levelling file to heights: whether height
// differences are imported, the report type (0 none, I simple, II two-scale; II only for files with back and fore
// sights alone), the forming and sorting of lines, the limit of the difference between the sums of back and fore
// sight distances (the "NA07" value for reports 0 and I, the "NA08" value for report II), the forward and backward
// comparison, the heights of the named points (computed, stored; only with project heights and report 0 or I) and
// whether repeated identical measurements are kept.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxZtoHeights2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 22120;
    static constexpr int kHeightDiffsId = 22121;
    static constexpr int kProtocolId = 22111;
    static constexpr int kLongLinesId = 22122;
    static constexpr int kSortLinesId = 22243;
    static constexpr int kSumDiffId = 22123;
    static constexpr int kCompareId = 22124;
    static constexpr int kCalcHeightsId = 22125;
    static constexpr int kTakeHeightsId = 22126;
    static constexpr int kAddIdenticalId = 22127;
    /// "Kein Protokoll|Einfaches Protokoll (I)|2-Skalen-Protokoll (II)".
    static constexpr unsigned kProtocolNamesId = 22111;

    KxZtoHeights2();

    int m_hasProjectHeights = 0;
    int m_backForeOnly = 1;
    int m_heightDiffs = 1;
    int m_protocol = 1;
    int m_longLines = 1;
    int m_sortLines = 1;
    QString m_sumDiffText;
    QString m_sumDiffText1; ///< value of the NA07 line (reports 0 and I)
    QString m_sumDiffText2; ///< value of the NA08 line (report II)
    int m_compare = 1;
    int m_calcHeights = 0;
    int m_takeHeights = 0;
    int m_addIdentical = 0;

    /// Heights are computed: asked for, project heights exist and the report is 0 or I.
    bool IsCalcHeights() const;
    /// Heights are also stored.
    bool IsTakeHeights() const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnHeightDiffs();
    void OnProtocol();
    void OnCalcHeights();

    KXW_DECLARE_MAP();

private:
    /// The controls' states into the members (no validation).
    void ReadControls();
    void Enable(int id, bool enable);
    QString& SumDiffOf(int protocol);
    void SwapSumDiff();

    int m_shownProtocol = 1; ///< the report whose limit the field shows
};
