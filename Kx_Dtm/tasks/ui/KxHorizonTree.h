#pragma once
// KxHorizonTree: the tree of the horizon choice. One root per open project that has profiles (every open project
// when a new horizon is made), below it the numbers that this project's profiles of the alignment use and the
// numbers that no open project uses (horizon 0 "Gemischt" always). A root carries the project index × 1000, a
// number the project index × 1000 + number + 1.
//
// Typing digits selects a number: a key within 3 s of the previous one extends the typed prefix, otherwise it
// starts a new one, and the first number from the selected one on whose two digits begin with the prefix is
// selected ("1", "2" select 12; "2" alone 20, never 02), and the parent gets WM_COMMAND with the tree's id and
// kSelChanged. The tree's own search by item text does not see these keys.
//
// UI thread only.

#include "platform/KxTreeCtrl.h"

#include <QImage>
#include <QString>

#include <cstdint>

class KxHorizonUsage;

namespace kxw
{
class Dialog;
class ResourceRegistry;
} // namespace kxw

class KxHorizonTree : public kxw::TreeCtrl
{
public:
    /// The bitmap of the item images: project (2), horizon 0 (2), horizon (2), Elling position (2), each as an
    /// image and the image of the selected item; one bitmap per screen resolution (kImagesId to kImagesId + 2).
    static constexpr unsigned kImagesId = 17821;
    static constexpr int kImageCount = 8;
    /// Above this many items the typed digits are left to the tree.
    static constexpr int kMaxTypeAheadItems = 2500;
    /// A key within this time (ms) of the previous one extends the typed prefix.
    static constexpr std::int64_t kTypeAheadMs = 3000;

    /// The tree of the alignment's numbers of the profile type in the mode (0 horizons, 1 Elling positions).
    KxHorizonTree(const QString& axisName, int profileType, int mode, int newMode);
    ~KxHorizonTree() override;

    /// Registers the item images, drawn in code, in the program's three image sizes.
    static void RegisterImages(kxw::ResourceRegistry& r, const QString& module);
    /// The strip of the item images side by side, each of width x height pixels on white.
    static QImage DrawImages(int width, int height);

    /// Takes the place of the dialog's control (its rectangle, id and tab place) with the images of the program's
    /// resolution; 0 on failure.
    int CreateInPlace(int controlId, kxw::Dialog* parent);
    /// Fills the tree anew from the open projects.
    void Init();
    using kxw::TreeCtrl::SelectItem;
    /// Selects and expands the item of the data, else the root of its project; nothing when neither is there.
    void SelectItem(std::int64_t data);
    /// The data of the selected item, -1 when none is selected.
    std::int64_t GetSelectedData() const;
    /// A character typed into the tree; true when the type-ahead took it.
    bool OnChar(QChar character);

    /// The text of the number's item: horizon 0 by its name ("Gemischt"), else the two digits and, when the
    /// number's object type exists, " - " and its description.
    static QString ItemText(int mode, int number);

protected:
    void ConnectWidget() override;

private:
    class KeyFilter;
    /// The first child from the selected item on (following roots included) whose number begins with the prefix.
    Item FindTyped() const;
    void AddProject(int index, const QString& name, const KxHorizonUsage& all);

    QString m_axisName;
    int m_profileType = 0;
    int m_mode = 0;
    int m_newMode = 0;
    QString m_typed;
    std::int64_t m_lastKey = 0;
    bool m_hasKey = false;
};
