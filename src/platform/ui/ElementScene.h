#pragma once
// The scene that shows elements. Elements are held shared by canvases and canvas objects; a plain
// QGraphicsScene deletes its top-level items when it is destroyed, so elements go only into this scene (they
// refuse any other as top-level items), which lets them go, undeleted, before it ends.

#include <QGraphicsScene>

#include <memory>
#include <vector>

namespace platform::ui {

class UIElement;

class ElementScene : public QGraphicsScene {
public:
    using QGraphicsScene::QGraphicsScene;
    ~ElementScene() override;

    // Adds the element as a top-level item and keeps it alive while it is in the scene.
    void AddElement(std::shared_ptr<UIElement> element);
    // Takes it out again; false when it was not added with AddElement.
    bool RemoveElement(const std::shared_ptr<UIElement>& element);

    // Lets every element go, then deletes the other items, as QGraphicsScene::clear does. Called through a
    // QGraphicsScene pointer the base version would delete the elements too: call it on the ElementScene.
    void clear();

private:
    void releaseElements();

    std::vector<std::shared_ptr<UIElement>> m_held;
};

} // namespace platform::ui
