// Model builders. All positions are in the model's own units; see assets.h
// for the scale the game applies when drawing each one.
#pragma once

#include "mesh.h"

namespace ag {

// variant: 1 = "island3" (the default terrain), 2 = "island2", 3 = "island".
Mesh buildIsland(int variant);
Mesh buildTree();
Mesh buildCloud(int variant);
Mesh buildGrass();
Mesh buildCherry();
Mesh buildRock();
Mesh buildHead();
Mesh buildTail();

} // namespace ag
