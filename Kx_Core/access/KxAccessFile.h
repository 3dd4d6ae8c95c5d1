#pragma once
// KxAccessFile: the coordinate file format of type 42, points in one table of an Access database (or any database
// the driver list serves for the file's extension) through the database layer.
//
// The settings of the Access sheet (KxAccessSettings) say which table, which columns and character ranges hold the
// name, the coordinates, the code and eight attributes, and which column and value select one project. Open asks
// the sheet through the feedback (KxAccessDecision) when the show-dialog flag is on, else takes the stored settings
// (SetSettings); names come only as the catalog lists them: a stored one the table lacks refuses (6750; batch: the
// integrity note).
//
// Reading selects the mapped columns of the whole table and cuts ranges and the project filter in the program (no
// driver knows the same string functions). Writing collects the points and writes them in Close through a second,
// private connection inside one transaction, values bound: the keys of the table are read once before, and a point
// whose name (and project) is there is updated, any other inserted; rows inserted on the way are not matched. The
// user confirms the commit (6756); an abandoned write (the validity question cancelled, "&Nein", a database error
// with message 6758) rolls back and releases both connections, leaving the file as it was. A driver that only
// reads (MDBTools) refuses a write at Open (6759) before anything is asked.
//
// UI thread only.

#include "access/KxAccessSettings.h"
#include "database/KxDatabase.h"
#include "stdfile/KxStdFile.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class KxObjectTypes;
class KxRecordset;

class KxAccessFile : public KxStdFile
{
public:
    static constexpr int kType = 42;
    static constexpr unsigned kNoRowsText = 6754;
    static constexpr unsigned kProjectFilledText = 6755;
    static constexpr unsigned kCommitText = 6756;
    static constexpr unsigned kWrittenText = 6757;
    static constexpr unsigned kDatabaseErrorText = 6758;
    static constexpr unsigned kReadOnlyDriverText = 6759;
    static constexpr unsigned kHelpId = 6760;

    /// The object types find or make the types of the codes read (not owned; null: codes are not read).
    explicit KxAccessFile(KxObjectTypes* objectTypes);
    ~KxAccessFile() override;

    /// Where the connections find their driver, DSN folder and shared list (the feedback is the file's).
    void SetDatabaseContext(const KxDatabaseContext& context) { m_context = context; }
    /// The stored settings: the sheet starts from them; without the show-dialog flag they are taken as they are.
    void SetSettings(const KxAccessSettings& settings) { m_settings = settings; }
    const KxAccessSettings& GetSettings() const { return m_settings; }
    /// The primary database while the file is open (the sheet lists tables, columns and projects through it).
    KxDatabase* GetDatabase() const { return m_primary.get(); }
    /// The column slots taken over (with the catalog's SQL types).
    const std::array<ACCESSCOL, KxAccessSettings::kSlots>& GetColumns() const { return m_columns; }

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 read, the others write. 1 when ready.
    int Open(const QString& path, int mode) override;
    /// Ends the reading, or writes the collected points; 0 when the writing was abandoned.
    int Close(int mode = 0) override;

    /// The characters first to last of the text when the slot has a range, else the whole text.
    QString ExtractPart(const QString& text, int slot) const;

private:
    /// One point handed to Write.
    struct Buffered
    {
        QString name;
        std::uint32_t validity = 0;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        QString code;
        QStringList attributes;
    };

    bool ChooseSettings();
    bool ApplySettings(const KxAccessSettings& settings);
    QString Quote(const QString& name, bool table = false) const;
    QString BuildSelect() const;
    int OpenReading();
    int OpenWriting();
    int ProjectColumnIndex() const;
    bool RowInProject() const;
    void ReadInfo(tag_OBJINFO* info);
    void Release();
    int CloseReading();
    int CloseWriting();
    bool AskValidity();
    /// The name and project of a row as one key (the project part trimmed).
    static QString Key(const QString& name, const QString& project);
    QHash<QString, QStringList> ReadKeys();
    void WritePoints(const QHash<QString, QStringList>& keys);
    bool LeftOut(const Buffered& point) const;
    void FillProjectEntry(Buffered& point);
    int FeedingSlot() const;
    QString OwnText(const Buffered& point, int slot) const;
    QString FieldValue(const Buffered& point, int slot) const;
    QVariant CoordinateValue(double value, int slot) const;
    QVariant HeightValue(const Buffered& point) const;
    QVariant Bound(const QString& text, int slot) const;
    QString ProjectValue(const Buffered& point) const;
    QVariant NullOf(int slot) const;
    void Insert(const Buffered& point);
    void Update(const Buffered& point, const QStringList& projectTexts);
    void Execute(const QString& sql, const QVariantList& values);
    int Confirm();
    int Abandon(const QString& why);

    KxObjectTypes* m_pObjectTypes;
    KxDatabaseContext m_context;
    KxAccessSettings m_settings;
    std::array<ACCESSCOL, KxAccessSettings::kSlots> m_columns;
    bool m_reading = true;
    QString m_path;
    std::unique_ptr<KxDatabase> m_primary;
    std::unique_ptr<KxDatabase> m_secondary;
    std::unique_ptr<KxRecordset> m_set;
    QString m_statement;
    std::int64_t m_record = 0;
    std::int64_t m_total = 0;
    long long m_inserted = 0;
    long long m_updated = 0;
    long long m_projectFilled = 0;
    bool m_alsoPosition = false;
    bool m_alsoHeight = false;
    std::vector<Buffered> m_buffer;
};
