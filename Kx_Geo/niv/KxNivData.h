#pragma once
// KxNivData: the levelling data of a project read from one native levelling file for one command: its lines
// (KxNivLine), each owning its sections (KxNivPart) with their levelled height differences built. The reading
// forms one line per section, from its back sight on a named point to its fore sight on a named point. The
// selection asks for the file (KxNivSelectDecision) and reads it; it also keeps whether the forward and backward
// runs are to be compared after the load. Lives on the stack of its command.

#include "niv/KxNivLine.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxProject;

class KxNivData
{
public:
    /// `project` may be null (then the file name has no fallback).
    explicit KxNivData(const KxProject* project);

    /// Asks for the levelling data through `feedback` and reads the chosen file; false when the choice was
    /// cancelled or the file could not be read.
    bool Select(KxFeedback& feedback);
    /// Reads the native levelling file into lines anew; false when it cannot be opened. A file without a section
    /// is read (no lines). A damaged record is not taken; it goes to the error file and is counted.
    bool Read(const QString& path, KxFeedback& feedback);
    /// The damaged records that the last Read did not take.
    std::int64_t GetDamagedRecordCount() const { return m_damagedRecords; }

    std::int64_t GetLineCount() const { return std::int64_t(m_lines.size()); }
    /// The line at n, null past the end.
    KxNivLine* GetLine(std::int64_t n) const;
    /// The levelling file read; without one the project's full name with the extension "Z" (its plain name when it
    /// has no full name).
    QString GetFileName() const;
    /// Whether the forward and backward runs are to be compared after the load.
    bool GetCheckOption() const { return m_checkOption; }
    void SetCheckOption(bool check) { m_checkOption = check; }

private:
    const KxProject* m_project;
    QString m_fileName;
    std::vector<std::unique_ptr<KxNivLine>> m_lines;
    bool m_checkOption = false;
    std::int64_t m_damagedRecords = 0;
};
