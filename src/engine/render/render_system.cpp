#include "engine/render/render_system.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/drawable_2d.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

void RenderSystem::setViewportSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

int RenderSystem::width() const {
    return renderer_ ? renderer_->width() : width_;
}

int RenderSystem::height() const {
    return renderer_ ? renderer_->height() : height_;
}

ViewportRoom RenderSystem::roomBeside() const {
    return renderer_ ? renderer_->roomBeside() : room_;
}

void RenderSystem::addLayer(DrawLayer* layer, int order) {
    removeLayer(layer);
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](int o, const Layer& l) { return o < l.order; });
    layers_.insert(at, Layer{layer, order});
}

void RenderSystem::removeLayer(DrawLayer* layer) {
    std::erase_if(layers_, [layer](const Layer& l) { return l.layer == layer; });
}

void RenderSystem::enable(Drawable2D& drawable) {
    drawable.enableSequence_ = ++enableSequence_;
    drawables_.push_back(&drawable);
    sortDirty_ = true;
}

void RenderSystem::disable(Drawable2D& drawable) {
    std::erase(drawables_, &drawable);
}

void RenderSystem::enable(Camera& camera) {
    cameras_.push_back(&camera);
}

void RenderSystem::disable(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* RenderSystem::mainCamera() const {
    // A camera destroyed this frame is still listed until its teardown at the frame's end, but is gone
    // for everyone else already.
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const DrawList& RenderSystem::buildFrame() {
    list_.clear();
    list_.width = width();
    list_.height = height();
    beside_.clear();
    beside_.width = list_.width;
    beside_.height = list_.height;
    Camera* camera = mainCamera();
    list_.clearColor = camera ? camera->backgroundColor : Color::black();
    if (camera) {
        // Sorting orders change rarely, so keep the list sorted and re-sort only when asked to or
        // when an order is out of place (a stable sort of a sorted list is linear).
        auto before = [](const Drawable2D* a, const Drawable2D* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->enableSequence_ < b->enableSequence_;
        };
        if (sortDirty_ || !std::is_sorted(drawables_.begin(), drawables_.end(), before)) {
            std::sort(drawables_.begin(), drawables_.end(), before);
            sortDirty_ = false;
        }
        const Affine2 worldToScreen = camera->worldToScreenMatrix(list_.width, list_.height);
        for (const Drawable2D* d : drawables_)
            if (d->isActiveAndEnabled()) d->collect(list_, worldToScreen); // see mainCamera
    }
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i].layer->collect(list_, list_.width, list_.height);
    return list_;
}

void RenderSystem::draw() {
    // Headless, nothing would look at the list: tests and screenshots build one when they need it.
    if (!renderer_) return;
    buildFrame();
    renderer_->render(list_);
    if (!beside_.commands.empty()) renderer_->renderBeside(beside_);
}

} // namespace engine
