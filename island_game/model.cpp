#include "model.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "globals.h"
#include "texture.h"

namespace {

void reportOpenFailure() {
    // No line end: two failures in a row share one line.
    std::cout << "NO SE PUDO ABRIR EL ARCHIVO" << std::flush;
}

// The whole file in memory. Reading to the end rather than asking for the
// size keeps directories and special files from faking a length.
bool readWholeFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char chunk[1 << 16];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Calls handle(line, length) for every line, the text after the last line
// feed included (empty when the file ends with one); a CR before a line's
// end is not part of it, so CR LF files read like LF ones. The text is left
// as it is.
template <class Handler>
void forEachLineOf(const std::string& text, Handler&& handle) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        size_t len = end - start;
        if (len > 0 && text[start + len - 1] == '\r') --len;
        handle(text.data() + start, len);
        if (last) break;
        start = end + 1;
    }
}

// As forEachLineOf, each line cut in place with a 0 byte first, so the
// scanners see only that line.
template <class Handler>
void forEachLine(std::string& text, Handler&& handle) {
    forEachLineOf(text, [&](const char* line, size_t len) {
        char* own = &text[static_cast<size_t>(line - text.data())];
        own[len] = '\0';
        handle(own, len);
    });
}

bool startsWith(const char* line, size_t len, const char* key) {
    const size_t keyLen = std::strlen(key);
    return len >= keyLen && std::memcmp(line, key, keyLen) == 0;
}

// The OBJ lines the reader acts on, told apart by their first characters.
enum class ObjLine { Vertex, TexCoord, Normal, Face, UseMaterial, Other };

ObjLine classifyObjLine(const char* line, size_t len) {
    if (len >= 2 && line[0] == 'v') {
        if (line[1] == ' ') return ObjLine::Vertex;
        if (line[1] == 't') return ObjLine::TexCoord;
        if (line[1] == 'n') return ObjLine::Normal;
        return ObjLine::Other;
    }
    if (len >= 1 && line[0] == 'f') return ObjLine::Face;
    // "usemtl" alone names nothing.
    if (len >= 7 && startsWith(line, len, "usemtl")) return ObjLine::UseMaterial;
    return ObjLine::Other;
}

// How many lines of each kind an OBJ text holds: enough to size every array
// once before reading, however often the file switches material.
struct ObjLineCounts {
    size_t vertices = 0, texCoords = 0, normals = 0;
    std::vector<size_t> facesAfterSwitch;  // face lines after each "usemtl", in order
};

ObjLineCounts countObjLines(const std::string& text) {
    ObjLineCounts counts;
    forEachLineOf(text, [&](const char* line, size_t len) {
        switch (classifyObjLine(line, len)) {
        case ObjLine::Vertex: ++counts.vertices; break;
        case ObjLine::TexCoord: ++counts.texCoords; break;
        case ObjLine::Normal: ++counts.normals; break;
        case ObjLine::Face:
            if (!counts.facesAfterSwitch.empty()) ++counts.facesAfterSwitch.back();
            break;
        case ObjLine::UseMaterial: counts.facesAfterSwitch.push_back(0); break;
        case ObjLine::Other: break;
        }
    });
    return counts;
}

// OBJ indices count from 1 and must name something already read.
bool validIndex(long long index, size_t available) {
    return index >= 1 && static_cast<unsigned long long>(index) <= available;
}

void fitToSize(std::vector<float>& v) {
    if (v.capacity() != v.size()) std::vector<float>(v.begin(), v.end()).swap(v);
}

template <class Map, class Value>
Value lookup(const Map& map, const std::string& key, Value absent) {
    auto it = map.find(key);
    return it == map.end() ? absent : it->second;
}

}  // namespace

Model::Model() = default;

Model::~Model() { clear(); }

void Model::deleteLists() {
    for (auto& lists : drawLists) {
        for (auto& entry : lists) {
            if (entry.second != 0) glDeleteLists(entry.second, 1);
        }
        lists.clear();
    }
}

void Model::drawGeometry(const std::string& name, bool textured, const float* vertices,
                         const float* normalData, const float* tex, GLsizei corners) {
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glNormalPointer(GL_FLOAT, 0, normalData);
    if (textured) glTexCoordPointer(2, GL_FLOAT, 0, tex);
    auto cached = drawLists[textured ? 1 : 0].find(name);
    if (cached == drawLists[textured ? 1 : 0].end()) {
        GLuint list = glGenLists(1);
        if (list != 0) {
            // Array contents are copied into the list when it is compiled.
            glNewList(list, GL_COMPILE);
            glDrawArrays(GL_TRIANGLES, 0, corners);
            glEndList();
        }
        cached = drawLists[textured ? 1 : 0].emplace(name, list).first;
    }
    if (cached->second != 0) {
        glCallList(cached->second);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, corners);
    }
}

void Model::clear() {
    deleteLists();
    for (auto& entry : textureIds) {
        if (entry.second != -1) {
            GLuint name = static_cast<GLuint>(entry.second);
            glDeleteTextures(1, &name);
        }
    }
    positions.clear();
    floatCounts.clear();
    normals.clear();
    texCoords.clear();
    specularColors.clear();
    diffuseColors.clear();
    ambientColors.clear();
    shininess.clear();
    textureIds.clear();
}

void Model::load(const std::string& basePath) {
    clear();
    loadMaterials(basePath);

    std::string text;
    if (!readWholeFile(basePath + ".obj", text)) {
        reportOpenFailure();
        return;
    }

    // Every array is sized once, from the lines that can fill it: a vertex
    // line adds 3 floats, a face line at most 9 positions, 9 normals and 6
    // coordinates to its material.
    const ObjLineCounts counts = countObjLines(text);
    std::vector<float> P, T, N;
    P.reserve(3 * counts.vertices);
    T.reserve(2 * counts.texCoords);
    N.reserve(3 * counts.normals);
    size_t switchesRead = 0;

    // The material faces go to; null until the first "usemtl".
    std::vector<float>* curPositions = nullptr;
    std::vector<float>* curNormals = nullptr;
    std::vector<float>* curTexCoords = nullptr;
    uint32_t* curCount = nullptr;

    // A material left behind is final (naming it again starts it afresh), so
    // its arrays give back what skipped faces left unused right away.
    auto settleCurrent = [&] {
        if (!curPositions) return;
        fitToSize(*curPositions);
        fitToSize(*curNormals);
        fitToSize(*curTexCoords);
    };

    auto readFace = [&](const char* rest) {
        if (!curPositions) return;
        long long v[3] = {0, 0, 0}, t[3] = {0, 0, 0}, nr[3] = {0, 0, 0};
        // 64-bit indices so a huge number is rejected instead of wrapping
        // round to a small, valid-looking one.
        const bool textured = !T.empty();
        if (!textured) {
            if (std::sscanf(rest, "%lli//%lli %lli//%lli %lli//%lli", &v[0], &nr[0], &v[1], &nr[1],
                            &v[2], &nr[2]) != 6)
                return;
        } else {
            if (std::sscanf(rest, "%lli/%lli/%lli %lli/%lli/%lli %lli/%lli/%lli", &v[0], &t[0],
                            &nr[0], &v[1], &t[1], &nr[1], &v[2], &t[2], &nr[2]) != 9)
                return;
        }
        for (int k = 0; k < 3; ++k) {
            if (!validIndex(v[k], P.size() / 3) || !validIndex(nr[k], N.size() / 3)) return;
            if (textured && !validIndex(t[k], T.size() / 2)) return;
        }
        if (*curCount > UINT32_MAX - 9) return;
        for (int k = 0; k < 3; ++k) {
            const float* p = &P[3 * (v[k] - 1)];
            const float* nv = &N[3 * (nr[k] - 1)];
            curPositions->insert(curPositions->end(), p, p + 3);
            curNormals->insert(curNormals->end(), nv, nv + 3);
            // Faces read before any "vt" line keep their slots, as zeros, so
            // triangle i always finds its coordinates at 6i.
            if (textured) {
                const float* tc = &T[2 * (t[k] - 1)];
                curTexCoords->insert(curTexCoords->end(), tc, tc + 2);
            } else {
                curTexCoords->push_back(0.0f);
                curTexCoords->push_back(0.0f);
            }
        }
        *curCount += 9;
    };

    forEachLine(text, [&](char* line, size_t len) {
        // Every vertex line takes its slot even when its numbers do not scan,
        // so later indices stay where the file means them.
        switch (classifyObjLine(line, len)) {
        case ObjLine::Vertex: {
            float xyz[3] = {0.0f, 0.0f, 0.0f};
            std::sscanf(line + 1, "%f %f %f ", &xyz[0], &xyz[1], &xyz[2]);
            P.insert(P.end(), xyz, xyz + 3);
            break;
        }
        case ObjLine::TexCoord: {
            float uv[2] = {0.0f, 0.0f};
            std::sscanf(line + 2, "%f %f ", &uv[0], &uv[1]);
            T.insert(T.end(), uv, uv + 2);
            break;
        }
        case ObjLine::Normal: {
            float xyz[3] = {0.0f, 0.0f, 0.0f};
            std::sscanf(line + 2, "%f %f %f ", &xyz[0], &xyz[1], &xyz[2]);
            N.insert(N.end(), xyz, xyz + 3);
            break;
        }
        case ObjLine::Face: readFace(line + 1); break;
        case ObjLine::UseMaterial: {
            settleCurrent();
            const std::string name(line + 7, len - 7);
            const size_t faces = counts.facesAfterSwitch[switchesRead++];
            std::vector<float>& pos = positions[name];
            std::vector<float>& nrm = normals[name];
            std::vector<float>& tex = texCoords[name];
            std::vector<float>().swap(pos);
            std::vector<float>().swap(nrm);
            std::vector<float>().swap(tex);
            pos.reserve(9 * faces);
            nrm.reserve(9 * faces);
            tex.reserve(6 * faces);
            uint32_t& count = floatCounts[name];
            count = 0;
            curPositions = &pos;
            curNormals = &nrm;
            curTexCoords = &tex;
            curCount = &count;
            break;
        }
        case ObjLine::Other: break;
        }
    });
    settleCurrent();
}

void Model::loadMaterials(const std::string& basePath) {
    std::string text;
    if (!readWholeFile(basePath + ".mtl", text)) {
        reportOpenFailure();
        return;
    }

    std::string current;
    // The current material's entries, each looked up once per material and
    // not once per line: a lookup costs the length of the name, which may
    // be most of the file. Map entries stay where they are as others come.
    std::vector<float>* ambient = nullptr;
    std::vector<float>* diffuse = nullptr;
    std::vector<float>* specular = nullptr;
    float* shine = nullptr;
    const auto unnamed = textureIds.find(current);
    int32_t* texture = unnamed == textureIds.end() ? nullptr : &unnamed->second;

    // Numbers start after the third character (key plus one separator); a
    // line that does not scan stores zeros rather than stale values.
    auto readColour = [&](std::map<std::string, std::vector<float>>& into, std::vector<float>*& entry,
                          const char* line, size_t len) {
        if (len < 3) return;
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        std::sscanf(line + 3, "%f %f %f", &rgb[0], &rgb[1], &rgb[2]);
        if (!entry) entry = &into[current];
        *entry = {rgb[0], rgb[1], rgb[2], 1.0f};
    };

    forEachLine(text, [&](char* line, size_t len) {
        if (startsWith(line, len, "newmtl")) {
            if (len < 7) return;
            current.assign(line + 7, len - 7);
            ambient = diffuse = specular = nullptr;
            shine = nullptr;
            // A material defined twice: its earlier texture would be lost
            // to the model otherwise, so it goes now.
            texture = &textureIds.emplace(current, -1).first->second;
            if (*texture != -1) {
                GLuint old = static_cast<GLuint>(*texture);
                glDeleteTextures(1, &old);
            }
            *texture = -1;
        } else if (startsWith(line, len, "Ka")) {
            readColour(ambientColors, ambient, line, len);
        } else if (startsWith(line, len, "Kd")) {
            readColour(diffuseColors, diffuse, line, len);
        } else if (startsWith(line, len, "Ns")) {
            if (len < 3) return;
            float value = 0.0f;
            std::sscanf(line + 3, "%f ", &value);
            if (!shine) shine = &shininess[current];
            *shine = value;
        } else if (startsWith(line, len, "Ks")) {
            readColour(specularColors, specular, line, len);
        } else if (startsWith(line, len, "map_Kd")) {
            if (len < 7) return;
            // Only the first image of a defined material makes a texture.
            if (!texture || *texture != -1) return;
            const std::string path(line + 7, len - 7);
            *texture = static_cast<int32_t>(loadTexture(path.c_str()));
        }
    });
}

void Model::draw() {
    glPushMatrix();
    for (const auto& material : positions) {
        const std::string& name = material.first;
        const int32_t texture = lookup(textureIds, name, int32_t{0});
        const bool textured = texturesOn && texture != -1;

        // Never hand GL more corners than every array it reads holds.
        size_t floats = lookup(floatCounts, name, uint32_t{0});
        if (floats <= 2) continue;
        auto nrm = normals.find(name);
        if (nrm == normals.end()) continue;
        floats = std::min({floats, material.second.size(), nrm->second.size()});
        const float* tex = nullptr;
        if (textured) {
            auto tc = texCoords.find(name);
            if (tc == texCoords.end()) continue;
            floats = std::min(floats, tc->second.size() / 2 * 3);
            tex = tc->second.data();
        }
        const GLsizei corners = static_cast<GLsizei>(floats / 3);
        if (corners == 0) continue;

        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        auto ambient = ambientColors.find(name);
        if (ambient != ambientColors.end() && ambient->second.size() >= 4)
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient->second.data());
        auto diffuse = diffuseColors.find(name);
        if (diffuse != diffuseColors.end() && diffuse->second.size() >= 4) {
            // Only untextured materials show their diffuse colour as the
            // current colour, whether textures are switched on or not.
            if (texture == -1) glColor3f(diffuse->second[0], diffuse->second[1], diffuse->second[2]);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse->second.data());
        }
        auto specular = specularColors.find(name);
        if (specular != specularColors.end() && specular->second.size() >= 4)
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular->second.data());
        const float shine = lookup(shininess, name, 0.0f);
        if (shine != 0.0f) glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shine);

        drawGeometry(name, textured, material.second.data(), nrm->second.data(), tex, corners);

        if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        if (textured) glDisable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
    }
    glPopMatrix();
}
