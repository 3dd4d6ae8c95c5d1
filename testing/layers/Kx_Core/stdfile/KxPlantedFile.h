#pragma once
// Stands for a file class in the planted folder circle of tools/check-layers.
