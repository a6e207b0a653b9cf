// The four menu pages: layout, chain, highlight movement, value changes and
// what the handlers do to the game.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor.h"
#include "game.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"
#include "menu.h"
#include "test_support.h"
#include "text.h"
#include "widgets.h"

namespace {

enum class Kind { Plain, Toggle, Selector, Field };

// Checks Button2, then Button3, then TextInput with dynamic_cast, and falls back to Plain. A
// button that matches more than one cast is classed by the first cast that succeeds. The layout
// table uses the result to say which kind of widget each position must hold.
Kind kindOf(Button* button) {
    if (dynamic_cast<Button2*>(button)) return Kind::Toggle;
    if (dynamic_cast<Button3*>(button)) return Kind::Selector;
    if (dynamic_cast<TextInput*>(button)) return Kind::Field;
    return Kind::Plain;
}

// Counts every highlighted button on the page, not just the selected one. A move that lights the
// new entry but leaves the old one lit shows up as a count of 2.
int highlightedCount(Menu* menu) {
    int count = 0;
    for (Button* button : menu->getButtons()) count += button->isHighlighted() ? 1 : 0;
    return count;
}

// The range ASSERTs come before the indexing, so a bad selection fails here instead of reading
// past the vector. Inside this void helper a failing ASSERT only returns from the helper; the
// calling test goes on and is marked failed.
void expectOneHighlightAtSelection(Menu* menu, const char* name) {
    EXPECT_EQ(highlightedCount(menu), 1) << name;
    const int selection = menu->getSelection();
    ASSERT_GE(selection, 0) << name;
    ASSERT_LT(selection, static_cast<int>(menu->getButtons().size())) << name;
    EXPECT_TRUE(menu->getButtons()[static_cast<size_t>(selection)]->isHighlighted()) << name;
}

// Moves the highlight down until it reaches the entry.
void selectEntry(Menu* menu, int index) {
    // Relies on selectNext wrapping, so any index on the page is reached from any start in fewer
    // steps than the entry count. The guard of 10 covers every page here and turns an unreachable
    // index into the ASSERT failure below instead of an endless loop.
    for (int guard = 0; guard < 10 && menu->getSelection() != index; ++guard) menu->selectNext();
    ASSERT_EQ(menu->getSelection(), index);
}

// The four pages as Menu::build makes them, with no game behind them.
struct Pages {
    // Only main is constructed directly. build creates the other three pages, and the constructor
    // finds them through the links, so a page that build did not link stays null.
    Menu* main;
    Menu* editor;
    Menu* levelSelect;
    Menu* gameOver;

    // Reads the chain as editor before main, level select after main, and game over after level
    // select. gameOver is read only when levelSelect exists, so a broken chain leaves nulls for
    // BuildLinksTheChain to report instead of crashing here.
    Pages() : main(new Menu(1280, 720, 7)), editor(nullptr), levelSelect(nullptr), gameOver(nullptr) {
        main->build();
        editor = main->getPrevious();
        levelSelect = main->getNext();
        gameOver = levelSelect ? levelSelect->getNext() : nullptr;
    }
    // Deletes each page separately because no page deletes its neighbours. delete on a null
    // pointer does nothing, so a page absent from the chain is harmless here.
    ~Pages() {
        // A page owns its widgets and title, not its neighbours.
        delete editor;
        delete levelSelect;
        delete gameOver;
        delete main;
    }
    // Copying is removed so two Pages objects can never delete the same menus.
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
};

// Runs with theGame set to null, so every handler reached here must act without a controller. The
// viewport is set to the same 1280 by 720 the pages are built for.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGLContext();
        theGame = nullptr;
        glViewport(0, 0, 1280, 720);
    }
    // Lighting is switched off after each test because the drawing test enables it and later tests
    // share the context.
    void TearDown() override { glDisable(GL_LIGHTING); }
};

}  // namespace

TEST_F(MenuTest, BuildLinksTheChain) {
    Pages pages;
    ASSERT_NE(pages.editor, nullptr);
    ASSERT_NE(pages.levelSelect, nullptr);
    ASSERT_NE(pages.gameOver, nullptr);
    // The chain runs editor, main, level select, game over, with null at both ends.
    EXPECT_EQ(pages.editor->getNext(), pages.main);
    EXPECT_EQ(pages.editor->getPrevious(), nullptr);
    EXPECT_EQ(pages.levelSelect->getPrevious(), pages.main);
    EXPECT_EQ(pages.gameOver->getPrevious(), pages.levelSelect);
    EXPECT_EQ(pages.gameOver->getNext(), nullptr);

    // These entry counts are fixed numbers, not the button counts. Main lists 6 buttons in
    // BuildPlacesEveryEntry but 7 entries here, the editor 7 and 8, level select 4 and 5, and game
    // over 1 and 1.
    EXPECT_EQ(pages.main->getEntryCount(), 7);
    EXPECT_EQ(pages.levelSelect->getEntryCount(), 5);
    EXPECT_EQ(pages.editor->getEntryCount(), 8);
    EXPECT_EQ(pages.gameOver->getEntryCount(), 1);
    // Only main has a title; BuildPlacesEveryEntry checks its text and position.
    EXPECT_EQ(pages.levelSelect->getTitle(), nullptr);
    EXPECT_EQ(pages.editor->getTitle(), nullptr);
    EXPECT_EQ(pages.gameOver->getTitle(), nullptr);
}

TEST_F(MenuTest, BuildPlacesEveryEntry) {
    // Each row gives the button's centre, while the button stores its corner: centre minus 112 in
    // x and minus 40 in y. So PLAY, centred at (142, 540), must sit at (30, 500).
    struct Entry {
        const char* label;
        int centreX;
        int centreY;
        Kind kind;
        int value;  // toggle: 1 on; selector: start value
        const char* caption;
    };
    // Main entries run down one column, 90 apart from y 540 to y 90, and the vector order is the
    // selection order.
    const std::vector<Entry> mainEntries = {
        {"PLAY", 142, 540, Kind::Plain, 0, nullptr},
        {"LEVEL EDITOR", 142, 450, Kind::Plain, 0, nullptr},
        {"QUIT", 142, 360, Kind::Plain, 0, nullptr},
        {"TEXTURES", 142, 270, Kind::Toggle, 1, "OFF     ON"},
        {"WIREFRAME", 142, 180, Kind::Toggle, 0, "OFF     ON"},
        {"LIGHTS", 142, 90, Kind::Toggle, 1, "OFF     ON"},
    };
    // Vector order is button and selection order, not screen order: PREVIOUS at the left, BACK at
    // the top, PLAY at the bottom, NEXT at the right. So index 1 here is BACK and index 2 is PLAY.
    const std::vector<Entry> levelSelectEntries = {
        {"PREVIOUS", 160, 360, Kind::Plain, 0, nullptr},
        {"BACK", 640, 648, Kind::Plain, 0, nullptr},
        {"PLAY", 640, 72, Kind::Plain, 0, nullptr},
        {"NEXT", 1120, 360, Kind::Plain, 0, nullptr},
    };
    // Editor entries are 80 apart starting from y 640. Labels are compared exactly, trailing
    // blanks included, and the text field's caption is its value label, a single blank.
    const std::vector<Entry> editorEntries = {
        {"ADD OBSTACLE", 142, 640, Kind::Plain, 0, nullptr},
        {"LEVEL NAME:", 142, 560, Kind::Field, 0, " "},
        {"CHERRIES:  ", 142, 480, Kind::Selector, 2, "1       2      3"},
        {"LEVEL SIZE:", 142, 400, Kind::Selector, 1, "20   30    40"},
        {"TERRAIN:   ", 142, 320, Kind::Selector, 1, "1       2      3"},
        {"LIGHT:     ", 142, 240, Kind::Selector, 1, "1       2      3"},
        {"SAVE", 142, 160, Kind::Plain, 0, nullptr},
    };
    const std::vector<Entry> gameOverEntries = {
        {"MAIN MENU", 640, 80, Kind::Plain, 0, nullptr},
    };

    Pages pages;
    struct Page {
        const char* name;
        Menu* menu;
        const std::vector<Entry>* entries;
    };
    const Page all[] = {{"main", pages.main, &mainEntries},
                        {"level select", pages.levelSelect, &levelSelectEntries},
                        {"editor", pages.editor, &editorEntries},
                        {"game over", pages.gameOver, &gameOverEntries}};
    // Every page must have exactly its table's buttons, start with selection 0 and show one
    // highlight there before the entries are compared one by one.
    for (const Page& page : all) {
        const std::vector<Button*>& buttons = page.menu->getButtons();
        ASSERT_EQ(buttons.size(), page.entries->size()) << page.name;
        EXPECT_EQ(page.menu->getSelection(), 0) << page.name;
        expectOneHighlightAtSelection(page.menu, page.name);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Entry& entry = (*page.entries)[i];
            Button* button = buttons[i];
            SCOPED_TRACE(std::string(page.name) + " / " + entry.label);
            EXPECT_EQ(button->getLabel()->getText(), entry.label);
            EXPECT_EQ(button->getX(), entry.centreX - 112);
            EXPECT_EQ(button->getY(), entry.centreY - 40);
            // This is an ASSERT, so a wrong kind ends the test before the casts below check values
            // the row was not written for.
            ASSERT_EQ(kindOf(button), entry.kind);
            if (auto* toggle = dynamic_cast<Button2*>(button)) {
                // A table value of 1 means the toggle starts on: TEXTURES and LIGHTS start on,
                // WIREFRAME starts off.
                EXPECT_EQ(toggle->isOn(), entry.value == 1);
                EXPECT_EQ(toggle->getCaption()->getText(), entry.caption);
            } else if (auto* selector = dynamic_cast<Button3*>(button)) {
                EXPECT_EQ(selector->getValue(), entry.value);
                EXPECT_EQ(selector->getCaption()->getText(), entry.caption);
            } else if (auto* field = dynamic_cast<TextInput*>(button)) {
                EXPECT_EQ(field->getValueLabel()->getText(), entry.caption);
            }
        }
    }

    // The title is centred on (640, 648) using its own size; a title 200 wide would sit at x 540.
    // The width must be positive before the centring is checked.
    Text* title = pages.main->getTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText(), "Z O R V E X A");
    ASSERT_GT(title->getWidth(), 0);
    EXPECT_EQ(title->getX(), 640 - title->getWidth() / 2);
    EXPECT_EQ(title->getY(), 648 - title->getHeight() / 2);
}

// Each case starts from fresh pages at selection 0, applies the keys and checks the final index.
// Main has 6 entries, the editor 7 and level select 4, so UUD on main goes 0, 5, 4, 5 and DUUU on
// the editor goes 0, 1, 0, 6, 5.
TEST_F(MenuTest, HighlightMovesAndWraps) {
    enum PageId { MainPage, EditorPage, LevelSelectPage };
    struct Case {
        PageId page;
        const char* keys;  // U: Up, D: Down
        int expected;
    };
    const Case cases[] = {
        {MainPage, "DD", 2},           {MainPage, "DDD", 3},          // QUIT -> TEXTURES
        {MainPage, "DDDDDD", 0},       {MainPage, "U", 5},            // LIGHTS -> PLAY, PLAY -> LIGHTS
        {MainPage, "UUD", 5},          {EditorPage, "U", 6},          // ADD OBSTACLE -> SAVE
        {EditorPage, "DDDDDDD", 0},    {EditorPage, "DUUU", 5},
        {LevelSelectPage, "U", 3},     {LevelSelectPage, "DDDD", 0},
    };
    for (const Case& c : cases) {
        // The page shows in the trace as its enum number: 0 main, 1 editor, 2 level select.
        SCOPED_TRACE(std::string("keys ") + c.keys + " on page " + std::to_string(c.page));
        Pages pages;
        Menu* menu = c.page == MainPage ? pages.main
                                        : c.page == EditorPage ? pages.editor : pages.levelSelect;
        for (const char* key = c.keys; *key; ++key) {
            if (*key == 'U') {
                menu->selectPrevious();
            } else {
                menu->selectNext();
            }
        }
        EXPECT_EQ(menu->getSelection(), c.expected);
        // All four pages are checked, including those not moved, so a move on one page that
        // disturbs another page's highlight is caught.
        for (Menu* page : {pages.main, pages.editor, pages.levelSelect, pages.gameOver}) {
            expectOneHighlightAtSelection(page, "after moves");
        }
    }
}

// The game-over page is never moved by the game; if it were, it keeps its entry.
TEST_F(MenuTest, SingleEntryPageKeepsItsHighlight) {
    Pages pages;
    // With one entry, both directions wrap back onto entry 0.
    pages.gameOver->selectPrevious();
    pages.gameOver->selectNext();
    pages.gameOver->selectPrevious();
    EXPECT_EQ(pages.gameOver->getSelection(), 0);
    expectOneHighlightAtSelection(pages.gameOver, "game over");
}

TEST_F(MenuTest, TogglesFlipTheirSwitchOnlyWhenTheyChange) {
    struct Case {
        int index;
        bool* global;
    };
    // Indices 3, 4 and 5 are TEXTURES, WIREFRAME and LIGHTS on the main page, each paired with the
    // global its handler flips. The globals are saved first and restored after the loop because
    // the cases change them.
    const Case cases[] = {{3, &texturesOn}, {4, &wireframeOn}, {5, &lightsOn}};
    const bool savedTextures = texturesOn;
    const bool savedWireframe = wireframeOn;
    const bool savedLights = lightsOn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Pages pages;
        selectEntry(pages.main, c.index);
        auto* toggle = dynamic_cast<Button2*>(pages.main->getButtons()[static_cast<size_t>(c.index)]);
        ASSERT_NE(toggle, nullptr);
        // The button's state and the global are read separately; the test requires them to move
        // together but never that they are equal.
        const bool start = toggle->isOn();
        const bool switchStart = *c.global;

        // A press is a value key followed by handleMainMenu(false), the non-Return path that
        // applies the change. Right means on and left means off, so on a toggle that starts on,
        // press(true) does nothing and press(false) turns it off and flips its global once.
        auto press = [&](bool right) {
            if (right) {
                pages.main->increaseValue();
            } else {
                pages.main->decreaseValue();
            }
            pages.main->handleMainMenu(false);
        };

        pages.main->handleMainMenu(true);  // Return on a toggle does nothing
        EXPECT_EQ(toggle->isOn(), start);
        EXPECT_EQ(*c.global, switchStart);

        press(start);  // towards the state it already has: nothing
        EXPECT_EQ(toggle->isOn(), start);
        EXPECT_EQ(*c.global, switchStart);

        press(!start);  // switches it and flips the switch once
        EXPECT_NE(toggle->isOn(), start);
        EXPECT_NE(*c.global, switchStart);

        press(!start);  // a second press the same way does nothing
        EXPECT_NE(toggle->isOn(), start);
        EXPECT_NE(*c.global, switchStart);

        press(start);  // and back
        EXPECT_EQ(toggle->isOn(), start);
        EXPECT_EQ(*c.global, switchStart);
    }
    // Restores the globals, and polygon mode to fill, only after every case has run, so the
    // WIREFRAME case leaves nothing behind.
    texturesOn = savedTextures;
    wireframeOn = savedWireframe;
    lightsOn = savedLights;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Calls every handler, with Return and without, on every entry of every page with no game behind
// them, including handlers meant for other pages. The test expects no crash, an intact highlight,
// quitRequested set and still no controller.
TEST_F(MenuTest, ValueKeysOnPlainButtonsAndWithoutAGameDoNothing) {
    Pages pages;
    const bool savedQuit = quitRequested;
    Menu* all[] = {pages.main, pages.editor, pages.levelSelect, pages.gameOver};
    for (Menu* menu : all) {
        const int count = static_cast<int>(menu->getButtons().size());
        for (int index = 0; index < count; ++index) {
            selectEntry(menu, index);
            for (bool activate : {true, false}) {
                menu->handleMainMenu(activate);
                menu->handleEditorMenu(activate);
                menu->handleLevelSelectMenu(activate);
                menu->handleGameOverMenu(activate);
            }
            // Value keys go only to plain buttons, where they must do nothing; toggles and
            // selectors keep their starting values.
            if (kindOf(menu->getButtons()[static_cast<size_t>(index)]) == Kind::Plain) {
                menu->increaseValue();
                menu->decreaseValue();
            }
        }
        expectOneHighlightAtSelection(menu, "after handlers");
    }
    // Stops any text input that Return on the LEVEL NAME field may have started.
    SDL_StopTextInput();
    // Only QUIT acts without a game.
    EXPECT_TRUE(quitRequested);
    quitRequested = savedQuit;
    // No handler may create a controller.
    EXPECT_EQ(theGame, nullptr);
}

// With lighting on and off, and lightsOn set to match, checks that every page's draw leaves
// lighting, modelview stack depth and the current matrix as it found them.
TEST_F(MenuTest, DrawRestoresLightingAndMatrices) {
    Pages pages;
    const bool savedLights = lightsOn;
    for (bool lights : {true, false}) {
        lightsOn = lights;
        if (lights) {
            glEnable(GL_LIGHTING);
        } else {
            glDisable(GL_LIGHTING);
        }
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // A known translation of (1, 2, 3) makes visible any draw that loads identity or leaves a
        // pushed matrix behind.
        glTranslatef(1.0f, 2.0f, 3.0f);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        for (Menu* menu : {pages.main, pages.editor, pages.levelSelect, pages.gameOver}) {
            menu->draw();
            EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, lights);
            GLint after = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
            EXPECT_EQ(after, depth);
            GLfloat modelview[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
            // Elements 12 to 14 of the column-major matrix hold the translation; x and z are
            // compared.
            EXPECT_FLOAT_EQ(modelview[12], 1.0f);
            EXPECT_FLOAT_EQ(modelview[14], 3.0f);
        }
    }
    // Restores lightsOn and the identity matrix, then checks that no draw raised a GL error.
    lightsOn = savedLights;
    glLoadIdentity();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ------------------------------------------------------------------------
// Handlers against the real controller.

namespace {

// One Game serves every test in this group: it is created at the first SetUp and never deleted.
// Each SetUp returns it to the main menu, so tests start in the same mode but share whatever else
// the game keeps. TearDown clears theGame so the MenuTest cases still see no controller.
class MenuGameTest : public ::testing::Test {
protected:
    // One controller for the whole process, as in the game.
    static Game* shared;

    void SetUp() override {
        ensureGLContext();
        glViewport(0, 0, 1280, 720);
        if (!shared) shared = new Game();
        theGame = shared;
        theGame->backToMainMenu();
        ASSERT_EQ(theGame->getMode(), GameMode::MainMenu);
    }
    void TearDown() override {
        if (theGame && theGame->getMode() != GameMode::MainMenu) theGame->backToMainMenu();
        theGame = nullptr;
        glDisable(GL_LIGHTING);
    }

    Menu* current() { return theGame->getCurrentMenu(); }

    // Selects the entry on whichever page is current, then calls the handler for the current mode
    // with Return; in Playing no menu handler runs. The same index therefore means different
    // entries on different pages.
    void activate(int index) {
        Menu* menu = current();
        selectEntry(menu, index);
        switch (theGame->getMode()) {
            case GameMode::MainMenu:
                menu->handleMainMenu(true);
                break;
            case GameMode::Editor:
                menu->handleEditorMenu(true);
                break;
            case GameMode::LevelSelect:
                menu->handleLevelSelectMenu(true);
                break;
            case GameMode::GameOver:
                menu->handleGameOverMenu(true);
                break;
            case GameMode::Playing:
                break;
        }
    }
};

Game* MenuGameTest::shared = nullptr;

}  // namespace

// Index 1 is BACK on level select but LEVEL EDITOR on main, as the vectors in
// BuildPlacesEveryEntry show.
TEST_F(MenuGameTest, MainMenuEntriesChangeTheMode) {
    Menu* mainPage = current();
    activate(0);  // PLAY
    EXPECT_EQ(theGame->getMode(), GameMode::LevelSelect);
    EXPECT_EQ(current(), mainPage->getNext());

    activate(1);  // BACK
    EXPECT_EQ(theGame->getMode(), GameMode::MainMenu);
    EXPECT_EQ(current(), mainPage);

    activate(1);  // LEVEL EDITOR
    EXPECT_EQ(theGame->getMode(), GameMode::Editor);
    EXPECT_EQ(current(), mainPage->getPrevious());
    EXPECT_NE(theGame->getEditor(), nullptr);
    // Returns to main directly rather than through an editor entry.
    theGame->backToMainMenu();

    const bool savedQuit = quitRequested;
    // Cleared first so that a true value below can only come from QUIT, which leaves the mode
    // unchanged.
    quitRequested = false;
    activate(2);  // QUIT
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(theGame->getMode(), GameMode::MainMenu);
    quitRequested = savedQuit;
}

// Works with however many levels the game found. NEXT advances only when there is a second level,
// and PLAY starts a game only when there is at least one.
TEST_F(MenuGameTest, LevelSelectionEntries) {
    activate(0);
    ASSERT_EQ(theGame->getMode(), GameMode::LevelSelect);
    Menu* page = current();
    const size_t levelCount = theGame->getLevels().size();

    // Left and Right change nothing here.
    for (int index = 0; index < 4; ++index) {
        selectEntry(page, index);
        page->decreaseValue();
        page->handleLevelSelectMenu(false);
        page->increaseValue();
        page->handleLevelSelectMenu(false);
        EXPECT_EQ(theGame->getMode(), GameMode::LevelSelect);
        EXPECT_EQ(theGame->getLevelIndex(), 0u);
    }

    activate(0);  // PREVIOUS on the first level
    EXPECT_EQ(theGame->getLevelIndex(), 0u);
    activate(3);  // NEXT
    // PREVIOUS on level 0 does not wrap to the last level, and NEXT stays at 0 when there is only
    // one level.
    EXPECT_EQ(theGame->getLevelIndex(), levelCount > 1 ? 1u : 0u);
    activate(0);
    EXPECT_EQ(theGame->getLevelIndex(), 0u);

    activate(2);  // PLAY
    EXPECT_EQ(theGame->getMode(), levelCount > 0 ? GameMode::Playing : GameMode::LevelSelect);
}

TEST_F(MenuGameTest, GameOverMainMenuGoesBack) {
    Menu* mainPage = current();
    activate(0);
    // The game-over page is reached through the game, not through a menu entry; it is the page
    // after level select.
    theGame->showGameOver();
    ASSERT_EQ(theGame->getMode(), GameMode::GameOver);
    ASSERT_EQ(current(), mainPage->getNext()->getNext());
    current()->handleGameOverMenu(false);  // only Return acts
    EXPECT_EQ(theGame->getMode(), GameMode::GameOver);
    current()->handleGameOverMenu(true);
    EXPECT_EQ(theGame->getMode(), GameMode::MainMenu);
    EXPECT_EQ(current(), mainPage);
}

// Drives the editor's selectors with value keys followed by handleEditorMenu(false) and checks the
// level after each press. This includes presses that wrap from 3 to 1 or from 1 to 3.
TEST_F(MenuGameTest, EditorSelectorsCallTheSettersEvenWhenWrapping) {
    activate(1);
    ASSERT_EQ(theGame->getMode(), GameMode::Editor);
    Menu* panel = current();
    // Reads the level through the editor on each call instead of keeping a pointer.
    auto level = [] { return theGame->getEditor()->getLevel(); };
    auto selectorAt = [&](int index) {
        return dynamic_cast<Button3*>(panel->getButtons()[static_cast<size_t>(index)]);
    };
    auto press = [&](bool right) {
        if (right) {
            panel->increaseValue();
        } else {
            panel->decreaseValue();
        }
        panel->handleEditorMenu(false);
    };

    // LEVEL SIZE: 1, 2, 3 give 20, 30, 40, and the wrap back to 1 gives 20.
    selectEntry(panel, 3);
    while (selectorAt(3)->getValue() != 1) press(true);
    // Right presses first bring LEVEL SIZE to 1, whatever value earlier tests left, and value 1
    // must give size 20.
    EXPECT_FLOAT_EQ(level()->getSize(), 20.0f);
    // Values 2 and 3, then 1 after the wrap, give 30, 40 and 20.
    const float sizes[] = {30.0f, 40.0f, 20.0f};
    for (float size : sizes) {
        press(true);
        EXPECT_FLOAT_EQ(level()->getSize(), size);
    }
    press(false);  // 1 -> 3
    EXPECT_EQ(selectorAt(3)->getValue(), 3);
    EXPECT_FLOAT_EQ(level()->getSize(), 40.0f);

    // CHERRIES, TERRAIN, LIGHT pass the value itself; Left from 1 wraps to 3.
    struct Case {
        int index;
        int (Level::*getter)() const;
    };
    // Indices 2, 4 and 5 are CHERRIES, TERRAIN and LIGHT. Each is walked left to 1, then wrapped
    // from 1 to 3, then moved back to 1 and on to 2.
    const Case cases[] = {{2, &Level::getCherryCount}, {4, &Level::getTerrain}, {5, &Level::getLightPreset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        selectEntry(panel, c.index);
        while (selectorAt(c.index)->getValue() != 1) press(false);
        EXPECT_EQ((level()->*c.getter)(), 1);
        press(false);
        EXPECT_EQ(selectorAt(c.index)->getValue(), 3);
        EXPECT_EQ((level()->*c.getter)(), 3);
        press(true);
        EXPECT_EQ((level()->*c.getter)(), 1);
        press(true);
        EXPECT_EQ((level()->*c.getter)(), 2);

        // Return on a selector changes nothing.
        panel->handleEditorMenu(true);
        EXPECT_EQ((level()->*c.getter)(), 2);
    }
}

// Checks the plain editor buttons ADD OBSTACLE, LEVEL NAME and SAVE, and that a handler call on
// the wrong page does nothing.
TEST_F(MenuGameTest, EditorButtons) {
    activate(1);
    ASSERT_EQ(theGame->getMode(), GameMode::Editor);
    Menu* panel = current();

    const size_t before = theGame->getEditor()->getLevel()->getObstacles().size();
    activate(0);  // ADD OBSTACLE
    EXPECT_EQ(theGame->getEditor()->getLevel()->getObstacles().size(), before + 1);

    // Stopped first so the check below sees only what this press started.
    SDL_StopTextInput();
    activate(1);  // LEVEL NAME: starts text input
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_StopTextInput();

    // A toggle's index on the wrong page is no selector: nothing happens.
    Menu* mainPage = panel->getNext();
    // Index 3 on the main page is TEXTURES, a toggle; handleEditorMenu on it must not touch the
    // level size.
    selectEntry(mainPage, 3);
    const float size = theGame->getEditor()->getLevel()->getSize();
    mainPage->handleEditorMenu(false);
    EXPECT_FLOAT_EQ(theGame->getEditor()->getLevel()->getSize(), size);

    // SAVE writes the level and starts the next one.
    // Saved into a scratch folder, so the game's own levels stay as they are.
    TempDir dir;
    // The save goes to a relative levels folder, so one is made in the scratch folder.
    std::filesystem::create_directory(dir.file("levels"));
    std::error_code ec;
    // The absolute path is taken before changing directory, since afterwards "assets" would
    // resolve inside the scratch folder. The error_code forms keep an absent folder or a failed
    // link from throwing.
    const std::filesystem::path assets = std::filesystem::absolute("assets", ec);
    if (std::filesystem::exists(assets)) {
        std::filesystem::create_directory_symlink(assets, dir.file("assets"), ec);
    }
    ScopedChdir inside(dir.path());
    // Name and obstacle count are read before SAVE; after it, edited is only compared as an
    // address and never dereferenced.
    Level* edited = theGame->getEditor()->getLevel();
    const std::string name = edited->getName();
    const size_t rocks = edited->getObstacles().size();
    // Index 6 is SAVE.
    activate(6);
    EXPECT_EQ(theGame->getMode(), GameMode::Editor);
    // The file holds the edited level, rock included...
    std::unique_ptr<Level> saved(loadLevel("levels/" + name + ".xml"));
    ASSERT_NE(saved, nullptr) << "SAVE wrote no level file";
    EXPECT_EQ(saved->getName(), name);
    EXPECT_EQ(saved->getObstacles().size(), rocks);
    // ...and the game now shows the editor's fresh level.
    Level* fresh = theGame->getEditor()->getLevel();
    EXPECT_NE(fresh, edited);
    EXPECT_NE(fresh->getName(), name);
    EXPECT_TRUE(fresh->getObstacles().empty());
    EXPECT_EQ(theGame->getCurrentLevel(), fresh);
    theGame->render();  // draws the current level: never the deleted one
}

// Uses a second Game, made once and never deleted, that has never entered the editor, so the
// editor panel's handlers run with no editor.
TEST_F(MenuGameTest, EditorPanelWithoutAnEditorDoesNothing) {
    // A second controller that never entered the editor.
    static Game* fresh = new Game();
    theGame = fresh;
    ASSERT_EQ(theGame->getEditor(), nullptr);
    // The current menu is the main page, so the editor panel is its previous page.
    Menu* panel = theGame->getCurrentMenu()->getPrevious();
    for (int index = 0; index < 7; ++index) {
        selectEntry(panel, index);
        panel->increaseValue();
        panel->handleEditorMenu(false);
        // Return is skipped only on index 1, the LEVEL NAME field; every other entry gets Return
        // as well as a Right press.
        if (index != 1) panel->handleEditorMenu(true);
    }
    SDL_StopTextInput();
    // Neither value keys nor Return may create an editor or change the mode.
    EXPECT_EQ(theGame->getEditor(), nullptr);
    EXPECT_EQ(theGame->getMode(), GameMode::MainMenu);
}
