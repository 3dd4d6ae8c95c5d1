#pragma once
// KxGGLibrary: GEOgraf's run-time library ("GEOGRAFR.dll", part of the GEOgraf CAD program, not of this system) as
// the GEOgraf order file calls it: the 24 entry points it uses, with the point and the line record as structs of
// the fields it touches. A program that can reach the library installs a loader (GGFUNCTIONS::SetLoader); tests
// install a double. Element links are signed 32-bit numbers, 0 no element.
//
// UI thread only.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

/// The point record of the library (the fields the system touches).
struct tagGGDOT
{
    std::int16_t level = 0;
    /// At most 15 characters.
    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    /// Bits 0-3 position class (not 0: valid position), 4-7 height class, 0x400 not looked up by name.
    std::uint16_t status = 0;
    QByteArray key;
    std::int32_t type = 0;
    std::int16_t catalogue = 0;
    std::int32_t link = 0;
};

/// The line record of the library (the fields the system touches).
struct tagGGLIN
{
    /// Bits 12-15 the geometry kind (0 straight, 1 arc, 4 arc of the opposite sense), bits 0-11 kept.
    std::uint16_t kind = 0;
    std::int16_t level = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    /// The signed radius (m) of kinds 1 and 4.
    double arc = 0.0;
    QByteArray key;
    std::int32_t type = 0;
    std::int16_t catalogue = 0;
    std::int32_t link = 0;
};

class KxGGLibrary
{
public:
    virtual ~KxGGLibrary() = default;

    /// Whether the library exports the entry of that name ("gg_getversionex", ...).
    virtual bool HasEntry(const char* name) const = 0;

    virtual void SetParentHwnd(std::uintptr_t window) = 0;
    virtual void SetProgPath(const QString& path) = 0;
    /// The version text; the build number follows its first "(".
    virtual QString GetVersionEx() = 0;
    virtual void SetFormat(int format) = 0;

    /// 0: the order was created (opened) with the access mode.
    virtual int CreateAuftrag(const QString& path, std::uint16_t& access) = 0;
    virtual int OpenAuftrag(const QString& path, std::uint16_t& access) = 0;
    virtual void KillAuftrag(const QString& path) = 0;
    virtual void CloseAuftrag() = 0;
    virtual void SetBlatt(const QString& sheet) = 0;
    virtual void SetPlotbox(const QString& box) = 0;
    /// Calls `sheet` once per sheet of the order; 0 on success.
    virtual int ScanBlatt(const std::function<int(const QString&)>& sheet) = 0;

    virtual void FirstDot() = 0;
    /// 0 and the next point's link (0 or below: no more); not 0: an error.
    virtual int NextDotLink(std::int32_t& link, int flag) = 0;
    virtual void FirstLin() = 0;
    virtual int NextLinLink(std::int32_t& link) = 0;

    virtual void InitElem(tagGGDOT& dot) = 0;
    virtual void InitElem(tagGGLIN& line) = 0;
    virtual void GetDot(std::int32_t& link, tagGGDOT& dot, std::int32_t& status) = 0;
    virtual void GetLin(std::int32_t& link, tagGGLIN& line, std::int32_t& status) = 0;
    /// Stores the point (link 0: a new one, whose link the field then holds); status 0 or above is success.
    virtual void PutDot(std::int32_t& link, tagGGDOT& dot, std::int32_t& status) = 0;
    virtual void PutLin(std::int32_t& link, tagGGLIN& line, std::int32_t& status) = 0;
    virtual void DelElem(std::int32_t& link, std::int32_t& status) = 0;
    /// The link of the point of that name, 0 when none.
    virtual std::int32_t SearchDot(const QString& name) = 0;
    /// Sets `link` to the line between the two points, 0 when none.
    virtual void SearchLin(std::int32_t& start, std::int32_t& end, std::int32_t& link) = 0;
    /// The link of the element that the key identifies, 0 when none.
    virtual std::int32_t GetLink(const QByteArray& key) = 0;
};
