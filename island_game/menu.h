#pragma once
#include <vector>

class Button;
class Text;

// One menu page: widgets with one highlighted entry, linked to its neighbours.
class Menu {
public:
    Menu(int width, int height, int entryCount);
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void build();
    void draw();
    void selectPrevious();
    void selectNext();
    void decreaseValue();
    void increaseValue();
    void handleMainMenu(bool activate);
    void handleEditorMenu(bool activate);
    void handleLevelSelectMenu(bool activate);
    void handleGameOverMenu(bool activate);
    int getSelection() const { return selection; }
    Menu* getNext() const { return next; }
    Menu* getPrevious() const { return previous; }
    std::vector<Button*>& getButtons() { return *buttons; }
    void addButton(Button* button);
    Text* getTitle() const { return title; }
    int getEntryCount() const { return entryCount; }

private:
    // Bounds-checked access: null for an index outside the list.
    Button* buttonAt(int index) const;
    void toggleHighlightAt(int index);
    // True when the entry is a toggle whose state changed since the last look.
    bool toggleChangedAt(int index) const;
    // The entry's selector value, or 0 when it is no selector.
    int selectorValueAt(int index) const;

    std::vector<Button*>* buttons;
    int entryCount;
    int width;
    int height;
    int selection;
    Menu* next;
    Menu* previous;
    Text* title;
};
