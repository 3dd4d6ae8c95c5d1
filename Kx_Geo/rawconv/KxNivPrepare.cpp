/*
 * Turns the files chosen in the levelling dialog into one native levelling file and opens that.
 * Control runs one way: Prepare drops the files of the wrong format through EliminateBad and
 * HoldsFormat, then the private Reformat asks DetectVariant for the exact type, has the option
 * sheet confirmed and starts the driver call of that type. The path of the written Z-file comes
 * back through a reference and goes into a last Prepare call as a native choice. Each step that
 * answers 0 ends the whole run, so the later ones can rely on a non-empty list and a known type.
 */
#include "rawconv/KxNivPrepare.h"

#include "rawconv/KxGeodiLabels.h"
#include "rawconv/KxLeicaDetect.h"
#include "rawconv/KxNivSheetDecision.h"
#include "rawconv/KxNivLandXMLConverter.h"
#include "rawconv/KxNivSprinterConverter.h"
#include "rawconv/KxRawFormatFilter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawTopconConverter.h"
#include "rawconv/KxSokkiaColumns.h"
#include "rawconv/KxZeissValue.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "rawfile/KxRawTexts.h"
#include "rawfile/KxZFileChoice.h"
#include "rawfile/KxZFileChoiceDecision.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace kxnivprepare
{
// This is the number in the levelling type list; the Topcon detector answers with its own raw type
// 21, so its result has to be translated and cannot be passed on as the levelling type.
constexpr unsigned kTopconType = 6;

/// The levelling types of the Zeiss detector's raw types 8 and 9; 0 for any other.
unsigned ZeissLevellingType(int rawType)
{
    // The two number ranges overlap: raw type 8 is levelling type 7, while levelling type 8 is raw
    // type 9. A detector result must therefore pass through here before it is compared with a
    // levelling type.
    return rawType == 8 ? 7 : rawType == 9 ? 8 : 0;
}
} // namespace kxnivprepare

KxNivPrepare::KxNivPrepare(KxFeedback& feedback, KxReports* reports) : m_feedback(feedback), m_reports(reports)
{
}

// Asks by family, not by exact type: with type 3 chosen, a file detected as 4 also passes, and the
// same holds for 7 and 8. Which of the two it is gets settled later in DetectVariant. The 0 given
// to the detectors stands where DetectVariant gives 1.
bool KxNivPrepare::HoldsFormat(unsigned nivType, const QString& path, KxFeedback& feedback)
{
    switch (nivType) {
    case 2:
        return DetectGeodiType(path, 0, feedback) == 2;
    case 3:
    case 4: {
        const int type = DetectLeicaType(path, 0, feedback);
        return type == 3 || type == 4;
    }
    case 5: {
        const int type = DetectSokkiaType(path, 0, feedback);
        return type == 5 || type == 6;
    }
    case kxnivprepare::kTopconType:
        return KxRawTopconConverter::DetectTopconType(path, 0, feedback) == 21;
    case 7:
    case 8:
        return kxnivprepare::ZeissLevellingType(DetectZeissType(path, 0, feedback)) != 0;
    case 9:
        return KxNivSprinterConverter::DetectLeicaSprinterType(path, 0, feedback) == 25;
    case KxNivLandXMLConverter::kNivType:
        return KxNivLandXMLConverter::DetectNivLandXMLType(path, 0, feedback) != 0;
    default:
        // The types whose file class detects its own files: none of them is converted here.
        return false;
    }
}

int KxNivPrepare::EliminateBad(unsigned nivType, QStringList& paths, KxFeedback& feedback)
{
    // The filter changes paths while the predicate looks files up by index, so the lookup uses an
    // unchanged copy; otherwise the indexes would shift after the first removal.
    const QStringList given = paths;
    return KxRawFormatFilter::KeepMatching(
        paths, [&](qsizetype i) { return HoldsFormat(nivType, given[i], feedback); }, kxraw::NivModule(), 6545,
        feedback);
}

// Runs the detectors a second time, now with 1, on the files that EliminateBad has kept. That is
// why the Sokkia branch can take any nonzero answer as type 5.
unsigned KxNivPrepare::DetectVariant(const QStringList& files, unsigned nivType)
{
    unsigned detected = 0;
    for (const QString& file : files) {
        unsigned type = 0;
        if (nivType == 2)
            type = DetectGeodiType(file, 1, m_feedback) == 2 ? 2 : 0;
        else if (nivType == 3 || nivType == 4)
            type = static_cast<unsigned>(DetectLeicaType(file, 1, m_feedback));
        else if (nivType == 5)
            type = DetectSokkiaType(file, 1, m_feedback) != 0 ? 5 : 0;
        else if (nivType == kxnivprepare::kTopconType)
            type = KxRawTopconConverter::DetectTopconType(file, 1, m_feedback) == 21 ? kxnivprepare::kTopconType : 0;
        else if (nivType == 7 || nivType == 8)
            type = kxnivprepare::ZeissLevellingType(DetectZeissType(file, 1, m_feedback));
        else if (nivType == KxNivLandXMLConverter::kNivType)
            type = static_cast<unsigned>(KxNivLandXMLConverter::DetectNivLandXMLType(file, 1, m_feedback));
        // A file that is not recognised leaves the earlier result standing: the answers 3, 0, 4
        // give 4, and 3, 0 give 3. One variant then applies to the whole list.
        if (type != 0)
            detected = type;
    }
    // The Sprinter report is not detected again: its type stands.
    return nivType == 9 ? 9 : detected;
}

int KxNivPrepare::Reformat(KxRawReformatDriver& driver, QStringList& files, unsigned nivType, QString& zFile)
{
    const unsigned detected = DetectVariant(files, nivType);
    if (detected == 0)
        return 0;
    const KxNivType types;
    KxNivSheetDecision sheet(detected, files, types.GetDescription(types.GetIndex(detected)));
    // The sheet is confirmed before the driver is called, so a cancelled sheet ends here without a
    // conversion.
    if (!m_feedback.Decide(sheet))
        return 0;
    zFile = sheet.target.zFile;
    KxNivOptions options;
    options.changePointMode = sheet.changePointMode;
    options.modeText = sheet.modeText;
    // The zeros are the sight order and the temperature decimals, which only the Leica case
    // replaces; it does so before the run is handed to the driver.
    KxNivRunSettings run{detected, 0, 0, sheet.centerLine};
    switch (detected) {
    case 2:
        driver.SetLevellingRun(run);
        return driver.ReformatNivGeodi(files, sheet.geodi, options, sheet.target);
    case 3:
    case 4: {
        run.sightOrder = sheet.sightOrderRVRV;
        run.temperatureDecimals = sheet.temperatureDecimals;
        options.sightOrderRVRV = sheet.sightOrderRVRV;
        options.strikeRepeated = 1;
        // Works on a copy because SetFixedWords overwrites entries 24 to 31. For type 3 entry 24
        // becomes 335.0723, for type 4 it becomes 335.0715.
        KxNivLeicaOptions words = sheet.leica;
        words.SetFixedWords(static_cast<int>(detected));
        driver.SetLevellingRun(run);
        return driver.ReformatNivLeica(files, words, options, sheet.target);
    }
    case 5:
        driver.SetLevellingRun(run);
        return driver.ReformatNivSokkia(files, sheet.sokkia, options, sheet.target);
    case kxnivprepare::kTopconType:
        driver.SetLevellingRun(run);
        return driver.ReformatNivTopcon(files, sheet.topcon, options, sheet.target);
    case 7:
    case 8:
        options.strikeRepeated = 1;
        driver.SetLevellingRun(run);
        return driver.ReformatNivZeiss(files, detected == 8, sheet.zeiss, options, sheet.target);
    case KxNivLandXMLConverter::kNivType:
        driver.SetLevellingRun(run);
        return driver.ReformatNivLandXML(files, options, sheet.target);
    // The Sprinter type 9 ends up here, as DetectVariant returns it unchanged.
    default:
        options.strikeRepeated = 1;
        driver.SetLevellingRun(run);
        return driver.ReformatLeicaSprinter(files, options, sheet.target);
    }
}

int KxNivPrepare::Prepare(KxNivFile& file, const KxZFileChoice& choice)
{
    // Position 1 is the native format, which needs no conversion; an empty choice is also left to
    // the levelling file to answer.
    if (choice.typePosition == 1 || choice.paths.isEmpty())
        return file.Prepare(choice);
    const KxNivType types;
    const unsigned nivType = types.GetType(choice.typePosition - 1);
    // A type whose class is not part of this library is told so by the registry.
    if (!types.CreateNivFile(QStringLiteral(" "), nivType, m_feedback))
        return 0;
    QStringList paths = choice.paths;
    if (!EliminateBad(nivType, paths, m_feedback))
        return 0;
    KxRawReformatDriver driver(m_feedback, m_reports);
    QString zFile;
    if (!Reformat(driver, paths, nivType, zFile))
        return 0;
    if (driver.GetWarningCount() > 0 && m_reports) {
        const QString message = kxw::Format(kxraw::Text(6542), driver.GetWarningCount());
        kxw::Trace(QStringLiteral("NivFile.Prepare: Msg=%s"), message);
        m_reports->ShowErrMessage(message);
    }
    // The list is checked again because the driver receives it by non-const reference. QFileInfo
    // gives size 0 for a missing file too, so one test covers both a missing and an empty Z-file.
    if (paths.isEmpty() || QFileInfo(zFile).size() < 1) {
        m_feedback.Ask(kxraw::NivModule(), 0, 1050, 0, 1004u);
        return 0;
    }
    // Position 1 marks the result as native, while the point-code settings of the user's choice
    // are carried over unchanged.
    return file.Prepare({1, {zFile}, choice.pkuMethod, choice.pkuFile});
}

int KxNivPrepare::Prepare(KxNivFile& file)
{
    KxZFileChoiceDecision decision(true);
    if (!m_feedback.Decide(decision))
        return 0;
    return Prepare(file, decision.choice);
}
