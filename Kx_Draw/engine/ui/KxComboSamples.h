#pragma once
// KxComboSamples: what the task dialogs with line-type and symbol boxes share for the samples beside the boxes -
// the entry an open list highlights, an entry's object, and the label a sample is painted into.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <cstdint>

class KxComboSamples
{
public:
    /// The entry highlighted in the open list, else the chosen one (-1 without one).
    static int ShownEntry(kxw::ComboBox* box)
    {
        if (!box) return -1;
        const auto* combo = qobject_cast<const QComboBox*>(box->GetWidget());
        if (box->GetDroppedState() && combo && combo->view()) {
            const QModelIndex highlighted = combo->view()->currentIndex();
            if (highlighted.isValid()) return highlighted.row();
        }
        return box->GetCurSel();
    }

    /// The object an entry holds as its item data.
    template <class T> static T* EntryData(kxw::ComboBox* box, int entry)
    {
        return reinterpret_cast<T*>(static_cast<std::intptr_t>(box->GetItemData(entry)));
    }

    /// The label of a sample control that has a size; null otherwise.
    static QLabel* SampleLabel(kxw::Wnd* control)
    {
        auto* label = control ? qobject_cast<QLabel*>(control->GetWidget()) : nullptr;
        if (!label || label->width() <= 0 || label->height() <= 0) return nullptr;
        return label;
    }
};
