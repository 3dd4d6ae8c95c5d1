// KxSampleProfilePlan: the profile plan of the sample job (see the header).

#include "KxSampleProfilePlan.h"

#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "sheet/KxDrawSheet.h"

#include <QDir>

#include <vector>

namespace
{
/// The plan types of a long profile and of a cross section.
constexpr unsigned kSampleProfilePlanLong = 2;
constexpr unsigned kSampleProfilePlanCross = KxProfileSet::kCrossSections;
} // namespace

// The three plans go into one drawing document, and their order in the table sets the order in
// which they are drawn.
bool KxSampleProfilePlan::Write(KxCoorBase& project, const QString& folder, KxFeedback& feedback)
{
    KxDrawDoc doc{KxCoreServices::Get()};
    const std::vector<KxProject*> projects{&project};
    // The value is the station in metres for a cross section; the long profile passes 0.0.
    const struct
    {
        unsigned type;
        double value;
    } plans[] = {{kSampleProfilePlanLong, 0.0}, {kSampleProfilePlanCross, 100.0}, {kSampleProfilePlanCross, 200.0}};
    for (const auto& plan : plans) {
        KxProfileSetRequest request;
        request.name = QStringLiteral("A1");
        request.type = plan.type;
        request.value = plan.value;
        // The request holds a pointer to the vector, which therefore has to outlive the loop.
        request.projects = &projects;
        // Leaving here skips the save, so a failed plan writes no drawing.
        if (!doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback)) return false;
    }
    // Collected after the last plan, when the sheet count is final.
    std::vector<KxDrawSheet*> sheets;
    for (int i = 0; i < doc.GetSheetCount(); ++i)
        sheets.push_back(doc.GetSheet(i));
    const QString path = QDir(folder).filePath(QStringLiteral("Profilplan.M"));
    return doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback) == 1;
}
