// assetgen_check_ondrik <run dir>
//
// Re-reads the board game's generated files under <run dir>/res and checks
// them against what the game's loaders need: image sizes and depths, a floor
// that tiles, the HUD icon's sideways storage, and OBJ/MTL files that the
// model importer (assimp, with the game's import flags) turns into one
// textured, lit mesh per node, centred and drawn at scale 1. Prints one line
// per problem; exit status 0 when there is none.
#include "ondrik_hud.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef ONDRIK_CHECK_ASSIMP
#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/scene.h>
#endif

namespace {

std::vector<std::string> problems;

void fail(const std::string& what) { problems.push_back(what); }

// One line per kind of problem in a file: its first place and how often.
struct Tally {
    // Keyed by the problem text; the value holds the place where that problem first appeared and
    // how many times it has been seen.
    std::map<std::string, std::pair<std::string, int>> seen;
    // Keeps problem kinds in the order they first appeared, so flush reports them in file order
    // rather than in the map's alphabetical order.
    std::vector<std::string> order;
    void add(const std::string& where, const std::string& what) {
        // Only the first report of a kind stores its place; later ones only raise the count, which
        // starts at 0 and is raised just below.
        auto [it, fresh] = seen.emplace(what, std::make_pair(where, 0));
        if (fresh) order.push_back(what);
        ++it->second.second;
    }
    void flush() {
        for (const std::string& what : order) {
            const auto& [where, n] = seen[what];
            fail(where + what + (n > 1 ? " (and " + std::to_string(n - 1) + " more)" : ""));
        }
    }
};

// An image as the game's loaders see it: FreeImage, converted to 24 or 32
// bits, scanline 0 (t = 0) at the bottom.
struct Loaded {
    // bitsInFile is the depth before conversion, which is where a missing alpha channel shows; w
    // and h are the size after conversion.
    int w = 0, h = 0, bitsInFile = 0;
    std::vector<glm::vec4> px; // row 0 = bottom
    // Indexes by column and by row counted from the bottom; neither value is range-checked, so
    // callers pass 0..w-1 and 0..h-1.
    const glm::vec4& at(int x, int yUp) const { return px[static_cast<size_t>(yUp) * w + x]; }
    // The texel under (s, t) as GL_LINEAR with GL_REPEAT gives it.
    glm::vec4 texel(float s, float t) const {
        // Texel centres lie at half-texel offsets, so the half texel is subtracted before
        // splitting into the integer texel and the blend fractions.
        float x = s * w - 0.5f, y = t * h - 0.5f;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - x0, fy = y - y0;
        // Wraps negative indices too: wrap(-1, 4) = ((-1 % 4) + 4) % 4 = 3.
        auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
        auto px = [&](int i, int j) { return at(wrap(i, w), wrap(j, h)); };
        // With w = 4 and s = 0: x = -0.5, x0 = -1, fx = 0.5, so the last and first columns are
        // blended half and half, the same way GL_REPEAT blends at the seam.
        return glm::mix(glm::mix(px(x0, y0), px(x0 + 1, y0), fx), glm::mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx), fy);
    }
};

// Returns false when the format is unknown, the file cannot be loaded or the conversion fails; out
// can be partly written even when it fails.
bool loadLikeGame(const std::string& path, bool rgba, Loaded& out) {
    FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(path.c_str());
    FIBITMAP* src = fif == FIF_UNKNOWN ? nullptr : FreeImage_Load(fif, path.c_str(), 0);
    if (!src) return false;
    out.bitsInFile = static_cast<int>(FreeImage_GetBPP(src));
    // Converting to a fixed depth lets the loop below step through every scanline by 3 or 4 bytes,
    // whatever the file's own format is.
    FIBITMAP* bmp = rgba ? FreeImage_ConvertTo32Bits(src) : FreeImage_ConvertTo24Bits(src);
    // The source bitmap is freed right away because everything after this reads only the converted
    // copy.
    FreeImage_Unload(src);
    if (!bmp) return false;
    out.w = static_cast<int>(FreeImage_GetWidth(bmp));
    out.h = static_cast<int>(FreeImage_GetHeight(bmp));
    const int step = rgba ? 4 : 3;
    out.px.assign(static_cast<size_t>(out.w) * out.h, glm::vec4(0.0f));
    for (int y = 0; y < out.h; ++y) {
        // Scanline y of FreeImage becomes row y of px unchanged, which keeps row 0 at the bottom,
        // as GL's t = 0.
        const BYTE* line = FreeImage_GetScanLine(bmp, y);
        for (int x = 0; x < out.w; ++x) {
            const BYTE* p = line + x * step;
            out.px[static_cast<size_t>(y) * out.w + x] =
                glm::vec4(p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE], rgba ? p[FI_RGBA_ALPHA] : 255) / 255.0f;
        }
    }
    FreeImage_Unload(bmp);
    return true;
}

// Weighted brightness of a colour, used for the flatness, darkness and contrast tests below.
float luma(glm::vec4 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Loads an image the game reads and checks what every texture upload needs.
bool checkImage(const std::string& dir, const std::string& name, bool rgba, Loaded& img) {
    if (!loadLikeGame(dir + "/" + name, rgba, img)) {
        fail(name + ": cannot be read as the game reads it");
        return false;
    }
    // Rows of 24-bit pixels are padded to 4 bytes; a width of 4n needs none.
    if (img.w % 4 != 0) fail(name + ": width " + std::to_string(img.w) + " is not a multiple of 4");
    if (img.w < 16 || img.h < 16) fail(name + ": too small to be a texture");
    // Adds up brightness and squared brightness in one pass so the standard deviation comes from
    // E[x²] - mean².
    double sum = 0.0, sq = 0.0;
    for (const glm::vec4& c : img.px) {
        sum += luma(c);
        sq += luma(c) * luma(c);
    }
    // The max with 0 keeps sqrt away from a slightly negative variance from rounding when every
    // pixel has the same brightness.
    double n = static_cast<double>(img.px.size()), mean = sum / n, dev = std::sqrt(std::max(0.0, sq / n - mean * mean));
    // An image of one colour has a deviation of 0 and is reported here.
    if (dev < 0.02) fail(name + ": a flat image without a picture");
    return true;
}

// Difference across the wrap-around seam against the difference between
// neighbouring texels inside the picture.
void checkTiles(const std::string& name, const Loaded& img) {
    // Difference in RGB only, so alpha plays no part in whether the image tiles.
    auto diff = [&](int x0, int y0, int x1, int y1) { return glm::length(glm::vec3(img.at(x0, y0) - img.at(x1, y1))); };
    double inX = 0, seamX = 0, inY = 0, seamY = 0;
    for (int y = 0; y < img.h; ++y) {
        // seamX sums one difference per row across the wrap from the last column to the first.
        seamX += diff(img.w - 1, y, 0, y);
        // The division makes inX also a sum of one value per row, the row's mean neighbour step,
        // so inX and seamX can be compared directly.
        for (int x = 0; x + 1 < img.w; ++x) inX += diff(x, y, x + 1, y) / (img.w - 1);
    }
    for (int x = 0; x < img.w; ++x) {
        seamY += diff(x, img.h - 1, x, 0);
        for (int y = 0; y + 1 < img.h; ++y) inY += diff(x, y, x, y + 1) / (img.h - 1);
    }
    // The seam may be up to twice as sharp as an average step inside the picture before it counts
    // as a visible edge.
    if (seamX > 2.0 * inX) fail(name + ": the left and right edges do not meet when repeated");
    if (seamY > 2.0 * inY) fail(name + ": the top and bottom edges do not meet when repeated");
}

// The HUD draws texture (0,0) at the icon's bottom-left, (0,1) at its
// bottom-right and (1,0) at its top-left: t across, s up.
ag::ondrik::IconPicture screenPicture(const Loaded& img, int w, int h) {
    // w and h are the size on screen; the texture is sampled with texel, so its own size can
    // differ.
    ag::ondrik::IconPicture pic(w, h);
    for (int yTop = 0; yTop < h; ++yTop)
        for (int x = 0; x < w; ++x) {
            // The screen x goes to t and the height counted from the bottom goes to s; at 55 x 88,
            // x = 0 on the bottom row gives t = 0.5/55, s = 0.5/88, the bottom-left sample.
            float t = (x + 0.5f) / w, s = (h - 1 - yTop + 0.5f) / h;
            pic.at(x, yTop) = img.texel(s, t);
        }
    return pic;
}

// scratchDir is the run directory, not res, so the test file is not written among the checked
// assets.
void checkHudStorage(const std::string& scratchDir) {
    // An asymmetric test picture: a different colour in each corner and a
    // gradient, stored the icon's way and read back through the quad.
    ag::ondrik::IconPicture test(12, 20);
    // Red marks the left half, green the top half, and blue and alpha rise across and down, so any
    // flip or swap of axes changes some pixel.
    for (int y = 0; y < test.h; ++y)
        for (int x = 0; x < test.w; ++x)
            test.at(x, y) = glm::vec4(x < 6 ? 1.0f : 0.0f, y < 10 ? 1.0f : 0.0f, x / 11.0f, y / 19.0f);
    const std::string path = scratchDir + "/hud_orientation_test.png";
    std::string err;
    Loaded back;
    // Read back at 32 bits as the icon is, so alpha is compared as well; err is filled only by
    // saveHudIcon.
    if (!ag::ondrik::saveHudIcon(test, path, err) || !loadLikeGame(path, true, back)) {
        fail("HUD storage test image: " + (err.empty() ? std::string("cannot be read back") : err));
        return;
    }
    // The scratch file is removed once it has been read back, and it is kept only when the save or
    // the load fails.
    std::remove(path.c_str());
    ag::ondrik::IconPicture seen = screenPicture(back, test.w, test.h);
    // The picture is sampled back at its own size; any one pixel more than 0.01 away in RGBA
    // reports the orientation problem once.
    for (size_t i = 0; i < test.px.size(); ++i)
        if (glm::length(seen.px[i] - test.px[i]) > 0.01f) {
            fail("HUD storage: a test picture does not come back the right way up through the icon quad");
            return;
        }
}

// Depends on checkImage loading the file as RGBA; a load failure is already reported there.
void checkHudIcon(const std::string& dir) {
    Loaded img;
    if (!checkImage(dir, "hudsnake_v4.png", true, img)) return;
    if (img.bitsInFile != 32) fail("hudsnake_v4.png: needs an alpha channel (32 bits)");
    // The icon is 55 x 88 on screen, so the file lies on its side.
    if (img.w <= img.h) fail("hudsnake_v4.png: should be wider than high (it is drawn on its side)");
    // Samples the file the way the HUD quad shows it, so the tests below use screen coordinates
    // with y counted from the top.
    ag::ondrik::IconPicture pic = screenPicture(img, 55, 88);
    // The bounding box starts empty (min past max) and grows to cover every pixel with alpha above
    // 0.5.
    int x0 = 55, x1 = -1, y0 = 88, y1 = -1, eyeY = -1;
    for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 55; ++x) {
            glm::vec4 c = pic.at(x, y);
            // Half-transparent edge pixels below 0.5 alpha are left out of the bounding box.
            if (c.a > 0.5f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            // The eye is the one saturated yellow spot.
            if (c.a > 0.9f && c.r > 0.9f && c.g > 0.75f && c.b < 0.25f && eyeY < 0) eyeY = y;
        }
    // x1 is still -1 only when no sampled pixel was opaque.
    if (x1 < 0) {
        fail("hudsnake_v4.png: fully transparent");
        return;
    }
    // Checks the top-left and bottom-right screen corners.
    if (pic.at(0, 0).a > 0.1f || pic.at(54, 87).a > 0.1f) fail("hudsnake_v4.png: the corners should be transparent");
    // The opaque rows must span at least 1.3 times the opaque columns; for example, 30 columns
    // need a height span of 39 or more.
    if (y1 - y0 < 1.3f * (x1 - x0)) fail("hudsnake_v4.png: the snake should stand upright in the 55 x 88 icon");
    // eyeY is the first row from the top with a pixel of the eye colour, and it must fall in the
    // top 31 of the 88 rows.
    if (eyeY < 0 || eyeY > 30) fail("hudsnake_v4.png: the snake's head should be at the top of the icon");
}

// ---- OBJ/MTL text

struct MtlInfo {
    // -1 is a marker that no Kd line was read, so a material without Kd fails the white-colour
    // test in checkObjText.
    glm::vec3 kd{-1.0f};
    std::string map;
};

// Reads only newmtl, Kd and map_Kd; Kd or map_Kd lines before the first newmtl are ignored, and a
// repeated newmtl name adds to the same entry.
std::map<std::string, MtlInfo> readMtl(const std::string& path, const std::string& tag) {
    std::map<std::string, MtlInfo> out;
    std::ifstream in(path);
    if (!in) {
        fail(tag + ": cannot open " + path);
        return out;
    }
    std::string line, current;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string key;
        ss >> key;
        if (key == "newmtl") {
            ss >> current;
            // Creates the entry even when the material has no other lines, so it is still found
            // and then reported for its missing map and colour.
            out[current];
        } else if (key == "Kd" && !current.empty()) {
            glm::vec3& k = out[current].kd;
            ss >> k.r >> k.g >> k.b;
        } else if (key == "map_Kd" && !current.empty()) {
            // Takes the rest of the line after leading blanks, so a name containing spaces or a
            // path is kept whole and rejected later.
            std::getline(ss >> std::ws, out[current].map);
        }
    }
    return out;
}

struct ObjText {
    std::vector<glm::vec3> v;
    // Groups the usemtl names under the o or g name that was current when each appeared; objects
    // that share a name share one set.
    std::map<std::string, std::set<std::string>> materialsOfObject;
    std::set<std::string> used;
};

// Checks the OBJ text, then its MTL and then the box of its positions, and returns what it read
// for any later use.
ObjText checkObjText(const std::string& dir, const std::string& name) {
    const std::string tag = name + ".obj";
    ObjText obj;
    std::ifstream in(dir + "/" + name + ".obj");
    if (!in) {
        fail(tag + ": missing");
        return obj;
    }
    // Faces and usemtl lines before any o or g line are grouped under "(none)".
    std::string line, object = "(none)", material;
    std::string mtllib;
    // Only the counts of texture coordinates and normals are kept, since faces are checked just
    // for whether their indices are in range.
    size_t vt = 0, vn = 0;
    int lineNo = 0;
    Tally tally;
    while (std::getline(in, line)) {
        ++lineNo;
        // Prefix naming this line, which Tally keeps only for the first problem of each kind.
        const std::string at = tag + " line " + std::to_string(lineNo) + ": ";
        std::istringstream ss(line);
        std::string key;
        ss >> key;
        if (key == "v") {
            glm::vec3 p;
            ss >> p.x >> p.y >> p.z;
            obj.v.push_back(p);
        } else if (key == "vt") {
            ++vt;
        } else if (key == "vn") {
            ++vn;
        } else if (key == "mtllib") {
            // Only the last mtllib line counts.
            ss >> mtllib;
        } else if (key == "o" || key == "g") {
            ss >> object;
        } else if (key == "usemtl") {
            ss >> material;
            obj.materialsOfObject[object].insert(material);
            obj.used.insert(material);
        } else if (key == "l" || key == "p") {
            tally.add(at, "line and point elements split meshes");
        } else if (key == "f") {
            if (material.empty()) tally.add(at, "face before the first usemtl");
            std::vector<long> ids;
            std::string corner;
            while (ss >> corner) {
                long a = 0, b = 0, c = 0;
                // Every corner must be written as v/vt/vn with positive indices that refer to
                // elements already read; "1//2", negative relative indices and forward references
                // all fail here.
                if (std::sscanf(corner.c_str(), "%ld/%ld/%ld", &a, &b, &c) != 3 || a < 1 || b < 1 || c < 1 ||
                    static_cast<size_t>(a) > obj.v.size() || static_cast<size_t>(b) > vt ||
                    static_cast<size_t>(c) > vn) {
                    tally.add(at, "a corner needs a position, texture coordinate and normal");
                    // A bad corner is left out of ids, so the corner count and repeat tests below
                    // only see the good ones.
                    continue;
                }
                ids.push_back(a);
            }
            // Repeats are found by position index only, so two corners with the same position but
            // other UVs also count as a repeat.
            std::set<long> distinct(ids.begin(), ids.end());
            if (ids.size() < 3) tally.add(at, "face with fewer than three corners");
            if (distinct.size() != ids.size()) tally.add(at, "a vertex repeats within the face");
            // Triangles are always planar and convex, so only faces with more corners are tested.
            if (ids.size() > 3) {
                // Convex and planar enough: every turn goes the same way.
                glm::vec3 ref(0.0f);
                // Each step takes the turn at corner k+1, wrapping round the face, and compares it
                // with the sum of the earlier turns.
                for (size_t k = 0; k < ids.size(); ++k) {
                    glm::vec3 a = obj.v[ids[k] - 1], b = obj.v[ids[(k + 1) % ids.size()] - 1],
                              c = obj.v[ids[(k + 2) % ids.size()] - 1];
                    glm::vec3 turn = glm::cross(b - a, c - b);
                    // ref starts at zero, so the first turn always passes; after that a turn
                    // against the running sum, as at the inner corner of a dart shape, is
                    // reported.
                    if (glm::dot(ref, turn) < 0.0f) tally.add(at, "face is not convex");
                    ref += turn;
                }
            }
        }
    }
    tally.flush();
    // The name must match exactly, with no directory in front of it.
    if (mtllib != name + ".mtl") fail(tag + ": mtllib should name " + name + ".mtl");
    for (const auto& [o, mats] : obj.materialsOfObject)
        if (mats.size() != 1) fail(tag + ": object " + o + " uses more than one material");
    std::map<std::string, MtlInfo> mtl = readMtl(dir + "/" + name + ".mtl", name + ".mtl");
    // Only materials named by usemtl are checked, and materials defined in the MTL but never used
    // are ignored.
    for (const std::string& m : obj.used) {
        auto it = mtl.find(m);
        if (it == mtl.end()) {
            fail(tag + ": material " + m + " is not in the MTL file");
            continue;
        }
        // Rejects any slash, backslash or space, so the texture must sit beside the MTL under a
        // plain name.
        if (it->second.map.empty() || it->second.map.find_first_of("/\\ ") != std::string::npos)
            fail(name + ".mtl: " + m + " needs map_Kd with a bare file name");
        // Since Kd multiplies the texture, only white leaves the texture's colours unchanged; the
        // -1 marker fails here.
        if (glm::length(it->second.kd - glm::vec3(1.0f)) > 1e-6f)
            fail(name + ".mtl: " + m + " is textured, so Kd must be 1 1 1");
    }
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : obj.v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // lo + hi is twice the box centre, so the centre must lie within 1e-4 of the origin; a file
    // with no positions fails too.
    if (obj.v.empty() || glm::length(lo + hi) > 2e-4f) fail(tag + ": the box is not centred on the origin");
    return obj;
}

#ifdef ONDRIK_CHECK_ASSIMP

// The model importer's flags: the real-time quality preset with flipped UVs.
constexpr unsigned kImportFlags = 0x879ACB;

struct Sample {
    std::string material;
    glm::vec3 pos, normal;
    // Set to -1 in every channel when the material's texture was not loaded.
    glm::vec4 colour; // texel under the corner, as the game maps it
};

struct Imported {
    std::vector<Sample> corners;
    // The box starts inverted so the first position sets both corners.
    glm::vec3 lo{1e10f}, hi{-1e10f};
};

void walk(const aiScene* sc, const aiNode* node, aiMatrix4x4 t, const std::string& tag,
          std::map<std::string, Loaded>& textures, Imported& out) {
    // Parent transforms come first, so t carries every transform from the root down to this node's
    // own space.
    t = t * node->mTransformation;
    if (node->mNumMeshes > 1) fail(tag + ": node " + node->mName.C_Str() + " holds more than one mesh");
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        const aiMesh* mesh = sc->mMeshes[node->mMeshes[i]];
        const aiMaterial* mat = sc->mMaterials[mesh->mMaterialIndex];
        aiString mname, tex;
        aiGetMaterialString(mat, AI_MATKEY_NAME, &mname);
        aiGetMaterialTexture(mat, aiTextureType_DIFFUSE, 0, &tex, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (mesh->mPrimitiveTypes != aiPrimitiveType_TRIANGLE)
            fail(tag + ": mesh " + mname.C_Str() + " is not made of triangles only");
        if (!mesh->HasNormals()) fail(tag + ": mesh " + mname.C_Str() + " has no normals (it would draw unlit)");
        if (!mesh->HasTextureCoords(0)) fail(tag + ": mesh " + mname.C_Str() + " has no texture coordinates");
        // Meshes without normals or UVs are already reported above and give no samples, so later
        // colour tests cannot read missing arrays.
        if (!mesh->HasNormals() || !mesh->HasTextureCoords(0)) continue;
        // Looks the texture up by the exact string in the material, which is the same key used
        // when checkImport loaded it.
        const Loaded* img = textures.count(tex.C_Str()) ? &textures[tex.C_Str()] : nullptr;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            // Positions are moved into scene space while normals are kept as stored; the
            // unit-length test reads them as they are.
            aiVector3D p = t * mesh->mVertices[v];
            glm::vec3 pos(p.x, p.y, p.z);
            out.lo = glm::min(out.lo, pos);
            out.hi = glm::max(out.hi, pos);
            const aiVector3D& n = mesh->mNormals[v];
            const aiVector3D& uv = mesh->mTextureCoords[0][v];
            // The importer flips v; the game draws (u, 1 - v); GL puts t = 0
            // on the first (bottom) row.
            glm::vec4 c = img ? img->texel(uv.x, 1.0f - uv.y) : glm::vec4(-1.0f);
            out.corners.push_back({mname.C_Str(), pos, glm::vec3(n.x, n.y, n.z), c});
        }
    }
    // Children get the transform that already includes this node.
    for (unsigned c = 0; c < node->mNumChildren; ++c) walk(sc, node->mChildren[c], t, tag, textures, out);
}

// Imports as the game does and checks what its drawing relies on; `fit` is
// the box the game fits the model into.
Imported checkImport(const std::string& dir, const std::string& name, float fit) {
    const std::string tag = name + ".obj (imported)";
    Imported out;
    const aiScene* sc = aiImportFile((dir + "/" + name + ".obj").c_str(), kImportFlags);
    // An incomplete scene is treated as a failed import, and a scene that was returned is freed
    // before returning.
    if (!sc || !sc->mRootNode || (sc->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        fail(tag + ": import failed: " + aiGetErrorString());
        if (sc) aiReleaseImport(sc);
        return out;
    }
    // The game loads a texture for every material of the scene, and one
    // without a diffuse texture makes all of the model's textures fail.
    std::map<std::string, Loaded> textures;
    for (unsigned m = 0; m < sc->mNumMaterials; ++m) {
        const aiMaterial* mat = sc->mMaterials[m];
        aiString mname, tex;
        aiGetMaterialString(mat, AI_MATKEY_NAME, &mname);
        if (aiGetMaterialTexture(mat, aiTextureType_DIFFUSE, 0, &tex, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr) != AI_SUCCESS) {
            fail(tag + ": material " + mname.C_Str() + " has no diffuse texture");
            // A material without a texture is reported and no image is loaded for it.
            continue;
        }
        aiColor4D kd;
        // A missing diffuse colour fails the same way a colour other than white does.
        if (aiGetMaterialColor(mat, AI_MATKEY_COLOR_DIFFUSE, &kd) != AI_SUCCESS || kd.r != 1.0f || kd.g != 1.0f ||
            kd.b != 1.0f)
            fail(tag + ": material " + mname.C_Str() + " should have a white diffuse colour");
        Loaded img;
        // Each texture file is checked and loaded once even when materials share it, and one that
        // cannot be read is left out, so its samples get the -1 colour.
        if (!textures.count(tex.C_Str()) && checkImage(dir, tex.C_Str(), false, img)) textures[tex.C_Str()] = img;
    }
    walk(sc, sc->mRootNode, aiMatrix4x4(), tag, textures, out);
    aiReleaseImport(sc);

    glm::vec3 size = out.hi - out.lo;
    // The same centring test as on the OBJ text, run here on the box after the node transforms.
    if (glm::length(out.hi + out.lo) > 2e-4f) fail(tag + ": the box is not centred on the origin");
    // Fitting a box into a cube of side fit uses the smallest ratio: the wall, 2 on every axis
    // with fit 2, gets 1; an apple whose largest side is 1 gets 1 with fit 1.
    float scale = std::min({fit / size.x, fit / size.y, fit / size.z});
    // Drawn at exactly 1 the normals stay unit length (the game does not
    // renormalise them).
    if (std::fabs(scale - 1.0f) > 1e-4f) fail(tag + ": fitted to " + std::to_string(fit) + " it is drawn at scale " + std::to_string(scale));
    for (const Sample& s : out.corners)
        if (std::fabs(glm::length(s.normal) - 1.0f) > 1e-3f) {
            fail(tag + ": normals are not unit length");
            break;
        }
    return out;
}

// Mean texel colour over the corners that `pick` selects.
glm::vec4 meanColour(const Imported& m, const std::function<bool(const Sample&)>& pick, int& count) {
    glm::vec4 sum(0.0f);
    count = 0;
    for (const Sample& s : m.corners)
        if (pick(s)) {
            sum += s.colour;
            ++count;
        }
    // With no matching corner this returns zero colour; callers test count before they trust the
    // mean.
    return count ? sum / static_cast<float>(count) : sum;
}

void checkWall(const std::string& dir) {
    Imported m = checkImport(dir, "wall26", 2.0f);
    if (m.corners.empty()) return;
    // Both box corners must be within 1e-4 of (±1, ±1, ±1).
    if (glm::length(m.hi - glm::vec3(1.0f)) > 1e-4f || glm::length(m.lo + glm::vec3(1.0f)) > 1e-4f)
        fail("wall26.obj: the block should fill -1..1 on every axis (the board's cells are 2 wide)");
    // Stone faces lie on the block's surface, the mortar behind them. Their
    // texels tell whether the image is the right way up.
    auto depth = [](const Sample& s) { return glm::dot(s.pos, s.normal); };
    int nStone = 0, nMortar = 0;
    // Corners on the outer surface, with depth above 0.999, are taken as stone.
    glm::vec4 stone = meanColour(m, [&](const Sample& s) { return depth(s) > 0.999f; }, nStone);
    glm::vec4 mortar = meanColour(
        m, [&](const Sample& s) { return std::fabs(depth(s) - 0.95f) < 1e-3f && std::fabs(s.normal.y) < 0.5f; },
        nMortar);
    if (!nStone || !nMortar) fail("wall26.obj: no stone faces or no mortar found");
    else if (luma(stone) < luma(mortar) + 0.15f) fail("wall26.obj: stone faces do not show the stone part of wall26.jpg (v upside down?)");
    if (nStone && luma(stone) < 0.45f) fail("wall26.obj: the stone is too dark to read on the sides");
}

void checkApple(const std::string& dir) {
    Imported m = checkImport(dir, "Apple", 1.0f);
    if (m.corners.empty()) return;
    // top and bottom start at the first corner and move only on a strictly higher or lower y, so
    // on a tie the first corner found is kept.
    const Sample* top = &m.corners[0];
    const Sample* bottom = &m.corners[0];
    for (const Sample& s : m.corners) {
        if (s.pos.y > top->pos.y) top = &s;
        if (s.pos.y < bottom->pos.y) bottom = &s;
    }
    if (top->material != "AppleStalk") fail("Apple.obj: the stalk should be the highest part (y up)");
    if (bottom->material != "AppleSkin") fail("Apple.obj: the apple should rest on its body");
    // Distance from the y axis, which is the apple's upright axis.
    auto radial = [](const Sample& s) { return std::hypot(s.pos.x, s.pos.z); };
    float widest = 0.0f;
    for (const Sample& s : m.corners)
        if (s.material == "AppleSkin") widest = std::max(widest, radial(s));
    // The skin's top rows are the pale yellow-green of the stalk cavity, its
    // bottom rows the dark calyx.
    int n = 0, nb = 0;
    // Skin corners within 0.05 of the axis above the origin are the stalk cavity, and those below
    // it the calyx.
    glm::vec4 cavity = meanColour(
        m, [&](const Sample& s) { return s.material == "AppleSkin" && s.pos.y > 0.0f && radial(s) < 0.05f; }, n);
    glm::vec4 calyx = meanColour(
        m, [&](const Sample& s) { return s.material == "AppleSkin" && s.pos.y < 0.0f && radial(s) < 0.05f; }, nb);
    // The cavity must be fairly green (g at least 0.6 r) and 0.15 brighter than the calyx.
    if (!n || !nb || cavity.g < 0.6f * cavity.r || luma(cavity) < luma(calyx) + 0.15f)
        fail("Apple.obj: the stalk cavity should show the skin's yellow-green top (v upside down?)");
    // n is reused, and meanColour sets it again on each call, so each test reads only its own
    // count.
    glm::vec4 side = meanColour(
        m, [&](const Sample& s) { return s.material == "AppleSkin" && radial(s) > 0.95f * widest; }, n);
    if (!n || side.r < 2.0f * side.g) fail("Apple.obj: the apple's sides should be red");
    glm::vec4 leaf = meanColour(m, [](const Sample& s) { return s.material == "AppleLeaf"; }, n);
    if (!n || leaf.g < leaf.r || leaf.g < leaf.b) fail("Apple.obj: the leaf should be green");
    glm::vec4 stalk = meanColour(m, [](const Sample& s) { return s.material == "AppleStalk"; }, n);
    if (!n || stalk.r < stalk.b + 0.1f) fail("Apple.obj: the stalk should be brown");
}

#endif

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <run dir>\n", argv[0]);
        // Wrong usage exits with 2, apart from the 1 used for problems found in the files.
        return 2;
    }
    // Every asset is read from res, and the HUD test file alone goes into the run directory.
    const std::string dir = std::string(argv[1]) + "/res";
    FreeImage_Initialise(FALSE);

    Loaded skin, floor;
    if (checkImage(dir, "Orvandi_Reptiles0090_S.jpg", false, skin)) {
        double sum = 0.0;
        for (const glm::vec4& c : skin.px) sum += luma(c);
        // Lit and modulated, a dark skin turns black on the snake's flanks.
        if (sum / skin.px.size() < 0.2) fail("Orvandi_Reptiles0090_S.jpg: too dark for a lit skin");
    }
    if (checkImage(dir, "floor.jpg", false, floor)) {
        // Tiling is checked first, then brightness, and both run on the same loaded image.
        checkTiles("floor.jpg", floor);
        double sum = 0.0;
        for (const glm::vec4& c : floor.px) sum += luma(c);
        // The floor is drawn unlit, exactly as stored.
        if (sum / floor.px.size() < 0.3 || sum / floor.px.size() > 0.85) fail("floor.jpg: too dark or too bright to be shown unlit");
    }
    checkHudStorage(argv[1]);
    checkHudIcon(dir);
    // Checked as text first, so import problems later can be told apart from problems in the files
    // themselves.
    checkObjText(dir, "wall26");
    checkObjText(dir, "Apple");
#ifdef ONDRIK_CHECK_ASSIMP
    checkWall(dir);
    checkApple(dir);
#else
    // Without assimp only the text and image checks run, and success can still be reported.
    std::printf("assetgen_check_ondrik: built without assimp, imports not checked\n");
#endif
    FreeImage_DeInitialise();
    // All problems print to stdout only after every check has run.
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("assetgen_check_ondrik: %s: all files meet the game's rules\n", dir.c_str());
    return 0;
}
