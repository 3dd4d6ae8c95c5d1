#pragma once
// KxLayerVisibility: hiding the layers a template file does not keep while it is saved, and showing them again - the
// frame file hides "RAHMEN" and "GITTER", the profile layout file "PROFILE"; every other layer is shown, since what
// the file keeps is what stays visible. UI thread only.

#include <QStringList>

#include <vector>

class KxLayers;

class KxLayerVisibility
{
public:
    /// Stores every layer's visibility in table order, then hides the named layers (without case) and shows every
    /// other one. 1 when any layer's visibility changed.
    static int ShowAllBut(KxLayers& layers, const QStringList& hidden, std::vector<int>& visibility);
    /// Gives every layer the visibility stored for it.
    static void Restore(KxLayers& layers, const std::vector<int>& visibility);
};
