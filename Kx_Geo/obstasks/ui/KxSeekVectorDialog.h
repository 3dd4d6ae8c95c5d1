#pragma once
// KxSeekVectorDialog: ordered pairs of points whose geocentric vector matches a GNSS baseline component by
// component (template 22470 "Suche GNSS-Vektor"). The points with position and height are converted into geocentric
// coordinates of WGS 84 through the project's reference system once, at the first search; without a reference
// system nothing is found. The rows give both names and the length of the difference vector.

#include "obstasks/ui/KxSeekPairDialog.h"

#include <optional>

class KxSeekVectorDialog : public KxSeekPairDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22470,
        kDx = 22471,
        kDy = 22472,
        kDz = 22473,
        kTolDx = 22474,
        kTolDy = 22475,
        kTolDz = 22476,
    };
    KxSeekVectorDialog(kxw::Wnd* parent, KxCoorBase* base);

protected:
    QList<KxObsPointSearch::Match> Seek(const KxObsPointSearch& search, double value, double tolerance,
                                        std::int64_t reference, KxFeedback& feedback) const override;
    std::vector<KxObsPointSearch::Point> SearchPoints() const override;
    void LoadMoreSettings() override;
    void ShowMoreSettings() override;
    bool TakeMoreSettings() override;
    QString RowText(const KxObsPointSearch::Match& match, int decimals) const override;
    void ReportValues(KxObsSearchReport::Search& search) const override;

private:
    QString m_strDy = QStringLiteral("100.0"), m_strDz = QStringLiteral("100.0");
    QString m_strTolDy = QStringLiteral("0.100"), m_strTolDz = QStringLiteral("0.100");
    mutable std::optional<std::vector<KxObsPointSearch::Point>> m_geocentric;
};
