#pragma once
// The content check of puzzle maps (content/maps/), beyond what loading any prefab checks: the
// map's root is a MapPuzzleInfo whose first child holds the ropes; every rope has its cutter;
// there is a receiver; drawn values have a range; every teleport gate has an exit; lock gates
// have a count of at least 1 and a line of at least one node spacing; what holds balls as its
// children (teleport exits, lock gates) is not scaled; moving gates take some time to sweep.
// Each problem names the file, the object and the field:
//   "maps/Map06.json: Gates/Lock:GateLock.valueInit: a lock gate needs a count of at least 1"
// `ropefall --validate-content` runs it on every file under maps/.

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class Prefab;
}

namespace ropefall {

// Builds the map inactive (an engine must run), checks it, and destroys it again.
std::vector<std::string> CheckMap(const eng::Prefab& map);
// A file of content/maps/: loaded as a prefab, built, then checked as a map.
std::vector<std::string> CheckMapFile(const std::filesystem::path& file, const std::string& label);

}  // namespace ropefall
