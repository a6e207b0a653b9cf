// A singly linked list of floats; the empty list is null.
#pragma once

#include <cstddef>

struct FloatList {
    float elem;
    FloatList* next;
};

FloatList* floatlist_empty();
bool floatlist_is_empty(const FloatList* list);
FloatList* floatlist_cons(FloatList* list, float elem);
void floatlist_addstart(FloatList** list, float elem);
void floatlist_add(FloatList** list, float elem);
float floatlist_head(const FloatList* list);
FloatList* floatlist_tail(const FloatList* list);
size_t floatlist_len(const FloatList* list);
void floatlist_destroy(FloatList** list);
// Splits text in place at the separators (strtok: not reentrant), converts
// each word as strtof does and counts the words into *length.
FloatList* floatlist_create_from_data(char* text, size_t* length, const char* separators);
// A new malloc'ed array of the values.
float* floatlist_toarray(const FloatList* list);
// Trace hook, switched off: returns 0 and writes nothing.
int floatlist_debugPrint(const FloatList* list);
