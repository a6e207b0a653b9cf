// The line-oriented XML reader: what it reads from well-formed files, the
// shapes it keeps as they are, and hostile files that must neither crash,
// hang nor overflow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board_lib_support.h"
#include "datastructures/stringutils.h"
#include "xmlparser/xmlparser.h"

namespace {

// Hands xmlnode_destroy the address of its own copy of the pointer, since it takes XmlNode**, so a
// Document frees its tree when it goes out of scope, also when an ASSERT returns early.
struct DocumentDeleter {
    void operator()(XmlNode* node) const { xmlnode_destroy(&node); }
};
using Document = std::unique_ptr<XmlNode, DocumentDeleter>;

// Each test gets its own temporary directory, and read always writes to the same doc.xml in it, so
// a test that calls read in a loop reuses that one path.
class XmlReaderTest : public ::testing::Test {
protected:
    // Reads `content` as a file; what the reader writes to standard error
    // goes to *err. Its trace points are off: it writes nothing on standard
    // output, whatever the file.
    Document read(const std::string& content, std::string* err = nullptr) {
        const std::string path = tmp.file("doc.xml");
        writeTextFile(path, content);
        XmlNode* root = nullptr;
        std::string out;
        const std::string printed =
            captureStderr([&] { out = captureStdout([&] { root = loadNodeFromFile(path.c_str()); }); });
        if (err) *err = printed;
        // EXPECT rather than ASSERT, so the tree is still handed back and freed even when the
        // reader printed something.
        EXPECT_EQ(out, "") << "the reader traced its steps";
        return Document(root);
    }

    LibTempDir tmp;
};

// Names of the children of `node` called `name`, in list order, with the
// value of `attribute` beside each.
std::vector<std::string> childValues(const XmlNode* node, const char* name, const char* attribute) {
    // Walks the list that getChildren returns for one name, from the head through listxml_tail
    // until null; an absent name gives an empty vector.
    std::vector<std::string> out;
    for (const ListXml* cell = getChildren(node, name); cell; cell = listxml_tail(cell)) {
        const char* value = getAttribute(listxml_head(cell), attribute);
        // A missing attribute shows as "(none)", because building a std::string from a null
        // pointer is undefined.
        out.push_back(value ? value : "(none)");
    }
    return out;
}

// The reader skips the first line, so the declaration is never parsed. The three cells appear in
// this order, and the test checks that order.
const char* const kBoard =
    "<?xml version=\"1.0\"?>\n"
    "<board>\n"
    "    <dimensions height=\"3\" width=\"4\"/>\n"
    "    <cell m=\"0\" n=\"0\" value=\"OBSTACLE\"/>\n"
    "    <cell m=\"1\" n=\"2\" value=\"FOOD\"/>\n"
    "    <cell m=\"2\" n=\"3\" value=\"HEAD\"/>\n"
    "</board>\n";

// The same document in the spellings a file may use.
TEST_F(XmlReaderTest, ReadsABoardWhateverItsLineEndsAndIndentation) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The search resumes past the inserted text, so a replacement that contains the pattern is not
    // matched again. For example, "\n" at index 5 becomes "\r\n" at 5–6, and the next search
    // starts at 7.
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    const std::string board = kBoard;
    // "no final newline" drops only the "\n" after "</board>". The blank-lines case adds three
    // spaces and an empty line after each of the four self-closing lines.
    const Case cases[] = {
        {"plain", board},
        {"CRLF", replaceAll(board, "\n", "\r\n")},
        {"leading tabs", replaceAll(board, "    <", "\t\t<")},
        {"no final newline", board.substr(0, board.size() - 1)},
        {"blank lines and trailing blanks", replaceAll(board, "/>\n", "/>   \n\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        Document root = read(c.text, &err);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(err, "");
        EXPECT_STREQ(getName(root.get()), "board");
        const XmlNode* dimensions = getChild(root.get(), "dimensions");
        ASSERT_NE(dimensions, nullptr);
        EXPECT_STREQ(getAttribute(dimensions, "height"), "3");
        EXPECT_STREQ(getAttribute(dimensions, "width"), "4");
        // Children of one name keep the order of the file.
        EXPECT_EQ(childValues(root.get(), "cell", "value"),
                  (std::vector<std::string>{"OBSTACLE", "FOOD", "HEAD"}));
        // getChild gives the first child of that name, here the cell at m=0.
        EXPECT_STREQ(getAttribute(getChild(root.get(), "cell"), "m"), "0");
        // Both the list and the single lookup give null for a name that is absent.
        EXPECT_EQ(getChildren(root.get(), "row"), nullptr);
        EXPECT_EQ(getChild(root.get(), "row"), nullptr);
    }
}

TEST_F(XmlReaderTest, ElementLinesAndTheirText) {
    // The leading "x" line is the one the reader skips. "<plain>" has no end on its line, so it
    // stays open until "</r>" closes it.
    Document root = read("x\n<r>\n<cell m=\"1\" n=\"2\" value=\"BODY\"/>\n<name>abc</name>\n<empty></empty>\n"
                         "<plain>\n</r>\n");
    ASSERT_NE(root, nullptr);
    XmlNode* cell = getChild(root.get(), "cell");
    EXPECT_STREQ(getAttribute(cell, "value"), "BODY");
    EXPECT_EQ(cell->childNodes, nullptr);
    // A self-closing element still has text, and it is empty, not null.
    EXPECT_STREQ(getData(cell), "");
    XmlNode* name = getChild(root.get(), "name");
    EXPECT_STREQ(getData(name), "abc");
    EXPECT_EQ(name->childNodes, nullptr);
    XmlNode* empty = getChild(root.get(), "empty");
    EXPECT_STREQ(getData(empty), "");
    // "plain" is not complete on its line, so the closing line ends it and
    // the end of the file closes the root.
    XmlNode* plain = getChild(root.get(), "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->childNodes, nullptr);
    // Every node has a text of its own, an empty one too.
    EXPECT_STREQ(getData(plain), "");
    // Each node owns its own text buffer, so two empty texts are still different pointers.
    EXPECT_NE(getData(plain), getData(cell));
}

// Shapes of the format that look odd but are how this reader reads.
TEST_F(XmlReaderTest, KeepsTheFormatsOwnReadings) {
    struct Case {
        const char* name;
        std::string text;
        // The check lambdas capture nothing, so they convert to this plain function pointer.
        void (*check)(XmlNode* root);
    };
    const Case cases[] = {
        {"a closing line ends whatever is open",
         "x\n<r>\n<a>\n<b/>\n</zzz>\n<c/>\n</r>\n",
         [](XmlNode* root) {
             // "</zzz>" closes "a" although the names differ, so "b" lies in "a" and "c" goes back
             // under the root.
             XmlNode* a = getChild(root, "a");
             ASSERT_NE(a, nullptr);
             EXPECT_NE(getChild(a, "b"), nullptr);
             EXPECT_NE(getChild(root, "c"), nullptr);
         }},
        {"a space cuts a quoted value",
         "x\n<r>\n<cell value=\"two words\" n=\"1\"/>\n</r>\n",
         [](XmlNode* root) {
             XmlNode* cell = getChild(root, "cell");
             // The attribute word ends at the space, so only "two" is kept, and the next word
             // still gives n.
             EXPECT_STREQ(getAttribute(cell, "value"), "two");
             EXPECT_STREQ(getAttribute(cell, "n"), "1");
         }},
        {"a tab does not separate attributes",
         "x\n<r>\n<cell\tm=\"1\" n=\"2\"/>\n</r>\n",
         [](XmlNode* root) {
             // The element name runs up to the first space, so the tab and the first attribute are
             // part of it. The word before "=" then becomes the attribute name "cell\tm".
             XmlNode* cell = getChild(root, "cell\tm=\"1\"");
             ASSERT_NE(cell, nullptr);
             EXPECT_EQ(getAttribute(cell, "m"), nullptr);
             EXPECT_STREQ(getAttribute(cell, "cell\tm"), "1");
             EXPECT_STREQ(getAttribute(cell, "n"), "2");
         }},
        {"duplicate names are both kept",
         "x\n<r>\n<a k=\"1\" k=\"2\"/>\n<b k=\"1\" k=\"2\" k=\"3\"/>\n</r>\n",
         [](XmlNode* root) {
             // The entry met first on the search path: the root of the map.
             EXPECT_STREQ(getAttribute(getChild(root, "a"), "k"), "1");
             // With three equal keys the balanced map puts the second at the root, the first to
             // its left and the third to its right. getAttribute returns the root's value, "2",
             // while for "a" it returns the first inserted, "1".
             EXPECT_STREQ(getAttribute(getChild(root, "b"), "k"), "2");
             const AvlString2* map = getChild(root, "b")->attributes;
             EXPECT_STREQ(map->left->value, "1");
             EXPECT_STREQ(map->right->value, "3");
         }},
        {"entities stay verbatim",
         "x\n<r>\n<t v=\"a&amp;b\">&lt;x&gt;</t>\n</r>\n",
         [](XmlNode* root) {
             XmlNode* t = getChild(root, "t");
             // Neither attribute values nor text have entities decoded.
             EXPECT_STREQ(getAttribute(t, "v"), "a&amp;b");
             EXPECT_STREQ(getData(t), "&lt;x&gt;");
         }},
        {"two elements on a line give the first",
         "x\n<r>\n<a/><b/>\n</r>\n",
         [](XmlNode* root) {
             EXPECT_NE(getChild(root, "a"), nullptr);
             // Only the first element on a line is read; "<b/>" after it is dropped.
             EXPECT_EQ(getChild(root, "b"), nullptr);
         }},
        {"a comment line swallows the lines after it",
         "x\n<r>\n<!-- note -->\n<a/>\n<b/>\n</r>\n<c/>\n",
         [](XmlNode* root) {
             // The comment line is not a complete element, so it opens a child named "!--". The
             // lines that follow nest inside it, and "</r>" then closes this element rather than
             // the root.
             XmlNode* comment = getChild(root, "!--");
             ASSERT_NE(comment, nullptr);
             EXPECT_NE(getChild(comment, "a"), nullptr);
             EXPECT_NE(getChild(comment, "b"), nullptr);
             EXPECT_EQ(getChild(root, "a"), nullptr);
         }},
        {"a first line past 99 characters goes on as the root line",
         std::string(99, 'x') + "<long/>\n<r>\n</r>\n",
         [](XmlNode* root) { EXPECT_STREQ(getName(root), "long"); }},
        {"a root on the first line is lost",
         "<r>\n<a/>\n</r>\n",
         [](XmlNode* root) { EXPECT_STREQ(getName(root), "a"); }},
        {"slashes leave the name, the attribute keeps what follows its quote",
         "x\n<r>\n<cell/ a=\"1\"/>\n<d e=\"5\"xyz/>\n</r>\n",
         [](XmlNode* root) {
             // "cell/" loses its slash and becomes "cell". In "d", the value ends at its closing
             // quote, and "xyz" after it is ignored.
             EXPECT_STREQ(getAttribute(getChild(root, "cell"), "a"), "1");
             EXPECT_STREQ(getAttribute(getChild(root, "d"), "e"), "5");
         }},
        {"an attribute word may be the first",
         "x\n<r>\n<a=\"1\"/>\n</r>\n",
         [](XmlNode* root) { EXPECT_STREQ(getAttribute(getChild(root, "a=\"1\""), "a"), "1"); }},
        {"a value without quotes is empty",
         "x\n<r>\n<a k=7 j=\"8/>\n</r>\n",
         [](XmlNode* root) {
             // "k=7" has no quote, so its value is empty. The unclosed quote of j runs to the end
             // of the tag, which gives "8/".
             XmlNode* a = getChild(root, "a");
             EXPECT_STREQ(getAttribute(a, "k"), "");
             EXPECT_STREQ(getAttribute(a, "j"), "8/");  // up to the end of the tag
         }},
    };
    // None of these shapes is an error: every case must give a root and leave standard error
    // empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        Document root = read(c.text, &err);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(err, "");
        c.check(root.get());
    }
}

// Files that break the format end reading quietly; nothing is read past a
// buffer and nothing loops.
TEST_F(XmlReaderTest, SurvivesHostileFiles) {
    struct Case {
        const char* name;
        std::string text;
        // When rootName is null, the file must give no root at all.
        const char* rootName;  // null: no root
        size_t children;       // of the root, all names
    };
    // Children sit in a tree of lists, one list per name. This sums the lengths of those lists
    // using an explicit stack, and pushes null subtrees only to skip them when popped.
    auto countChildren = [](const XmlNode* node) {
        size_t count = 0;
        std::vector<const AvlXml*> trees = {node->childNodes};
        while (!trees.empty()) {
            const AvlXml* tree = trees.back();
            trees.pop_back();
            if (!tree) continue;
            count += listxml_len(tree->list);
            trees.push_back(tree->left);
            trees.push_back(tree->right);
        }
        return count;
    };
    // Expected counts: with the root never closed, "c" nests in "b", so the root holds a and b
    // (2). The cut tag still opens "cell" beside "a" (2). Lines that are blank or hold "<>", "<
    // >", "hello" or "/>" add nothing (1 each).
    const Case cases[] = {
        {"empty file", "", nullptr, 0},
        {"only the first line", "<?xml?>\n", nullptr, 0},
        {"only blank lines", "x\n\n   \n\t\n", nullptr, 0},
        {"closing line first", "x\n</r>\n<a/>\n", nullptr, 0},
        {"truncated: root never closed", "x\n<r>\n<a/>\n<b>\n<c/>\n", "r", 2},
        {"truncated inside a tag", "x\n<r>\n<a/>\n<cell m=\"1", "r", 2},
        {"blank line and <> skipped", "x\n<r>\n\n<>\n< >\n<a/>\n</r>\n", "r", 1},
        {"lines without <", "x\n<r>\nhello\n/>\n<a/>\n</r>\n", "r", 1},
        {"a NUL inside a line", std::string("x\n<r>\n<a/>\0<b/>\n<c/>\n</r>\n", 26), "r", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        Document root = read(c.text, &err);
        EXPECT_EQ(err, "");
        if (!c.rootName) {
            // No root is expected, so the checks on the root do not apply.
            EXPECT_EQ(root, nullptr);
            continue;
        }
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(getName(root.get()), c.rootName);
        EXPECT_EQ(countChildren(root.get()), c.children);
    }
}

TEST_F(XmlReaderTest, CutsWhatWouldOverflowItsBuffers) {
    const std::string longName(200, 'n');
    const std::string longValue(300, 'v');
    const std::string longText(100000, 't');
    // The 2,000 "p" characters push "late" past the point where the tag is cut.
    const std::string longTag = "big " + std::string(2000, 'p') + " late=\"1\"";
    Document root = read("x\n<r>\n<a " + longName + "=\"" + longValue + "\"/>\n<text>" + longText + "</text>\n<" +
                         longTag + "/>\n</r>\n");
    ASSERT_NE(root, nullptr);
    // Attribute name and value at 128 characters.
    const AvlString2* attribute = getChild(root.get(), "a")->attributes;
    // 200 name characters and 300 value characters are each cut to 128.
    EXPECT_EQ(std::string(attribute->name), longName.substr(0, 128));
    EXPECT_EQ(std::string(attribute->value), longValue.substr(0, 128));
    // Text at 89,999 characters.
    EXPECT_EQ(std::strlen(getData(getChild(root.get(), "text"))), 89999u);
    // The tag at 1,023 characters: the attribute past it is gone, but the
    // line is still complete ("/>" is looked for on the whole line).
    XmlNode* big = getChild(root.get(), "big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(getAttribute(big, "late"), nullptr);
    // Cutting the tag does not leave the element open, so nothing nests under "big".
    EXPECT_EQ(big->childNodes, nullptr);
}

TEST_F(XmlReaderTest, ReadsALineLongerThanItsBufferInPieces) {
    // 299,999 characters fill the buffer; the rest of the line comes next as
    // a line of its own, here a complete element.
    const std::string head = "<" + std::string(299998, 'a');
    Document root = read("x\n<r>\n" + head + "<b/>\n</r>\n");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(getName(root.get()), "r");
    // The first piece is an element left open; the second is its child.
    const std::string firstName(std::string(XMLPARSER_MAX_TAG, 'a'));
    XmlNode* first = getChild(root.get(), firstName.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(getChild(first, "b"), nullptr);
}

TEST_F(XmlReaderTest, ReadsDeepNestingWithoutRecursion) {
    // Far deeper than a call stack would take if each level were a call.
    const int depth = 200000;
    std::string text = "x\n";
    // No "<n>" is ever closed; the end of the file closes them all. Since the first line is
    // skipped, the root is the first "n", which leaves 199,999 below it.
    for (int k = 0; k < depth; ++k) text += "<n>\n";
    Document root = read(text);
    ASSERT_NE(root, nullptr);
    int levels = 1;
    // The assignment in the condition steps one level down at a time, without recursion, and stops
    // when getChild gives null. Starting at 1 counts the root.
    for (XmlNode* node = root.get(); (node = getChild(node, "n"));) ++levels;
    EXPECT_EQ(levels, depth);
}

TEST_F(XmlReaderTest, MissingFileGivesOneLineAndNull) {
    std::string err;
    XmlNode* root = nullptr;
    const std::string path = tmp.file("absent.xml");
    err = captureStderr([&] { root = loadNodeFromFile(path.c_str()); });
    EXPECT_EQ(root, nullptr);
    // The message names the path and the system error text, on one line.
    EXPECT_EQ(err, "loadNodeFromFile(\"" + path + "\") failed: No such file or directory\n");
    err = captureStderr([&] { root = loadNodeFromFile(nullptr); });
    EXPECT_EQ(root, nullptr);
    // A null path is printed as an empty string in the message rather than being dereferenced.
    EXPECT_EQ(err, "loadNodeFromFile(\"\") failed: No such file or directory\n");
    bool opened = true;
    // The checked variant reports through *opened whether the file could be opened; its message is
    // captured and dropped.
    captureStderr([&] { root = loadNodeFromFileChecked(path.c_str(), &opened); });
    EXPECT_FALSE(opened);
}

TEST_F(XmlReaderTest, AccessorsTheGameDoesNotCall) {
    Document root = read(
        "x\n<r>\n<v id=\"a\">1.5 2 x</v>\n<v id=\"b\">7 -3 08 z</v>\n<v>none</v>\n<w id=\"b\"/>\n</r>\n");
    ASSERT_NE(root, nullptr);
    // A match needs both the element name and the attribute value; the "v" without an id never
    // matches.
    EXPECT_EQ(getChildWithAttribute(root.get(), "v", "id", "c"), nullptr);
    EXPECT_EQ(getChildWithAttribute(root.get(), "w", "id", "a"), nullptr);
    XmlNode* a = getChildWithAttribute(root.get(), "v", "id", "a");
    XmlNode* b = getChildWithAttribute(root.get(), "v", "id", "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getChildWithAttribute(root.get(), "w", "id", "b"), getChild(root.get(), "w"));

    size_t length = 0;
    // Tokens are separated by spaces; a token that is not a number, such as "x", becomes 0. The
    // array is heap memory that the caller frees.
    float* floats = getDataAsFloats(a, &length);
    ASSERT_EQ(length, 3u);
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], 2.0f);
    EXPECT_EQ(floats[2], 0.0f);
    std::free(floats);
    // Splitting writes NULs into the node's own text, so afterwards getData shows only the first
    // token.
    EXPECT_STREQ(getData(a), "1.5");  // split in place
    int* ints = getDataAsInts(b, &length);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(ints[0], 7);
    EXPECT_EQ(ints[1], -3);
    EXPECT_EQ(ints[2], 8);  // base 10, not octal
    // "z" is not a number, so it gives 0.
    EXPECT_EQ(ints[3], 0);
    std::free(ints);

    XmlNode* empty = getChild(root.get(), "w");
    // Empty text gives a length of 0; the result is still passed to free.
    floats = getDataAsFloats(empty, &length);
    EXPECT_EQ(length, 0u);
    std::free(floats);
}

TEST(XmlNodeBuilding, ChildrenGroupByNameInOrderAndDestroyNullsThePointer) {
    // Names and values are heap copies handed to the node; the test frees none of them itself.
    XmlNode* root = xmlnode_create(strduplicate("root"));
    const char* names[] = {"b", "a", "b", "c", "b", "a"};
    for (int k = 0; k < 6; ++k) {
        XmlNode* child = xmlnode_create(strduplicate(names[k]));
        // The value of k is the insertion index, so the lists show the order in which children
        // were added.
        addAttribute(child, strduplicate("k"), strduplicate(std::to_string(k).c_str()));
        addChild(root, child);
    }
    // Children are grouped by name, in insertion order within each name: the "b" children came at
    // 0, 2 and 4.
    EXPECT_EQ(childValues(root, "b", "k"), (std::vector<std::string>{"0", "2", "4"}));
    EXPECT_EQ(childValues(root, "a", "k"), (std::vector<std::string>{"1", "5"}));
    EXPECT_STREQ(getAttribute(getChild(root, "c"), "k"), "3");
    // Attributes of children do not show through on the parent.
    EXPECT_EQ(getAttribute(root, "k"), nullptr);
    setData(root, "text");
    EXPECT_STREQ(getData(root), "text");
    setData(root, std::string(100000, 'x').c_str());
    // Text longer than XMLNODE_MAX_DATA is cut to exactly that length.
    EXPECT_EQ(std::strlen(getData(root)), XMLNODE_MAX_DATA);
    xmlnode_destroy(&root);
    EXPECT_EQ(root, nullptr);
    // The first call set root to null, so this second call must be a no-op.
    xmlnode_destroy(&root);  // null does nothing
}

TEST(XmlReaderPieces, StartTagClosingAndText) {
    struct Case {
        const char* line;
        const char* tag;
        bool closed;
        const char* data;
    };
    // The tag is what follows the first '<', up to '>' or the end of the line, and it keeps a
    // trailing '/'. A line counts as closed when it holds "/>" or "</". Text is taken only between
    // '>' and a following '<', so "<open>tail" gives none.
    const Case cases[] = {
        {"<cell m=\"1\"/>", "cell m=\"1\"/", true, ""},
        {"<name>abc</name>", "name", true, "abc"},
        {"<name></name>", "name", true, ""},
        {"<open>", "open", false, ""},
        {"<open>tail", "open", false, ""},
        {"no tag", "", false, ""},
        {"<unended", "unended", false, ""},
        {"x </y", "/y", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // getStartTag returns heap memory, including the empty string for a line without '<'.
        char* tag = getStartTag(c.line);
        EXPECT_STREQ(tag, c.tag);
        std::free(tag);
        EXPECT_EQ(isClosed(c.line), c.closed);
        XmlNode* node = xmlnode_create(strduplicate("n"));
        std::string line = c.line;
        // addData gets a writable copy, and the check after it shows the line is left untouched.
        addData(line.data(), node);
        EXPECT_STREQ(getData(node), c.data);
        EXPECT_EQ(line, c.line);  // the line is left as it was
        xmlnode_destroy(&node);
    }
}

TEST(StringUtils, TrimPrefixCopyReplaceAndSubstring) {
    struct Trim {
        const char* in;
        const char* out;
    };
    for (const Trim& t : {Trim{"  a b \r\n", "a b"}, Trim{"\t\t", ""}, Trim{"", ""}, Trim{"x", "x"}}) {
        std::string text = t.in;
        // trimwhitespace works in place and returns a pointer into the same buffer, so it needs
        // the writable text.data().
        EXPECT_STREQ(trimwhitespace(text.data()), t.out);
    }
    // The prefix comes first; an empty prefix matches any string.
    EXPECT_TRUE(startsWith("</", "</r>"));
    EXPECT_FALSE(startsWith("</", "<"));
    EXPECT_TRUE(startsWith("", "x"));

    struct Replace {
        const char* source;
        const char* pattern;
        const char* replacement;
        const char* result;  // null: no result
    };
    // A null replacement counts as empty. Matches are taken left to right without overlap: "aaaa"
    // gives "bb", and "aaa" gives "xyza". An empty pattern, or a null source or pattern, gives
    // null.
    const Replace replaces[] = {
        {"cell/", "/", "", "cell"},
        {"a/b/c", "/", nullptr, "abc"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "xyz", "xyza"},
        {"none", "q", "r", "none"},
        {"", "q", "r", ""},
        {"abc", "", "r", nullptr},
        {nullptr, "a", "r", nullptr},
        {"abc", nullptr, "r", nullptr},
    };
    for (const Replace& r : replaces) {
        char* out = str_replace(r.source, r.pattern, r.replacement);
        if (r.result) {
            EXPECT_STREQ(out, r.result);
        } else {
            EXPECT_EQ(out, nullptr);
        }
        // The null results are passed to free too, which does nothing for null.
        std::free(out);
    }
    char* sub = substring("hello", 2);
    EXPECT_STREQ(sub, "llo");
    std::free(sub);
    // A start past the end gives an empty string, not null.
    sub = substring("hello", 9);
    EXPECT_STREQ(sub, "");
    std::free(sub);
    char* copy = strduplicate("abc");
    EXPECT_STREQ(copy, "abc");
    std::free(copy);
}

}  // namespace
