/*
 * Defines the game's process-wide state with its start values. The shared model slots and the sky
 * box start empty; ensureModel fills a model slot the first time any user asks for it.
 */
#include "globals.h"

#include "model.h"

Game* theGame = nullptr;
Camera camera;
bool cameraActive = false;
std::string textBuffer;
bool textChanged = false;
bool rightDrag = false;
bool paused = false;
bool quitRequested = false;
bool texturesOn = true;
bool lightsOn = true;
bool wireframeOn = false;
float gameSpeed = 1.0f;
int levelCounter = 0;
float menuSpin = 0.0f;
SDL_Window* mainWindow = nullptr;
SDL_GLContext glContext = nullptr;
int snakeSkinTexture = -1;

Model* cherryModel = nullptr;
Model* rockModel = nullptr;
Model* island3Model = nullptr;
Model* island2Model = nullptr;
Model* islandModel = nullptr;
Model* treeModel = nullptr;
Model* grassModel = nullptr;
Model* cloud1Model = nullptr;
Model* cloud2Model = nullptr;
Model* cloud3Model = nullptr;
Model* headModel = nullptr;
Model* tailModel = nullptr;
Skybox* levelSkybox = nullptr;

Model* ensureModel(Model*& slot, const char* stem) {
    // The slot is filled before load runs, so each slot gets one Model and one load call, whatever
    // that load does.
    if (!slot) {
        slot = new Model();
        slot->load(std::string("assets/models/") + stem);
    }
    return slot;
}
