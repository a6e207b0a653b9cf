/*
 * Menu widgets drawn in window-pixel overlay coordinates. Button is a 225 by 80 textured rectangle
 * whose label is centred again on every draw, so placement follows the label's current width.
 * Button2 (a toggle) and Button3 (a three-way selector) add a second rectangle to the right,
 * holding a caption, and a red triangle marker whose tip moves to the current value. TextInput's
 * second rectangle uses its own texture and holds a value label. Each widget creates its Text
 * objects and Selection with new and frees them, with its textures, in its destructor.
 */
#include "widgets.h"

#include <SDL2/SDL.h>

#include "text.h"
#include "texture.h"

namespace {

// Every widget half is this size; the constructor's 112 and 40 are roughly half of it.
const int kButtonWidth = 225;
const int kButtonHeight = 80;
const int kLabelPointSize = 20;

}  // namespace

// ---------------------------------------------------------------- Selection

Selection::Selection() : counter(0.0f) {}

Selection::~Selection() {}

void Selection::increment() { counter += 1.0f; }

// Draws a right-pointing triangle: tip at (tipX, tipY), base 15 px to the left and 30 px tall,
// with depth testing off so it lies over the quads.
void Selection::drawMarker(int tipX, int tipY) {
    beginOverlay();
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_TRIANGLES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2i(tipX, tipY);
    glVertex2i(tipX - 15, tipY + 15);
    glVertex2i(tipX - 15, tipY - 15);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    endOverlay();
    // Leaves the current colour white for whatever draws next; only marker drawing resets it.
    glColor3f(1.0f, 1.0f, 1.0f);
}

// ------------------------------------------------------------------- Button

Button::Button(int centreX, int centreY, const std::string& labelText)
    : x(centreX - 112),
      y(centreY - 40),
      label(nullptr),
      width(kButtonWidth),
      height(kButtonHeight),
      otherTexture(0),
      shownTexture(0),
      hoverTexture(0) {
    // Alpha 0 is drawn as opaque by the text code. The starting position is temporary, since
    // placeLabel moves the label on each draw.
    label = new Text(x, y, 0, 0, 0, 0, labelText, kLabelPointSize);
    shownTexture = loadTexture("assets/textures/buttonCommon.png");
    otherTexture = loadTexture("assets/textures/buttonHover.png");
    // hoverTexture is set only here; toggleHighlight swaps shownTexture and otherTexture but never
    // updates it.
    hoverTexture = otherTexture;
}

Button::~Button() {
    delete label;
    // Each button loaded its own pair; nobody else holds them.
    glDeleteTextures(1, &shownTexture);
    glDeleteTextures(1, &otherTexture);
}

// Swapping twice shows the first image again.
void Button::toggleHighlight() {
    const GLuint previous = shownTexture;
    shownTexture = otherTexture;
    otherTexture = previous;
}

// Integer division truncating toward zero: a label 125 px wide gives (225 - 125) / 2 = 50; a label
// wider than 225 gives a negative offset.
int Button::labelDx() const { return (width - label->getWidth()) / 2; }

int Button::labelDy() const { return (height - label->getHeight()) / 2; }

void Button::placeLabel() {
    label->setX(x + labelDx());
    label->setY(y + labelDy());
}

// Texture row 0 maps to the bottom edge, matching loadTexture's bottom-row-first upload, so the
// image stays upright.
void Button::drawQuad(int left) const {
    glBegin(GL_QUADS);
    glTexCoord2i(0, 0);
    glVertex2i(left, y);
    glTexCoord2i(1, 0);
    glVertex2i(left + width, y);
    glTexCoord2i(1, 1);
    glVertex2i(left + width, y + height);
    glTexCoord2i(0, 1);
    glVertex2i(left, y + height);
    glEnd();
}

// The second half sits directly right of the first, at x + width with the same y.
void Button::drawWithSecondHalf(Text* second, GLuint secondTexture) {
    placeLabel();
    // The second text keeps the label's centring, so both start alike in their halves.
    second->setX(x + width + labelDx());
    second->setY(y + labelDy());
    beginOverlay();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, shownTexture);
    drawQuad(x);
    // Toggle and selector pass shownTexture, so the rebind is skipped and both halves show the
    // same image.
    if (secondTexture != shownTexture) glBindTexture(GL_TEXTURE_2D, secondTexture);
    drawQuad(x + width);
    // The labels are drawn after the overlay closes; each Text::draw sets up its own overlay and
    // blends over the quads.
    endOverlay();
    glDisable(GL_TEXTURE_2D);
    label->draw();
    second->draw();
}

void Button::draw() {
    placeLabel();
    beginOverlay();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, shownTexture);
    drawQuad(x);
    glDisable(GL_TEXTURE_2D);
    label->draw();
    endOverlay();
}

// ------------------------------------------------------------ Button2 (toggle)

Button2::Button2(int centreX, int centreY, const std::string& labelText, bool on)
    : Button2(centreX, centreY, labelText, "OFF     ON", on) {}

Button2::Button2(int centreX, int centreY, const std::string& labelText,
                 const std::string& captionText, bool on)
    : Button(centreX, centreY, labelText),
      on(on),
      caption(nullptr),
      marker(nullptr),
      changed(false) {
    // The caption starts at the right half; drawWithSecondHalf moves it by the label's centring
    // offset.
    caption = new Text(x + width, y, 0, 0, 0, 0, captionText, kLabelPointSize);
    marker = new Selection();
}

Button2::~Button2() {
    delete caption;
    delete marker;
}

// Every toggle sets the flag; only takeChanged clears it.
void Button2::toggle() {
    on = !on;
    changed = true;
}

// Reads and clears the flag, so it returns true once after any number of toggles, even when two
// toggles restored the state.
bool Button2::takeChanged() {
    const bool was = changed;
    changed = false;
    return was;
}

// The offset is measured from the caption's left edge. On moves the tip 80 px right; off moves it
// 5 px left, matching the default "OFF     ON" caption.
int Button2::markerShift() const { return on ? 80 : -5; }

// With x 30 and labelDx 50, the "on" tip is 30 + 225 + 50 + 80 = 385.
int Button2::markerTipX() const { return x + width + labelDx() + markerShift(); }

int Button2::markerTipY() const { return y + height / 2; }

// The marker is drawn last so it lies on top of both halves.
void Button2::draw() {
    drawWithSecondHalf(caption, shownTexture);
    marker->drawMarker(markerTipX(), markerTipY());
}

// ---------------------------------------------------------- Button3 (selector)

Button3::Button3(int centreX, int centreY, const std::string& labelText, int value,
                 const std::string& captionText)
    : Button(centreX, centreY, labelText), value(value), caption(nullptr), marker(nullptr) {
    caption = new Text(x + width, y, 0, 0, 0, 0, captionText, kLabelPointSize);
    marker = new Selection();
}

Button3::~Button3() {
    delete caption;
    delete marker;
}

void Button3::next() {
    value += 1;
    // Cycles 1, 2, 3, 1.
    if (value > 3) value = 1;
}

void Button3::previous() {
    value -= 1;
    // Cycles 3, 2, 1, 3.
    if (value < 1) value = 3;
}

// Values 1, 2 and 3 give 0, 55 and 110 px; any other value falls to the default 0.
int Button3::markerShift() const {
    switch (value) {
        case 2:
            return 55;
        case 3:
            return 110;
        default:
            return 0;
    }
}

int Button3::markerTipX() const { return x + width + labelDx() + markerShift(); }

int Button3::markerTipY() const { return y + height / 2; }

void Button3::draw() {
    drawWithSecondHalf(caption, shownTexture);
    marker->drawMarker(markerTipX(), markerTipY());
}

// ------------------------------------------------------------------ TextInput

TextInput::TextInput(int centreX, int centreY, const std::string& labelText)
    : Button(centreX, centreY, labelText), valueLabel(nullptr), fieldTexture(0) {
    // A single space keeps a rendering, since empty text yields none. The centre position is
    // replaced by the first draw.
    valueLabel = new Text(centreX, centreY, 0, 0, 0, 255, " ", kLabelPointSize);
    fieldTexture = loadTexture("assets/textures/buttonText.png");
}

TextInput::~TextInput() {
    delete valueLabel;
    glDeleteTextures(1, &fieldTexture);
}

void TextInput::nothing() {}

// Ends SDL text-input events for the whole application, not just this field.
void TextInput::stopInput() { SDL_StopTextInput(); }

// No marker is drawn, so the current colour is left unchanged.
void TextInput::draw() { drawWithSecondHalf(valueLabel, fieldTexture); }
