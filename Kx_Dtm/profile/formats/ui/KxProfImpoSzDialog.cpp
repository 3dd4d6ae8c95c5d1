// KxProfImpoSzDialog: the Timpan SZ import dialog, and the registration of the SZ profile format.

#include "profile/formats/ui/KxProfImpoSzDialog.h"

#include "api/KxAxes.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/ui/KxProfExpoSzDialog.h"
#include "utilities/KxFeedback.h"

namespace kxprofimposzdialog
{
// Lets the user choose what to take from an SZ file and passes that choice to KxProfSzFile, which
// reads it. Load creates the dialog, sets the feedback, has CheckFile build the reader and opens
// the dialog only if that check succeeds. This order matters: the reader is given the feedback
// when it is built, OnInitDialog asks it which records the file holds, and OnOK loads through it.
// The axis pointers gathered by the constructor fill the axis box and, through HasAxes, decide
// which controls are enabled.
int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfImpoSzDialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Export counterpart of Load with the same result code: 1 after OK, 0 after Cancel or when
// CheckProject refuses, in which case no dialog appears.
int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpoSzDialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckProject()) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxprofimposzdialog

KXW_REGISTER_RESOURCES(KxProfImpoSzDialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpoSzDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Timpan Profile importieren");
    d.font(u"Microsoft Sans Serif", 8).size(236, 176);
    d.check(D::kLoadFixed, u"&Querprofil-Festpunkte laden", TabStop).at(7, 9, 150, 10);
    d.check(D::kIntermediate, u"&Auch Zwischenlinien", TabStop).at(17, 23, 140, 10);
    d.button(D::kFixedType, u"&Punktart...", TabStop).at(162, 7, 67, 14);
    d.label(D::kFixedPreview, u"").at(162, 23, 67, 10);
    d.group(D::kPointsGroup, u"Profilpunkte").at(7, 40, 222, 108);
    d.label(-1, u"&Bezugsachse").at(13, 56, 50, 8);
    d.dropList(D::kAxisBox, TabStop).at(66, 54, 157, 100);
    d.check(D::kChannel, u"&Fahrrinne", TabStop).at(13, 76, 90, 10);
    d.button(D::kChannelType, u"&HZ...", TabStop).at(106, 74, 40, 14);
    d.label(D::kChannelPreview, u"").at(150, 76, 73, 10);
    d.check(D::kSurvey, u"&Aufnahme", TabStop).at(13, 98, 90, 10);
    d.button(D::kSurveyType, u"&HZ...", TabStop).at(106, 96, 40, 14);
    d.label(D::kSurveyPreview, u"").at(150, 98, 73, 10);
    d.check(D::kMsl, u"&Höhenbezug = NN", TabStop).at(13, 124, 150, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(128, 155, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(179, 155, 50, 14);
    r.AddDialog(module, d);
    // The caption has the same number as the dialog template, 17080; one is added as a string and
    // the other as a dialog.
    r.AddString(module, D::kFixedCaption, QStringLiteral("Punktart für Hektometerpunkte"));
    // Import and export are handed over as plain function pointers under one format code, so both
    // must keep the signatures of Load and Save.
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeTimpan, &kxprofimposzdialog::Load, &kxprofimposzdialog::Save);
}

// Controls that depend on the same condition share one update handler. kLoadFixed has none and so
// is not disabled here, while kChannel and kSurvey are listed with their own groups because they
// also depend on the file's content.
KXW_MAP(KxProfImpoSzDialog, KxProfExchangeDialog)
    .onControl(kxm::BN_CLICKED, KxProfImpoSzDialog::kFixedType, &KxProfImpoSzDialog::OnFixedType)
    .onControl(kxm::BN_CLICKED, KxProfImpoSzDialog::kChannelType, &KxProfImpoSzDialog::OnChannelType)
    .onControl(kxm::BN_CLICKED, KxProfImpoSzDialog::kSurveyType, &KxProfImpoSzDialog::OnSurveyType)
    .onUpdateUI(KxProfImpoSzDialog::kIntermediate, &KxProfImpoSzDialog::OnUpdateFixed)
    .onUpdateUI(KxProfImpoSzDialog::kFixedType, &KxProfImpoSzDialog::OnUpdateFixed)
    .onUpdateUI(KxProfImpoSzDialog::kFixedPreview, &KxProfImpoSzDialog::OnUpdateFixed)
    .onUpdateUI(KxProfImpoSzDialog::kPointsGroup, &KxProfImpoSzDialog::OnUpdateAxis)
    .onUpdateUI(KxProfImpoSzDialog::kAxisBox, &KxProfImpoSzDialog::OnUpdateAxis)
    .onUpdateUI(KxProfImpoSzDialog::kMsl, &KxProfImpoSzDialog::OnUpdateAxis)
    .onUpdateUI(KxProfImpoSzDialog::kChannel, &KxProfImpoSzDialog::OnUpdateChannel)
    .onUpdateUI(KxProfImpoSzDialog::kChannelType, &KxProfImpoSzDialog::OnUpdateChannel)
    .onUpdateUI(KxProfImpoSzDialog::kChannelPreview, &KxProfImpoSzDialog::OnUpdateChannel)
    .onUpdateUI(KxProfImpoSzDialog::kSurvey, &KxProfImpoSzDialog::OnUpdateSurvey)
    .onUpdateUI(KxProfImpoSzDialog::kSurveyType, &KxProfImpoSzDialog::OnUpdateSurvey)
    .onUpdateUI(KxProfImpoSzDialog::kSurveyPreview, &KxProfImpoSzDialog::OnUpdateSurvey);

KxProfImpoSzDialog::KxProfImpoSzDialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent)
{
    if (const KxAxes* axes = profiles.GetAxes()) {
        for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
            // Axes that cannot be resolved are skipped, so an index into m_axes may differ from
            // the project's index: if the second of three is missing, the third is m_axes[1]. The
            // pointers are not owned.
            if (const KxAxis* axis = axes->GetAxis(axes->GetName(i))) m_axes.push_back(axis);
        }
    }
}

bool KxProfImpoSzDialog::CheckFile(const QString& path)
{
    SetPath(path);
    m_file = std::make_unique<KxProfSzFile>(Feedback());
    return m_file->CheckFile(path);
}

bool KxProfImpoSzDialog::OnInitDialog()
{
    LoadINI(KxProfExchange::KeyInfoF(), &m_infoF);
    LoadINI(KxProfExchange::KeyInfoR(), &m_infoR);
    LoadINI(KxProfExchange::KeyMsl(), &m_msl);
    LoadSharedSettings();
    // Without axes neither channel nor survey points can be imported, so both fixed-point boxes
    // start ticked; with axes they start clear.
    m_loadFixed = m_intermediate = HasAxes() ? 0 : 1;
    // A box starts ticked only if the file has such records: with axes and a file holding a
    // channel but no survey, m_channel is 1 and m_survey 0.
    m_channel = HasAxes() && m_file && m_file->HasChannel() ? 1 : 0;
    m_survey = HasAxes() && m_file && m_file->HasSurvey() ? 1 : 0;
    const bool result = KxProfExchangeDialog::OnInitDialog();
    if (auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAxisBox))) {
        list->ResetContent();
        // Entries are added in the order of m_axes because SelectedAxis uses the box index
        // directly as an index into that vector; sorting the box would select the wrong axis.
        for (const KxAxis* axis : m_axes) {
            QString name = axis->GetName();
            // Leading blanks are dropped for display only, so "  A1" appears as "A1"; the axis is
            // later found by index, not by this text.
            while (name.startsWith(u' '))
                name.remove(0, 1);
            list->AddString(name);
        }
        if (!m_axes.empty()) list->SetCurSel(0);
    }
    // The stored texts become point types here, after loading; OnOK converts them back.
    m_fixedInfo = PointTypeOf(m_infoF);
    m_channelInfo = PointTypeOf(m_infoR);
    m_pointInfo = PointTypeOf(m_info);
    ShowPointType(m_fixedInfo, kFixedPreview);
    ShowPointType(m_channelInfo, kChannelPreview);
    ShowPointType(m_pointInfo, kSurveyPreview);
    return result;
}

void KxProfImpoSzDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLoadFixed, m_loadFixed);
    kxw::DDX_Check(dx, kIntermediate, m_intermediate);
    kxw::DDX_Check(dx, kChannel, m_channel);
    kxw::DDX_Check(dx, kSurvey, m_survey);
    kxw::DDX_Check(dx, kMsl, m_msl);
}

const KxAxis* KxProfImpoSzDialog::SelectedAxis() const
{
    const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kAxisBox));
    const int index = list ? list->GetCurSel() : -1;
    // Null when the box is missing, has no selection (index -1) or gives an index outside m_axes.
    return index >= 0 && index < static_cast<int>(m_axes.size()) ? m_axes[static_cast<std::size_t>(index)] : nullptr;
}

void KxProfImpoSzDialog::OnFixedType()
{
    QueryPointType(m_fixedInfo, kFixedCaption, kFixedPreview);
}

void KxProfImpoSzDialog::OnChannelType()
{
    QueryPointType(m_channelInfo, kPointTypeCaption, kChannelPreview);
}

void KxProfImpoSzDialog::OnSurveyType()
{
    QueryPointType(m_pointInfo, kPointTypeCaption, kSurveyPreview);
}

void KxProfImpoSzDialog::OnUpdateFixed(kxw::CmdUI* ui)
{
    // Asks the check box itself, since m_loadFixed changes only on data exchange and would lag
    // behind a click.
    ui->Enable(IsDlgButtonChecked(kLoadFixed) == 1);
}

void KxProfImpoSzDialog::OnUpdateAxis(kxw::CmdUI* ui)
{
    ui->Enable(HasAxes());
}

void KxProfImpoSzDialog::OnUpdateChannel(kxw::CmdUI* ui)
{
    const bool box = static_cast<int>(ui->m_nID) == kChannel;
    // The check box needs only axes and channel records, while its button and preview also need
    // the tick. Without the exception for the box, unticking it would disable it and it could not
    // be ticked again.
    ui->Enable(HasAxes() && m_file && m_file->HasChannel() && (box || IsDlgButtonChecked(kChannel) == 1));
}

void KxProfImpoSzDialog::OnUpdateSurvey(kxw::CmdUI* ui)
{
    const bool box = static_cast<int>(ui->m_nID) == kSurvey;
    ui->Enable(HasAxes() && m_file && m_file->HasSurvey() && (box || IsDlgButtonChecked(kSurvey) == 1));
}

void KxProfImpoSzDialog::OnOK()
{
    // The transfer must come first, as the options below are read from the members it fills. If it
    // fails, or no reader exists, the dialog stays open.
    if (!UpdateData(true) || !m_file) return;
    KxProfSzFile::ImportOptions options;
    options.loadFixed = m_loadFixed != 0;
    options.intermediate = m_intermediate != 0;
    options.channel = m_channel != 0 && HasAxes();
    options.survey = m_survey != 0 && HasAxes();
    options.msl = m_msl != 0;
    options.fixedType = m_fixedInfo;
    options.channelType = m_channelInfo;
    options.surveyType = m_pointInfo;
    // Null without axes, but channel and survey are then both false as well.
    options.river = SelectedAxis();
    int loaded = 0;
    {
        // The inner block ends the wait cursor as soon as loading returns, before the dialog
        // closes.
        kxw::WaitCursor wait;
        loaded = m_file->LoadProfiles(Profiles(), Profiles().GetCoorBase(), options);
    }
    // When nothing was loaded the dialog stays open with the settings unsaved, so the user can
    // change the choice or cancel.
    if (!loaded) return;
    // The texts must be refreshed before SaveINI, or the point types chosen in this session would
    // not be in the members that OnInitDialog loads.
    m_infoF = PointTypeText(m_fixedInfo);
    m_infoR = PointTypeText(m_channelInfo);
    StorePointType();
    SaveINI(1);
    EndDialog(IDOK);
}
