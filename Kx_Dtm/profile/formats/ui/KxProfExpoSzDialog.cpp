// KxProfExpoSzDialog: the Timpan SZ export dialog.

#include "profile/formats/ui/KxProfExpoSzDialog.h"

#include "api/KxProject.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfSzFile.h"
#include "utilities/KxFeedback.h"

// Exports two optional groups of profile points, channel and survey, each with its own check box,
// point type button and preview. Stored type texts are turned into type information when the
// dialog opens, edited through the buttons, and turned back into text after writing. CheckProject
// has to succeed before OK can do anything, because it finds the river object that the writer
// needs. The check boxes also steer, through the update handlers, which buttons and previews are
// enabled.
KXW_REGISTER_RESOURCES(KxProfExpoSzDialog)
{
    using namespace kxw::tpl;
    using D = KxProfExpoSzDialog;
    kxw::Dlg d(D::kTemplateId, u"Timpan Profile exportieren");
    d.font(u"Microsoft Sans Serif", 8).size(236, 70);
    d.check(D::kChannel, u"Profilpunkte der Fahrrinne", TabStop).at(7, 9, 110, 10);
    d.button(D::kChannelType, u"&HZ...", TabStop).at(120, 7, 40, 14);
    d.label(D::kChannelPreview, u"").at(164, 9, 65, 10);
    d.check(D::kSurvey, u"Profilpunkte der Aufnahme", TabStop).at(7, 29, 110, 10);
    d.button(D::kSurveyType, u"&HZ...", TabStop).at(120, 27, 40, 14);
    d.label(D::kSurveyPreview, u"").at(164, 29, 65, 10);
    d.defButton(IDOK, u"OK").at(128, 49, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(179, 49, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The button and the preview of a group share one update handler, so both follow the group's check
// box without a click handler of their own.
KXW_MAP(KxProfExpoSzDialog, KxProfExchangeDialog)
    .onControl(kxm::BN_CLICKED, KxProfExpoSzDialog::kChannelType, &KxProfExpoSzDialog::OnChannelType)
    .onControl(kxm::BN_CLICKED, KxProfExpoSzDialog::kSurveyType, &KxProfExpoSzDialog::OnSurveyType)
    .onUpdateUI(KxProfExpoSzDialog::kChannelType, &KxProfExpoSzDialog::OnUpdateChannel)
    .onUpdateUI(KxProfExpoSzDialog::kChannelPreview, &KxProfExpoSzDialog::OnUpdateChannel)
    .onUpdateUI(KxProfExpoSzDialog::kSurveyType, &KxProfExpoSzDialog::OnUpdateSurvey)
    .onUpdateUI(KxProfExpoSzDialog::kSurveyPreview, &KxProfExpoSzDialog::OnUpdateSurvey);

KxProfExpoSzDialog::KxProfExpoSzDialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent), m_openMode(openMode)
{
    SetPath(path);
}

// Finds the river object for the export and keeps it in m_river for OnOK. Without a project it
// shows a message and returns false, leaving m_river as it was; otherwise the result is false
// exactly when the search gives null.
bool KxProfExpoSzDialog::CheckProject()
{
    const KxProject* project = Profiles().GetCoorBase();
    if (!project) {
        Feedback().Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, KxProfSzFile::kNoHmPointsText);
        return false;
    }
    m_river = KxProfSzFile::CheckProject(Profiles(), Profiles().GetAxes(), *project, Feedback());
    return m_river != nullptr;
}

bool KxProfExpoSzDialog::OnInitDialog()
{
    // The channel type is tied to its key before the shared settings are loaded, and both precede
    // the base OnInitDialog.
    LoadINI(KxProfExchange::KeyInfoR(), &m_infoR);
    LoadSharedSettings();
    const bool result = KxProfExchangeDialog::OnInitDialog();
    // The conversion has to wait until the texts are loaded; done earlier, the previews would show
    // the types from before loading.
    m_channelInfo = PointTypeOf(m_infoR);
    m_pointInfo = PointTypeOf(m_info);
    ShowPointType(m_channelInfo, kChannelPreview);
    ShowPointType(m_pointInfo, kSurveyPreview);
    return result;
}

void KxProfExpoSzDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kChannel, m_channel);
    kxw::DDX_Check(dx, kSurvey, m_survey);
}

// The chosen type goes into m_channelInfo and the preview at once, but its text form in m_infoR
// follows only in OnOK, so cancelling stores nothing.
void KxProfExpoSzDialog::OnChannelType()
{
    QueryPointType(m_channelInfo, kPointTypeCaption, kChannelPreview);
}

void KxProfExpoSzDialog::OnSurveyType()
{
    QueryPointType(m_pointInfo, kPointTypeCaption, kSurveyPreview);
}

void KxProfExpoSzDialog::OnUpdateChannel(kxw::CmdUI* ui)
{
    // Reads the control itself, since m_channel is only as fresh as the last data exchange. Only
    // the checked state, 1, enables the button and the preview.
    ui->Enable(IsDlgButtonChecked(kChannel) == 1);
}

void KxProfExpoSzDialog::OnUpdateSurvey(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kSurvey) == 1);
}

void KxProfExpoSzDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const KxProject* project = Profiles().GetCoorBase();
    // Without a project or a river object from CheckProject, the dialog stays open and nothing is
    // written.
    if (!project || !m_river) return;
    KxProfSzFile::ExportOptions options;
    options.channel = m_channel != 0;
    options.survey = m_survey != 0;
    options.channelType = m_channelInfo;
    options.surveyType = m_pointInfo;
    KxProfSzFile::ExportCounts counts;
    int written = 0;
    {
        kxw::WaitCursor wait;
        written =
            KxProfSzFile(Feedback()).Write(Profiles(), *project, *m_river, GetPath(), m_openMode, options, counts);
    }
    // Channel and survey on one horizon: the dialog stays open for another choice.
    if (!written && options.channel && options.survey &&
        KxObjectTypes::GetHorizon(options.channelType) == KxObjectTypes::GetHorizon(options.surveyType))
        return;
    // The summary appears only if something was written. A result of 0 outside the shared-horizon
    // case above, for example with only the channel checked, skips it but still stores the
    // settings and closes the dialog.
    if (written)
        Feedback().Ask(KxProfExchange::Module(), GetHelpID(), KxProfSzFile::kSummaryPicture, 0,
                       KxProfSzFile::kSummaryText, counts.written, counts.channel, counts.survey);
    // The type information goes back into its text form before SaveINI, which would otherwise
    // store the types the dialog was opened with.
    m_infoR = PointTypeText(m_channelInfo);
    StorePointType();
    SaveINI(1);
    EndDialog(IDOK);
}
