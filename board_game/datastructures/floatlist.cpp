/*
 * Float list as thin wrappers over list_family. Cons and addstart prepend in constant time, while
 * add walks to the end. Split and toarray convert from text and to a malloc'ed array.
 */
#include "datastructures/floatlist.h"

#include <cstdlib>

#include "datastructures/list_family.h"

FloatList* floatlist_empty() { return nullptr; }
bool floatlist_is_empty(const FloatList* list) { return list == nullptr; }
FloatList* floatlist_cons(FloatList* list, float elem) { return list_family::cons(list, elem); }
void floatlist_addstart(FloatList** list, float elem) { *list = floatlist_cons(*list, elem); }
void floatlist_add(FloatList** list, float elem) { list_family::add(list, elem); }
// The list must not be empty, since head and tail read the first cell.
float floatlist_head(const FloatList* list) { return list->elem; }
FloatList* floatlist_tail(const FloatList* list) { return list->next; }
size_t floatlist_len(const FloatList* list) { return list_family::len(list); }

void floatlist_destroy(FloatList** list) {
    // Floats own nothing, so each element's free step does nothing.
    list_family::destroy(list, [](float) {});
}

// With no end pointer a word that is no number reads as 0: "1.5,x,2" split at "," gives 1.5, 0, 2
// and a length of 3.
FloatList* floatlist_create_from_data(char* text, size_t* length, const char* separators) {
    return list_family::split<FloatList>(text, length, separators,
                                         [](const char* word) { return std::strtof(word, nullptr); });
}

// The caller frees the array; an empty list still gets a one-slot buffer.
float* floatlist_toarray(const FloatList* list) { return list_family::toarray(list); }

int floatlist_debugPrint(const FloatList*) { return 0; }
