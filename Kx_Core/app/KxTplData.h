#pragma once
// KxTplData: the report templates of the suite, the sections of "ORTELA.TPL" read from four folders,
// and the list output built from the section loaded for a computation.
//
// File chain (scope: file):
//   0 "&Standard"  the user's private working copy of the program's template: the cache folder of the
//                  user (QStandardPaths::CacheLocation) + "ORTELA.<language>" ("ORTELA.GER"); it is
//                  refreshed from the program folder's "ORTELA.GON" (angle unit gon) or "ORTELA.DEG"
//                  (degrees) whenever the store is built; never written by the editor
//   1 "&Global"    data folder + "ORTELA.TPL"
//   2 "&Regional"  regional folder + "ORTELA.TPL"
//   3 "&Lokal"     current (project) folder + "ORTELA.TPL"
// The section of the highest scope holding a name is the one used for output (KxData visibility).
//
// File layout: lines before the first header are the file's comment; "[name]" or "[name]=alias"
// starts a section, which runs up to the next header. File 0 numbers its sections 1, 2, ... ("User."
// sections 99999 + n); files 1 to 3 take a section only when file 0 knows its name or the name begins
// with "User.".
//
// Mended: sections of files 1 to 3 that the standard file does not know (and headers with an empty
// name) are kept as they are and written back after the file's comment when that file is saved, so
// saving a project's template never loses text of a user. The standard copy lives in a folder private
// to the user (a shared TEMP folder would let others plant a template). Formula operands are written
// with round-trip precision ("%.17g"), so small values do not become 0. "$$NAME" fields take only the
// environment variables of the allow list (KxTplData::IsReleasedVariable); others are traced and stay
// without value.
//
// Template output (LoadSection, SetValue, MakeOutput) follows the line grammar of the templates: a
// first character 'A' heading, 'T' table line, '!' comment, anything else plain; field references
// <NAME> or <NAME*factor>, formulas {...}; numbers written into '#'/'*' runs in the unit of their
// markers (" ' ° º), texts into '<'/'>' runs or flexible "<>" fields.
//
// UI thread only.

#include "files/KxData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

class KxCoreServices;
class KxFeedback;
class KxFolders;
class KxReports;
class KxServices;
class KxTplSection;

class KxTplData : public KxData
{
public:
    /// Line kinds of a loaded template.
    enum LineKind { kHeading = 1, kTable = 2, kPlain = 3 };
    /// Field types.
    enum FieldType { kNumeric = 8, kText = 9 };
    /// One line of the loaded template.
    struct ListLine
    {
        std::int64_t number = 0; ///< 1-based line of the section (comment lines counted)
        int kind = kPlain;
        QString text;            ///< the layout
    };
    /// One field reference of the loaded template.
    struct ListTag
    {
        QString name;
        int type = 0;
        std::int64_t line = -1;
        std::int64_t occurrence = -1;
        int operation = 0;       ///< 0 add, 1 subtract, 2 multiply, 3 divide
        double operand = 0.0;
        double value = 1e100;
        QString text;
        int set = 0;
        std::int64_t formula = -1;
        QString formulaText;     ///< held by the formula's first field
    };

    /// Builds the file names from the folders of the services, refreshes the standard copy and loads the
    /// chain. `reports` is the report writer that owns the store (notes go to its error file, questions
    /// to its feedback); may be null. `services`: the core services whose rounding and angle unit the store
    /// follows and whose program's folders and language it reads (the report writer's).
    KxTplData(KxReports* reports, KxCoreServices& services);
    ~KxTplData() override;

    /// Reads the four files anew (message 5267 when the standard file is missing or empty).
    void Load();
    /// The visible section of the name (its file becomes the current template file), or null.
    KxTplSection* FindSection(const QString& name);
    /// The alias of the visible section of that name, or an empty text.
    QString GetSectionAlias(const QString& name);
    /// The comment of file 0 to 3 (lines joined with DEL).
    QString GetComment(int file) const;
    /// The path of the standard working copy for the program of the services (empty without folders).
    static QString StandardCopyPath(KxServices& program);
    /// 1 when "$$NAME" fields may show the environment variable of that name.
    static int IsReleasedVariable(const QString& name);

    // ---- KxData operations ----------------------------------------------------------------------

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    /// False for a section whose name, alias or a line holds a CR or LF, or whose file's comment or kept unknown
    /// sections do: in the CR LF file that character would end the line, and the rest would read as another line
    /// (a section of its own when it begins with "[").
    bool ReadsBackAsSaved(const KxDataSet& set) const override;
    int64_t LoadComment(KxFile& file, int64_t line, int scope) override;
    void SaveComment(KxFile& file, int scope) override;

    // ---- Template output ------------------------------------------------------------------------

    /// Loads the template for values (a nested one while this one is pending). 1 when ready.
    int LoadSection(const QString& name);
    /// Sets a field of the innermost template: type kNumeric with `number`, kText with `text`. 1 when
    /// handled, 0 when no template is usable.
    int SetValue(const QString& name, int type, double number, const QString& text);
    /// Fills the lines and their flags (40 heading, 0 other) when `output` is set. 1, or 0 when no
    /// template is usable.
    int MakeOutput(QStringList& lines, QList<unsigned>& flags, int output);
    /// Discards all loaded state, nested template first.
    void ResetValues();
    /// Whether values were set since the last load (of the nested template with `nested`).
    int GotValues(int nested) const;
    /// The rounding mode of list numbers (core setting ROUND: 0 EDV, 1 DIN, 2 geodetic).
    int GetRoundMode() const { return m_nRound; }

    /// Writes `value` into the run [start, start + width) of `line` in the unit of its markers, with the
    /// rounding mode; '?' where the value does not fit.
    static void FormatNumber(double value, QString& line, qsizetype start, qsizetype width, int roundMode);
    /// Splits `text` for a flexible field at `column` of a template line `lineLength` long.
    static QString WrapFlexible(const QString& text, qsizetype column, qsizetype lineLength);

private:
    /// A nested template: shares the sections of the outer store.
    explicit KxTplData(KxTplData* outer);

    // file side
    static bool ParseHeader(const QString& line, QString& name, QString& alias);
    bool TakeHeader(const QString& name, const QString& alias);
    int64_t ReadUntilTakenHeader(KxFile& file, int64_t line, QStringList* sink);
    void RefreshStandardCopy(KxCoreServices& services, KxFolders& folders);
    void Trace(const QString& text) const;
    /// The feedback of the owning report writer, else KxFeedback::Silent().
    KxFeedback& Feedback() const;

    // template side
    KxTplData& Innermost();
    int LoadOwnSection(const QString& name);
    int ParseSection(const KxTplSection& section);
    bool ParseLine(const QString& source, std::int64_t number);
    void AddField(const QString& reference, std::int64_t line, std::int64_t occurrence, std::int64_t formula);
    int SetOwnValue(const QString& name, int type, double number, const QString& text);
    void ApplyValue(ListTag& field, int type, double number, const QString& text);
    QString FormatLine(std::int64_t lineIndex);
    ListTag* FindSetField(std::int64_t line, std::int64_t occurrence);
    void EvaluateFormula(qsizetype fieldIndex, std::int64_t& occurrence, std::int64_t lineIndex);
    void FillNumber(ListTag& field, QString& out, qsizetype& p, std::int64_t lineIndex);
    void FillText(ListTag& field, QString& out, qsizetype& p, qsizetype layoutLength, std::int64_t lineIndex);
    void FillTextInNumber(ListTag& field, QString& out, qsizetype& p, std::int64_t lineIndex);
    void NoPlaceholder(const ListTag& field, std::int64_t lineIndex);
    void FlushTableRow();
    bool AnyTableFieldSet() const;
    void SetBuiltInFields();
    int MakeOwnOutput(QStringList& lines, QList<unsigned>& flags, int output);
    void Note(const QString& text);
    QString ShortFile() const;
    void ClearSetFlags();

    KxReports* m_pReports = nullptr;
    KxTplData* m_pOuter = nullptr;
    int m_nRound = 2;
    QString m_comment[4];
    QStringList m_unknown[4];
    QString m_pendingName;
    QString m_pendingAlias;
    int m_nFileIndex = 0;
    std::map<QString, std::int64_t> m_sectionMap;
    std::int64_t m_nStdCount = 0;
    std::int64_t m_nUserCount = 0;

    QString m_currentName;
    QString m_currentFile;
    int m_bLoaded = 0;
    int m_bPending = 0;
    int m_bWarn5266 = 1;
    int m_bWarn5271 = 1;
    int m_bWarn5272 = 1;
    int m_bWarningWritten = 0;
    std::int64_t m_nValuesSet = 0;
    QList<ListLine> m_lines;
    QList<ListTag> m_fields;
    QStringList m_table;
    std::unique_ptr<KxTplData> m_pNested;
    QStringList m_nestedLines;
    QList<unsigned> m_nestedFlags;
};
