#pragma once
// KxRecordEvent: the base of every editor action that can be recorded into a macro and replayed. An event
// holds the parameters of one run of its tool and writes them as one text line: the keyword, then each
// field preceded by the character 127, then (only when there is one) the character 3 and the remark.
// Nothing is quoted: fields and remark never hold the characters 3 or 127, and "|" in a remark is stored as
// "!".
//
// File names inside an event (replace tables, sub-macros) are shortened against the macro file, the data
// folder and the user folder when the event is written (RemovePath) and resolved against them when it is
// read (AddPath). Replay opens what an event names without asking, so a name resolves only to a regular,
// non-empty file; anything else falls back to the user folder.
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxRecordEvent
{
public:
    /// State the recorder attaches to an event (the view state at the moment it was recorded).
    class State
    {
    public:
        virtual ~State() = default;
    };

    /// Separator of the fields and start of the remark.
    static constexpr char16_t kFieldSeparator = 127;
    static constexpr char16_t kRemarkSeparator = 3;

    KxRecordEvent() = default;
    virtual ~KxRecordEvent() = default;
    KxRecordEvent(const KxRecordEvent&) = delete;
    KxRecordEvent& operator=(const KxRecordEvent&) = delete;

    /// The event as one text line; empty in the base.
    virtual QString Format();
    /// Reads the event from a line; nonzero when the line belongs to this class. The base reads the remark.
    virtual int Parse(const QString& line);
    /// Copies this event's values into another event of the same class (the base: remark and main file).
    virtual void CopyTo(KxRecordEvent& event) const;
    /// Lets the user edit the event in its tool's dialog: 1 confirmed, 0 cancelled; 2 without a dialog.
    virtual int ShowDialog() { return 2; }

    QString GetRemark() const { return m_Remark; }
    /// 0 when the text equals the remark; else stores it with "|" turned into "!" and answers 1.
    int SetRemark(const QString& text);
    /// Stores the macro file that holds the event, only for the types that name other files (73, 86).
    void SetMainFile(const QString& name);
    const QString& GetMainFile() const { return m_MainFile; }

    /// The name shortened to its bare file name when it lies beside the macro file, in the data folder or in
    /// the user folder; else unchanged.
    QString RemovePath(const QString& name) const;
    /// The name resolved: itself when it is a non-empty regular file, else beside the macro file, else in
    /// the data folder, else the user-folder candidate (whether or not it exists).
    QString AddPath(const QString& name) const;

    std::uint8_t m_Type = 0;
    int m_bTextChanged = 0;
    std::unique_ptr<State> m_pState;
    QString m_Remark;
    QString m_MainFile;

protected:
    /// Appends the character 3 and the remark to the line when there is a remark.
    void AddRemark(QString& line) const;
    /// The fields of a line (the part before the first character 3, split at the characters 127).
    static QStringList Fields(const QString& line);
};
