/*
 * Strings kept in list_family cells, each cell owning its own malloc'ed copy: cons and add copy
 * what they are given, destroy frees the copies, and toarray copies again so an array outlives the
 * list it came from. strlist_data_array leans on that last copy, and indexof and tostring walk or
 * copy the list without changing it.
 */
#include "datastructures/stringlist.h"

#include <cstdlib>
#include <cstring>

#include "datastructures/list_family.h"
#include "datastructures/stringutils.h"

StringList* strlist_empty() { return nullptr; }
bool strlist_is_empty(const StringList* list) { return list == nullptr; }

StringList* strlist_cons(StringList* list, const char* elem) {
    return list_family::cons(list, strduplicate(elem));
}

void strlist_addstart(StringList** list, const char* elem) { *list = strlist_cons(*list, elem); }
void strlist_add(StringList** list, const char* elem) { list_family::add(list, strduplicate(elem)); }
char* strlist_head(const StringList* list) { return list->elem; }
StringList* strlist_tail(const StringList* list) { return list->next; }
size_t strlist_len(const StringList* list) { return list_family::len(list); }

void strlist_destroy(StringList** list) {
    list_family::destroy(list, [](char* elem) { std::free(elem); });
}

StringList* strlist_create_from_data(char* text, const char* separators) {
    return list_family::split<StringList>(text, nullptr, separators, strduplicate);
}

char** strlist_toarray(const StringList* list, size_t* length) {
    char** array = list_family::toarray(list);
    *length = list_family::len(list);
    // toarray fills the array with the list's own pointers; each is swapped for a fresh copy in
    // place.
    for (size_t k = 0; k < *length; ++k) array[k] = strduplicate(array[k]);
    return array;
}

char** strlist_data_array(char* text, size_t* length, const char* separators) {
    StringList* list = strlist_create_from_data(text, separators);
    char** array = strlist_toarray(list, length);
    // The array holds its own copies, so the list can go.
    strlist_destroy(&list);
    return array;
}

void strlist_destroy_array(char*** array, size_t length) {
    // A null array is left alone.
    if (!*array) return;
    for (size_t k = 0; k < length; ++k) std::free((*array)[k]);
    std::free(*array);
    *array = nullptr;
}

size_t strlist_totalchars(const StringList* list) {
    size_t total = 0;
    // The 2 counts the ", " after each string; for the strings "a" and "bc", 3 + 4 = 7, the length
    // of "[a, bc]".
    for (; list; list = list->next) total += std::strlen(list->elem) + 2;
    return total;
}

char* strlist_tostring(const StringList* list) {
    // "[" and "]" take the place of the last ", ", so the total counts every
    // character; the empty list still needs its two brackets.
    const size_t length = list ? strlist_totalchars(list) : 2;
    // One more byte for the terminator.
    char* text = static_cast<char*>(std::malloc(length + 1));
    char* out = text;
    *out++ = '[';
    for (; list; list = list->next) {
        const size_t size = std::strlen(list->elem);
        std::memcpy(out, list->elem, size);
        out += size;
        if (list->next) {
            *out++ = ',';
            *out++ = ' ';
        }
    }
    *out++ = ']';
    *out = '\0';
    return text;
}

size_t strlist_indexof(const StringList* list, const char* text) {
    size_t length = 0;
    char** array = strlist_toarray(list, &length);
    size_t index = 0;
    // The loop never stops early, since it frees every copy; a later match overwrites index.
    for (size_t k = 0; k < length; ++k) {
        if (std::strcmp(array[k], text) == 0) index = k;
        std::free(array[k]);
    }
    std::free(array);
    return index;
}
