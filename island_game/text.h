#pragma once
#include <GL/gl.h>
#include <SDL2/SDL_ttf.h>
#include <string>

// A single-line TrueType label rendered into its own GL texture; it is
// rendered again only when its string changes.
class Text {
public:
    Text(int x, int y, unsigned char red, unsigned char green, unsigned char blue,
         unsigned char alpha, const std::string& text, int pointSize);
    Text(int x, int y);
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    void draw();
    void setText(const std::string& text);
    void setX(int x);
    void setY(int y);
    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const std::string& getText() const { return text; }
    // True while the label holds a rendering it can draw.
    bool isRendered() const { return surface != nullptr; }
    GLuint getTexture() const { return texture; }
    int getPointSize() const { return pointSize; }

private:
    void render();
    void upload();

    int x;
    int y;
    SDL_Color colour;
    int pointSize;
    int width;
    int height;
    std::string text;
    TTF_Font* font;
    GLuint texture;
    SDL_Surface* surface;
};

// Enter and leave 2D window-pixel coordinates (origin bottom-left).
void beginOverlay();
void endOverlay();

void drawTextImmediate(const std::string& text, SDL_Color colour, int x, int y, int pointSize);
