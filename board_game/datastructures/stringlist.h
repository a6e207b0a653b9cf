// A singly linked list of strings. The list keeps its own heap copy of each
// string and frees it with the cell; the empty list is null.
#pragma once

#include <cstddef>

struct StringList {
    char* elem;
    StringList* next;
};

StringList* strlist_empty();
bool strlist_is_empty(const StringList* list);
StringList* strlist_cons(StringList* list, const char* elem);
void strlist_addstart(StringList** list, const char* elem);
void strlist_add(StringList** list, const char* elem);
char* strlist_head(const StringList* list);
StringList* strlist_tail(const StringList* list);
size_t strlist_len(const StringList* list);
void strlist_destroy(StringList** list);
// Splits text in place at the separators (strtok: not reentrant).
StringList* strlist_create_from_data(char* text, const char* separators);
// A new array of new copies of the strings; the count in *length.
char** strlist_toarray(const StringList* list, size_t* length);
// The split straight to such an array.
char** strlist_data_array(char* text, size_t* length, const char* separators);
// Frees each string and the array; nulls the caller's pointer.
void strlist_destroy_array(char*** array, size_t length);
// The sum over the strings of their length plus 2.
size_t strlist_totalchars(const StringList* list);
// "[a, bc]" in a new malloc'ed string; "[]" for the empty list.
char* strlist_tostring(const StringList* list);
// Position of the last entry equal to text; 0 when there is none, so "at 0"
// and "absent" look the same.
size_t strlist_indexof(const StringList* list, const char* text);
