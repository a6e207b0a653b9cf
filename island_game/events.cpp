/*
 * Turns SDL events into game actions. Each event first passes the text-editing stage, which edits
 * the shared textBuffer and raises textChanged; in the editor a change is copied onto the name
 * field's label. Mouse events then turn and zoom the camera. Key presses go by the current mode to
 * menu navigation, value changes, obstacle moves, snake turns, the follow view, pause and speed.
 * Game::handleEvents drains the whole SDL queue through handleEvent on each call.
 */
#include <SDL2/SDL.h>

#include <typeinfo>

#include "camera.h"
#include "editor.h"
#include "game.h"
#include "globals.h"
#include "level.h"
#include "menu.h"
#include "player_snake.h"
#include "text.h"
#include "widgets.h"

namespace {

// Typing stops at 10 bytes; pasting is capped too, so a huge clipboard cannot
// grow the buffer (and the label rendering it) without bound.
const size_t kTypeLimit = 9;
const size_t kBufferCap = 64;

// Null text counts as empty. The append takes only what fits under the cap: with 60 bytes held, a
// 20-byte paste adds 4 and the buffer ends at 64.
void appendCapped(const char* text) {
    std::string extra(text ? text : "");
    if (textBuffer.size() >= kBufferCap) return;
    textBuffer.append(extra, 0, kBufferCap - textBuffer.size());
}

bool ctrlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

void textEditingStage(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_BACKSPACE) {
            if (!textBuffer.empty()) {
                textBuffer.pop_back();
                textChanged = true;
            }
        } else if (key == SDLK_c && ctrlHeld()) {
            // Ctrl+C copies the whole buffer.
            SDL_SetClipboardText(textBuffer.c_str());
        } else if (key == SDLK_v && ctrlHeld()) {
            // The clipboard string is freed right after it is appended. textChanged is set even
            // when the cap lets nothing in.
            char* clip = SDL_GetClipboardText();
            appendCapped(clip);
            SDL_free(clip);
            textChanged = true;
        }
    } else if (event.type == SDL_TEXTINPUT) {
        // Text input is refused once the buffer holds more than 9 bytes, but textChanged is still
        // set, so the label is rewritten either way.
        if (textBuffer.size() <= kTypeLimit) appendCapped(event.text.text);
        textChanged = true;
    }
}

}  // namespace

void Game::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void Game::handleEvent(const SDL_Event& event) {
    // The flag is cleared before each event, so it reports only what this one event did.
    textChanged = false;
    textEditingStage(event);

    if (textChanged && mode == GameMode::Editor && currentMenu) {
        std::vector<Button*>& buttons = currentMenu->getButtons();
        // The name field is taken to be the menu's second button; any other widget there is left
        // alone.
        TextInput* field = buttons.size() > 1 ? dynamic_cast<TextInput*>(buttons.at(1)) : nullptr;
        if (field) {
            // An emptied buffer becomes one space, so the label never gets an empty string. The
            // space stays in textBuffer, so the next typed character follows it.
            if (textBuffer.empty()) textBuffer.append(" ");
            field->getValueLabel()->setText(std::string(textBuffer));
        }
    }

    switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_MOUSEMOTION:
            // A right-button drag turns the camera by 0.4 per pixel: a 10-pixel horizontal drag
            // passes 4 as the second argument.
            if (rightDrag) camera.rotate(event.motion.yrel * 0.4f, event.motion.xrel * 0.4f);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_RIGHT) rightDrag = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_RIGHT) rightDrag = false;
            break;
        case SDL_MOUSEWHEEL:
            // Only the wheel's direction counts; a scroll of any size zooms one step.
            camera.zoom(event.wheel.y < 0 ? -1.0f : 1.0f);
            break;
        case SDL_KEYDOWN:
            break;
        // Every other event type ends here. Mouse events end at the check below, so only key
        // presses go on.
        default:
            return;
    }
    if (event.type != SDL_KEYDOWN) return;

    const SDL_Keycode key = event.key.keysym.sym;
    // GameOver and Playing are not menu modes, so arrows never move a highlight there.
    const bool menuMode = mode == GameMode::Editor || mode == GameMode::MainMenu ||
                          mode == GameMode::LevelSelect;
    Menu* menu = currentMenu;

    // activate true is a Return press; false applies a value changed with Left or Right.
    auto handle = [&](bool activate) {
        if (!menu) return;
        switch (mode) {
            case GameMode::Editor:
                menu->handleEditorMenu(activate);
                break;
            case GameMode::MainMenu:
                menu->handleMainMenu(activate);
                break;
            case GameMode::LevelSelect:
                menu->handleLevelSelectMenu(activate);
                break;
            case GameMode::GameOver:
                menu->handleGameOverMenu(activate);
                break;
            case GameMode::Playing:
                break;
        }
    };
    // Text input is stopped when the highlight arrives on the name field.
    auto textInputRule = [&] {
        if (mode == GameMode::Editor && menu && menu->getSelection() == 1) SDL_StopTextInput();
    };

    switch (key) {
        case SDLK_RETURN:
            // Return does nothing during play; in every other mode it activates the highlighted
            // entry.
            if (mode != GameMode::Playing) handle(true);
            break;
        case SDLK_ESCAPE:
            backToMainMenu();
            break;
        case SDLK_UP:
            if (menuMode && menu) {
                menu->selectPrevious();
                textInputRule();
            }
            break;
        case SDLK_DOWN:
            if (menuMode && menu) {
                menu->selectNext();
                textInputRule();
            }
            break;
        case SDLK_LEFT:
            // In play the arrows turn the snake; in a menu they change the highlighted value, then
            // the mode's handler applies it.
            if (mode == GameMode::Playing) {
                if (snake) snake->turn(3);
            } else if (menuMode && menu) {
                menu->decreaseValue();
                handle(false);
            }
            break;
        case SDLK_RIGHT:
            if (mode == GameMode::Playing) {
                if (snake) snake->turn(2);
            } else if (menuMode && menu) {
                menu->increaseValue();
                handle(false);
            }
            break;
        case SDLK_w:
            // These moves act on key presses, so in the editor they happen even while the same
            // letters reach the name field as SDL_TEXTINPUT events.
            if (mode == GameMode::Editor && editor) editor->moveObstacle(0.3f, 0.0f, 0.0f);
            break;
        case SDLK_s:
            if (mode == GameMode::Editor && editor) editor->moveObstacle(-0.3f, 0.0f, 0.0f);
            break;
        case SDLK_d:
            if (mode == GameMode::Editor && editor) editor->moveObstacle(0.0f, 0.0f, 0.3f);
            break;
        case SDLK_a:
            if (mode == GameMode::Editor && editor) editor->moveObstacle(0.0f, 0.0f, -0.3f);
            break;
        case SDLK_v:
            if (mode == GameMode::Playing && currentLevel) {
                // The target is set before follow is toggled, so the follow view starts on the
                // current level's snake.
                camera.setTarget(currentLevel->getSnake());
                camera.toggleFollow();
            }
            break;
        case SDLK_p:
            // Pause toggles in every mode, menus included.
            paused = !paused;
            break;
        case SDLK_PLUS:
            speedUp();
            break;
        case SDLK_MINUS:
            speedDown();
            break;
        default:
            break;
    }
}
