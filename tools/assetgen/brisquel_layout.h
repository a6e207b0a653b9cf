// The stadium game's map: one table of the stadium, the streets, the
// sidewalks, the buildings and the city's edge, in game units on the ground
// plane (x, z). Both the collision outlines and the scene models are built
// from it, so whatever the player sees is what the snake runs into.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace ag::brisquel {

using Poly = std::vector<glm::vec2>; // (x, z) in game units

// The game draws positions at 0.3 world units per game unit.
constexpr float kWorldPerGame = 0.3f;

// The pitch: a rectangle with rounded corners, centred near the snake's start
// at (0, 0), inside the box food and cones are drawn from (x -44..44,
// z -58..61).
struct RoundRect {
    float x0, z0, x1, z1, r;
};
constexpr RoundRect kField{-40.0f, -52.0f, 40.0f, 56.0f, 10.0f};
// Distance from the pitch's edge to the outside face of the stadium wall.
constexpr float kStadiumDepth = 32.0f;
// The exit corridor leaves the pitch on its west side (x = kField.x0),
// between z = -kCorridorHalf and +kCorridorHalf, straight out through the
// stands.
constexpr float kCorridorHalf = 9.0f;
// The barrier closes the corridor right where it leaves the pitch, thick
// enough that the snake does not pass through it between two wall tests.
constexpr float kBarrierX0 = -46.0f, kBarrierX1 = kField.x0;

// A point of a stadium ring: the pitch's edge pushed out by some distance
// along its outward normal.
struct RingPoint {
    glm::vec2 p;
    glm::vec2 n; // outward unit normal of the pitch's edge here
};

// The pitch's edge pushed out by `offset` game units, from the north side of
// the corridor (x0 - offset, +kCorridorHalf) round the stadium to its south
// side (x0 - offset, -kCorridorHalf). Every offset gives the same number of
// points, point i lying on the normal of the pitch's point i.
std::vector<RingPoint> stadiumRing(float offset, int arcSegments = 10);

enum class Ground : unsigned char {
    None,      // covered by something else (a building, the stadium)
    Grass,     // open grass
    Pavers,    // sidewalks and squares
    StreetX,   // a street running along x
    StreetZ,   // a street running along z
    Junction,  // where two streets cross
};

struct Rect {
    float x0, z0, x1, z1;
};

struct Street {
    Rect r;
    bool alongX;
};

struct Building {
    const char* outlineFile; // empty for the skyline outside the city
    Rect r;
    float heightWorld;
    int style; // facade style 0..3
};

// Whole map.
struct Layout {
    Poly field;     // shape_interno_estadio.txt
    Poly stadium;   // shape_estadio.txt: stands and walls, the pitch and corridor left out
    Poly exterior;  // shape_exterior.txt: the city's edge
    std::vector<Building> buildings; // the first three have outlines, in file order a, b, 2
    std::vector<Building> skyline;   // outside the city: drawn, never reached
    std::vector<Street> streets;
    std::vector<Rect> squares;       // paved squares (sidewalk texture)
    Rect groundGrid;                 // area laid out in ground cells
    float cell;                      // ground cell size
    float sidewalk;                  // sidewalk width beside streets and buildings
};

const Layout& layout();

// Outline files in the game's format: one "x z" line per vertex.
std::string outlineText(const Poly& p);

// The game's even-odd test (strict comparisons, as the game does them).
bool insidePoly(const Poly& p, float x, float z);

// Ground kind of every cell of the ground grid, row by row (z), built from
// the table: the city's edge, squares, sidewalks, streets, then buildings and
// the stadium cut out.
struct GroundMap {
    int cols = 0, rows = 0;
    std::vector<Ground> kind;
    std::vector<int> street; // index of the street a street cell belongs to
    Ground at(int i, int j) const { return kind[static_cast<size_t>(j) * cols + i]; }
};
GroundMap groundMap();

} // namespace ag::brisquel
