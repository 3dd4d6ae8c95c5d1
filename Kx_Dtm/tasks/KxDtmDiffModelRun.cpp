// KxDtmDiffModelRun: the difference model, the volumes and the REB 22.013 output of a task.

#include "tasks/KxDtmDiffModelRun.h"

#include "api/KxProject.h"
#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "platform/KxResourceRegistry.h"
#include "tasks/KxDtmReb22013File.h"
#include "tasks/KxDtmRebChecks.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxDtmDiffModelRun)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxDtmDiffModelRun::kNoOverlap,
                QString::fromUtf8("Die beiden DGM überlappen sich nicht.\n\nPrüfen Sie bitte die Koordinatensysteme."));
}

namespace kxdtmdiffmodelrun
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;

// Empty for a model that belongs to no project.
QString ProjectNameOf(const KxDtmFacade& model)
{
    const KxProject* project = model.GetProject();
    return project ? project->GetName(0) : QString();
}
} // namespace kxdtmdiffmodelrun

double KxDtmDiffModelRun::ProposedPlaneHeight(KxDtmFacade& own)
{
    double minimum = 0.0, maximum = 0.0;
    if (!own.GetMinMaxHeight(&minimum, &maximum)) return 0.0;
    // A range from 100 m to 140 m proposes 120 m.
    return 0.5 * (minimum + maximum);
}

bool KxDtmDiffModelRun::Overlaps(KxDtmFacade& own, const Choice& choice)
{
    if (!choice.earlier) return true;
    KxRect earlier, later;
    KxDtmBase* before = choice.earlier->GetDtmBase();
    KxDtmBase* after = own.GetDtmBase();
    // A model that yields no extent counts as not overlapping, so Run refuses it with the same
    // message.
    if (!before->GetExtent(choice.borderEarlier ? 1 : 0, &earlier) ||
        !after->GetExtent(choice.borderLater ? 1 : 0, &later))
        return false;
    return earlier.IsOverlappedBy(later) != 0;
}

KxDtmVolumeOptions KxDtmDiffModelRun::Options(const Choice& choice)
{
    KxDtmVolumeOptions options;
    // One field with two meanings: a shift added to the earlier model, or the height of the plane
    // itself when there is no such model.
    options.volumes.earlierHeight = choice.earlier ? choice.earlierShift : choice.planeHeight;
    options.volumes.laterShift = choice.laterShift;
    // Border and hole settings of the earlier survey are masked without a model, so values left in
    // the choice have no effect against the plane.
    options.volumes.borderEarlier = choice.earlier && choice.borderEarlier;
    options.volumes.borderLater = choice.borderLater;
    options.volumes.excludeHolesEarlier = choice.earlier && choice.holesEarlier;
    options.volumes.excludeHolesLater = choice.holesLater;
    options.newPoints = choice.newPoints ? 1 : 0;
    options.cutLines = choice.cutLine ? 1 : 0;
    // -1 stands for no list. A volume run passes the report kind on, except against the plane:
    // reportKind 1 without an earlier model still gives 0.
    if (choice.mode == 0)
        options.listMode = -1;
    else
        options.listMode = choice.earlier ? choice.reportKind : 0;
    return options;
}

KxDtmDiffModelRun::Outcome KxDtmDiffModelRun::Run(KxDtmFacade& own, const Choice& choice, const QString& rebPath,
                                                  const QString& date, const QString& time, KxReports* reports,
                                                  KxStdType* registry, KxFeedback& feedback)
{
    using namespace kxdtmdiffmodelrun;
    // The overlap is tested before anything is built, so a refusal leaves the own model as it was.
    if (!Overlaps(own, choice)) {
        feedback.Ask(kModule, 0, kPicture, 0, kNoOverlap);
        return Outcome::kNoOverlap;
    }
    if (!own.BuildDifferenceModel(choice.earlier, Options(choice), feedback, reports)) return Outcome::kFailed;
    // The REB output belongs to volume runs only; a set reb flag is ignored in mode 0.
    if (choice.mode != 1 || !choice.reb) return Outcome::kDone;
    return WriteReb(own, choice, rebPath, date, time, registry, feedback) ? Outcome::kDone : Outcome::kRebStopped;
}

bool KxDtmDiffModelRun::WriteReb(KxDtmFacade& own, const Choice& choice, const QString& rebPath, const QString& date,
                                 const QString& time, KxStdType* registry, KxFeedback& feedback)
{
    using namespace kxdtmdiffmodelrun;
    // The own model is always the later survey; swapping the two would exchange the roles in the
    // checks and in the file.
    const KxDtmRebChecks::Survey later{own.GetDtmBase(), ProjectNameOf(own), choice.borderLater};
    KxDtmRebChecks::Survey earlier;
    if (choice.earlier) earlier = {choice.earlier->GetDtmBase(), ProjectNameOf(*choice.earlier), choice.borderEarlier};
    // A null pointer tells the checks that there is no earlier model; the empty Survey itself is
    // never passed to them.
    const KxDtmRebChecks::Findings findings = KxDtmRebChecks::Run(later, choice.earlier ? &earlier : nullptr, feedback);
    // A stopped pairing ends here, before any finding is shown, and is the only case that Run
    // turns into kRebStopped.
    if (!findings.paired) return false;
    KxDtmRebChecks::Show(findings, feedback);
    // Differing borders prevent the file but are no abort: the findings have been shown, and true
    // lets Run report kDone for the finished volumes.
    if (!findings.bordersIdentical) return true;
    KxDtmReb22013File::Content content;
    content.ownName = later.name;
    content.otherName = earlier.name;
    content.later = later.model;
    content.earlier = earlier.model;
    // The same selection as in Options. Both must stay alike, or the file would state another
    // height than the one the volumes were computed with.
    content.earlierValue = choice.earlier ? choice.earlierShift : choice.planeHeight;
    content.laterShift = choice.laterShift;
    content.date = date;
    content.time = time;
    // The message naming the path appears only when Write reports success.
    if (KxDtmReb22013File::Write(rebPath, content, registry, feedback))
        feedback.Ask(kModule, 0, kPicture, 0, KxDtmReb22013File::kWritten, rebPath);
    return true;
}
