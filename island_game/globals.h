// Process-wide state of the island game, touched only from the main thread.
#pragma once
#include <SDL2/SDL.h>
#include <string>
#include "camera.h"

class Game;
class Model;
class Skybox;

extern Game* theGame;
extern Camera camera;
extern bool cameraActive;
extern std::string textBuffer;
extern bool textChanged;
extern bool rightDrag;
extern bool paused;
extern bool quitRequested;
extern bool texturesOn;
extern bool lightsOn;
extern bool wireframeOn;
extern float gameSpeed;
extern int levelCounter;
extern float menuSpin;
extern SDL_Window* mainWindow;
extern SDL_GLContext glContext;
extern int snakeSkinTexture;

// Shared models and sky box: created once by the first user, never freed.
extern Model* cherryModel;
extern Model* rockModel;
extern Model* island3Model;
extern Model* island2Model;
extern Model* islandModel;
extern Model* treeModel;
extern Model* grassModel;
extern Model* cloud1Model;
extern Model* cloud2Model;
extern Model* cloud3Model;
extern Model* headModel;
extern Model* tailModel;
extern Skybox* levelSkybox;

// Creates and loads *slot from "assets/models/<stem>" when it is still null.
Model* ensureModel(Model*& slot, const char* stem);
