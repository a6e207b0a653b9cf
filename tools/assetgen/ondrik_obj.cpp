// OBJ/MTL output for the board game's model importer (see ondrik_art.h).
#include "ondrik_art.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace ag::ondrik {
namespace {

// Hands out 1-based indices for distinct formatted lines, in first-use order.
struct LineIndex {
    // Maps each distinct formatted line to its 1-based index; the concatenated text holds the
    // lines in the order their indices were handed out.
    std::map<std::string, uint32_t> ids;
    std::string text;
    uint32_t add(const std::string& line) {
        // The new index is computed before insertion, so the first line gets 1. A repeated line
        // keeps its first index and is not appended again: "v 0 0 0", "v 1 0 0", "v 0 0 0" give 1,
        // 2, 1.
        auto [it, fresh] = ids.emplace(line, static_cast<uint32_t>(ids.size() + 1));
        if (fresh) text += line + "\n";
        return it->second;
    }
};

// Values are formatted by fmtFloat before LineIndex sees them, so two values that format the same
// share one OBJ line.
std::string join(const char* key, std::initializer_list<float> vals) {
    std::string s(key);
    for (float f : vals) s += " " + fmtFloat(f);
    return s;
}

bool saveText(const std::string& path, const std::string& text, std::string& err) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        err = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    // The file is opened in binary mode so "\n" is written unchanged. Both the write count and
    // fclose must succeed, because buffered data can still fail to reach the file at close.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) err = "write failed: " + path;
    return ok;
}

} // namespace

// Only vertices that some triangle uses are written. Any validation error returns before either
// file is opened. The OBJ is saved before the MTL, so a failed MTL write leaves the OBJ on disk.
bool writeImportObj(const Mesh& m, const std::string& dir, const std::string& name, std::string& err) {
    LineIndex pos, tex, nor;
    struct Corner { uint32_t v, t, n; };
    // Both vectors are indexed by mesh vertex index; done stops a vertex shared by several
    // triangles from being checked and formatted again.
    std::vector<Corner> corners(m.vertices().size());
    std::vector<bool> done(corners.size(), false);
    for (const Triangle& t : m.triangles()) {
        for (uint32_t i : {t.a, t.b, t.c}) {
            if (done[i]) continue;
            const Vertex& v = m.vertices()[i];
            // Summing the components gives a non-finite result if any one component is NaN or
            // infinite. A near-zero normal is rejected because normalize would divide by it.
            if (!std::isfinite(v.p.x + v.p.y + v.p.z + v.uv.x + v.uv.y + v.n.x + v.n.y + v.n.z) ||
                glm::length(v.n) < 1e-12f) {
                err = name + ": vertex " + std::to_string(i) + " has a non-finite position, uv or normal";
                return false;
            }
            glm::vec3 n = glm::normalize(v.n);
            corners[i] = {pos.add(join("v", {v.p.x, v.p.y, v.p.z})), tex.add(join("vt", {v.uv.x, v.uv.y})),
                          nor.add(join("vn", {n.x, n.y, n.z}))};
            done[i] = true;
        }
    }

    std::string faces, mtl;
    char buf[160];
    for (size_t k = 0; k < m.materials().size(); ++k) {
        const Material& mat = m.materials()[k];
        std::string block;
        for (const Triangle& t : m.triangles()) {
            // A triangle whose material index matches no k is never written.
            if (t.material != static_cast<int>(k)) continue;
            const Corner &a = corners[t.a], &b = corners[t.b], &c = corners[t.c];
            // Rounding for output can fold a sliver; the importer would turn
            // it into a line and split the mesh.
            if (a.v == b.v || b.v == c.v || a.v == c.v) continue;
            std::snprintf(buf, sizeof buf, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a.v, a.t, a.n, b.v, b.t, b.n, c.v, c.t,
                          c.n);
            block += buf;
        }
        if (block.empty()) continue;
        // Only materials that kept at least one face are validated and written to the MTL.
        if (mat.texture.empty() || mat.texture.find_first_of("/\\ ") != std::string::npos) {
            err = name + "/" + mat.name + ": a material needs a bare texture file name";
            return false;
        }
        faces += "o " + mat.name + "\nusemtl " + mat.name + "\n" + block;
        mtl += "newmtl " + mat.name + "\n";
        mtl += join("Ka", {mat.ka.r, mat.ka.g, mat.ka.b}) + "\n";
        mtl += join("Kd", {mat.kd.r, mat.kd.g, mat.kd.b}) + "\n";
        mtl += join("Ks", {mat.ks.r, mat.ks.g, mat.ks.b}) + "\n";
        mtl += join("Ns", {mat.ns}) + "\n";
        mtl += "map_Kd " + mat.texture + "\n";
    }
    // All v, vt and vn lines precede the faces, in the order LineIndex numbered them, so the
    // 1-based face indices resolve.
    const std::string obj = "mtllib " + name + ".mtl\n" + pos.text + tex.text + nor.text + faces;
    return saveText(dir + "/" + name + ".obj", obj, err) && saveText(dir + "/" + name + ".mtl", mtl, err);
}

} // namespace ag::ondrik
