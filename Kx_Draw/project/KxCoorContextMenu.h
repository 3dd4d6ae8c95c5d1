#pragma once
// KxCoorContextMenu: the context menu of a project view as data: the items of menu 11459 with the greying for the
// item at the click and the insertions for the active item (profile drawing, the hyperlinks of a point or a line,
// the line commands), each inserted before "Abbrechen". Hyperlinks get the commands from 34416 on.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxCoorContextMenu
{
public:
    /// The commands of the menu and of the view's keys.
    enum Command : unsigned
    {
        kCopy = 34010,
        kCopyActive = 34011,
        kCopySelection = 34012,
        kDelete = 34014,
        kDivideLine = 34015,
        kEdit = 34016,
        kEscape = 34018,
        kJoinLine = 34030,
        kNewLine = 34034,
        kReverseLine = 34035,
        kNewPoint = 34053,
        kPaste = 34071,
        kRedo = 34075,
        kRename = 34078,
        kUndo = 34102,
        kView = 34105,
        kNewAxis = 34174,
        kSelectElements = 34404,
        kProfile = 34411,
        kFirstLink = 34416,
        kSnapPoint = 34427,
        kSnapType = 34429,
        kDuplicate = 34446,
        kCancel = 10043,
    };
    static constexpr unsigned kMenuId = 11459;

    /// One item: command (0 a separator), text and whether it is enabled.
    struct Item
    {
        unsigned id = 0;
        QString text;
        bool enabled = true;
    };

    /// What the menu depends on.
    struct State
    {
        /// The kind of the item active at the click (KxCoorBase::ActiveKind), -1 for none or without a scale.
        int activeKind = -1;
        /// The project's copy types (negative: nothing to copy or duplicate) and whether it can paste.
        int copyType = -1;
        int duplicateType = -1;
        int canPaste = 0;
        std::int64_t pointCount = 0;
        std::int64_t lineCount = 0;
        /// An active alignment with vertical elements; an active line that can be drawn as a profile.
        int axisHasGradient = 0;
        int lineCanDraw = 0;
        /// The hyperlinks of the active point or line (empty unless they are offered).
        QStringList links;
    };

    /// The items of the base menu (before greying and insertions).
    static std::vector<Item> BaseItems();
    /// The whole menu for the state.
    static std::vector<Item> Build(const State& state);
    /// The hyperlinks of an attribute text: split at "|" into at most `parts` parts and each part at ">"; the
    /// pieces that are hyperlinks, in order.
    static QStringList Hyperlinks(const QString& attributes, int parts);
};
