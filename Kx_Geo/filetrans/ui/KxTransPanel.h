#pragma once
// KxTransPanel: the part that the file and sheet transformation dialogs share. It works on the controls of its
// host dialog (the ids below, laid out by AddControls) and holds the two reference systems of a datum
// transformation (mode 0) or the parameters of a parameter transformation (mode 1): their choice and display,
// the checks before a run, the report title, the progress display and the settings written back after a run.
//
// Calling order in the host: AddControls into the template; construct in the host's constructor;
// LoadSettings (mode 0) and Init from OnInitDialog; OnDefinition/OnParameters from the buttons; CheckRun, then
// ReportTitle before the first file; StartProcess/ShowProcess/EndProcess around each file; Finish at the end.
// UI thread only.

#include <QString>

#include <array>
#include <memory>

class KxDatum;
class KxDialog;
class KxFeedback;
class KxReports;
class KxTransformation;
class QRectF;

namespace kxw
{
class Dlg;
}

class KxTransPanel
{
public:
    enum : unsigned
    {
        // mode 0: the two systems
        kDefinition = 23501,
        kSourceLine1 = 23502,
        kSourceLine2 = 23503,
        kSourceLine3 = 23504,
        kSourceLine4 = 23539,
        kTargetLine1 = 23505,
        kTargetLine2 = 23506,
        kTargetLine3 = 23507,
        kTargetLine4 = 23540,
        kSourceGroup = 23537,
        kTargetGroup = 23538,
        // mode 1: the parameters
        kParameters = 23516,
        kParamGroup = 23509,
        kTypeLine = 23508,
        kMoveX = 23510,
        kMoveY = 23511,
        kMoveZ = 23541,
        kMat11 = 23512,
        kMat12 = 23513,
        kMat13 = 23542,
        kMat21 = 23514,
        kMat22 = 23515,
        kMat23 = 23543,
        kMat31 = 23544,
        kMat32 = 23545,
        kMat33 = 23546,
        // both
        kProgress = 23523,
    };
    /// What CheckRun found.
    enum class Check
    {
        Run,       ///< go on
        Nothing,   ///< do nothing (no parameters, or the user chose to stop)
        Redefined, ///< the definition or parameter choice was opened instead
    };

    /// mode 0 datum transformation, 1 parameter transformation; host: the dialog whose controls the panel uses;
    /// section: the host's settings section; feedback: where messages and the definition dialog go.
    KxTransPanel(KxDialog& host, int mode, const QString& section, KxFeedback& feedback);
    ~KxTransPanel();

    /// Both control sets (datum and parameters) in the same rectangle at the dialog's top, with fixed dialog-unit
    /// rectangles; the host's own controls are laid out below. Init hides the set the mode does not use.
    static void AddControls(kxw::Dlg& dlg);

    /// Mode 0: "DATUM1", "GEOID1", "SPECIAL1", "DATUM2", "GEOID2", "SPECIAL2", "HTRANS", "HSHFIT" of the section.
    void LoadSettings();
    /// Mode 0: builds the stored systems (a host may set its own before: SetSource/SetTarget) and, with
    /// postDefinition, posts the definition command so that the definition opens as soon as the host shows.
    /// Mode 1: a new empty transformation. Shows the controls of the mode and the system lines.
    void Init(bool postDefinition = true);

    /// "&Definition...": the datum transformation dialog with the current systems; on OK they are taken over with
    /// the height mode and shift. area: the world extent handed to the definition (null: none). true on OK.
    bool OnDefinition(const QRectF* area = nullptr);
    /// "&Parameter...": loads a stored parameter set; true when one was loaded (the display is refreshed).
    bool OnParameters();

    /// The checks before a run: a run that is going asks whether to stop (Nothing); mode 1 without parameters
    /// does nothing; mode 0 without both systems opens the definition; a relation of 0 asks 23505. With
    /// refuseSpatial, spatial parameters are refused with 23506.
    Check CheckRun(bool refuseSpatial);
    /// The relation: the transformation's type (mode 1) or KxDatum::Compare of source with target (mode 0).
    int Relation() const;

    /// The title of the report before the first file (mode 0 the title with both definitions, mode 1
    /// "Trans.ByParametersTitle"). 0 when a part of it could not be written.
    int ReportTitle(KxReports& reports) const;

    /// The host's OK button reads "&Abbrechen" while a run goes; the progress bar starts at 0.
    void StartProcess();
    /// The percentage on the progress bar; 0 when the run is to stop.
    int ShowProcess(double percent);
    void EndProcess();

    /// Mode 0: the definitions, geoids and special numbers of both systems into the settings; all settings saved.
    void Finish();

    int GetMode() const { return m_mode; }
    KxDatum* GetSource() const { return m_source.get(); }
    KxDatum* GetTarget() const { return m_target.get(); }
    /// Takes over a system (mode 0), e.g. the sheet's own; the lines are refreshed.
    void SetSource(std::unique_ptr<KxDatum> datum);
    void SetTarget(std::unique_ptr<KxDatum> datum);
    KxTransformation* GetTransformation() const { return m_transformation.get(); }
    /// 0 keep heights, 1 transform, 2 shift.
    int GetHeightMode() const { return m_heightMode; }
    double GetHeightShift() const { return m_heightShift; }
    void SetHeightMode(int mode, double shift);
    /// The definition dialog's number (the point-file dialog hands its forms on); 0 by default.
    void SetDefinitionNumber(int number) { m_definitionNumber = number; }

private:
    void ShowMode();
    void ShowSystems();
    void ShowParameters();
    void ShowItem(unsigned id, bool show);
    void SetText(unsigned id, const QString& text);

    KxDialog& m_host;
    int m_mode;
    QString m_section;
    KxFeedback& m_feedback;
    std::unique_ptr<KxDatum> m_source, m_target;
    QString m_sourceDefinition, m_sourceGeoid, m_targetDefinition, m_targetGeoid;
    int m_sourceSpecial = -1, m_targetSpecial = -1;
    int m_heightMode = 0;
    double m_heightShift = 0.0;
    int m_definitionNumber = 0;
    std::unique_ptr<KxTransformation> m_transformation;
    bool m_bLoaded = false; ///< parameters were loaded (mode 1)
    std::array<double, 12> m_params{};
};
