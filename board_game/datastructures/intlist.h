// A singly linked list of ints; the empty list is null.
#pragma once

#include <cstddef>

struct IntList {
    int elem;
    IntList* next;
};

IntList* intlist_empty();
bool intlist_is_empty(const IntList* list);
IntList* intlist_cons(IntList* list, int elem);
void intlist_addstart(IntList** list, int elem);
void intlist_add(IntList** list, int elem);
int intlist_head(const IntList* list);
IntList* intlist_tail(const IntList* list);
size_t intlist_len(const IntList* list);
void intlist_destroy(IntList** list);
// Splits text in place at the separators (strtok: not reentrant), converts
// each word as strtol in base 10 does and counts the words into *length.
IntList* intlist_create_from_data(char* text, size_t* length, const char* separators);
// A new malloc'ed array of the values.
int* intlist_toarray(const IntList* list);
