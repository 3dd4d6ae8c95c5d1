#pragma once
// KxDtmAxisLink: this library's answer to the drawing side's questions about a single alignment (KxAxisLink):
// copies with the gradient (KxAxis::CopyAxis), the line-axis face, appending a copy to a project's alignments and
// the installed station dialog. Install puts the one link in place.
//
// UI thread only.

#include "api/KxAxisLink.h"

class KxDtmAxisLink : public KxAxisLink
{
public:
    std::shared_ptr<KxAxis> CopyAxis(const KxAxis& axis) const override;
    std::unique_ptr<KxLineAxis> GetLineAxis(const KxAxis& axis) const override;
    QString FormatStation(double station, int decimals) const override;
    int AppendCopy(KxAxes& axes, const KxAxis& axis, int undo) const override;
    int EditStations(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations,
                     kxw::Wnd* parent) const override;

    /// Installs the link of this library.
    static void Install();
};
