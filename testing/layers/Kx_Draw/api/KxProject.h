#pragma once
// Stands for the project face in the planted fixture of tools/check-layers.
