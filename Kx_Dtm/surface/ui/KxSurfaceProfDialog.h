#pragma once
// KxSurfaceProfDialog (template 18100), "Profile von Deckenbuch": profiles of the project from the pavement book of
// the chosen alignment - one longitudinal profile at an offset from the alignment, or cross sections at the chosen
// stations (each stored under the profile station the station list gives it) with points at the chosen offsets and,
// when asked, at every lane edge (KxSurface::InterpolateCrossSection and InterpolateProfile), the surface shifted
// in height. The cross sections are merged into the profiles as one undo step; the first refused merge ends them and
// keeps those before it. The plan shows where the profiles will lie. Settings in section "ProfileDialog" (the kind
// and the offset of the longitudinal profile). UI thread only.

#include "objects/KxObjectType.h"
#include "surface/ui/KxSurfStationsTask.h"

#include <QString>

class KxSurfaceProfDialog : public KxSurfStationsTask
{
public:
    static constexpr unsigned kTemplateId = 18100;
    /// Texts: the kinds, the point type's title, the refusals, the button while computing.
    static constexpr unsigned kKindTexts = 18100;
    static constexpr unsigned kPointTypeTitle = 18101;
    static constexpr unsigned kNoStationsText = 18102;
    static constexpr unsigned kTooFewStationsText = 18103;
    static constexpr unsigned kAbortText = 18104;
    enum : int
    {
        kKind = 18101,
        kOffsetLabel = 18105,
        kOffset = 18106,
        kOffsetSign = 18107,
        kOffsets = 18108,
        kOffsetsText = 18109,
        kKinks = 18110,
        kShift = 18111,
        kPointType = 18112,
        kPointTypeText = 18113,
        kProgress = 18114,
    };
    /// The kinds: one longitudinal profile, cross sections.
    enum Kind : int
    {
        kLongitudinal = 0,
        kCrossSections = 1,
    };

    KxSurfaceProfDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfaceProfDialog() override;

    /// The offsets (m, ascending) of the cross sections' points.
    void SetOffsets(const KxDoubleArray& offsets, const QString& text);
    int GetKind() const { return m_kind; }

    bool OnInitDialog() override;
    /// While the profiles are computed OK is the abort button: it asks whether to stop.
    void OnOK() override;
    void OnCancel() override;
    /// The progress bar at the percentage, then the process goes on unless the user stopped it (0).
    int ShowProcess(double percent) override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                     std::uint32_t colour) override;

private:
    void OnKindChanged();
    void OnOffsets();
    void OnChoosePointType();
    void OnOffsetChanged();
    /// The cross sections at the stations inside the book; how many were merged.
    int MakeCrossSections(const KxSurface& book, const KxAxis& axis, double shift);
    /// The longitudinal profile; 1 when merged.
    int MakeLongitudinal(const KxSurface& book, const KxAxis& axis, double shift);

    KxDoubleArray m_offsets;
    QString m_offsetsText;
    int m_kind = kCrossSections;
    int m_bKinks = 1;
    QString m_shift = QStringLiteral("0.0");
    QString m_offset = QStringLiteral("0.0");
    tag_OBJINFO m_info;
    bool m_bReady = false;
};
