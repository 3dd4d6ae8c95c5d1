/*
 * Links a dialog's object type with its stored code text, its two preview controls and the
 * project's line type query; the type itself stays with the caller as a tag_OBJINFO that is passed
 * in by reference.
 */
#include "facade/ui/KxDtmLineTypeField.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"

namespace kxdtmlinetypefield
{
/// The previews of the object type: its description and its line sample.
constexpr int kDescription = 2;
constexpr int kLineStyle = 7;
} // namespace kxdtmlinetypefield

KxDtmLineTypeField::KxDtmLineTypeField(KxDialog& dialog, int descriptionId, int sampleId)
    : m_dialog(dialog), m_descriptionId(descriptionId), m_sampleId(sampleId),
      m_preview(std::make_unique<KxObjectTypePreview>(dialog))
{}

KxDtmLineTypeField::~KxDtmLineTypeField() = default;

void KxDtmLineTypeField::FromCode(const QString& code, tag_OBJINFO& info)
{
    // With an empty code, or without the object type service, info stays as the caller set it.
    if (code.isEmpty()) return;
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) types->ObjInfoFromString(code, &info, 0, 0);
}

void KxDtmLineTypeField::Show(const tag_OBJINFO& info)
{
    m_preview->SetPreview(m_descriptionId, info, kxdtmlinetypefield::kDescription);
    m_preview->SetPreview(m_sampleId, info, kxdtmlinetypefield::kLineStyle);
}

bool KxDtmLineTypeField::Choose(KxProject* project, const QString& name, tag_OBJINFO& info)
{
    if (!project) return false;
    KxDialogFeedback feedback(&m_dialog);
    // The query works on a copy, so a cancelled choice leaves the caller's info and the previews
    // unchanged.
    tag_OBJINFO chosen = info;
    if (!project->QueryLineType(name.trimmed(), chosen, feedback)) return false;
    info = chosen;
    Show(info);
    return true;
}
