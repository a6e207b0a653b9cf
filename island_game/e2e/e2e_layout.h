// Where the island game's widgets land on the 1280x720 window (top-left origin).
#pragma once
#include <algorithm>

#include "e2e_session.h"

struct Rect {
    int x0, y0, x1, y1;
};

// A button centred at overlay (cx, cy), origin bottom-left, 225 x 80.
inline Rect buttonAt(int cx, int cy) {
    int left = cx - 112;
    int bottom = cy - 40;
    return Rect{left + 4, 720 - (bottom + 80) + 4, left + 225 - 4, 720 - bottom - 4};
}
// The second image of a toggle, selector or text field.
inline Rect secondImageAt(int cx, int cy) {
    Rect r = buttonAt(cx, cy);
    return Rect{r.x0 + 225, r.y0, r.x1 + 225, r.y1};
}

namespace mainMenu {
inline Rect play() { return buttonAt(142, 540); }
inline Rect editor() { return buttonAt(142, 450); }
inline Rect quit() { return buttonAt(142, 360); }
inline Rect textures() { return buttonAt(142, 270); }
inline Rect texturesCaption() { return secondImageAt(142, 270); }
inline Rect lights() { return buttonAt(142, 90); }
inline Rect title() { return Rect{400, 40, 880, 105}; }
}  // namespace mainMenu

namespace levelSelect {
inline Rect back() { return buttonAt(640, 648); }
inline Rect play() { return buttonAt(640, 72); }
}  // namespace levelSelect

namespace editorMenu {
inline Rect addObstacle() { return buttonAt(142, 640); }
inline Rect nameField() { return secondImageAt(142, 560); }
inline Rect save() { return buttonAt(142, 160); }
}  // namespace editorMenu

namespace gameOverMenu {
inline Rect mainMenu() { return buttonAt(640, 80); }
// The start of the caption "MAIN MENU": left of where level select's PLAY
// (in the same place) has its caption.
inline Rect captionStart() { return Rect{580, 628, 606, 652}; }
}  // namespace gameOverMenu

inline double meanBrightness(const Shot& s, Rect r) {
    double m[3];
    s.mean(r.x0, r.y0, r.x1, r.y1, m);
    return (m[0] + m[1] + m[2]) / 3.0;
}

inline void meanColour(const Shot& s, Rect r, double out[3]) { s.mean(r.x0, r.y0, r.x1, r.y1, out); }

// The hover image is a bright warm gold; the plain one is a neutral cream
// (the grass behind is warm too, but dark).
inline bool highlighted(const Shot& s, Rect r) {
    double c[3];
    meanColour(s, r, c);
    return c[0] - c[2] > 40.0 && (c[0] + c[1] + c[2]) / 3.0 > 150.0;
}

// A button's image, plain or highlighted, fills the rectangle (the scene
// behind is darker, or blue sky).
inline bool buttonShown(const Shot& s, Rect r) {
    double c[3];
    meanColour(s, r, c);
    return (c[0] + c[1] + c[2]) / 3.0 > 150.0 && c[0] + 10.0 > c[2];
}


// Fraction of dark pixels (text) in the part of a rectangle inside the picture.
inline double darkFraction(const Shot& s, Rect r, int below = 60) {
    long dark = 0;
    long all = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, s.height); ++y) {
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, s.width); ++x) {
            const uint8_t* p = s.at(x, y);
            if (p[0] < below && p[1] < below && p[2] < below) ++dark;
            ++all;
        }
    }
    return all ? static_cast<double>(dark) / all : 0.0;
}

// Each page by what only it shows. The game-over page's one button stands
// where level select's PLAY does, with a longer caption; level select also
// has BACK at the top.
inline bool onMainMenu(const Shot& s) {
    return buttonShown(s, mainMenu::play()) && buttonShown(s, mainMenu::quit()) && !buttonShown(s, levelSelect::back());
}
inline bool onLevelSelect(const Shot& s) {
    return buttonShown(s, levelSelect::back()) && buttonShown(s, levelSelect::play());
}
inline bool onGameOver(const Shot& s) {
    return highlighted(s, gameOverMenu::mainMenu()) && darkFraction(s, gameOverMenu::captionStart()) > 0.08 &&
           !buttonShown(s, levelSelect::back());
}
inline bool onEditor(const Shot& s) { return highlighted(s, editorMenu::addObstacle()); }

// Mean spread between the strongest and the weakest channel of each pixel:
// near 0 for whites and greys, large for coloured (textured) surfaces.
inline double colourfulness(const Shot& s, Rect r) {
    double spread = 0.0;
    long all = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, s.height); ++y) {
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, s.width); ++x) {
            const uint8_t* p = s.at(x, y);
            spread += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++all;
        }
    }
    return all ? spread / all : 0.0;
}

inline double changedIn(const Shot& a, const Shot& b, Rect r, int tolerance = 8) {
    return a.differenceIn(b, r.x0, r.y0, r.x1, r.y1, tolerance);
}
