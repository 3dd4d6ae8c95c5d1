/*
 * Brings a file choice to the point where KxRawFile can read it. Native choices go straight to
 * file.Prepare; others are filtered, converted by the driver into one Z-file and then prepared as
 * a native choice.
 */
#include "rawconv/KxRawPrepare.h"

#include "rawconv/KxRawFormatFilter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawTexts.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileChoice.h"
#include "rawfile/KxZFileChoiceDecision.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

KxRawPrepare::KxRawPrepare(KxFeedback& feedback, KxReports* reports) : m_feedback(feedback), m_reports(reports)
{
}

int KxRawPrepare::Prepare(KxRawFile& file, const KxZFileChoice& choice)
{
    if (choice.typePosition == 1 || choice.paths.isEmpty())
        return file.Prepare(choice);
    // Position 1 is the native format, hence the shift by one.
    const unsigned rawType = KxRawType().GetType(choice.typePosition - 1);
    if (!KxRawReformatDriver::HasConverter(rawType)) {
        m_feedback.Ask(kxraw::RawModule(), 0, 1065, 0, 1003u);
        return 0;
    }
    // A copy, because the filter takes files off the list while the choice is constant.
    QStringList paths = choice.paths;
    if (!KxRawFormatFilter::EliminateBad(rawType, paths, m_feedback))
        return 0;
    KxRawReformatDriver driver(m_feedback, m_reports);
    QString zFile;
    if (!driver.Reformat(paths, rawType, zFile))
        return 0;
    // Announced before the check for an empty result, so the warnings are told even when nothing
    // was written.
    if (driver.GetWarningCount() != 0 && m_reports)
        m_reports->ShowErrMessage(kxw::Format(kxraw::Text(6355), driver.GetWarningCount()));
    // QFileInfo gives size 0 for a missing file, so this covers both a missing and an empty
    // Z-file.
    if (paths.isEmpty() || QFileInfo(zFile).size() < 1) {
        m_feedback.Ask(kxraw::RawModule(), 0, 1050, 0, 1004u);
        return 0;
    }
    return file.Prepare({1, {zFile}, choice.pkuMethod, choice.pkuFile});
}

int KxRawPrepare::Prepare(KxRawFile& file)
{
    KxZFileChoiceDecision decision(false);
    if (!m_feedback.Decide(decision))
        return 0;
    return Prepare(file, decision.choice);
}
