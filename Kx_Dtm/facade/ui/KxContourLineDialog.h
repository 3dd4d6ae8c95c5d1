#pragma once
// KxContourLineDialog (dialog 16330), "Höhenlinie generieren": the level of the contour that becomes project points
// and polylines ("&Höhe (m)", proposed in the middle of the model's visible height range, two decimals), the mask
// of the point names ("&Punktnamen", MASK, default "HL1-***#") and the polyline name ("&Name der Linie", NAME,
// default "HL1") and the object type of the points and polylines ("&Objektart...", among the project's line
// types; its description and line sample shown beside it; CODE), kept in section "ContourToLineDialog" (the level
// is not kept). OK refuses a level outside the height range and a mask without places for the running number; the
// dialog stays open then.

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectType.h"

#include <memory>

class KxDtmContourLineDecision;
class KxDtmLineTypeField;

class KxContourLineDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16330;
    static constexpr int kLevel = 16331;
    static constexpr int kMask = 16332;
    static constexpr int kName = 16261;
    static constexpr int kObjectType = 16262;
    static constexpr int kObjectTypeText = 16263;
    static constexpr int kLineSample = 16264;

    KxContourLineDialog(const KxDtmContourLineDecision& decision, kxw::Wnd* parent);
    ~KxContourLineDialog() override;

    double Level() const { return m_level; }
    const QString& Mask() const { return m_mask; }
    const QString& Name() const { return m_name; }
    const tag_OBJINFO& Info() const { return m_info; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// The object type of the points and polylines, chosen among the project's line types.
    void OnObjectType();

private:
    const KxDtmContourLineDecision& m_decision;
    double m_level = 0.0;
    QString m_mask;
    QString m_name;
    QString m_code;
    tag_OBJINFO m_info;
    std::unique_ptr<KxDtmLineTypeField> m_type;

    KXW_DECLARE_MAP();
};
