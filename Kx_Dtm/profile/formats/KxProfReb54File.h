#pragma once
// KxProfReb54File: cross sections as REB records of data type 054 - fixed columns of 80 characters, points by
// Elling position and Elling line in millimetres, four points a record, with description records 053:
//
//   columns 1-2 "54" ("53"), 3-9 position (text, trimmed when read; written right-aligned in columns 3-8),
//   10-18 station (mm), 19-20 record number within the position of the cross section (from 1), then four pairs
//   as in data type 066; a 053 record holds the position's description in columns 21-60.
//
// An empty pair ends the current Elling line: the next pair starts the next line of the same position. The
// reader keeps a table of the file's positions (in order of first appearance, compared without regard to case)
// with their descriptions, the Elling position code each is read into and whether it is read at all. It names the
// points by their place in the cross section, may close open Elling lines (counted and told with 17033), gives a
// position without points its "ZERO" point, and copies near-axis points into the longitudinal profile on the
// horizon of the position's code. A record whose station or pair is no number stops the reading with the file,
// the line and the reason.
//
// WriteDa54Profile writes one cross section position by position in ascending code order (an empty pair between
// two Elling lines, a point at exactly 0/0 as an empty pair): the Elling outputs write their 054 records with it.
//
// UI thread only.

#include "objects/KxObjectType.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxProfExchangeImport;
class KxProfExchangeReader;
class KxProfExchangeWriter;
class KxProfile;
class KxProfilesFacade;

class KxProfReb54File
{
public:
    /// "Die Datei %s enthält keine Zeilen mit Datenart 54".
    static constexpr unsigned kNoRecordsText = 17030;
    /// The points of a record.
    static constexpr int kPairs = 4;
    /// A closing point is added when the line's last point lies farther than this from its first one (m).
    static constexpr double kCloseDistance = 0.001;

    /// One position of the file.
    struct Position
    {
        QString text;
        QString description;
        int code = 1;
        bool chosen = true;
    };

    /// The results of Import.
    enum Result
    {
        kNotRead = 0, ///< the file could not be opened or the longitudinal profile not had: nothing imported
        kRead = 1,    ///< read to its end
        kStopped = -1 ///< a line that could not be read ended the reading (reported); what came before stays
    };

    explicit KxProfReb54File(KxFeedback& feedback) : m_feedback(feedback) {}

    /// True when the file holds a 054 record; else the message 17030 with the path.
    bool CheckFile(const QString& path) const;

    // ---- The position table ------------------------------------------------------------------------------------
    /// Fills the table from the file's 053 and 054 records; false when it cannot be opened.
    bool ReadPositions(const QString& path);
    /// The index of a known position (its description filled in when it had none) or of the one appended.
    int AddPosition(const QString& position, const QString& description);
    /// The Elling position code of the position (with its chosen flag and description when asked); -1 when it
    /// is not listed.
    int FindPosition(const QString& position, bool* chosen = nullptr, QString* description = nullptr) const;
    /// Sets the code and the chosen flag of a listed position.
    void SetPositionCode(const QString& position, int code, bool chosen);
    const std::vector<Position>& Positions() const { return m_positions; }
    /// The code proposed for a position: its integer modulo 100 from 100 on, 1 when that is no Elling position.
    static int ProposedCode(const QString& position);
    /// The text of a code entry as the code column accepts it: its integer modulo 100 when that is an Elling
    /// position, else empty.
    static QString CheckEllingPosText(const QString& text);

    // ---- Reading -----------------------------------------------------------------------------------------------
    /// Reads the 054 records of the chosen positions into the import (Begin and Finish included); close: open
    /// Elling lines are closed; add: points nearer the alignment than the distance go into the longitudinal
    /// profile too. Closed lines are told (17033).
    Result Import(const QString& path, KxProfExchangeImport& import, bool close, bool add, double distance);
    /// The lines the last Import closed.
    std::int64_t ClosedLines() const { return m_closed; }

    // ---- Writing -----------------------------------------------------------------------------------------------
    /// The records of one cross section (its complete points of Elling lines); false when a value does not fit.
    static bool MakeDa54Records(KxProfile& section, const QString& defaultPosition, QStringList& records);
    /// Writes one cross section as 054 records; 0 on a write error or when a value does not fit, else 1 (also when
    /// nothing was to be written).
    static int WriteDa54Profile(KxProfile& section, const QString& defaultPosition, KxProfExchangeWriter& file);
    /// Writes every cross section of the collection (in its order), then the end record "99" when asked. False
    /// when the file could not be written (the feedback is told; an old file stays as it was).
    bool Export(const KxProfilesFacade& profiles, const QString& path, int openMode, const QString& defaultPosition,
                bool endRecord) const;

private:
    class Reading;
    int IndexOf(const QString& position) const;

    KxFeedback& m_feedback;
    std::vector<Position> m_positions;
    QHash<QString, int> m_index;
    std::int64_t m_closed = 0;
};
