/*
 * Converts field books of total stations and levels into one native Z-file. Reformat runs the
 * whole course: DetectFamily recognises the files, the sheet decision supplies target and options,
 * and the switch picks the converter; the other public entry points take ready options instead of
 * a sheet. The conversions end in Run or RunLevelling, which write to a temporary file and commit
 * it over the Z-file when everything succeeded. Recognition leaves the attributes and prism flags
 * it found in members for the sheet, so it must come first. Both loops shorten the caller's file
 * list, and the report passes walk what remains.
 */
#include "rawconv/KxRawReformatDriver.h"

#include "rawconv/KxGeodiLabels.h"
#include "rawconv/KxLeicaDetect.h"
#include "rawconv/KxNivGeodiConverter.h"
#include "rawconv/KxNivLandXMLConverter.h"
#include "rawconv/KxNivLeicaConverter.h"
#include "rawconv/KxNivSokkiaConverter.h"
#include "rawconv/KxNivTopconConverter.h"
#include "rawconv/KxNivZeissConverter.h"
#include "rawconv/KxNivSprinterConverter.h"
#include "rawconv/KxRawGeodiConverter.h"
#include "rawconv/KxRawCaddyConverter.h"
#include "rawconv/KxRawCard1Converter.h"
#include "rawconv/KxRawConvLog.h"
#include "rawconv/KxRawDb80Converter.h"
#include "rawconv/KxRawEf800Converter.h"
#include "rawconv/KxRawLandXMLConverter.h"
#include "rawconv/KxRawLandXMLFile.h"
#include "rawconv/KxRawLeicaConverter.h"
#include "rawconv/KxRawLssConverter.h"
#include "rawconv/KxRawMinkaConverter.h"
#include "rawconv/KxRawBetanConverter.h"
#include "rawconv/KxRawJobXMLFile.h"
#include "rawconv/KxRawRW5File.h"
#include "rawconv/KxRawMaXMLConverter.h"
#include "rawconv/KxRawMaXMLFile.h"
#include "rawconv/KxRawSheetDecision.h"
#include "rawconv/KxRawSokkiaConverter.h"
#include "rawconv/KxRawTopconConverter.h"
#include "rawconv/KxRawTrimbleConverter.h"
#include "rawconv/KxRawZeissConverter.h"
#include "rawconv/KxZeissValue.h"
#include "rawconv/KxZFileReplacement.h"
#include "rawconv/KxSokkiaColumns.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawTexts.h"
#include "rawfile/KxRawType.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "instruments/KxTrimbleRecords.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace
{
// True when both paths lead to the same device and inode, which also catches hard links and
// symbolic links, since stat follows the latter. A path that cannot be read, such as a Z-file not
// yet created, gives false.
bool RawSameInode(const QString& a, const QString& b)
{
    struct stat sa{};
    struct stat sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
} // namespace

// Makes a new converter C for each source, so no converter state passes from one file to the next.
// The arguments are held by reference, which is sound because Run calls the lambda before it
// returns; a caller may therefore pass temporaries.
template <class C, class... Args>
int KxRawReformatDriver::RunWith(QStringList& files, const KxRawReformatTarget& target, unsigned rawType,
                                 const Args&... args)
{
    return Run(files, target, rawType, [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log) {
        return C(writer, log).Reformat(source, args...);
    });
}

// The levelling counterpart of RunWith: the same scheme with a KxNivFile as writer and without a
// raw type.
template <class C, class... Args>
int KxRawReformatDriver::RunLevellingWith(QStringList& files, const KxRawReformatTarget& target,
                                          const Args&... args)
{
    return RunLevelling(files, target, [&](KxFile& source, KxNivFile& writer, KxRawConvLog& log) {
        return C(writer, log).Reformat(source, args...);
    });
}

KxRawReformatDriver::KxRawReformatDriver(KxFeedback& feedback, KxReports* reports)
    : m_feedback(feedback), m_reports(reports)
{
}

// Compares the target with each input in three ways, because the target must never replace a file
// that is still to be read: by absolute path, by canonical path and by inode. Case is ignored, so
// "Job.raw" and "JOB.RAW" in one folder count as the same file even where the file system keeps
// them apart.
int KxRawReformatDriver::IsOneOfInputs(const QString& zFile, const QStringList& inputs)
{
    const QString full = QFileInfo(zFile).absoluteFilePath();
    const QString canonical = QFileInfo(zFile).canonicalFilePath();
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (info.absoluteFilePath().compare(full, Qt::CaseInsensitive) == 0)
            return 1;
        // The canonical path is empty for a file that does not exist. Without the test, a new
        // Z-file and a missing input would both be empty and count as equal.
        if (!canonical.isEmpty() && info.canonicalFilePath().compare(canonical, Qt::CaseInsensitive) == 0)
            return 1;
        if (RawSameInode(zFile, input))
            return 1;
    }
    return 0;
}

// Returns 0 so that BeginRun can refuse and end in one statement. Type 15, for example, gives text
// 6382 under the raw module, type 16 text 5711 under "Tachy"; the 25 that RunLevelling passes also
// falls into the second group.
int KxRawReformatDriver::Refuse(unsigned rawType, const QString& zFile)
{
    // The format dialogs of the fixed layouts have their own text; every option sheet says it on its file page.
    const bool formatDialog = (rawType >= 12 && rawType <= 15) || rawType == 18 || rawType == 19;
    m_feedback.Ask(formatDialog ? kxraw::RawModule() : QStringLiteral("Tachy"), 0, 1090, 0,
                   kxraw::Text(formatDialog ? 6382 : 5711), zFile);
    return 0;
}

// Asks nothing when appending, when the caller already has the answer, or when there is nothing to
// lose: the size of a missing file is 0, like that of an empty one. Answer 1 overwrites and -2
// turns the run into an append through `append`; other answers end the run.
bool KxRawReformatDriver::ConfirmOverwrite(const KxRawReformatTarget& target, bool& append)
{
    if (append || target.overwriteAnswered || QFileInfo(target.zFile).size() < 1)
        return true;
    const std::int64_t answer = m_feedback.Ask(kxraw::RawModule(), 0, 1080, 0, kxraw::Text(1104), target.zFile);
    if (answer == -2)
        append = true;
    return answer == 1 || answer == -2;
}

// The common start of both kinds of run. The order matters: the inputs are checked before the user
// is asked, and the replacement begins last, so a refused or declined run has not started one.
// `append` starts from write mode 5 and may still be switched on by the answer, so callers must
// read it after this call.
int KxRawReformatDriver::BeginRun(const QStringList& files, const KxRawReformatTarget& target, unsigned rawType,
                                  KxZFileReplacement& replacement, bool& append)
{
    m_warningCount = 0;
    append = target.writeMode == 5;
    if (target.zFile.isEmpty())
        return 0;
    if (IsOneOfInputs(target.zFile, files))
        return Refuse(rawType, target.zFile);
    if (!ConfirmOverwrite(target, append))
        return 0;
    return replacement.Begin(target.zFile, append) ? 1 : 0;
}

// A wanted report (1) becomes 0 when there is no reports object or its template does not load; the
// conversion then goes on without a report instead of failing. Other values are handed back as
// they are.
int KxRawReformatDriver::ReportSwitch(const KxRawReformatTarget& target, const QString& reportTemplate) const
{
    if (target.report == 1 && (!m_reports || !m_reports->LoadTemplate(reportTemplate, 1)))
        return 0;
    return target.report;
}

// `lineEnd` is the character that ends a record of the source, 13 (carriage return) in the report
// passes and in levelling. Callers skip a file for which this gives false.
bool KxRawReformatDriver::OpenSource(KxFile& source, const QString& file, char16_t lineEnd)
{
    source.SetFeedback(&m_feedback);
    return source.Open(file, 1, lineEnd, 26) != 0;
}

// Converts the sources one after the other into a single writer. The converter's result steers the
// loop: above 0 goes on with the next file, 0 fails the whole run, and below 0 stops reading
// further files but still commits what was written. Returns 1 only after the commit; `files` may
// be shorter afterwards, even when the run fails.
int KxRawReformatDriver::Run(QStringList& files, const KxRawReformatTarget& target, unsigned rawType,
                             const Converter& convert, char16_t lineEnd)
{
    KxZFileReplacement replacement;
    bool append = false;
    if (!BeginRun(files, target, rawType, replacement, append))
        return 0;
    const QString& temp = replacement.TemporaryPath();
    KxRawFile writer(m_feedback);
    writer.SetReports(m_reports);
    // The replacement's temporary file is already beside the Z-file: a second one beside it would only be renamed
    // over the first.
    writer.SetWriteInPlace(true);
    if (!writer.Open(temp, append ? 5 : 4))
        return 0;
    writer.Reset();
    // The writer is open on the temporary path, so the real name of the Z-file has to be given to
    // it separately.
    writer.SetZFile(target.zFile);
    writer.SetCheckTargetHeight(target.checkTargetHeight);
    // The writer takes the index of the type in the type table, not the raw type number itself.
    writer.SetTypeIndex(KxRawType().GetIndex(rawType));
    const int report = ReportSwitch(target, QStringLiteral("Raw.Reformat"));
    writer.SetReport(report);

    bool failed = false;
    bool stopped = false;
    for (qsizetype i = 0; i < files.size() && !failed && !stopped; ++i) {
        KxFile source;
        // A source that does not open is passed over without failing the run, and it stays in
        // `files`.
        if (!OpenSource(source, files[i], lineEnd))
            continue;
        // A new log for each source, so its count covers this file alone and can be added to the
        // writer's sum without counting earlier files twice.
        KxRawConvLog log(m_reports);
        const int converted = convert(source, writer, log);
        failed = converted == 0;
        stopped = converted < 0;
        source.Close(0);
        writer.AddWarningCount(log.GetWarningCount());
        // Removing an entry moves the next one into its place, so the index steps back first. With
        // A, B, C and nothing written for B, index 1 is removed, i falls to 0, and the loop raises
        // it to 1, where C now stands. At the first entry i becomes -1 for a moment, which needs a
        // signed index.
        if (writer.GetLinesWritten() < 1)
            files.removeAt(i--);
    }
    // The list goes out once for all sources, and also when the conversion failed, so that the
    // user still gets the lines gathered up to then.
    if (report > 0)
        m_reports->OutputList(m_reports->GotListValues(1));
    m_warningCount = writer.GetWarningCount();
    const int closed = writer.Close(0);
    // The writer must be closed before the commit puts the temporary file in place. The conditions
    // are tested from left to right, so Commit is not even called after a failed conversion or a
    // failed close.
    if (failed || !closed || !replacement.Commit()) {
        kxw::Trace(QStringLiteral("RawFile.Reformat: %s not written, the old content is kept"), target.zFile);
        return 0;
    }
    return 1;
}

// Recognition and conversion are separate steps here and in the other families because Reformat
// has to show the sheet between them: it calls RunLeica directly with the type already detected,
// and the files are not recognised, nor the messages shown, a second time.
int KxRawReformatDriver::ReformatLeica(QStringList& files, const KxRawLeicaOptions& options,
                                       const KxRawReformatTarget& target)
{
    const int detected = DetectLast(files, &DetectLeicaType);
    return detected == 0 ? 0 : RunLeica(files, static_cast<unsigned>(detected), options, target);
}

// Traces the first 39 word codes with their conditions, so both option arrays must hold at least
// that many. The detected type is passed twice on purpose: once as the raw type of the run, once
// as the first argument of the converter.
int KxRawReformatDriver::RunLeica(QStringList& files, unsigned detected, const KxRawLeicaOptions& options,
                                  const KxRawReformatTarget& target)
{
    for (int i = 0; i < 39; ++i)
        kxw::Trace(QStringLiteral("RawFile.ReformatLeica: i=%d d1=%.4f cd=%s"), i, options.wordCodes[i],
                   options.conditions[i]);
    return RunWith<KxRawLeicaConverter>(files, target, detected, static_cast<int>(detected), options);
}

int KxRawReformatDriver::ReformatMinka(QStringList& files, const KxRawReformatTarget& target)
{
    return RunWith<KxRawMinkaConverter>(files, target, 15);
}

// Detection serves as a yes or no here; the run takes 26 whatever non-zero type came back.
int KxRawReformatDriver::ReformatBetan(QStringList& files, const KxRawReformatTarget& target)
{
    return DetectLast(files, &KxRawBetanConverter::DetectBetanType) == 0
               ? 0
               : RunWith<KxRawBetanConverter>(files, target, 26);
}

int KxRawReformatDriver::ReformatRW5(QStringList& files, const KxRawRW5Options& options,
                                     const KxRawReformatTarget& target)
{
    KeepRW5Files(files);
    return files.isEmpty() ? 0 : RunRW5(files, options, target);
}

// Unlike DetectLast, this drops each file that is not recognised, so one wrong file does not end
// up in the conversion. The caller's list is replaced, possibly by an empty one, which callers
// must test before running.
void KxRawReformatDriver::KeepRW5Files(QStringList& files)
{
    QStringList detected;
    for (const QString& file : files)
        if (KxRawRW5File::GetRawTypeNew(file, 1, m_feedback) == 24)
            detected.append(file);
    files = detected;
}

// Works on a copy of the options, because an attribute limit of 0 or less is filled in from the
// object types. The copy has to live through both passes, since KxRawRW5File keeps a reference to
// it.
int KxRawReformatDriver::RunRW5(QStringList& files, const KxRawRW5Options& options,
                                const KxRawReformatTarget& target)
{
    KxRawRW5Options run = options;
    if (run.maxAttributes <= 0)
        run.maxAttributes = KxObjectTypes::GetMaxAtt();
    const int result = Run(files, target, 24, [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log) {
        return KxRawRW5File(writer, log, m_feedback, run).Reformat(source, false);
    });
    // The protocol pass follows a successful conversion with a report. It walks the list as Run
    // left it, and its result and its log's count are not used, so warnings written again do not
    // raise m_warningCount.
    if (result != 1 || target.report <= 0 || !m_reports)
        return result;
    // The protocol pass writes nothing; its writer is never opened.
    KxRawFile unused(m_feedback);
    for (const QString& file : files) {
        KxFile source;
        if (!OpenSource(source, file, 13))
            continue;
        KxRawConvLog log(m_reports);
        KxRawRW5File(unused, log, m_feedback, run).Reformat(source, true);
        source.Close(0);
    }
    return result;
}

int KxRawReformatDriver::ReformatLandXML(QStringList& files, const KxRawLandXMLOptions& options,
                                         const KxRawReformatTarget& target)
{
    return OfferLandXMLAttributes(files) ? RunLandXML(files, options, target) : 0;
}

// One document object goes through all files, and its property names are read after the last one.
// The first file that is not recognised ends the whole offer with false, so one wrong file keeps
// the others from being converted too.
bool KxRawReformatDriver::OfferLandXMLAttributes(const QStringList& files)
{
    m_xmlAttributes.clear();
    KxRawLandXMLFile document(m_feedback);
    for (const QString& file : files)
        if (document.Detect(file, true, m_feedback) == 0)
            return false;
    // The last character of each name is cut off before the name goes into the set, so a name of
    // five characters is offered with its first four. The set also merges names that differ only
    // in that character.
    for (const QString& key : document.PropertyNames())
        m_xmlAttributes.insert(key.chopped(1));
    return true;
}

// The list switch and the type description are set here from the target and the type table, so
// whatever the caller put into those two options has no effect.
int KxRawReformatDriver::RunLandXML(QStringList& files, const KxRawLandXMLOptions& options,
                                    const KxRawReformatTarget& target)
{
    const KxRawType types;
    KxRawLandXMLOptions run = options;
    run.list = target.report;
    run.description = types.GetDescription(types.GetIndex(KxRawLandXMLFile::kRawType));
    const int result = Run(files, target, KxRawLandXMLFile::kRawType,
                           [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log) {
                               return KxRawLandXMLConverter(writer, log, &m_feedback).Reformat(source, run, false);
                           });
    if (result != 1 || target.report <= 0 || !m_reports)
        return result;
    // The list pass writes nothing; its writer is never opened.
    KxRawFile unused(m_feedback);
    for (const QString& file : files) {
        KxFile source;
        if (!OpenSource(source, file, 13))
            continue;
        KxRawConvLog log(m_reports);
        KxRawLandXMLConverter(unused, log, &m_feedback).Reformat(source, run, true);
        source.Close(0);
        // Here the list goes out after each file, so every field book gets its own, unlike
        // ListDistances, which puts out one list for all.
        m_reports->OutputList(m_reports->GotListValues(1));
    }
    return result;
}

// This entry has no sheet on which attributes could be ticked, so it passes an empty set and an
// empty line attribute. Both temporaries live until the whole expression ends, and so through the
// run.
int KxRawReformatDriver::ReformatMaXML(QStringList& files, const KxRawReformatTarget& target)
{
    return OfferMaXMLAttributes(files)
               ? RunWith<KxRawMaXMLConverter>(files, target, KxRawMaXMLFile::kRawType, std::set<QString>(), QString())
               : 0;
}

// Makes a new book for each file and joins the entries of all of them in one set; as with LandXML,
// each loses its last character and the first unrecognised file ends the offer.
bool KxRawReformatDriver::OfferMaXMLAttributes(const QStringList& files)
{
    m_xmlAttributes.clear();
    for (const QString& file : files) {
        KxRawMaXMLFile book;
        if (book.GetRawTypeNew(file, true, m_feedback) == 0)
            return false;
        for (const QString& entry : book.Entries())
            m_xmlAttributes.insert(entry.chopped(1));
    }
    return true;
}

int KxRawReformatDriver::ReformatJobXML(QStringList& files, const KxRawJobXMLOptions& options,
                                        const KxRawReformatTarget& target)
{
    // The conversion follows the recognition at once (at most the question whether to overwrite the Z-file comes
    // between): it takes the features the recognition read.
    KxRawJobXMLPreparedBooks prepared;
    return OfferJobXMLAttributes(files, &prepared) ? RunJobXML(files, options, target, &prepared) : 0;
}

// Collects what the sheet has to offer over all files: the attributes are united, and a flag is
// set as soon as one book has a dual prism or a distance offset. With `prepared`, each book's
// features are kept under its path as given in `files`, so the conversion must use the same
// spelling; with null, nothing is kept.
bool KxRawReformatDriver::OfferJobXMLAttributes(const QStringList& files, KxRawJobXMLPreparedBooks* prepared)
{
    m_xmlAttributes.clear();
    m_jobXmlDualPrism = false;
    m_jobXmlDistanceOffset = false;
    for (const QString& file : files) {
        KxRawJobXMLOptions found;
        KxRawJobXMLPrepared* book = prepared ? &(*prepared)[file] : nullptr;
        if (KxRawJobXMLFile::GetRawTypeNew(file, true, m_feedback, found, book) == 0)
            return false;
        m_xmlAttributes.insert(found.attributes.begin(), found.attributes.end());
        m_jobXmlDualPrism = m_jobXmlDualPrism || found.hasDualPrism;
        m_jobXmlDistanceOffset = m_jobXmlDistanceOffset || found.hasDistanceOffset;
    }
    return true;
}

int KxRawReformatDriver::RunJobXML(QStringList& files, const KxRawJobXMLOptions& options,
                                   const KxRawReformatTarget& target, KxRawJobXMLPreparedBooks* given)
{
    // The report pass walks each field book again, but takes the features and points the conversion read.
    KxRawJobXMLPreparedBooks own;
    KxRawJobXMLPreparedBooks* prepared = given ? given : &own;
    const int result =
        RunWith<KxRawJobXMLFile>(files, target, KxRawJobXMLFile::kRawType, options, false, prepared);
    if (result == 1 && target.report > 0)
        ListDistances(files, KxRawJobXMLFile::kRawType, [&](KxFile& source, KxRawFile& unused, KxRawConvLog& log) {
            KxRawJobXMLFile(unused, log).Reformat(source, options, true, prepared);
        });
    return result;
}

// Returns the last type that is not 0, so the order of the files decides: types 3, 0, 4 give 4,
// while 4, 3, 0 give 3. All files are then converted as that one type, including those that gave
// 0, because the list is not changed here. 0 means that no file was recognised.
int KxRawReformatDriver::DetectLast(const QStringList& files, int (*detect)(const QString&, int, KxFeedback&))
{
    int detected = 0;
    for (const QString& file : files) {
        const int type = detect(file, 1, m_feedback);
        if (type != 0)
            detected = type;
    }
    return detected;
}

int KxRawReformatDriver::ReformatSokkia(QStringList& files, const KxRawSokkiaOptions& options,
                                        const KxRawReformatTarget& target)
{
    const int detected = DetectLast(files, &DetectSokkiaType);
    return detected == 0 ? 0 : RunSokkia(files, static_cast<unsigned>(detected), options, target);
}

int KxRawReformatDriver::RunSokkia(QStringList& files, unsigned detected, const KxRawSokkiaOptions& options,
                                   const KxRawReformatTarget& target)
{
    return RunWith<KxRawSokkiaConverter>(files, target, detected, options);
}

int KxRawReformatDriver::ReformatLss(QStringList& files, const KxRawReformatTarget& target)
{
    return RunWith<KxRawLssConverter>(files, target, 19);
}

int KxRawReformatDriver::ReformatGeodi(QStringList& files, const KxRawGeodiOptions& options,
                                       const KxRawReformatTarget& target)
{
    return DetectLast(files, &DetectGeodiType) == 0 ? 0 : RunGeodi(files, options, target);
}

int KxRawReformatDriver::RunGeodi(QStringList& files, const KxRawGeodiOptions& options,
                                  const KxRawReformatTarget& target)
{
    return RunWith<KxRawGeodiConverter>(files, target, 2, options);
}

int KxRawReformatDriver::ReformatTrimble(QStringList& files, const KxRawTrimbleOptions& options,
                                         const KxRawReformatTarget& target)
{
    KeepTrimbleFiles(files);
    return files.isEmpty() ? 0 : RunTrimble(files, options, target);
}

// Accepts only type 16; any other result of the detection drops the file from the list.
void KxRawReformatDriver::KeepTrimbleFiles(QStringList& files)
{
    QStringList detected;
    for (const QString& file : files)
        if (DetectTrimbleType(file, 1, m_feedback) == 16)
            detected.append(file);
    files = detected;
}

// Both passes go through one lambda, so they cannot drift apart in their set-up. `conditions` is
// declared outside it because it has to outlive the converters, which are made anew for each file.
// The distance list follows a successful run whatever target.report says; ListDistances decides by
// its template.
int KxRawReformatDriver::RunTrimble(QStringList& files, const KxRawTrimbleOptions& options,
                                    const KxRawReformatTarget& target)
{
    // The conversion and the report pass read the lines by the same conditions: their terms are made once.
    KxLineConditions conditions;
    const auto reformat = [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log, bool reportMode) {
        KxRawTrimbleConverter converter(writer, log);
        converter.ShareConditions(conditions);
        return converter.Reformat(source, options, reportMode);
    };
    const int result = Run(files, target, 16, [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log) {
        return reformat(source, writer, log, false);
    });
    if (result == 1)
        ListDistances(files, 16, [&](KxFile& source, KxRawFile& unused, KxRawConvLog& log) {
            reformat(source, unused, log, true);
        });
    return result;
}

// Shared by Trimble and JobXML, with the same template for both; the raw type supplies just the
// "$TYPE" text. That value is set before each pass, so the lines of the pass can use it. Without
// reports or template nothing happens, and the result of the conversion is not touched.
void KxRawReformatDriver::ListDistances(const QStringList& files, unsigned rawType, const ReportPass& pass)
{
    if (!m_reports || !m_reports->LoadTemplate(QStringLiteral("Raw.ConvertTrimble"), 1))
        return;
    // The report pass writes nothing; its writer is never opened.
    KxRawFile unused(m_feedback);
    const KxRawType types;
    for (const QString& file : files) {
        KxFile source;
        if (!OpenSource(source, file, 13))
            continue;
        m_reports->SetListValue(QStringLiteral("$TYPE"), types.GetDescription(types.GetIndex(rawType)));
        KxRawConvLog log(m_reports);
        pass(source, unused, log);
        source.Close(0);
    }
    m_reports->OutputList(m_reports->GotListValues(1));
}

int KxRawReformatDriver::ReformatCaddy(QStringList& files, bool threeDigitCodes, const KxRawReformatTarget& target)
{
    return RunWith<KxRawCaddyConverter>(files, target, 13, threeDigitCodes);
}

int KxRawReformatDriver::ReformatCard1(QStringList& files, const KxRawReformatTarget& target)
{
    return RunWith<KxRawCard1Converter>(files, target, 18);
}

int KxRawReformatDriver::ReformatDb80(QStringList& files, const KxRawReformatTarget& target)
{
    return RunWith<KxRawDb80Converter>(files, target, 12);
}

int KxRawReformatDriver::ReformatEf800(QStringList& files, const KxRawReformatTarget& target)
{
    return RunWith<KxRawEf800Converter>(files, target, 14);
}

int KxRawReformatDriver::ReformatZeiss(QStringList& files, const KxRawZeissOptions& options,
                                       const KxRawReformatTarget& target)
{
    const int detected = DetectLast(files, &DetectZeissType);
    return detected == 0 ? 0 : RunZeiss(files, static_cast<unsigned>(detected), options, target);
}

// The height check belongs to the target, not to the Zeiss options, so it is copied into them for
// the run. Types 8 and 9 are read by Reformat, 10 and 11 by ReformatR45.
int KxRawReformatDriver::RunZeiss(QStringList& files, unsigned detected, const KxRawZeissOptions& options,
                                  const KxRawReformatTarget& target)
{
    KxRawZeissOptions run = options;
    run.checkTargetHeight = target.checkTargetHeight;
    return Run(files, target, detected, [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log) {
                   KxRawZeissConverter converter(writer, log);
                   return detected <= 9 ? converter.Reformat(source, run) : converter.ReformatR45(source, run);
               });
}

// Just the three types that RunTopcon can tell apart are let through, because its last branch
// would treat any other number as type 20.
int KxRawReformatDriver::ReformatTopcon(QStringList& files, const std::array<int, 9>& settings,
                                        const KxRawReformatTarget& target)
{
    const int detected = DetectLast(files, &KxRawTopconConverter::DetectTopconType);
    if (detected != 7 && detected != 17 && detected != 20)
        return 0;
    return RunTopcon(files, static_cast<unsigned>(detected), settings, target);
}

// `settings` has an effect for type 17 only; the other two readers do not get it.
int KxRawReformatDriver::RunTopcon(QStringList& files, unsigned detected, const std::array<int, 9>& settings,
                                   const KxRawReformatTarget& target)
{
    // FC2 files come in units ended by the underscore.
    return Run(
        files, target, detected, [&](KxFile& source, KxRawFile& writer, KxRawConvLog& log) {
            KxRawTopconConverter converter(writer, log);
            return detected == 7    ? converter.ReformatTopcon2(source)
                   : detected == 17 ? converter.ReformatTopcon6(source, settings)
                                    : converter.ReformatTopconRaw(source);
        },
        detected == 7 ? u'_' : u'\r');
}

// Follows the course of Run with a levelling writer, but knows no early stop: a negative result
// counts as success and the next file is read. The sight order, decimals, centre line name and
// type come from m_niv, not from the options of the call, so m_niv must be set before the run.
int KxRawReformatDriver::RunLevelling(QStringList& files, const KxRawReformatTarget& target,
                                      const NivConverter& convert)
{
    KxZFileReplacement replacement;
    bool append = false;
    if (!BeginRun(files, target, 25, replacement, append))
        return 0;
    KxNivFile writer(m_feedback);
    writer.SetReports(m_reports);
    writer.SetWriteInPlace(true);
    if (!writer.Open(replacement.TemporaryPath(), append ? 5 : 4))
        return 0;
    writer.SetZFile(target.zFile);
    writer.SetSightOrder(m_niv.sightOrder);
    writer.SetTemperatureDecimals(m_niv.temperatureDecimals);
    writer.SetCenterLineName(m_niv.centerLine);
    writer.SetTypeIndex(KxNivType().GetIndex(m_niv.nivType));
    const int report = ReportSwitch(target, QStringLiteral("Niv.Reformat"));
    writer.SetReport(report);
    bool failed = false;
    for (qsizetype i = 0; i < files.size() && !failed; ++i) {
        KxFile source;
        if (!OpenSource(source, files[i], 13))
            continue;
        KxRawConvLog log(m_reports, true);
        failed = convert(source, writer, log) == 0;
        const bool gave = writer.GetLinesWritten() >= 1;
        // The report needs the source, so it comes before the source is closed, and it is made
        // just for files that gave lines.
        if (gave)
            writer.Report(source);
        source.Close(0);
        // BeginRun set the count to 0; the logs are added file by file and the writer's own count
        // once after the loop. Run differs: there the writer gathers the log counts and its total
        // is assigned.
        m_warningCount += log.GetWarningCount();
        if (!gave)
            files.removeAt(i--);
    }
    if (report > 0)
        m_reports->OutputList(m_reports->GotListValues(1));
    m_warningCount += writer.GetWarningCount();
    const int closed = writer.Close(0);
    return !failed && closed && replacement.Commit() ? 1 : 0;
}

// The levelling entries recognise nothing: the caller has already chosen the instrument by the
// method called. Their arguments reach the converter's Reformat in the order written, so that
// order must match its parameters.
int KxRawReformatDriver::ReformatLeicaSprinter(QStringList& files, const KxNivOptions& options,
                                               const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivSprinterConverter>(files, target, options);
}

int KxRawReformatDriver::ReformatNivSokkia(QStringList& files, const KxRawSokkiaOptions& columns,
                                           const KxNivOptions& options, const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivSokkiaConverter>(files, target, columns, options);
}

int KxRawReformatDriver::ReformatNivTopcon(QStringList& files, const KxNivTopconOptions& positions,
                                           const KxNivOptions& options, const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivTopconConverter>(files, target, positions, options);
}

int KxRawReformatDriver::ReformatNivGeodi(QStringList& files, const std::array<int, 31>& labels,
                                          const KxNivOptions& options, const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivGeodiConverter>(files, target, labels, options);
}

int KxRawReformatDriver::ReformatNivLeica(QStringList& files, const KxNivLeicaOptions& words,
                                          const KxNivOptions& options, const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivLeicaConverter>(files, target, words, options);
}

int KxRawReformatDriver::ReformatNivLandXML(QStringList& files, const KxNivOptions& options,
                                            const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivLandXMLConverter>(files, target, options);
}

int KxRawReformatDriver::ReformatNivZeiss(QStringList& files, bool m5, const KxNivZeissOptions& columns,
                                          const KxNivOptions& options, const KxRawReformatTarget& target)
{
    return RunLevellingWith<KxNivZeissConverter>(files, target, m5, columns, options);
}

// Returns the type to convert with, which may differ from the one asked for within a family: asked
// for 3, Leica files may give 4. 0 means that nothing can be converted. There are side effects:
// types 16 and 24 shorten `files`, and the XML types fill the members that Reformat copies into
// the sheet.
unsigned KxRawReformatDriver::DetectFamily(QStringList& files, unsigned rawType)
{
    int detected = 0;
    switch (rawType) {
    case 2:
        return DetectLast(files, &DetectGeodiType) == 0 ? 0 : 2;
    case 3:
    case 4:
        detected = DetectLast(files, &DetectLeicaType);
        break;
    case 5:
    case 6:
        detected = DetectLast(files, &DetectSokkiaType);
        break;
    case 7:
    case 17:
    case 20:
        detected = DetectLast(files, &KxRawTopconConverter::DetectTopconType);
        return detected == 7 || detected == 17 || detected == 20 ? static_cast<unsigned>(detected) : 0;
    case 8:
    case 9:
    case 10:
    case 11:
        detected = DetectLast(files, &DetectZeissType);
        break;
    case 16:
        KeepTrimbleFiles(files);
        return files.isEmpty() ? 0 : 16;
    // The fixed layouts have no detection; the type asked for is taken as it is, without opening a
    // file.
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
        return rawType;
    case 26:
        return DetectLast(files, &KxRawBetanConverter::DetectBetanType) == 0 ? 0 : 26;
    case 24:
        KeepRW5Files(files);
        return files.isEmpty() ? 0 : 24;
    case KxRawMaXMLFile::kRawType:
        return OfferMaXMLAttributes(files) ? KxRawMaXMLFile::kRawType : 0;
    case KxRawLandXMLFile::kRawType:
        return OfferLandXMLAttributes(files) ? KxRawLandXMLFile::kRawType : 0;
    case KxRawJobXMLFile::kRawType:
        return OfferJobXMLAttributes(files) ? KxRawJobXMLFile::kRawType : 0;
    default:
        return 0;
    }
    return static_cast<unsigned>(detected);
}

// Must agree with the cases of DetectFamily, which cover 2 to 20 without a gap, then 24, 26 and
// the three XML types. A new type has to be entered in both, and in the switch of Reformat as
// well.
int KxRawReformatDriver::HasConverter(unsigned rawType)
{
    return (rawType >= 2 && rawType <= 20) || rawType == KxRawJobXMLFile::kRawType || rawType == KxRawLandXMLFile::kRawType
                   || rawType == 24 || rawType == 26 || rawType == KxRawMaXMLFile::kRawType
               ? 1
               : 0;
}

// The whole course with the user: recognise, ask by the sheet, convert. `zFile` stays empty when
// nothing was recognised or the sheet was cancelled; it is filled before the conversion starts, so
// a name in it does not mean that the run succeeded. That is what the return value tells.
int KxRawReformatDriver::Reformat(QStringList& files, unsigned rawType, QString& zFile)
{
    m_warningCount = 0;
    zFile.clear();
    const unsigned detected = DetectFamily(files, rawType);
    if (detected == 0)
        return 0;
    const KxRawType types;
    // Made after the recognition, so it gets the detected type and the list already cleared of
    // files that were dropped.
    KxRawSheetDecision sheet(detected, files, types.GetDescription(types.GetIndex(detected)));
    sheet.xmlAttributes = m_xmlAttributes;
    sheet.jobXml.hasDualPrism = m_jobXmlDualPrism;
    sheet.jobXml.hasDistanceOffset = m_jobXmlDistanceOffset;
    if (!m_feedback.Decide(sheet))
        return 0;
    const KxRawReformatTarget& target = sheet.target;
    zFile = target.zFile;
    switch (detected) {
    case 2:
        return RunGeodi(files, sheet.geodi, target);
    case 3:
    case 4:
        return RunLeica(files, detected, sheet.leica, target);
    case 5:
    case 6:
        return RunSokkia(files, detected, sheet.sokkia, target);
    case 7:
    case 17:
    case 20:
        return RunTopcon(files, detected, sheet.topcon, target);
    case 8:
    case 9:
    case 10:
    case 11:
        return RunZeiss(files, detected, sheet.zeiss, target);
    case 13:
        return ReformatCaddy(files, sheet.threeDigitCodes, target);
    case 16:
        return RunTrimble(files, sheet.trimble, target);
    case 24:
        return RunRW5(files, sheet.rw5, target);
    // The ticked attributes come back in the sheet's common XML fields, so they replace those in
    // jobXml. No prepared books are passed on, because DetectFamily recognised the files without
    // keeping any.
    case KxRawJobXMLFile::kRawType: {
        KxRawJobXMLOptions options = sheet.jobXml;
        options.attributes = sheet.xmlAttributes;
        options.lineAttribute = sheet.xmlLineAttribute;
        return RunJobXML(files, options, target);
    }
    case KxRawMaXMLFile::kRawType:
        return RunWith<KxRawMaXMLConverter>(files, target, KxRawMaXMLFile::kRawType, sheet.xmlAttributes,
                                            sheet.xmlLineAttribute);
    case KxRawLandXMLFile::kRawType:
        // The values go into the options by position and must keep the order of the fields.
        return RunLandXML(files, {sheet.xmlAttributes, sheet.xmlLineAttribute, sheet.xmlPrismConstants, 0, {}}, target);
    default:
        return RunFixedLayout(files, detected, target);
    }
}

// Everything not named here is converted as LSS, so a type added to DetectFamily but forgotten in
// the switches would silently be read in that layout. Type 13 is handled in Reformat because it
// needs a value from the sheet.
int KxRawReformatDriver::RunFixedLayout(QStringList& files, unsigned rawType, const KxRawReformatTarget& target)
{
    switch (rawType) {
    case 12:
        return ReformatDb80(files, target);
    case 14:
        return ReformatEf800(files, target);
    case 15:
        return ReformatMinka(files, target);
    case 18:
        return ReformatCard1(files, target);
    case 26:
        // Calls the converter directly, because ReformatBetan would recognise the files again.
        return RunWith<KxRawBetanConverter>(files, target, 26);
    default:
        return ReformatLss(files, target);
    }
}
