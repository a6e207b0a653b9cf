// The attribute and children maps and the element list: their exact shapes
// after given insertions, duplicates, look-ups, and a comparison with a
// sorted reference on random keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "datastructures/avlstring2.h"
#include "datastructures/avlxml.h"
#include "datastructures/listxml.h"
#include "datastructures/stringutils.h"
#include "xmlparser/xmlnode.h"

namespace {

// Gives the map its own heap copies of both strings, so callers can pass temporaries; the grew
// flag the insert reports is not needed by these tests.
void insertPair(AvlString2** map, const std::string& name, const std::string& value) {
    bool grew = false;
    avlstring2_insert(strduplicate(name.c_str()), strduplicate(value.c_str()), &grew, map);
}

// "name(factor)[left,right]" of a subtree, "-" for an empty one.
std::string shape(const AvlString2* tree) {
    // An empty subtree prints "-", so a node with one child shows which side is missing, as in
    // "a(-1)[-,ab(0)]".
    if (!tree) return "-";
    std::string out = std::string(tree->name) + "(" + std::to_string(tree->factor) + ")";
    // Leaves get no brackets: a root b over leaves a and c prints "b(0)[a(0),c(0)]".
    if (tree->left || tree->right) out += "[" + shape(tree->left) + "," + shape(tree->right) + "]";
    return out;
}

// Height of the subtree; checks every balance factor and the key order on the way.
int checkedHeight(const AvlString2* tree, const char* low, const char* high) {
    // An empty subtree has height 0, so a leaf's factor must come out as 0 - 0 = 0.
    if (!tree) return 0;
    // Rotations may lift an equal key above its twin, so bounds are inclusive.
    if (low) {
        EXPECT_GE(std::strcmp(tree->name, low), 0);
    }
    if (high) {
        EXPECT_LE(std::strcmp(tree->name, high), 0);
    }
    // The left subtree is bounded above by this key and the right one below by it, so the bounds
    // narrow on the way down.
    const int left = checkedHeight(tree->left, low, tree->name);
    const int right = checkedHeight(tree->right, tree->name, high);
    // The factor is left height minus right height, so positive means left-heavy: in
    // "b(1)[a(-1)[-,ab(0)],c(0)]" a has height 2 and c height 1, giving b 2 - 1 = 1.
    EXPECT_EQ(tree->factor, left - right) << "at " << tree->name;
    EXPECT_LE(std::abs(left - right), 1) << "at " << tree->name;
    return 1 + std::max(left, right);
}

void inOrder(const AvlString2* tree, std::vector<std::string>* out) {
    if (!tree) return;
    inOrder(tree->left, out);
    out->push_back(std::string(tree->name) + "=" + tree->value);
    inOrder(tree->right, out);
}

TEST(AttributeMap, ShapesAfterGivenInsertions) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        const char* shape;
    };
    const Case cases[] = {
        // The double rotation LR at the third key, then ab under a.
        {"c a b ab", {"c", "a", "b", "ab"}, "b(1)[a(-1)[-,ab(0)],c(0)]"},
        {"LL", {"c", "b", "a"}, "b(0)[a(0),c(0)]"},
        {"RR", {"a", "b", "c"}, "b(0)[a(0),c(0)]"},
        {"RL", {"a", "c", "b"}, "b(0)[a(0),c(0)]"},
        // LR with C leaning left: A gets -1.
        {"LR, C left-heavy", {"e", "b", "f", "a", "d", "c"}, "d(0)[b(0)[a(0),c(0)],e(-1)[-,f(0)]]"},
        // LR with C leaning right: B gets +1.
        {"LR, C right-heavy", {"e", "b", "f", "a", "c", "d"}, "c(0)[b(1)[a(0),-],e(0)[d(0),f(0)]]"},
        // RL with C leaning left: B gets -1.
        {"RL, C left-heavy", {"b", "a", "e", "d", "f", "c"}, "d(0)[b(0)[a(0),c(0)],e(-1)[-,f(0)]]"},
        // RL with C leaning right: A gets +1.
        {"RL, C right-heavy", {"b", "a", "e", "c", "f", "d"}, "c(0)[b(1)[a(0),-],e(0)[d(0),f(0)]]"},
        // Equal keys go right: the second of three becomes the root.
        {"one name three times", {"k", "k", "k"}, "k(0)[k(0),k(0)]"},
    };
    // Each case starts from an empty map, so shapes never depend on an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvlString2* map = avlstring2_empty();
        // Values are the 1-based insertion positions, so a failing look-up shows which insertion
        // it met.
        for (size_t k = 0; k < c.keys.size(); ++k) insertPair(&map, c.keys[k], std::to_string(k + 1));
        EXPECT_EQ(shape(map), c.shape);
        checkedHeight(map, nullptr, nullptr);
        for (const std::string& key : c.keys) {
            bool found = false;
            // With repeated keys ("k k k") this only shows that some entry under the key is
            // reachable, not which one.
            EXPECT_NE(avlstring2_lookup(map, key.c_str(), &found), nullptr) << key;
            EXPECT_TRUE(found);
        }
        // Destroy takes the caller's pointer and sets it to null, which the next line checks.
        avlstring2_destroy(&map);
        EXPECT_EQ(map, nullptr);
    }
}

TEST(AttributeMap, LookUpReturnsTheEntryMetFirst) {
    AvlString2* map = avlstring2_empty();
    // found starts true so that the look-up on the empty map is seen to write false into it.
    bool found = true;
    EXPECT_EQ(avlstring2_lookup(map, "x", &found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_TRUE(avlstring2_is_empty(map));

    insertPair(&map, "k", "first");
    // The second "k" goes right of the first, and the search stops at the first equal key, so
    // "first" is still found.
    insertPair(&map, "k", "second");
    EXPECT_STREQ(avlstring2_lookup(map, "k", &found), "first");
    // The third "k" rotates the second up to the root ("k(0)[k(0),k(0)]"), so the search now meets
    // "second" first.
    insertPair(&map, "k", "third");
    EXPECT_STREQ(avlstring2_lookup(map, "k", &found), "second");
    EXPECT_TRUE(found);
    EXPECT_EQ(avlstring2_lookup(map, "j", &found), nullptr);
    EXPECT_FALSE(found);
    avlstring2_destroy(&map);
    // The first destroy left the pointer null, so this call is the empty case.
    avlstring2_destroy(&map);  // empty: nothing to do
}

// Builds a node directly, in the field order name, value, factor, left, right, so that the
// rotations can be tried on chosen shapes without going through insert.
AvlString2* hand(const char* name, int factor, AvlString2* left, AvlString2* right) {
    AvlString2* node = static_cast<AvlString2*>(std::malloc(sizeof(AvlString2)));
    *node = {strduplicate(name), strduplicate(""), factor, left, right};
    return node;
}

// Each block builds three nodes one rotation away from balance and checks that the call returns
// the new root, stores it through the pointer and resets every factor to 0.
TEST(AttributeMap, RotationsReturnAndStoreTheNewRoot) {
    AvlString2* b = hand("b", 1, hand("a", 0, nullptr, nullptr), nullptr);
    AvlString2* root = hand("c", 1, b, nullptr);
    // LL: c leans left (+1) and so does its left child b, so one right turn lifts b.
    EXPECT_EQ(avlstring2_rotLL(&root), b);
    EXPECT_EQ(root, b);
    EXPECT_EQ(shape(root), "b(0)[a(0),c(0)]");
    avlstring2_destroy(&root);

    b = hand("b", -1, nullptr, hand("c", 0, nullptr, nullptr));
    root = hand("a", -1, nullptr, b);
    // RR mirrors LL: a leans right (-1) and so does its right child b.
    EXPECT_EQ(avlstring2_rotRR(&root), b);
    EXPECT_EQ(shape(root), "b(0)[a(0),c(0)]");
    avlstring2_destroy(&root);

    b = hand("b", 0, nullptr, nullptr);
    root = hand("c", 1, hand("a", -1, nullptr, b), nullptr);
    // LR: c leans left but its left child a leans right, so the grandchild b becomes the root.
    EXPECT_EQ(avlstring2_rotLR(&root), b);
    EXPECT_EQ(shape(root), "b(0)[a(0),c(0)]");
    avlstring2_destroy(&root);

    b = hand("b", 0, nullptr, nullptr);
    root = hand("a", -1, nullptr, hand("c", 1, b, nullptr));
    // RL mirrors LR: a leans right, its right child c leans left, and b is lifted.
    EXPECT_EQ(avlstring2_rotRL(&root), b);
    EXPECT_EQ(shape(root), "b(0)[a(0),c(0)]");
    avlstring2_destroy(&root);
}

TEST(AttributeMap, MatchesASortedReferenceOnRandomDistinctKeys) {
    // A fixed seed makes every run build the same twenty trees.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        AvlString2* map = nullptr;
        std::map<std::string, std::string> reference;
        // Between 1 and 400 keys per round.
        const int count = 1 + static_cast<int>(random() % 400);
        while (static_cast<int>(reference.size()) < count) {
            std::string key;
            // Keys of 1 to 6 letters from a..e give 5 + 25 + 125 + 625 + 3125 + 15625 = 19530
            // possible keys, well above the 400 needed.
            for (int k = 0, length = 1 + static_cast<int>(random() % 6); k < length; ++k) {
                key += static_cast<char>('a' + random() % 5);
            }
            // Repeats are skipped because std::map would keep one entry where the tree keeps two,
            // and the comparison below would fail.
            if (reference.count(key)) continue;
            const std::string value = std::to_string(random());
            reference[key] = value;
            insertPair(&map, key, value);
        }
        const int height = checkedHeight(map, nullptr, nullptr);
        // An AVL tree of n keys is at most about 1.44 log2(n + 2) high.
        EXPECT_LE(height, 1.45 * std::log2(count + 2.0));
        std::vector<std::string> walked, expected;
        inOrder(map, &walked);
        for (const auto& [key, value] : reference) expected.push_back(key + "=" + value);
        // Keys use only lower-case letters, so strcmp order and std::string order agree, and the
        // in-order walk must list them exactly as the std::map does.
        EXPECT_EQ(walked, expected);
        for (const auto& [key, value] : reference) {
            bool found = false;
            EXPECT_STREQ(avlstring2_lookup(map, key.c_str(), &found), value.c_str());
        }
        bool found = true;
        // Seven letters is longer than any key, and z is never used, so this key is surely absent.
        EXPECT_EQ(avlstring2_lookup(map, "zzzzzzz", &found), nullptr);
        EXPECT_FALSE(found);
        avlstring2_destroy(&map);
    }
}

// The id attribute tells apart nodes that share a name.
XmlNode* element(const char* name, const char* id) {
    XmlNode* node = xmlnode_create(strduplicate(name));
    addAttribute(node, strduplicate("id"), strduplicate(id));
    return node;
}

TEST(ChildrenMap, InsertToListAppendsOnlyToAPresentName) {
    AvlXml* children = avlxml_empty();
    XmlNode* first = element("cell", "1");
    // Insert-to-list only appends under a name already in the map, so on an empty map it refuses
    // and leaves the map null.
    EXPECT_FALSE(avlxml_insert_to_list(&children, first));
    EXPECT_EQ(children, nullptr);

    bool grew = false;
    avlxml_insert(getName(first), listxml_cons(nullptr, first), &grew, &children);
    XmlNode* second = element("cell", "2");
    EXPECT_TRUE(avlxml_insert_to_list(&children, second));
    XmlNode* other = element("dimensions", "3");
    // "dimensions" is not yet a key, so it is refused and then inserted by hand.
    EXPECT_FALSE(avlxml_insert_to_list(&children, other));
    avlxml_insert(getName(other), listxml_cons(nullptr, other), &grew, &children);

    bool found = false;
    ListXml* cells = avlxml_lookup(children, "cell", &found);
    EXPECT_TRUE(found);
    ASSERT_EQ(listxml_len(cells), 2u);
    EXPECT_EQ(listxml_head(cells), first);
    EXPECT_EQ(listxml_head(listxml_tail(cells)), second);
    // List look-up returns the first node with the name, here the first cell.
    EXPECT_EQ(listxml_lookup(cells, "cell"), first);
    EXPECT_EQ(listxml_lookup(cells, "row"), nullptr);
    // A cell appended by hand is walked past, not overwritten.
    XmlNode* third = element("cell", "3");
    // cells is the list the map holds, so adding to it changes what the map sees.
    listxml_add(&cells, third);
    XmlNode* fourth = element("cell", "4");
    // The fourth cell goes after the third, showing that the insert walks to the real end of the
    // list.
    EXPECT_TRUE(avlxml_insert_to_list(&children, fourth));
    ASSERT_EQ(listxml_len(cells), 4u);
    // Three tails from the head reach index 3, the fourth node.
    EXPECT_EQ(listxml_head(listxml_tail(listxml_tail(listxml_tail(cells)))), fourth);
    EXPECT_EQ(avlxml_lookup(children, "nothing", &found), nullptr);
    EXPECT_FALSE(found);
    // The key string belongs to the first child and goes with it.
    EXPECT_EQ(children->name, getName(listxml_head(children->list)));
    avlxml_destroy(&children);
    EXPECT_EQ(children, nullptr);
}

TEST(ElementList, BuildsInOrderAndDestroysItsElements) {
    ListXml* list = listxml_empty();
    EXPECT_TRUE(listxml_is_empty(list));
    EXPECT_EQ(listxml_len(list), 0u);
    EXPECT_EQ(listxml_lookup(list, "a"), nullptr);
    // add appends at the end and addstart puts a node at the front, both through the list pointer.
    listxml_add(&list, element("b", "1"));
    listxml_addstart(&list, element("a", "0"));
    listxml_add(&list, element("c", "2"));
    // cons returns the new head rather than storing it, so its result must be assigned back.
    list = listxml_cons(list, element("z", "-1"));
    std::vector<std::string> names;
    for (ListXml* cell = list; cell; cell = listxml_tail(cell)) names.push_back(getName(listxml_head(cell)));
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "b", "c"}));
    // The look-up finds b by name, and its id shows that it is the node added first.
    EXPECT_STREQ(getAttribute(listxml_lookup(list, "b"), "id"), "1");
    listxml_destroy(&list);
    EXPECT_EQ(list, nullptr);
}

// Run by the leak stage: every container frees all it holds.
TEST(Leaks, MapsListsAndDocumentsFreeEverything) {
    AvlString2* map = nullptr;
    // 50 insertions over 7 names ("0".."6") leave many equal keys, each a node of its own that
    // destroy has to free.
    for (int k = 0; k < 50; ++k) insertPair(&map, std::to_string(k % 7), std::to_string(k));
    avlstring2_destroy(&map);

    XmlNode* root = xmlnode_create(strduplicate("root"));
    XmlNode* parent = root;
    for (int k = 0; k < 100; ++k) {
        // Mixing names a and b gives each parent both repeated and distinct child names, so the
        // children maps hold lists longer than one.
        XmlNode* child = element(k % 3 ? "a" : "b", "x");
        setData(child, "text");
        addChild(parent, child);
        // Every tenth child (k = 0, 10, ..., 90) becomes the new parent, nesting ten levels under
        // the root with siblings at each level.
        if (k % 10 == 0) parent = child;
    }
    // Destroying the root must free the whole nested document.
    xmlnode_destroy(&root);
    EXPECT_EQ(root, nullptr);
}

}  // namespace
