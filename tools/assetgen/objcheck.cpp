/*
 * Checks a generated OBJ file and its MTL strictly, one line at a time, and fills an ObjModel
 * while doing it. readLines loads each file whole. The field parsers accept only plain numbers,
 * positive indices and simple names. loadObjStrict reads the OBJ first and records materials in
 * the order of their first usemtl. It then reads the MTL and copies each matching definition over
 * its placeholder. Every problem is added to the caller's error list, so several faults are
 * reported in one run.
 */
#include "objcheck.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ag {
namespace {

// Reads the file in binary mode so that CR bytes are kept and can be reported. The text is split
// on '\n' without an empty entry after a final newline: "a\nb\n" gives two lines. A last line with
// no newline is reported but still kept. The function returns false only when the file cannot be
// opened.
bool readLines(const std::string& path, std::vector<std::string>& lines, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back("cannot open " + path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    if (!all.empty() && all.back() != '\n') errors.push_back(path + ": last line lacks a newline");
    size_t pos = 0;
    while (pos < all.size()) {
        size_t e = all.find('\n', pos);
        if (e == std::string::npos) e = all.size();
        std::string line = all.substr(pos, e - pos);
        if (!line.empty() && line.back() == '\r') errors.push_back(path + ": CR line ending");
        lines.push_back(line);
        pos = e + 1;
    }
    return true;
}

// Parses exactly `count` plain decimal numbers separated by single spaces.
bool parseFloats(const std::string& s, int count, float* out) {
    const char* p = s.c_str();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (*p != ' ') return false;
            ++p;
        }
        // An empty field is rejected here because strtof would skip leading spaces and so accept a
        // doubled space.
        if (*p == ' ' || *p == 0) return false;
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        if (end == p) return false;
        // strtof also accepts exponents, '+', hex, inf and nan, so the consumed characters are
        // limited to digits, '-' and '.'; "1e3" fails.
        for (const char* q = p; q < end; ++q)
            if (!(std::isdigit(static_cast<unsigned char>(*q)) || *q == '-' || *q == '.')) return false;
        p = end;
    }
    // Any text after the last number makes the line fail.
    return *p == 0;
}

// A positive index with no leading zero (the game reads them with %i).
bool parseIndex(const std::string& s, int& out) {
    // Requiring a first digit of 1 to 9 rules out zero, leading zeros, signs and negative
    // (relative) indices.
    if (s.empty() || s[0] < '1' || s[0] > '9') return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Nine digits at most keeps the value below the int limit when atoi converts it.
    if (s.size() > 9) return false;
    out = std::atoi(s.c_str());
    return true;
}

// Allows only letters, digits, '_', '-' and '.', so a name cannot contain a space.
bool validName(const std::string& n) {
    if (n.empty()) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// rfind starting at 0 can only match at the start, so this tests for a prefix.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

} // namespace

bool loadObjStrict(const std::string& root, const std::string& name, ObjModel& m, std::vector<std::string>& errors) {
    // The list may already hold errors from earlier files, so success is judged only by what this
    // call adds.
    const size_t errorsBefore = errors.size();
    const std::string objPath = root + "/models/" + name + ".obj";
    const std::string mtlPath = root + "/models/" + name + ".mtl";
    std::vector<std::string> lines;
    if (!readLines(objPath, lines, errors)) return false;

    // Line numbers in messages start at 1.
    auto err = [&](size_t ln, const std::string& what) {
        errors.push_back(objPath + ":" + std::to_string(ln + 1) + ": " + what);
    };
    bool seenFace = false;
    int current = -1;
    std::map<std::string, int> matIndex;
    std::set<int> closed; // materials whose block has ended
    for (size_t ln = 0; ln < lines.size(); ++ln) {
        const std::string& l = lines[ln];
        float f[3];
        if (startsWith(l, "mtllib ")) {
            // Only the library with the model's own name is allowed.
            if (l != "mtllib " + name + ".mtl") err(ln, "unexpected mtllib line");
        } else if (startsWith(l, "v ")) {
            // All vertex data must come before the first face, so each count is final by the time
            // faces check their ranges.
            if (seenFace) err(ln, "vertex after a face");
            if (!parseFloats(l.substr(2), 3, f)) err(ln, "bad v line");
            m.v.push_back(glm::vec3(f[0], f[1], f[2]));
        } else if (startsWith(l, "vt ")) {
            if (seenFace) err(ln, "vt after a face");
            if (!parseFloats(l.substr(3), 2, f)) err(ln, "bad vt line");
            m.vt.push_back(glm::vec2(f[0], f[1]));
        } else if (startsWith(l, "vn ")) {
            if (seenFace) err(ln, "vn after a face");
            if (!parseFloats(l.substr(3), 3, f)) err(ln, "bad vn line");
            m.vn.push_back(glm::vec3(f[0], f[1], f[2]));
        } else if (startsWith(l, "usemtl ")) {
            std::string mat = l.substr(7);
            if (!validName(mat)) err(ln, "bad material name '" + mat + "'");
            // A repeated usemtl is reported, and the faces after it go back to the existing entry
            // instead of adding a new one.
            if (matIndex.count(mat)) {
                err(ln, "second usemtl for " + mat);
                current = matIndex[mat];
            } else {
                if (current >= 0) closed.insert(current);
                ObjMaterial om;
                om.name = mat;
                m.materials.push_back(om);
                current = static_cast<int>(m.materials.size()) - 1;
                matIndex[mat] = current;
            }
        } else if (startsWith(l, "f ")) {
            // This is checked only on the first face, which is where seenFace changes.
            if (!seenFace && m.vt.empty()) err(ln, "face before any vt line");
            seenFace = true;
            if (current < 0) err(ln, "face before usemtl");
            std::vector<std::string> tok;
            std::string rest = l.substr(2);
            size_t p = 0;
            // Splits on single spaces, so a doubled space gives an empty token, and parseIndex
            // rejects it.
            while (true) {
                size_t sp = rest.find(' ', p);
                tok.push_back(rest.substr(p, sp == std::string::npos ? std::string::npos : sp - p));
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            if (tok.size() != 3) {
                err(ln, "face is not a triangle");
                continue;
            }
            ObjTri t{};
            t.material = current;
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                // Each corner needs exactly two slashes, as in "3/5/2". "3/5" has no second slash
                // and "3//2" leaves an empty middle index, so both fail.
                size_t s1 = tok[k].find('/'), s2 = tok[k].find('/', s1 == std::string::npos ? 0 : s1 + 1);
                if (s1 == std::string::npos || s2 == std::string::npos || tok[k].find('/', s2 + 1) != std::string::npos) {
                    ok = false;
                    break;
                }
                int a, b, c;
                if (!parseIndex(tok[k].substr(0, s1), a) || !parseIndex(tok[k].substr(s1 + 1, s2 - s1 - 1), b) ||
                    !parseIndex(tok[k].substr(s2 + 1), c)) {
                    ok = false;
                    break;
                }
                // OBJ indices start at 1, so an index equal to the count is still valid (it names
                // the last entry).
                if (a > static_cast<int>(m.v.size()) || b > static_cast<int>(m.vt.size()) ||
                    c > static_cast<int>(m.vn.size())) {
                    err(ln, "index out of range");
                    ok = false;
                    break;
                }
                t.v[k] = a - 1;
                t.t[k] = b - 1;
                t.n[k] = c - 1;
            }
            if (!ok) {
                err(ln, "bad face '" + l + "'");
                continue;
            }
            // A face that comes before any usemtl has already been reported and is not stored.
            if (current >= 0) m.tris.push_back(t);
        } else {
            err(ln, "unrecognised line '" + l + "'");
        }
    }
    if (m.tris.empty()) errors.push_back(objPath + ": no faces");

    // MTL
    std::vector<std::string> mlines;
    // The MTL is still checked after OBJ errors; only a file that cannot be opened stops the run
    // here.
    if (!readLines(mtlPath, mlines, errors)) return false;
    std::map<std::string, int> defined;
    ObjMaterial* cur = nullptr;
    std::vector<ObjMaterial> defs;
    // For each definition, in the order of defs, records whether Ka, Kd, Ks and Ns were seen.
    std::vector<std::array<bool, 4>> have;
    for (size_t ln = 0; ln < mlines.size(); ++ln) {
        const std::string& l = mlines[ln];
        auto merr = [&](const std::string& what) {
            errors.push_back(mtlPath + ":" + std::to_string(ln + 1) + ": " + what);
        };
        float f[3];
        if (startsWith(l, "newmtl ")) {
            std::string n = l.substr(7);
            if (!validName(n)) merr("bad material name");
            // A duplicate is still appended, and the name then maps to the later definition.
            if (defined.count(n)) merr("material defined twice");
            defs.push_back(ObjMaterial{});
            defs.back().name = n;
            have.push_back({false, false, false, false});
            defined[n] = static_cast<int>(defs.size()) - 1;
            // push_back can move the elements of defs, but cur is reset right after each push, so
            // it always points at the last one.
            cur = &defs.back();
            continue;
        }
        if (!cur) {
            merr("line before newmtl");
            continue;
        }
        // have grows together with defs, so its last entry belongs to cur.
        auto& h = have.back();
        if (startsWith(l, "Ka ")) {
            if (!parseFloats(l.substr(3), 3, f)) merr("bad Ka");
            cur->ka = glm::vec3(f[0], f[1], f[2]);
            h[0] = true;
        } else if (startsWith(l, "Kd ")) {
            if (!parseFloats(l.substr(3), 3, f)) merr("bad Kd");
            cur->kd = glm::vec3(f[0], f[1], f[2]);
            h[1] = true;
        } else if (startsWith(l, "Ks ")) {
            if (!parseFloats(l.substr(3), 3, f)) merr("bad Ks");
            cur->ks = glm::vec3(f[0], f[1], f[2]);
            h[2] = true;
        } else if (startsWith(l, "Ns ")) {
            if (!parseFloats(l.substr(3), 1, f)) merr("bad Ns");
            cur->ns = f[0];
            if (f[0] < 0.0f || f[0] > 128.0f) merr("Ns outside 0..128");
            h[3] = true;
        } else if (startsWith(l, "map_Kd ")) {
            std::string p = l.substr(7);
            if (!startsWith(p, "assets/textures/")) merr("map_Kd not under assets/textures/");
            cur->texture = p;
            // The file is looked up under root/textures/ by removing the assets/textures/ prefix.
            std::string file = root + "/textures/" + p.substr(std::string("assets/textures/").size());
            if (!std::filesystem::exists(file)) merr("texture missing: " + file);
        } else {
            merr("unrecognised line '" + l + "'");
        }
    }
    for (size_t i = 0; i < defs.size(); ++i)
        if (!(have[i][0] && have[i][1] && have[i][2] && have[i][3]))
            errors.push_back(mtlPath + ": " + defs[i].name + " lacks one of Ka/Kd/Ks/Ns");
    for (ObjMaterial& om : m.materials) {
        auto it = defined.find(om.name);
        if (it == defined.end()) {
            errors.push_back(objPath + ": usemtl " + om.name + " not defined in the mtl");
            continue;
        }
        // Overwrites the placeholder in place, so material indices keep the OBJ order that
        // triangles refer to.
        om = defs[it->second];
    }
    return errors.size() == errorsBefore;
}

} // namespace ag
