#include "level_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml2.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "level.h"
#include "obstacle.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// What a level file must hold to be played without harm (the editor writes 1
// to 3 cherries and sizes 20 to 40). Every cherry is a model drawn each frame:
// a thousand already slow a software-rendered frame to about a tenth of a
// second, ten thousand stall it for over a second. Beyond the size limit,
// positions across the island are spaced too coarsely in single precision for
// the snake's 1.5-unit steps and the placement of cherries.
const int kMaxCherries = 1000;
const float kMaxSize = 1.0e6f;
// Room for ".xml" and the temporary's suffix inside a 255-byte file name.
const size_t kMaxNameBytes = 200;
// A level with thousands of rocks stays far below this.
const off_t kMaxFileBytes = 8 * 1024 * 1024;

// A name safe to show on one line: control bytes become '?'.
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

void skipFile(const std::string& path, const std::string& reason) {
    std::printf("Skipping level file \"%s\": %s\n", printable(path).c_str(), reason.c_str());
    std::fflush(stdout);
}

// Numbers are read as tinyxml2's queries read them: a leading number counts
// and whatever follows it is ignored ("2abc" is 2, "0x2" is 2, "1.5" as a
// whole number is 1). Only a text with no number at all, or a value that is
// not finite, is refused.
bool readInt(const XMLElement* element, int& out) {
    return element->QueryIntText(&out) == tinyxml2::XML_SUCCESS;
}

bool readFloat(const XMLElement* element, float& out) {
    float value = 0.0f;
    if (element->QueryFloatText(&value) != tinyxml2::XML_SUCCESS || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool pathExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Moves `from` to `to` only if nothing is named `to`: the test and the move
// are one step, so a file another program creates meanwhile (a second game
// saving the same number) is never replaced. 0, or the error (EEXIST: taken).
int placeUnderFreeName(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without that rename: a hard link fails on a taken name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

std::string levelFilePath(const std::string& name, const std::string& dir) {
    return dir + "/" + name + ".xml";
}

bool levelNameProblem(const std::string& name, std::string* why) {
    const char* reason = nullptr;
    if (name.empty()) {
        reason = "the name is empty";
    } else if (name.size() > kMaxNameBytes) {
        reason = "the name is too long";
    } else if (name[0] == '.') {
        reason = "the name starts with a dot";
    } else if (name.find("..") != std::string::npos) {
        reason = "the name contains \"..\"";
    } else if (name.find_first_of("/\\") != std::string::npos) {
        reason = "the name contains a path separator";
    } else {
        for (char c : name) {
            unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) {
                reason = "the name contains a control character";
                break;
            }
        }
    }
    if (reason && why) *why = reason;
    return reason != nullptr;
}

std::string levelToXml(const Level& level) {
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    XMLElement* root = doc.NewElement("root");
    doc.InsertFirstChild(root);

    // Each element is made, filled and appended in turn, in file order.
    auto append = [&](const char* key, auto value) {
        XMLElement* element = doc.NewElement(key);
        element->SetText(value);
        root->InsertEndChild(element);
    };
    append("name", level.getName().c_str());
    append("terrain", level.getTerrain());
    append("light", level.getLightPreset());
    append("cons_amount", level.getCherryCount());
    append("level_size", level.getSize());

    XMLElement* rocks = doc.NewElement("obstacle_vector");
    for (const Obstacle* obstacle : level.getObstacles()) {
        XMLElement* item = doc.NewElement("item");
        item->SetAttribute("x", obstacle->getX());
        item->SetAttribute("y", obstacle->getY());
        item->SetAttribute("z", obstacle->getZ());
        rocks->InsertEndChild(item);
    }
    root->InsertEndChild(rocks);

    tinyxml2::XMLPrinter printer(nullptr, false);
    doc.Print(&printer);
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

SaveResult saveLevel(const Level& level, const std::string& dir) {
    const std::string name = level.getName();
    std::string why;
    // Names may come from foreign files: none may lead outside the folder.
    if (levelNameProblem(name, &why)) {
        std::printf("Could not save level \"%s\": %s\n", printable(name).c_str(), why.c_str());
        std::fflush(stdout);
        return SaveResult::Failed;
    }
    const std::string path = levelFilePath(name, dir);
    const std::string text = levelToXml(level);

    // Written beside the target and then put in place, so a failed write never
    // leaves a half file under a level's name. The leading dot keeps a
    // left-over temporary out of the level listing.
    static unsigned int serial = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + "/." + name + ".xml." + std::to_string(getpid()) + "-" +
               std::to_string(serial++) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        std::printf("Could not save level \"%s\" to \"%s\": %s\n", name.c_str(), path.c_str(),
                    std::strerror(errno));
        std::fflush(stdout);
        return SaveResult::Failed;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok) {
        savedErrno = placeUnderFreeName(temp, path);
        ok = savedErrno == 0;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        if (savedErrno == EEXIST) return SaveResult::NameTaken;
        std::printf("Could not save level \"%s\" to \"%s\": %s\n", name.c_str(), path.c_str(),
                    std::strerror(savedErrno));
        std::fflush(stdout);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

Level* loadLevel(const std::string& path) {
    // Opened here so that a folder or a huge file is turned away before tinyxml2
    // sizes its buffer from it.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        skipFile(path, std::string("cannot open it (") + std::strerror(errno) + ")");
        return nullptr;
    }
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(file);
        skipFile(path, "not a regular file");
        return nullptr;
    }
    if (st.st_size > kMaxFileBytes) {
        std::fclose(file);
        skipFile(path, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return nullptr;
    }
    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError loaded = doc.LoadFile(file);
    std::fclose(file);
    if (loaded != tinyxml2::XML_SUCCESS) {
        std::string reason = std::string("not a readable XML file (") + doc.ErrorName();
        if (doc.ErrorLineNum() > 0) reason += " at line " + std::to_string(doc.ErrorLineNum());
        skipFile(path, reason + ")");
        return nullptr;
    }
    // The first element, so a declaration or comment in front of it does no harm.
    const XMLElement* root = doc.RootElement();
    if (!root) {
        skipFile(path, "no root element");
        return nullptr;
    }
    static const char* const kRequired[] = {"name",       "terrain",    "light",
                                            "cons_amount", "level_size", "obstacle_vector"};
    for (const char* element : kRequired) {
        if (!root->FirstChildElement(element)) {
            skipFile(path, std::string("missing <") + element + ">");
            return nullptr;
        }
    }

    const char* nameText = root->FirstChildElement("name")->GetText();
    const std::string name = nameText ? nameText : "";
    if (name.empty()) {
        skipFile(path, "empty <name>");
        return nullptr;
    }

    int terrain = 0;
    int light = 0;
    int cherryCount = 0;
    float size = 0.0f;
    if (!readInt(root->FirstChildElement("terrain"), terrain)) {
        skipFile(path, "<terrain> is not a whole number");
        return nullptr;
    }
    if (!readInt(root->FirstChildElement("light"), light)) {
        skipFile(path, "<light> is not a whole number");
        return nullptr;
    }
    if (!readFloat(root->FirstChildElement("level_size"), size)) {
        skipFile(path, "<level_size> is not a finite number");
        return nullptr;
    }
    if (!readInt(root->FirstChildElement("cons_amount"), cherryCount)) {
        skipFile(path, "<cons_amount> is not a whole number");
        return nullptr;
    }
    // Any terrain or light number plays: unknown ones give the first island
    // and no second light.
    if (cherryCount < 0 || cherryCount > kMaxCherries) {
        skipFile(path, "<cons_amount> must be 0 to " + std::to_string(kMaxCherries) + ", found " +
                           std::to_string(cherryCount));
        return nullptr;
    }
    if (!(size > 0.0f) || size > kMaxSize) {
        char text[96];
        std::snprintf(text, sizeof text, "<level_size> must be above 0 and at most %g, found %g",
                      static_cast<double>(kMaxSize), static_cast<double>(size));
        skipFile(path, text);
        return nullptr;
    }

    // Every position is checked before any rock is made, so a bad item leaves
    // nothing to clean up. A missing attribute keeps the previous item's value
    // (0 for the first item).
    std::vector<std::array<float, 3>> positions;
    std::array<float, 3> position = {0.0f, 0.0f, 0.0f};
    static const char* const kAxes[] = {"x", "y", "z"};
    const XMLElement* rocks = root->FirstChildElement("obstacle_vector");
    int index = 1;
    for (const XMLElement* item = rocks->FirstChildElement("item"); item;
         item = item->NextSiblingElement("item"), ++index) {
        for (int axis = 0; axis < 3; ++axis) {
            float value = 0.0f;
            const tinyxml2::XMLError read = item->QueryFloatAttribute(kAxes[axis], &value);
            if (read == tinyxml2::XML_NO_ATTRIBUTE) continue;
            if (read != tinyxml2::XML_SUCCESS || !std::isfinite(value)) {
                skipFile(path, "item " + std::to_string(index) + ": " + kAxes[axis] +
                                   " is not a finite number");
                return nullptr;
            }
            position[axis] = value;
        }
        positions.push_back(position);
    }

    std::vector<Obstacle*> obstacles;
    obstacles.reserve(positions.size());
    for (const auto& p : positions) obstacles.push_back(new Obstacle(p[0], p[1], p[2]));
    return new Level(name, cherryCount, size, obstacles, terrain, light);
}

std::vector<std::string> listDirectory(const std::string& dir) {
    std::vector<std::string> names;
    DIR* folder = opendir(dir.c_str());
    if (!folder) return names;
    static const std::string kExtension = ".xml";
    while (const dirent* entry = readdir(folder)) {
        const std::string file = entry->d_name;
        if (file == "." || file == ".." || file == "desktop.ini") continue;
        // Hidden files (our own save temporaries among them) are not levels.
        if (file[0] == '.') continue;
        if (file.size() <= kExtension.size() ||
            file.compare(file.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
            continue;
        }
        struct stat st;
        if (stat((dir + "/" + file).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(file.substr(0, file.size() - kExtension.size()));
    }
    closedir(folder);
    return names;
}

bool levelFileExists(const std::string& name, const std::string& dir) {
    return pathExists(levelFilePath(name, dir));
}
