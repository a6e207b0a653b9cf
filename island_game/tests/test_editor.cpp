/*
 * Runs the level editor against real files. Each case starts in a fresh temporary working folder
 * holding an empty "levels" folder, with the global level counter at 0. The cases check how the
 * editor names levels from that counter, how it steps past names whose file already exists, how it
 * moves only the newest rock, what XML it writes, and that a failed save keeps the edited level.
 * Saved output is read back either as raw text through savedFile or parsed with loadLevel.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>

#include "editor.h"
#include "globals.h"
#include "level.h"
#include "level_file.h"
#include "obstacle.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// captureStdout takes a plain function and a void pointer, so the captureless lambda is passed as
// that function and casts the pointer back to F to call the caller's callable; the result is
// whatever f printed to standard output.
template <typename F>
std::string stdoutOf(F f) {
    return captureStdout([](void* p) { (*static_cast<F*>(p))(); }, &f);
}

// Each test edits inside a fresh working folder with an empty "levels" and a
// counter back at its start-of-run value.
class EditorTest : public ::testing::Test {
protected:
    // The context is made first, then the process moves into the temp folder, so the relative
    // mkdir creates "levels" inside it; the folder is new, so mkdir must return 0.
    void SetUp() override {
        ensureGLContext();
        // Clears any game left in the global by an earlier case before an Editor is built here.
        theGame = nullptr;
        levelCounter = 0;
        inside = std::make_unique<ScopedChdir>(tmp.path());
        ASSERT_EQ(mkdir("levels", 0755), 0);
    }
    // Restores the earlier working folder; tmp is declared before inside, so the folder still
    // exists while this runs.
    void TearDown() override { inside.reset(); }

    TempDir tmp;
    std::unique_ptr<ScopedChdir> inside;
};

// Raw text of levels/<name>.xml, for byte-exact checks and for proving a file was left untouched.
std::string savedFile(const std::string& name) { return readFile("levels/" + name + ".xml"); }

// Every level the editor creates takes the next counter value: the first is "Nivel 0", the fresh
// level after a save is "Nivel 1", so a second Editor starts at "Nivel 2".
TEST_F(EditorTest, NamesFollowTheCounter) {
    auto editor = std::make_unique<Editor>();
    EXPECT_EQ(editor->getLevel()->getName(), "Nivel 0");
    EXPECT_TRUE(editor->getLevel()->isStatic());
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(fs::is_regular_file("levels/Nivel 0.xml"));
    EXPECT_EQ(editor->getLevel()->getName(), "Nivel 1");

    // Entering the editor again starts the next number.
    editor = std::make_unique<Editor>();
    EXPECT_EQ(editor->getLevel()->getName(), "Nivel 2");
}

// With files 0 and 2 present, the first free name is "Nivel 1". After that save, 2 is skipped and
// the fresh level is "Nivel 3". A file 3 written mid-edit pushes the save to 4, and the next level
// becomes 5.
TEST_F(EditorTest, NeverReplacesAnExistingLevelFile) {
    writeFile("levels/Nivel 0.xml", "from an earlier run");
    writeFile("levels/Nivel 2.xml", "also earlier");
    Editor editor;
    EXPECT_EQ(editor.getLevel()->getName(), "Nivel 1");
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(editor.getLevel()->getName(), "Nivel 3");

    // A file that turns up while the level is edited moves the save on to a free name.
    writeFile("levels/Nivel 3.xml", "appeared meanwhile");
    editor.addObstacle();
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(savedFile("Nivel 3"), "appeared meanwhile");
    EXPECT_NE(savedFile("Nivel 4").find("<name>Nivel 4</name>"), std::string::npos);
    EXPECT_EQ(editor.getLevel()->getName(), "Nivel 5");

    EXPECT_EQ(savedFile("Nivel 0"), "from an earlier run");
    EXPECT_EQ(savedFile("Nivel 2"), "also earlier");
}

// Each addObstacle makes the newest rock the placed one. Two w steps give x = 0.3f + 0.3f, and a
// then d cancel on z. The saved text shows that float as 0.60000002.
TEST_F(EditorTest, MovementKeysMoveOnlyThePlacedRock) {
    Editor editor;
    // Before any rock: nothing to move, nothing breaks.
    editor.moveObstacle(0.3f, 0.0f, 0.0f);
    EXPECT_EQ(editor.getPlacedObstacle(), nullptr);
    EXPECT_TRUE(editor.getLevel()->getObstacles().empty());

    editor.addObstacle();
    Obstacle* first = editor.getPlacedObstacle();
    editor.addObstacle();
    Obstacle* second = editor.getPlacedObstacle();
    ASSERT_NE(first, second);
    ASSERT_EQ(editor.getLevel()->getObstacles().size(), 2u);
    EXPECT_EQ(editor.getLevel()->getObstacles()[1], second);

    editor.moveObstacle(0.3f, 0.0f, 0.0f);  // w
    editor.moveObstacle(0.3f, 0.0f, 0.0f);  // w
    editor.moveObstacle(0.0f, 0.0f, -0.3f);  // a
    editor.moveObstacle(0.0f, 0.0f, 0.3f);  // d
    EXPECT_EQ(second->getX(), 0.3f + 0.3f);
    EXPECT_EQ(second->getY(), 0.0f);
    EXPECT_EQ(second->getZ(), 0.0f);
    EXPECT_EQ(first->getX(), 0.0f);
    EXPECT_EQ(first->getZ(), 0.0f);

    ASSERT_TRUE(editor.save());
    EXPECT_NE(savedFile("Nivel 0").find("<item x=\"0.60000002\" y=\"0\" z=\"0\"/>"), std::string::npos);
    // After SAVE the keys have nothing to move in the fresh level.
    EXPECT_EQ(editor.getPlacedObstacle(), nullptr);
    editor.moveObstacle(0.3f, 0.0f, 0.0f);
    EXPECT_TRUE(editor.getLevel()->getObstacles().empty());
}

// An untouched level saves terrain 1, light 1, two cherries, size 20 and an empty obstacle vector
// with four-space indents. The changed settings are checked by parsing the file, not by its text.
TEST_F(EditorTest, SavesTheSettings) {
    Editor editor;
    ASSERT_TRUE(editor.save());  // untouched: the static level's defaults
    EXPECT_EQ(savedFile("Nivel 0"),
              "<root>\n"
              "    <name>Nivel 0</name>\n"
              "    <terrain>1</terrain>\n"
              "    <light>1</light>\n"
              "    <cons_amount>2</cons_amount>\n"
              "    <level_size>20</level_size>\n"
              "    <obstacle_vector/>\n"
              "</root>\n");

    editor.setSize(40.0f);
    editor.setCherryCount(3);
    editor.setTerrain(2);
    editor.setLight(3);
    ASSERT_TRUE(editor.save());
    std::unique_ptr<Level> saved(loadLevel("levels/Nivel 1.xml"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getSize(), 40.0f);
    EXPECT_EQ(saved->getCherryCount(), 3);
    EXPECT_EQ(saved->getTerrain(), 2);
    EXPECT_EQ(saved->getLightPreset(), 3);

    // The fresh level starts from the defaults again.
    EXPECT_EQ(editor.getLevel()->getSize(), 20.0f);
    EXPECT_EQ(editor.getLevel()->getCherryCount(), 2);
    EXPECT_EQ(editor.getLevel()->getTerrain(), 1);
    EXPECT_EQ(editor.getLevel()->getLightPreset(), 1);
}

// With no levels folder the save fails. It prints exactly one line naming the level and never
// creates the folder. Level, placed rock and counter are all kept, so after mkdir the same level
// saves as "Nivel 0".
TEST_F(EditorTest, FailedSaveKeepsTheLevel) {
    fs::remove("levels");
    Editor editor;
    editor.setSize(30.0f);
    editor.addObstacle();
    editor.moveObstacle(0.3f, 0.0f, 0.0f);
    Level* edited = editor.getLevel();
    Obstacle* placed = editor.getPlacedObstacle();
    const int counter = levelCounter;

    bool ok = true;
    std::string out = stdoutOf([&] { ok = editor.save(); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("Nivel 0"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists("levels"));  // the folder is never made

    // Same level, same rock still under the keys, counter not moved on.
    EXPECT_EQ(editor.getLevel(), edited);
    EXPECT_EQ(edited->getName(), "Nivel 0");
    EXPECT_EQ(edited->getSize(), 30.0f);
    EXPECT_EQ(editor.getPlacedObstacle(), placed);
    editor.moveObstacle(0.3f, 0.0f, 0.0f);
    EXPECT_EQ(placed->getX(), 0.3f + 0.3f);
    EXPECT_EQ(levelCounter, counter);

    // Once the folder is there, the kept level saves under its name.
    ASSERT_EQ(mkdir("levels", 0755), 0);
    ASSERT_TRUE(editor.save());
    std::unique_ptr<Level> saved(loadLevel("levels/Nivel 0.xml"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getSize(), 30.0f);
    ASSERT_EQ(saved->getObstacles().size(), 1u);
    EXPECT_EQ(saved->getObstacles()[0]->getX(), 0.3f + 0.3f);
    EXPECT_EQ(editor.getLevel()->getName(), "Nivel 1");
}

// With the counter at INT_MAX and that file taken, no number is left. The save prints one line and
// keeps the level, and the folder still holds only the one file.
TEST_F(EditorTest, NoFreeNameLeftKeepsTheLevelAndSaysSo) {
    levelCounter = INT_MAX;  // the numbers have run out
    const std::string last = "Nivel " + std::to_string(INT_MAX);
    writeFile("levels/" + last + ".xml", "taken");
    Editor editor;
    editor.addObstacle();
    Level* edited = editor.getLevel();
    bool ok = true;
    std::string out = stdoutOf([&] { ok = editor.save(); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("no free level name"), std::string::npos) << out;
    EXPECT_EQ(editor.getLevel(), edited);
    EXPECT_EQ(savedFile(last), "taken");
    // directory_iterator distance counts the folder's entries, so any extra file written would
    // show here.
    EXPECT_EQ(std::distance(fs::directory_iterator("levels"), fs::directory_iterator()), 1);
}

// A name containing "../" is refused on save. The name stays as typed, and nothing is written
// beside the folder or inside it.
TEST_F(EditorTest, HostileNameIsRefusedAndKept) {
    Editor editor;
    editor.setName("../escape");
    bool ok = true;
    std::string out = stdoutOf([&] { ok = editor.save(); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(editor.getLevel()->getName(), "../escape");
    EXPECT_FALSE(fs::exists("escape.xml"));
    EXPECT_TRUE(fs::is_empty("levels"));
}

}  // namespace
