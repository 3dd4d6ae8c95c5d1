#pragma once
// KxProfRiverFile: the water-body profile export (export only): a plain text table, one line per complete point
// (flags exactly 7) of every chosen longitudinal profile and cross section in the order of the collection, the
// fields separated by the user's separator:
//
//   position of the profile (cross section: its station; longitudinal profile: the alignment name read as a
//   number) 12, horizontal value (offset plus shift; station) 10, point name 16, object code 8, east 12,
//   north 12, elevation 9, alignment name 16
//
// numbers with three decimals, every field right-aligned in its width and never cut; east and north stay empty
// when the point has no plan position. Cross sections can be mirrored (offsets negated, the lines then run from
// the former right side to the left) and shifted so that the first complete point of the zero-point code lies at
// offset 0; the plan position is always that of the point as it lies in the project.
//
// Profiles without an alignment and profiles without a complete point are passed over. The file is written
// through a temporary file that replaces the target only when it is complete.

#include <QString>
#include <QStringList>

#include <cstdint>

class KxFeedback;
class KxObjectTypes;
class KxProfile;
class KxProfilesFacade;
struct PTPROF;

class KxProfRiverFile
{
public:
    /// "Es können keine Profile ausgegeben werden. ..." - neither kind chosen.
    static constexpr unsigned kNothingChosenText = 17121;
    static constexpr unsigned kNothingChosenPicture = 1085;

    /// The choices of the export (the defaults of a first export).
    struct Options
    {
        bool longSections = false;
        bool crossSections = true;
        QString separator = QStringLiteral(";");
        bool shift = false;
        QString zeroCode = QStringLiteral("47");
        bool mirror = false;
    };

    explicit KxProfRiverFile(KxFeedback& feedback);

    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }

    /// False (message 17121) when neither longitudinal profiles nor cross sections are chosen.
    bool CheckOptions() const;
    /// Writes the chosen profiles; the lines written, -1 when nothing was chosen (message 17121) or the file could
    /// not be written (the target kept as it was).
    std::int64_t Write(KxProfilesFacade& profiles, const QString& path, int openMode);
    /// The lines of one profile (none without a complete point).
    QStringList LinesOf(KxProfile& profile) const;

    /// "Code für Nullpunkt", the caption of the code choice.
    static constexpr unsigned kCodeCaption = 17641;
    /// Lets the user choose one of the object codes (the current one preselected) under the caption 17641; true
    /// when a code was chosen (then in code).
    static bool ChooseCode(QString& code, KxObjectTypes* types, KxFeedback& feedback);

private:
    bool IsChosen(const KxProfile& profile) const;
    QString Line(const QString& position, double horizontal, const PTPROF& point, bool planValid, double east,
                 double north, const QString& axisName) const;

    KxFeedback& m_feedback;
    Options m_options;
};
