// The board game's art. Replaced by the game's own writer.
#include "assets.h"

namespace ag {

bool writeOndrikAssets(const std::string&, std::string&) {
    // Nothing yet: the writer arrives with the game.
    return true;
}

} // namespace ag
