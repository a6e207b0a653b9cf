// The singly linked list shared by the data library's lists (floats, ints,
// strings, vector pointers). A cell type has `elem` and `next`; the empty
// list is null.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace list_family {

template <class Cell, class Elem>
Cell* cons(Cell* list, Elem elem) {
    Cell* cell = static_cast<Cell*>(std::malloc(sizeof(Cell)));
    cell->elem = elem;
    cell->next = list;
    return cell;
}

// New cell at the end, found by walking the list.
template <class Cell, class Elem>
void add(Cell** list, Elem elem) {
    Cell** end = list;
    while (*end) end = &(*end)->next;
    *end = cons(static_cast<Cell*>(nullptr), elem);
}

template <class Cell>
size_t len(const Cell* list) {
    size_t length = 0;
    for (; list; list = list->next) ++length;
    return length;
}

// Frees every cell, handing each element to freeElem first; nulls the list.
template <class Cell, class FreeElem>
void destroy(Cell** list, FreeElem freeElem) {
    Cell* cell = *list;
    while (cell) {
        Cell* next = cell->next;
        freeElem(cell->elem);
        std::free(cell);
        cell = next;
    }
    *list = nullptr;
}

// Splits text in place at any of the separators (with strtok) and appends
// convert(word) for each word, in order; the word count goes to *length
// when length is given.
template <class Cell, class Convert>
Cell* split(char* text, size_t* length, const char* separators, Convert convert) {
    Cell* list = nullptr;
    Cell** end = &list;
    size_t count = 0;
    for (char* word = std::strtok(text, separators); word; word = std::strtok(nullptr, separators)) {
        *end = cons(static_cast<Cell*>(nullptr), convert(word));
        end = &(*end)->next;
        ++count;
    }
    if (length) *length = count;
    return list;
}

// A new malloc'ed array of the elements (never null, even for the empty list).
template <class Cell>
auto toarray(const Cell* list) -> decltype(list->elem)* {
    using Elem = decltype(list->elem);
    const size_t length = len(list);
    Elem* array = static_cast<Elem*>(std::malloc((length ? length : 1) * sizeof(Elem)));
    for (size_t k = 0; list; list = list->next) array[k++] = list->elem;
    return array;
}

}  // namespace list_family

namespace list_family {

// The element at index, or a null element past the end.
template <class Cell>
auto get(const Cell* list, size_t index) -> decltype(list->elem) {
    for (; list; list = list->next, --index) {
        if (index == 0) return list->elem;
    }
    return nullptr;
}

}  // namespace list_family
