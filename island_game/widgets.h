#pragma once
#include <GL/gl.h>
#include <string>

class Text;

// The red triangle pointing at a toggle's or selector's value.
class Selection {
public:
    Selection();
    virtual ~Selection();
    void increment();
    void drawMarker(int tipX, int tipY);

private:
    float counter;
};

// An image-backed push button of 225 x 80 overlay pixels.
class Button {
public:
    Button(int centreX, int centreY, const std::string& label);
    virtual void draw();
    virtual ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    void toggleHighlight();
    bool isHighlighted() const { return shownTexture == hoverTexture; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    Text* getLabel() const { return label; }
    GLuint getShownTexture() const { return shownTexture; }

protected:
    // Label centring amounts within the button.
    int labelDx() const;
    int labelDy() const;
    void placeLabel();
    void drawQuad(int left) const;
    // Draws the button, a second image to its right and a second text on it.
    void drawWithSecondHalf(Text* second, GLuint secondTexture);

    int x;
    int y;
    Text* label;
    int width;
    int height;
    GLuint otherTexture;
    GLuint shownTexture;
    GLuint hoverTexture;
};

// ON/OFF toggle.
class Button2 : public Button {
public:
    Button2(int centreX, int centreY, const std::string& label, bool on);
    Button2(int centreX, int centreY, const std::string& label, const std::string& caption, bool on);
    void draw() override;
    ~Button2() override;
    void toggle();
    bool isOn() const { return on; }
    bool takeChanged();
    Text* getCaption() const { return caption; }
    int markerShift() const;  // marker offset from the caption's start
    int markerTipX() const;
    int markerTipY() const;

private:
    bool on;
    Text* caption;
    Selection* marker;
    bool changed;
};

// Three-value selector (1..3, wrapping).
class Button3 : public Button {
public:
    Button3(int centreX, int centreY, const std::string& label, int value, const std::string& caption);
    void draw() override;
    ~Button3() override;
    void next();
    void previous();
    int getValue() const { return value; }
    Text* getCaption() const { return caption; }
    int markerShift() const;
    int markerTipX() const;
    int markerTipY() const;

private:
    int value;
    Text* caption;
    Selection* marker;
};

// Text field: a label plus the typed text on a field image.
class TextInput : public Button {
public:
    TextInput(int centreX, int centreY, const std::string& label);
    void draw() override;
    ~TextInput() override;
    Text* getValueLabel() const { return valueLabel; }
    void nothing();
    void stopInput();

private:
    Text* valueLabel;
    GLuint fieldTexture;
};
