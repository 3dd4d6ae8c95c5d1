// KxMeanCoorDialog: the tolerances of the mean of equally named points and its run.

#include "ptselect/ui/KxMeanCoorDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "ptselect/KxMeanCoor.h"

// Describes the dialog's controls as a resource and runs the averaging from them. OnInitDialog
// fills the members from the settings, DoDataExchange moves them to and from the controls, and
// OnOK turns the controls into KxMeanCoor options. The end code carries the outcome: a merge
// stores the settings and ends with IDOK, every other result ends as cancelled.
KXW_REGISTER_RESOURCES(KxMeanCoorDialog)
{
    using D = KxMeanCoorDialog;
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Mittelung gleichnamiger Punkte"));
    d.font(u"Microsoft Sans Serif", 8);
    d.label(-1, QString::fromUtf8("&Lage mitteln innerhalb Toleranz (m)")).edit(D::kPositionTolerance);
    d.label(-1, QString::fromUtf8("&Höhe mitteln innerhalb Toleranz (m)")).edit(D::kHeightTolerance);
    d.check(D::kPositionsAnyway, QString::fromUtf8("&Bei Überschreiten der Höhentoleranz Lage trotzdem mitteln"));
    d.check(D::kList, QString::fromUtf8("&Protokoll erstellen und zeigen"));
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxMeanCoorDialog::KxMeanCoorDialog(KxCoorBase& project, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project)
{}

KxMeanCoorDialog::~KxMeanCoorDialog() = default;

bool KxMeanCoorDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("HZTOL"), &m_positionTolerance);
    LoadINI(QStringLiteral("VTTOL"), &m_heightTolerance);
    LoadINI(QStringLiteral("LIST"), &m_list);
    LoadINI(1, QStringLiteral("MeanCoorDialog"));
    // No settings key belongs to this member, so it is reset by hand; otherwise a dialog object
    // shown twice would keep the earlier tick.
    m_positionsAnyway = 0;
    return KxDialog::OnInitDialog();
}

void KxMeanCoorDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPositionTolerance, m_positionTolerance);
    kxw::DDX_Text(dx, kHeightTolerance, m_heightTolerance);
    kxw::DDX_Check(dx, kPositionsAnyway, m_positionsAnyway);
    kxw::DDX_Check(dx, kList, m_list);
}

void KxMeanCoorDialog::OnOK()
{
    // A failed transfer leaves the dialog open and nothing is merged.
    if (!UpdateData(true)) return;
    KxMeanCoor::Options options;
    // The numbers are read from the controls, while the string members keep the same fields as
    // text for the settings.
    options.positionTolerance = GetDoubleOf(kPositionTolerance);
    options.heightTolerance = GetDoubleOf(kHeightTolerance);
    options.positionsAnyway = m_positionsAnyway;
    options.list = m_list;
    // Built in every case and declared before the merge object, so the reference handed to it
    // stays valid for the whole run.
    KxDialogFeedback own(this);
    KxFeedback& feedback = m_pFeedback ? *m_pFeedback : own;
    KxCoreServices& services = KxCoreServices::Get();
    KxMeanCoor mean(m_project, services.GetReports(1), feedback);
    const KxMeanCoor::Result result = mean.Run(options, services.GetTolerance(0, 0), services.GetTolerance(1, 0));
    // This return comes before SaveINI, so tolerances that merged nothing are not stored.
    if (result != KxMeanCoor::Result::Merged) {
        EndDialog(IDCANCEL);
        return;
    }
    SaveINI(1);
    EndDialog(IDOK);
}
