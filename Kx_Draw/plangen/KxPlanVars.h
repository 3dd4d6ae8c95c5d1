#pragma once
// KxPlanVars: the user's own text fields of plan frames and profile plans ("Feldfunktionen") and the placeholders
// of drawing texts. The fields are pairs of a name and a value kept in "PLANVARS.DAT" in the global, regional and
// local folder (names compared with case); the same object answers the observation date of a cross profile from
// "PROFDATE.DAT" of the project folder. The application keeps one object (Shared), made and loaded on first use.
//
// A placeholder is a keyword between "<#" and ">" ("<#SCALE>", "<#DATE>", a user field "<#OFFICE>", ...). The
// three resolvers replace the placeholders of a text element of a frame, of a profile sheet or of a pipe plot
// pass by pass (a value may hold placeholders itself), then drop every "#"; a longer text reallocates the element,
// which goes back through the caller's pointer. Resolution stops after kMaxPasses passes or when the text would
// grow beyond kMaxTextLength characters, so that a field holding its own keyword cannot keep it running.
//
// Environment variables ("$NAME$") in field values are filled in only for the names of IsExpandedVariable: a
// "PLANVARS.DAT" received with a project must not print the user's environment on a plan.
//
// Sheet units are centimetres on paper; scale factors are paper per nature (0.002 for 1 : 500).
// UI thread only (the shared object and the sheets it draws into).

#include "files/KxData.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class KxDrawSheet;
class KxParams;
class KxPipeShift;
class KxProfile;
struct tagDRAWDESC;

class KxPlanVars : public KxData
{
public:
    static constexpr int kMaxPasses = 64;
    static constexpr int kMaxTextLength = 4000;
    /// Placeholder codes of GetPlaceholderType (a user field is kUserField; nothing found is 0).
    static constexpr unsigned kPlanScaleLine = 69;
    static constexpr unsigned kVectorScaleLine = 70;
    static constexpr unsigned kUserField = 100;

    /// Global, regional and local "PLANVARS.DAT" (outside a suite application no file names are set); load
    /// non-zero reads all three.
    explicit KxPlanVars(int load);
    ~KxPlanVars() override;

    /// The application's object: made (and loaded) on first use when create is non-zero, else null until then.
    static KxPlanVars* Shared(int create);
    /// Frees the application's object (its end, and tests).
    static void ReleaseShared();

    // ---- fields and dates ------------------------------------------------------------------------------
    /// The field's value as stored, in the visible location; null when the name is not there.
    const QString* GetValue(const QString& name);
    /// Sets the field's value in the location (1 global, 2 regional, 3 local), adding the field when missing.
    void SetValue(const QString& name, const QString& value, int scope);
    /// The observation date of the cross profile at exactly that station (trimmed), else "Kein Wert"; the file is
    /// read once.
    QString GetPrfObsDate(double station);

    // ---- placeholders ----------------------------------------------------------------------------------
    /// The first placeholder of the table order found in the text and, in keyword, the text to replace.
    static unsigned GetPlaceholderType(const QString& text, QString& keyword);
    /// A user field's value for its keyword "<#name>": "\n" as a line break, environment variables filled in,
    /// a value with a backslash as a full path; "Kein Wert" for an unknown name.
    static QString GetUserValue(const QString& keyword);
    /// The text with the environment variables of IsExpandedVariable between "$" filled in.
    static QString GetEnvironmentValue(const QString& text);
    /// USERNAME, USER, USERDOMAIN, COMPUTERNAME, HOSTNAME and names beginning with "KX_".
    static bool IsExpandedVariable(const QString& name);
    /// The date of the application's object (Shared(1)).
    static QString GetProfileObsDate(double station);
    /// The first non-empty scale text of the longitudinal (LS) or cross-section (CS) sheets among them.
    static QString FormatScaleLS(const std::vector<KxDrawSheet*>& sheets);
    static QString FormatScaleCS(const std::vector<KxDrawSheet*>& sheets);

    /// A frame text: plan sheet (scale, comment, datum), frame sheet (size, scale bars), frame parameters (R3, R6)
    /// and the profile sheets the frame stands on (may be null). FALSE (0) when nothing was resolved.
    static int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* plan, KxDrawSheet* frame, const KxParams* params,
                                  const std::vector<KxDrawSheet*>* profileSheets);
    /// A profile-sheet text: horizontal and vertical scale, axis name, title, the profile (may be null) and the
    /// reference height (height, decimals), extents (east and north of start and end, decimals) and stations
    /// (start, end), each may be null.
    static int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double xScale, double yScale,
                                  const QString& axisName, const QString& title, const KxProfile* profile,
                                  const double* refHeight, const double* extents, const double* stations);
    /// A pipe-plot text: texts holds pipe data, dimension, unit, mode and average; values the pipe-scale factor
    /// and the average-order number.
    static int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, KxPipeShift* pipe, const QStringList& texts,
                                  const std::vector<double>& values);

    // ---- scale bar ---------------------------------------------------------------------------------------
    /// Tick spacing (sheet units) and step (in the unit) for the scale number (1000 for 1 : 1000); the unit index
    /// (0 metres, 1 decimetres, 3 millimetres).
    static int GetMarkDiff(double scaleNumber, double& spacing, double& step);
    /// Draws the scale bar of length millimetres on paper at the text's insertion point into the sheet.
    static void PlotScaleLine(KxDrawSheet* sheet, tagDRAWDESC** text, double scaleNumber, double length);

    // ---- data-set hooks ----------------------------------------------------------------------------------
    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    /// False for a field whose name or value holds a CR (it would end its line) or whose name begins with "!".
    bool ReadsBackAsSaved(const KxDataSet& set) const override;
    void SaveComment(KxFile& file, int scope) override;

private:
    void LoadDates();

    std::map<double, QString> m_dates;
    bool m_bDatesLoaded = false;
};
