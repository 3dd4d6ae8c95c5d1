#pragma once
// KxRawReformatDriver: runs a device converter over a list of device files into one native raw file (Z-file).
// What the option sheet decided comes in as a KxRawReformatTarget; the driver refuses a Z-file that is one of the
// input files (the same file through another name, a symbolic or a hard link included), converts file by file,
// drops the files that gave no record from the list, adds up the warnings of all files, fills the reformat report
// and writes the Z-file through a temporary file beside it: the Z-file is replaced (or, when appending, extended)
// only after the last file was converted, so that a failed run leaves the old Z-file as it was.
//
// The family drivers (ReformatLeica, ...) detect the variant of the files first, as the detectors say.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

class KxFeedback;
class KxFile;
class KxRawConvLog;
class KxNivFile;
class KxRawFile;
class KxReports;
class KxZFileReplacement;
struct KxRawGeodiOptions;
struct KxRawLandXMLOptions;
struct KxRawJobXMLOptions;
struct KxRawJobXMLPrepared;
struct KxNivLeicaOptions;
struct KxNivOptions;
struct KxNivTopconOptions;
struct KxNivZeissOptions;
struct KxRawLeicaOptions;
struct KxRawRW5Options;
struct KxRawSokkiaOptions;
struct KxRawTrimbleOptions;
struct KxRawZeissOptions;

/// The Z-file and the switches of the file page of an option sheet.
struct KxRawReformatTarget
{
    QString zFile;
    int writeMode = 4;         ///< 4 create or overwrite, 5 append
    int report = 1;            ///< "&Protokoll erstellen"
    int checkTargetHeight = 0; ///< "&Wechselnde Zielhöhe als Kommentar"
    /// The user already said that this existing Z-file is overwritten (the file choice asked); without that
    /// answer the run asks before it overwrites a Z-file that holds data.
    bool overwriteAnswered = false;
};

/// What a levelling sheet gives the levelling writer besides its table: the levelling type (named in the reformat
/// report), the sight order, the temperature decimals and the default centre line.
struct KxNivRunSettings
{
    unsigned nivType = 1;
    int sightOrder = 0;
    int temperatureDecimals = 0;
    QString centerLine;
};

class KxRawReformatDriver
{
public:
    /// A converter of one open device file into the writer; 0 when writing failed (the run stops, the old Z-file
    /// kept), below 0 when the file ended the run (what was written is kept).
    using Converter = std::function<int(KxFile& source, KxRawFile& target, KxRawConvLog& log)>;

    /// Questions and refusals go through `feedback`, messages to the error file of `reports` (may be null).
    KxRawReformatDriver(KxFeedback& feedback, KxReports* reports);

    /// Converts the files of raw type `rawType` into the Z-file; the files that gave no record leave the list.
    /// 1 when the Z-file was written; 0 when it is one of the inputs (message 5711 or 6382), the user keeps an
    /// existing one (message 1104), it cannot be written, or a converter failed (the old Z-file is kept).
    int Run(QStringList& files, const KxRawReformatTarget& target, unsigned rawType, const Converter& convert,
            char16_t lineEnd = 13);
    /// The Leica driver: the GSI variant of the last file that is detected as GSI; 0 without any.
    int ReformatLeica(QStringList& files, const KxRawLeicaOptions& options, const KxRawReformatTarget& target);
    /// The Sokkia driver: the SDR variant of the last file that is detected as SDR; 0 without any.
    int ReformatSokkia(QStringList& files, const KxRawSokkiaOptions& options, const KxRawReformatTarget& target);
    /// The Geodimeter driver (raw type 2); 0 when no file is detected as a label file.
    int ReformatGeodi(QStringList& files, const KxRawGeodiOptions& options, const KxRawReformatTarget& target);
    /// The LSS driver (raw type 19): the record grammar is fixed.
    int ReformatLss(QStringList& files, const KxRawReformatTarget& target);
    /// The Trimble DC driver (raw type 16): the files that are not DC files leave the list; with the template
    /// "Raw.ConvertTrimble" a second pass lists the correction of every slope distance.
    int ReformatTrimble(QStringList& files, const KxRawTrimbleOptions& options, const KxRawReformatTarget& target);
    /// The Topcon driver: FC2 (7), FC6/GTS7 (17, with the nine field settings of point type and attributes) or RAW
    /// (20) as the last detected file is; 0 without any.
    int ReformatTopcon(QStringList& files, const std::array<int, 9>& settings, const KxRawReformatTarget& target);
    /// The Zeiss driver: REC 500 (8), REC-E M5 (9), R4 (10) or R5 (11) as the last detected file is; 0 without.
    int ReformatZeiss(QStringList& files, const KxRawZeissOptions& options, const KxRawReformatTarget& target);
    /// The drivers of the fixed layouts, which need no table: Minka (raw type 15), CADdy (13; codes of two or,
    /// with `threeDigitCodes`, three characters), CARD/1 (18), DB80 (12) and EF800 (14).
    int ReformatMinka(QStringList& files, const KxRawReformatTarget& target);
    int ReformatCaddy(QStringList& files, bool threeDigitCodes, const KxRawReformatTarget& target);
    int ReformatCard1(QStringList& files, const KxRawReformatTarget& target);
    int ReformatDb80(QStringList& files, const KxRawReformatTarget& target);
    int ReformatEf800(QStringList& files, const KxRawReformatTarget& target);
    /// The MAXML driver (raw type 27) without attributes: the files that are not MAXML field books are refused
    /// (message 7601).
    int ReformatMaXML(QStringList& files, const KxRawReformatTarget& target);
    /// The LandXML driver (raw type 23): the files that are no LandXML documents are refused (message 7400); with
    /// the report switch a second pass lists the correction of every slope distance ("Raw.ConvertLandXML1").
    /// An observation of an unknown set-up or an XML error ends the run after that file, its records kept.
    int ReformatLandXML(QStringList& files, const KxRawLandXMLOptions& options, const KxRawReformatTarget& target);
    /// The JobXML driver (raw type 22): the files that are not JobXML field books are refused (message 7551);
    /// with the report switch and the template "Raw.ConvertTrimble" a second pass lists the reduction of every
    /// distance. `options` as the sheet leaves them (the recognition's findings are taken anew).
    int ReformatJobXML(QStringList& files, const KxRawJobXMLOptions& options, const KxRawReformatTarget& target);
    /// The BETAN driver (raw type 26): the files that are not BEO files are refused (message 7591).
    int ReformatBetan(QStringList& files, const KxRawReformatTarget& target);
    /// The RW5 driver (raw type 24): the files without RW5 raw measurements are refused (message 7576) and leave
    /// the list; with the report switch every file is read once more, which writes its warnings again and nothing
    /// into the Z-file.
    int ReformatRW5(QStringList& files, const KxRawRW5Options& options, const KxRawReformatTarget& target);
    /// The levelling driver of Leica Sprinter field-book reports into a native levelling file, with the options of
    /// the sequence analysis; the same refusal, temporary file and list of files as the raw drivers.
    int ReformatLeicaSprinter(QStringList& files, const KxNivOptions& options, const KxRawReformatTarget& target);
    /// The levelling driver of the levelling lines of LandXML documents (the Hexagon extension's LevelSetups).
    int ReformatNivLandXML(QStringList& files, const KxNivOptions& options, const KxRawReformatTarget& target);
    /// The levelling driver of Leica GSI levelling files with the word codes and conditions of the 32 entries.
    int ReformatNivLeica(QStringList& files, const KxNivLeicaOptions& words, const KxNivOptions& options,
                         const KxRawReformatTarget& target);
    /// The levelling driver of Zeiss REC 500 and REC-E (M5, `m5`) levelling files.
    int ReformatNivZeiss(QStringList& files, bool m5, const KxNivZeissOptions& columns, const KxNivOptions& options,
                         const KxRawReformatTarget& target);
    /// The levelling driver of Geodimeter levelling files with the label table of entries 0 to 30.
    int ReformatNivGeodi(QStringList& files, const std::array<int, 31>& labels, const KxNivOptions& options,
                         const KxRawReformatTarget& target);
    /// The levelling driver of Sokkia SDR levelling files, with the columns of the option table's entries 0-15.
    int ReformatNivSokkia(QStringList& files, const KxRawSokkiaOptions& columns, const KxNivOptions& options,
                          const KxRawReformatTarget& target);
    /// The levelling driver of Topcon levelling files, with the positions of the option table's entries 0-22.
    int ReformatNivTopcon(QStringList& files, const KxNivTopconOptions& positions, const KxNivOptions& options,
                          const KxRawReformatTarget& target);
    /// The conversion of `rawType` as a load asks for it: the family's detection (the variant of the last detected
    /// file; Trimble keeps only its own files), then the family's option sheet through the feedback
    /// (KxRawSheetDecision), then the conversion into the sheet's Z-file, whose name `zFile` receives. 0 when no
    /// file was detected, the sheet was not confirmed or the conversion failed.
    int Reformat(QStringList& files, unsigned rawType, QString& zFile);
    /// 1 for the raw types that a converter of this library takes (2 to 20, 22, 23, 24, 26, 27).
    static int HasConverter(unsigned rawType);
    /// The settings of the levelling runs that follow; with the sheet's report switch they fill the report
    /// "Niv.Reformat".
    void SetLevellingRun(const KxNivRunSettings& settings) { m_niv = settings; }
    /// Warnings (level 2) of the last run, the writer's and the converters'.
    int64_t GetWarningCount() const { return m_warningCount; }

    /// 1 when the Z-file is one of the inputs: the same file (device and inode) or the same full path, letter
    /// case ignored.
    static int IsOneOfInputs(const QString& zFile, const QStringList& inputs);

private:
    /// A levelling converter of one open device file into the levelling writer; 0 when writing failed.
    using NivConverter = std::function<int(KxFile& source, KxNivFile& target, KxRawConvLog& log)>;
    int RunLevelling(QStringList& files, const KxRawReformatTarget& target, const NivConverter& convert);
    /// Run with a converter of class `C` made on the writer and the log, its Reformat given the source and `args`.
    template <class C, class... Args>
    int RunWith(QStringList& files, const KxRawReformatTarget& target, unsigned rawType, const Args&... args);
    /// RunLevelling with a levelling converter of class `C`, its Reformat given the source and `args`.
    template <class C, class... Args>
    int RunLevellingWith(QStringList& files, const KxRawReformatTarget& target, const Args&... args);
    int Refuse(unsigned rawType, const QString& zFile);
    /// The attributes of the MAXML field books, each "feature|attribute", for their sheet; false (7601 asked)
    /// when one of the files is none.
    bool OfferMaXMLAttributes(const QStringList& files);
    /// The property keys of the LandXML documents, each "group|label" (the same shape); false (7400 asked) when
    /// one of the files is none.
    bool OfferLandXMLAttributes(const QStringList& files);
    int RunLandXML(QStringList& files, const KxRawLandXMLOptions& options, const KxRawReformatTarget& target);
    /// The attributes and record kinds of the JobXML field books, for their sheet; false (7551 asked) when one of
    /// the files is none.
    /// `prepared` (may be null) receives the features of each file that the conversion may take.
    bool OfferJobXMLAttributes(const QStringList& files, std::map<QString, KxRawJobXMLPrepared>* prepared = nullptr);
    /// `prepared` (may be null): what was read of the files before, taken by the conversion and its report pass.
    int RunJobXML(QStringList& files, const KxRawJobXMLOptions& options, const KxRawReformatTarget& target,
                  std::map<QString, KxRawJobXMLPrepared>* prepared = nullptr);
    /// The report pass of a converter over the open device file, with a writer that is never opened.
    using ReportPass = std::function<void(KxFile& source, KxRawFile& unused, KxRawConvLog& log)>;
    /// With the template "Raw.ConvertTrimble": the report pass over every file, then the list.
    void ListDistances(const QStringList& files, unsigned rawType, const ReportPass& pass);
    /// The start of a run into the Z-file: 0 without a Z-file, when it is one of the inputs (the refusal), when
    /// the user does not let an existing Z-file be overwritten or when its replacement cannot begin; else 1.
    /// `append` receives whether the run appends (the target's mode or the user's answer).
    int BeginRun(const QStringList& files, const KxRawReformatTarget& target, unsigned rawType,
                 KxZFileReplacement& replacement, bool& append);
    /// Whether the Z-file may be written as `append` says: an overwrite of a Z-file that holds data, not yet
    /// answered, asks (message 1104): "&Überschreiben" goes on, "&Daten anhängen" appends, anything else stops.
    bool ConfirmOverwrite(const KxRawReformatTarget& target, bool& append);
    /// The reformat report switch of the target, 0 when the template `reportTemplate` does not load.
    int ReportSwitch(const KxRawReformatTarget& target, const QString& reportTemplate) const;
    /// Opens the device file for reading with the line end, questions through the driver's feedback.
    bool OpenSource(KxFile& source, const QString& file, char16_t lineEnd);
    /// The detected type of the family of `rawType`; the type itself for the fixed layouts, 0 for none.
    unsigned DetectFamily(QStringList& files, unsigned rawType);
    void KeepTrimbleFiles(QStringList& files);
    int RunLeica(QStringList& files, unsigned detected, const KxRawLeicaOptions& options,
                 const KxRawReformatTarget& target);
    int RunSokkia(QStringList& files, unsigned detected, const KxRawSokkiaOptions& options,
                  const KxRawReformatTarget& target);
    int RunGeodi(QStringList& files, const KxRawGeodiOptions& options, const KxRawReformatTarget& target);
    int RunTrimble(QStringList& files, const KxRawTrimbleOptions& options, const KxRawReformatTarget& target);
    int RunTopcon(QStringList& files, unsigned detected, const std::array<int, 9>& settings,
                  const KxRawReformatTarget& target);
    int RunZeiss(QStringList& files, unsigned detected, const KxRawZeissOptions& options,
                 const KxRawReformatTarget& target);
    int RunFixedLayout(QStringList& files, unsigned rawType, const KxRawReformatTarget& target);
    int RunRW5(QStringList& files, const KxRawRW5Options& options, const KxRawReformatTarget& target);
    /// Only the files with RW5 raw measurements stay in the list; each other one is refused (message 7576).
    void KeepRW5Files(QStringList& files);
    /// The type of the last file the detector (with its messages) recognises; 0 for none.
    int DetectLast(const QStringList& files, int (*detect)(const QString&, int, KxFeedback&));

    KxFeedback& m_feedback;
    KxReports* m_reports;
    int64_t m_warningCount = 0;
    /// The attributes of the MAXML field books detected last, offered to their sheet.
    std::set<QString> m_xmlAttributes;
    /// What the recognition of the JobXML field books found: their attributes and record kinds.
    bool m_jobXmlDualPrism = false;
    bool m_jobXmlDistanceOffset = false;
    KxNivRunSettings m_niv;
};
