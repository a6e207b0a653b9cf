// The pieces of the stadium game's art, each writing its files into the run
// folder `runDir` (models under modelos/, textures under texturas/ and the
// models' folders, screens and HUD images under imagenes/).
#pragma once

#include <string>

namespace ag::brisquel {

// The eight scene models (ground, streets, buildings, walls, pitch, stands,
// sidewalks, barrier) and the six outline files.
bool writeScene(const std::string& runDir, std::string& err);
// Cone, food character, snake head, body and tail pieces, and the cow.
bool writeProps(const std::string& runDir, std::string& err);
// Model textures, the sky, and the images of the screens and the HUD.
bool writeImages(const std::string& runDir, std::string& err);

} // namespace ag::brisquel
