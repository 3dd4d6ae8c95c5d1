#pragma once
// KxProfConnectDialog: the modeless task "Horizonte koppeln" (command 33198) that couples the active horizon line of
// a cross section with a second horizon clicked on the sheet. Where the two lines cross, the course changes over
// from one to the other; between the crossings it follows the upper or the lower line as the priority says, each
// line first raised by its own shift. The course replaces the horizon, or is written as a new horizon of a chosen
// project, in the ticked stations of the plan run.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfConnectDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11788;
    static constexpr unsigned kTaskId = 33198;
    // Controls.
    static constexpr unsigned kNewHorizonCheck = 11651;
    static constexpr unsigned kCoupledEdit = 11652;
    static constexpr unsigned kDefineButton = 11653;
    static constexpr unsigned kCoupledSpin = 11654;
    static constexpr unsigned kNewHorizonText = 11782;
    static constexpr unsigned kFirstShiftEdit = 11775;
    static constexpr unsigned kFirstShiftLabel = 11776;
    static constexpr unsigned kSecondShiftEdit = 11778;
    static constexpr unsigned kSecondShiftLabel = 11779;
    static constexpr unsigned kHorizonGroup = 11787;
    static constexpr unsigned kPriorityCombo = 11789;
    // Strings; 11660 is the family's text of a point that cannot be computed.
    static constexpr unsigned kShiftLabelText = 11788;
    static constexpr unsigned kPriorityTexts = 11789;
    static constexpr unsigned kNoHorizonText = 11790;
    static constexpr unsigned kNoCourseText = 11660;

    /// The priorities of combo 11789.
    enum Priority
    {
        kUpper = 0,
        kLower = 1,
    };

    KxProfConnectDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc, KxProfile* profile, int horizon);
    /// The plan view's command 33198 on the horizon: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfConnectDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                      KxProfile* profile, int horizon, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The course written in the ticked stations; the task ends.
    void OnOK() override;
    /// A click on a horizon line of the sheet makes it the coupled horizon.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The course of the preview anew.
    void OnProfileChanged() override;
    void OnParamChanged();
    void OnNewHorizon();
    void OnDefine();
    void UpdateHorizonTexts();

    /// The text of the coupled horizon: its number for a horizon 1 .. 99, else "*".
    static QString CoupledText(int horizon);

    int GetPriority() const { return m_iPriority; }
    int HasCourse() const { return m_bCourseFound; }
    KxProfile* GetCoupledProfile() const { return m_pRefProfile; }
    int GetCoupledHorizon() const { return m_iHorizonArg2; }

    KXW_DECLARE_MAP();

private:
    void LoadSettings();

    int m_iPriority = kUpper;
    QString m_strShift1;
    QString m_strShift2;
    QString m_strCoupled;
    int m_bNewHorizon = 0;
    int m_bCourseFound = 0;
};
