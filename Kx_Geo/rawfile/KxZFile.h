#pragma once
// KxZFile: what the native raw file (KxRawFile) and the native levelling file (KxNivFile), both "*.Z", share:
// the file name and type of the object, the preparation of the chosen file (Prepare), opening with line end CR
// and end-of-file character 26, an overwrite that wrote nothing left empty on closing, the point-code
// conversion chosen, and the messages to the error file (warnings level 2, counted; a damaged record among them,
// told once however often it is read).
// The layouts and their readers and writers are the derived classes'. UI thread only.

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "rawfile/KxZFileChoice.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <set>

class KxCoreServices;
class KxFeedback;
class KxObjectTypes;
class KxReports;
struct KxZFileField;
struct tag_OBJINFO;

class KxZFile : public KxFile
{
public:
    ~KxZFile() override;

    void SetFileName(const QString& name) { m_fileName = name; }
    const QString& GetFileName() const { return m_fileName; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int IsNativeFile() const { return m_type == 1 ? 1 : 0; }
    /// The report writer of the messages (null: messages are only counted).
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The object types that codes of the records are looked up in.
    KxObjectTypes* GetObjectTypes() const { return m_objectTypes; }
    /// The warnings written (or, without a report writer, counted): while reading, the damaged records met.
    int64_t GetWarningCount() const { return m_warningCount; }
    /// Adds the warnings that a converter wrote about its source file.
    void AddWarningCount(int64_t count) { m_warningCount += count; }

    /// Makes the chosen native file ready under the object's file name: several files are asked about first
    /// (only the first can be loaded), the file must open for reading; 1 when it is ready. Device files are
    /// converted first by the raw conversion (KxRawPrepare), which then prepares the Z-file written through this;
    /// a device choice that comes here directly gives the notice that the function is not implemented and 0.
    int Prepare(const KxZFileChoice& choice);
    /// The point-code conversion chosen by Prepare (0 none) and its table file.
    int GetPkuMethod(QString& file) const
    {
        file = m_pkuFile;
        return m_pkuMethod;
    }
    /// Sets the conversion and names its table to the object types, which load it when it is switched on.
    void SetPkuMethod(const QString& file, int method);

    /// The Z-file being written, as messages and the reformat report name it.
    void SetZFile(const QString& name) { m_zFile = name; }
    /// 0 no reformat report, else the number of the next reported source file.
    void SetReport(int report) { m_report = report; }
    /// The position of the chosen type in the registry of the derived class's files.
    void SetTypeIndex(int index) { m_typeIndex = index; }
    /// Adds the source file as a row of the reformat report: "$TYPE" (the description of the chosen type) and
    /// "$ZFILE" once, then "NO" and "$FILE"; nothing while the report is off (0).
    void Report(const KxFile& source);

    /// The number in a fixed block, negative when any character of the block is a minus sign, wherever it stands.
    static double GetDoubleOfBlock(const QString& text, int start, int length, int commaAllowed, int* error);

    /// Mode 1 reads; other modes of KxFile write (4 create or overwrite through a temporary file, 5 append).
    virtual int Open(const QString& name, int mode) = 0;
    virtual int Close(int flag);

protected:
    /// `module` tags the messages; `severalFilesText` is the question when several files were chosen,
    /// `damagedText` the message of a record whose field does not hold what the layout puts there (file, line,
    /// field name, first and last column from 1).
    KxZFile(KxFeedback& feedback, const QString& module, unsigned severalFilesText, unsigned damagedText);

    /// The description of the type at `index` of the registry of these files.
    virtual QString TypeDescription(int index) const = 0;
    /// KxFile::Open with line end CR and end-of-file character 26.
    int OpenFile(const QString& name, int mode);
    /// A warning (level 2) to the error file, counted.
    void Warn(unsigned id, std::initializer_list<kxw::FormatArg> args);
    /// The warning that record `line` of this file is not taken because of `field`; once per line and opening.
    void ReportDamaged(uint64_t line, const KxZFileField& field);
    /// The 16-character name as the project receives it: leading zeros removed in the old layout or when its
    /// first column holds "0", then, with the point-code conversion on, field name to office name (and `info`,
    /// may be null, from the table).
    void PreparePointName(char16_t name[16], tag_OBJINFO* info) const;
    /// Asks through the feedback with the module of this file (picture 1090).
    int64_t AskText(unsigned id, const QString& argument);
    /// The comment header of KxZFileColumns::WriteHeader when the core setting COMMENT is on; 0 when a write
    /// failed.
    int WriteCommentHeader(unsigned madeText, unsigned sourceText, unsigned headingText, const KxFile* source);

    KxFeedback& m_feedback;
    /// The core services of the process when the file was made: reports, object types, decimals, tolerances
    /// and settings are theirs.
    KxCoreServices& m_services;
    KxReports* m_reports = nullptr;
    KxObjectTypes* m_objectTypes = nullptr;
    int m_newFormat = 1;
    int64_t m_warningCount = 0;
    QString m_zFile;

private:
    QString m_module;
    unsigned m_severalFilesText;
    unsigned m_damagedText;
    std::set<uint64_t> m_damagedLines;
    QString m_fileName;
    int m_type = 1;
    int m_openMode = 0;
    int m_pkuMethod = 0;
    QString m_pkuFile;
    int m_report = 0;
    int m_typeIndex = 0;
};
