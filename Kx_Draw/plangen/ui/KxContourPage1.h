#pragma once
// KxContourPage1: page 10660 "Höhenlinien" of the contour option sheet of the contour heights: the list of contour
// heights with their categories (index, normal and intermediate contours) ordered by height, added one at a time or
// as a series between two heights at an interval (the page proposes a series for the model's height range, "&!"
// anew for the typed interval), deleted by category or all at once; per category its layer, label size (shown in
// mm, kept in cm) and label spacing (cm). Leaving the page with the spacing check on asks message 10604 when labels
// would lie too densely (spacing below three label sizes): "&Zurück" stays, "&So übernehmen" leaves, "&Wie
// empfohlen" sets ten label sizes as spacing and leaves.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "plangen/KxContourHeights.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
struct KxContourKindParams;

class KxContourPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10660;
    static constexpr int kListId = 10617;
    static constexpr int kIntervalId = 10633;
    static constexpr int kCategoryId = 10661;
    static constexpr int kSizeId = 10662;
    static constexpr int kLayerId = 10663;
    static constexpr int kFromId = 10664;
    static constexpr int kToId = 10665;
    static constexpr int kAddId = 10667;
    static constexpr int kDeleteCategoryId = 10668;
    static constexpr int kDeleteAllId = 10669;
    static constexpr int kSpacingId = 10670;
    static constexpr int kProposeId = 10751;

    /// The sheet's working lists and category options, the model's height range and who is asked.
    KxContourPage1(std::vector<double>& heights, std::vector<std::uint32_t>& categories, KxContourKindParams& params,
                   double lowest, double highest, KxFeedback& feedback);

    /// Adds the height with the current category (or raises the entry it meets); 0 when a list cannot grow.
    int AddHeight(double height);
    /// Proposes from and to for the interval (negative: the automatic one) into the fields.
    void CalcRange(double interval);
    /// The check of dense labels on leaving (the sheet switches it on when it opens).
    void SetSpacingCheck(bool on) { m_spacingCheck = on; }

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnAdd();
    void OnPropose();
    void OnDeleteCategory();
    void OnDeleteAll();
    void OnCategory();
    void OnLayer();
    void OnFromTo();
    void ShowCategory();
    void StoreCategory();
    void FillList();
    void EnableAdd();

    std::vector<std::uint32_t>& m_categories;
    KxContourHeights m_heights;
    KxContourKindParams& m_params;
    double m_lowest;
    double m_highest;
    KxFeedback& m_feedback;
    int m_category = 0;
    bool m_spacingCheck = false;
    QString m_size;
    QString m_spacing;
    QString m_from;
    QString m_to;
    QString m_interval;
};
