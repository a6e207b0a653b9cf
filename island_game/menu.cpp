/*
 * Builds and runs a set of linked menu pages. build fills this page as the main menu and creates
 * level-selection, editor and game-over pages, wired through next and previous. Each page keeps
 * one highlighted entry at selection: the select calls unlight it, step the index and light the
 * new entry, while the value calls change toggles and selectors in place. The handle methods read
 * selection to act on theGame or the global switches, with activate telling a press from a value
 * change.
 */
#include "menu.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include "editor.h"
#include "game.h"
#include "globals.h"
#include "text.h"
#include "widgets.h"

// The button list is heap-held and owned here; next, previous and title start null until build or
// a caller sets them.
Menu::Menu(int width, int height, int entryCount)
    : buttons(new std::vector<Button*>()),
      entryCount(entryCount),
      width(width),
      height(height),
      selection(0),
      next(nullptr),
      previous(nullptr),
      title(nullptr) {}

Menu::~Menu() {
    // The pages linked to this one are not owned here.
    for (Button* button : *buttons) delete button;
    delete buttons;
    delete title;
}

void Menu::addButton(Button* button) { buttons->push_back(button); }

Button* Menu::buttonAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= buttons->size()) return nullptr;
    return (*buttons)[static_cast<size_t>(index)];
}

void Menu::toggleHighlightAt(int index) {
    if (Button* button = buttonAt(index)) button->toggleHighlight();
}

void Menu::selectPrevious() {
    toggleHighlightAt(selection);
    selection -= 1;
    // Wraps from 0 to entryCount - 2, so entryCount is one more than the entries a page steps
    // through: the level page's 5 gives entries 0 to 3.
    if (selection < 0) selection = entryCount - 2;
    // A page with fewer entries than its count says keeps its first entry lit.
    if (!buttonAt(selection)) selection = 0;
    toggleHighlightAt(selection);
}

void Menu::selectNext() {
    toggleHighlightAt(selection);
    selection += 1;
    // Wraps past entryCount - 2 back to 0; on the one-button game-over page (count 1), both
    // directions end on 0.
    if (selection >= entryCount - 1) selection = 0;
    if (!buttonAt(selection)) selection = 0;
    toggleHighlightAt(selection);
}

// A toggle is only ever switched off here, so repeated presses do nothing; a selector steps back,
// and plain buttons ignore it.
void Menu::decreaseValue() {
    Button* button = buttonAt(selection);
    if (Button2* toggle = dynamic_cast<Button2*>(button)) {
        if (toggle->isOn()) toggle->toggle();
    } else if (Button3* selector = dynamic_cast<Button3*>(button)) {
        selector->previous();
    }
}

// Mirror of decreaseValue: a toggle only switches on and a selector steps forward.
void Menu::increaseValue() {
    Button* button = buttonAt(selection);
    if (Button2* toggle = dynamic_cast<Button2*>(button)) {
        if (!toggle->isOn()) toggle->toggle();
    } else if (Button3* selector = dynamic_cast<Button3*>(button)) {
        selector->next();
    }
}

void Menu::draw() {
    // Lighting is off while the buttons draw and is back on before the title, but only when the
    // global lights switch is on.
    if (lightsOn) glDisable(GL_LIGHTING);
    glPushMatrix();
    for (Button* button : *buttons) button->draw();
    glPopMatrix();
    if (lightsOn) glEnable(GL_LIGHTING);
    if (title) title->draw();
}

bool Menu::toggleChangedAt(int index) const {
    Button2* toggle = dynamic_cast<Button2*>(buttonAt(index));
    return toggle && toggle->takeChanged();
}

int Menu::selectorValueAt(int index) const {
    Button3* selector = dynamic_cast<Button3*>(buttonAt(index));
    return selector ? selector->getValue() : 0;
}

// With activate, entries 0 to 2 act at once; otherwise only the toggles at 3 to 5 respond, and
// only when their state changed, so each global switch follows its toggle.
void Menu::handleMainMenu(bool activate) {
    if (activate) {
        switch (selection) {
            case 0:
                if (theGame) theGame->enterLevelSelect();
                break;
            case 1:
                if (theGame) theGame->enterEditor();
                break;
            case 2:
                quitRequested = true;
                break;
            default:
                break;
        }
        return;
    }
    switch (selection) {
        case 3:
            if (toggleChangedAt(3)) toggleTextures();
            break;
        case 4:
            if (toggleChangedAt(4)) toggleWireframe();
            break;
        case 5:
            if (toggleChangedAt(5)) toggleLights();
            break;
        default:
            break;
    }
}

// Presses act on entries 0, 1 and 6; value changes go to the selectors at 2 to 5 and are dropped
// when there is no editor or the value is 0.
void Menu::handleEditorMenu(bool activate) {
    Editor* editor = theGame ? theGame->getEditor() : nullptr;
    if (activate) {
        switch (selection) {
            case 0:
                if (editor) editor->addObstacle();
                break;
            case 1:
                if (dynamic_cast<TextInput*>(buttonAt(1))) SDL_StartTextInput();
                break;
            case 6:
                if (editor) editor->save();
                break;
            default:
                break;
        }
        return;
    }
    const int value = selectorValueAt(selection);
    if (!editor || value == 0) return;
    switch (selection) {
        case 2:
            editor->setCherryCount(value);
            break;
        case 3:
            // A selector value of 1 gives size 20, 2 gives 30 and 3 gives 40, matching the label
            // row.
            editor->setSize(static_cast<float>((value + 1) * 10));
            break;
        case 4:
            editor->setTerrain(value);
            break;
        case 5:
            editor->setLight(value);
            break;
        default:
            break;
    }
}

// Only presses count; the indices follow the order in which build adds this page's buttons:
// previous, back, play, next.
void Menu::handleLevelSelectMenu(bool activate) {
    if (!activate || !theGame) return;
    switch (selection) {
        case 0:
            theGame->previousLevel();
            break;
        case 1:
            theGame->backToMainMenu();
            break;
        case 2:
            theGame->startLevel();
            break;
        case 3:
            theGame->nextLevel();
            break;
        default:
            break;
    }
}

void Menu::handleGameOverMenu(bool activate) {
    if (!activate || !theGame) return;
    if (selection == 0) theGame->backToMainMenu();
}

void Menu::build() {
    const int w = width;
    const int h = height;

    // Rebuilding deletes this page's old buttons and resets the selection, so entry 0 is lit right
    // after.
    for (Button* button : *buttons) delete button;
    buttons->clear();
    selection = 0;

    // Main menu.
    const int mainX = w / 9;
    buttons->push_back(new Button(mainX, 6 * h / 8, "PLAY"));
    buttons->push_back(new Button(mainX, 5 * h / 8, "LEVEL EDITOR"));
    buttons->push_back(new Button(mainX, h / 2, "QUIT"));
    // The toggles start as the switches they drive do; the handler flips them.
    buttons->push_back(new Button2(mainX, 3 * h / 8, "TEXTURES", true));
    buttons->push_back(new Button2(mainX, h / 4, "WIREFRAME", false));
    buttons->push_back(new Button2(mainX, h / 8, "LIGHTS", true));
    (*buttons)[0]->toggleHighlight();

    const int titleX = w / 2;
    const int titleY = static_cast<int>(h * 0.9);
    delete title;
    // The text is made at the centre point, then shifted back by half its measured width and
    // height so that it sits centred.
    title = new Text(titleX, titleY, 0, 0, 0, 255, "Z O R V E X A", 60);
    title->setX(titleX - title->getWidth() / 2);
    title->setY(titleY - title->getHeight() / 2);

    // Level selection, to the right of the main menu.
    Menu* levelSelect = new Menu(w, h, 5);
    next = levelSelect;
    levelSelect->previous = this;
    levelSelect->addButton(new Button(w / 8, h / 2, "PREVIOUS"));
    levelSelect->addButton(new Button(w / 2, h - h / 10, "BACK"));
    levelSelect->addButton(new Button(w / 2, h / 10, "PLAY"));
    levelSelect->addButton(new Button(w - w / 8, h / 2, "NEXT"));
    levelSelect->toggleHighlightAt(0);

    // Editor panel, to the left.
    Menu* editorPanel = new Menu(w, h, 8);
    previous = editorPanel;
    editorPanel->next = this;
    const int editorX = w / 9;
    editorPanel->addButton(new Button(editorX, 8 * h / 9, "ADD OBSTACLE"));
    editorPanel->addButton(new TextInput(editorX, 7 * h / 9, "LEVEL NAME:"));
    editorPanel->addButton(new Button3(editorX, 6 * h / 9, "CHERRIES:  ", 2, "1       2      3"));
    editorPanel->addButton(new Button3(editorX, 5 * h / 9, "LEVEL SIZE:", 1, "20   30    40"));
    editorPanel->addButton(new Button3(editorX, 4 * h / 9, "TERRAIN:   ", 1, "1       2      3"));
    editorPanel->addButton(new Button3(editorX, h / 3, "LIGHT:     ", 1, "1       2      3"));
    editorPanel->addButton(new Button(editorX, 2 * h / 9, "SAVE"));

    // Game-over page, after the level selection.
    Menu* gameOver = new Menu(w, h, 1);
    levelSelect->next = gameOver;
    gameOver->previous = levelSelect;
    gameOver->addButton(new Button(w / 2, h / 9, "MAIN MENU"));
    gameOver->toggleHighlightAt(0);

    // Lit on entry 0, like the other pages, to match its selection of 0.
    editorPanel->toggleHighlightAt(0);
}
