#pragma once
// KxDxfLayer: one row of the DXF point import: a DXF layer name with one entity kind. The row says whether its
// points are loaded, which object-type code they get and how they are named: from the start number on, each
// point takes the next name (sixteen places, counted up like a counter). It also carries what the layer table
// and the pre-scan told of the layer (colour, line type, visibility, counts).

#include <QString>

#include <cstdint>

class KxObjectTypes;

class KxDxfLayer
{
public:
    /// The entity kinds: 1 INSERT, 2 CIRCLE, 3 LINE, 4 POLY, 5 LWPOLY, 6 POINT, 7 ARC, 8 3DFACE, 9 SPLINE,
    /// 10 ELLIPSE, 11 MLINE.
    enum Kind : int
    {
        kInsert = 1,
        kCircle,
        kLine,
        kPoly,
        kLwPoly,
        kPoint,
        kArc,
        kFace,
        kSpline,
        kEllipse,
        kMLine
    };

    KxDxfLayer(const QString& name, int kind);

    const QString& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    /// The name of the kind ("INSERT" ... "MLINE"); empty for any other kind.
    static QString GetKindName(int kind);
    /// The object-type code of the row's points: on the first call the code of the object type whose layer bears
    /// the row's name (the default type's code otherwise, through `types`; empty without them), kept from then on.
    QString GetCode(KxObjectTypes* types);
    void SetCode(const QString& code);
    const QString& GetStartNumber() const { return m_startNumber; }
    /// The name of the first point, without leading and trailing blanks.
    void SetStartNumber(const QString& start) { m_startNumber = start.trimmed(); }
    void FormatStartNumber(std::int64_t number) { m_startNumber = QString::number(number); }
    /// The next name becomes the start number, right-aligned in sixteen places.
    void ResetNextName();
    /// The next name (sixteen places); the row's next name then counts up by one.
    QString TakeNextName();

    bool IsSelected() const { return m_selected != 0; }
    void SetSelected(bool selected) { m_selected = selected ? 1 : 0; }
    int GetPointCount() const { return m_pointCount; }
    void SetPointCount(int count) { m_pointCount = count; }
    std::int64_t GetEntityCount() const { return m_entityCount; }
    void SetEntityCount(std::int64_t count) { m_entityCount = count; }
    std::uint32_t GetColour() const { return m_colour; }
    void SetColour(std::uint32_t colour) { m_colour = colour; }
    const QString& GetLineTypeName() const { return m_lineTypeName; }
    void SetLineTypeName(const QString& name) { m_lineTypeName = name; }
    bool IsVisible() const { return m_visible != 0; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }

private:
    int m_selected = 1;
    QString m_name;
    std::uint32_t m_colour = 0;
    QString m_lineTypeName;
    int m_visible = 1;
    int m_kind;
    int m_pointCount = 0;
    std::int64_t m_entityCount = 0;
    QString m_code;
    bool m_codeResolved = false;
    QString m_startNumber = QStringLiteral("50000");
    QString m_nextName = QString(15, u' ') + u'1';
};
