/*
 * Runs a list of file jobs through one configured point transformation and sums up what was
 * written. Run hands each job to TransFile with a fresh counter, adds that counter to the totals
 * and, if the list template was loaded, writes a row for the file. A job that cannot be opened
 * leaves the loop at once, so neither list nor total appears; otherwise both follow after the last
 * job. The row and total helpers work on the values Run gives them.
 */
#include "filetrans/KxPointTransRun.h"

#include "app/KxReports.h"
#include "platform/KxTrace.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

namespace kxpointtransrun
{
const QString kModule = QStringLiteral("AllTran");
constexpr unsigned kDialogId = 23530;
constexpr unsigned kResultPicture = 1055;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
// The first number is the points written, the second those of them with height; ReportTotal passes
// them in this order.
const QString kTotal = QStringLiteral("Es wurden insgesamt %Id Punkte (davon %Id mit Höhe) transformiert.");
} // namespace kxpointtransrun

// The transformation is held by reference and has to outlive this object.
KxPointTransRun::KxPointTransRun(KxStdType* registry, const KxPointFileTrans& transformation)
    : m_registry(registry), m_transformation(transformation)
{}

KxFeedback& KxPointTransRun::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

QString KxPointTransRun::Description(unsigned type) const
{
    // The first match wins, so a type found among the geographic ones is not looked up among the
    // points; an unknown type gives an empty name.
    for (unsigned category : {unsigned(KxStdType::kGeographic), unsigned(KxStdType::kPoints)}) {
        const int count = m_registry->GetTypeCount(category, 1);
        for (int i = 0; i < count; ++i)
            if (m_registry->GetType(i, category, 1) == type) return m_registry->GetDescription(i, category, 1);
    }
    return QString();
}

// Needs m_reports to be set; Run ensures this by calling it only when list is true.
void KxPointTransRun::ReportRow(const KxPointFileTrans::Job& job, std::int64_t points) const
{
    m_reports->SetListValue(QStringLiteral("$FILE1"), job.input);
    m_reports->SetListValue(QStringLiteral("$TYPE1"), Description(job.inputType));
    m_reports->SetListValue(QStringLiteral("$FILE2"), job.output);
    m_reports->SetListValue(QStringLiteral("$TYPE2"), Description(job.outputType));
    m_reports->SetListValue(QStringLiteral("PTCOUNT"), points);
}

void KxPointTransRun::ReportTotal(const Result& result) const
{
    using namespace kxpointtransrun;
    if (result.points.written > 0)
        Feedback().Ask(kModule, kDialogId, kResultPicture, 0, kTotal, result.points.written, result.points.withHeight);
    else
        Feedback().Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
}

KxPointTransRun::Result KxPointTransRun::Run(const std::vector<KxPointFileTrans::Job>& jobs)
{
    Result result;
    const bool list = m_reports && m_reports->LoadTemplate(QStringLiteral("Trans.CoorFiles"), 0);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const KxPointFileTrans::Job& job = jobs[i];
        if (m_batch) {
            kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() Prepare BAT line %3Id"), std::int64_t(i + 1));
            kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() BAT line: %s %d %s %d"), job.input, int(job.inputType),
                       job.output, int(job.outputType));
        }
        KxPointFileTrans::Counts file;
        const KxPointFileTrans::Outcome outcome = m_transformation.TransFile(job, file);
        // The result goes back with completed still false, but with the counts of the files done
        // before.
        if (outcome == KxPointFileTrans::Outcome::kNoInputObject || outcome == KxPointFileTrans::Outcome::kNotOpened)
            return result;
        // A stopped file is not counted as a file, yet its points already written enter the totals
        // and its row.
        if (outcome == KxPointFileTrans::Outcome::kDone) ++result.files;
        result.points.written += file.written;
        result.points.withHeight += file.withHeight;
        kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() File %s transformed"), job.input);
        if (list) ReportRow(job, file.written);
        kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() Files closed"));
    }
    kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() Transformation of %d files done"), int(jobs.size()));
    if (list) m_reports->OutputList(1);
    ReportTotal(result);
    result.completed = true;
    return result;
}
