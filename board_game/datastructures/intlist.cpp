/*
 * Int list as thin wrappers over list_family, the same way as the float list, with strtol in base
 * 10 for text.
 */
#include "datastructures/intlist.h"

#include <cstdlib>

#include "datastructures/list_family.h"

IntList* intlist_empty() { return nullptr; }
bool intlist_is_empty(const IntList* list) { return list == nullptr; }
IntList* intlist_cons(IntList* list, int elem) { return list_family::cons(list, elem); }
void intlist_addstart(IntList** list, int elem) { *list = intlist_cons(*list, elem); }
void intlist_add(IntList** list, int elem) { list_family::add(list, elem); }
// The list must not be empty.
int intlist_head(const IntList* list) { return list->elem; }
IntList* intlist_tail(const IntList* list) { return list->next; }
size_t intlist_len(const IntList* list) { return list_family::len(list); }

void intlist_destroy(IntList** list) {
    list_family::destroy(list, [](int) {});
}

IntList* intlist_create_from_data(char* text, size_t* length, const char* separators) {
    // Base 10 reads "010" as 10, not 8; "12 x 7" split at " " gives 12, 0, 7.
    return list_family::split<IntList>(text, length, separators, [](const char* word) {
        return static_cast<int>(std::strtol(word, nullptr, 10));
    });
}

// The caller frees the array with free.
int* intlist_toarray(const IntList* list) { return list_family::toarray(list); }
