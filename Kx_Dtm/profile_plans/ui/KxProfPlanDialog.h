#pragma once
// KxProfPlanDialog: the base of the profile plan wizards (longitudinal, cross-section and line-profile plans, and
// the Elling and volume wizards that reuse its pages). It holds the project's alignments and profiles, the plan
// type (1 line profile, 2 longitudinal, 3 cross sections), the plan title and whether plans were made; the pages ask
// the wizard through its virtual operations for the chosen profiles and the plan settings, and the last page makes
// the plans through CreatePlan. The settings reach each plan as 23 layout values (GetPlanParams), the 20 bands and
// the TS, zero and water types. Plans are made in the program's drawing (KxProfilePlanDrawing); a wizard deletes
// only the throw-away plans it makes for proposals.
//
// The label thinning travels packed in layout value 8: on·10^10 + mode·10^9 + count·10^7 + tolerance (m).
//
// UI thread only.

#include "api/KxProfilePlanDrawing.h"
#include "api/ui/KxTaskDialog.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <array>
#include <vector>

class KxAxes;
class KxAxis;
class KxProfile;
class KxProfilesFacade;
class KxProfileSet;
class KxProject;
class KxStepPage;
struct tagPROFBAND;

class KxProfPlanDialog : public KxTaskDialog
{
public:
    static constexpr int kValueCount = 23;
    static constexpr int kBandCount = 20;
    /// The plan types.
    static constexpr unsigned kLinePlan = 1;
    static constexpr unsigned kLongPlan = 2;
    static constexpr unsigned kCrossPlan = 3;
    /// Layout value 5, the reference height, and 6, its fixed mark.
    static constexpr int kRefHeight = 5;
    static constexpr int kRefHeightFixed = 6;
    /// How many groups GetFirstProfile tries.
    static constexpr int kFirstProfileTries = 10000;
    /// The module tag of the wizards' messages.
    static const QString& Module();

    using Values = std::array<double, kValueCount>;
    using Bands = std::array<tagPROFBAND*, kBandCount>;

    KxProfPlanDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxProfPlanDialog() override;

    // ---- Asked by the pages (the derived wizards answer) --------------------------------------------------------

    /// The profile of group i of the wizard's profile list; null when the group is not chosen or i is outside.
    virtual KxProfile* GetProfile(int i);
    /// The number of groups of the profile list.
    virtual int GetProfileCount();
    /// The distinct projects of the chosen groups' profiles into projects (emptied first; null: only counted).
    virtual int GetSelectedProfiles(std::vector<KxProject*>* projects);
    /// The layout values, bands (null where none) and the object types the wizard has (each pointer may be null);
    /// 1, or 0 when the settings cannot be read.
    virtual int GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO* zeroType,
                              tag_OBJINFO* waterType);
    /// The height page and every page after it become not valid.
    virtual void InvalidateLayout();
    /// The plan height (cm) typed on the layout page; 0 when empty.
    virtual double GetPlanHeight();
    /// The highest band number of the chosen layout file; 0 for standard output.
    virtual int GetBandCount();
    /// The layout file when output with it is chosen, else empty.
    virtual QString GetControlFile();
    /// Makes the plans, reporting to the progress page; non-zero when the creation ran to its end (or, in the
    /// longitudinal and cross-section wizards, was aborted by the user).
    virtual int CreatePlan(KxStepPage* progress, double firstPercent, double lastPercent);
    /// 1 when the layout file has a water line: the height page shows the water level.
    virtual int HasWaterLevel();

    // ---- The wizard ---------------------------------------------------------------------------------------------

    static double PackThinning(int on, int mode, int count, double tolerance);
    /// The on flag; mode, count and tolerance (m) through the pointers (each may be null).
    static int UnpackThinning(double value, int* mode, int* count, double* tolerance);

    unsigned GetPlanType() const { return m_nPlanType; }
    int IsCrossPlan() const { return m_nPlanType == kCrossPlan ? 1 : 0; }
    KxAxes* GetAxes() const { return m_pAxes; }
    KxProfilesFacade* GetProfiles() const { return m_pProfiles; }
    /// The number of the project's alignments with a profile of the wizard's kind.
    int GetProfAxisCount() const;
    /// The n-th of those alignments; null when there are fewer.
    KxAxis* GetProfAxis(int n) const;
    /// The alignment stored with the combo box's selected item; null when none is selected.
    static KxAxis* GetComboAxis(kxw::Wnd* combo);
    /// Selects the first item of the alignment; its index, -1 when none.
    static int SelectComboAxis(kxw::Wnd* combo, const KxAxis* axis);
    void SetPlanTitle(const QString& title) { m_strPlanTitle = title; }
    const QString& GetPlanTitle() const { return m_strPlanTitle; }
    /// An undrawn plan of the profile with the current settings (the caller deletes it with DeletePlan); the
    /// drawing is opened when there is none. Null when the settings cannot be read or no drawing can be had.
    KxProfileSet* InitPlan(KxProfile* profile);
    static void DeletePlan(KxProfileSet* plan);
    /// The first chosen profile; null when there is none among the first 10 000 groups.
    KxProfile* GetFirstProfile();
    /// 1 once CreatePlan ran to its end.
    int IsCreated() const { return m_bCreated; }
    /// The task ends at the main frame (the last page, before the plans are made).
    void EndTaskAtFrame() { EndTask(); }

    /// A warning (picture 1085) or hint (1055) of the string with its arguments, module "ProfPlan".
    template <class... A>
    void Warn(unsigned helpId, unsigned picture, unsigned textId, const A&... args)
    {
        Feedback().Ask(Module(), helpId, picture, 0, textId, args...);
    }

    // ---- Overrides ----------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// With plans made the wizard finishes; otherwise the active page confirms itself (Enter as "&Weiter >>").
    void OnOK() override;
    void OnCancel() override;

protected:
    /// The drawing of the program; null without one.
    static KxProfilePlanDrawing* Drawing() { return KxProfilePlanDrawing::Get(); }
    /// The request of a plan of the profile's alignment and place with the settings given.
    KxProfilePlanRequest PlanRequest(const KxProfile& profile, const double* values, tagPROFBAND** bands) const;
    /// Sets layout values 5 and 6 for the next plan: the height page's height for the first plan and with "keep",
    /// else the proposal of a throw-away plan of the profile (the values stay when none can be made).
    void SetReferenceHeight(double* values, KxProfile* profile, double pageHeight, int first, int keep);
    /// The end of a run: the drawing window maximized with the first new sheet current; the created flag set.
    void FinishPlans(int firstSheet);
    /// Writes the types back into their texts and stores the size; the derived wizards then save their section.
    virtual void StoreTypes() {}
    /// The page of the last step.
    KxStepPage* LastPage() const;
    /// The window size settings (pixels).
    long m_nWidth = 0;
    long m_nHeight = 0;

    KxAxes* m_pAxes = nullptr;
    KxProfilesFacade* m_pProfiles = nullptr;
    unsigned m_nPlanType = 0;
    QString m_strPlanTitle;
    int m_bCreated = 0;
    QString m_strZeroType;
    QString m_strTSType;
    /// The window goes before the pages of the derived wizard.
    void DestroyBeforePages();
    void PostNcDestroy() override;

private:
    /// The profile's place in a plan: its station for a cross section, else its axis distance.
    static double PlanPosition(const KxProfile& profile);
    void Finish();

    bool m_deleting = false;
};
