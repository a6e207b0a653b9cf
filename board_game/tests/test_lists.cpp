// The data library's lists of floats, ints, strings and vectors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "datastructures/floatlist.h"
#include "datastructures/intlist.h"
#include "datastructures/stringlist.h"
#include "datastructures/vector2flist.h"
#include "datastructures/vector3flist.h"

namespace {

// Follows strlist_tail until it yields null, copying each head. A null list gives an empty vector.
std::vector<std::string> strings(const StringList* list) {
    std::vector<std::string> out;
    for (; list; list = strlist_tail(list)) out.push_back(strlist_head(list));
    return out;
}

TEST(NumberLists, BuildSplitAndCopyOut) {
    FloatList* floats = floatlist_empty();
    EXPECT_TRUE(floatlist_is_empty(floats));
    floatlist_add(&floats, 2.0f);
    // add appends, while addstart and cons prepend. After these four calls the order is 0.5, 1, 2,
    // 3, which sums to 6.5.
    floatlist_addstart(&floats, 1.0f);
    floats = floatlist_cons(floats, 0.5f);
    floatlist_add(&floats, 3.0f);
    EXPECT_EQ(floatlist_len(floats), 4u);
    EXPECT_EQ(floatlist_head(floats), 0.5f);
    EXPECT_EQ(floatlist_head(floatlist_tail(floatlist_tail(floats))), 2.0f);
    // The array is released with std::free, so the caller owns it, not the list.
    float* array = floatlist_toarray(floats);
    EXPECT_EQ(array[0] + array[1] + array[2] + array[3], 6.5f);
    std::free(array);
    EXPECT_EQ(floatlist_debugPrint(floats), 0);
    // destroy takes the list's address and sets the caller's pointer to null.
    floatlist_destroy(&floats);
    EXPECT_EQ(floats, nullptr);

    char text[] = "1.5 2 x";
    size_t length = 0;
    // "x" is kept as an entry and reads as 0, giving 3 values: 1.5, 2, 0.
    floats = floatlist_create_from_data(text, &length, " ");
    ASSERT_EQ(length, 3u);
    array = floatlist_toarray(floats);
    EXPECT_EQ(array[0], 1.5f);
    EXPECT_EQ(array[1], 2.0f);
    EXPECT_EQ(array[2], 0.0f);
    std::free(array);
    floatlist_destroy(&floats);

    char numbers[] = "10,,-4;x;7";
    // The empty token between the two commas makes no entry, while "x" does and reads as 0. That
    // gives 10, -4, 0, 7 and a length of 4.
    IntList* ints = intlist_create_from_data(numbers, &length, ",;");
    ASSERT_EQ(length, 4u);
    int* values = intlist_toarray(ints);
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[1], -4);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(values[3], 7);
    std::free(values);
    EXPECT_EQ(intlist_len(ints), 4u);
    intlist_add(&ints, 8);
    intlist_addstart(&ints, -1);
    EXPECT_EQ(intlist_head(ints), -1);
    // After add(8) and addstart(-1) the list holds 6 values, so its tail holds 5.
    EXPECT_EQ(intlist_len(intlist_tail(ints)), 5u);
    intlist_destroy(&ints);
    EXPECT_EQ(ints, nullptr);

    char blank[] = "   ";
    // A text of separators only gives length 0 and an empty list. toarray on it still returns
    // something std::free accepts.
    ints = intlist_create_from_data(blank, &length, " ");
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(intlist_is_empty(ints));
    values = intlist_toarray(ints);
    std::free(values);
}

TEST(StringLists, KeepTheirOwnCopies) {
    char word[] = "a";
    StringList* list = strlist_cons(strlist_empty(), word);
    // Changing the caller's buffer after cons does not reach the list's entry.
    word[0] = 'z';  // the list holds a copy
    strlist_add(&list, "bc");
    strlist_addstart(&list, "first");
    EXPECT_EQ(strings(list), (std::vector<std::string>{"first", "a", "bc"}));
    EXPECT_EQ(strlist_len(list), 3u);
    size_t length = 0;
    char** array = strlist_toarray(list, &length);
    ASSERT_EQ(length, 3u);
    // toarray copies every string again. strlist_destroy_array frees those copies and nulls the
    // caller's pointer.
    EXPECT_NE(array[1], strlist_head(strlist_tail(list)));  // new copies
    EXPECT_STREQ(array[1], "a");
    strlist_destroy_array(&array, length);
    EXPECT_EQ(array, nullptr);
    strlist_destroy(&list);
    EXPECT_EQ(list, nullptr);

    char text[] = "x y  x";
    // Runs of separators produce no empty entries, and repeated words are kept.
    list = strlist_create_from_data(text, " ");
    EXPECT_EQ(strings(list), (std::vector<std::string>{"x", "y", "x"}));
    strlist_destroy(&list);
    char more[] = "p:q";
    // data_array splits straight into a counted array of strings, freed the same way.
    array = strlist_data_array(more, &length, ":");
    ASSERT_EQ(length, 2u);
    EXPECT_STREQ(array[1], "q");
    strlist_destroy_array(&array, length);
}

TEST(StringLists, ToStringTotalAndIndexOf) {
    struct Case {
        const char* name;
        std::vector<const char*> items;
        const char* text;
        size_t total;
    };
    // total is the length of the tostring text for lists with items: "[a, bc]" is 7 characters.
    // The empty list prints "[]" yet counts 0.
    const Case cases[] = {
        {"two", {"a", "bc"}, "[a, bc]", 7},
        {"one", {"word"}, "[word]", 6},
        {"empty string", {""}, "[]", 2},
        // The empty list still gets both brackets, in a buffer big enough.
        {"empty list", {}, "[]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringList* list = nullptr;
        for (const char* item : c.items) strlist_add(&list, item);
        char* text = strlist_tostring(list);
        EXPECT_STREQ(text, c.text);
        std::free(text);
        EXPECT_EQ(strlist_totalchars(list), c.total);
        strlist_destroy(&list);
    }

    StringList* list = nullptr;
    for (const char* item : {"x", "y", "x"}) strlist_add(&list, item);
    // indexof keeps the last match, and a missing string also gives 0. A result of 0 cannot tell
    // "first item" from "absent".
    EXPECT_EQ(strlist_indexof(list, "x"), 2u);  // the last match
    EXPECT_EQ(strlist_indexof(list, "y"), 1u);
    EXPECT_EQ(strlist_indexof(list, "absent"), 0u);  // same as "at 0"
    strlist_destroy(&list);
}

TEST(VectorLists, GetStopsAtTheEndAndDestroyFreesTheVectors) {
    Vector3fList* list = v3flist_empty();
    // get on an empty list, and any index past the end, returns nullptr rather than reading beyond
    // the last node.
    EXPECT_EQ(v3flist_get(list, 0), nullptr);
    for (int k = 0; k < 3; ++k) v3flist_add(&list, datastructures::vector3f_create(k, 0, 0));
    datastructures::Vector3f* front = datastructures::vector3f_create(-1, 0, 0);
    v3flist_addstart(&list, front);
    EXPECT_EQ(v3flist_len(list), 4u);
    EXPECT_EQ(v3flist_get(list, 0), front);
    EXPECT_EQ(v3flist_get(list, 3)->x, 2.0f);
    EXPECT_EQ(v3flist_get(list, 4), nullptr);
    EXPECT_EQ(v3flist_get(list, 1000), nullptr);
    datastructures::Vector3f** array = v3flist_toarray(list);
    // toarray holds the list's own vector pointers, so freeing it with std::free leaves the
    // vectors to the list.
    EXPECT_EQ(array[0], front);  // the pointers, not copies
    EXPECT_EQ(array[2], v3flist_head(v3flist_tail(v3flist_tail(list))));
    std::free(array);
    // Per this test's name, destroying the list also frees the vectors it holds, so none are freed
    // separately.
    v3flist_destroy(&list);
    EXPECT_EQ(list, nullptr);

    Vector2fList* pairs = v2flist_cons(v2flist_empty(), datastructures::vector2f_create(1, 2));
    v2flist_add(&pairs, datastructures::vector2f_create(3, 4));
    EXPECT_EQ(v2flist_get(pairs, 1)->y, 4.0f);
    EXPECT_EQ(v2flist_get(pairs, 2), nullptr);
    EXPECT_FALSE(v2flist_is_empty(pairs));
    EXPECT_EQ(v2flist_len(pairs), 2u);
    datastructures::Vector2f** pairArray = v2flist_toarray(pairs);
    EXPECT_EQ(pairArray[0], v2flist_head(pairs));
    std::free(pairArray);
    v2flist_destroy(&pairs);
    EXPECT_EQ(pairs, nullptr);
}

}  // namespace
