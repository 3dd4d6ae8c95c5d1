#pragma once
// KxRailTrackDialog (template 17980, "Gleisachse profilweise berechnen"): the axis points of a rail track from
// track-staff measurements, modeless on the project view. The user sets the staff ("&Gleismesslatte...",
// KxRailStaffDialog), the object types that mark contact, counter and axis points, the height reference of the axis,
// the name mask of the new axis points (" Na&me inkrementieren" only for a mask without '*', '#' and 'S'), their
// object type, whether the profile number, superelevation and bearing go into attributes ("&In Attribute...") and the
// reference distance for the height and the superelevation. "&Berechnen" groups, evaluates and names the profiles
// (KxRailTrack) and writes the result into temporary list 1, "&Ergebnis..." shows it, "&Übernehmen" adds the new
// points in one undo group, selects the measured points and ends the task. Changing the distance, the height
// reference, the mask or the staff asks for a new computation. The view shows each profile's staff line with its
// ends "1" and "2", its label "Profil n" and the new point's name.
//
// Settings: section "RailAxisDialog" of the whole settings chain (CODE, CODE1 "101", CODE2 "102", CODE0 "100", DIST
// "1500.0", ELEV 0, ADDPNAME "*_A", NAMEINC, WRITEATT, ATTRIBS), written after each successful computation.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "rail/KxRailProfile.h"

#include <QString>

#include <memory>
#include <vector>

class KxObjectTypePreview;
class KxRailTrack;
class KxReports;

class KxRailTrackDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17980;
    enum : int
    {
        kStaff = 17981,
        kStaffText = 17982,
        kReference = 17984,
        kNewType = 17985,
        kCompute = 17986,
        kResult = 17987,
        kApply = 17988,
        kDistance = 17989,
        kWriteAttributes = 17990,
        kAttributes = 17991,
        kAxisPreview = 17992,
        kContactPreview = 17993,
        kCounterPreview = 17994,
        kMask = 17995,
        kIncrement = 17996,
        kAxisType = 17997,
        kContactType = 17998,
        kCounterType = 17999,
        kNewPreview = 18001,
    };

    /// The task on the project's points over the view `parent`. Creates the window.
    KxRailTrackDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxRailTrackDialog() override;

    /// The computation (made at the first computation; null before).
    const KxRailTrack* Track() const { return m_pTrack.get(); }
    const tag_OBJINFO& ObjInfo(int button) const;

    bool OnInitDialog() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    tag_OBJINFO& Info(int button);
    KxReports* Reports() const;
    void LoadCode(const QString& code, tag_OBJINFO& info, QString& text);
    void ShowStaff();
    void ResetResult();
    void EnableCtrl(int id, bool enable);
    void OnStaff();
    void OnContactType() { ChooseType(kContactType); }
    void OnCounterType() { ChooseType(kCounterType); }
    void OnAxisType() { ChooseType(kAxisType); }
    void OnNewType() { ChooseType(kNewType); }
    void ChooseType(int button);
    void OnWriteAttributes();
    void OnAttributes();
    void OnMaskChanged();
    void OnChanged();
    void OnCompute();
    void OnResult();
    void OnApply();

    std::unique_ptr<KxRailTrack> m_pTrack;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    tag_OBJINFO m_contactInfo;
    tag_OBJINFO m_counterInfo;
    tag_OBJINFO m_axisInfo;
    tag_OBJINFO m_newInfo;
    QString m_code = QString();
    QString m_contactCode = QStringLiteral("101");
    QString m_counterCode = QStringLiteral("102");
    QString m_axisCode = QStringLiteral("100");
    QString m_mask = QStringLiteral("*_A");
    int m_bIncrement = 0;
    int m_bWriteAttributes = 0;
    std::vector<tag_ATTRIB> m_attributes;
    QString m_attributeText;
    int m_reference = 0;
    tagRAILSTAFF m_staff;
    int m_bKeepLists = 0;
    QString m_distanceText = QStringLiteral("1500.0");
    bool m_bStarted = false;
    bool m_bWriting = false;
};
