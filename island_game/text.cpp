#include "text.h"

#include <iostream>

namespace {

const char* const kFontPath = "assets/fonts/default.ttf";

// Longer strings (a huge paste, say) would make a surface wider than any
// texture the driver accepts; nothing the game shows needs more.
const std::string::size_type kMaxRenderedBytes = 64;

// A missing font would otherwise be reported once for every label made.
// The flag is cleared by the next font that opens, so a later failure is
// reported again.
bool fontFailureReported = false;

TTF_Font* openFont(int pointSize) {
    TTF_Font* font = TTF_OpenFont(kFontPath, pointSize);
    if (!font) {
        if (!fontFailureReported) {
            std::cout << "No se pudo abrir la fuente " << kFontPath << ": " << TTF_GetError()
                      << std::endl;
            fontFailureReported = true;
        }
    } else {
        fontFailureReported = false;
    }
    return font;
}

// The rendering as 32-bit ARGB rows, or null when there is nothing to draw.
SDL_Surface* renderSurface(TTF_Font* font, const std::string& text, SDL_Color colour) {
    if (!font || text.empty()) return nullptr;
    // A zero alpha byte still means opaque text, as the button captions expect.
    if (colour.a == 0) colour.a = 255;
    const std::string shown = text.substr(0, kMaxRenderedBytes);
    SDL_Surface* surface = TTF_RenderText_Blended(font, shown.c_str(), colour);
    if (!surface) {
        std::cout << "No se pudo dibujar el texto \"" << shown << "\": " << TTF_GetError()
                  << std::endl;
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            std::cout << "No se pudo convertir el texto \"" << shown << "\": " << SDL_GetError()
                      << std::endl;
            return nullptr;
        }
        surface = converted;
    }
    return surface;
}

// Uploads into the bound texture. The renderer pads its rows, so GL is told
// the real row length; otherwise every row after the first slides sideways.
void uploadSurface(SDL_Surface* surface) {
    GLint previousRowLength = 0;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &previousRowLength);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 surface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, previousRowLength);
}

void drawLabelQuad(GLuint texture, int x, int y, int width, int height) {
    beginOverlay();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);

    const float left = static_cast<float>(x);
    const float bottom = static_cast<float>(y);
    const float right = static_cast<float>(x + width);
    const float top = static_cast<float>(y + height);
    // The surface's first row is the top of the glyphs.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(left, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(right, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(right, top);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, top);
    glEnd();

    // Blending is left on on purpose: what follows a label is drawn blended.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    endOverlay();
}

void initTtf() {
    // Every label initialises the library again; it counts the calls, and
    // the game never shuts it down.
    if (TTF_Init() == -1) {
        std::cout << "error al inicializar ttf: " << SDL_GetError() << std::flush;
    }
}

}  // namespace

Text::Text(int x, int y, unsigned char red, unsigned char green, unsigned char blue,
           unsigned char alpha, const std::string& text, int pointSize)
    : x(x),
      y(y),
      colour{red, green, blue, alpha},
      pointSize(pointSize),
      width(0),
      height(0),
      text(text),
      font(nullptr),
      texture(0),
      surface(nullptr) {
    initTtf();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    font = openFont(pointSize);
    render();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    upload();
}

Text::Text(int x, int y)
    : x(x),
      y(y),
      colour{0, 0, 0, 255},
      pointSize(0),
      width(0),
      height(0),
      font(nullptr),
      texture(0),
      surface(nullptr) {
    initTtf();
}

Text::~Text() {
    if (texture != 0) glDeleteTextures(1, &texture);
    if (font) TTF_CloseFont(font);
    if (surface) SDL_FreeSurface(surface);
}

void Text::render() {
    if (surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    surface = renderSurface(font, text, colour);
    width = surface ? surface->w : 0;
    height = surface ? surface->h : 0;
}

void Text::upload() {
    if (!surface || texture == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadSurface(surface);
}

void Text::setText(const std::string& newText) {
    if (newText == text) return;
    text = newText;
    render();
    upload();
}

void Text::setX(int newX) { x = newX; }

void Text::setY(int newY) { y = newY; }

void Text::draw() {
    if (!surface) return;
    drawLabelQuad(texture, x, y, width, height);
}

void beginOverlay() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewport[2], 0.0, viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void drawTextImmediate(const std::string& text, SDL_Color colour, int x, int y, int pointSize) {
    initTtf();
    TTF_Font* font = openFont(pointSize);
    if (!font) return;
    SDL_Surface* surface = renderSurface(font, text, colour);
    if (surface) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        uploadSurface(surface);
        drawLabelQuad(texture, x, y, surface->w, surface->h);
        glDeleteTextures(1, &texture);
        SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
}
