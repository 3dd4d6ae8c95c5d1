/*
 * Keeps one point type for a dialog and ties it to three of the dialog's controls, which are
 * looked up by id at each use. Choose and SetInfo both store the type and then refresh the
 * preview, so label and m_info stay in step.
 */
#include "profile/ui/KxProfPointTypeRow.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialog.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"

namespace kxprofpointtyperow
{
/// The preview mode of the label: the type's description.
constexpr int kDescription = 2;
} // namespace kxprofpointtyperow

QString KxProfPointTypeRow::ButtonText()
{
    return QStringLiteral("P&unktart...");
}

QString KxProfPointTypeRow::ChoiceTitle()
{
    return QStringLiteral("Profilpunkte");
}

KxProfPointTypeRow::KxProfPointTypeRow(KxDialog& dialog, int checkId, int buttonId, int previewId)
    : m_dialog(dialog), m_checkId(checkId), m_buttonId(buttonId), m_previewId(previewId),
      m_preview(std::make_unique<KxObjectTypePreview>(dialog))
{
    // ShowPreview and Choose may read the type before one is chosen, so it gets its start values
    // here.
    KxObjectTypes::ResetObjInfo(&m_info);
}

KxProfPointTypeRow::~KxProfPointTypeRow() = default;

bool KxProfPointTypeRow::IsChecked() const
{
    const auto* box = m_dialog.GetDlgItemAs<kxw::Button>(m_checkId);
    // A dialog without the check box counts as not checked.
    return box && box->GetCheck() != 0;
}

void KxProfPointTypeRow::Enable(bool own)
{
    for (const int id : {m_buttonId, m_previewId})
        if (kxw::Wnd* control = m_dialog.GetDlgItem(id)) control->EnableWindow(own);
}

void KxProfPointTypeRow::ShowPreview()
{
    m_preview->SetPreview(m_previewId, m_info, kxprofpointtyperow::kDescription);
}

bool KxProfPointTypeRow::Choose(KxFeedback& feedback)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // The choice works on a copy, so a cancelled one leaves the stored type and its preview as
    // they were.
    tag_OBJINFO chosen = m_info;
    const bool confirmed = types && types->QueryPointInfos(ChoiceTitle(), &chosen, feedback);
    static_cast<kxw::Dialog&>(m_dialog).GotoDlgCtrl(m_dialog.GetDlgItem(IDOK));
    if (!confirmed) return false;
    m_info = chosen;
    ShowPreview();
    return true;
}

void KxProfPointTypeRow::SetInfo(const tag_OBJINFO& info)
{
    m_info = info;
    ShowPreview();
}
