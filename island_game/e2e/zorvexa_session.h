// The island game under the shared end-to-end harness.
#pragma once
#include "e2e_session.h"

// withLevels false leaves the session's levels folder empty; copyAssets makes
// the assets a private copy that a test may damage.
inline SessionSetup zorvexaSetup(bool withLevels = true, bool copyAssets = false) {
    SessionSetup setup;
    setup.program = "zorvexa";
    setup.runDir = ZORVEXA_RUN_DIR;
    setup.titlePrefix = "Zorvexa";
    setup.defaultX = 640;
    setup.defaultY = 360;
    if (withLevels) {
        setup.privateCopies.push_back("levels");
    } else {
        setup.emptyDirs.push_back("levels");
    }
    if (copyAssets) setup.privateCopies.push_back("assets");
    return setup;
}
