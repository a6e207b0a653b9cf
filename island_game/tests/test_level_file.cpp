/*
 * Tests the level file code. levelToXml must produce exact text, and saveLevel writes that text to
 * "<name>.xml" in a folder, reporting Saved, NameTaken or Failed. loadLevel reads a file back into
 * a Level, or rejects it with a single printed line. The tests also cover listDirectory and
 * levelNameProblem. Each test works in a fresh TempDir owned by the fixture, and loadText captures
 * stdout around loadLevel so that the output lines can be counted. Listing the folder recursively
 * after a save checks that no stray or temporary entry was left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level.h"
#include "level_file.h"
#include "obstacle.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

template <typename F>
std::string stdoutOf(F f) {
    // captureStdout takes a plain function pointer and a void pointer. A lambda with no captures
    // converts to that pointer, and the real callable travels through p, cast back to F.
    return captureStdout([](void* p) { (*static_cast<F*>(p))(); }, &f);
}

// Counts newline characters, so a message with no trailing newline counts as zero lines. The
// tests' expected 1 means one newline-terminated line.
size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Every entry under a folder, relative, sorted (to see strays and temporaries).
std::vector<std::string> entriesUnder(const std::string& dir) {
    // The listing is recursive so temporaries in subfolders count too. Paths are relative so
    // comparisons don't depend on where the temporary folder lives, and they are sorted because
    // directory iteration order is unspecified.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        out.push_back(e.path().lexically_relative(dir).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::unique_ptr<Level> makeLevel(const std::string& name, std::vector<Obstacle*> rocks = {},
                                 int cherries = 3, float size = 30.0f, int terrain = 2,
                                 int light = 3) {
    // The defaults are 3 cherries, size 30, terrain 2 and light 3, the values the first golden
    // text expects.
    return std::make_unique<Level>(name, cherries, size, std::move(rocks), terrain, light);
}

// A valid file up to, but not including, obstacle_vector and the closing root. Each element sits
// on its own line with a four-space indent, and validWith relies on that layout to find a line.
const char* const kValidHead =
    "<root>\n"
    "    <name>Nivel 4</name>\n"
    "    <terrain>2</terrain>\n"
    "    <light>3</light>\n"
    "    <cons_amount>1</cons_amount>\n"
    "    <level_size>30</level_size>\n";

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGLContext(); }

    // Loads a file holding `content`; the captured output goes to *out.
    std::unique_ptr<Level> loadText(const std::string& content, std::string* out,
                                    const std::string& file = "case.xml") {
        writeFile(tmp.file(file), content);
        Level* level = nullptr;
        std::string path = tmp.file(file);
        *out = stdoutOf([&] { level = loadLevel(path); });
        // Wrapping the result frees the level at scope end. It is null when the file was rejected.
        return std::unique_ptr<Level>(level);
    }

    TempDir tmp;
};

TEST_F(LevelFileTest, WritesTheExactLayout) {
    auto bare = makeLevel("Golden");
    // Floats are written with up to nine significant digits: 0.3f appears as 0.30000001, 1e-7f as
    // 1e-07, and whole values such as 12 and 40 with no decimal point. An empty obstacle list is a
    // self-closing element.
    EXPECT_EQ(levelToXml(*bare),
              "<root>\n"
              "    <name>Golden</name>\n"
              "    <terrain>2</terrain>\n"
              "    <light>3</light>\n"
              "    <cons_amount>3</cons_amount>\n"
              "    <level_size>30</level_size>\n"
              "    <obstacle_vector/>\n"
              "</root>\n");

    auto rocky = makeLevel("Rocky", {new Obstacle(0.3f, 0.0f, -2.5f), new Obstacle(12.0f, 0.6f, 1e-7f)},
                           1, 40.0f, 3, 1);
    const std::string golden =
        "<root>\n"
        "    <name>Rocky</name>\n"
        "    <terrain>3</terrain>\n"
        "    <light>1</light>\n"
        "    <cons_amount>1</cons_amount>\n"
        "    <level_size>40</level_size>\n"
        "    <obstacle_vector>\n"
        "        <item x=\"0.30000001\" y=\"0\" z=\"-2.5\"/>\n"
        "        <item x=\"12\" y=\"0.60000002\" z=\"1e-07\"/>\n"
        "    </obstacle_vector>\n"
        "</root>\n";
    EXPECT_EQ(levelToXml(*rocky), golden);

    // The file holds exactly that text and nothing else is left in the folder.
    ASSERT_EQ(saveLevel(*rocky, tmp.path()), SaveResult::Saved);
    // The saved file must be byte-for-byte the levelToXml text, and the recursive listing proves
    // no temporary was left next to it.
    EXPECT_EQ(readFile(tmp.file("Rocky.xml")), golden);
    EXPECT_EQ(entriesUnder(tmp.path()), std::vector<std::string>{"Rocky.xml"});
}

TEST_F(LevelFileTest, RoundTripKeepsEveryValue) {
    // Awkward floats and a name holding XML's special characters.
    const std::vector<float> xs = {0.3f, -1e-7f, 123456.79f, 1e-40f};
    std::vector<Obstacle*> rocks;
    for (float x : xs) rocks.push_back(new Obstacle(x, -x, x * 2.0f));
    // The name holds &, <, >, and both quote marks, which must be escaped on writing and restored
    // on reading.
    const std::string name = "Rock & Roll <2> \"q\" 'a'";
    auto level = makeLevel(name, rocks, 0, 5.5f, 1, 2);

    // Without a folder argument saveLevel writes into "levels" under the working directory, and
    // another test shows it never creates a missing folder. So the test moves into tmp and makes
    // that folder first.
    ScopedChdir inside(tmp.path());
    ASSERT_EQ(mkdir("levels", 0755), 0);
    ASSERT_EQ(saveLevel(*level), SaveResult::Saved);  // the default folder "levels"
    std::unique_ptr<Level> back(loadLevel("levels/" + name + ".xml"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), name);
    EXPECT_EQ(back->getTerrain(), 1);
    EXPECT_EQ(back->getLightPreset(), 2);
    EXPECT_EQ(back->getCherryCount(), 0);
    EXPECT_EQ(back->getSize(), 5.5f);
    ASSERT_EQ(back->getObstacles().size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(back->getObstacles()[i]->getX(), xs[i]) << i;
        EXPECT_EQ(back->getObstacles()[i]->getY(), -xs[i]) << i;
        EXPECT_EQ(back->getObstacles()[i]->getZ(), xs[i] * 2.0f) << i;
    }
    // Writing the loaded level again must give the same text as writing the original.
    EXPECT_EQ(levelToXml(*back), levelToXml(*level));

}

// A valid file with one element's line replaced (or removed when `with` is empty).
std::string validWith(const std::string& element, const std::string& with) {
    std::string text = std::string(kValidHead) + "    <obstacle_vector/>\n</root>\n";
    // The element's line is found by its indent plus its opening tag, and end lies just past that
    // line's newline. For example, validWith("light", "") removes the whole light line.
    size_t start = text.find("    <" + element);
    size_t end = text.find('\n', start) + 1;
    // A replacement with two elements and no trailing newline, such as terrain then light, leaves
    // the original light line after it. The file then holds two light elements, and cases like
    // terrain 4 and light 7 expect the first one to be read.
    return text.replace(start, end - start, with);
}

struct Rock {
    float x, y, z;
};

// One file text together with every value loadLevel is expected to produce from it.
struct ReadCase {
    const char* label;
    std::string xml;
    std::string name;
    int terrain, light, cherries;
    float size;
    std::vector<Rock> rocks;
};

TEST_F(LevelFileTest, ReadsByElementName) {
    const std::string tail = "    <obstacle_vector/>\n</root>\n";
    // Elements are found by name in any order and unknown ones are ignored. When an element
    // repeats, the first wins, so the level is named Mixed and not Second. An item missing an
    // attribute takes it from the item before, and the first item starts from 0. In the second
    // case, item 2 (x 4, z 6) borrows y 2, and the empty third item copies all of {4, 2, 6}.
    const std::vector<ReadCase> cases = {
        {"other order and extra elements",
         "<root><extra>7</extra><obstacle_vector><item x=\"1\" y=\"2\" z=\"3\"/></obstacle_vector>"
         "<level_size>25</level_size><cons_amount>3</cons_amount><light>2</light>"
         "<terrain>3</terrain><name>Mixed</name><name>Second</name></root>",
         "Mixed", 3, 2, 3, 25.0f, {{1, 2, 3}}},
        {"item lacking y takes the previous y; other children skipped",
         std::string(kValidHead) +
             "    <obstacle_vector>\n"
             "        <item x=\"1\" y=\"2\" z=\"3\"/>\n"
             "        <rock x=\"9\" y=\"9\" z=\"9\"/>\n"
             "        <item z=\"6\" x=\"4\"/>\n"
             "        <item/>\n"
             "    </obstacle_vector>\n</root>\n",
         "Nivel 4", 2, 3, 1, 30.0f, {{1, 2, 3}, {4, 2, 6}, {4, 2, 6}}},
        {"first item lacking attributes starts from 0",
         std::string(kValidHead) + "<obstacle_vector><item y=\"5\"/></obstacle_vector></root>",
         "Nivel 4", 2, 3, 1, 30.0f, {{0, 5, 0}}},
        {"declaration and comment before the root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n" +
             std::string(kValidHead) + tail,
         "Nivel 4", 2, 3, 1, 30.0f, {}},
        {"numbers laid out with white space",
         "<root><name>Spaced</name><terrain>\n  1 \n</terrain><light> 1</light>"
         "<cons_amount>0 </cons_amount><level_size>\t200\n</level_size>"
         "<obstacle_vector>\n  <item x=\" 1.5 \" y=\"-0\" z=\"2e1\"/>\n</obstacle_vector></root>",
         "Spaced", 1, 1, 0, 200.0f, {{1.5f, 0, 20}}},
        {"a small island", validWith("level_size", "<level_size>0.5</level_size>"),
         "Nivel 4", 2, 3, 1, 0.5f, {}},
        {"the largest island", validWith("level_size", "<level_size>1e6</level_size>"),
         "Nivel 4", 2, 3, 1, 1e6f, {}},
        {"a thousand cherries",
         "<root><name>Many</name><terrain>1</terrain><light>1</light><cons_amount>1000</cons_amount>"
         "<level_size>20</level_size><obstacle_vector/></root>",
         "Many", 1, 1, 1000, 20.0f, {}},
        {"terrain 0 and light 0", validWith("terrain", "<terrain>0</terrain>\n<light>0</light>"),
         "Nivel 4", 0, 0, 1, 30.0f, {}},
        {"terrain 4 and light 7", validWith("terrain", "<terrain>4</terrain>\n<light>7</light>"),
         "Nivel 4", 4, 7, 1, 30.0f, {}},
        {"negative terrain and light", validWith("terrain", "<terrain>-3</terrain>\n<light>-1</light>"),
         "Nivel 4", -3, -1, 1, 30.0f, {}},
        // tinyxml2 takes the number a text starts with: hex for whole
        // numbers, the whole part of "1.5", a float before any suffix.
        {"numbers as tinyxml2 reads them",
         "<root><name>Loose</name><terrain>2abc</terrain><light>0x3</light>"
         "<cons_amount>1.5</cons_amount><level_size>30.0f</level_size>"
         "<obstacle_vector><item x=\"1.5abc\" y=\"0x2\" z=\"-4,5\"/></obstacle_vector></root>",
         "Loose", 2, 3, 1, 30.0f, {{1.5f, 2, -4}}},
        // Past the range of an int, the C library's conversion gives -1.
        {"a light number past every int", validWith("light", "<light>99999999999999999999</light>"),
         "Nivel 4", 2, -1, 1, 30.0f, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out;
        auto level = loadText(c.xml, &out);
        ASSERT_NE(level, nullptr) << out;
        // A file that loads must not print a skipping warning. The captured output is attached to
        // every failure so the cause can be seen.
        EXPECT_EQ(out.find("Skipping level file"), std::string::npos) << out;
        EXPECT_EQ(level->getName(), c.name);
        EXPECT_EQ(level->getTerrain(), c.terrain);
        EXPECT_EQ(level->getLightPreset(), c.light);
        EXPECT_EQ(level->getCherryCount(), c.cherries);
        EXPECT_EQ(level->getSize(), c.size);
        ASSERT_EQ(level->getObstacles().size(), c.rocks.size());
        for (size_t i = 0; i < c.rocks.size(); ++i) {
            EXPECT_EQ(level->getObstacles()[i]->getX(), c.rocks[i].x) << i;
            EXPECT_EQ(level->getObstacles()[i]->getY(), c.rocks[i].y) << i;
            EXPECT_EQ(level->getObstacles()[i]->getZ(), c.rocks[i].z) << i;
        }
    }
}

TEST_F(LevelFileTest, UnknownTerrainAndLightPlayOnTheFirstIslandUnderTheMainLight) {
    std::string out;
    // Terrain 9 and light 5 are outside the known numbers. A second load with terrain 1 supplies
    // the model to compare by pointer, and preset 1 gives the two lights that the unknown preset
    // must not.
    auto level = loadText(validWith("terrain", "<terrain>9</terrain>\n<light>5</light>"), &out);
    ASSERT_NE(level, nullptr) << out;
    auto first = loadText(validWith("terrain", "<terrain>1</terrain>"), &out);
    ASSERT_NE(first, nullptr) << out;
    ASSERT_NE(first->getTerrainModel(), nullptr);
    EXPECT_EQ(level->getTerrainModel(), first->getTerrainModel());
    EXPECT_EQ(level->getLights().size(), 1u) << "only the main light";
    EXPECT_EQ(first->getLights().size(), 2u);
}

TEST_F(LevelFileTest, RejectsBrokenFilesWithOneLine) {
    struct BadCase {
        const char* label;
        std::string content;
        const char* reason;
    };
    // Every broken file must give a null level and one line naming both the file and the reason.
    // Parse failures all share one reason. A root that is missing, an element that is missing, or
    // an empty name each have their own. Terrain text that starts with a comment counts as not a
    // number, as does a name holding only child elements. cons_amount must be 0 to 1000, and the
    // value found is echoed. level_size must be finite, above 0 and at most 1e6. 1e30 still fits a
    // float and so gets the range message, while 1e300 does not and reads as not a number, as -0
    // is not above 0.
    const std::vector<BadCase> cases = {
        {"not XML", "this is not xml at all", "not a readable XML file"},
        {"empty file", "", "not a readable XML file"},
        {"binary junk", std::string("\0\xff\xfe<\x01", 5), "not a readable XML file"},
        {"unclosed root", "<root><name>x</name>", "not a readable XML file"},
        {"deep nesting", [] {
             // Five thousand opening tags with none closed.
             std::string deep;
             for (int i = 0; i < 5000; ++i) deep += "<a>";
             return deep;
         }(), "not a readable XML file"},
        {"declaration only", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", "no root element"},
        {"missing name", validWith("name", ""), "missing <name>"},
        {"missing terrain", validWith("terrain", ""), "missing <terrain>"},
        {"missing light", validWith("light", ""), "missing <light>"},
        {"missing cons_amount", validWith("cons_amount", ""), "missing <cons_amount>"},
        {"missing level_size", validWith("level_size", ""), "missing <level_size>"},
        {"missing obstacle_vector", validWith("obstacle_vector", ""), "missing <obstacle_vector>"},
        {"empty name", validWith("name", "<name></name>"), "empty <name>"},
        {"name without text", validWith("name", "<name><b>x</b></name>"), "empty <name>"},
        {"terrain abc", validWith("terrain", "<terrain>abc</terrain>"), "<terrain> is not"},
        {"terrain empty", validWith("terrain", "<terrain/>"), "<terrain> is not"},
        {"terrain after a comment", validWith("terrain", "<terrain><!-- t -->2</terrain>"), "<terrain> is not"},
        {"light with no digits", validWith("light", "<light>-x</light>"), "<light> is not"},
        {"cons_amount -1", validWith("cons_amount", "<cons_amount>-1</cons_amount>"),
         "<cons_amount> must be 0 to 1000, found -1"},
        {"cons_amount 1001", validWith("cons_amount", "<cons_amount>1001</cons_amount>"),
         "<cons_amount> must be 0 to 1000, found 1001"},
        {"cons_amount 2000000000", validWith("cons_amount", "<cons_amount>2000000000</cons_amount>"),
         "<cons_amount> must be 0 to 1000"},
        {"cons_amount text", validWith("cons_amount", "<cons_amount>three</cons_amount>"),
         "<cons_amount> is not"},
        {"level_size text", validWith("level_size", "<level_size>big</level_size>"),
         "<level_size> is not"},
        {"level_size nan", validWith("level_size", "<level_size>nan</level_size>"),
         "<level_size> is not"},
        {"level_size inf", validWith("level_size", "<level_size>inf</level_size>"),
         "<level_size> is not"},
        {"level_size 2e6", validWith("level_size", "<level_size>2e6</level_size>"),
         "<level_size> must be above 0 and at most 1e+06, found 2e+06"},
        {"level_size 1e30", validWith("level_size", "<level_size>1e30</level_size>"),
         "<level_size> must be above 0 and at most 1e+06"},
        {"level_size 1e300", validWith("level_size", "<level_size>1e300</level_size>"),
         "<level_size> is not"},
        {"level_size 0", validWith("level_size", "<level_size>0</level_size>"),
         "<level_size> must be above 0"},
        {"level_size -0", validWith("level_size", "<level_size>-0</level_size>"),
         "<level_size> must be above 0"},
        {"level_size -5", validWith("level_size", "<level_size>-5</level_size>"),
         "<level_size> must be above 0"},
        {"item x abc",
         validWith("obstacle_vector", "<obstacle_vector><item x=\"1\"/><item x=\"abc\"/></obstacle_vector>"),
         "item 2: x is not"},
        {"item z nan", validWith("obstacle_vector", "<obstacle_vector><item z=\"nan\"/></obstacle_vector>"),
         "item 1: z is not"},
        {"item y empty", validWith("obstacle_vector", "<obstacle_vector><item y=\"\"/></obstacle_vector>"),
         "item 1: y is not"},
        {"item x 1e39", validWith("obstacle_vector", "<obstacle_vector><item x=\"1e39\"/></obstacle_vector>"),
         "item 1: x is not"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out;
        // The binary junk case builds its string with an explicit length of 5, so the embedded
        // zero byte stays in the content.
        auto level = loadText(c.content, &out);
        EXPECT_EQ(level, nullptr);
        EXPECT_EQ(lineCount(out), 1u) << out;
        EXPECT_NE(out.find(tmp.file("case.xml")), std::string::npos) << out;
        // Item errors count items from 1 and name the attribute. 1e39 lies beyond the float range,
        // so it is reported as not a number.
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
}

TEST_F(LevelFileTest, RejectsWhatIsNotAFile) {
    // A folder whose name ends in .xml and a path that does not exist must each fail with one line
    // that names the path.
    ASSERT_EQ(mkdir(tmp.file("folder.xml").c_str(), 0755), 0);
    for (const std::string& path : {tmp.file("missing.xml"), tmp.file("folder.xml")}) {
        SCOPED_TRACE(path);
        Level* level = nullptr;
        std::string out = stdoutOf([&] { level = loadLevel(path); });
        EXPECT_EQ(level, nullptr);
        EXPECT_EQ(lineCount(out), 1u) << out;
        EXPECT_NE(out.find(path), std::string::npos) << out;
    }
}

TEST_F(LevelFileTest, ListsOnlyLevelFiles) {
    // Only regular files ending in lower-case .xml are listed, with that suffix removed. Names
    // starting with a dot, which covers both .hidden.xml and .xml, are left out, along with
    // stray.XML and the folder sub.xml.
    for (const char* f : {"Nivel 0.xml", "desktop.ini", "Nivel 1.xml", "a.x", ".hidden.xml",
                          "notes.txt", ".xml", "stray.XML"}) {
        writeFile(tmp.file(f), "x");
    }
    ASSERT_EQ(mkdir(tmp.file("sub.xml").c_str(), 0755), 0);
    std::vector<std::string> names = listDirectory(tmp.path());
    // Sorted because the order of directory entries is not guaranteed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Nivel 0", "Nivel 1"}));

    // A missing folder gives an empty list rather than an error line.
    EXPECT_TRUE(listDirectory(tmp.file("absent")).empty());
}

TEST_F(LevelFileTest, SaveFailureSaysWhyAndWritesNothing) {
    auto level = makeLevel("Nivel 3", {new Obstacle(1, 2, 3)});
    std::string blocked;
    // Permissions don't stop root, so for root the blocked target is a folder path under a plain
    // file, which no user can create. Other users get a read-only folder with mode 0555.
    if (geteuid() == 0) {
        // Root ignores permissions: a folder path under a plain file fails for everyone.
        writeFile(tmp.file("plain"), "x");
        blocked = tmp.file("plain");
    } else {
        ASSERT_EQ(mkdir(tmp.file("locked").c_str(), 0555), 0);
        blocked = tmp.file("locked");
    }
    const std::vector<std::string> targets = {tmp.file("absent"),
                                              geteuid() == 0 ? blocked + "/levels" : blocked};
    for (const std::string& dir : targets) {
        SCOPED_TRACE(dir);
        SaveResult result = SaveResult::Saved;
        // Both the missing folder and the blocked one must return Failed and print one line that
        // names the level.
        std::string out = stdoutOf([&] { result = saveLevel(*level, dir); });
        EXPECT_EQ(result, SaveResult::Failed);
        EXPECT_EQ(lineCount(out), 1u) << out;
        EXPECT_NE(out.find("Nivel 3"), std::string::npos) << out;
    }
    // Never creates the folder, never leaves a temporary behind.
    EXPECT_FALSE(fs::exists(tmp.file("absent")));
    if (geteuid() != 0) {
        // The read-only folder must still be empty, so no temporary was written before the
        // failure.
        EXPECT_TRUE(fs::is_empty(blocked));
    }
    // A failed save must not change the level's obstacles.
    EXPECT_EQ(level->getObstacles().size(), 1u);
}

TEST_F(LevelFileTest, ATakenNameIsNeverReplaced) {
    struct Squatter {
        const char* label;
        void (*make)(const std::string& path, const std::string& elsewhere);
    };
    // Four kinds of entries already hold the target name. For each one, saveLevel must return
    // NameTaken, print nothing, and leave the folder holding only that entry.
    const Squatter squatters[] = {
        {"a level file", [](const std::string& path, const std::string&) { writeFile(path, "keep me"); }},
        {"a folder", [](const std::string& path, const std::string&) { fs::create_directory(path); }},
        {"a link to a file", [](const std::string& path, const std::string& elsewhere) {
             writeFile(elsewhere, "keep me");
             fs::create_symlink(elsewhere, path);
         }},
        {"a dangling link", [](const std::string& path, const std::string& elsewhere) {
             fs::create_symlink(elsewhere + ".gone", path);
         }},
    };
    auto level = makeLevel("Nivel 5", {new Obstacle(1, 2, 3)});
    int n = 0;
    for (const Squatter& squatter : squatters) {
        SCOPED_TRACE(squatter.label);
        const std::string dir = tmp.file("levels" + std::to_string(n));
        // n++ gives each squatter its own folder and its own link target, so the cases can't see
        // one another's leftovers.
        const std::string elsewhere = tmp.file("elsewhere" + std::to_string(n++));
        fs::create_directory(dir);
        squatter.make(dir + "/Nivel 5.xml", elsewhere);
        SaveResult result = SaveResult::Saved;
        std::string out = stdoutOf([&] { result = saveLevel(*level, dir); });
        EXPECT_EQ(result, SaveResult::NameTaken);
        EXPECT_EQ(out, "") << "a taken name is for the caller to settle";
        // Nothing replaced, nothing written through the link, no temporary left.
        EXPECT_EQ(entriesUnder(dir), std::vector<std::string>{"Nivel 5.xml"});
        // is_regular_file follows links. It is true for the plain file and for the link to a file,
        // whose content behind the link must still read keep me, and false for the folder and the
        // dangling link.
        if (fs::is_regular_file(dir + "/Nivel 5.xml")) {
            EXPECT_EQ(readFile(dir + "/Nivel 5.xml"), "keep me");
        }
        // The dangling link's target must not exist afterwards, so the save did not write through
        // the link.
        EXPECT_FALSE(fs::exists(elsewhere + ".gone"));
    }
}

TEST_F(LevelFileTest, GamesSavingTheSameNamesAtOnceEachPlaceOneFile) {
    // Several running games save the same numbers at the same moments: each
    // name goes to exactly one of them, and no save replaces another's file.
    const int kGames = 8;
    const int kNames = 150;
    std::vector<std::unique_ptr<Level>> levels;
    for (int i = 0; i < kNames; ++i) levels.push_back(makeLevel("Nivel " + std::to_string(i)));
    int go[2];
    // The pipe is a start gate. read returns 0 only once every write end is closed, which the
    // parent does after all the forks, releasing every game at once.
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Every game starts when the test closes the pipe; each reports
            // how many names it got.
            close(go[1]);
            char c;
            while (read(go[0], &c, 1) > 0) {
            }
            int won = 0;
            for (const auto& level : levels) won += saveLevel(*level, tmp.path()) == SaveResult::Saved ? 1 : 0;
            // _exit ends the child at once, without unwinding its stack, so the child's copy of
            // the fixture does not delete the shared TempDir. The exit status can hold 0 to 255,
            // and 150 wins fit.
            _exit(won);
        }
        games.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    int won = 0;
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        won += WEXITSTATUS(status);
    }
    // The wins summed over all games must equal 150, so each name was placed by exactly one game.
    EXPECT_EQ(won, kNames) << "a name was saved by more than one game";
    // Exactly 150 entries also means no temporary survived any game.
    EXPECT_EQ(entriesUnder(tmp.path()).size(), static_cast<size_t>(kNames)) << "temporaries left";
}

TEST_F(LevelFileTest, RefusesNamesThatLeaveTheFolder) {
    const std::string levels = tmp.file("levels");
    ASSERT_EQ(mkdir(levels.c_str(), 0755), 0);
    // Names are rejected for climbing out with .., for holding either slash, for starting with a
    // dot, for holding a tab or newline, for being empty, and for being 300 characters long. Each
    // must fail with one line, and levelNameProblem must report it.
    for (const std::string& name :
         {std::string("../evil"), std::string("a/b"), std::string(".."), std::string(".hidden"),
          std::string("a\\b"), std::string("tab\there"), std::string("new\nline"), std::string(""),
          std::string("x/../../evil"), std::string(300, 'n')}) {
        SCOPED_TRACE(name);
        auto level = makeLevel(name);
        SaveResult result = SaveResult::Saved;
        std::string out = stdoutOf([&] { result = saveLevel(*level, levels); });
        EXPECT_EQ(result, SaveResult::Failed);
        EXPECT_EQ(lineCount(out), 1u) << out;
        EXPECT_TRUE(levelNameProblem(name));
    }
    // After every refusal the temporary folder holds only the empty levels folder.
    EXPECT_EQ(entriesUnder(tmp.path()), std::vector<std::string>{"levels"});

    // Spaces, an ampersand, and bytes above ASCII must all be accepted.
    for (const char* fine : {"Nivel 0", "Island Meadow", "Rock & Roll", "caf\xc3\xa9"}) {
        EXPECT_FALSE(levelNameProblem(fine)) << fine;
    }
}

}  // namespace
