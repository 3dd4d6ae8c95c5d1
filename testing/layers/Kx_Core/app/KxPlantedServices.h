#pragma once
// The ground floor of the planted folder fixture of tools/check-layers: the other folders include it.
