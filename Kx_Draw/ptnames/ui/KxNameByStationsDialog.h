#pragma once
// KxNameByStationsDialog ("Punkte nach Station nummerieren"): the modeless task that names the points of a range
// after their stations along a polyline or an alignment (KxStationPointNames): only points on the reference between
// its ends and between the left and right offset limits, in station order, from the name mask ("SSSSS.sss" writes
// the station) or from a plain start name counted up from point to point. The range group comes from
// KxEditRangeDialog. OK renames as one undo step and closes, also when no point lay within the limits. The preview
// draws the two limits as dotted parallels while the left one is smaller than the right one. Settings in
// "NameByStationsDialog" (LEFT, RIGHT, INCNAME, LIST) and the mask in "IncrementNames" (ADDPNAME).
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "ptselect/ui/KxEditRangeDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxCoorLine;
class KxCorridorPath;

class KxNameByStationsDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 11165;
    enum : int
    {
        kLineRadio = 11165,
        kAxisRadio = 11166,
        kReferenceList = 11101,
        kLeftEdit = 11167,
        kRightEdit = 11168,
        kMaskId = 11162,
        kIncrementId = 11169,
        kReportId = 11124,
    };
    enum Kind : int
    {
        kLine = 0,
        kAxis = 1,
    };

    /// Creates the window at once over the view (modeless).
    KxNameByStationsDialog(KxCoorBase* project, kxw::Wnd* view);
    ~KxNameByStationsDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchLine(std::int64_t index) override;
    int CatchAxis(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    int GetKind() const { return m_nKind; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnLineRadio();
    void OnAxisRadio();
    void OnReferenceChosen();
    void OnMaskChanged();
    /// Remembers the list's object for the kind being left, refills the list for the new kind.
    void SwitchKind(int kind);
    void FillReferences();
    /// The chosen list item made the project's active polyline or alignment.
    void ActivateChosen();
    void RememberChosen();
    /// The item of the object (line index or alignment index) selected; 0 when it is not listed.
    int SelectReference(std::int64_t object);
    /// The chosen reference as a corridor path, and its name; null when there is none.
    std::unique_ptr<KxCorridorPath> MakeReference(QString* name) const;
    void EnableIncrement();

    int m_nKind = kLine;
    QString m_strLeft;
    QString m_strRight;
    QString m_strMask;
    int m_nIncName = 0;
    int m_nList = 1;
    std::int64_t m_nLine = -1;
    std::int64_t m_nAxis = -1;
    bool m_bReady = false;
};
