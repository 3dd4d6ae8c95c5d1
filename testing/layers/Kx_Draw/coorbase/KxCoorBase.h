#pragma once
// Stands for the project database in the planted fixture of tools/check-layers.
