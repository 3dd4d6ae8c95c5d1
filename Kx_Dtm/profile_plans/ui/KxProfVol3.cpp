/*
 * Runs the volume task from the last wizard page. OnOK goes through the checks in a fixed order
 * and hands over to Run, which draws the plans, computes and writes the results through the
 * dialog. Everything the user can decline is asked before Run starts the process. One button both
 * starts and stops the task, so its text and the process state have to change together.
 */
#include "profile_plans/ui/KxProfVol3.h"

#include "files/KxFile.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "profile_plans/KxPosition.h"
#include "profile_plans/KxProfVolume.h"
#include "profile_plans/ui/KxProfVolumeDialog.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace kxprofvol3
{
constexpr unsigned kInfoBox = 1055;
constexpr unsigned kWarning = 1085;
/// KxFile: create, asking 1106 for an existing file ("&Überschreiben", "&Neuer Name...").
constexpr int kAskOverwrite = 8;
/// Close: an empty file that this object made goes again.
constexpr int kRemoveEmpty = 0;
} // namespace kxprofvol3

KXW_REGISTER_RESOURCES(KxProfVol3)
{
    using P = KxProfVol3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, KxProfRunPage::Template({P::kTemplateId, P::kLabel, P::kProgressBar, P::kProgressText},
                                                {17793, 17794, 17795, 30, 51, 16}));
    r.AddString(module, static_cast<int>(P::kAbortText), QStringLiteral("&Abbrechen"));
    r.AddString(module, static_cast<int>(P::kStartText), QStringLiteral("&Start"));
    r.AddString(module, static_cast<int>(P::kCancelledText),
                QString::fromUtf8("Die Mengenermittlung wurde abgebrochen oder ist fehlgeschlagen. Die bis dahin "
                                  "gezeichneten Querprofilpläne bleiben erhalten; eine Ergebnisübersicht und eine "
                                  "Datei nach REB 21.013 wurden nicht erzeugt."));
    r.AddString(module, static_cast<int>(P::kNoPositionText),
                QString::fromUtf8("Die Mengenermittlung muss mindestens eine Position aufweisen."));
}

KxProfVol3::KxProfVol3(KxProfVolumeDialog& wizard, QString& label)
    : KxProfRunPage({kTemplateId, kLabel, kProgressBar, kProgressText}, label), m_wizard(wizard)
{}

KxProfVol3::~KxProfVol3() = default;

bool KxProfVol3::OnSetActive()
{
    const bool result = KxStepPage::OnSetActive();
    // The text follows the process state, so a page shown again during a run still offers the
    // abort.
    SetTextOf(IDOK, kxw::LoadString(IsProcessStarted() ? kAbortText : kStartText));
    return result;
}

QString KxProfVol3::ChooseRebFile()
{
    // A label of blanks counts as empty: "  Los 2 " gives "Los 2.6D", blanks alone give
    // "REB21013.6D".
    const QString name = (m_designation.trimmed().isEmpty() ? QStringLiteral("REB21013") : m_designation.trimmed()) +
                         QStringLiteral(".6D");
    KxFile file;
    // The file is opened just to let the user confirm or change the name; WriteReb21013 writes the
    // content after the computation. The name is read back because it may differ from the
    // proposal.
    if (!file.Open(name, kxprofvol3::kAskOverwrite)) return QString();
    const QString chosen = QFileInfo(file.GetName()).absoluteFilePath();
    file.Close(kxprofvol3::kRemoveEmpty);
    return chosen;
}

void KxProfVol3::OnOK()
{
    // Has to come first: a click during a run lands here again and must not start a second run.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    if (!m_wizard.PositionsPage().PrepareSet()) return;
    // Comes after PrepareSet and before the save offer. The count also sets the progress shares in
    // Run.
    const int selected = m_wizard.TakeSelection();
    if (selected == 0) {
        kxw::Trace(QStringLiteral("KxProfVol3.OnOK(): No computation because of none selected positions."));
        m_wizard.Feedback().Ask(KxPosition::Module(), kTemplateId, kxprofvol3::kInfoBox, 0, kNoPositionText);
        return;
    }
    // Comes before QuerySave, so that a set without a file name has a proposal when saving is
    // offered.
    m_wizard.ProposeFileName();
    if (!m_wizard.GetVolume().QuerySave()) {
        kxw::Trace(QStringLiteral("KxProfVol3.OnOK(): No computation because of CANCEL in saving positions to file."));
        return;
    }
    if (!m_wizard.CheckHorizons()) {
        kxw::Trace(QStringLiteral("KxProfVol3.OnOK(): No computation because CheckUniqueHzCodes() failed."));
        return;
    }
    QString rebFile;
    if (m_wizard.OptionsPage().m_reb) {
        rebFile = ChooseRebFile();
        if (rebFile.isEmpty()) return;
    }
    if (!Run(selected, rebFile)) {
        SetTextOf(IDOK, kxw::LoadString(kStartText));
        m_wizard.Feedback().Ask(KxPosition::Module(), kTemplateId, kxprofvol3::kWarning, 0, kCancelledText);
        return;
    }
    KxStepPage::OnOK();
}

bool KxProfVol3::Run(int selected, const QString& rebFile)
{
    m_wizard.EndTaskAtFrame();
    SetTextOf(IDOK, kxw::LoadString(kAbortText));
    StartProcess(0u);
    m_wizard.SetPlanTitle(m_designation);
    // Drawing the plans counts as much as computing one position. With 3 positions the share is
    // 25: the plans take 0 to 25 percent and the computation the remaining 75.
    const double share = 100.0 / (selected + 1);
    // The computation works on the plans that CreatePlan leaves behind, so it is not started when
    // drawing fails or is cancelled.
    bool done = m_wizard.CreatePlan(this, 0.0, share) && m_wizard.RunComputation(this, share, 100.0 - share);
    if (done) {
        if (m_wizard.OptionsPage().m_overview) m_wizard.DrawResultSheet(m_designation);
        if (!rebFile.isEmpty()) m_wizard.WriteReb21013(rebFile, m_designation);
    }
    // Reached after success and failure alike; without it the next click would be taken for an
    // abort.
    EndProcess();
    return done;
}
