#pragma once
// KxNetObsEditor: the hand edits of the observation table of a network, entry by entry as the observation editor
// shows them: a control coordinate (one record of a mark), one record of the kinds D E K L H V, a direction set
// (its directions) or a GNSS baseline (its DX, DY, DZ records). Each entry is named by its observation number (the
// table index of its first record plus one) and by the entry number the editor's tree carries: number x 1000 +
// group x 10 + kind (group: group number plus one, or the mark for control coordinates). A "New" entry has the
// number of the first free place after its kind's block.
//
// Storing checks the names and the values (the messages go to the feedback with the module "EditDlg"), decides
// whether the entry changed, asks about implausible values and changes the table through KxNetwork with the
// undo memory handed in, the project's edit lock released meanwhile. Values are metres and gon: the caller reads
// and writes the user's angle unit.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxNetwork;
class KxUndoMemory;
struct KxNetObs;

class KxNetObsEditor
{
public:
    /// The text of a gon value (decimals, with the unit) in the user's angle unit.
    using AngleText = std::function<QString(double gon, int decimals)>;

    /// One tree entry below a group entry.
    struct Entry
    {
        std::uint64_t data = 0;
        QString label;
    };
    /// One row of the value list: the target name (directions only), value and standard error, its key (the
    /// record's observation number; 0 for a row of a "New" entry or an inserted one).
    struct Row
    {
        QString target;
        double value = 0;
        double sigma = 0;
        std::uint64_t key = 0;
    };
    /// The shown entry as the form holds it.
    struct Form
    {
        int kind = 0;
        int group = 0; ///< of the entry: group number plus one, or the mark
        std::int64_t number = 0;
        QString from;
        QString to;
        int groupField = 0;
        std::vector<Row> rows;
    };
    /// Where the user is sent after a refusal.
    enum class Focus
    {
        kNone,
        kFirst,
        kSecond,
        kRow
    };
    struct Outcome
    {
        bool ok = false;
        Focus focus = Focus::kNone;
        int row = 0;
        std::int64_t stored = 0; ///< records inserted (a "New" entry) or replaced; 0 when nothing was stored
        std::int64_t shift = 0;  ///< change of the number of records at the entry's place
        bool movedGroup = false; ///< an existing observation went to another group
        std::uint64_t entry = 0; ///< the entry number of the stored observation
    };

    /// services: the decimals and tolerances of the current level, read at each use.
    KxNetObsEditor(KxNetwork& network, KxUndoMemory* undo, KxFeedback& feedback, KxCoreServices& services,
                   unsigned helpId, AngleText angle);

    /// Who is asked and told from now on.
    void SetFeedback(KxFeedback& feedback) { m_feedback = &feedback; }

    static std::uint64_t EntryData(std::int64_t number, int group, int kind);
    static std::int64_t NumberOf(std::uint64_t data) { return static_cast<std::int64_t>(data / 1000); }
    static int GroupOf(std::uint64_t data) { return static_cast<int>(data % 1000 / 10); }
    static int KindOf(std::uint64_t data) { return static_cast<int>(data % 10); }
    /// The parts of the kind's text: tree entry, form text, group entry (marks for control coordinates), label.
    static QStringList KindTexts(int kind);
    static QString Titles(int kind);
    static QString FirstLabel(int kind);

    /// The kinds the network's kind admits, 1 to 9 in order; the marks of its control coordinates.
    std::vector<int> Kinds() const;
    std::vector<int> Marks() const;
    /// The entries of a group entry (group: group number plus one, or the mark), the "New" entry last.
    std::vector<Entry> GroupEntries(int kind, int group) const;
    /// The label of an existing entry.
    QString EntryLabel(int kind, std::int64_t number) const;
    /// The observation number of the kind's "New" entry: its block's end plus one.
    std::int64_t NewNumber(int kind) const;
    bool IsNew(int kind, std::int64_t number) const { return number >= NewNumber(kind); }
    /// The station's network index of an existing entry, -1 for none.
    std::int64_t Station(int kind, std::int64_t number) const;
    QString StationName(int kind, std::int64_t number) const;
    QString TargetName(int kind, std::int64_t number) const;
    /// The rows of an entry: those of its records, or for a "New" entry empty rows (nine for directions).
    std::vector<Row> Rows(int kind, std::int64_t number) const;

    /// Stores the form (see the header comment); ok false when refused or the user chose "&Retry".
    Outcome Apply(const Form& form);
    /// Deletes the entry's records (a direction set, a baseline's three, or one); false for a "New" entry.
    bool Delete(int kind, std::int64_t number);
    /// The smallest standard error of the kind's values: a tenth of the tolerance of its precision class.
    double MinimumSigma(int kind) const;

private:
    struct Built
    {
        std::vector<KxNetObs> records;
        bool oneToOne = true;
    };
    bool Refuse(Outcome& outcome, Focus focus, int row, const QString& text, const QString& name = QString()) const;
    bool CheckNames(const Form& form, std::int64_t& station, std::int64_t& target, Outcome& outcome) const;
    Built Build(const Form& form, std::int64_t station, std::int64_t target) const;
    bool Changed(const Form& form, const Built& built) const;
    bool Plausible(const Form& form, const Built& built, Outcome& outcome) const;
    bool CheckDirections(const std::vector<KxNetObs>& records, Outcome& outcome) const;
    QString FormatDeviation(int kind, double deviation) const;
    void Store(const Form& form, Built& built, Outcome& outcome);
    void StoreDirections(const Form& form, std::vector<KxNetObs>& records, Outcome& outcome);
    std::int64_t SetOf(std::int64_t number) const;
    QString Name(std::int64_t oneBased) const;

    KxNetwork& m_network;
    KxUndoMemory* m_undo;
    KxFeedback* m_feedback;
    KxCoreServices& m_services;
    unsigned m_helpId;
    AngleText m_angle;
};
