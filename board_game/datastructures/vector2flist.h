// A singly linked list of two-float vectors (data-library build). The list
// takes the vectors passed in and frees them when destroyed; the empty list
// is null.
#pragma once

#include <cstddef>

#include "datastructures/vector2f.h"

struct Vector2fList {
    datastructures::Vector2f* elem;
    Vector2fList* next;
};

Vector2fList* v2flist_empty();
bool v2flist_is_empty(const Vector2fList* list);
Vector2fList* v2flist_cons(Vector2fList* list, datastructures::Vector2f* elem);
void v2flist_addstart(Vector2fList** list, datastructures::Vector2f* elem);
void v2flist_add(Vector2fList** list, datastructures::Vector2f* elem);
datastructures::Vector2f* v2flist_head(const Vector2fList* list);
Vector2fList* v2flist_tail(const Vector2fList* list);
size_t v2flist_len(const Vector2fList* list);
// The element at index (from 0), or null past the end.
datastructures::Vector2f* v2flist_get(const Vector2fList* list, size_t index);
// A new array of the element pointers (not copies).
datastructures::Vector2f** v2flist_toarray(const Vector2fList* list);
void v2flist_destroy(Vector2fList** list);
