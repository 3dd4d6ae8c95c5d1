#pragma once
// KxEditPointPage1: page 11601 "Eigenschaften" of the point edit sheet, the master of the point's values: name,
// easting, northing (a position that is not valid in parentheses), the check "Lage &gültig", height and object
// type. What the task writes comes from this page; the geographic and geocentric pages hand it the positions they
// compute (TakeCoords). A value that moved by more than the tolerance from the stored point is shown in red.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>

class KxEditPointDialog;

class KxEditPointPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 11601;
    static constexpr int kEastId = 11601;
    static constexpr int kNorthId = 11602;
    static constexpr int kValidId = 11603;
    static constexpr int kHeightId = 11604;
    static constexpr int kNameId = 11605;
    static constexpr int kTypeTextId = 11606;
    static constexpr int kTypeButtonId = 11607;
    /// What IsMoved compares.
    enum Value { kEast = 0, kNorth = 1, kHeight = 2 };

    KxEditPointPage1();

    void SetOwner(KxEditPointDialog* owner) { m_pOwner = owner; }
    /// The values shown before the page has a window (the task's construction).
    void SetValues(const QString& name, const QString& east, const QString& north, const QString& height,
                   std::uint32_t validity);
    /// The stored point's values (m) and validity that colour moved values; 1e100 and 0 for a new point.
    void SetStored(double x, double y, double z, std::uint32_t validity);
    bool HasStoredPosition() const { return (m_nStoredValidity & 0x3u) != 0 && m_dStoredX < 1e99; }
    double StoredX() const { return m_dStoredX; }
    double StoredY() const { return m_dStoredY; }
    tag_OBJINFO& ObjInfo() { return m_info; }
    const tag_OBJINFO& ObjInfo() const { return m_info; }
    QString GetName() const { return m_strName; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;

    /// The view's click: 1 button pressed, 0 moved, 2 released; 1 when used.
    int Catch(double x, double y, int kind);
    /// A position (m) that another page computed; nothing while this page is the active one.
    void TakeCoords(double x, double y, double z);
    /// The numbers (m) in the easting, northing and height fields (0 for an empty field).
    void GetCoords(double* x, double* y, double* z) const;
    std::uint32_t ComputeValidity();
    void SetValidity(std::uint32_t validity);
    /// The number of a coordinate text; the parentheses or brackets of a position that is not valid are passed
    /// over, an empty text gives 0.
    static double NumberOf(QString text);
    /// The easting (0), northing (1) or height (2) moved by more than the tolerance from the stored point.
    bool IsMoved(int value) const;
    /// The text colours of the three fields after a change (red for a moved value).
    void UpdateColours();

    KXW_DECLARE_MAP();

private:
    void OnValidToggled();
    void OnObjectType();
    void NotifyOwner();
    void OnHeightEdited();
    /// Reads (true) or writes the fields; writing does not notify the owner.
    void Exchange(bool read);
    void ShowObjectType();

    KxEditPointDialog* m_pOwner = nullptr;
    QString m_strName;
    QString m_strEast;
    QString m_strNorth;
    QString m_strHeight;
    int m_bValid = 1;
    std::uint32_t m_nValidity = 0;
    tag_OBJINFO m_info;
    double m_dStoredX = 1e100;
    double m_dStoredY = 1e100;
    double m_dStoredZ = 1e100;
    std::uint32_t m_nStoredValidity = 0;
    bool m_bTracking = false;
};
