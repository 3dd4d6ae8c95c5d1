#pragma once
// OrtelaCircleAlignments: the hand-over of a circle defined in the geodetic tasks to the project's alignments,
// which the program installs because only it reaches both libraries.

#include "linecons/KxCircleDef.h"

class KxProject;

namespace ortela
{
/// The circle's element as a new alignment of the project under the next free alignment name, with undo; 1 when
/// added.
int StoreCircleAlignment(KxProject& project, const KxCircleDef::Alignment& element);
/// Installs StoreCircleAlignment as the circle definition's hand-over.
void InstallCircleAlignments();
} // namespace ortela
