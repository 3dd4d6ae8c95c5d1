#pragma once
// KxSurfSetoutAllDialog (template 18170), "Absteckung Deckenbuch (Gesamt)": set-out points on every lane edge of the
// pavement book of the chosen alignment at the chosen stations (KxSurface::SetoutAll), named by one mask, listed by
// lanes or by stations. The plan shows the book. Settings with KxSurfSetoutBase's. UI thread only.

#include "surface/ui/KxSurfSetoutBase.h"

#include <QString>

class KxSurfSetoutAllDialog : public KxSurfSetoutBase
{
public:
    static constexpr unsigned kTemplateId = 18170;
    /// The sort orders "Spuren|Stationen".
    static constexpr unsigned kSortTexts = 18171;
    enum : int
    {
        kMask = 18165,
        kSort = 18171,
    };

    KxSurfSetoutAllDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfSetoutAllDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                     std::uint32_t colour) override;

private:
    void OnListSwitch();

    QString m_mask = QStringLiteral("NN.SSSSSS.sss");
    int m_sort = 0;
};
