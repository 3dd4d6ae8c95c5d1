#pragma once
// KxLineSaveDialog (dialog 16260), "Linie ins Projekt": the name ("&Name", the project's next polyline name
// proposed) and the object type ("&Objektart...", its description and line sample shown beside it) of the polyline
// that a model line becomes in the project. OK refuses an invalid name (the project reports it) and keeps the
// object type for the next time (CODE in section "LineSaveDialog").

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectType.h"

#include <memory>

class KxDtmLineNameDecision;
class KxDtmLineTypeField;

class KxLineSaveDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16260;
    static constexpr int kName = 16261;
    static constexpr int kObjectType = 16262;
    static constexpr int kTypeText = 16263;
    static constexpr int kLineSample = 16264;

    KxLineSaveDialog(const KxDtmLineNameDecision& decision, kxw::Wnd* parent);
    ~KxLineSaveDialog() override;

    /// The answer after OK: the trimmed name and the object type.
    const QString& Name() const { return m_name; }
    const tag_OBJINFO& Info() const { return m_info; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// "&Objektart...": the object type among the project's line types.
    void OnObjectType();

private:
    const KxDtmLineNameDecision& m_decision;
    QString m_name;
    QString m_code;
    tag_OBJINFO m_info;
    std::unique_ptr<KxDtmLineTypeField> m_type;

    KXW_DECLARE_MAP();
};
