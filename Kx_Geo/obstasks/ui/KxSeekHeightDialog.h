#pragma once
// KxSeekHeightDialog: ordered pairs of points with a height difference (template 22460 "Suche Höhenunterschied"); the
// family's behaviour is KxSeekPairDialog's.

#include "obstasks/ui/KxSeekPairDialog.h"

class KxSeekHeightDialog : public KxSeekPairDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22460,
        kValue = 22461,
    };
    KxSeekHeightDialog(kxw::Wnd* parent, KxCoorBase* base);

protected:
    QList<KxObsPointSearch::Match> Seek(const KxObsPointSearch& search, double value, double tolerance,
                                        std::int64_t reference, KxFeedback& feedback) const override;
};
