#pragma once
// KxOrthoReduceDialog: the modal dialog "Normalhöhen-Reduktion" (template 21190) with the parameters of the
// normal-height reduction of height differences: k1 * Hm * dX + k2 * dH * (dg + k3 * Hm - k4) for Bouguer anomalies,
// k1 * Hm * dX + k2 * dH * FAm for gravity values, and the point attribute that carries the gravity information.
// The mean height and the mean attribute value of the project's points are shown as the substitute values. OK
// checks that the attribute is one of an object type and that both means exist; with the compute flag it lists the
// reduction of every station (shown with the show flag). k2 to k4, the attribute and its kind are kept in the
// section "OrthoParams"; k1 follows the project's latitude.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obs/KxObsOrtho.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class KxGeoFacade;
class KxObsData;
class KxPersistence;
class KxProject;

class KxOrthoReduceDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21190,
        kK1 = 21190,
        kResetK1 = 21191,
        kK2 = 21192,
        kK3 = 21193,
        kK4 = 21194,
        kTermLabel = 21195,
        kMinusLabel = 21196,
        kCloseLabel = 21197,
        kGravityType = 21198,
        kAttribute = 21199,
        kMeanHeight = 21145,
        kMeanLabel = 21200,
        kMeanGravity = 21201,
    };

    /// The parameters of the project's observations (neither owned); `compute` lists the reduction on OK, `show`
    /// shows that list. The settings are read here.
    KxOrthoReduceDialog(KxProject& project, KxObsData& data, bool compute, bool show, kxw::Wnd* parent);

    /// The normal-height reduction list of the project's observations: 1 when it was listed, 0 when cancelled or
    /// without observations.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);
    /// The parameters alone, chosen and confirmed without reducing (another part asks for them): the attribute
    /// index on OK, else -1.
    static int ChooseParameters(KxGeoFacade& geo, KxObsOrtho::Params& params);

    bool OnInitDialog() override;
    void OnOK() override;
    /// "Zurücksetzen": k1 from the project's latitude again.
    void OnResetK1();
    /// The gravity kind chosen: its attributes listed, the labels of its formula shown.
    void OnGravityType();
    /// An attribute chosen: its substitute values shown.
    void ShowMeans();

    /// The four coefficients, the kind (0 Bouguer anomalies, 1 gravity values) and the attribute; the attribute's
    /// index among all attributes of the object types when OK found it, else -1.
    int GetParameters(KxObsOrtho::Params& params) const;
    /// k1 as the project's latitude gives it: -0.000832 * sin(2 phi), "0.0" without a reference system.
    QString DefaultK1() const;
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The gravity attribute of the stored parameters as the dialog selects it when it opens: the stored name when
    /// an object type has it as an attribute of the parameters' kind, else the entry at the older version's place
    /// (`persist`) when that lies inside the list of the kind, else the list's first; the stored name itself while
    /// no object type has an attribute of the kind.
    static QString StoredAttribute(const KxObsOrtho::Params& params, KxPersistence* persist);

    KXW_DECLARE_MAP();

private:
    /// The attribute names of the object types of the kind (-1 all kinds), each once, in table order.
    static QStringList AttributeNames(int kind);
    /// The entry of `names` selected first: `stored`, else the older place `legacy` inside the list, else 0.
    static int SelectedAttribute(const QStringList& names, const QString& stored, int legacy);
    /// The four coefficient fields hold numbers; else the message, the focus on the first that does not, and
    /// false: a coefficient read from letters would be 0.
    bool CoefficientsAreNumbers();
    void ReadControls();
    /// k2 to k4 and the attribute's place from the keys of an older version, while no parameters of this
    /// version are kept; the keys of this version override them.
    void LoadLegacySettings();
    void Ask(unsigned message);

    KxProject& m_project;
    KxObsData& m_data;
    bool m_bCompute;
    bool m_bShow;
    QString m_texts[4];
    QString m_strAttribute;
    std::int64_t m_nGravityType = 0;
    int m_nAttribute = -1;
    /// The attribute's place in the kind's list as an older version kept it; -1 none.
    int m_nLegacyAttribute = -1;
    bool m_bReady = false;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
