#pragma once
// KxCompEpochConfig: the configuration file of the epoch comparison, a text file of key=value lines that keeps a
// whole comparison (what is compared and in which units, the alignment window, the points, the diagrams and the
// diagram parameters) to load it again later. Three comment lines ("!") head it: a rule, who wrote it and when, a
// rule. A value is the text after the first "=", so that a path or a name holding "=" reads back whole.
//
// The fifteen diagram parameters are indexed 0 to 14 by their settings keys; the text height of point names (3)
// lives only in the settings and never travels through the file.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class KxFeedback;

class KxCompEpochConfig
{
public:
    static constexpr int kParameterCount = 15;
    static constexpr int kNameHeight = 3;
    using Parameters = std::array<QString, kParameterCount>;

    /// The alignment window of the alignment modes (metres).
    struct Window
    {
        QString axis;
        double left = 0;
        double right = 0;
        double station = 0;
        double difference = 0;
        double crossLeft = 0;
        double crossRight = 0;
    };

    /// What a comparison writes into the file.
    struct Values
    {
        int comparison = 2; ///< 0 plan, 1 vertical, 2 spatial
        int dimension = 0;  ///< 0 length, 1 velocity
        int lengthUnit = 0;
        int timeUnit = 6;
        int system = 0; ///< 0 grid coordinates, 1 alignment
        std::optional<Window> window;
        QStringList points;
        int allowGap = 0;
        std::vector<int> diagrams;
        Parameters parameters; ///< as loaded from the settings, without overrides
    };

    /// What a file read gives: each field only when its key was there; texts as written.
    struct Read
    {
        std::optional<int> comparison, dimension, lengthUnit, timeUnit, system, allowGap;
        std::optional<QString> axis;
        /// ALEFT, ARIGHT, STAT, DIFF, CSLEFT, CSRIGHT.
        std::array<std::optional<QString>, 6> window;
        std::optional<QStringList> points;
        std::optional<std::vector<int>> diagrams;
        /// The parameter overrides (empty: none).
        Parameters overrides;
        /// Every line with both a key and a value, known or not, in file order.
        QStringList lines;
    };

    /// The settings key of the parameter ("CE_SCALE", ...); empty outside 0 .. 14.
    static QString ParameterKey(int index);
    /// The configuration lines of the values in the file's order.
    static QStringList BuildLines(const Values& values);
    /// The header's creator line for the program's name, its build date text, the date and time of writing.
    static QString CreatorLine(const QString& program, const QString& date, const QString& time);
    /// Writes the header and the lines; 0 when the file could not be written (KxFile tells the user).
    static int Write(const QString& path, const QString& creatorLine, const QStringList& lines, KxFeedback& feedback);
    /// Reads the file; nullopt when it cannot be opened.
    static std::optional<Read> ReadFile(const QString& path, KxFeedback& feedback);
    /// Reads the lines of a file.
    static Read ReadLines(const QStringList& lines);
    /// Whether the current lines differ from those loaded: a differing line or a current line beyond the loaded
    /// ones; lines without a value on either side are left out, extra loaded lines do not count.
    static bool Changed(const QStringList& current, const QStringList& loaded);
};
