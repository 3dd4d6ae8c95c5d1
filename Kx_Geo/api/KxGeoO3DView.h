#pragma once
// KxO3DView: how the 3D objects are drawn into the project view: the view mapping (a plan position (X, Y) lies at
// device x = (X − xOrigin)·xScale + 0.5 and y = (yOrigin − Y)·yScale + 0.5, truncated toward zero) and the layers
// whose highlight and contrast colours the objects take (null: the drawing colour itself).

class KxLayers;

struct KxO3DView
{
    double xScale = 1.0;
    double xOrigin = 0.0;
    double yScale = 1.0;
    double yOrigin = 0.0;
    KxLayers* layers = nullptr;
};
