#pragma once
// KxCoorFacade: the least common face of the computing parts a project owns (terrain model, profiles,
// alignments, 3D objects, geodetic data, network, user extension). The project database owns them, frees them
// with its contents and asks them whether they changed and whether they hold data; the libraries that build
// those parts derive from this class.

#include "api/KxTaskCall.h"

#include <QString>
#include <cstdint>

struct tagUNDORECORD;

/// The owned parts of a project, in the order in which DeleteContents frees them.
enum class KxCoorFacadeKind : int
{
    Dtm = 0,
    Profiles = 1,
    Axes = 2,
    Objects3D = 3,
    Geo = 4,
    Net = 5,
    User = 6,
};

class KxCoorFacade
{
public:
    static constexpr int kKindCount = 7;

    KxCoorFacade() = default;
    virtual ~KxCoorFacade() = default;
    KxCoorFacade(const KxCoorFacade&) = delete;
    KxCoorFacade& operator=(const KxCoorFacade&) = delete;

    /// 1 when the part changed since it was last loaded or saved.
    virtual int GetModified() const { return 0; }
    /// 1 when the part holds nothing that makes a project non-empty.
    virtual int IsEmpty() const { return 1; }
    /// Texts of the item at the index for the active-item description: mode 0 its name or information text
    /// (terrain-model line, alignment name, profile description, 3D object), mode 1 its detail (the alignment of
    /// a profile); empty when there is none.
    virtual QString GetInfo(std::int64_t /*index*/, int /*mode*/) const { return QString(); }
    /// The item nearest to (x, y) (m) within the tolerance (terrain-model line, alignment, profile, 3D object):
    /// with start >= 0 the first from that index on, else the nearest; -1 when none.
    virtual std::int64_t GetNearestItem(double /*x*/, double /*y*/, double /*tolerance*/, std::int64_t /*start*/) const
    {
        return -1;
    }
    /// The tool tip of the part at (x, y) (m) within the tolerance, at the detail level 0 (far) to 3 (near);
    /// empty when the part has nothing there.
    virtual QString GetTipText(double /*x*/, double /*y*/, double /*tolerance*/, int /*level*/) const
    {
        return QString();
    }
    /// Runs the task function the call names: a dialog-starting function gives its modeless dialog (null:
    /// none), a direct command puts its result into call.result. The least face offers no function: it sets
    /// call.available to false and answers null.
    virtual KxTaskDialog* RunTask(KxTaskCall& call)
    {
        call.available = false;
        return nullptr;
    }
    /// Undoes (undo true) or redoes one record of the part's own kinds that it saved in the project's undo
    /// memory; the memory keeps the modified state of the kinds. 1 when applied; the least face applies none.
    virtual int ReplayUndo(tagUNDORECORD& /*record*/, bool /*undo*/) { return 0; }
};
