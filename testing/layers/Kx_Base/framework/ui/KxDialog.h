#pragma once
// Stands for the dialog base class in the planted fixture of tools/check-layers.
