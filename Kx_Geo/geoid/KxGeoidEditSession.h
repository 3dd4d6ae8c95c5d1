#pragma once
// KxGeoidEditSession: the editing of the geoid of a coordinate reference system by the geoid point dialogs. It
// keeps the system's geoid text as it was (the previous geoid), gives the dialog a geoid of its own to edit (a
// copy of the previous one, or a new geoid of kind 0, marked as edited so that typed undulations are stored as
// given) and makes the system answer its undulations from that copy while the session lasts, so that views and
// conversions see the edited points. At the end the system gets its previous geoid back, unless the session
// redirected it to a saved point file.
//
// Points are exchanged as entries: name, longitude and latitude (degrees, in the reference system of the points)
// and undulation (m). Messages go to the feedback handed at construction (null: KxFeedback::Silent()).
// UI thread only.

#include "geometry/KxRect.h"

#include <QString>
#include <memory>
#include <vector>

class KxDatum;
class KxFeedback;
class KxGeoid;
class KxRefSystem;
class KxRefSystems;

class KxGeoidEditSession
{
public:
    struct Entry
    {
        QString name;
        double longitude = 0.0;
        double latitude = 0.0;
        double undulation = 0.0;
    };

    /// Starts editing the geoid of `datum`; `systems` null: the program's table.
    KxGeoidEditSession(KxDatum& datum, KxFeedback* feedback, KxRefSystems* systems = nullptr);
    /// Puts the previous geoid back unless the geoid was redirected.
    ~KxGeoidEditSession();
    KxGeoidEditSession(const KxGeoidEditSession&) = delete;
    KxGeoidEditSession& operator=(const KxGeoidEditSession&) = delete;

    KxDatum& GetDatum() const { return m_datum; }
    /// The geoid being edited.
    KxGeoid& Edited() const { return *m_edited; }
    /// The geoid text the system had when the session started.
    const QString& PreviousText() const { return m_previousText; }
    /// The previous geoid, built from its text (null when the system had none or it cannot be read).
    KxGeoid* Previous();
    /// The kind of the previous geoid (0 for none).
    unsigned PreviousKind();

    /// The support points of `geoid` with their positions in its reference system (built first; points whose
    /// position does not convert are left out).
    static std::vector<Entry> SupportEntries(KxGeoid& geoid);
    /// Makes the edited geoid one of typed points of the system and stores every entry at its plan position;
    /// false without a system.
    bool ApplyEntries(KxRefSystem* system, const std::vector<Entry>& entries);
    /// Whether the entries differ from the support points of the previous geoid: another count, a plan position
    /// more than 0.5 m off in x or y, or an undulation on the system's ellipsoid more than 0.0015 m off.
    bool IsChanged(const std::vector<Entry>& entries);
    /// Writes the edited geoid's points to the point file with its reference-system line; 1 when written.
    int Save(const QString& file, const KxRefSystem* system);
    /// Defines the system's geoid as the point file (kind 6) of the reference system; the session then leaves
    /// the new geoid in place. 1 when the system took it.
    int Redirect(KxRefSystem* system, const QString& file);
    /// Whether Redirect replaced the previous geoid.
    bool IsRedirected() const { return m_redirected; }
    /// Puts the previous geoid back (once).
    void Restore();

    /// The entries of a geoid point file (every record with position and height, names left-trimmed) and the
    /// reference system its line names (null for none); false when the file cannot be read.
    static bool ReadPointFile(const QString& file, std::vector<Entry>& entries, KxRefSystem** system,
                              KxRefSystems* systems, KxFeedback& feedback);
    /// The union of the squares of +-2000 m around the plan positions of the entries (empty for none).
    KxRect DrawExtent(const std::vector<Entry>& entries) const;

    /// Replaces the geoid text of a system and drops its loaded model; false when the system has no definition.
    static bool SetGeoidText(KxDatum& datum, const QString& geoid);

private:
    KxFeedback& Feedback() const;
    /// Makes the system answer from the edited geoid and name it in its text.
    void ShowEdited();

    KxDatum& m_datum;
    KxFeedback* m_feedback;
    KxRefSystems* m_systems;
    QString m_previousText;
    std::unique_ptr<KxGeoid> m_edited;
    std::unique_ptr<KxGeoid> m_previous;
    bool m_previousBuilt = false;
    bool m_redirected = false;
    bool m_restored = false;
};
