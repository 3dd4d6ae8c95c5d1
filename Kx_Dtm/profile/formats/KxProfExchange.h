#pragma once
// KxProfExchange: what the profile exchange formats share - the registry of the formats by file-type code (which
// KxProfilesFacade::LoadFile and SaveFile dispatch to and the profile file dialogs offer), the module, message and
// settings names of their dialogs, and the reading and writing of fixed-column and free-format lines.
//
// Registration: each format registers its code once at start-up, from the resource registration of its ui source
// (KXW_REGISTER_RESOURCES), with a load function (import) and/or a save function (export); a code without a load
// or save function is not offered that way and answers "not implemented". The functions usually build the
// format's dialog and run it (its CheckFile first for an import). Codes 112 to 114 are import only: saving them
// always answers "not implemented", whatever is registered.
//
// Lines: KxProfExchangeReader reads a file line by line (line numbers from 1) and KxProfExchangeWriter writes one
// through a temporary file that replaces the target only after a complete write (appending copies the old content
// first), so a failed export leaves the old file as it was. The import of points into cross sections with the
// near-axis rule is KxProfExchangeImport.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>

class KxFeedback;
class KxProfilesFacade;

class KxProfExchange
{
public:
    // ---- File-type codes ---------------------------------------------------------------------------------------
    static constexpr int kCodeDa55 = 110;
    static constexpr int kCodeDa66 = 111;
    static constexpr int kCodeBaw41 = 112;
    static constexpr int kCodeDesy = 113;
    static constexpr int kCodeZeiss = 114;
    static constexpr int kCodeCaddyCross = 115;
    static constexpr int kCodeCaddyLong = 116;
    static constexpr int kCodeDa54 = 117;
    static constexpr int kCodeTimpan = 118;
    static constexpr int kCodeTrimbleDc = 119;
    static constexpr int kCodeLandXml = 120;
    static constexpr int kCodeEwawi = 121;
    static constexpr int kCodeRiver = 122;
    static constexpr int kCodeBpo = 123;
    static constexpr int kFirstCode = 110;
    static constexpr int kLastCode = 123;
    /// True for the codes that are import only (saving answers "not implemented").
    static constexpr bool IsImportOnly(int code) { return code >= kCodeBaw41 && code <= kCodeZeiss; }

    // ---- Registry ------------------------------------------------------------------------------------------
    /// Import: reads the file into the profiles (usually: the file check, then the dialog); 1 when something was
    /// imported and the dialog ended with OK, else 0. The feedback asks the questions.
    using LoadFunction = std::function<int(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)>;
    /// Export with the KxFile open mode (4 overwrite, 5 append); 1 when written, else 0.
    using SaveFunction =
        std::function<int(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)>;
    /// Registers (or replaces) the functions of the code; an empty function leaves that direction unregistered.
    /// A code outside 110..123 is ignored.
    static void RegisterFormat(int code, LoadFunction load, SaveFunction save);
    /// Removes the code's functions (tests restore the registry with it).
    static void UnregisterFormat(int code);
    /// The registered functions of the code; null when there is none.
    static const LoadFunction* GetLoadFunction(int code);
    static const SaveFunction* GetSaveFunction(int code);
    /// One registered code.
    struct Format
    {
        LoadFunction load;
        SaveFunction save;
    };
    /// The whole registry by code, and its replacement (tests keep and restore it).
    static std::map<int, Format> GetFormats();
    static void SetFormats(std::map<int, Format> formats);
    static bool CanLoad(int code) { return GetLoadFunction(code) != nullptr; }
    /// False for the import-only codes even when a save function is registered.
    static bool CanSave(int code) { return !IsImportOnly(code) && GetSaveFunction(code) != nullptr; }

    // ---- Module, messages, settings ---------------------------------------------------------------------
    /// The module tag of the import and export dialogs' messages: "ProfImEx".
    static const QString& Module();
    /// The picture of their messages.
    static constexpr unsigned kPicture = 1090;
    /// "Bitte geben Sie der Bezugsachse einen Namen."
    static constexpr unsigned kNoAxisNameText = 17003;
    /// "Die Datei %s kann nicht weiter gelesen werden. Zeile %d: %s" - a line that a reader cannot take (file, line
    /// number, reason).
    static constexpr unsigned kBadLineText = 17005;
    /// "Die Datei %s konnte nicht geschrieben werden. ..." - an export that could not be completed (the old file kept).
    static constexpr unsigned kNotWrittenText = 17006;
    /// The settings section the import dialogs, the Timpan export and the river-profile export share.
    static const QString& SettingsSection();
    /// Its keys (see the dialogs for who keeps which).
    static const QString& KeyAxes();  ///< "AXES": alignment-name history, entries ended by character 127
    static const QString& KeyAdd();   ///< "ADD": copy near-axis points into the longitudinal profile (default 1)
    static const QString& KeyDist();  ///< "DIST": the near-axis distance text (default "0.1")
    static const QString& KeyInfo();  ///< "INFO": point type of the imported points
    static const QString& KeyInfoF(); ///< "INFOF": point type of the Timpan fixed points
    static const QString& KeyInfoR(); ///< "INFOR": point type of the Timpan channel points
    static const QString& KeyMsl();   ///< "MSL": Timpan heights refer to sea level
    static const QString& KeyClose(); ///< "CLOSE": close open Elling lines (054 import)
    static constexpr int kDefaultAdd = 1;
    static const QString& DefaultDist(); ///< "0.1"
    /// The longest alignment name and the number of names the alignment box shows.
    static constexpr int kAxisNameLength = 16;
    static constexpr int kAxisHistoryCount = 20;

    /// Shows the file-check message of the text (17002, 17020, 17030, 17041, ...) with the path.
    static void ReportNoRecords(KxFeedback& feedback, unsigned textId, const QString& path);
    /// Shows kBadLineText with the file, the line number and the reason.
    static void ReportBadLine(KxFeedback& feedback, const QString& path, std::int64_t line, const QString& reason);
    /// Shows kNotWrittenText with the path.
    static void ReportNotWritten(KxFeedback& feedback, const QString& path);

    // ---- Fixed-column and free-format lines --------------------------------------------------------------
    /// The line cut or padded with blanks to the width.
    static QString Padded(const QString& line, int width);
    /// The field at start (from 0) of the length read with GetDouble, point or comma as decimal sign: false for a
    /// field of blanks only or outside the line, or text that is no number. value is 0 then.
    static bool ReadDouble(const QString& line, int start, int length, double& value);
    /// The same with GetInt.
    static bool ReadInt(const QString& line, int start, int length, std::int64_t& value);
    /// True when the field holds nothing but blanks (or lies outside the line).
    static bool IsBlank(const QString& line, int start, int length);
    /// A whole word as a number (point or comma as decimal sign); false when it is none.
    static bool WordToDouble(const QString& word, double& value);
    static bool WordToInt(const QString& word, std::int64_t& value);
    /// The line cut into words at the separators (several in a row count as one).
    static QStringList Words(const QString& line, const QString& separators = QStringLiteral(" "));
    /// Fills the next (start -1) or the given #/* field of the template with the value (SetDouble, SetInt);
    /// false when it did not fit.
    static bool PutDouble(QString& record, double value, int start = -1, int length = 0);
    static bool PutInt(QString& record, std::int64_t value, int start = -1, int length = 0);
    /// Writes the text into the field (left- or right-aligned, cut to the width); the record is padded first.
    static void PutText(QString& record, int start, int width, const QString& text, bool rightAligned = false);
    /// The record without trailing blanks, as the records are written.
    static QString Trimmed(const QString& record);
};
