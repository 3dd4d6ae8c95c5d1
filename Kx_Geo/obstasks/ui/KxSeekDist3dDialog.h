#pragma once
// KxSeekDist3dDialog: pairs of points at a slope distance (template 22450 "Suche Schrägdistanz"); the family's
// behaviour is KxSeekPairDialog's.

#include "obstasks/ui/KxSeekPairDialog.h"

class KxSeekDist3dDialog : public KxSeekPairDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22450,
        kValue = 22441,
    };
    KxSeekDist3dDialog(kxw::Wnd* parent, KxCoorBase* base);

protected:
    QList<KxObsPointSearch::Match> Seek(const KxObsPointSearch& search, double value, double tolerance,
                                        std::int64_t reference, KxFeedback& feedback) const override;
};
