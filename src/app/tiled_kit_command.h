#pragma once

#include <string>
#include <vector>

namespace cs {

// `catstep tiled-kit`: writes the Tiled editor's kit for level designers
// into assets/tiled/: an object type per game template with its design
// values and their defaults (objecttypes.json, shown in Tiled's property
// panel) and an object template per game template (templates/NAME.tx, to
// drag into a map), or into the folder after --out. Returns the process
// exit code.
int tiledKitCommand(const std::vector<std::string>& args);

}  // namespace cs
