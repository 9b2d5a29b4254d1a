// The drawables of a scene in drawing order: enabled drawables on objects that
// are active up the tree, sorted by sorting group, sorting layer, order in
// layer, then the order the tree is walked in. The list keeps its storage between frames.
#pragma once

#include <span>
#include <vector>

#include "engine/drawables.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"

namespace tess::art {

struct DrawItem {
    using Kind = Drawable::Kind;
    DrawOrder order;
    const Drawable* drawable = nullptr;
    Kind kind = Kind::Sprite;
    // Cosines of the x and y tilts up the tree: the picture narrows, and
    // flips when negative.
    float tiltWidth = 1;
    float tiltHeight = 1;
    // The innermost scroll view holding the drawable: drawn only inside its viewport.
    const ScrollView* clip = nullptr;
};

class DrawList {
  public:
    void build(const Scene& scene);
    std::span<const DrawItem> items() const { return items_; }

  private:
    void visit(const GameObject& object, float tiltWidth, float tiltHeight, const ScrollView* clip,
               const SortingGroup* group);

    std::vector<DrawItem> items_;
    int64_t sequence_ = 0;
};

}  // namespace tess::art
